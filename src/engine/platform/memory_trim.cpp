#include "engine/platform/memory_trim.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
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

void MemoryTrim::use_few_arenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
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
