/*
 * Splits a data reference at its comma into header and payload and hands the payload to one of two
 * decoders. read_data_uri trims the text, checks the scheme, takes the type and the encoding from
 * the header, and stores the lower-cased type before it decodes. The decoders can also be called
 * alone; both clear their output first and append as they go, so a false return can leave some
 * bytes behind.
 */
#include "syntax/data_uri.hpp"

#include "syntax/hex_digit.hpp"

#include <cctype>

namespace dorlin {

namespace {

constexpr std::string_view scheme = "data:";

bool same_letters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The six bits a base64 character stands for, -1 for any other character.
int sextet(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

bool decode_percents(std::string_view text, std::vector<std::uint8_t>& out)
{
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(std::uint8_t(text[i]));
            continue;
        }
        // Both digits must lie inside the view, so a "%" among the last two characters gives -1
        // without a read past the end. For "%4A" high is 4 and low is 10, which makes the byte 74.
        const int high = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
        const int low = high >= 0 ? hex_digit(text[i + 2]) : -1;
        if (low < 0) return false;
        out.push_back(std::uint8_t(high * 16 + low));
        i += 2;
    }
    return true;
}

bool is_data_uri(std::string_view text)
{
    text = trimmed(text);
    return text.size() >= scheme.size() && same_letters(text.substr(0, scheme.size()), scheme);
}

bool decode_base64(std::string_view text, std::vector<std::uint8_t>& out)
{
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int held = 0;    // sextets in the group so far
    int padding = 0; // '=' seen; only white space and more '=' may follow
    for (char c : text) {
        if (is_space(c)) continue;
        if (c == '=') {
            // Padding fills the last group's third or fourth place only.
            if (held + padding < 2 || held + padding >= 4) return false;
            ++padding;
            continue;
        }
        const int v = sextet(c);
        if (v < 0 || padding) return false;
        group = (group << 6) | std::uint32_t(v);
        // Four sextets are 24 bits, exactly three bytes; clearing the group here keeps it from
        // ever holding more.
        if (++held == 4) {
            out.push_back(std::uint8_t(group >> 16));
            out.push_back(std::uint8_t(group >> 8));
            out.push_back(std::uint8_t(group));
            group = 0;
            held = 0;
        }
    }
    // Two or three sextets end the text with one or two bytes, padded or
    // not; a lone sextet holds no whole byte.
    if (held == 1) return false;
    // Padding may be left out, but once begun it must fill the group: "TQ" and "TQ==" both give
    // one byte, "TQ=" fails with 2 + 1.
    if (padding && held + padding != 4) return false;
    // Two sextets are 12 bits and the low 4 are dropped: "TQ" is 19 and 16, so group is 1232 and
    // the byte 77. Three are 18 bits, with the low 2 dropped.
    if (held == 2) out.push_back(std::uint8_t(group >> 4));
    if (held == 3) {
        out.push_back(std::uint8_t(group >> 10));
        out.push_back(std::uint8_t(group >> 2));
    }
    return true;
}

bool read_data_uri(std::string_view text, data_uri& out)
{
    text = trimmed(text);
    if (!is_data_uri(text)) return false;
    text.remove_prefix(scheme.size());
    // The first comma ends the header; later ones belong to the payload.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    std::string_view header = text.substr(0, comma);
    const std::string_view payload = text.substr(comma + 1);

    // The type is what comes before the first parameter; base64 is the
    // last parameter.
    const std::size_t semicolon = header.find(';');
    const std::string_view type = trimmed(header.substr(0, semicolon));
    bool base64 = false;
    for (std::size_t at = semicolon; at != std::string_view::npos;) {
        const std::size_t next = header.find(';', at + 1);
        // Each turn overwrites the flag, so only the last parameter decides: ";base64;charset=x"
        // leaves it false.
        base64 = same_letters(trimmed(header.substr(at + 1, next == std::string_view::npos ? next : next - at - 1)),
                              "base64");
        at = next;
    }
    out.media_type.clear();
    for (char c : type) out.media_type += char(std::tolower(static_cast<unsigned char>(c)));
    return base64 ? decode_base64(payload, out.bytes) : decode_percents(payload, out.bytes);
}

} // namespace dorlin
