#pragma once
// Writes screenshots as PNG files on a worker thread of its own, so that
// encoding (100-200 ms for a 1280x720 frame) never runs inside a frame.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vm {

struct RgbaImage {
    int width = 0;
    int height = 0;
    // Rows from the bottom up, as OpenGL reads them.
    std::vector<std::uint8_t> pixels;
};

class PngWriter {
public:
    PngWriter();
    // Writes whatever is still queued before it returns.
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    void write(std::string path, RgbaImage image);
    // Waits until every queued file is written; returns the failures since
    // the last call ("cannot write FILE"), empty when all went well.
    std::vector<std::string> finish();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::pair<std::string, RgbaImage>> queue_;
    std::vector<std::string> errors_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

// Encodes an image as PNG bytes (top row first), for tests and the writer.
bool write_png_file(const std::string& path, const RgbaImage& image);

}  // namespace vm
