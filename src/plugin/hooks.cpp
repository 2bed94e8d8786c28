// The two working hooks: sample_hook answers one texture query, building,
// rebuilding or dropping the texture image as the settings say;
// instance_hook builds or drops it when the host sets a texture up. Every
// failure inside them is reported (error_report.hpp) and answered with
// opaque red.
//
// Any number of host threads may call them at once, on one block or many.
// A settings block is one texture; when one thread switches it off while
// others sample it, each of those samples answers either from the texture
// as it was when the sample began or as a disabled texture; none builds
// the image again once it has read Enable off, and the image is freed when
// the last sample that found it has returned.
#include "plugin/block_image.hpp"
#include "plugin/error_report.hpp"
#include "plugin/image_registry.hpp"
#include "plugin/memory_readout.hpp"
#include "plugin/plugin_state.hpp"
#include "plugin/shared_fields.hpp"
#include "base/exception.hpp"
#include "texture/epoch_domain.hpp"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorlin::plugin {
namespace {

// Level n is the whole square at 2^n pixels; "Df.LoD" d means level d + 8.
constexpr int default_level_offset = 8;

// Building, rebuilding and dropping a block's image happen under this lock
// (one of a few, chosen by the block's address), outside any read section:
// a document may take long to read, and samplers of other textures must not
// wait for it. Sampling a texture whose image stands takes no lock.
std::mutex& block_lock(const plugin_settings& s)
{
    static std::mutex locks[64];
    return locks[(reinterpret_cast<std::uintptr_t>(&s) >> 4) % 64];
}

// Frees the image only when it is this block's; the pointer goes either way.
void drop_image(plugin_settings& s)
{
    images().release(s, read_instance(s));
    write_instance(s, nullptr);
    write_shared(s.memory_used, 0);
}

// A new image for these settings. The old pointer is let go before the
// build, so a build that fails leaves no pointer behind. The old image,
// when it is this block's, is freed once the build is over, failed or not:
// nothing else would free it (a reload replaces it this way). Until then it
// keeps its place, so the new image can't land at its address.
void replace_image(plugin_settings& s)
{
    struct old_image {
        plugin_settings& block;
        block_image* own;
        ~old_image()
        {
            if (own) images().release(block, own);
        }
    } old{s, images().own_image(s)};
    write_shared(s.memory_used, 0);
    write_instance(s, nullptr);
    write_instance(s, images().build(s));
    write_shared(reload_flag, static_cast<unsigned char>(0));
}

// Whether the host's file-name field holds exactly the image's name, zero
// filled, byte for byte: four 16-byte compares with no branch between. The
// image's copy is aligned to its 16 bytes, so each compare reads it in
// place.
bool same_field(const block_image& img, const plugin_settings& s)
{
    static_assert(plugin_file_name_size % 16 == 0 && alignof(block_image) % 16 == 0);
    const char* kept = img.file_name();
#if defined(__SSE2__)
    __m128i equal = _mm_set1_epi8(-1);
    for (std::size_t i = 0; i < plugin_file_name_size; i += 16) {
        const __m128i field = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.file_name + i));
        equal = _mm_and_si128(equal, _mm_cmpeq_epi8(field, _mm_load_si128(reinterpret_cast<const __m128i*>(kept + i))));
    }
    return _mm_movemask_epi8(equal) == 0xffff;
#else
    return std::memcmp(kept, s.file_name, plugin_file_name_size) == 0;
#endif
}

// Asked on every sample. The image keeps its name zero-filled to the end of
// the field, as a host that clears the field before writing a name has it:
// then the whole field compares equal in a few wide loads, with no call.
// Anything else after the name (left over from a longer one) is read as
// the host means it, up to the first zero.
bool same_file_name(const block_image& img, const plugin_settings& s)
{
    return same_field(img, s) ||
           std::strncmp(img.file_name(), s.file_name, plugin_file_name_size) == 0;
}

// Brings the block's image in line with the settings: dropped when the
// block reads Enable off, built when there is none of its own or a reload
// asks for one, built again for a new file name. Under the block's lock,
// so two threads never build for one block; each looks again under it.
void settle_image(plugin_settings& s)
{
    section_pause outside;
    std::lock_guard lock(block_lock(s));
    if (read_shared(s.enable) == 0) {
        if (read_instance(s)) drop_image(s);
        return;
    }
    // A pointer copied from another block, or kept from before a reload, is
    // no image of this block's: it gets one of its own.
    block_image* img = images().own_image(s);
    if (!img || read_shared(reload_flag) == 1) {
        replace_image(s);
        img = images().own_image(s);
    }
    if (img && !same_file_name(*img, s)) {
        drop_image(s);
        write_instance(s, images().build(s));
    }
}

int answer_disabled(float* result)
{
    return read_shared(error_flag) ? write_opaque_red(result) : write_transparent_black(result);
}

// What a query asks: the host's coordinate and footprint (none when the
// settings force the default level) with the settings' level, filter and
// fidelity as they read now.
struct asked {
    float x, y;
    const float* dxt;
    const float* dyt;
    int default_level, radius;
    float fidelity;
};

