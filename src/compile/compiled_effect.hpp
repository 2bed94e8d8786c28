// Effect elements made into effect programs: the region the element
// resolved, and each primitive the element runs (its own, or those of the
// filter it refers to) made into a step, with the plan of the steps' graph.
#pragma once

#include "compile/effect_program.hpp"

#include <memory>

namespace dorlin {

class attribute_table;
class effect_element;
class element_table;
class filter_element;
class visit_context;

// The program of an effect element; `tables` are the document's.
std::unique_ptr<effect_program> compile_effect(effect_element& effect, visit_context& tables);

// The region of an effect element, as resolved.
effect_frame frame_of(const filter_element& effect);

// The primitives the effect runs, in order, made into steps and planned;
// the tables are the document's.
filter_plan plan_of(filter_element& effect, attribute_table* attributes, element_table* elements);

// Works out the graph of a filter's steps, whose spaces are set: the
// buffer each step reads, the last use of each result and the buffers
// alive at once.
void plan_graph(filter_plan& plan);

} // namespace dorlin
