/*
 * Splits style text at semicolons and colons and hands each name and value to a callback.
 * parse_style runs on parse_declarations and puts take_font_part in front of the caller's setter,
 * so font parts end in this object's buffers and other names reach the setter. Each declaration
 * overwrites the name and value buffers, so the pointers a callback gets hold good only until the
 * next one is split. Font parts stay until they are overwritten or clear_font_parts is called.
 */
#include "syntax/style_reader.hpp"

#include "base/exception.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace dorlin {

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* trim_end(const char* begin, const char* end)
{
    while (end > begin && is_space(end[-1])) --end;
    return end;
}

// Copies at most `maximum` characters of value and terminates after them.
void copy_cut(const char* value, char* buffer, std::size_t maximum)
{
    std::size_t n = std::min(std::strlen(value), maximum);
    std::memcpy(buffer, value, n);
    buffer[n] = '\0';
}

} // namespace

void copy_bounded(const char* begin, const char* end, char* buffer, int maximum)
{
    // Tested before the copy, so a range that is too long leaves the buffer as it was. The buffer
    // needs maximum + 1 bytes for the terminator.
    if (end - begin > maximum) throw document_error("parse_style: Too long element - max. %d characters", maximum);
    std::memcpy(buffer, begin, std::size_t(end - begin));
    buffer[end - begin] = '\0';
}

void style_reader::split_declaration(const char* begin, const char* end)
{
    const char* colon = std::find(begin, end, ':');
    copy_bounded(begin, trim_end(begin, colon), name_, name_max);
    const char* value = colon;
    // Without a colon, value is already end: the whole text becomes the name and the value is
    // empty.
    if (value < end) ++value;
    while (value < end && is_space(*value)) ++value;
    copy_bounded(value, end, value_, value_max);
}

bool style_reader::take_font_part(const char* name, const char* value)
{
    // value_ holds up to 256 characters, so a family longer than 63 gets this far and is cut, not
    // raised as an error.
    if (std::strcmp(name, "font-family") == 0) copy_cut(value, family_, family_max);
    else if (std::strcmp(name, "font-style") == 0) copy_cut(value, font_style_, font_style_max);
    else if (std::strcmp(name, "font-weight") == 0) copy_cut(value, weight_, weight_max);
    else if (std::strcmp(name, "font-stretch") == 0) copy_cut(value, stretch_, stretch_max);
    else return false;
    return true;
}

void style_reader::clear_font_parts()
{
    family_[0] = '\0';
    font_style_[0] = '\0';
    weight_[0] = '\0';
    stretch_[0] = '\0';
}

// Nothing is interpreted but ";" and ":": quotes, comments and importance
// markers are part of the text they stand in.
void style_reader::parse_style(const char* text, const attribute_setter& set)
{
    parse_declarations(text, [&](const char* name, const char* value) {
        if (!take_font_part(name, value)) set(name, value);
    });
}

void style_reader::parse_declarations(const char* text, const attribute_setter& handle)
{
    const char* p = text;
    while (*p != '\0') {
        while (is_space(*p)) ++p;
        const char* end = std::strchr(p, ';');
        if (!end) end = p + std::strlen(p);
        split_declaration(p, trim_end(p, end));
        handle(name_, value_);
        p = *end == ';' ? end + 1 : end;
    }
}

} // namespace dorlin