[[gnu::always_inline]] inline asked read_query(const plugin_settings& s, const float* coord, const float* dxt,
                                               const float* dyt)
{
    const bool forced = read_shared(s.force_default_level) == 1;
    return {coord[0],
            coord[1],
            forced ? nullptr : dxt,
            forced ? nullptr : dyt,
            read_shared(s.default_level) + default_level_offset,
            read_shared(s.interpolation),
            read_shared(s.fidelity)};
}

[[gnu::always_inline]] inline usual_query place(const asked& a)
{
    return place_query(a.x, a.y, a.dxt, a.dyt, a.default_level, a.radius, a.fidelity);
}

// One query, inside the caller's read section: the image found here, its
// tiles and their pixels stay allocated until the section ends, whatever
// another thread does to the block meanwhile.
int sample(int type, plugin_settings& s, const float* coord, const float* dxt, const float* dyt, float* result)
{
    if (read_shared(s.enable) == 0) {
        if (read_instance(s)) settle_image(s);
        return answer_disabled(result);
    }
    block_image* img = images().own_image(s);
    if (!img || read_shared(reload_flag) == 1 || !same_file_name(*img, s)) [[unlikely]] {
        settle_image(s);
        img = images().own_image(s);
        // Another thread switched the texture off meanwhile.
        if (!img && read_shared(s.enable) == 0) return answer_disabled(result);
    }
    if (!img || !img->is_valid()) return write_opaque_red(result);

    // The new colour goes in before the flush: a tile that starts rendering
    // after the flush draws it, one that was under way is dropped by it.
    // Fields that give the colour already drawn keep the tiles.
    const std::uint64_t background_fields = block_image::background_fields(s);
    if (!img->has_background_fields(background_fields)) [[unlikely]] {
        const bool same_colour = pack_argb(block_image::background_colour(background_fields)) ==
                                 pack_argb(img->engine().background());
        img->set_background_fields(background_fields);
        if (!same_colour) img->cache().flush();
    }
    apply_memory_max(s, img->cache());

    const asked a = read_query(s, coord, dxt, dyt);
    const usual_query query = place(a);
    image& engine = img->engine();
    const int answer = query.usual ? engine.write_usual_sample(query, result)
                                   : engine.write_any_sample(a.default_level, type, a.x, a.y, a.dxt, a.dyt, a.radius,
                                                             a.fidelity, result);
    update_memory(s, img->cache());
    return answer;
}

// The usual query (sampler.hpp) on a texture that stands as its settings
// say, answered from the image and the tile this thread found last: each
// check sample() makes, made on what is already at hand. The answer's
// longest chains of steps run from the thread's memos and from the query's
// position to the tile's pixels, so those come first and the checks after,
// and with no call on the way the position stays in registers until the
// pixels are read. False, having written no result, for anything else:
// sample() answers that.
[[gnu::always_inline]] inline bool answer_usual(plugin_settings& s, const float* coord, const float* dxt,
                                                const float* dyt, float* result)
{
    block_image* img = images().recall_own_image(s);
    if (!img) return false;
    const usual_query query = place(read_query(s, coord, dxt, dyt));
    if (!query.usual || read_shared(s.enable) == 0) return false;
    tile_cache& cache = img->cache();
    const tile* t = cache.cached(query.level, query.position.ix, query.position.iy);
    if (!t || read_shared(reload_flag) == 1 || !same_field(*img, s) || !img->is_valid() ||
        !img->has_background_fields(block_image::background_fields(s)) || !cache.has_budget(read_shared(s.memory_max)))
        return false;
    write_filtered(*t, query, result);
    update_memory(s, cache);
    return true;
}

void instance(plugin_settings& s)
{
    std::lock_guard lock(block_lock(s));
    if (read_shared(s.enable) != 0) replace_image(s);
    else if (read_instance(s)) drop_image(s);
}

// Every failure inside a hook becomes a report. A system error is read
// from the failure itself: errno may still hold whatever the host left in
// it when an allocation failed without saying so (a host allocator that
// returns null, or a size no allocation is tried for).
template <class Hook>
int guarded(plugin_settings& s, float* result, Hook&& hook)
{
    try {
        return hook();
    } catch (const document_error& e) {
        return report_svg_error(s, e.msg(), result);
    } catch (const std::bad_alloc&) {
        return report_system_error(s, ENOMEM, result);
    } catch (const std::system_error& e) {
        const std::error_category& category = e.code().category();
        if (category == std::generic_category() || category == std::system_category())
            return report_system_error(s, e.code().value(), result);
        return report_system_error(s, result);
    } catch (...) {
        return report_system_error(s, result);
    }
}

} // namespace

int sample_hook(int type, plugin_settings* s, const float* coord, const float* dxt, const float* dyt, float* result)
{
    read_section section;
    return guarded(*s, result, [&] {
        return answer_usual(*s, coord, dxt, dyt, result) ? host_result_written
                                                         : sample(type, *s, coord, dxt, dyt, result);
    });
}

void instance_hook(plugin_settings* s)
{
    guarded(*s, nullptr, [&] {
        instance(*s);
        return 0;
    });
}

} // namespace dorlin::plugin
