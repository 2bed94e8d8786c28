// The text of a failure caught while opening or reading: the engine's own
// message for its errors (as the plug-in prints it, without the line feed
// some messages end with), the C library's text for system errors.
#pragma once

#include <exception>
#include <string>

namespace dorlin::imageio {

std::string failure_message(std::exception_ptr failure);

} // namespace dorlin::imageio
