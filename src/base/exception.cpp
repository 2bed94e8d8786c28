#include "base/exception.hpp"

#include <cstdarg>
#include <cstdio>

namespace dorlin {

void formatted_message::vformat(const char* fmt, va_list args)
{
    // vsnprintf cuts at the capacity and always terminates.
    std::vsnprintf(text_, capacity, fmt, args);
}

void formatted_message::format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    vformat(fmt, args);
    va_end(args);
}

} // namespace dorlin

svg::exception::exception(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    message_.vformat(fmt, args);
    va_end(args);
}

agg::svg::exception::exception(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    message_.vformat(fmt, args);
    va_end(args);
}
