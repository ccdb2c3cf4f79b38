/*
 * Builds the class table that lets Recorder's operations and two of its fields be found by name.
 * The table is made once, on the first call, and shared by every Recorder; members left out of it
 * can be reached only from C++.
 */
#include "support/recorder.h"

namespace vm::test {

const ClassInfo& Recorder::static_class_info() {
    static const ClassInfo info = ClassInfo::define<Recorder>("Recorder")
                                      .op("Ping", &Recorder::Ping)
                                      .op("Take", &Recorder::Take)
                                      .op("Fail", &Recorder::Fail)
                                      .op("Repeat", &Recorder::Repeat)
                                      .op("Cancel", &Recorder::Cancel)
                                      .op("Swallow", &Recorder::Swallow)
                                      .field("ticks", &Recorder::ticks)
                                      .field("label", &Recorder::label)
                                      .build();
    return info;
}

}  // namespace vm::test
