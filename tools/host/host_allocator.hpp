// The host's allocator: what the plug-in imports as mallocN/freeN. It keeps
// a count of live bytes per tag so that a run can show, and a test can check,
// what the plug-in still holds.
#pragma once

#include <cstddef>
#include <string>

namespace dorlin::host {

// Live bytes allocated under a tag and not yet freed.
std::size_t live_bytes(const std::string& tag);
// Live blocks under a tag.
std::size_t live_blocks(const std::string& tag);
// Total calls to mallocN since start (all tags).
std::size_t allocation_count();
// While on, mallocN answers every request as a host out of memory does:
// null, with errno ENOMEM, or with errno as it was for a host whose
// allocator says nothing through errno.
void refuse_allocations(bool on, bool sets_errno = true);

} // namespace dorlin::host
