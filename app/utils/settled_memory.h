// Handing back, once start-up has settled, the memory start-up used once and no longer needs.
#pragma once

#include <cstddef>

namespace settled_memory {

// Returns to the system what the allocator keeps of the memory freed since start (where the C library
// allows it) and unmaps this library's relocation tables: the loader reads them once, when it loads the
// library, and nothing reads them again. They are clean pages of the library's file, so they stay in the
// page cache and a later read (none is expected) maps them in again. Returns the bytes of relocation
// tables unmapped (0 where the platform offers no such thing).
std::size_t release();

}  // namespace settled_memory
