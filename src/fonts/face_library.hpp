// The faces every font element of the process reads from: one per font
// file (shared_face.hpp), and one fontconfig match per description (family,
// weight, slant and width). Documents come and go; a face lives as long as some
// font uses it, and the library only remembers where it is.
//
// This is process-wide on purpose: two textures naming the same families
// share their faces, and the match for a description, once made, is not
// made again.
#pragma once

#include "fonts/face_match.hpp"
#include "fonts/shared_face.hpp"

#include <cstdint>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace dorlin {

class face_library {
public:
    // The face for a family (a family no installed font has gets the face
    // fontconfig substitutes), weight 100 to 900, slant and width in percent
    // of the normal one; null when no face file was found or FreeType can't
    // read it.
    std::shared_ptr<shared_face> face_for(const char* family, bool italic, int weight, double stretch);

    // The face for a character that the face of a description lacks: one
    // that has it, as near to the description as fontconfig finds; null
    // when no installed face has it.
    std::shared_ptr<shared_face> fallback_for(std::uint32_t code, const char* family, bool italic, int weight,
                                              double stretch);

private:
    using description = std::tuple<std::string, bool, int, double>;
    using face_key = std::tuple<std::string, int>; // file, face index

    // Drops what points at faces nobody uses any more, once the maps have
    // grown to twice what was in use at the last look.
    void forget_unused();
    // The face read from a file, shared with every description that found
    // it; the mutex is held.
    std::shared_ptr<shared_face> face_in(const face_file& file);

    std::mutex mutex_;
    std::map<description, std::weak_ptr<shared_face>> by_description_;
    std::map<face_key, std::weak_ptr<shared_face>> by_file_;
    std::size_t kept_at_last_look_ = 0;
};

// The process's one library.
face_library& faces();

} // namespace dorlin
