// Finds the installed face file for a family, weight (100 to 900), slant
// and width (percent of the normal width) through fontconfig. A family that
// no installed font has gets the face fontconfig substitutes for it. The
// family may be a list, as documents write it ("'Helvetica Neue', Arial,
// sans-serif"): the first installed one wins, generic names as fontconfig
// knows them.
#pragma once

#include <cstdint>
#include <string>

namespace dorlin {

struct face_file {
    std::string path; // empty when no face was found
    int index = 0;    // the face within the file
};

face_file match_face(const char* family, bool italic, int weight, double stretch);

// The face that fontconfig finds best for a character the face of the
// family lacks: one that has the character, as near to the family, weight,
// slant and width as can be. Empty when no installed face has it.
face_file match_face_for(std::uint32_t code, const char* family, bool italic, int weight, double stretch);

} // namespace dorlin
