#pragma once
// One level of the driving scene as data: where the bus starts and the route
// the autopilot follows, the road network (streets, junctions, roundabouts,
// bridges and railway lines), the finish line at its bus stop, the obstacles,
// and the town around (blocks of buildings, props, water), with its
// cut-scenes, moving things, walkers and timed sounds.
//
// Units: metres, degrees, seconds. The ground plan is x (east) and z
// (north); y is up. A yaw turns clockwise seen from above: yaw 0 faces +z,
// yaw 90 faces +x. The road's right-hand side, seen along its heading,
// is where the bus drives.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace vm::content {

// Everything a level holds lies within this distance of the centre, east-west
// and north-south: the town's walls stand there.
inline constexpr float kCityHalfSize = 380;
// And between these heights.
inline constexpr float kCityFloor = -10;
inline constexpr float kCityCeiling = 120;

// A box volume: its centre, heading and size.
struct BoxData {
    Vec3 position{0, 0, 0};
    float yaw = 0;
    Vec3 size{1, 1, 1};
};

struct PoseData {
    Vec3 position{0, 0, 0};
    float yaw = 0;
};

// The look of the town around the road.
enum class District { Suburb, Downtown, OldTown, Industrial, Harbour, Park };

enum class Markings { None, Dashed, Solid, Double };

// A street: its centre line from one end to the other, carriageway and
// pavements. Streets end at the edge of a junction or roundabout.
struct RoadData {
    std::vector<Vec3> points;  // centre line
    float width = 7;           // carriageway, kerb to kerb
    int lanes = 2;             // of equal width; half of them each way
    float pavement = 3;        // each side, from the kerb outwards
    Markings centre = Markings::Dashed;
};

// A crossroads or T-junction: a paved square across the road it lies on.
struct JunctionData {
    Vec3 position{0, 0, 0};
    float yaw = 0;            // along the road it lies on
    Vec3 size{10, 0.1f, 10};  // x across that road, z along it
    bool arm_left = true;     // a street leaves to the left...
    bool arm_right = true;    // ...and to the right
    bool crossings = false;   // zebra crossings over each arm
    float pavement = 3;
};

struct RoundaboutData {
    Vec3 position{0, 0, 0};
    float radius = 20;        // outer edge of the ring's carriageway
    float island = 10;        // radius of the central island
    std::vector<float> arms;  // the headings (yaw) in which streets leave
    float arm_width = 7;      // carriageway of the streets that meet it
    float pavement = 3;
};

enum class BridgeKind { Rail, Foot };

// A bridge over the road: its deck runs along `yaw`, `height` above ground.
struct BridgeData {
    BridgeKind kind = BridgeKind::Rail;
    Vec3 position{0, 0, 0};  // centre of the deck at ground level
    float yaw = 0;
    float length = 60;
    float width = 8;
    float height = 6;
    float clear_half_width = 10;  // no piers within this distance of the centre, across the deck
};

// A railway line at ground level (a level crossing where it meets a road).
struct RailData {
    std::vector<Vec3> points;
};

enum class ObstacleKind { Cone, Barrier, RoadWorks, ParkedCar, Bollard, BrokenCar };

struct ObstacleData {
    ObstacleKind kind = ObstacleKind::Cone;
    BoxData box;  // what the bus touches; the model fills it
};

enum class BlockStyle { Houses, Terrace, Offices, Tower, Warehouse, Park, Plaza, Church };

// A plot of buildings (or a park) beside the streets: the game fills it from
// its seed with buildings of `floors` storeys, their fronts facing the
// block's heading (`yaw`, towards the street it lines).
struct BlockData {
    BlockStyle style = BlockStyle::Terrace;
    Vec3 position{0, 0, 0};
    float yaw = 0;
    Vec3 size{20, 1, 15};  // x frontage, z depth; y unused
    int floors_min = 2;
    int floors_max = 4;
    std::uint32_t seed = 0;
};

enum class PropKind {
    StreetLight,
    Tree,
    TrafficLight,
    Bench,
    Bin,
    Hydrant,
    Kiosk,
    CrossingSign,
    Planter,
};

struct PropData {
    PropKind kind = PropKind::StreetLight;
    PoseData pose;  // yaw: the way it faces
};

// Flat water at ground level (a harbour basin, a canal).
struct WaterData {
    Vec3 position{0, 0, 0};
    float yaw = 0;
    Vec3 size{20, 0, 20};
};

// The bus stop at the finish line: shelter, sign and stop markings.
struct BusStopData {
    PoseData pose;      // the shelter's place on the pavement, facing the road
    float length = 14;  // of the stop's marking along the kerb
};

enum class CutSceneKind { Zebra, Train };

// An "Anim" trigger: a 3 s cut-scene seen from the animation camera.
struct CutSceneData {
    CutSceneKind kind = CutSceneKind::Zebra;
    BoxData trigger;
    PoseData stage;         // where it happens: the crossing's centre, along the road
    float span = 7;         // the width of the road at the stage
    Vec3 camera{0, 3, 0};   // where the animation camera stands...
    Vec3 look_at{0, 1, 0};  // ...and what it looks at
};

enum class AnimatedKind { Barrier, Gate };

// An "Animate" trigger: something across the road that opens as the bus comes.
struct AnimatedData {
    AnimatedKind kind = AnimatedKind::Barrier;
    BoxData trigger;
    PoseData prop;   // at the road's right kerb, facing along the road
    float span = 7;  // the carriageway it closes
};

// A walker walks from `from` to `to` (its first and only way point) and
// stops there: an "Object_stop" volume at `to` ends its walking gait.
struct WalkerData {
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    float speed = 1.4f;  // m/s
};

enum class MoverKind { Tram, Boat, Lift, Train };

// A gliding prop (Move): positions and orientations visited in turn.
struct MoverData {
    MoverKind kind = MoverKind::Tram;
    std::vector<Vec3> points;   // world positions
    std::vector<Vec3> orients;  // Euler angles
    float accuracy = 1;         // squared metres: a point this near counts as reached
};

// A timed sound (SoundPlayTime) at a place, playing one of the game's clips
// by name (engine/audio/clip_library.h).
struct SoundData {
    std::string clip;
    Vec3 position{0, 0, 0};
    bool play_on_awake = false;
    bool loop = false;    // keep playing every `interval` seconds
    float wait = 1;       // seconds before the timed plays may begin
    float interval = 10;  // seconds between timed plays
};

struct LevelData {
    int number = 0;
    District district = District::Suburb;
    PoseData start;
    std::vector<Vec3> route;  // the autopilot's way, from the start to beyond the finish
    std::vector<RoadData> roads;
    std::vector<JunctionData> junctions;
    std::vector<RoundaboutData> roundabouts;
    std::vector<BridgeData> bridges;
    std::vector<RailData> rails;
    std::vector<WaterData> water;
    BoxData finish;
    BusStopData bus_stop;
    std::vector<ObstacleData> obstacles;
    std::vector<BlockData> blocks;
    std::vector<PropData> props;
    std::vector<CutSceneData> cut_scenes;
    std::vector<AnimatedData> animated;
    std::vector<WalkerData> walkers;
    std::vector<BoxData> stops;  // "Object_stop" volumes
    std::vector<MoverData> movers;
    std::vector<SoundData> sounds;
};

}  // namespace vm::content
