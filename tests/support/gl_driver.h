#pragma once
// Keeps the GL driver that a test's window loaded in memory until the
// process ends. Mesa's driver (a *_dri.so) is unloaded when the last context
// goes; what it still held then is reachable from nowhere and the leak
// checker (LeakSanitizer) reports it as ours. Call once a window exists.

namespace vm::test {

void pin_gl_driver();

}  // namespace vm::test
