#include "content/bus_model.h"

#include <algorithm>
#include <string>

#include "content/bus_physics.h"
#include "content/gameplay_parts.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"

namespace vm::content {

namespace {

// Heights above the ground, metres.
constexpr float kWindowSill = 1.25f;    // where the side windows start
constexpr float kRoofBand = 0.4f;       // the upper body above the windows
constexpr float kDeckFloor = 2.15f;     // the upper deck's floor, double-deckers
constexpr float kSkirtHeight = 0.35f;   // above the clearance
constexpr float kStripeHeight = 0.14f;  // the livery's band under the windows
// Depth of things set into or stuck onto the body's skin.
constexpr float kSkin = 0.04f;
// The driver sits on the left, as buses do that stop at a kerb on the right.
constexpr float kDriverFromSide = 0.65f;  // metres in from the left side
constexpr float kDriverEye = 1.95f;       // metres above the ground
constexpr float kDriverFromFront = 1.2f;  // metres behind the front

struct Materials {
    MaterialRef body, stripe, roof, skirt;
    MaterialRef glass, frame, tyre, hub, seat, floor, dash, chrome;
    MaterialRef head_lens, tail_lens, head_glow, tail_glow, sign, needle, door_lamp;
};

Materials materials_of(const BusData& bus) {
    const BusLivery& l = bus.livery;
    Materials m;
    m.body = make_material(bus.name + "Paint", l.body);
    m.stripe = make_material(bus.name + "Stripe", l.stripe);
    m.roof = make_material(bus.name + "Roof", l.roof);
    m.skirt = make_material(bus.name + "Skirt", l.skirt);
    m.glass = make_material("BusGlass", Color::from_bytes(28, 40, 52, 255));
    m.frame = make_material("BusFrame", Color::from_bytes(34, 36, 40, 255));
    m.tyre = make_material("Tyre", Color::from_bytes(22, 22, 24, 255));
    m.hub = make_material("Hub", Color::from_bytes(190, 192, 196, 255));
    m.seat = make_material("Seat", Color::from_bytes(40, 70, 140, 255));
    m.floor = make_material("BusFloor", Color::from_bytes(70, 72, 76, 255));
    m.dash = make_material("Dashboard", Color::from_bytes(30, 32, 36, 255));
    m.chrome = make_material("Chrome", Color::from_bytes(200, 204, 210, 255));
    m.head_lens = make_material("HeadLens", Color::from_bytes(225, 230, 235, 255));
    m.tail_lens = make_material("TailLens", Color::from_bytes(150, 25, 25, 255));
    m.head_glow = make_material("HeadGlow", Color::from_bytes(255, 250, 225, 255), {}, true);
    m.tail_glow = make_material("TailGlow", Color::from_bytes(255, 40, 30, 255), {}, true);
    m.sign = make_material("DestinationSign", Color::from_bytes(255, 176, 32, 255), {}, true);
    m.needle = make_material("Needle", Color::from_bytes(255, 90, 40, 255), {}, true);
    m.door_lamp = make_material("DoorLamp", Color::from_bytes(60, 230, 90, 255), {}, true);
    return m;
}

class Builder {
public:
    Builder(SceneObject& root, const BusData& bus, BusModel& model)
        : root_(root), bus_(bus), model_(model), m_(materials_of(bus)) {
        half_w_ = bus.body.width / 2;
        half_l_ = bus.body.length / 2;
        height_ = bus.body.height;
    }

    void build() {
        model_.root = &root_;
        model_.interior = &root_.create_child("Interior");
        auto& shell = root_.create_child("Shell");
        const float top = window_top();
        model_.roof = &box(root_, "Roof", {0, top + kRoofBand / 2, 0},
                           {bus_.body.width, kRoofBand, bus_.body.length}, m_.roof, true);
        auto& wheels = root_.create_child("Wheels");
        auto& lights = root_.create_child("Lights (l)");
        model_.cabin = &root_.create_child("Cabin");

        build_interior(*model_.interior);
        build_shell(shell);
        build_wheels(wheels);
        build_lights(lights);
        build_cabin(*model_.cabin);

        model_.interior->set_active(false);
        model_.cabin->set_active(false);
    }

private:
    SceneObject& box(SceneObject& parent, std::string name, const Vec3& centre, const Vec3& size,
                     const MaterialRef& material, bool outside) {
        auto& o = make_unit_box(parent, std::move(name), centre, 0, size, material);
        if (outside) model_.outside.push_back(&o);
        return o;
    }

