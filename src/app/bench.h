#pragma once
// `velomarch --bench`: the project's benchmarks, one figure a line as
// `name: value unit`. Never part of the tests' pass/fail.

#include <iosfwd>

namespace vm::app {

int run_bench(std::ostream& out);

}  // namespace vm::app
