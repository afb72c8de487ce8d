// The archetype kit and the archetypes of standing, walking, running and
// turning; the dispatch by archetype name.
#include <cstring>

#include "lib/anim_arch_kit.h"

namespace animarch {

// ---- key poses ----

PoseVec Shoulder(int s) { return {Side(s) * 18.6f, 10.4f, 4.6f}; }

// Sets the whole target of one hand. The fingers and the palm are normalised here, so callers can
// pass directions of any length but zero; the elbow direction and the body flag are stored as
// given.
void SetHand(GenKey& k, int s, PoseVec wrist, PoseVec fingers, PoseVec palm, PoseVec elbow, bool body)
{
    k.hand[s].h = {wrist, Pose_Normalize(fingers), Pose_Normalize(palm), elbow};
    k.hand[s].body = body;
}

// Puts the wrist on a line from the shoulder, 60 cm times reach away; only the direction of dir
// counts, not its length. A reach of 0.9 gives 54 cm. The elbow gets 0.4 outward on top of what
// the caller asks for, mirrored for the two sides.
void Arm(GenKey& k, int s, PoseVec dir, float reach, PoseVec fingers, PoseVec palm, PoseVec elbow)
{
    SetHand(k, s, Shoulder(s) + Pose_Normalize(dir) * (60.0f * reach), fingers, palm,
            {Side(s) * 0.4f + elbow.x, elbow.y, elbow.z});
}

// Lets the arm hang, a little outward and forward. Stand does this for both arms, so a pose built
// on it has to set only the arms it changes.
void Relax(GenKey& k, int s)
{
    Arm(k, s, {Side(s) * 0.08f, -1.0f, 0.12f}, 0.97f, {0.0f, -1.0f, 0.15f}, {-Side(s), 0.0f, 0.0f});
}

void HandOnHip(GenKey& k, int s)
{
    SetHand(k, s, {Side(s) * 20.0f, -34.0f, 2.0f}, {-Side(s) * 0.3f, -0.4f, 1.0f}, {-Side(s), 0.0f, 0.0f},
            {Side(s), 0.0f, -0.3f});
}

// Works out the wrist height from k.root.y, so the hips must be at their final height before the
// call: at standing height it is -34, with the root 12 lower -46.
void HandsOnKnees(GenKey& k)
{
    for (int s = 0; s < 2; ++s)
        SetHand(k, s, {Side(s) * 14.0f, -kStandHeight + k.root.y - 48.0f + 14.0f, 24.0f}, {0.0f, -1.0f, 0.3f},
                {0.0f, -0.3f, -1.0f}, {Side(s), 0.0f, 0.0f}, true);
}

// The wrist follows from the ball and from the way the hand faces. The directions are normalised
// here as well as in SetHand because Pose_WristForBall uses them first.
void HandOnBall(GenKey& k, int s, PoseVec ball, PoseVec palm, PoseVec fingers, PoseVec elbow, bool body)
{
    SetHand(k, s, Pose_WristForBall(s, ball, Pose_Normalize(fingers), Pose_Normalize(palm)), fingers, palm, elbow,
            body);
}

// Both hands are given the same ball; the mirrored palms face each other, which puts one wrist on
// either side of it.
void BallInHands(GenKey& k, PoseVec ball, bool body)
{
    for (int s = 0; s < 2; ++s)
        HandOnBall(k, s, ball, {-Side(s), 0.0f, -0.15f}, {Side(s) * 0.1f, 0.35f, 1.0f},
                   {Side(s) * 0.8f, -0.6f, -0.3f}, body);
}

void BallAtHip(GenKey& k, int s)
{
    HandOnBall(k, s, {Side(s) * 30.0f, -36.0f, 14.0f}, {-Side(s) * 0.5f, -0.2f, -0.2f}, {0.0f, -0.3f, 1.0f},
               {Side(s), -0.3f, -0.6f});
}

// The counterpart of HandOnBall for a frame that is already sampled. f.ball must be set first, and
// the directions are normalised here because SetHand is not involved.
void HandOnBallFrame(GenFrame& f, int s)
{
    const PoseVec palm = Pose_Normalize({-Side(s), -0.3f, 0.0f});
    const PoseVec fingers = Pose_Normalize({0.0f, -0.3f, 1.0f});
    f.pose.hand[s] = {Pose_WristForBall(s, f.ball, fingers, palm), fingers, palm, {Side(s), -0.3f, -0.6f}};
}

// With two hands the wrists go 12 cm to either side of the point; with any other value only the
// right hand goes, to the point itself, and the left stays as it was.
void HandTo(GenKey& k, int hands, PoseVec point)
{
    for (int s = 0; s < 2; ++s) {
        if (hands != 2 && s == L)
            continue;
        const PoseVec p = hands == 2 ? point + PoseVec{Side(s) * 12.0f, 0.0f, 0.0f} : point;
        SetHand(k, s, p, {0.0f, -0.2f, 1.0f}, {0.0f, -0.6f, 0.6f}, {Side(s), -0.3f, -0.5f}, true);
    }
}

void ArmsUp(GenKey& k, float spread, float reach)
{
    for (int s = 0; s < 2; ++s)
        Arm(k, s, {Side(s) * std::sin(Rad(spread)), std::cos(Rad(spread)), 0.1f}, reach, {0.0f, 1.0f, 0.0f},
            {0.0f, 0.0f, 1.0f}, {0.0f, -0.2f, -0.4f});
}

// The base of the other postures: left is +x and forward is +z, with the feet 22 cm apart and
// turned 8 degrees outward. The postures change only what differs, so a change here reaches them
// too.
GenKey Stand(float t)
{
    GenKey k;
    k.t = t;
    k.root = {0.0f, kStandHeight, 0.0f};
    k.foot[L] = {11.0f, kAnkle, 1.0f};
    k.foot[R] = {-11.0f, kAnkle, 1.0f};
    k.footYaw[L] = 8.0f;
    k.footYaw[R] = -8.0f;
    Relax(k, L);
    Relax(k, R);
    return k;
}

// Lowers the hips over planted feet, so the knees have to take up the drop, and leans the trunk in
// proportion while the head tips back to keep looking ahead. A drop of 20 gives pitch 6, bend 4
// and head -7. width is measured from the middle to each foot, so 15 sets the feet 30 apart.
GenKey Ready(float t, float drop, float width)
{
    GenKey k = Stand(t);
    k.root.y -= drop;
    k.foot[L].x = width;
    k.foot[R].x = -width;
    k.pitch = drop * 0.3f;
    k.bend = drop * 0.2f;
    k.headPitch = -drop * 0.35f;
    return k;
}

GenKey Seated(float t)
{
    // On a seat about 50 cm high: the hips back, the thighs level, the feet ahead.
    GenKey k = Stand(t);
    // The hips are set outright and not lowered from standing; the feet are 44 cm in front of
    // them, which leaves room for level thighs.
    k.root = {0.0f, 57.0f, -8.0f};
    k.foot[L] = {14.0f, kAnkle, 36.0f};
    k.foot[R] = {-14.0f, kAnkle, 36.0f};
    k.pitch = -6.0f;
    k.bend = 12.0f;
    for (int s = 0; s < 2; ++s)
        SetHand(k, s, {Side(s) * 16.0f, 4.0f, 30.0f}, {0.0f, -0.3f, 1.0f}, {0.0f, -1.0f, 0.0f},
                {Side(s), -0.2f, -0.5f}, true);
    return k;
}

GenKey Kneeling(float t)
{
    // On the right knee, the left foot forward.
    GenKey k = Stand(t);
    k.root = {0.0f, 62.0f, -6.0f};
    k.foot[L] = {12.0f, kAnkle, 30.0f};
    // The right ankle is raised and well behind the hips, so that the shin trails back from the
    // knee on the floor.
    k.foot[R] = {-12.0f, 18.0f, -40.0f};
    k.footPitch[R] = 40.0f;
    k.bend = 8.0f;
    // Only the left hand is placed, palm down over the forward leg; the right arm keeps hanging as
    // Stand left it.
    SetHand(k, L, {12.0f, 8.0f, 26.0f}, {0.0f, -0.5f, 1.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, -0.3f}, true);
    return k;
}

// Both ways of lying share one set of numbers: f turns the sign of the trunk's pitch and of the
// feet's z, so on the back the feet lie toward +z and on the front toward -z.
GenKey Lying(float t, bool onBack)
{
    GenKey k = Stand(t);
    // The trunk flat on the floor, the legs out toward where the head was not.
    const float f = onBack ? 1.0f : -1.0f;
    k.root = {0.0f, 13.0f, 0.0f};
    k.pitch = -88.0f * f;
    k.bend = 0.0f;
    k.headPitch = onBack ? 10.0f : -15.0f;
    // The legs out straight: on the back the heels down and the toes up, on
    // the front the toes tucked under.
    const float ankle = onBack ? kAnkle - 2.0f : kAnkle + 4.0f;
    k.foot[L] = {16.0f, ankle, 99.0f * f};
    k.foot[R] = {-16.0f, ankle, 98.0f * f};
    k.footPitch[L] = k.footPitch[R] = onBack ? -80.0f : 85.0f;
    // What bend there is lifts the knees: the floor keeps them from going down.
    k.knee[L] = k.knee[R] = {0.0f, 1.0f, 0.0f};
    for (int s = 0; s < 2; ++s)
        Arm(k, s, {Side(s) * 0.5f, -1.0f, onBack ? -0.2f : 0.2f}, 0.92f, {0.0f, -1.0f, 0.0f},
            {0.0f, 0.0f, onBack ? -1.0f : 1.0f});
    return k;
}

// Turns the feet about the root and then shifts everything by the given way, which is not itself
// turned. With a turn of 180 a foot 11 to the left of the root ends 11 to the right. The key comes
// by value, so the caller's stays unchanged, and the feet keep their heights.
GenKey Moved(GenKey k, PoseVec by, float turn)
{
    // Kept because the root is overwritten next, while the feet must still be measured from its
    // old place.
    const PoseVec origin = k.root;
    k.root = origin + by;
    for (int s = 0; s < 2; ++s) {
        const PoseVec d = k.foot[s] - origin;
        const PoseVec flat = Pose_TurnY({d.x, 0.0f, d.z}, turn);
        k.foot[s] = {origin.x + by.x + flat.x, k.foot[s].y, origin.z + by.z + flat.z};
        // A foot's yaw does not follow the body's by itself, so it is turned along.
        k.footYaw[s] += turn;
    }
    k.yaw += turn;
    return k;
}

// Gives a copy of the key at another time; the same pose at two times makes a hold.
GenKey At(GenKey k, float t)
{
    k.t = t;
    return k;
}

// Lifts the root by rise, but the feet leave the floor only after the first 6 cm, when the legs
// have stretched. A rise of 30 puts the ankles 24 above their standing height with the toes
// pitched 27 degrees; the pitch stops at 45, from a rise of 50 on.
void Airborne(GenKey& k, float rise)
{
    k.root.y += rise;
    for (int s = 0; s < 2; ++s) {
        k.foot[s].y = kAnkle + std::max(0.0f, rise - 6.0f);
        k.footPitch[s] = std::min(45.0f, rise * 0.9f);
    }
}

// Moves the root and sets down one foot, leaving the other where it was, so a walk made of several
// calls must alternate the feet. The foot lands half the step ahead of the new root, 35 cm at
// most: a step of 50 puts it 25 ahead, one of 100 puts it 35 ahead.
GenKey StepTo(const GenKey& from, float t, PoseVec by, int foot)
{
    GenKey k = from;
    k.t = t;
    k.root = from.root + by;
    // The stepping foot lands ahead of the root's new place; the other stays.
    const PoseVec side = Pose_TurnY({Side(foot) * 11.0f, 0.0f, 0.0f}, k.yaw);
    const PoseVec ahead = Pose_Normalize({by.x, 0.0f, by.z}) * std::min(Pose_Length(by) * 0.5f, 35.0f);
    k.foot[foot] = {k.root.x + side.x + ahead.x, kAnkle, k.root.z + side.z + ahead.z};
    return k;
}

// ---- clips ----

GenClip Keyed(std::vector<GenKey> keys, uint32_t props)
{
    GenClip c;
    // Callers may give the keys in any order; the stable sort keeps two keys with the same time in
    // the order given.
    std::stable_sort(keys.begin(), keys.end(), [](const GenKey& a, const GenKey& b) { return a.t < b.t; });
    // The last key sets the length, so there must be at least one key.
    c.duration = keys.back().t;
    c.properties = props;
    // The sampler holds its own copy of the keys, so the clip can outlive the caller's list.
    c.sample = [keys](float t) { return Gen_SampleKeys(keys, t); };
    return c;
}

// Repeats the first key at the end of the period, so the clip ends in the pose it starts with and
// does not jump. The first key in the list must therefore be the one at time 0, and the others
// must lie before the period.
GenClip Loop(std::vector<GenKey> keys, float period, uint32_t props)
{
    keys.push_back(At(keys.front(), period));
    GenClip c = Keyed(std::move(keys), props);
    c.loops = true;
    return c;
}

// Adds a small sway to the base pose at four evenly spaced keys, where the sine is 0, 1, 0 and -1.
// An amount of 1 raises the hips by 0.8 at the first quarter and lowers them as much at the third.
// The feet are not touched, so they stay planted while the body moves.
GenClip Breathing(GenKey base, float period, uint32_t props, float amount)
{
    std::vector<GenKey> keys;
    for (int i = 0; i < 4; ++i) {
        GenKey k = At(base, period * float(i) / 4.0f);
        const float a = std::sin(2.0f * kPi * float(i) / 4.0f) * amount;
        k.root.y += a * 0.8f;
        k.root.x += a * 0.9f;
        k.bend += a * 1.2f;
        k.lean += a * 1.5f;
        k.headYaw += a * 6.0f;
        keys.push_back(k);
    }
    return Loop(keys, period, props);
}

// Adds to the markers already there and does not sort them. Assigning a newly built clip to c
// afterwards would lose them, so marks come last.
void Mark(GenClip& c, std::initializer_list<std::pair<int, float>> m) { c.markers.insert(c.markers.end(), m); }

// A speed exactly on a limit belongs to the faster class: 220 is already kJog, and 541.79 is kRun.
uint32_t SpeedClass(float speed)
{
    return speed < 40.0f ? kStand : speed < 220.0f ? kWalk : speed < 400.0f ? kJog : speed < 560.0f ? kRun : kSprint;
}

// ---- gaits ----

namespace {

// The way of the body over the floor. With a duration of 0 the gait is an endless straight cycle
// at one speed; otherwise it is a single clip that can turn and change speed. It only refers to
// the gait, which has to outlive it.
struct GaitPath {
    const Gait& g;
    float Duration() const { return g.duration > 0.0f ? g.duration : g.cycle; }
    float Yaw(float t) const
    {
        // Without a turnTime the turn is spread over the whole clip.
        return g.duration > 0.0f ? g.turn * Smooth(t / (g.turnTime > 0.0f ? g.turnTime : g.duration)) : 0.0f;
    }
    float Speed(float t) const
    {
        if (g.duration <= 0.0f)
            return g.speed;
        const float u = Smooth(std::clamp(t / g.duration, 0.0f, 1.0f));
        // startSpeed and endSpeed are fractions of speed: a start of 0.5 at a speed of 200 begins
        // with 100.
        return g.speed * (g.startSpeed + (g.endSpeed - g.startSpeed) * u);
    }
    // The root on the floor plane, integrated along the heading; straight on
    // outside the clip.
    PoseVec Root(float t) const
    {
        // Holds for any time, also before 0 and after the cycle, where GaitFoot looks for
        // footprints.
        if (g.duration <= 0.0f)
            return Dir(g.travel) * (g.speed * t);
        const float end = Duration();
        // Only the part inside the clip is integrated; what lies outside is added as a straight
        // line below.
        const float tc = std::clamp(t, 0.0f, end);
        PoseVec p;
        const int steps = 48;
        for (int i = 0; i < steps; ++i) {
            // Takes heading and speed at the middle of each of the 48 steps, which follows a curve
            // more closely than taking them at the start.
            const float a = tc * (float(i) + 0.5f) / float(steps);
            p = p + Dir(Yaw(a) + g.travel) * (Speed(a) * tc / float(steps));
        }
        // t is negative here, so this reaches back behind the start, to a footprint made before
        // the clip began.
        if (t < 0.0f)
            p = p + Dir(g.travel) * (Speed(0.0f) * t);
        // Carries on with the final heading and speed, so that a foot still swinging at the end
        // has a place to aim for.
        if (t > end)
            p = p + Dir(Yaw(end) + g.travel) * (Speed(end) * (t - end));
        return p;
    }
};

// Phase of each foot's mid-stance: the right foot lands a quarter cycle in,
// so that the stride signal (the right foot's lead) rises from 0 at the start.
float StanceCentre(const Gait& g, int s) { return 0.25f + g.duty * 0.5f + (s == L ? 0.5f : 0.0f); }

// The print lies beside the place where the body is in the middle of the stance, so the body comes
// from behind the foot and passes over it.
PoseVec Footprint(const Gait& g, const GaitPath& path, int s, float centreTime)
{
    return path.Root(centreTime) + Pose_TurnY({Side(s) * g.width, 0.0f, 0.0f}, path.Yaw(centreTime));
}

// A foot at t: on its footprint while down, else swinging to the next one.
PoseVec GaitFoot(const Gait& g, const GaitPath& path, int s, float t, float* pitch)
{
    // Counts cycles from the middle of this foot's stance. With duty 0.62 and a cycle of 1 s the
    // right foot's centre is at 0.56, so t = 0.8 gives 0.24.
    const float phase = t / g.cycle - StanceCentre(g, s);
    // The number of the nearest stance. In the example above, within is 0.24, less than half the
    // duty (0.31), so the foot is down.
    const float k = std::floor(phase + 0.5f);
    const float within = phase - k;                 // -0.5 .. 0.5 from the stance centre
    const float half = g.duty * 0.5f;
    if (std::fabs(within) <= half) {
        *pitch = within / half * 10.0f;             // heel, then toes
        // Computed from the centre of the stance and not from t, so the foot stays on one spot the
        // whole time it is down; using t would make it slide.
        PoseVec p = Footprint(g, path, s, (StanceCentre(g, s) + k) * g.cycle);
        p.y = kAnkle;
        return p;
    }
    // Before the centre of stance k the foot is still coming from the print of stance k - 1.
    const float from = within > 0.0f ? k : k - 1.0f;
    const float a = (StanceCentre(g, s) + from) * g.cycle;
    // Share of the swing done, 0 on lifting and 1 on landing. With duty 0.62, 0.40 after a centre
    // gives 0.09 / 0.38 = 0.24, and 0.40 before the next one gives 0.29 / 0.38 = 0.76.
    const float u = (within > 0.0f ? within - half : within + 1.0f - half) / (1.0f - g.duty);
    PoseVec p = Pose_Lerp(Footprint(g, path, s, a), Footprint(g, path, s, a + g.cycle), Smooth(u));
    // The sine is 0 at both ends of the swing, so the foot leaves and meets the floor without a
    // jump in height.
    p.y = kAnkle + std::sin(kPi * u) * g.lift;
    *pitch = 12.0f - 20.0f * u;
    return p;
}

} // namespace

// Each foot is down for 62 % of the cycle; being more than half, this makes both feet share the
// floor for a moment at every step, as in walking.
Gait WalkGait(float speed, float cycle)
{
    Gait g;
    g.speed = speed;
    g.cycle = cycle;
    g.duty = 0.62f;
    g.height = kStandHeight - 3.0f;
    g.bounce = 2.5f;
    g.lift = 9.0f;
    g.lean = 3.0f;
    // The arms swing with the length of the stride: a speed of 150 with a cycle of 1 s gives 18.
    // The limits keep a slow walk from going stiff and a fast one from flinging the arms.
    g.armSwing = std::clamp(speed * cycle * 0.12f, 6.0f, 22.0f);
    return g;
}

// Each foot is down for only 36 % of the cycle, so between two steps both are in the air. The lean
// grows with speed: 541.79 gives about 12.3 degrees.
Gait RunGait(float speed, float cycle)
{
    Gait g;
    g.speed = speed;
    g.cycle = cycle;
    g.duty = 0.36f;
    g.height = kStandHeight - 9.0f;
    g.bounce = 7.0f;
    g.lift = 22.0f;
    g.width = 7.0f;
    g.lean = 8.0f + speed * 0.008f;
    g.armSwing = 22.0f;
    g.armBend = 1.0f;
    return g;
}

// Computes the pose straight from the time, as a single key that Gen_SampleKeys turns into a
// frame; there are no stored keys to blend between. GaitFoot places the feet and the rest follows
// the same phase, so arms, hips and steps stay together.
GenFrame GaitFrame(const Gait& g, float t)
{
    const GaitPath path{g};
    GenKey k = Stand(t);
    const float yaw = path.Yaw(t);
    k.yaw = yaw;
    k.root = path.Root(t);
    const float phase = t / g.cycle - StanceCentre(g, R);
    // Twice the rate of the stride, since there are two steps in it: the hips are lowest, at
    // g.height, in the middle of each stance and g.bounce higher a quarter of a cycle later.
    k.root.y = g.height + (1.0f - std::cos(4.0f * kPi * phase)) * 0.5f * g.bounce;
    // Hips and shoulders swing against each other with the steps.
    k.roll = std::sin(2.0f * kPi * phase) * 2.0f;
    k.twist = std::sin(2.0f * kPi * (phase + 0.25f)) * 6.0f;
    k.spineTwist = -k.twist * 1.4f;
    // Splits the lean by the direction of travel: straight ahead it is all pitch, while at 90
    // degrees the pitch is about 0 and half the lean goes sideways.
    const float forward = std::cos(Rad(g.travel)), sideways = std::sin(Rad(g.travel));
    k.pitch = g.lean * forward;
    k.bend = g.lean * 0.5f * std::fabs(forward);
    k.lean = -g.lean * sideways * 0.5f;
    k.headPitch = -g.lean * 0.8f;
    for (int s = 0; s < 2; ++s) {
        float pitch = 0.0f;
        k.foot[s] = GaitFoot(g, path, s, t, &pitch);
        k.footYaw[s] = yaw + Side(s) * 6.0f;
        k.footPitch[s] = pitch;
        // The right arm swings forward with the left foot.
        const float swing = std::sin(2.0f * kPi * (phase + (s == R ? 0.5f : 0.0f) - 0.25f)) * g.armSwing;
        // Wrist measured from the shoulder. A straight arm (armBend 0) hangs 57 down and 6 ahead;
        // at 1 the forearm is raised, 30 down and 26 ahead, and the swing is added to the forward
        // part.
        const PoseVec hang{Side(s) * 4.0f, -57.0f + g.armBend * 27.0f, 6.0f + g.armBend * 20.0f + swing};
        SetHand(k, s, Shoulder(s) + hang, {0.0f, -1.0f + g.armBend, 0.2f + g.armBend}, {-Side(s), 0.0f, 0.0f},
                {Side(s) * 0.3f, -0.3f, -1.0f});
    }
    return Gen_SampleKeys({k}, t);
}

// A gait without a duration loops over one cycle, which is one stride; one with a duration plays
// once and counts no strides.
GenClip GaitClip(const Gait& g, uint32_t props)
{
    GenClip c;
    c.duration = GaitPath{g}.Duration();
    c.loops = g.duration <= 0.0f;
    c.strides = c.loops ? 1 : 0;
    c.properties = props;
    // The gait is copied into the sampler; GaitFrame builds its path anew from that copy at each
    // call.
    c.sample = [g](float t) { return GaitFrame(g, t); };
    return c;
}

// Replaces the hands and the head of a clip and leaves its root, feet and trunk alone. The
// callback gets a scratch key that carries the trunk's angles, so that the hands are placed for
// the body as it leans; what it changes in the trunk serves only to place the hands.
GenClip WithArms(GenClip base, std::function<void(GenKey&, float)> arms)
{
    // Taken out before base.sample is replaced, so the new sampler calls the old one and not
    // itself.
    auto inner = base.sample;
    base.sample = [inner, arms](float t) {
        GenFrame f = inner(t);
        GenKey k;
        k.pitch = f.pose.pitch;
        k.roll = f.pose.roll;
        k.twist = f.pose.twist;
        k.bend = f.pose.bend;
        k.spineTwist = f.pose.spineTwist;
        k.lean = f.pose.lean;
        k.headPitch = f.pose.headPitch;
        k.headYaw = f.pose.headYaw;
        // Both arms start relaxed, so a callback that sets one arm, or only the head, leaves the
        // others hanging and no longer swinging with the gait.
        Relax(k, L);
        Relax(k, R);
        arms(k, t);
        const GenFrame g = Gen_SampleKeys({k}, 0.0f);
        for (int s = 0; s < 2; ++s)
            f.pose.hand[s] = g.pose.hand[s];
        f.pose.headPitch = g.pose.headPitch;
        f.pose.headYaw = g.pose.headYaw;
        return f;
    };
    return base;
}

// ---- the dribbled ball ----

PoseVec DribbleBall(const Dribble& d, float t, float rootHeight)
{
    // Position in the bounce: the fraction u is 0 with the ball at the top, 0.5 on the floor and
    // back at 1 for the next push. phase0 starts the clip part of the way through.
    const float p = t / d.period + d.phase0;
    const float u = p - std::floor(p);
    // The ball's height is measured from the root, so the floor lies rootHeight below it and the
    // centre of a ball on the floor kBall above that. The root bobs with the gait, yet the ball
    // still meets the real floor.
    const float floor = kBall - rootHeight;
    // Pushed down faster than it comes back up.
    const float h = u < 0.5f ? 1.0f - std::pow(u / 0.5f, 1.3f) : std::pow((u - 0.5f) / 0.5f, 0.8f);
    // h is the share of the way from the floor up to d.top: 0.59 at u = 0.25 and 0.57 at u = 0.75.
    return {d.spot.x, floor + (d.top - floor) * h, d.spot.z};
}

void DribbleHand(GenFrame& f, int s, PoseVec ball, float top)
{
    // On the ball near the top, waiting just above it lower down.
    const PoseVec at{ball.x, std::max(ball.y, top - 6.0f), ball.z};
    const PoseVec fingers = Pose_Normalize({0.0f, -0.2f, 1.0f});
    const PoseVec palm{0.0f, -1.0f, 0.0f};
    f.pose.hand[s] = {Pose_WristForBall(s, at, fingers, palm), fingers, palm, {Side(s), -0.3f, -0.7f}};
}

// Marks the times at which DribbleBall has the ball on the floor, u = 0.5. A period of 0.6 with
// phase0 0 in a clip of 1.2 s gives 0.3 and 0.9.
void MarkBounces(GenClip& c, const Dribble& d, float from, float to)
{
    for (int k = -2; k < 64; ++k) {
        const float t = (float(k) + 0.5f - d.phase0) * d.period;
        // from is left out and to is included, so two ranges that meet do not mark the same bounce
        // twice.
        if (t > from && t <= to)
            c.markers.push_back({kBounce, t});
    }
}

// Wraps the sampler so that each frame has a ball. The callback runs on the finished frame: it can
// read the root's height there, and what it writes to the hands replaces the base clip's.
GenClip WithBall(GenClip c, std::function<void(GenFrame&, float)> ball)
{
    auto inner = c.sample;
    c.sample = [inner, ball](float t) {
        GenFrame f = inner(t);
        f.hasBall = true;
        ball(f, t);
        return f;
    };
    c.ballTrack = true;
    return c;
}

// Puts a dribble by the right hand on top of any clip. If the clip loops, its length should hold a
// whole number of dribble periods, or the ball jumps where the loop closes.
GenClip WithDribble(GenClip c, Dribble d)
{
    c = WithBall(std::move(c), [d](GenFrame& f, float t) {
        // The ball comes first, because the hand is then placed from it.
        f.ball = DribbleBall(d, t, f.root.y);
        DribbleHand(f, R, f.ball, d.top);
    });
    Mark(c, {{kBallRight, 0.0f}});
    MarkBounces(c, d, 0.0f, c.duration);
    return c;
}

// ---- standing, walking, running, turning ----

namespace {

// Changes the arms, and for some styles the trunk and head, of a key that is already posed. A
// style not named here leaves the key as it is, so "ready" and "look" keep what their caller gave
// them.
void IdleArms(GenKey& k, const std::string& style)
{
    if (style == "hips" || style == "cheer") {
        HandOnHip(k, L);
        HandOnHip(k, R);
    } else if (style == "crossed" || style == "coach") {
        // Each wrist goes past the middle to the other side; the right one is a little higher and
        // further forward, so that the forearms do not lie in the same place.
        SetHand(k, L, {-8.0f, -14.0f, 20.0f}, {-1.0f, 0.1f, 0.2f}, {0.0f, 0.0f, -1.0f}, {1.0f, -0.3f, 0.0f});
        SetHand(k, R, {9.0f, -11.0f, 22.0f}, {1.0f, 0.1f, 0.2f}, {0.0f, 0.0f, -1.0f}, {-1.0f, -0.3f, 0.0f});
    } else if (style == "ref") {
        // Hands together behind the back.
        SetHand(k, L, {4.0f, -40.0f, -16.0f}, {-1.0f, -0.4f, 0.0f}, {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.2f});
        SetHand(k, R, {-4.0f, -40.0f, -16.0f}, {1.0f, -0.4f, 0.0f}, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.2f});
    } else if (style == "tired") {
        // Before HandsOnKnees, which reads the root's height.
        k.root.y -= 12.0f;
        k.pitch += 20.0f;
        k.bend += 22.0f;
        HandsOnKnees(k);
    } else if (style == "happy") {
        Arm(k, R, {-0.5f, -0.8f, 0.5f}, 0.9f, {0.0f, -1.0f, 0.3f}, {1.0f, 0.0f, 0.0f});
        k.headPitch = -6.0f;
    } else if (style == "sad") {
        k.headPitch = 20.0f;
        k.bend += 6.0f;
    }
    if (style == "cheer")
        k.lean = 6.0f;
}

bool Idle(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    GenKey k = style == "ready" ? Ready(0.0f, 10.0f, 15.0f) : Stand();
    IdleArms(k, style);
    // Together with the larger amount passed below, the head sweeps 15 degrees to either side of
    // this, from 10 to 40.
    if (style == "look")
        k.headYaw = 25.0f;
    *c = Breathing(k, o.f("dur", style == "ref" || style == "coach" ? 3.0f : 2.0f), kStand,
                   style == "look" ? 2.5f : 1.0f);
    return true;
}

bool Sit(const Opts& o, GenClip* c, std::string*)
{
    GenKey k = Seated(0.0f);
    if (o.is("style", "chair"))
        k.root.y += 2.0f;
    *c = Breathing(k, o.f("dur", 3.0f), kStand, 0.6f);
    return true;
}

bool Kneel(const Opts& o, GenClip* c, std::string*)
{
    *c = Breathing(Kneeling(0.0f), o.f("dur", 3.0f), kStand, 0.6f);
    return true;
}

// Any name it does not know gives Stand; Posture checks the names before it calls this.
GenKey PostureKey(const std::string& name, float t)
{
    if (name == "sit")
        return Seated(t);
    if (name == "kneel")
        return Kneeling(t);
    return Stand(t);
}

// Goes from one posture to another in 1.6 s over a key halfway, whose forward lean brings the
// weight over the feet; without it the hips would move in a straight line with a stiff trunk.
bool Posture(const Opts& o, GenClip* c, std::string* error)
{
    const std::string from = o.s("from"), to = o.s("to");
    for (const std::string& p : {from, to})
        if (p != "stand" && p != "sit" && p != "kneel") {
            *error = "a posture is stand, sit or kneel, not '" + p + "'";
            return false;
        }
    const GenKey a = PostureKey(from, 0.0f), b = PostureKey(to, 1.6f);
    // Through a lean forward on the way.
    GenKey mid = At(a, 0.8f);
    mid.root = Pose_Lerp(a.root, b.root, 0.5f);
    mid.root.z += 6.0f;
    mid.pitch = 22.0f;
    mid.bend = 15.0f;
    // The feet are halfway across the floor but at the lower of the two heights, so that a foot
    // coming down from kneeling does not hover.
    for (int s = 0; s < 2; ++s) {
        mid.foot[s] = Pose_Lerp(a.foot[s], b.foot[s], 0.5f);
        mid.foot[s].y = std::min(a.foot[s].y, b.foot[s].y);
    }
    *c = Keyed({a, mid, b}, 0);
    return true;
}

void WaveArm(GenKey& k, float t)
{
    Arm(k, R, {-0.4f, 1.0f, 0.3f + 0.3f * std::sin(t * 10.0f)}, 0.95f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
}

bool Walk(const Opts& o, GenClip* c, std::string*)
{
    // The options override these defaults; speed and cycle also set the arm swing inside WalkGait.
    Gait g = WalkGait(o.f("speed", 541.79f), o.f("cycle", 0.3f));
    g.travel = o.f("dir", 0.0f);
    const std::string style = o.style();
    if (style == "coach" || style == "ref" || style == "sad") {
        g.armSwing *= 0.5f;
        g.lean = style == "sad" ? 9.0f : 2.0f;
    }
    *c = GaitClip(g, kWalk);
    // The waving and clapping below are timed by this, two whole movements to a gait cycle, so
    // that the loop closes with the arms where they began.
    const float period = c->duration;
    if (style == "wave")
        *c = WithArms(*c, [period](GenKey& k, float t) { WaveArm(k, t * 2.0f * kPi / period / 10.0f * 2.0f); });
    if (style == "clap")
        *c = WithArms(*c, [period](GenKey& k, float t) {
            // Runs from 1 to 0 and back twice in a cycle: the hands start 15 from the middle and
            // meet at 3, a quarter of the cycle in.
            const float a = 0.5f + 0.5f * std::cos(t * 4.0f * kPi / period);
            for (int s = 0; s < 2; ++s)
                SetHand(k, s, {Side(s) * (3.0f + 12.0f * a), -2.0f, 34.0f}, {0.0f, 0.6f, 0.8f}, {-Side(s), 0.0f, 0.0f},
                        {Side(s), -0.5f, -0.4f});
        });
    if (style == "happy")
        *c = WithArms(*c, [](GenKey& k, float) {
            Arm(k, R, {-0.3f, 0.9f, 0.4f}, 0.9f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
            k.headPitch = -8.0f;
        });
    if (style == "look")
        *c = WithArms(*c, [](GenKey& k, float) { k.headYaw = 30.0f; });
    if (style == "ball") {
        *c = WithArms(*c, [](GenKey& k, float) { BallInHands(k, {0.0f, -8.0f, 30.0f}); });
        // Comes after WithArms, since the marker must go onto the clip that is returned.
        Mark(*c, {{kBallBoth, 0.0f}});
    }
    return true;
}

bool Run(const Opts& o, GenClip* c, std::string*)
{
    Gait g = RunGait(o.f("speed", 541.79f), o.f("cycle", 0.65f));
    g.travel = o.f("dir", 0.0f);
    // The class chooses the property by itself and does not look at the speed: up to 6 is kWalk, 7
    // is kJog, 8 is kRun and above that kSprint.
    const int cls = int(o.f("class", 8.0f));
    const uint32_t props = cls <= 6 ? kWalk : cls == 7 ? kJog : cls == 8 ? kRun : kSprint;
    // A jog keeps the run's timing but lifts, bounces and leans less.
    if (cls == 7) {
        g.lift = 16.0f;
        g.bounce = 5.0f;
        g.lean = 6.0f;
    }
    *c = GaitClip(g, props);
    const std::string style = o.style();
    if (style == "arms_up")
        *c = WithArms(*c, [](GenKey& k, float) { ArmsUp(k, 25.0f); });
    if (style == "point")
        *c = WithArms(*c, [](GenKey& k, float) {
            Arm(k, R, {-0.2f, 0.5f, 1.0f}, 0.98f, {0.0f, 0.4f, 1.0f}, {1.0f, 0.0f, 0.0f});
        });
    if (style == "celebrate")
        *c = WithArms(*c, [](GenKey& k, float) {
            Arm(k, R, {-0.3f, 1.0f, 0.2f}, 0.8f, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
        });
    if (style == "celebrate" || style == "point")
        Mark(*c, {{kFistRight, 0.0f}});
    if (style == "tired") {
        // The capture takes the old sampler before the assignment replaces it. The angles are
        // added to the sampled frame, so the gait's own lean is kept.
        c->sample = [inner = c->sample](float t) {
            GenFrame f = inner(t);
            f.pose.pitch += 6.0f;
            f.pose.headPitch += 10.0f;
            return f;
        };
    }
    return true;
}

bool WalkTurn(const Opts& o, GenClip* c, std::string*)
{
    // The turn in the first half, then on along the new heading.
    Gait g = WalkGait(o.f("speed", 541.79f), o.f("cycle", 0.33f));
    g.turn = o.f("turn", 0.0f);
    g.duration = o.f("dur", 0.8f);
    // With the default 0.8 s the turn is done after 0.4 s.
    g.turnTime = g.duration * 0.5f;
    g.startSpeed = o.f("start", 0.5f);
    *c = GaitClip(g, kWalk);
    return true;
}

bool Turn(const Opts& o, GenClip* c, std::string*)
{
    const float turn = o.f("turn", 90.0f), dur = o.f("dur", 0.5f);
    GenKey a = Stand(0.0f);
    if (o.is("style", "coach"))
        IdleArms(a, "crossed");
    // The inner foot pivots, the outer one steps round, then the inner follows.
    const int inner = turn > 0.0f ? L : R;
    // For a turn of 90 the body and the outer foot are at 54 degrees halfway through. Moved has
    // carried the inner foot along, so the next two lines put it back on its spot, turned by just
    // 27 degrees as it pivots.
    GenKey m = At(Moved(a, {}, turn * 0.6f), dur * 0.5f);
    m.foot[inner] = a.foot[inner];
    m.footYaw[inner] = a.footYaw[inner] + turn * 0.3f;
    m.root.y -= 3.0f;
    // Made from the first key and not from the middle one, so the end is exactly the starting
    // stance turned by the full angle, with no trace of the dip.
    const GenKey b = At(Moved(a, {}, turn), dur);
    *c = Keyed({a, m, b}, kStand);
    Mark(*c, {{kSqueakStop, dur * 0.4f}});
    return true;
}

bool Pivot(const Opts& o, GenClip* c, std::string*)
{
    // Turning on one foot with the ball held: the pivot foot stays where it
    // is, the body and the other foot swing round it.
    const float turn = o.f("turn", 90.0f), dur = o.f("dur", 0.5f);
    const int pivot = o.is("foot", "R") ? R : L;
    GenKey a = Ready(0.0f, 10.0f, 16.0f);
    BallInHands(a, {0.0f, -8.0f, 30.0f});
    // The fixed point of the movement: root and free foot are turned about it, so their distance
    // from the pivot foot does not change.
    const PoseVec p = a.foot[pivot];
    std::vector<GenKey> keys;
    for (int i = 0; i <= 4; ++i) {
        const float u = float(i) / 4.0f, yaw = turn * Smooth(u);
        GenKey k = At(a, dur * u);
        const PoseVec r = Pose_TurnY(a.root - p, yaw);
        k.root = {p.x + r.x, a.root.y - (i == 2 ? 4.0f : 0.0f), p.z + r.z};
        k.yaw = yaw;
        k.footYaw[pivot] = a.footYaw[pivot] + yaw;
        const PoseVec f = Pose_TurnY(a.foot[1 - pivot] - p, yaw);
        // The free foot is set down only at the end.
        k.foot[1 - pivot] = i == 4 ? PoseVec{p.x + f.x, kAnkle, p.z + f.z} : a.foot[1 - pivot];
        k.footYaw[1 - pivot] = a.footYaw[1 - pivot] + (i == 4 ? yaw : 0.0f);
        keys.push_back(k);
    }
    // Between the first and the last key the free foot swings round.
    keys.erase(keys.begin() + 1, keys.begin() + 4);
    // The key that makes the free foot swing: at half the turn it is 12 above its standing height
    // while the hips dip by 4. Blending straight from the first key to the last would drag it
    // across the floor.
    GenKey mid = At(a, dur * 0.5f);
    const PoseVec r = Pose_TurnY(a.root - p, turn * 0.5f);
    mid.root = {p.x + r.x, a.root.y - 4.0f, p.z + r.z};
    mid.yaw = turn * 0.5f;
    mid.footYaw[pivot] = a.footYaw[pivot] + turn * 0.5f;
    const PoseVec f = Pose_TurnY(a.foot[1 - pivot] - p, turn * 0.5f);
    mid.foot[1 - pivot] = {p.x + f.x, kAnkle + 12.0f, p.z + f.z};
    mid.footYaw[1 - pivot] = a.footYaw[1 - pivot] + turn * 0.5f;
    keys.insert(keys.begin() + 1, mid);
    *c = Keyed(keys, kStand);
    Mark(*c, {{kBallBoth, 0.0f}, {kSqueakStop, dur * 0.3f}});
    return true;
}

bool IdleBall(const Opts& o, GenClip* c, std::string*)
{
    // The hold is settled in two chains: "side", "high" and "tight" fall through to the chest hold
    // in the first one and are then placed anew in the second, keeping the marker for both hands.
    const std::string hold = o.s("hold", "chest");
    GenKey k = hold == "triple" ? Ready(0.0f, 14.0f, 17.0f) : Stand();
    int marker = kBallBoth;
    if (hold == "overhead") {
        BallInHands(k, {0.0f, 50.0f, 8.0f});
    } else if (hold == "triple") {
        BallInHands(k, {-20.0f, -32.0f, 26.0f});
        k.spineTwist = -10.0f;
    } else if (hold == "hip") {
        BallAtHip(k, R);
        // The hip hold uses one hand, so the marker must not claim both.
        marker = kBallRight;
    } else {
        BallInHands(k, {0.0f, -8.0f, 30.0f});
        if (o.is("style", "elbows")) {
            k.hand[L].h.elbow = {1.0f, 0.0f, 0.0f};
            k.hand[R].h.elbow = {-1.0f, 0.0f, 0.0f};
        }
    }
    if (o.is("style", "look"))
        k.headYaw = -20.0f;
    if (hold == "side") {
        // Protected to the right: the ball swung to the right hip, both hands.
        BallInHands(k, {-26.0f, -26.0f, 16.0f});
        k.spineTwist = -20.0f;
    } else if (hold == "high") {
        BallInHands(k, {-18.0f, 40.0f, 12.0f});
        k.spineTwist = -12.0f;
    } else if (hold == "tight") {
        BallInHands(k, {0.0f, -20.0f, 18.0f});
        k.root.y -= 12.0f;
        k.pitch += 10.0f;
    }
    // What counts is whether the option is there, not its value: even a dur equal to the default
    // plays once.
    const bool once = !o.s("dur").empty();
    *c = Breathing(k, o.f("dur", 2.0f), kStand, 0.6f);
    // A hold of a given length plays once (the hold after a lunge).
    c->loops = !once;
    Mark(*c, {{marker, 0.0f}});
    return true;
}

bool Fidget(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    const GenKey a = Stand(0.0f);
    // Each style changes only this key. The clip goes from a to b in 1 s, holds b until 0.6 of the
    // length and returns to a: with the default 2.5 s the hold lasts from 1.0 to 1.5.
    GenKey b = At(a, 1.0f);
    if (style == "stretch") {
        ArmsUp(b, 15.0f);
        b.bend = -8.0f;
        b.headPitch = -12.0f;
    } else if (style == "shake") {
        b.root.y -= 4.0f;
        for (int s = 0; s < 2; ++s)
            Arm(b, s, {Side(s) * 0.6f, -0.8f, 0.2f}, 0.9f, {0.0f, -1.0f, 0.0f}, {-Side(s), 0.0f, 0.0f});
    } else if (style == "hands" || style == "shorts") {
        // Two styles share one set of targets: at the sides with the palms inward for the shorts,
        // or near the middle in front of the chest to look at the hands.
        const bool shorts = style == "shorts";
        for (int s = 0; s < 2; ++s)
            SetHand(b, s, {Side(s) * (shorts ? 19.0f : 5.0f), shorts ? -38.0f : -6.0f, shorts ? 8.0f : 28.0f},
                    {-Side(s), -0.2f, 0.6f}, {shorts ? -Side(s) : 0.0f, 0.0f, shorts ? 0.0f : -1.0f},
                    {Side(s), -0.5f, -0.3f});
        b.headPitch = 12.0f;
    } else if (style == "shoulders") {
        b.spineTwist = 18.0f;
        b.headYaw = 20.0f;
        // The wrists rise with the shoulders, relative to the hanging arms that Stand set.
        b.hand[L].h.wrist.y += 6.0f;
        b.hand[R].h.wrist.y += 6.0f;
    } else if (style == "bounce") {
        b.root.y -= 9.0f;
        b.pitch = 4.0f;
    } else {
        b.headYaw = 38.0f;
        b.spineTwist = 10.0f;
    }
    const float dur = o.f("dur", 2.5f);
    *c = Keyed({a, b, At(b, dur * 0.6f), At(a, dur)}, kStand);
    return true;
}

// ---- stances ----

void DefenseArms(GenKey& k, float up)
{
    // up is added to the vertical part of the direction: 0 holds the arms a little below the
    // shoulders, 0.25 almost level with them.
    for (int s = 0; s < 2; ++s)
        Arm(k, s, {Side(s) * 0.85f, -0.3f + up, 0.45f}, 0.9f, {Side(s) * 0.3f, 0.2f, 1.0f}, {0.0f, 0.0f, 1.0f},
            {0.0f, -0.6f, -0.4f});
}

bool Stance(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    // The default is a defender who can reach; the styles that only wait or box out take kReach
    // away again.
    uint32_t props = kStand | kReach;
    GenKey k = Ready(0.0f, 22.0f, 24.0f);
    DefenseArms(k, 0.0f);
    if (style == "defense_high") {
        // Assigning a new key throws away the arms set above, so a style that starts again from
        // Ready has to set them again.
        k = Ready(0.0f, 16.0f, 22.0f);
        DefenseArms(k, 0.0f);
        Arm(k, R, {-0.2f, 1.0f, 0.3f}, 0.95f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    } else if (style == "defense_wide") {
        k = Ready(0.0f, 20.0f, 30.0f);
        DefenseArms(k, 0.1f);
    } else if (style == "defense_low") {
        k = Ready(0.0f, 30.0f, 26.0f);
        DefenseArms(k, -0.1f);
    } else if (style == "defense_shift") {
        // Keeps the default stance and moves only the hips, over feet that stay where they are.
        k.root.x += 6.0f;
        k.lean = 5.0f;
    } else if (style == "guard" || style == "guard_fidget" || style == "guard_fidget2") {
        k = Ready(0.0f, 18.0f, 22.0f);
        DefenseArms(k, 0.25f);
        if (style == "guard_fidget2")
            k.headYaw = 10.0f;
    } else if (style == "charge") {
        k = Ready(0.0f, 10.0f, 18.0f);
        for (int s = 0; s < 2; ++s)
            SetHand(k, s, {-Side(s) * 6.0f, -30.0f, 18.0f}, {-Side(s), 0.2f, 0.3f}, {0.0f, 0.0f, -1.0f},
                    {Side(s), -0.3f, 0.0f});
    } else if (style == "contest") {
        k = Ready(0.0f, 8.0f, 18.0f);
        ArmsUp(k, 10.0f);
    } else if (style == "body" || style == "body_big") {
        k = Ready(0.0f, style == "body" ? 18.0f : 14.0f, 24.0f);
        // The right forearm across, pressing forward at the chest; the left out.
        SetHand(k, R, {6.0f, 6.0f, 38.0f}, {1.0f, 0.1f, 0.2f}, {0.0f, 0.0f, 1.0f}, {-1.0f, -0.2f, 0.0f});
        Arm(k, L, {0.8f, -0.2f, 0.5f}, 0.9f, {0.3f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
    } else if (style == "hands_up") {
        k = Stand();
        for (int s = 0; s < 2; ++s)
            Arm(k, s, {Side(s) * 0.35f, 0.55f, 0.75f}, 0.95f, {0.0f, 1.0f, 0.2f}, {0.0f, 0.0f, 1.0f});
        props = kStand;
    } else if (style == "hands_forward") {
        k = Ready(0.0f, 12.0f, 20.0f);
        Arm(k, R, {-0.2f, 0.2f, 1.0f}, 0.95f, {0.0f, 0.3f, 1.0f}, {0.0f, 0.0f, 1.0f});
        Arm(k, L, {0.3f, -0.1f, 1.0f}, 0.85f, {0.0f, 0.3f, 1.0f}, {0.0f, 0.0f, 1.0f});
        props = kStand;
    } else if (style.rfind("rebound", 0) == 0) {
        // Boxing out: low and wide, elbows out, hands up.
        k = Ready(0.0f, 26.0f, style == "rebound_wide" ? 32.0f : 27.0f);
        // This branch takes every style that begins with "rebound"; "rebound_arms" differs in its
        // higher arms, "rebound_wide" in its wider feet.
        for (int s = 0; s < 2; ++s)
            Arm(k, s, {Side(s) * 0.9f, style == "rebound_arms" ? 0.6f : 0.2f, 0.3f}, 0.75f, {0.0f, 1.0f, 0.2f},
                {0.0f, 0.0f, 1.0f}, {0.4f, -0.6f, 0.0f});
        props = kStand;
    } else if (style == "lane") {
        k = Ready(0.0f, 20.0f, 20.0f);
        // Added to what Ready gave for a drop of 20, so pitch and bend both come to 18.
        k.pitch += 12.0f;
        k.bend += 14.0f;
        HandsOnKnees(k);
        props = kStand;
    } else if (style == "jumpball") {
        // Waiting for the toss: knees bent, the right arm ready.
        k = Ready(0.0f, 16.0f, 18.0f);
        Arm(k, R, {-0.3f, -0.6f, 0.4f}, 0.9f, {0.0f, -1.0f, 0.3f}, {0.0f, 0.0f, 1.0f});
        k.headPitch = -15.0f;
        props = kStand;
    } else if (style == "lane_wait") {
        k = Stand();
        HandOnHip(k, L);
        HandOnHip(k, R);
        props = kStand;
    } else if (style == "guard_clap" || style == "guard_slap" || style == "guard_point") {
        // A one-shot fidget from the guard stance.
        GenKey a = Ready(0.0f, 18.0f, 22.0f);
        DefenseArms(a, 0.25f);
        // These styles play once, out to b at 0.5 s and back to a at 1.2 s, and return before the
        // breathing loop below.
        GenKey b = At(a, 0.5f);
        if (style == "guard_clap")
            for (int s = 0; s < 2; ++s)
                SetHand(b, s, {Side(s) * 3.0f, -4.0f, 34.0f}, {0.0f, 0.6f, 0.8f}, {-Side(s), 0.0f, 0.0f},
                        {Side(s), -0.5f, -0.4f});
        else if (style == "guard_slap") {
            // Lowered before the hands are placed: their height of -root.y + 24 is measured from
            // the root and means 24 above the floor.
            b.root.y -= 14.0f;
            b.pitch += 18.0f;
            for (int s = 0; s < 2; ++s)
                SetHand(b, s, {Side(s) * 22.0f, -b.root.y + 24.0f, 40.0f}, {0.0f, -0.3f, 1.0f}, {0.0f, -1.0f, 0.0f},
                        {Side(s), 0.0f, -0.3f}, true);
        } else {
            Arm(b, R, {-0.6f, 0.1f, 0.8f}, 0.98f, {-0.6f, 0.1f, 0.8f}, {0.0f, -1.0f, 0.0f});
            b.headYaw = -30.0f;
        }
        *c = Keyed({a, b, At(a, 1.2f)}, kStand | kReach);
        return true;
    }
    // Without a positive dur the stance loops; with one it plays once. Breathing makes a looping
    // clip, so the flag is set again after it.
    const bool loops = o.f("dur", 0.0f) <= 0.0f;
    *c = Breathing(k, o.f("dur", 1.6f), props, 0.7f);
    c->loops = loops;
    return true;
}

bool Slide(const Opts& o, GenClip* c, std::string*)
{
    // A defensive slide: the gait of a low shuffle with the arms out.
    Gait g = WalkGait(o.f("speed", 250.0f), 0.5f);
    // The default of 90 degrees moves the body sideways while it keeps facing ahead.
    g.travel = o.f("dir", 90.0f);
    // As low as the default stance, whose drop is also 22, so that the two fit together.
    g.height = kStandHeight - 22.0f;
    g.width = 20.0f;
    g.lift = 6.0f;
    g.lean = 0.0f;
    *c = WithArms(GaitClip(g, kWalk | kReach), [](GenKey& k, float) {
        k.pitch = 6.0f;
        DefenseArms(k, 0.0f);
    });
    return true;
}

} // namespace

// The null name ends the table; the search in AnimArch_Build stops on it, so new entries go before
// it.
const Archetype kMoveArchetypes[] = {
    {"idle", Idle},           {"sit", Sit},   {"kneel", Kneel}, {"posture", Posture}, {"walk", Walk},
    {"run", Run},             {"walk_turn", WalkTurn}, {"turn", Turn}, {"pivot", Pivot}, {"idle_ball", IdleBall},
    {"fidget", Fidget},       {"stance", Stance}, {"slide", Slide}, {nullptr, nullptr},
};

} // namespace animarch

// Looks the archetype up by name in the three tables in turn and lets its builder fill *out. The
// first match decides, so a name repeated in a later table is never reached. False comes with a
// text in *error, either from here for an unknown name or from the builder.
bool AnimArch_Build(const AnimTableRow& row, GenClip* out, std::string* error)
{
    using namespace animarch;
    for (const Archetype* table : {kMoveArchetypes, kBallArchetypes, kActorArchetypes})
        for (const Archetype* a = table; a->name; ++a)
            if (row.archetype == a->name) {
                *out = GenClip{};
                // The clip was emptied just before, so nothing of an earlier build is left in
                // fields that the builder does not set.
                const Opts o{row};
                if (!a->build(o, out, error))
                    return false;
                return true;
            }
    *error = "no clip is made for the archetype '" + row.archetype + "'";
    return false;
}