    // The top of the side windows: under the roof band, or under the upper
    // deck's floor on a double-decker's lower deck.
    float window_top() const { return height_ - kRoofBand; }

    void build_shell(SceneObject& shell) {
        const float bottom = kBusGroundClearance;
        const float w = bus_.body.width;
        const float l = bus_.body.length;
        // The painted lower body, with the skirt and the stripe.
        const float paint_h = kWindowSill - bottom;
        model_.paint =
            &box(shell, "Body", {0, bottom + paint_h / 2, 0}, {w, paint_h, l}, m_.body, true);
        box(shell, "Skirt", {0, bottom + kSkirtHeight / 2, 0}, {w + kSkin, kSkirtHeight, l + kSkin},
            m_.skirt, true);
        box(shell, "Stripe", {0, kWindowSill - kStripeHeight / 2 - 0.08f, 0},
            {w + kSkin, kStripeHeight, l - 0.4f}, m_.stripe, true);

        // The windows all round, with pillars between the side windows.
        const float top = window_top();
        if (bus_.body.decks == 2) {
            const float lower_top = kDeckFloor;
            window_band(shell, "LowerWindows", kWindowSill, lower_top - 0.15f);
            box(shell, "DeckPanel", {0, (lower_top - 0.15f + lower_top + 0.6f) / 2, 0},
                {w, 0.75f, l}, m_.body, true);
            window_band(shell, "UpperWindows", lower_top + 0.6f, top);
        } else {
            window_band(shell, "Windows", kWindowSill, top);
        }

        // Bumpers front and back.
        box(shell, "FrontBumper", {0, bottom + 0.2f, half_l_ + 0.05f}, {w - 0.1f, 0.3f, 0.12f},
            m_.skirt, true);
        box(shell, "RearBumper", {0, bottom + 0.2f, -half_l_ - 0.05f}, {w - 0.1f, 0.3f, 0.12f},
            m_.skirt, true);

        build_doors(shell);
        build_mirrors(shell);
        box(shell, "RoofUnit", {0, height_ + 0.12f, -half_l_ * 0.35f}, {w * 0.6f, 0.24f, l * 0.3f},
            m_.roof, true);
        // The lit destination sign over the wind screen.
        box(shell, "DestinationSign", {0, top + kRoofBand * 0.45f, half_l_ + kSkin / 2},
            {w * 0.7f, kRoofBand * 0.55f, kSkin}, m_.sign, true);
        // Lamp glasses, seen by day; the night look lights what is behind them.
        for (float side : {-1.0f, 1.0f}) {
            box(shell, side < 0 ? "HeadLensL" : "HeadLensR",
                {side * (half_w_ - 0.35f), bottom + 0.55f, half_l_ + kSkin / 2},
                {0.42f, 0.22f, kSkin}, m_.head_lens, true);
            box(shell, side < 0 ? "TailLensL" : "TailLensR",
                {side * (half_w_ - 0.2f), bottom + 0.8f, -half_l_ - kSkin / 2},
                {0.22f, 0.45f, kSkin}, m_.tail_lens, true);
        }
    }

    void window_band(SceneObject& shell, const std::string& name, float from, float to) {
        const float h = to - from;
        const float y = from + h / 2;
        const float l = bus_.body.length;
        box(shell, name, {0, y, 0}, {bus_.body.width - kSkin, h, l - kSkin}, m_.glass, true);
        // Pillars about every 1.8 m along both sides, and the corners.
        const int bays = std::max(2, static_cast<int>(l / 1.8f));
        for (int i = 0; i <= bays; ++i) {
            const float z = -half_l_ + l * static_cast<float>(i) / static_cast<float>(bays);
            box(shell, name + "Pillar" + std::to_string(i),
                {0, y, std::clamp(z, -half_l_ + 0.06f, half_l_ - 0.06f)},
                {bus_.body.width + kSkin, h, 0.12f}, m_.frame, true);
        }
    }

