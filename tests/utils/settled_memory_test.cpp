// Once start-up has settled the program drops the resident pages of the relocation tables of itself and its libraries; what
// is read there later must come back as it was.
#include "utils/settled_memory.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <link.h>
#include <unistd.h>

#include <cstdint>

namespace {

struct ReadOnlySegments {
    std::uint64_t sum = 0;
    std::size_t bytes = 0;
};

// A checksum over every read-only segment of every loaded object (this test program and its libraries).
int sumReadOnlySegments(dl_phdr_info* info, std::size_t, void* data) {
    auto* segments = static_cast<ReadOnlySegments*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || header.p_flags != PF_R) {
            continue;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        for (std::size_t at = 0; at < header.p_filesz; ++at) {
            segments->sum = segments->sum * 1099511628211ULL + bytes[at];
        }
        segments->bytes += header.p_filesz;
    }
    return 0;
}

ReadOnlySegments readOnlySegmentsOfThisProgram() {
    ReadOnlySegments segments;
    (void)::dl_iterate_phdr(sumReadOnlySegments, &segments);
    return segments;
}

TEST(SettledMemory, DropsWholePagesOfTheRelocationTablesAndTheyReadBackUnchanged) {
    const ReadOnlySegments before = readOnlySegmentsOfThisProgram();
    ASSERT_GT(before.bytes, 0U);
    const std::size_t released = settled_memory::release();
    // This program's tables span many pages; only whole ones are given up.
    EXPECT_GT(released, 0U);
    EXPECT_EQ(released % static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), 0U);
    const ReadOnlySegments after = readOnlySegmentsOfThisProgram();
    EXPECT_EQ(after.sum, before.sum) << "the dropped pages fault in again from the file, as they were";
    // A second settling finds nothing new to lose and loses nothing either.
    (void)settled_memory::release();
    EXPECT_EQ(readOnlySegmentsOfThisProgram().sum, before.sum);
}

}  // namespace
#endif
