// Style sheets: rules, selectors and declarations.
#include "fuzz_text.hpp"
#include "syntax/css_sheet_reader.hpp"
#include "base/exception.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dorlin::fuzz::fuzz_text text(data, size);
    std::size_t total = 0;
    try {
        for (const dorlin::css_rule& rule : dorlin::read_css_sheet(text.c_str())) {
            if (rule.selectors.empty()) __builtin_trap(); // a rule without selectors is never kept
            for (const dorlin::css_declaration& d : rule.declarations) total += d.name.size() + d.value.size();
        }
    } catch (const dorlin::document_error&) {
    }
    if (total > size) __builtin_trap(); // declarations never hold more than their text
    return 0;
}
