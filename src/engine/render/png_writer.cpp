/*
 * Passes images from the calling threads to one worker through a queue guarded by a mutex. The
 * worker takes jobs in order, writes each with the lock released and keeps failures as text until
 * finish() collects them. On destruction the worker empties the queue before it ends.
 */
#include "engine/render/png_writer.h"

#include <stb_image_write.h>

#include <utility>

namespace vm {

// worker_ is the last member declared, so the mutex, queue and flags exist before run() touches
// them.
PngWriter::PngWriter() : worker_([this] { run(); }) {}

PngWriter::~PngWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void PngWriter::write(std::string path, RgbaImage image) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(path), std::move(image));
    }
    wake_.notify_all();
}

std::vector<std::string> PngWriter::finish() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the job being written has already left it, and only busy_
    // tells of it.
    idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
    return std::exchange(errors_, {});
}

void PngWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left
        auto job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Encoding runs unlocked, so write() never waits for a file.
        lock.unlock();
        bool ok = write_png_file(job.first, job.second);
        lock.lock();
        busy_ = false;
        if (!ok) errors_.push_back("cannot write " + job.first);
        idle_.notify_all();
    }
}

bool write_png_file(const std::string& path, const RgbaImage& image) {
    // The encoder reads exactly this many bytes, so a mismatched buffer is refused.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width * image.height * 4))
        return false;
    // The rows come bottom-up: hand stb the last row with a negative stride.
    const int stride = image.width * 4;
    const std::uint8_t* last = image.pixels.data() + static_cast<std::size_t>(stride) *
                                                         static_cast<std::size_t>(image.height - 1);
    return stbi_write_png(path.c_str(), image.width, image.height, 4, last, -stride) != 0;
}

}  // namespace vm
