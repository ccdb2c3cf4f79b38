/*
 * Switches the active state of the object in `target`, through two operations registered by name
 * so that a button can call them.
 */
#include "content/object_toggle.h"

namespace vm::content {

const ClassInfo& ObjectToggle::static_class_info() {
    static const ClassInfo info = ClassInfo::define<ObjectToggle>("ObjectToggle")
                                      .op("Show", &ObjectToggle::Show)
                                      .op("Hide", &ObjectToggle::Hide)
                                      .field("target", &ObjectToggle::target)
                                      .build();
    return info;
}

void ObjectToggle::Show() {
    // `target` must refer to an object before either operation runs.
    target->set_active(true);
}

void ObjectToggle::Hide() {
    target->set_active(false);
}

}  // namespace vm::content
