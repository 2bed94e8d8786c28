// OpenImageIO's texture system reading a document through the module: a
// lookup's footprint picks the MIP level, and only the tiles that lookups
// touch are drawn. Opened by the texture system, which passes no
// configuration: the finest level comes from the environment.
#include "module_reader.hpp"

#include <OpenImageIO/texture.h>

#include <array>
#include <cstdlib>

namespace {

using namespace dorlin::test;

class texture_system {
public:
    // The process's shared texture system, emptied and its counts reset:
    // OpenImageIO 2.4 deletes a texture system of one's own through a type
    // of the wrong size, which the address sanitiser stops at.
    texture_system() : ts_(OIIO::TextureSystem::create(true))
    {
        ts_->invalidate_all(true);
        ts_->reset_stats();
    }
    texture_system(const texture_system&) = delete;
    texture_system& operator=(const texture_system&) = delete;

    // R, G, B, A at (s, t) with a square footprint `width` wide.
    std::array<float, 4> lookup(const std::string& path, float s, float t, float width)
    {
        OIIO::TextureOpt opt;
        std::array<float, 4> rgba{-1, -1, -1, -1};
        EXPECT_TRUE(ts_->texture(OIIO::ustring(path), opt, s, t, width, 0, 0, width, 4, rgba.data()))
            << ts_->geterror();
        return rgba;
    }
    int tiles_created() const
    {
        int n = -1;
        ts_->getattribute("stat:tiles_created", OIIO::TypeInt, &n);
        return n;
    }

private:
    OIIO::TextureSystem* ts_;
};

TEST(imageio_texture, a_small_footprint_sees_the_fine_level_and_a_large_one_the_coarse_level)
{
    setenv("DORLIN_IMAGEIO_MAXLEVEL", "12", 1);
    const std::string path = imageio_fixture("fine_red_dot.svg");
    texture_system ts;
    // One texel of the 4096-pixel level: the red square, opaque.
    const auto fine = ts.lookup(path, 0.5f, 0.5f, 1.0f / 8192);
    EXPECT_NEAR(fine[0], 1.0f, 0.02f);
    EXPECT_NEAR(fine[1], 0.0f, 0.02f);
    EXPECT_NEAR(fine[3], 1.0f, 0.02f);
    // Lookups at the fine level drew a few tiles around the centre, not the
    // level's 256.
    EXPECT_GE(ts.tiles_created(), 1);
    EXPECT_LE(ts.tiles_created(), 4);
    // The whole texture in one footprint: the square is 1/1048576 of it.
    const auto coarse = ts.lookup(path, 0.5f, 0.5f, 1.0f);
    EXPECT_NEAR(coarse[0], 1.0f, 0.02f);
    EXPECT_NEAR(coarse[1], 1.0f, 0.02f);
    EXPECT_NEAR(coarse[3], 1.0f, 0.02f);
    unsetenv("DORLIN_IMAGEIO_MAXLEVEL");
}

} // namespace
