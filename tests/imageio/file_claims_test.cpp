// Which files the reader takes: SVG documents and texture wrappers, and
// no other XML; and how opening fails, with the engine's own message.
#include "module_reader.hpp"
#include "support/base/scratch_folder.hpp"

#include <algorithm>
#include <filesystem>

namespace {

using namespace dorlin::test;

struct claim_case {
    std::string path;
    bool claimed;
};

TEST(imageio_claims, valid_file_claims_svg_documents_and_wrappers_only)
{
    const claim_case cases[] = {
        {example("tiles.svg"), true},
        {example("recoloured.xml"), true},
        {imageio_fixture("nested_wrapper.xml"), true},
        // Its root is svg: claimed, though opening it then fails.
        {imageio_fixture("malformed.svg"), true},
        {imageio_fixture("not_a_texture.xml"), false},
        {imageio_fixture("not_xml.svg"), false},
        {imageio_fixture("no_such_file.svg"), false},
        {std::string(DORLIN_FIXTURES) + "/imageio", false},
    };
    for (const claim_case& c : cases) {
        // A reader of the module, made for a file of each extension it takes.
        const bool xml = c.path.size() > 4 && c.path.substr(c.path.size() - 4) == ".xml";
        auto in = OIIO::ImageInput::create(xml ? example("recoloured.xml") : example("tiles.svg"));
        ASSERT_TRUE(in) << OIIO::geterror();
        EXPECT_STREQ(in->format_name(), "dorlin");
        EXPECT_EQ(in->valid_file(c.path), c.claimed) << c.path;
    }
}

TEST(imageio_claims, an_xml_file_that_is_no_texture_is_not_opened)
{
    const std::string path = imageio_fixture("not_a_texture.xml");
    auto in = OIIO::ImageInput::open(path);
    EXPECT_FALSE(in);
    EXPECT_NE(OIIO::geterror().find("neither an SVG document nor a texture wrapper"), std::string::npos);
}

// The messages the engine's loader gives: the XML parser's text with the
// line, and the file it could not open.
TEST(imageio_claims, a_document_that_fails_to_load_fails_the_open_with_the_engine_message)
{
    struct failure {
        std::string path;
        std::string message;
    };
    const failure failures[] = {
        {imageio_fixture("malformed.svg"), "mismatched tag at line 4"},
        {imageio_fixture("no_such_file.svg"), "Couldn't open file " + imageio_fixture("no_such_file.svg")},
    };
    for (const failure& f : failures) {
        auto in = OIIO::ImageInput::open(f.path);
        EXPECT_FALSE(in) << f.path;
        const std::string error = OIIO::geterror();
        EXPECT_NE(error.find(f.message), std::string::npos) << error;
    }
}

// A texture path longer than the plug-in's file name field is read whole.
TEST(imageio_claims, a_long_path_opens_the_document_it_names)
{
    std::string path = std::string(DORLIN_FIXTURES) + "/imageio";
    while (path.size() < 100) path += "/.";
    path += "/opaque_square.svg";
    auto in = open_reader(path, 8);
    ASSERT_TRUE(in);
    const pixel_block p = read_tile(*in, 0, 0, 0);
    EXPECT_EQ(p[0], 0x33);
    EXPECT_EQ(p[1], 0x66);
    EXPECT_EQ(p[2], 0x99);
    EXPECT_EQ(p[3], 255);
}

// A path of 300 characters, through folders of the test's own, reads the
// pixels the same document gives through a short path (relative to the
// project folder, where the tests run), the picture it places from its own
// folder included.
TEST(imageio_claims, a_path_of_300_characters_reads_what_a_short_path_reads)
{
    struct document {
        std::string folder, name, picture; // picture: "" for none
    };
    const document documents[] = {
        {"tests/fixtures/imageio/", "translucent_shapes.svg", ""},
        {"tests/fixtures/elements/image/", "placed.svg", "two_by_two.png"},
    };
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    for (const document& d : documents) {
        SCOPED_TRACE(d.name);
        std::string folder = scratch.file(d.name + ".folders");
        // Folders of at most 100 characters until the path is 300 long.
        while (folder.size() + 1 + d.name.size() < 300) {
            const std::size_t left = 300 - folder.size() - 1 - d.name.size();
            folder += "/" + std::string(std::clamp<std::size_t>(left - 1, 1, 100), 'd');
        }
        std::filesystem::create_directories(folder);
        const std::string long_path = folder + "/" + d.name;
        std::filesystem::copy_file(d.folder + d.name, long_path);
        if (!d.picture.empty()) std::filesystem::copy_file(d.folder + d.picture, folder + "/" + d.picture);
        ASSERT_GE(long_path.size(), 300u);

        auto near = open_reader(d.folder + d.name, 9);
        auto far = open_reader(long_path, 9);
        ASSERT_TRUE(near && far);
        // The lower right tile of the finest level, where the picture
        // lies, and the whole of the next.
        const struct {
            int miplevel, x, y;
        } tiles[] = {{0, 256, 256}, {1, 0, 0}};
        for (const auto& t : tiles) {
            SCOPED_TRACE(t.miplevel);
            const pixel_block expected = read_tile(*near, t.miplevel, t.x, t.y);
            EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](std::uint8_t b) { return b != 0; }));
            EXPECT_TRUE(read_tile(*far, t.miplevel, t.x, t.y) == expected);
        }
    }
}

} // namespace
