// The shared kit of the archetype builders (anim_arch*.cpp): the row's
// options, property and marker names, key poses of a standing player, hands
// on the ball, gaits and the dribbled ball.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "lib/anim_gen.h"

namespace animarch {

constexpr float kPi = 3.14159265358979f;
constexpr float kStandHeight = 104.0f;      // root above the floor, standing
constexpr float kAnkle = 10.4f;             // ankle above the floor, foot flat
constexpr float kBall = 12.065f;            // the ball's radius
constexpr int L = 0, R = 1;

// Property bits.
enum : uint32_t {
    kRandomStart = 1u << 0,
    kStand = 1u << 4,
    kWalk = 1u << 6,
    kJog = 1u << 7,
    kRun = 1u << 8,
    kSprint = 1u << 9,
    kPass = 1u << 10,
    kCatch = 1u << 11,
    kJumpShot = 1u << 12,
    kLayup = 1u << 13,
    kDunk = 1u << 14,
    kAlleyOop = 1u << 15,
    kReach = 1u << 16,
    kRebound = 1u << 17,
    kToss = 1u << 18,
    kBlock = 1u << 19,
    kBlockLand = 1u << 20,
    kJumpBall = 1u << 21,
    kReaction = 1u << 22,
    kDribbleMove = 1u << 23,
    kPost = 1u << 26,
    kFreeThrow = 1u << 27,
    kTip = 1u << 28,
    kPutback = 1u << 29,
};

// Marker kinds.
enum : int {
    kPostUpRate = 1, kPostUpContact = 2, kScreenRelease = 3, kRelease = 4, kShotRelease = 5, kTop = 6,
    kContact = 7, kBallLeft = 8, kBallRight = 9, kBallBoth = 10, kPassWindow = 11, kLayupRelease = 12,
    kDunkRelease = 13, kHandTime = 14, kRimGrab = 15, kRimRelease = 16, kStart = 17, kEnd = 18,
    kTakeOff = 19, kLand = 20, kReachContact = 21, kPeak = 22, kSteer = 23, kExitRate = 24, kDecide = 26,
    kSideStep = 27, kResetMotion = 28, kApex = 29, kSet = 30, kActiveStart = 31, kActiveEnd = 32,
    kBounce = 35, kSqueakStop = 41, kSqueakCut = 42, kSqueakSpin = 43, kGrunt = 45, kFall = 47,
    kWindow = 50, kArrive = 53, kFistRight = 58,
};

inline float Rad(float d) { return d * kPi / 180.0f; }
inline float Smooth(float u)
{
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}
inline PoseVec Dir(float degrees) { return {std::sin(Rad(degrees)), 0.0f, std::cos(Rad(degrees))}; }
inline float Side(int s) { return s == L ? 1.0f : -1.0f; }   // +x is the player's left

// The row's options.
struct Opts {
    const AnimTableRow& row;
    std::string s(const char* k, const char* d = "") const { return AnimTable_Option(row, k, d); }
    float f(const char* k, float d) const { return AnimTable_OptionFloat(row, k, d); }
    bool is(const char* k, const char* v) const { return s(k) == v; }
    std::string style() const { return s("style"); }
    // 2 both hands, else the right hand.
    int hands() const { return s("hand", s("hands", "R").c_str()) == "B" ? 2 : R; }
    // 1 high, 0 chest, -1 low.
    float height() const { return is("h", "high") ? 1.0f : is("h", "low") ? -1.0f : 0.0f; }
};

using Builder = bool (*)(const Opts&, GenClip*, std::string*);
struct Archetype {
    const char* name;
    Builder build;
};
// The builders of each source file.
extern const Archetype kMoveArchetypes[];
extern const Archetype kBallArchetypes[];
extern const Archetype kActorArchetypes[];

// ---- key poses (anim_arch.cpp) ----

PoseVec Shoulder(int s);                    // chest frame
void SetHand(GenKey& k, int s, PoseVec wrist, PoseVec fingers, PoseVec palm, PoseVec elbow, bool body = false);
// An arm from its shoulder along a direction (chest frame), reach 0..1.
void Arm(GenKey& k, int s, PoseVec dir, float reach, PoseVec fingers, PoseVec palm,
         PoseVec elbow = {0.0f, -0.5f, -1.0f});
void Relax(GenKey& k, int s);
void HandOnHip(GenKey& k, int s);
void HandsOnKnees(GenKey& k);
// One hand on the ball, its palm facing the ball's centre.
void HandOnBall(GenKey& k, int s, PoseVec ball, PoseVec palm, PoseVec fingers, PoseVec elbow, bool body = false);
// Both hands on the ball, one each side.
void BallInHands(GenKey& k, PoseVec ball, bool body = false);
// The ball under the right palm at the hip.
void BallAtHip(GenKey& k, int s);
// A hand of a sampled frame on the ball's outer side (body frame).
void HandOnBallFrame(GenFrame& f, int s);
// The right hand (or both) reaching to a body-frame point.
void HandTo(GenKey& k, int hands, PoseVec point);
// Both arms up over the head (fingers up), spread by degrees.
void ArmsUp(GenKey& k, float spread, float reach = 0.98f);

GenKey Stand(float t = 0.0f);
GenKey Ready(float t, float drop, float width);
GenKey Seated(float t);
GenKey Kneeling(float t);
// Lying on the back (face up) or the front, the head away from the feet.
GenKey Lying(float t, bool onBack);
// The whole key moved and turned in the clip frame.
GenKey Moved(GenKey k, PoseVec by, float turn = 0.0f);
GenKey At(GenKey k, float t);
// Both feet in the air by a height, toes down.
void Airborne(GenKey& k, float rise);
// The next key with the root moved by a step: the two feet set down alternately.
GenKey StepTo(const GenKey& from, float t, PoseVec by, int foot);

// ---- clips (anim_arch.cpp) ----

GenClip Keyed(std::vector<GenKey> keys, uint32_t props);
GenClip Loop(std::vector<GenKey> keys, float period, uint32_t props);
GenClip Breathing(GenKey base, float period, uint32_t props, float amount = 1.0f);
void Mark(GenClip& c, std::initializer_list<std::pair<int, float>> m);

struct Gait {
    float speed = 300.0f;           // cm/s along the travel
    float cycle = 0.6f;             // two steps
    float duty = 0.6f;              // share of the cycle a foot is down
    float height = 100.0f;          // root at mid-stance
    float bounce = 2.0f;            // root rise between steps
    float lift = 10.0f;             // foot lift in the swing
    float width = 10.0f;            // feet apart from the travel line
    float lean = 3.0f;
    float armSwing = 18.0f;         // wrist travel forward and back
    float armBend = 0.0f;           // 0 hanging, 1 bent at 90 degrees
    float travel = 0.0f;            // travel direction, degrees from the facing
    float turn = 0.0f;              // heading change over the clip (non-looping)
    float turnTime = 0.0f;          // the turn's length (0: the whole clip)
    float duration = 0.0f;          // 0: one cycle, looping
    float startSpeed = 1.0f;        // share of the speed at the clip's start
    float endSpeed = 1.0f;          // share of the speed at the clip's end
};
Gait WalkGait(float speed, float cycle);
Gait RunGait(float speed, float cycle);
GenFrame GaitFrame(const Gait& g, float t);
GenClip GaitClip(const Gait& g, uint32_t props);
// The hands of a clip replaced by keys of their own (chest frame), the body
// left as the clip moves it.
GenClip WithArms(GenClip base, std::function<void(GenKey&, float)> arms);
// Locomotion property bit of a speed (standing below 40 cm/s).
uint32_t SpeedClass(float speed);

// A dribble: the ball bounces from the hand at the top to the floor and back
// once a period; the hand rides on it near the top. Body frame.
struct Dribble {
    float period = 0.5f;
    float phase0 = 0.0f;            // phase at t = 0 (0: in the hand at the top)
    PoseVec spot{-28.0f, 0.0f, 32.0f};   // where it hits the floor (x, z)
    float top = -20.0f;             // the hand's lowest height
};
PoseVec DribbleBall(const Dribble& d, float t, float rootHeight);
void DribbleHand(GenFrame& f, int s, PoseVec ball, float top);
void MarkBounces(GenClip& c, const Dribble& d, float from, float to);
// A right-handed dribble over the whole clip (ball track, hand, bounces).
GenClip WithDribble(GenClip c, Dribble d);
// The ball track of a clip from a function of time and frame.
GenClip WithBall(GenClip c, std::function<void(GenFrame&, float)> ball);

} // namespace animarch
