// RECORDS
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkScene;
struct ZkSceneNode;

constexpr int kStadiumBenchSpots = 9;

// ---------------------------------------------------------------------------
// The frustum of a view: plane p keeps the points with
// nx x + ny y + nz z + d >= 0. Planes 0 and 1 are the vertical sides, 2 and 3
// the horizontal ones, 4 the near plane; there is no far plane.
constexpr int kFrustumPlanes = 5;
constexpr int kFrustumAllInside = (1 << kFrustumPlanes) - 1;

struct StadiumFrustum {
    float planes[kFrustumPlanes][4];   // d, nx, ny, nz
};
static_assert(sizeof(StadiumFrustum) == 80);

// ---------------------------------------------------------------------------
// Octree chunks (OCTR): an array of 64-byte nodes, node 0 the root.

constexpr uint32_t kOctreeNodeBytes = 64;
constexpr int kOctreeChildren = 8;

struct OctreeNodeRuntime;

struct OctreeFileNode {
    float origin[3];
    float size[3];
    int32_t sceneNode;                       // the scene node drawn with this box, or -1
    uint32_t children[kOctreeChildren];      // byte offsets from the first node; 0 none
    Ptr32<OctreeNodeRuntime> runtime;        // set at set-up
};
static_assert(sizeof(OctreeFileNode) == kOctreeNodeBytes);
static_assert(offsetof(OctreeFileNode, sceneNode) == 24 && offsetof(OctreeFileNode, children) == 28 &&
              offsetof(OctreeFileNode, runtime) == 60);

struct OctreeNodeRuntime {
    int32_t depth;
    Ptr32<OctreeFileNode> fileNode;
    Ptr32<ZkSceneNode> sceneNode;            // or none
    float corners[8][3];
    uint32_t unused;
};
static_assert(sizeof(OctreeNodeRuntime) == 112);

struct StadiumOctree {
    uint32_t loaded;                         // 1 after a successful set-up
    int32_t nodeCount;
    int32_t sceneNodeCount;
    Ptr32<ZkScene> scene;
    Ptr32<OctreeFileNode> root;
    Ptr32<OctreeNodeRuntime> runtime;        // heap array, one per node
};
static_assert(sizeof(StadiumOctree) == 24);

// ---------------------------------------------------------------------------
// Stadium positions (POSI): 16-byte records {x, y, z, unused}.

constexpr int kStadiumMaxPositions = 8;
constexpr uint32_t kStadiumPositionBytes = 16;

// ---------------------------------------------------------------------------
// The stadium's object groups: one record a scene node, in node order.

constexpr uint32_t kStadiumObjectVisible = 1u << 0;
constexpr uint32_t kStadiumObjectReflected = 1u << 1;   // the node name holds "_reflected"

struct StadiumObject {
    uint32_t flags;
    int32_t nodeIndex;
    Ptr32<ZkSceneNode> node;
};
static_assert(sizeof(StadiumObject) == 12);

constexpr int kStadiumArenaObjects = 600;
constexpr int kStadiumFloorObjects = 100;
constexpr int kStadiumBasketObjects = 4;
constexpr int kStadiumFloorLayers = 5;
constexpr int kScoreboardDigitSlots = 14;

// ---------------------------------------------------------------------------
// What the championship cinematics ask of the folders above the arena: the
// career mode's day and its results, the game's two teams, the music's
// voices, the scene player and the pads. The game's lifecycle fills it at
// start-up; without it no cinematic plays.

struct AudioSound;
struct TeamRecord;

struct CineServices {
    int (*modeType)();
    int (*currentDay)();
    int (*currentGame)();
    int (*gameWinner)(int day, int game);               // the winner's slot
    int (*countDayWins)(int slot, int day);
    const uint8_t* (*scheduleGame)(int day, int game);  // bytes 1 and 2: home and away slots
    TeamRecord* (*modeTeam)(int slot);
    int (*regionFlag)(const TeamRecord* team);
    TeamRecord* (*homeTeam)();                           // the game's own copies
    TeamRecord* (*awayTeam)();
    uint32_t (*prepareVoices)(const AudioSound* sound);
    void (*setVoicesVolume)(uint32_t handle, uint32_t volume);
    void (*startVoices)(uint32_t handle);
    void (*stopVoices)(uint32_t handle);
    float (*audioTuning)(int slot);
    void (*playScene)(ZkScene* scene, const char* camera, int continueAtEnd, float startTime, float speed,
                      int (*tick)(float dt), void (*draw)());
    uint32_t (*pressed)(int controller, int slot);
    void (*consume)(int controller, int slot, uint32_t mask);
};

// What the stadium asks of the folders above the arena: the career mode's
// postseason, whether the game's end has been reached, and the camera that
// shows the arena on the big screen. Filled by the game's lifecycle at
// start-up; without it the stadium knows no postseason and no game's end.
struct StadiumServices {
    int (*isPostseasonRound)();
    int (*isPostseasonFinal)();
    int (*gameEndState)();   // the end-of-game sequence's mode, 0 during play
    void (*setArenaView)(const float* eye, const float* target);
    void (*setupArenaView)(const float* eye, const float* target);
};
