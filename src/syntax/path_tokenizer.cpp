#include "syntax/path_tokenizer.hpp"

#include "syntax/decimal.hpp"
#include "base/exception.hpp"

#include <array>

namespace dorlin {

namespace {

enum char_class : unsigned char { none, separator, command, number };

// Only ASCII characters have a class: a byte above 127 is never taken for
// the ASCII character it would be with its high bit cleared.
constexpr std::array<unsigned char, 128> make_classes()
{
    std::array<unsigned char, 128> table{};
    for (const char* c = " ,\t\n\r"; *c; ++c) table[static_cast<unsigned char>(*c)] = separator;
    for (const char* c = "MmZzLlHhVvCcSsQqTtAaFfPp"; *c; ++c) table[static_cast<unsigned char>(*c)] = command;
    for (const char* c = "+-.Ee0123456789"; *c; ++c) table[static_cast<unsigned char>(*c)] = number;
    return table;
}

constexpr std::array<unsigned char, 128> classes = make_classes();

char_class class_of(char c)
{
    auto byte = static_cast<unsigned char>(c);
    return byte < classes.size() ? char_class(classes[byte]) : none;
}

const char* skip_separators(const char* p)
{
    while (class_of(*p) == separator) ++p;
    return p;
}

bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_exponent(char c) { return c == 'e' || c == 'E'; }

// Compact data leaves numbers unseparated: a sign starts a new number
// unless it follows an exponent letter, and a second point (or a point in
// the exponent) starts a new number, so "10-20" is 10 and -20 and "1.5.5"
// is 1.5 and .5.
const char* number_end(const char* p)
{
    if (is_sign(*p)) ++p;
    bool point = false;
    bool exponent = false;
    for (; class_of(*p) == number; ++p) {
        if (is_sign(*p) && !is_exponent(p[-1])) break;
        if (*p == '.') {
            if (point || exponent) break;
            point = true;
        }
        if (is_exponent(*p)) exponent = true;
    }
    return p;
}

} // namespace

void path_tokenizer::init(const char* text)
{
    position_ = text;
    last_command_ = 0;
}

bool path_tokenizer::next()
{
    if (!position_) return false;
    const char* p = skip_separators(position_);
    if (*p != '\0' && class_of(*p) == none)
        throw document_error("path_tokenizer::next : Invalid Character %c", *p);
    if (*p == '\0') {
        position_ = p;
        return false;
    }
    last_number_ = 0.0;
    if (class_of(*p) == command) {
        last_command_ = *p;
        p = skip_separators(p + 1);
    }
    // A number's value is the decimal number its run starts with; a run
    // without one ("e", a lone sign, or none after a letter) is 0.
    if (class_of(*p) == number) {
        const char* end = number_end(p);
        read_decimal(p, last_number_);
        p = end;
    }
    position_ = p;
    return true;
}

double path_tokenizer::parse_path(char command)
{
    if (!next()) throw document_error("parse_path: Unexpected end of path");
    if (last_command_ != command) throw document_error("parse_path: Command %c: bad or missing parameters", command);
    if (command == 'm') last_command_ = 'l';
    if (command == 'M') last_command_ = 'L';
    return last_number_;
}

double path_tokenizer::parse_flag(char command)
{
    if (position_) {
        const char* p = skip_separators(position_);
        if (*p == '0' || *p == '1') {
            position_ = p + 1;
            return *p - '0';
        }
    }
    return parse_path(command);
}

} // namespace dorlin
