// Freed memory goes back to the system when enough of it was freed: at once
// after the scene changed shape, else at the next of every thirtieth frame.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/platform/memory_trim.h"

namespace vm {
namespace {

std::size_t resident_bytes() {
    std::size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// 24 MB in small blocks (which malloc keeps in its arenas), written to,
// then freed in an order that leaves no free block at the top of the heap:
// the first block stays until the end, so nothing goes back by itself.
struct Churn {
    std::vector<std::unique_ptr<char[]>> blocks;
    Churn() {
        for (int i = 0; i < 6000; ++i) {
            blocks.emplace_back(new char[4096]);
            std::fill_n(blocks.back().get(), 4096, static_cast<char>(i));
        }
    }
    void free_all_but_last() {
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
            blocks[i].reset();
    }
};

struct MemoryTrimTest : ::testing::Test {
    void SetUp() override {
        const std::size_t before = MemoryTrim::in_use();
        probe = std::make_unique<Churn>();
        if (MemoryTrim::in_use() < before + (std::size_t{16} << 20))
            GTEST_SKIP() << "malloc is not glibc's here (a sanitizer's allocator?)";
        // Whatever the process had freed before goes now.
        while (trim.frame(true)) {
        }
    }
    MemoryTrim trim;
    std::unique_ptr<Churn> probe;
};

TEST_F(MemoryTrimTest, ASceneChangeGivesBackWhatWasFreed) {
    const std::size_t resident = resident_bytes();
    probe->free_all_but_last();
    ASSERT_GT(MemoryTrim::held_free(), MemoryTrim::kFreedBytes);
    EXPECT_TRUE(trim.frame(true));
    EXPECT_LT(resident_bytes() + (std::size_t{16} << 20), resident);
    // Nothing more was freed: the next look leaves the heap alone.
    EXPECT_FALSE(trim.frame(true));
}

TEST_F(MemoryTrimTest, OtherwiseEveryThirtiethFrameLooks) {
    probe->free_all_but_last();
    for (int i = 1; i < MemoryTrim::kCheckFrames; ++i)
        EXPECT_FALSE(trim.frame(false)) << "frame " << i;
    EXPECT_TRUE(trim.frame(false));
}

TEST_F(MemoryTrimTest, MemoryFreedAndTakenAgainIsNotCounted) {
    probe->free_all_but_last();
    // The same amount taken again before anyone looks.
    Churn again;
    EXPECT_FALSE(trim.frame(true));
}

}  // namespace
}  // namespace vm
