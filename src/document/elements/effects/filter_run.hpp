// A walk over an effect's primitives (the filter mode): each primitive the
// walk reaches is handed to run(). The compile runs it once per effect to
// learn the order of the steps; nothing runs it while tiles are drawn.
#pragma once

#include "document/visit_context.hpp"

#include <algorithm>
#include <vector>

namespace dorlin {

class filter_element;
class filter_primitive;

class filter_run : public visit_context {
public:
    filter_run(attribute_table* attributes, element_table* elements)
        : visit_context(visit_mode::filter, attributes, elements)
    {
    }

    virtual void run(const filter_primitive& step) = 0;

    // The effect elements whose primitives this walk is inside, so that a
    // chain of references that comes back to one of them ends there.
    bool running(const filter_element& e) const
    {
        return std::find(running_.begin(), running_.end(), &e) != running_.end();
    }
    void set_running(const filter_element& e, bool on)
    {
        if (on) running_.push_back(&e);
        else running_.erase(std::remove(running_.begin(), running_.end(), &e), running_.end());
    }

private:
    std::vector<const filter_element*> running_;
};

// Collects the steps in the order the walk reaches them.
class filter_steps : public filter_run {
public:
    using filter_run::filter_run;
    void run(const filter_primitive& step) override { steps.push_back(&step); }

    std::vector<const filter_primitive*> steps;
};

} // namespace dorlin
