#pragma once
// An orbit camera around a target. Dragging inside the touch area (whose
// pointer-enter and pointer-exit call touchEntr and touchLeft) turns it over
// the sphere around the target; otherwise it turns slowly by itself at its
// current height. After a long drag, isDrag stays set until the first
// StartCounting call, about 0.02 s after the release.

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace vm::scenery {

class RG_RotateAround : public Behaviour {
    VM_BEHAVIOUR(RG_RotateAround)
public:
    // Degrees of turn per unit of pointer movement and of xSpeed or ySpeed.
    static constexpr float kTurnFactor = 0.02f;
    // A release at least this far from the press on both axes is a long drag (pixels).
    static constexpr float kLongDragPixels = 5;
    static constexpr float kCountingPeriod = 0.02f;  // seconds
    // Counted time after a long drag at which isDrag clears (seconds).
    static constexpr float kDragTail = 0.01f;

    ObjRef target;
    float distance = 0;
    float xSpeed = 0;
    float ySpeed = 0;
    float yMinLimit = 0;
    float yMaxLimit = 0;
    float rotationSpeed = 0;

    // A drag is in progress; shared by every orbit camera.
    static inline bool isDrag = false;

    static float ClampAngle(float angle, float min, float max);

    void start() override;
    void update() override;
    void late_update() override;
    void on_gui(const GuiEvent& event) override;

    void StartCounting();
    void touchEntr();
    void touchLeft();

private:
    void place_camera();
    // Two fingers on a touch screen are not a drag.
    void stop_drag_on_pinch();
    Vec2 pointer_position(const GuiEvent& event) const;
    // The pointer's movement this frame, up and right positive.
    Vec2 drag_delta() const;

    float x = 0;  // yaw, degrees about the up axis
    float y = 0;  // pitch, degrees about the sideways axis
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float counter = 0;  // seconds
    Vec2 mouseDownPosition{0, 0};
    Vec2 mouseUpPosition{0, 0};
    float xMouseMoved = 0;  // pixels
    float yMouseMoved = 0;
    bool isMove = false;
};

}  // namespace vm::scenery
