#include "syntax/path_reader.hpp"

#include "base/exception.hpp"

#include <agg_basics.h>

#include <array>
#include <cmath>
#include <cstddef>

namespace dorlin {

namespace {

// Reads one command's arguments after the first, which came with the
// command's token, and appends its vertices. Lower-case commands are
// relative to the current point (the last vertex, when it is a move-to,
// line-to or curve vertex) and absolute when there is none.
class path_data_reader {
public:
    path_data_reader(path_tokenizer& tokenizer, path_storage& storage, unsigned path_id)
        : tokenizer_(tokenizer), storage_(storage), path_id_(path_id)
    {
    }

    void command(char letter, double first)
    {
        // A drawing command right after a close starts a new subpath at the
        // closed one's start, which is where the pen is: without this a
        // relative or horizontal command would start from nowhere.
        if (after_close() && !starts_or_closes_subpath(letter))
            storage_.move_to(start_x_, start_y_);
        switch (letter) {
        case 'M': case 'm': move(letter, first); break;
        case 'L': case 'l': line(letter, first); break;
        case 'H': case 'h': horizontal(letter, first); break;
        case 'V': case 'v': vertical(letter, first); break;
        case 'Q': case 'q': quadratic(letter, first); break;
        case 'T': case 't': smooth_quadratic(letter, first); break;
        case 'C': case 'c': cubic(letter, first); break;
        case 'S': case 's': smooth_cubic(letter, first); break;
        case 'A': case 'a': arc(letter, first); break;
        case 'Z': case 'z': storage_.close_polygon(); break;
        default: throw document_error("parse_d: Invalid Command %c", letter);
        }
        previous_ = letter;
    }

private:
    static bool relative(char letter) { return letter >= 'a' && letter <= 'z'; }
    static bool starts_or_closes_subpath(char letter)
    {
        return letter == 'M' || letter == 'm' || letter == 'Z' || letter == 'z';
    }
    double argument(char letter) { return tokenizer_.parse_path(letter); }

    // The command's numbers: the first came with its token, the others are
    // read in order.
    template <std::size_t count>
    std::array<double, count> arguments(char letter, double first)
    {
        std::array<double, count> numbers;
        numbers[0] = first;
        for (std::size_t i = 1; i < count; ++i) numbers[i] = argument(letter);
        return numbers;
    }

    bool after_close() const
    {
        double x, y;
        return agg::is_end_poly(storage_.last_vertex(&x, &y));
    }

    bool has_current_point() const
    {
        double x, y;
        return agg::is_vertex(storage_.last_vertex(&x, &y));
    }

    void move(char letter, double x)
    {
        double y = argument(letter);
        if (relative(letter)) {
            // A relative move-to with no current point (after a close, or
            // at the start) is relative to the start of the last subpath.
            if (has_current_point()) {
                storage_.rel_to_abs(&x, &y);
            } else {
                x += start_x_;
                y += start_y_;
            }
        }
        storage_.move_to(x, y);
        start_x_ = x;
        start_y_ = y;
    }

    void line(char letter, double x)
    {
        double y = argument(letter);
        if (relative(letter)) storage_.rel_to_abs(&x, &y);
        storage_.line_to(x, y);
    }

    // H and V take the other coordinate from the last stored vertex,
    // whatever its command, and add nothing while this path has no vertex:
    // the storage is shared, and the vertex before this path's start is the
    // stop that ends another element's path.
    bool path_is_empty() const { return storage_.total_vertices() == path_id_; }

    void horizontal(char letter, double x)
    {
        if (path_is_empty()) return;
        double last_x = 0.0, last_y = 0.0;
        storage_.last_vertex(&last_x, &last_y);
        storage_.line_to(relative(letter) ? x + last_x : x, last_y);
    }

    void vertical(char letter, double y)
    {
        if (path_is_empty()) return;
        double last_x = 0.0, last_y = 0.0;
        storage_.last_vertex(&last_x, &last_y);
        storage_.line_to(last_x, relative(letter) ? y + last_y : y);
    }

    void quadratic(char letter, double first)
    {
        auto [x1, y1, x, y] = arguments<4>(letter, first);
        if (relative(letter)) storage_.curve3_rel(x1, y1, x, y);
        else storage_.curve3(x1, y1, x, y);
    }

    // The smooth forms reflect the previous control point only after a
    // curve of their own degree; after anything else (an arc's curves
    // included) the control point is the current point. Without a current
    // point they add nothing.
    bool previous_was(char upper) const { return previous_ == upper || previous_ == upper - 'A' + 'a'; }

    void smooth_quadratic(char letter, double first)
    {
        auto [x, y] = arguments<2>(letter, first);
        if (!has_current_point()) return;
        if (previous_was('Q') || previous_was('T')) {
            if (relative(letter)) storage_.curve3_rel(x, y);
            else storage_.curve3(x, y);
            return;
        }
        double x0, y0;
        storage_.last_vertex(&x0, &y0);
        if (relative(letter)) storage_.rel_to_abs(&x, &y);
        storage_.curve3(x0, y0, x, y);
    }

