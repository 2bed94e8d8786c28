// Where pictures come from: file URLs with percent-encoded names, the
// bound on the pixels all of a document's raster pictures may hold, and
// documents read as pictures by the reader the loader is given.
#include "compile/picture_document.hpp"
#include "document/document_loader.hpp"
#include "document/document_root.hpp"
#include "pictures/picture_cache.hpp"
#include "document/picture_loading.hpp"
#include "support/base/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace dorlin;

const std::string two_by_one = std::string(DORLIN_FIXTURES) + "/elements/image/two_by_one.png";
// width="2" height="2" viewBox="0 0 2 2".
const std::string inner_document = std::string(DORLIN_FIXTURES) + "/elements/image/inner.svg";

TEST(picture_source, a_file_url_names_the_file_its_percent_escapes_spell)
{
    dorlin::test::scratch_folder folder(::testing::TempDir());
    std::filesystem::copy_file(two_by_one, folder.file("two by one.png"));
    document_root root;
    document_loader loader(root.paths(), root.attributes(), root.elements());
    const loaded_picture p = load_picture(loader, ("file://" + folder.path() + "/two%20by%20one.png").c_str());
    ASSERT_TRUE(p.raster);
    EXPECT_EQ(p.raster->width(), 2u);
    EXPECT_EQ(p.raster->height(), 1u);
    // A "%" without two hexadecimal digits, or one standing for a zero
    // byte, names no file.
    EXPECT_TRUE(load_picture(loader, ("file://" + folder.path() + "/two%2by%20one.png").c_str()).empty());
    EXPECT_TRUE(load_picture(loader, ("file://" + folder.path() + "/two%00.png").c_str()).empty());
}

TEST(picture_source, rasters_past_the_documents_pixel_bound_show_nothing)
{
    document_root root;
    document_loader loader(root.paths(), root.attributes(), root.elements());
    // Room for one pixel fewer than the 2 x 1 picture has.
    loader.pictures().pixels = picture_cache::max_total_pixels - 1;
    EXPECT_TRUE(load_picture(loader, two_by_one.c_str()).empty());

    document_root other_root;
    document_loader other(other_root.paths(), other_root.attributes(), other_root.elements());
    other.pictures().pixels = picture_cache::max_total_pixels - 2; // room for exactly its two
    const loaded_picture p = load_picture(other, two_by_one.c_str());
    ASSERT_TRUE(p.raster);
    EXPECT_EQ(other.pictures().pixels, picture_cache::max_total_pixels);
}

TEST(picture_source, a_document_is_read_as_a_picture_only_by_the_loaders_reader)
{
    document_root root;
    document_loader without(root.paths(), root.attributes(), root.elements());
    EXPECT_TRUE(load_picture(without, inner_document.c_str()).empty());

    document_root other_root;
    document_loader with(other_root.paths(), other_root.attributes(), other_root.elements(), nullptr,
                         &picture_documents());
    const loaded_picture p = load_picture(with, inner_document.c_str());
    EXPECT_FALSE(p.raster);
    ASSERT_TRUE(p.document);
    EXPECT_EQ(p.document->box().x1, 0.0);
    EXPECT_EQ(p.document->box().y1, 0.0);
    EXPECT_EQ(p.document->box().x2, 2.0);
    EXPECT_EQ(p.document->box().y2, 2.0);
    EXPECT_EQ(p.width(), 2.0);
    EXPECT_EQ(p.height(), 2.0);
    EXPECT_TRUE(picture_document::tree_of(p.document));
}

} // namespace
