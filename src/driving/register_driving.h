#pragma once
// Makes the driving scene's behaviour classes known by name before any of
// them exists, so that scripts and scene data can name them.

namespace vm {

void register_driving_classes();

}  // namespace vm
