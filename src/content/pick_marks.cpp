/*
 * Shows the mark whose index was picked and hides the rest. Each late update drops the pick once
 * the shown_with object is no longer active.
 */
#include "content/pick_marks.h"

namespace vm::content {

const ClassInfo& PickMarks::static_class_info() {
    static const ClassInfo info = ClassInfo::define<PickMarks>("PickMarks")
                                      .op("Pick", &PickMarks::Pick)
                                      .field("marks", &PickMarks::marks)
                                      .field("shown_with", &PickMarks::shown_with)
                                      .build();
    return info;
}

void PickMarks::Pick(std::int32_t index) {
    show(index);
}

void PickMarks::late_update() {
    if (picked_ >= 0 && !shown_with->active_self()) show(-1);
}

void PickMarks::show(int index) {
    picked_ = index;
    // An index of -1 matches no mark, so it hides them all.
    for (int i = 0; i < marks.size(); ++i)
        marks[i]->set_active(i == index);
}

}  // namespace vm::content
