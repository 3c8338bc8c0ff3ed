// Handing back, once start-up has settled, the memory start-up used once and no longer needs.
#include "utils/settled_memory.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdint>

namespace settled_memory {
namespace {

#if defined(__linux__)
struct Search {
    std::size_t released = 0;
};

// Drops the resident copies of the whole pages inside [start, start + size): the pages the table shares
// with its neighbours stay. Only for pages of a private file mapping that nobody wrote: a later read
// faults them in again from the file, as they were.
std::size_t dropWholePages(std::uintptr_t start, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (page == 0 || size == 0) {
        return 0;
    }
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + size) / page * page;
    if (end <= first) {
        return 0;
    }
    return ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) == 0 ? end - first : 0;
}

// The relocation tables of a loaded object, found through its dynamic section. They lie in the object's
// read-only segment, which is never written, so dropping their pages loses nothing. The tables of calls
// bound at their first call (DT_JMPREL) stay: they are read as the program runs.
int releaseRelocationsOf(dl_phdr_info* info, std::size_t, void* data) {
    auto* search = static_cast<Search*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC) {
            continue;
        }
        ElfW(Addr) rela = 0;
        ElfW(Addr) relr = 0;
        std::size_t relaSize = 0;
        std::size_t relrSize = 0;
        for (const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + header.p_vaddr);
             entry->d_tag != DT_NULL; ++entry) {
            switch (entry->d_tag) {
            case DT_RELA: rela = entry->d_un.d_ptr; break;
            case DT_RELASZ: relaSize = entry->d_un.d_val; break;
#ifdef DT_RELR
            case DT_RELR: relr = entry->d_un.d_ptr; break;
            case DT_RELRSZ: relrSize = entry->d_un.d_val; break;
#endif
            default: break;
            }
        }
        // The loader has already turned the addresses in the dynamic section into run-time ones.
        const auto place = [info](ElfW(Addr) address) {
            return address >= info->dlpi_addr ? address : address + info->dlpi_addr;
        };
        // A table inside a writable segment may share its pages with data the program wrote, which dropping
        // would lose: only tables wholly inside a read-only loaded segment are dropped.
        const auto readOnly = [info](ElfW(Addr) at, std::size_t size) {
            for (ElfW(Half) j = 0; j < info->dlpi_phnum; ++j) {
                const ElfW(Phdr)& load = info->dlpi_phdr[j];
                const ElfW(Addr) begin = info->dlpi_addr + load.p_vaddr;
                if (load.p_type == PT_LOAD && at >= begin && at + size <= begin + load.p_memsz) {
                    return (load.p_flags & PF_W) == 0;
                }
            }
            return false;
        };
        if (rela != 0 && readOnly(place(rela), relaSize)) {
            search->released += dropWholePages(place(rela), relaSize);
        }
        if (relr != 0 && readOnly(place(relr), relrSize)) {
            search->released += dropWholePages(place(relr), relrSize);
        }
    }
    return 0;
}
#endif

}  // namespace

std::size_t release() {
#ifdef __GLIBC__
    (void)::malloc_trim(0);
#endif
#if defined(__linux__)
    Search search;
    (void)::dl_iterate_phdr(releaseRelocationsOf, &search);
    return search.released;
#else
    return 0;
#endif
}

}  // namespace settled_memory
