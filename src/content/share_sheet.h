#pragma once
// The desktop's share sheet: what a phone shows for a share chooser. It is
// an overlay on a canvas that survives scene changes, titled as the chooser
// asks, showing the subject and the text being shared, with a close button.
// Opening it copies the text to the clipboard, the one way a desktop player
// can pass it on.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace vm {
class World;
struct SharedText;
}  // namespace vm

namespace vm::content {

class ShareSheet : public Behaviour {
    VM_BEHAVIOUR(ShareSheet)
public:
    static constexpr const char* kCanvasName = "ShareSheetCanvas";
    // Above every scene's own canvases.
    static constexpr int kSortOrder = 100;

    // Shows the sheet for `shared` (building it the first time) and copies
    // its text to the platform's clipboard.
    static void open(World& world, const SharedText& shared);

    ObjRef panel;
    ObjRef title;
    ObjRef subject;
    ObjRef text;

    void Close();
};

}  // namespace vm::content
