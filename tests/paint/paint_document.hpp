// A fixture document of tests/fixtures/paint loaded, prepared and drawn
// once onto transparent black at one pixel per user unit (or under a given
// base transform), with its elements reachable by id.
#pragma once

#include "document/document_root.hpp"
#include "document/element_table.hpp"
#include "render/canvas_scene.hpp"
#include "render/tree_drawing.hpp"
#include "base/image_buffer.hpp"
#include "render/raster_canvas.hpp"

#include <gtest/gtest.h>

#include <string>

namespace paint_test {

using canvas_test::clear;
using canvas_test::px;

constexpr px red{255, 0, 0, 255};
constexpr px lime{0, 255, 0, 255};
constexpr px blue{0, 0, 255, 255};

inline std::string fixture(const char* name) { return std::string(DORLIN_FIXTURES) + "/paint/" + name; }
inline std::string example(const char* name) { return std::string(DORLIN_EXAMPLES) + "/" + name; }

class drawn_document {
public:
    // `name` is a fixture of tests/fixtures/paint, or a path given whole.
    drawn_document(const std::string& name, unsigned width, unsigned height,
                   const agg::trans_affine& base = agg::trans_affine())
        : image_(width, height)
    {
        root_.load((name.find('/') == std::string::npos ? fixture(name.c_str()) : name).c_str());
        dorlin::testing::draw_document(root_, image_.rbuf(), base, dorlin::rgba8(0, 0, 0, 0));
    }

    px at(int x, int y) const
    {
        const agg::int8u* p = image_.rbuf().row_ptr(y) + 4 * x;
        return {p[2], p[1], p[0], p[3]};
    }

    // One row of pixels as characters: `mark` where the pixel equals
    // `colour`, '.' where it is clear, '?' otherwise.
    std::string row(int y, const px& colour, char mark = '#') const
    {
        std::string s;
        for (int x = 0; x < int(image_.width()); ++x) {
            const px p = at(x, y);
            s += p == colour ? mark : (p == clear ? '.' : '?');
        }
        return s;
    }

    template <class T>
    T& by_id(const char* id)
    {
        const int index = root_.elements().find(id);
        EXPECT_NE(index, -1) << id;
        auto* e = dynamic_cast<T*>(root_.elements().at(index));
        EXPECT_NE(e, nullptr) << id;
        return *e;
    }

    dorlin::document_root& root() { return root_; }

private:
    dorlin::document_root root_;
    dorlin::owned_image image_;
};

// One pixel a document must show.
struct probe {
    const char* what;
    int x, y;
    px expected;
};

template <std::size_t N>
void expect_pixels(const drawn_document& d, const probe (&probes)[N])
{
    for (const probe& p : probes) EXPECT_EQ(d.at(p.x, p.y), p.expected) << p.what;
}

} // namespace paint_test
