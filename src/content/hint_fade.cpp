/*
 * Plays the hint's fade once, on the first update that finds its image enabled and the pedal
 * pressed together.
 */
#include "content/hint_fade.h"

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace vm::content {

const ClassInfo& HintFade::static_class_info() {
    static const ClassInfo info =
        ClassInfo::define<HintFade>("HintFade").field("pedal", &HintFade::pedal).build();
    return info;
}

void HintFade::update() {
    // faded_ is tested first, so once it is set later updates look at neither the image nor the
    // pedal.
    if (faded_ || !object().get<Image>().enabled() || !pedal->get<Button>().pressed()) return;
    faded_ = true;
    auto& animator = object().get<Animator>();
    animator.play(kFadeState);
    animator.entry_state = kGoneState;
}

}  // namespace vm::content
