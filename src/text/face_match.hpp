// Finds the installed face file for a family, weight (100 to 900) and
// slant through fontconfig. A family that no installed font has gets the
// face fontconfig substitutes for it.
#pragma once

#include <string>

namespace dorlin {

struct face_file {
    std::string path; // empty when no face was found
    int index = 0;    // the face within the file
};

face_file match_face(const char* family, bool italic, int weight);

} // namespace dorlin
