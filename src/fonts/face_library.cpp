#include "fonts/face_library.hpp"

namespace dorlin {

namespace {

template <class Map>
void erase_unused(Map& m)
{
    std::erase_if(m, [](const auto& entry) { return entry.second.expired(); });
}

} // namespace

face_library& faces()
{
    static face_library library;
    return library;
}

std::shared_ptr<shared_face> face_library::face_for(const char* family, bool italic, int weight, double stretch)
{
    // Matching and reading a face take a while, but only a document's load
    // waits for them; drawing never asks.
    std::lock_guard lock(mutex_);
    forget_unused();
    description wanted{family, italic, weight, stretch};
    if (auto known = by_description_.find(wanted); known != by_description_.end())
        if (std::shared_ptr<shared_face> face = known->second.lock()) return face;

    std::shared_ptr<shared_face> face = face_in(match_face(family, italic, weight, stretch));
    if (face) by_description_[wanted] = face;
    return face;
}

std::shared_ptr<shared_face> face_library::fallback_for(std::uint32_t code, const char* family, bool italic,
                                                         int weight, double stretch)
{
    std::lock_guard lock(mutex_);
    forget_unused();
    return face_in(match_face_for(code, family, italic, weight, stretch));
}

std::shared_ptr<shared_face> face_library::face_in(const face_file& file)
{
    if (file.path.empty()) return nullptr;
    std::weak_ptr<shared_face>& in_file = by_file_[face_key{file.path, file.index}];
    std::shared_ptr<shared_face> face = in_file.lock();
    if (!face) {
        // Not make_shared: the face's memory goes with its last font, and
        // only the small shared count waits for the entry to be dropped.
        face.reset(new shared_face(file.path.c_str(), unsigned(file.index)));
        if (!face->loaded()) return nullptr;
        in_file = face;
    }
    return face;
}

void face_library::forget_unused()
{
    const std::size_t held = by_description_.size() + by_file_.size();
    if (held < 2 * kept_at_last_look_ + 64) return;
    erase_unused(by_description_);
    erase_unused(by_file_);
    kept_at_last_look_ = by_description_.size() + by_file_.size();
}

} // namespace dorlin
