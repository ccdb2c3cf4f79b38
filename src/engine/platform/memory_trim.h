#pragma once
// Gives the memory the program has freed back to the system. glibc's malloc
// keeps freed memory for later allocations, and building a scene (its data
// read, its geometry merged, the driver's copies made) frees tens of
// megabytes at once that the frames after never ask for again: left alone,
// they stay in the process's resident size for good.
//
// A trim walks the whole heap and costs a few milliseconds, so it is done
// only when it pays: when the free memory malloc holds has grown by more
// than kFreedBytes since the least it held after the last trim (so
// memory freed and taken again in between does not count). That is looked
// at every kCheckFrames frames, and in any frame whose scene changed shape
// (a scene built or torn down). Elsewhere than glibc it does nothing.

#include <cstddef>

namespace vm {

class MemoryTrim {
public:
    static constexpr std::size_t kFreedBytes = std::size_t{8} << 20;
    static constexpr int kCheckFrames = 30;

    // Once a frame; `scene_changed` when objects were made or destroyed.
    // True when it trimmed.
    bool frame(bool scene_changed);
    // Bytes handed out by malloc and not freed, and bytes freed that malloc
    // keeps (0 where it cannot tell).
    static std::size_t in_use();
    static std::size_t held_free();
    // Sets malloc up for a game that frees much and often. At most two
    // malloc arenas: each thread that allocates while the others
    // hold theirs gets an arena of its own, and every arena keeps what was
    // freed in it; the driver's rasterizer threads and the workers would
    // otherwise hold a dozen. And a fixed trim threshold of kTopBytes: by
    // default glibc raises it (to twice the largest block freed, up to 64 MB)
    // and then keeps the free top of the heap, which the driver's per-frame
    // work leaves megabytes of. The first thing in main, before any thread.
    static void configure_malloc();
    static constexpr std::size_t kTopBytes = std::size_t{1} << 20;
    // Lets the system take back the pages of read-only bytes in the
    // program's own image that it will not read again (the levels' text,
    // once parsed): pages once read stay resident for good otherwise. Only
    // whole pages inside the bytes go; reading them later would fetch them
    // again from the file. Elsewhere than Linux it does nothing.
    static void release_read_only(const void* data, std::size_t size);

private:
    std::size_t least_free_ = 0;  // 0: the first look trims what start-up freed
    int frames_ = 0;
};

}  // namespace vm
