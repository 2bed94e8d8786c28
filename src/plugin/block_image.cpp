#include "plugin/block_image.hpp"

#include "plugin/host_pixels.hpp"
#include "plugin/shared_fields.hpp"

namespace dorlin::plugin {
namespace {

// The engine's options as the block has them, the file name read once into
// `field`: its first 63 characters, the rest of the field left zero. The
// image reads the document that copy names.
image_options options_of(const plugin_settings& s, std::uint64_t background_fields,
                         char (&field)[plugin_file_name_size])
{
    std::memcpy(field, s.file_name, strnlen(s.file_name, plugin_file_name_size - 1));
    image_options o;
    o.document_path = field;
    o.background = block_image::background_colour(background_fields);
    o.memory_budget = read_shared(s.memory_max);
    return o;
}

} // namespace

block_image::block_image(const plugin_settings& s)
    : background_fields_(background_fields(s)),
      image_(options_of(s, background_fields_.load(std::memory_order_relaxed), file_name_), host_pixels)
{
}

} // namespace dorlin::plugin
