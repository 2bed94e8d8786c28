/*
 * The base step of an effect: it keeps two buffer names, and in the filter walk hands itself to
 * the run, whose req_filter makes each buffer on first request.
 */
#include "effects/filter_primitive.hpp"

#include "effects/composite.hpp"
#include "effects/filter_run.hpp"
#include "effects/req_filter.hpp"

#include <cstdio>
#include <cstring>

namespace dorlin {

// Both names are cut alike, so two that share their first 63 characters mean the same buffer.
void filter_primitive::set_attribute(document_loader& loader, const char* name, const char* value)
{
    // Longer names are cut to what a buffer name can hold.
    if (std::strcmp(name, "in") == 0) std::snprintf(input_, sizeof input_, "%s", value);
    else if (std::strcmp(name, "result") == 0) std::snprintf(result_, sizeof result_, "%s", value);
    else element::set_attribute(loader, name, value);
}

unsigned filter_primitive::visit(visit_context& context)
{
    if (context.mode() != visit_mode::filter) return element::visit(context);
    if (auto* run = dynamic_cast<filter_run*>(&context)) run->run(*this);
    return unsigned(last_index() + 1);
}

bool filter_primitive::is_a(const char* kind) const
{
    return std::strcmp(kind, "filter_primitive") == 0 || element::is_a(kind);
}

bool filter_primitive::reads_content() const
{
    // The buffers whose first request draws the content.
    for (const char* name : {input_, result_})
        if (std::strcmp(name, "#clip") == 0 || std::strcmp(name, "#mask") == 0) return true;
    return false;
}

void filter_primitive::process(req_filter& effect) const
{
    // The first reference survives the second request, which may add a buffer, because req_filter
    // allocates each one separately and its list holds only pointers.
    named_buffer& in = effect.buffer(input_);
    named_buffer& out = effect.buffer(result_);
    // Equal names give the same buffer, so a step with neither name set changes nothing.
    if (&in != &out) composite_over(out.image()->rbuf(), in.image()->rbuf());
}

} // namespace dorlin
