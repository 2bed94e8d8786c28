// The functional colour notations: rgb()/rgba() and hsl()/hsla(), with
// commas or spaces between the components and the alpha after a comma or
// a "/". Readers are lenient as the rest of the colour syntax is: a
// component that can't be read is 0 and ends the list, and what follows
// the last component, the closing parenthesis included, is not looked at.
#pragma once

#include "base/color.hpp"

namespace dorlin {

// `arguments` is the text after the opening parenthesis.
rgba8 rgb_function(const char* arguments);
rgba8 hsl_function(const char* arguments);

} // namespace dorlin
