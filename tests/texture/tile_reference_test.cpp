// The pixels that every example and every fuzz seed document drew, tile by
// tile on levels 8 to 11, when the reference file was written. These hashes
// say nothing about whether the pixels are right (the other tests do that);
// they pin what the engine drew then, so that a change in how tiles are drawn
// can prove it keeps every pixel byte for byte.
//
// Regenerate only when a change of pixels is intended, from the project
// folder, and commit both files with the change that explains them:
//   DORLIN_WRITE_TILE_REFERENCE=$PWD/tests/fixtures/texture/tile_reference.txt
//     build/bin/test_texture --gtest_filter='tile_reference.*'
// (one command: the variable, then the test program).
// This also writes tile_reference_tiles.txt beside it: the hash of each tile
// of levels 8 and 9, so that a mismatch there can name the first tile that
// differs; and tile_reference_environment.txt, the font files and library
// versions the text was drawn with, so that a mismatch on a machine that
// differs in them says so.
// Every level is drawn on two backgrounds: black shapes vanish into the
// opaque black one, and the clear one keeps them, along with the coverage
// the black one flattens.
#include "support/document/document_probe.hpp"
#include "support/compile/font_environment.hpp"
#include "base/rendering_buffer.hpp"
#include "base/exception.hpp"
#include "texture/image.hpp"
#include "texture/tile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Folders of the project whose every file is a reference document. Wrappers
// name their sources relative to the working directory, so every document is
// read by its path from the project folder.
constexpr const char* document_folders[] = {"examples", "tests/fuzz/corpus/document", "tests/fuzz/corpus/render"};
constexpr int first_level = 8;
constexpr int last_level = 11;
constexpr int last_tile_listed_level = 9;
// What the target holds before drawing: a pixel the renderer leaves alone
// changes nothing, but it cannot pass for anything other than this.
constexpr std::uint8_t unwritten_byte = 0xA5;

// Black, opaque or fully transparent.
struct background {
    const char* name;
    dorlin::rgba8 colour;
};
const background backgrounds[] = {{"black", dorlin::rgba8(0, 0, 0, 255)}, {"clear", dorlin::rgba8(0, 0, 0, 0)}};

std::string project_folder() { return std::string(DORLIN_EXAMPLES) + "/.."; }
std::string reference_file() { return std::string(DORLIN_FIXTURES) + "/texture/tile_reference.txt"; }

// The per-tile file sits beside the level file.
std::string tiles_file_for(std::string levels_file)
{
    const std::string suffix = ".txt";
    if (levels_file.size() >= suffix.size() && levels_file.compare(levels_file.size() - suffix.size(), suffix.size(), suffix) == 0)
        levels_file.resize(levels_file.size() - suffix.size());
    return levels_file + "_tiles.txt";
}

