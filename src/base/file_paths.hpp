// The two things every document and picture reference asks of a path: the
// folder its relative references lead to, and the file it names once links
// and dots are resolved (how documents already open are told apart).
#pragma once

#include <string>

namespace dorlin {

// The folder part of a path, with its trailing slash; empty for a bare name.
std::string folder_of(const std::string& path);

// The path with links and dots resolved, or as given when it can't be.
std::string resolved_path(const std::string& path);

} // namespace dorlin
