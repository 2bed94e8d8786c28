#include "syntax/url_reference.hpp"

#include <cctype>
#include <cstring>

namespace dorlin {

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

const char* read_url_reference(const char* text, std::string& reference)
{
    while (is_space(*text)) ++text;
    if (std::strncmp(text, "url(", 4) != 0) return nullptr;
    const char* begin = text + 4;
    const char* close = std::strchr(begin, ')');
    const char* end = close ? close : begin + std::strlen(begin);
    while (begin < end && is_space(*begin)) ++begin;
    while (end > begin && is_space(end[-1])) --end;
    if (end - begin >= 2 && (*begin == '\'' || *begin == '"') && end[-1] == *begin) {
        ++begin;
        --end;
    }
    reference.assign(begin, end);
    return close ? close + 1 : end + std::strlen(end);
}

} // namespace dorlin
