/*
 * Turns paint-order text into a row number of one table of permutations, and a row number and
 * position back into a layer. The reader gathers the distinct words written, then takes the first
 * row that begins with them, so the table's row order decides where omitted layers go.
 */
#include "syntax/paint_order_reader.hpp"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <strings.h>

namespace dorlin {

namespace {

// Row 0 must stay the normal order, and of two rows with the same first layer the one keeping the
// others in normal order must come first: "markers" alone fits rows 4 and 5 and gets 4.
constexpr paint_layer orders[6][3] = {
    {paint_layer::fill, paint_layer::stroke, paint_layer::markers},
    {paint_layer::fill, paint_layer::markers, paint_layer::stroke},
    {paint_layer::stroke, paint_layer::fill, paint_layer::markers},
    {paint_layer::stroke, paint_layer::markers, paint_layer::fill},
    {paint_layer::markers, paint_layer::fill, paint_layer::stroke},
    {paint_layer::markers, paint_layer::stroke, paint_layer::fill},
};

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The word of `text` from `at` and its length, in any case, as a layer.
bool layer_word(const char* at, std::size_t length, paint_layer& layer)
{
    // The word is not null-terminated, so without the length test "fil" would pass for "fill".
    auto equals = [&](const char* word) { return std::strlen(word) == length && strncasecmp(at, word, length) == 0; };
    if (equals("fill")) layer = paint_layer::fill;
    else if (equals("stroke")) layer = paint_layer::stroke;
    else if (equals("markers")) layer = paint_layer::markers;
    else return false;
    return true;
}

} // namespace

bool read_paint_order(const char* text, unsigned& order)
{
    paint_layer written[3];
    int count = 0;
    const char* p = text;
    for (;;) {
        while (is_space(*p)) ++p;
        if (!*p) break;
        const char* start = p;
        while (*p && !is_space(*p)) ++p;
        const std::size_t length = std::size_t(p - start);
        if (count == 0 && length == 6 && strncasecmp(start, "normal", 6) == 0) {
            while (is_space(*p)) ++p;
            if (*p) return false;
            order = normal_paint_order;
            return true;
        }
        paint_layer layer;
        // Testing the count first refuses a fourth word before it could be written past the array.
        if (count == 3 || !layer_word(start, length, layer)) return false;
        for (int k = 0; k < count; ++k)
            if (written[k] == layer) return false;
        written[count++] = layer;
    }
    // With no words, row 0 would match and blank text would pass as normal.
    if (count == 0) return false;
    // The permutation that starts with what is written.
    for (unsigned n = 0; n < 6; ++n) {
        bool starts = true;
        for (int k = 0; k < count && starts; ++k) starts = orders[n][k] == written[k];
        if (starts) {
            order = n;
            return true;
        }
    }
    return false;
}

paint_layer paint_layer_at(unsigned order, int k) { return orders[order < 6 ? order : 0][k]; }

} // namespace dorlin
