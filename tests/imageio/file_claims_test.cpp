// Which files the reader takes: SVG documents and texture wrappers, and
// no other XML; and how opening fails, with the engine's own message.
#include "module_reader.hpp"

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

} // namespace
