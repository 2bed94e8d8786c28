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

// The program of an effect element applied to an element whose nearest
// viewport is `viewport_width` x `viewport_height`; `tables` are the
// document's.
std::unique_ptr<effect_program> compile_effect(effect_element& effect, visit_context& tables, double viewport_width,
                                               double viewport_height);

// The region of an effect element, as resolved for an element in that
// viewport, and as resolved in the viewport around the effect element.
effect_frame frame_of(const filter_element& effect, double viewport_width, double viewport_height);
effect_frame frame_of(const filter_element& effect);

// The primitives the effect runs, in order, made into steps and planned;
// the tables are the document's.
filter_plan plan_of(filter_element& effect, attribute_table* attributes, element_table* elements);

// Works out the graph of a filter's steps, whose spaces are set: the
// buffer each step reads, the last use of each result and the buffers
// alive at once.
void plan_graph(filter_plan& plan);

} // namespace dorlin
