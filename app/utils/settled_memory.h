// Handing back, once start-up has settled, the memory start-up used once and no longer needs.
#pragma once

#include <cstddef>

namespace settled_memory {

// Returns to the system what the allocator keeps of the memory freed since start (where the C library
// allows it) and drops the resident pages of the relocation tables of the program and of every library it
// has loaded: the loader reads them once, as it loads each one, and nothing reads them again (the tables of
// calls bound at their first call stay). They are clean pages of the libraries' files, so they stay in the
// page cache and a later read (none is expected) faults them in again. Only tables inside read-only
// segments are dropped. Returns the bytes of relocation tables dropped (0 where the platform offers no such
// thing).
std::size_t release();

}  // namespace settled_memory
