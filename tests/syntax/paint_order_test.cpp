// The paint-order reader: "normal", or distinct words of fill, stroke and
// markers with those left out after them in their normal order.
#include "syntax/paint_order_reader.hpp"

#include <gtest/gtest.h>

namespace {

using dorlin::paint_layer;

// Every text names a complete order, as layers that are left out still have a place: "markers"
// alone expects markers, fill, stroke. Words match in either case, with tabs and blanks between
// them.
TEST(paint_order_reader, reads_each_order_and_refuses_anything_else)
{
    constexpr paint_layer F = paint_layer::fill, S = paint_layer::stroke, M = paint_layer::markers;
    const struct {
        const char* text;
        paint_layer layers[3];
    } orders[] = {
        {"normal", {F, S, M}},       {"fill", {F, S, M}},          {"stroke", {S, F, M}},
        {"markers", {M, F, S}},      {"fill markers", {F, M, S}},  {"stroke markers", {S, M, F}},
        {"markers stroke", {M, S, F}}, {"markers fill stroke", {M, F, S}}, {"  Stroke\tFILL ", {S, F, M}},
    };
    for (const auto& o : orders) {
        // Starts from a number that the reader has to replace, so a text accepted without writing
        // an order does not pass on a leftover.
        unsigned order = 99;
        ASSERT_TRUE(dorlin::read_paint_order(o.text, order)) << o.text;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(dorlin::paint_layer_at(order, k), o.layers[k]) << o.text << " " << k;
    }
    unsigned order = 3;
    EXPECT_TRUE(dorlin::read_paint_order("normal", order));
    // Compares the number itself, not just the layers it stands for.
    EXPECT_EQ(order, dorlin::normal_paint_order);
    for (const char* bad : {"", "  ", "fill fill", "normal stroke", "stroke normal", "fills", "fill,stroke",
                            "fill stroke markers fill", "none"}) {
        // Set anew for each text, so a write by one refused text cannot hide or cause a failure in
        // the next.
        order = 4;
        EXPECT_FALSE(dorlin::read_paint_order(bad, order)) << "'" << bad << "'";
        EXPECT_EQ(order, 4u) << "'" << bad << "' leaves the order";
    }
}

} // namespace
