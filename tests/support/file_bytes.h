#pragma once
// Whole-file reads and writes for tests that check a file was left untouched.

#include <filesystem>
#include <string>

namespace vm::test {

// The file's bytes; empty if it cannot be read.
std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace vm::test
