// Checks that a reader raises one exception class with one exact message.
#pragma once

#include "base/exception.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dorlin::testing {

template <class Exception, class Call>
::testing::AssertionResult raises(Call&& call, const std::string& message)
{
    // Handlers are tried in order, so the one for Exception stands first; a class derived from it
    // is accepted too, while a thrown type that neither handler matches leaves this function
    // uncaught.
    try {
        call();
    } catch (const Exception& e) {
        if (message == e.msg()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "raised \"" << e.msg() << "\", expected \"" << message << "\"";
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "raised another exception class: \"" << e.what() << "\"";
    }
    // Reached only when the call returned normally, since both handlers return.
    return ::testing::AssertionFailure() << "raised nothing, expected \"" << message << "\"";
}

} // namespace dorlin::testing
