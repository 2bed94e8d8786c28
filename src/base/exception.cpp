#include "base/exception.hpp"

#include <cstdarg>
#include <cstdio>

namespace dorlin {

document_error::document_error(const char* fmt, ...)
{
    // vsnprintf cuts at the capacity and always terminates.
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message_, message_capacity, fmt, args);
    va_end(args);
}

} // namespace dorlin