    void build_doors(SceneObject& shell) {
        // On the right side: the first beside the driver, ahead of the front
        // wheels; the others spread over the rest of the body.
        const int doors = bus_.body.doors;
        const float front = half_l_ - 0.75f;
        const float rear = -half_l_ + 1.6f;
        for (int d = 0; d < doors; ++d) {
            float z = front;
            if (d > 0) {
                const float mid = bus_.wheels.front_axle - bus_.wheels.wheelbase / 2;
                z = doors == 2 ? mid : (d == 1 ? mid + 0.6f : rear);
            }
            const float h = std::min(2.1f, window_top() - kBusGroundClearance - 0.1f);
            box(shell, "Door" + std::to_string(d + 1),
                {half_w_ + kSkin, kBusGroundClearance + 0.05f + h / 2, z}, {kSkin, h, 1.2f},
                m_.glass, true);
            box(shell, "DoorFrame" + std::to_string(d + 1),
                {half_w_ + kSkin * 1.5f, kBusGroundClearance + 0.05f + h / 2, z}, {kSkin, h, 0.06f},
                m_.frame, true);
        }
    }

    void build_mirrors(SceneObject& shell) {
        for (float side : {-1.0f, 1.0f}) {
            const std::string s = side < 0 ? "L" : "R";
            box(shell, "MirrorArm" + s,
                {side * (half_w_ + 0.2f), window_top() - 0.1f, half_l_ - 0.1f},
                {0.4f, 0.05f, 0.05f}, m_.frame, true);
            box(shell, "Mirror" + s,
                {side * (half_w_ + 0.38f), window_top() - 0.35f, half_l_ - 0.1f},
                {0.08f, 0.45f, 0.25f}, m_.frame, true);
        }
    }

    void build_wheels(SceneObject& wheels) {
        const BusWheels& w = bus_.wheels;
        const float rear = w.front_axle - w.wheelbase;
        for (float side : {-1.0f, 1.0f}) {
            const std::string s = side < 0 ? "L" : "R";
            auto& pivot = wheels.create_child("SteerFront" + s);
            pivot.transform().set_local_position({side * w.track / 2, w.radius, w.front_axle});
            model_.steer_pivots.push_back(&pivot);
            wheel(pivot, "WheelFront" + s, {0, 0, 0}, side);
            wheel(wheels, "WheelRear" + s, {side * w.track / 2, w.radius, rear}, side);
        }
    }

    void wheel(SceneObject& parent, const std::string& name, const Vec3& at, float side) {
        const float r = bus_.wheels.radius;
        auto& wheel = parent.create_child(name);
        wheel.transform().set_local_position(at);
        model_.wheels.push_back(&wheel);
        box(wheel, "Tyre", {0, 0, 0}, {0.3f, 2 * r, 2 * r}, m_.tyre, true);
        // The hub's spokes show the wheel turning.
        box(wheel, "Hub", {side * 0.16f, 0, 0}, {0.02f, 1.2f * r, 0.25f * r}, m_.hub, true);
    }

    void build_lights(SceneObject& lights) {
        // One light for each pair of lamps: at night every light costs a
        // pass over the pixels it reaches.
        const float bottom = kBusGroundClearance;
        auto& head = lights.create_child("Headlamps");
        head.transform().set_local_position({0, bottom + 0.55f, half_l_ + kSkin});
        head.transform().set_local_euler_angles({6, 0, 0});
        auto& beam = head.add<Light>();
        beam.type = LightType::Spot;
        beam.color = Color::from_bytes(255, 240, 205, 255);
        beam.range = 45;
        auto& tail = lights.create_child("TailLamps");
        tail.transform().set_local_position({0, bottom + 0.8f, -half_l_ - kSkin});
        auto& red = tail.add<Light>();
        red.type = LightType::Point;
        red.color = Color::from_bytes(255, 40, 30, 255);
        red.intensity = 0.5f;
        red.range = 5;
        for (float side : {-1.0f, 1.0f}) {
            box(head, side < 0 ? "HeadlampL" : "HeadlampR", {side * (half_w_ - 0.35f), 0, 0},
                {0.42f, 0.22f, kSkin}, m_.head_glow, false);
            box(tail, side < 0 ? "TailLampL" : "TailLampR", {side * (half_w_ - 0.2f), 0, 0},
                {0.22f, 0.45f, kSkin}, m_.tail_glow, false);
        }
        head.set_active(false);
        tail.set_active(false);
    }

