/*
 * Keeps the camera's place as two angles, yaw x and pitch y, from which place_camera derives
 * rotation and position. on_gui follows press, drag and release to set isDrag, while touchEntr and
 * touchLeft set isMove; late_update applies pointer movement when both are set and the slow idle
 * turn otherwise. Both update and on_gui end a drag once a second finger is down. As isDrag is
 * static, a drag or a start in one instance changes it for the others too.
 */
#include "scenery/rg_rotate_around.h"

#include <cmath>

#include "engine/core/catch_all.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/gui_event.h"

namespace vm::scenery {

namespace {
// One constant for registering, scheduling and cancelling, so that the three names stay the same.
constexpr const char* kStartCounting = "StartCounting";

const Touch& first_touch(const Input& input) {
    if (input.touches().empty()) throw IndexOutOfRange("no touch on the screen");
    return input.touches().front();
}
}  // namespace

const ClassInfo& RG_RotateAround::static_class_info() {
    using R = RG_RotateAround;
    static const ClassInfo info = ClassInfo::define<R>("RG_RotateAround")
                                      .op(kStartCounting, &R::StartCounting)
                                      .op("touchEntr", &R::touchEntr)
                                      .op("touchLeft", &R::touchLeft)
                                      .field("target", &R::target)
                                      .field("distance", &R::distance)
                                      .field("xSpeed", &R::xSpeed)
                                      .field("ySpeed", &R::ySpeed)
                                      .field("yMinLimit", &R::yMinLimit)
                                      .field("yMaxLimit", &R::yMaxLimit)
                                      .field("rotationSpeed", &R::rotationSpeed)
                                      .field("x", &R::x)
                                      .field("y", &R::y)
                                      .field("position", &R::position)
                                      .field("rotation", &R::rotation)
                                      .static_field("isDrag", &R::isDrag)
                                      .field("counter", &R::counter)
                                      .field("mouseDownPosition", &R::mouseDownPosition)
                                      .field("mouseUpPosition", &R::mouseUpPosition)
                                      .field("xMouseMoved", &R::xMouseMoved)
                                      .field("yMouseMoved", &R::yMouseMoved)
                                      .field("isMove", &R::isMove)
                                      .build();
    return info;
}

float RG_RotateAround::ClampAngle(float angle, float min, float max) {
    // Corrects by one turn at most, so angles from -720 to 720 come within a single turn before
    // the clamp. With limits -20 and 80, 370 becomes 10 and stays 10, while 100 becomes 80.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return clamp(angle, min, max);
}

void RG_RotateAround::place_camera() {
    SceneObject* centre = target.get();
    // late_update tests the target before it calls this, so the throw concerns start, where it
    // comes before the transform is written.
    if (!centre)
        throw MissingObject(object().path() + ": RG_RotateAround.target is " +
                            (target.was_set() ? "destroyed" : "not set"));
    // Fills the fields and leaves the transform to the callers, which lets the idle turn use just
    // part of the result. With both angles 0 the camera stands at the centre plus (0, 0,
    // -distance).
    rotation = quat_from_euler({y, x, 0});
    position = rotation * Vec3(0, 0, -distance) + centre->transform().position();
}

void RG_RotateAround::stop_drag_on_pinch() {
    const Input& input = world_ref().input();
    if (input.touch_platform() && input.touches().size() >= 2) isDrag = false;
}

Vec2 RG_RotateAround::pointer_position(const GuiEvent& event) const {
    const Input& input = world_ref().input();
    return input.touch_platform() ? first_touch(input).position : event.mouse_position;
}

Vec2 RG_RotateAround::drag_delta() const {
    const Input& input = world_ref().input();
    if (!input.touch_platform()) return {input.axis("Mouse X"), input.axis("Mouse Y")};
    // Screen pixels grow downwards; a finger moving up turns like the mouse moving up.
    const Vec2 d = first_touch(input).delta;
    return {d.x, -d.y};
}

void RG_RotateAround::start() {
    isDrag = false;
    isMove = false;
    Transform& t = object().transform();
    // The orbit begins from the angles the object already has. The names cross over: Euler angles
    // (30, 90, 0) give x = 90 and y = 30.
    const Vec3 angles = t.euler_angles();
    x = angles.y;
    y = angles.x;
    // Keeps physics from turning a camera that has a rigid body, since its rotation is set from
    // here.
    if (auto* body = object().try_get<RigidBody>()) body->set_freeze_rotation(true);
    place_camera();
    t.set_rotation(rotation);
    t.set_position(position);
}

void RG_RotateAround::update() {
    catch_all([&] { stop_drag_on_pinch(); });
}

void RG_RotateAround::late_update() {
    catch_all([&] {
        Transform& t = object().transform();
        if (isMove && target && isDrag) {
            // Read before either angle changes: with no touch on the screen this throws, and the
            // camera stays as it was for the frame.
            const Vec2 d = drag_delta();
            // With xSpeed 50, ten units of movement add 10 degrees of yaw (10 * 50 * 0.02). Pitch
            // is subtracted, so moving up lowers it.
            x += d.x * xSpeed * kTurnFactor;
            y -= d.y * ySpeed * kTurnFactor;
            y = ClampAngle(y, yMinLimit, yMaxLimit);
            place_camera();
            t.set_rotation(rotation);
            t.set_position(position);
        } else if (target) {
            // The idle turn depends on xSpeed too: rotationSpeed 10 with xSpeed 50 gives 10
            // degrees per second.
            x += rotationSpeed * time().delta_time() * xSpeed * kTurnFactor;
            y = ClampAngle(y, yMinLimit, yMaxLimit);
            place_camera();
            t.set_rotation(rotation);
            t.set_position({position.x, t.position().y, position.z});
        }
    });
}

void RG_RotateAround::on_gui(const GuiEvent& event) {
    catch_all([&] {
        stop_drag_on_pinch();
        switch (event.type) {
            case GuiEventType::MouseDown:
                mouseDownPosition = pointer_position(event);
                break;
            case GuiEventType::MouseDrag:
                // Stops a countdown left from the last release, which could otherwise clear isDrag
                // in the middle of this drag.
                cancel_invoke(kStartCounting);
                counter = 0;
                isDrag = true;
                break;
            case GuiEventType::MouseUp:
                mouseUpPosition = pointer_position(event);
                xMouseMoved = std::abs(mouseUpPosition.x - mouseDownPosition.x);
                yMouseMoved = std::abs(mouseUpPosition.y - mouseDownPosition.y);
                // Both axes have to reach the limit: a release 40 pixels across and 2 up from the
                // press clears isDrag at once.
                if (xMouseMoved >= kLongDragPixels && yMouseMoved >= kLongDragPixels)
                    invoke_repeating(kStartCounting, kCountingPeriod, kCountingPeriod);
                else
                    isDrag = false;
                break;
            case GuiEventType::Repaint:
                break;
        }
    });
}

// Adds the frame time, not the calling period, so a frame of 0.016 seconds passes kDragTail on the
// first call. The calls go on after isDrag clears, until the next MouseDrag cancels them.
void RG_RotateAround::StartCounting() {
    catch_all([&] {
        counter += time().delta_time();
        if (counter > kDragTail) isDrag = false;
    });
}

// A drag already under way starts to turn the camera as soon as the pointer enters.
void RG_RotateAround::touchEntr() {
    isMove = true;
}

void RG_RotateAround::touchLeft() {
    isMove = false;
}

}  // namespace vm::scenery
