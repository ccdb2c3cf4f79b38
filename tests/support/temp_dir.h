#pragma once
// A fresh directory for one test, removed with everything in it when the
// test ends: the game's own TempDir, named so that a leftover is known as a
// test's.

#include "engine/platform/temp_dir.h"

namespace vm::test {

class TempDir : public vm::TempDir {
public:
    TempDir() : vm::TempDir("velomarch-test") {}
};

}  // namespace vm::test