    void build_interior(SceneObject& interior) {
        const float floor = kBusGroundClearance + 0.3f;
        box(interior, "Floor", {0, floor, 0},
            {bus_.body.width - 0.1f, 0.05f, bus_.body.length - 0.2f}, m_.floor, false);
        const int rows = static_cast<int>((bus_.body.length - 3.5f) / 0.85f);
        for (int r = 0; r < rows; ++r) {
            const float z = half_l_ - 2.6f - 0.85f * static_cast<float>(r);
            for (float side : {-1.0f, 1.0f})
                box(interior, "Seat" + std::to_string(r) + (side < 0 ? "L" : "R"),
                    {side * (half_w_ - 0.55f), floor + 0.45f, z}, {0.85f, 0.9f, 0.45f}, m_.seat,
                    false);
        }
        box(interior, "Driver",
            {-half_w_ + kDriverFromSide, kDriverEye - 0.5f, half_l_ - kDriverFromFront},
            {0.45f, 0.9f, 0.4f}, m_.seat, false);
    }

    void build_cabin(SceneObject& cabin) {
        const float x = -half_w_ + kDriverFromSide;
        const float z = half_l_ - kDriverFromFront;
        box(cabin, "Dashboard", {0, kDriverEye - 0.55f, half_l_ - 0.45f},
            {bus_.body.width - 0.1f, 0.35f, 0.6f}, m_.dash, false);
        // The steering column leans towards the driver; the wheel on it turns.
        auto& column = cabin.create_child("SteeringColumn");
        column.transform().set_local_position({x, kDriverEye - 0.6f, z + 0.5f});
        column.transform().set_local_euler_angles({-35, 0, 0});
        auto& wheel = column.create_child("SteeringWheel");
        model_.steering_column = &wheel;
        box(wheel, "RimTop", {0, 0.2f, 0}, {0.42f, 0.05f, 0.05f}, m_.frame, false);
        box(wheel, "RimBottom", {0, -0.2f, 0}, {0.42f, 0.05f, 0.05f}, m_.frame, false);
        box(wheel, "RimLeft", {-0.2f, 0, 0}, {0.05f, 0.42f, 0.05f}, m_.frame, false);
        box(wheel, "RimRight", {0.2f, 0, 0}, {0.05f, 0.42f, 0.05f}, m_.frame, false);
        box(wheel, "Spoke", {0, -0.1f, 0}, {0.05f, 0.2f, 0.04f}, m_.chrome, false);
        // The speedometer, to the right of the wheel; its needle turns from
        // the dial's lower left.
        auto& dial = box(cabin, "Speedometer", {x + 0.45f, kDriverEye - 0.33f, z + 0.72f},
                         {0.3f, 0.3f, 0.02f}, m_.chrome, false);
        (void)dial;
        auto& zero = cabin.create_child("NeedleZero");
        zero.transform().set_local_position({x + 0.45f, kDriverEye - 0.33f, z + 0.7f});
        zero.transform().set_local_euler_angles({0, 0, 135});
        auto& needle = zero.create_child("Needle");
        model_.speed_needle = &needle;
        box(needle, "Pointer", {0, 0.06f, 0}, {0.015f, 0.12f, 0.01f}, m_.needle, false);
        model_.door_lamp = &box(cabin, "DoorLamp", {x + 0.75f, kDriverEye - 0.36f, z + 0.72f},
                                {0.05f, 0.05f, 0.02f}, m_.door_lamp, false);

        auto& eye = cabin.create_child("CabinCamera");
        eye.transform().set_local_position({x, kDriverEye, z});
        eye.transform().set_local_euler_angles({8, 0, 0});
        auto& camera = eye.add<Camera>();
        camera.depth = kCabinCameraDepth;
        camera.near_plane = 0.1f;
        camera.field_of_view = 70;
        model_.cabin_camera = &eye;
    }

    // Above the chase camera (0) and the fixed ones (1), below the
    // cut-scene camera.
    static constexpr int kCabinCameraDepth = 3;

    SceneObject& root_;
    const BusData& bus_;
    BusModel& model_;
    Materials m_;
    float half_w_ = 0, half_l_ = 0, height_ = 0;
};

}  // namespace

BusModel build_bus_model(SceneObject& parent, const BusData& bus) {
    BusModel model;
    auto& root = parent.create_child(bus.name);
    Builder(root, bus, model).build();
    return model;
}

}  // namespace vm::content