// 64-bit FNV-1a.
class fnv1a {
public:
    void add(const std::uint8_t* bytes, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * prime;
    }
    // Little-endian, so that the combined hash is the same on every host.
    void add(std::uint64_t value)
    {
        std::uint8_t bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = std::uint8_t(value >> (8 * i));
        add(bytes, sizeof bytes);
    }
    std::uint64_t value() const { return hash_; }

private:
    static constexpr std::uint64_t prime = 0x100000001b3u;
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

std::string hex(std::uint64_t v)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

// One level of one document: "error" when it throws the engine's exception
// (loading or drawing), "invalid" when it loads with nothing to draw, or else the hash of its tile hashes in row
// order, and the tile hashes themselves.
struct level_result {
    std::string summary;
    std::vector<std::uint64_t> tiles;
};

// The hash of every tile of `level`, border included, in row order.
std::vector<std::uint64_t> tile_hashes(dorlin::image& img, int level)
{
    const int side = dorlin::tile_size + 2 * dorlin::tile_border;
    const int tiles_a_side = 1 << (level - dorlin::tile_shift);
    std::vector<std::uint8_t> pixels(std::size_t(side) * side * 4);
    dorlin::rendering_buffer target;
    target.attach(pixels.data(), unsigned(side), unsigned(side), side * 4);
    std::vector<std::uint64_t> hashes;
    for (int ty = 0; ty < tiles_a_side; ++ty)
        for (int tx = 0; tx < tiles_a_side; ++tx) {
            std::fill(pixels.begin(), pixels.end(), unwritten_byte);
            img.render_region(level, tx, ty, target);
            fnv1a h;
            h.add(pixels.data(), pixels.size());
            hashes.push_back(h.value());
        }
    return hashes;
}

std::string environment_file_for(std::string levels_file)
{
    const std::string tiles = tiles_file_for(std::move(levels_file));
    return tiles.substr(0, tiles.size() - std::string("_tiles.txt").size()) + "_environment.txt";
}

std::vector<std::string> read_environment(const std::string& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::map<int, level_result> every_level_failed()
{
    std::map<int, level_result> out;
    for (int level = first_level; level <= last_level; ++level) out[level] = {"error", {}};
    return out;
}

// Levels first_level to last_level of the document at `path`, relative to
// the working directory, on `ground`.
std::map<int, level_result> render_levels(const std::string& path, const background& ground)
{
    std::map<int, level_result> out;
    dorlin::image_options options;
    options.document_path = path;
    options.background = ground.colour;
    try {
        dorlin::image img(options);
        for (int level = first_level; level <= last_level; ++level) {
            level_result& r = out[level];
            if (!img.is_valid()) {
                r.summary = "invalid";
                continue;
            }
            r.tiles = tile_hashes(img, level);
            fnv1a combined;
            for (std::uint64_t t : r.tiles) combined.add(t);
            r.summary = hex(combined.value());
        }
    } catch (const dorlin::document_error&) {
        return every_level_failed();
    }
    return out;
}

// Every file of the reference folders, by path from the project folder, in
// byte order.
std::vector<std::string> reference_documents()
{
    std::vector<std::string> paths;
    for (const char* folder : document_folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) paths.push_back(std::string(folder) + "/" + entry.path().filename().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

void write_reference(const std::string& levels_file)
{
    std::ofstream levels(levels_file), tiles(tiles_file_for(levels_file)), environment(environment_file_for(levels_file));
    ASSERT_TRUE(levels && tiles && environment) << "cannot write " << levels_file;
    for (const std::string& line : dorlin::test::font_environment()) environment << line << '\n';
    for (const std::string& path : reference_documents())
        for (const background& ground : backgrounds)
            for (const auto& [level, r] : render_levels(path, ground)) {
                levels << path << ' ' << level << ' ' << ground.name << ' ' << r.summary << '\n';
                if (level > last_tile_listed_level) continue;
                const int tiles_a_side = 1 << (level - dorlin::tile_shift);
                for (std::size_t i = 0; i < r.tiles.size(); ++i)
                    tiles << path << ' ' << level << ' ' << ground.name << ' ' << i % tiles_a_side << ' '
                          << i / tiles_a_side << ' ' << hex(r.tiles[i]) << '\n';
            }
    ASSERT_TRUE(levels.flush() && tiles.flush() && environment.flush()) << "cannot write " << levels_file;
    std::printf("wrote %s and %s\n", levels_file.c_str(), tiles_file_for(levels_file).c_str());
}

// Ordered by document, then background, then level, so that each document
// is drawn once per background while the reference is checked.
struct level_key {
    std::string path;
    std::string ground;
    int level;
    bool operator<(const level_key& o) const
    {
        if (path != o.path) return path < o.path;
        if (ground != o.ground) return ground < o.ground;
        return level < o.level;
    }
};

// "path level background summary" lines, and "path level background tx ty
// hash" lines.
std::map<level_key, std::string> read_levels(const std::string& file)
{
    std::map<level_key, std::string> out;
    std::ifstream in(file);
    std::string path, ground, summary;
    int level;
    while (in >> path >> level >> ground >> summary) out[{path, ground, level}] = summary;
    return out;
}

std::map<level_key, std::vector<std::uint64_t>> read_tiles(const std::string& file)
{
    std::map<level_key, std::vector<std::uint64_t>> out;
    std::ifstream in(file);
    std::string path, ground, hash;
    int level, tx, ty;
    while (in >> path >> level >> ground >> tx >> ty >> hash) {
        std::vector<std::uint64_t>& tiles = out[{path, ground, level}];
        const std::size_t i = (std::size_t(ty) << (level - dorlin::tile_shift)) + std::size_t(tx);
        if (tiles.size() <= i) tiles.resize(i + 1);
        tiles[i] = std::stoull(hash, nullptr, 16);
    }
    return out;
}

// " (first differing tile: (tx, ty))" when the per-tile reference knows the
// level, else nothing.
std::string first_differing_tile(const std::vector<std::uint64_t>& expected, const std::vector<std::uint64_t>& drawn, int level)
{
    const int tiles_a_side = 1 << (level - dorlin::tile_shift);
    for (std::size_t i = 0; i < expected.size() && i < drawn.size(); ++i)
        if (expected[i] != drawn[i])
            return " (first differing tile: (" + std::to_string(i % tiles_a_side) + ", " + std::to_string(i / tiles_a_side) + "))";
    return "";
}

TEST(tile_reference, every_tile_of_every_reference_document_draws_the_recorded_pixels)
{
    const dorlin::testing::working_directory in_project(project_folder());
    if (const char* target = std::getenv("DORLIN_WRITE_TILE_REFERENCE")) {
        write_reference(target);
        return;
    }
    const std::map<level_key, std::string> expected = read_levels(reference_file());
    const std::map<level_key, std::vector<std::uint64_t>> expected_tiles = read_tiles(tiles_file_for(reference_file()));
    ASSERT_FALSE(expected.empty()) << "no reference in " << reference_file();
    // On a machine whose fonts or font libraries differ from the recorded
    // ones, text draws other pixels for that reason alone: one failure then
    // names the difference instead of a list of hashes.
    const std::string environment_differs = dorlin::test::environment_difference(
        read_environment(environment_file_for(reference_file())), dorlin::test::font_environment());
    int levels_differing = 0;
    std::string first_differing;

    // The reference names the documents: a seed added since then is not
    // part of it until the file is written again.
    std::string last_path, last_ground;
    std::map<int, level_result> drawn;
    for (const auto& [key, summary] : expected) {
        if (key.path != last_path || key.ground != last_ground) {
            const background* ground = std::find_if(std::begin(backgrounds), std::end(backgrounds),
                                                    [&](const background& b) { return key.ground == b.name; });
            if (ground == std::end(backgrounds)) {
                ADD_FAILURE() << key.path << " level " << key.level << ": unknown background " << key.ground;
                continue;
            }
            drawn = render_levels(key.path, *ground);
            last_path = key.path;
            last_ground = key.ground;
        }
        const level_result& r = drawn[key.level];
        std::string where;
        if (const auto t = expected_tiles.find(key); t != expected_tiles.end())
            where = first_differing_tile(t->second, r.tiles, key.level);
        if (!environment_differs.empty()) {
            if (r.summary != summary && levels_differing++ == 0)
                first_differing = key.path + " level " + std::to_string(key.level) + " on " + key.ground;
            continue;
        }
        EXPECT_EQ(r.summary, summary) << key.path << " level " << key.level << " on " << key.ground << where;
    }
    if (levels_differing > 0)
        ADD_FAILURE() << "environment differs: " << environment_differs << "; " << levels_differing << " of "
                      << expected.size() << " levels draw other pixels than recorded (the first: " << first_differing << ")";
}

} // namespace
