#include "engine/platform/memory_trim.h"

#include <algorithm>
#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vm {

// Small blocks live in malloc's arenas; large ones are mapped apart and go
// back to the system as soon as they are freed.
std::size_t MemoryTrim::in_use() {
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

std::size_t MemoryTrim::held_free() {
#if defined(__GLIBC__)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

void MemoryTrim::configure_malloc() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    // Setting it also fixes the size from which blocks are mapped on their
    // own (128 KB), which glibc would raise as the one above.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTopBytes));
#endif
}

void MemoryTrim::release_read_only(const void* data, std::size_t size) {
#if defined(__linux__)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t last = (start + size) / page * page;
    // The mapping is private and never written: dropped pages read back
    // from the file as they were.
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    (void)data;
    (void)size;
#endif
}

bool MemoryTrim::frame(bool scene_changed) {
    if (++frames_ < kCheckFrames && !scene_changed) return false;
    frames_ = 0;
    const std::size_t now = held_free();
    least_free_ = std::min(least_free_, now);
    if (now - least_free_ <= kFreedBytes) return false;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    // What a trim gives back inside the heap still counts as free there.
    least_free_ = held_free();
    return true;
}

}  // namespace vm
