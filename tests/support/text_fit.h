#pragma once
// Checks that every text on screen reads as authored: drawn at (nearly) its
// own size rather than shrunk to squeeze in, a button's caption on one line,
// and the words inside the face they sit on (a button, a chip, a panel),
// clear of its rounded ends, or inside the screen when they sit on none.

#include <string>
#include <vector>

namespace vm {
class UiFonts;
class World;
}  // namespace vm

namespace vm::test {

// One line for every text that breaks a rule, naming the text and the rule;
// empty when all is well.
std::vector<std::string> text_fit_faults(World& world, const UiFonts& fonts);

}  // namespace vm::test
