/*
 * Reads and writes whole files in binary mode, so no byte is translated on the way; a write
 * replaces what the file held.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

namespace vm::test {

std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace vm::test