    void cubic(char letter, double first)
    {
        auto [x1, y1, x2, y2, x, y] = arguments<6>(letter, first);
        if (relative(letter)) storage_.curve4_rel(x1, y1, x2, y2, x, y);
        else storage_.curve4(x1, y1, x2, y2, x, y);
    }

    void smooth_cubic(char letter, double first)
    {
        auto [x2, y2, x, y] = arguments<4>(letter, first);
        if (!has_current_point()) return;
        if (previous_was('C') || previous_was('S')) {
            if (relative(letter)) storage_.curve4_rel(x2, y2, x, y);
            else storage_.curve4(x2, y2, x, y);
            return;
        }
        double x0, y0;
        storage_.last_vertex(&x0, &y0);
        if (relative(letter)) {
            storage_.rel_to_abs(&x2, &y2);
            storage_.rel_to_abs(&x, &y);
        }
        storage_.curve4(x0, y0, x2, y2, x, y);
    }

    // Radii below 1e-30 make a line, an end point within 1e-30 of the
    // current point adds nothing; otherwise the arc's cubic curves join the
    // path without a new move-to. Without a current point the arc is a
    // move-to. The flags are set only by exactly 1.
    void arc(char letter, double first)
    {
        auto [rx, ry, rotation] = arguments<3>(letter, first);
        double large_arc = tokenizer_.parse_flag(letter);
        double sweep = tokenizer_.parse_flag(letter);
        auto [x, y] = arguments<2>(letter, argument(letter));
        double angle = agg::deg2rad(rotation);
        if (relative(letter)) storage_.rel_to_abs(&x, &y);
        reach_end_point(rx, ry, angle, x, y);
        storage_.arc_to(rx, ry, angle, large_arc == 1.0, sweep == 1.0, x, y);
    }

    // Radii too small to join the current point to the end point grow, in
    // proportion, until they just do: the arc becomes half an ellipse. The
    // arc converter would otherwise give up on radii far too small and
    // leave a straight line.
    void reach_end_point(double& rx, double& ry, double angle, double x, double y) const
    {
        double x0, y0;
        if (!agg::is_vertex(storage_.last_vertex(&x0, &y0))) return;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if (rx < 1e-30 || ry < 1e-30) return;
        double half_dx = (x0 - x) / 2.0, half_dy = (y0 - y) / 2.0;
        double cos_a = std::cos(angle), sin_a = std::sin(angle);
        double u = cos_a * half_dx + sin_a * half_dy;
        double v = -sin_a * half_dx + cos_a * half_dy;
        double reach = (u * u) / (rx * rx) + (v * v) / (ry * ry);
        if (!(reach > 1.0) || !std::isfinite(reach)) return;
        double grow = std::sqrt(reach);
        rx *= grow;
        ry *= grow;
    }

    path_tokenizer& tokenizer_;
    path_storage& storage_;
    unsigned path_id_; // index of this path's first vertex
    double start_x_ = 0.0; // start of the last subpath
    double start_y_ = 0.0;
    char previous_ = 0; // the command read last, for the smooth curves
};

// A path that added no vertex still ends at a stop of its own: its id
// would otherwise be the first vertex of the next path stored, and it
// would draw that path's geometry with its own style.
void end_path(path_storage& storage, unsigned id)
{
    if (storage.total_vertices() == id) storage.vertices().add_vertex(0.0, 0.0, agg::path_cmd_stop);
}

} // namespace

unsigned parse_d(path_tokenizer& tokenizer, path_storage& storage, const char* text)
{
    unsigned id = storage.start_new_path();
    tokenizer.init(text);
    path_data_reader reader(tokenizer, storage, id);
    // A number after a command's arguments repeats the command.
    while (tokenizer.next()) reader.command(tokenizer.last_command(), tokenizer.last_number());
    end_path(storage, id);
    return id;
}

unsigned parse_points(path_tokenizer& tokenizer, path_storage& storage, const char* text, bool close)
{
    unsigned id = storage.start_new_path();
    tokenizer.init(text);
    // Any command letters among the numbers mean nothing here.
    if (!tokenizer.next()) throw document_error("parse_points: Too few coordinates");
    double x = tokenizer.last_number();
    if (!tokenizer.next()) throw document_error("parse_points: Too few coordinates");
    storage.move_to(x, tokenizer.last_number());
    while (tokenizer.next()) {
        x = tokenizer.last_number();
        if (!tokenizer.next()) throw document_error("parse_points: Odd number of coordinates");
        storage.line_to(x, tokenizer.last_number());
    }
    if (close) storage.close_polygon();
    return id;
}

} // namespace dorlin
