/*
 * Rethrows the captured exception and picks its text by type. The handlers for std::bad_alloc and
 * std::system_error must stay ahead of the one for std::exception, their base, which would
 * otherwise take them. The pointer passed in must not be null.
 */
#include "imageio/failure_message.hpp"

#include "base/exception.hpp"

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

namespace dorlin::imageio {
namespace {

std::string without_line_feed(const char* message)
{
    std::string text(message);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

} // namespace

std::string failure_message(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const document_error& e) {
        return without_line_feed(e.msg());
    } catch (const std::bad_alloc&) {
        // bad_alloc carries no error code, so the text of ENOMEM is used.
        return std::error_code(ENOMEM, std::generic_category()).message();
    } catch (const std::system_error& e) {
        return e.code().message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

} // namespace dorlin::imageio
