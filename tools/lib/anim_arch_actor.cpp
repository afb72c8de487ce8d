// The archetypes of contact, falls and reactions, gestures and celebrations,
// two-actor scenes, the officials, coaches, cheerleaders and bench, post play,
// screens and pushes.
#include "lib/anim_arch_kit.h"

namespace animarch {
namespace {

// ---- contact and falls ----

bool Hit(const Opts& o, GenClip* c, std::string*)
{
    // Knocked away from where the hit comes from, arms out, then steady.
    const float from = o.f("from", 0.0f);
    const bool shove = o.is("style", "shove");
    // Dir(from + 180) points along the line of the blow, so from = 0, a hit from straight ahead,
    // drives the body backwards. A shove carries it 60 units and a plain hit 35. The two steps
    // below take 0.6 and 0.4 of that distance, which adds up to the whole of it, so the closing
    // stand at Moved(away) must use the same vector or the feet would slide at the end.
    const PoseVec away = Dir(from + 180.0f) * (shove ? 60.0f : 35.0f);
    const PoseVec lean = Pose_TurnY({0.0f, 0.0f, 1.0f}, from + 180.0f);
    GenKey a = Stand(0.0f);
    // The left side is +x here, so a push toward +x steps first with the left foot and any other
    // with the right. The foot on the side of travel leads and the legs do not cross.
    GenKey b = StepTo(a, 0.25f, away * 0.6f, lean.x > 0.0f ? L : R);
    // The unit vector splits the tilt between the two axes: a hit from the front has z = -1 and
    // tips the body back by 14, one from the side goes almost wholly into lean.
    b.pitch = lean.z * 14.0f;
    b.lean = lean.x * 14.0f;
    for (int s = 0; s < 2; ++s)
        Arm(b, s, {Side(s) * 0.9f, 0.1f, -lean.z * 0.3f}, 0.9f, {Side(s), 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    GenKey m = StepTo(b, 0.5f, away * 0.4f, lean.x > 0.0f ? R : L);
    // The second step has copied the tilt from b, so scaling by 0.4 leaves 5.6 of the 14 before
    // the last key stands upright.
    m.pitch *= 0.4f;
    m.lean *= 0.4f;
    *c = Keyed({a, b, m, At(Moved(Stand(), away), 0.9f)}, kReaction);
    // The reaction is marked as ended at 0.6, before the last key at 0.9, so the remaining time is
    // only settling.
    Mark(*c, {{kEnd, 0.6f}});
    return true;
}

// Where a fall ends: on the back for a hit from the front half, on the front
// for one from behind, turned to face the hit.
GenKey FallEnd(float from, float t, float* turn, bool* onBack)
{
    *onBack = std::fabs(std::remainder(from, 360.0f)) < 100.0f;
    *turn = std::clamp(std::remainder(*onBack ? from : from + 180.0f, 360.0f), -80.0f, 80.0f);
    // The same 40 units are used by AirHit for its standing end, so both of its endings finish at
    // the same distance from the hit.
    const PoseVec away = Dir(from + 180.0f) * 40.0f;
    GenKey k = Moved(Lying(t, *onBack), away, *turn);
    // The time is set once more after Moved, so the returned key carries the caller's t whatever
    // the move does with it.
    k.t = t;
    return k;
}

// A player falling with the ball keeps it in both hands: before the chest on
// the way down and lying on the back, out past the head lying on the front.
void HoldThrough(GenKey* fallingA, GenKey* fallingB, GenKey* lying, bool onBack)
{
    // Either falling key may be null and is then skipped, but the lying key is dereferenced
    // without a test and has to exist. The keys are changed in place, so this must run before they
    // are copied into a clip or into a later At().
    for (GenKey* k : {fallingA, fallingB})
        if (k)
            BallInHands(*k, {0.0f, -8.0f, 30.0f});
    BallInHands(*lying, onBack ? PoseVec{0.0f, -8.0f, 30.0f} : PoseVec{0.0f, 50.0f, -5.0f});
}

// Builds stand, stagger, half-way down, lying and a held lying key. FallEnd decides back or front
// first, because the signs of the pitch and the arms on the way down depend on it. With from = 0
// the player ends on the back with no turn, and with from = 180 on the front with no turn.
bool Fall(const Opts& o, GenClip* c, std::string*)
{
    const float from = o.f("from", 0.0f);
    const bool ball = o.f("ball", 0.0f) > 0.0f;
    float turn = 0.0f;
    bool onBack = true;
    GenKey a = Stand(0.0f);
    if (ball)
        BallInHands(a, {0.0f, -8.0f, 30.0f});
    GenKey end = FallEnd(from, 1.0f, &turn, &onBack);
    const PoseVec away = Dir(from + 180.0f) * 30.0f;
    // The stagger goes 30 units along the same line on which FallEnd puts the body 40 units out,
    // so the fall keeps moving away from the hit and never doubles back.
    GenKey b = StepTo(a, 0.3f, away, R);
    // Negative pitch tips backwards, so a fall on the back starts at -18 and goes to -45, and one
    // on the front starts at 22 and goes to 50.
    b.pitch = onBack ? -18.0f : 22.0f;
    for (int s = 0; s < 2; ++s)
        Arm(b, s, {Side(s) * 0.8f, 0.3f, onBack ? 0.4f : -0.3f}, 0.9f, {Side(s), 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    // Sitting down hard on the way (back) or onto the knees (front).
    GenKey m = At(b, 0.7f);
    // The root is taken 0.6 of the way from the stagger to the lying place, then its height is
    // replaced with 48. The blended height would follow a straight line to the floor, without a
    // stop at sitting or kneeling height.
    m.root = Pose_Lerp(b.root, end.root, 0.6f);
    m.root.y = 48.0f;
    m.pitch = onBack ? -45.0f : 50.0f;
    // Most of the final turn is made before the body is down, which leaves 0.3 of it for the last
    // stretch to the floor.
    m.yaw = turn * 0.7f;
    if (ball)
        HoldThrough(&b, &m, &end, onBack);
    *c = Keyed({a, b, m, end, At(end, 1.7f)}, kReaction);
    // The fall mark lies between the half-way key at 0.7 and the lying key at 1.0. If those keys
    // move, this time has to move with them.
    Mark(*c, {{kFall, 0.75f}, {kEnd, 1.4f}});
    if (ball)
        Mark(*c, {{kBallBoth, 0.0f}});
    return true;
}

// Starts in the air with the arms up, is struck at 0.1 and touches down at 0.45. From there it
// either falls, with the end pose from FallEnd, or recovers to a stand. The ball, when there is
// one, is held high until the landing and before the chest after it.
bool AirHit(const Opts& o, GenClip* c, std::string*)
{
    const float from = o.f("from", 0.0f);
    const bool fall = o.f("fall", 0.0f) > 0.0f, ball = o.f("ball", 0.0f) > 0.0f;
    const bool spun = o.is("style", "spun");
    const PoseVec away = Dir(from + 180.0f) * 40.0f;
    GenKey a = Stand(0.0f);
    Airborne(a, 48.0f);
    for (int s = 0; s < 2; ++s)
        Arm(a, s, {Side(s) * 0.5f, 0.7f, 0.3f}, 0.9f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    if (ball)
        BallInHands(a, {0.0f, 30.0f, 24.0f});
    // Copying the airborne key keeps the height, the raised arms and the ball hold, so only place,
    // turn, time and lean change at the moment of contact.
    GenKey hit = Moved(a, away * 0.3f, spun ? -25.0f : 0.0f);
    hit.t = 0.1f;
    hit.lean = Dir(from + 180.0f).x * 12.0f;
    // The landing is built from a fresh Ready pose, since a copy of the first key would still be
    // airborne. Its turn of -60 continues the -25 of the contact key.
    GenKey land = At(Moved(Ready(0.0f, 18.0f, 22.0f), away * 0.7f, spun ? -60.0f : 0.0f), 0.45f);
    std::vector<GenKey> keys{a, hit, land};
    if (fall) {
        float turn = 0.0f;
        bool onBack = true;
        // The end pose takes its turn from FallEnd, so for a spun fall the turn of -60 lasts only
        // to the landing key.
        GenKey end = FallEnd(from, 1.1f, &turn, &onBack);
        if (ball)
            HoldThrough(&keys[1], &keys[2], &end, onBack);
        // The end key is pushed after HoldThrough has changed it, so both this one and the copy
        // held until 1.6 have the ball. The pointers into the vector are used only during that
        // call, so growing the vector here cannot leave one dangling.
        keys.push_back(end);
        keys.push_back(At(end, 1.6f));
    } else {
        // Without a fall the player keeps the landing's turn, so he stands up as he landed and
        // does not swing back to face the hit.
        keys.push_back(At(Moved(Stand(), away, spun ? -60.0f : 0.0f), 1.1f));
        if (ball)
            for (size_t i = 2; i < keys.size(); ++i)
                BallInHands(keys[i], {0.0f, -8.0f, 30.0f});
    }
    *c = Keyed(keys, kReaction);
    Mark(*c, {{kStart, 0.1f}, {kLand, 0.45f}});
    if (fall)
        Mark(*c, {{kFall, 0.8f}, {kEnd, 1.3f}});
    if (ball)
        Mark(*c, {{kBallBoth, 0.0f}});
    return true;
}

// Two forward steps of 40 and 25 add up to the 65 at which the last Ready key stands. Change one
// of the three and the player slides during the recovery.
bool Stumble(const Opts&, GenClip* c, std::string*)
{
    GenKey a = Ready(0.0f, 12.0f, 18.0f);
    GenKey b = StepTo(a, 0.35f, {0.0f, 0.0f, 40.0f}, L);
    b.pitch = 24.0f;
    b.bend = 14.0f;
    // Only the left arm is thrown out for balance. The other one is left as StepTo carried it
    // over, and WithDribble is applied to the finished clip afterwards.
    Arm(b, L, {0.9f, 0.2f, 0.3f}, 0.9f, {1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    GenKey m = StepTo(b, 0.7f, {0.0f, 0.0f, 25.0f}, R);
    m.pitch = 10.0f;
    *c = Keyed({a, b, m, At(Moved(Ready(0.0f, 10.0f, 18.0f), {0.0f, 0.0f, 65.0f}), 1.2f)}, kReaction);
    // The dribble loses its rhythm: one high bounce, then a low one.
    Dribble d;
    d.period = 0.55f;
    *c = WithDribble(*c, d);
    Mark(*c, {{kEnd, 0.8f}});
    return true;
}

// Goes from lying through a half-raised pose and a crouch to standing, with an optional gesture to
// finish. Any value of "from" other than "front" counts as lying on the back. The clip ends at
// 1.6, or at 2.5 with a gesture.
bool GetUp(const Opts& o, GenClip* c, std::string*)
{
    const bool onBack = !o.is("from", "front");
    const std::string style = o.style();
    GenKey a = Lying(0.0f, onBack);
    // Sit up (or push up onto the knees), then a crouch, then stand.
    GenKey m = Stand(0.6f);
    if (onBack) {
        // The hips stay low at z = 20 while the feet are set far ahead at 60 and 55, and the hands
        // go down behind the body to push.
        m.root = {0.0f, 40.0f, 20.0f};
        m.pitch = -20.0f;
        m.foot[L] = {14.0f, kAnkle, 60.0f};
        m.foot[R] = {-14.0f, kAnkle, 55.0f};
        for (int s = 0; s < 2; ++s)
            SetHand(m, s, {Side(s) * 24.0f, -28.0f, -18.0f}, {0.0f, -1.0f, -0.3f}, {0.0f, -1.0f, 0.0f},
                    {Side(s), 0.0f, -0.5f}, true);
    } else {
        // The mirror of the other case: hips higher, feet behind, hands down in front.
        m.root = {0.0f, 55.0f, -20.0f};
        m.pitch = 45.0f;
        m.foot[L] = {12.0f, 14.0f, -55.0f};
        m.foot[R] = {-12.0f, 14.0f, -50.0f};
        // The feet are raised to 14 and pitched by 60 so that the toes carry the weight while the
        // knees are down.
        m.footPitch[L] = m.footPitch[R] = 60.0f;
        for (int s = 0; s < 2; ++s)
            SetHand(m, s, {Side(s) * 20.0f, -42.0f, 30.0f}, {0.0f, -1.0f, 0.3f}, {0.0f, -1.0f, 0.0f},
                    {Side(s), 0.0f, -0.5f}, true);
    }
    GenKey crouch = At(Ready(0.0f, 32.0f, 18.0f), 1.1f);
    // The crouch is placed near the feet of the half-raised pose, which lie ahead when getting up
    // from the back and behind when getting up from the front. The hips therefore move over the
    // feet.
    crouch.root.z = onBack ? 40.0f : -30.0f;
    // The feet follow the root to its new z, because only root.z was changed above. Left alone
    // they would stay near the origin, 30 or 40 units away from the hips.
    for (int s = 0; s < 2; ++s)
        crouch.foot[s].z = crouch.root.z + 1.0f;
    // The stand takes its z from the crouch, so the last rise is straight up.
    GenKey up = At(Moved(Stand(), {0.0f, 0.0f, crouch.root.z}), 1.6f);
    std::vector<GenKey> keys{a, m, crouch, up};
    if (style == "call" || style == "protest" || style == "point") {
        GenKey g = At(up, 2.1f);
        if (style == "point")
            Arm(g, R, {-0.3f, 0.3f, 1.0f}, 0.98f, {0.0f, 0.3f, 1.0f}, {1.0f, 0.0f, 0.0f});
        else
            for (int s = 0; s < 2; ++s)
                Arm(g, s, {Side(s) * 0.7f, 0.2f, 0.7f}, 0.9f, {Side(s) * 0.3f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.2f});
        keys.push_back(g);
        // The arms return to the plain stand at 2.5, which gives the clip the same last pose as
        // the version without a gesture.
        keys.push_back(At(up, 2.5f));
    }
    *c = Keyed(keys, 0);
    return true;
}

// Changes one still pose according to the style and lets Breathing animate it. A style that is not
// listed keeps the plain lying pose.
bool Injured(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    GenKey k = Lying(0.0f, !o.is("from", "front"));
    if (style == "knee" || style == "ankle") {
        // The left knee pulled up, both hands on it (or the ankle).
        k.foot[L] = {14.0f, kAnkle, style == "knee" ? 40.0f : 30.0f};
        // The hands are centred on x = 6 and spread by 6, giving 12 for the left and 0 for the
        // right, so they close on the left leg from both sides.
        for (int s = 0; s < 2; ++s)
            SetHand(k, s, {6.0f + Side(s) * 6.0f, style == "knee" ? 40.0f : 20.0f, style == "knee" ? 42.0f : 30.0f},
                    {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {Side(s), 0.0f, 0.0f}, true);
    } else if (style == "sit") {
        // Seated replaces the whole lying key, so "from" has no effect for this style. The root
        // then drops to 14 and the feet go out to 80 and 75, which makes it a seat on the floor
        // with the legs stretched.
        k = Seated(0.0f);
        k.root.y = 14.0f;
        k.foot[L] = {14.0f, kAnkle - 2.0f, 80.0f};
        k.foot[R] = {-14.0f, kAnkle - 2.0f, 75.0f};
        k.bend = 20.0f;
        k.headPitch = 25.0f;
        SetHand(k, R, {-6.0f, 58.0f, 18.0f}, {0.0f, 1.0f, 0.3f}, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}, true);
    }
    *c = Breathing(k, 3.0f, 0, 1.5f);
    return true;
}

// ---- gestures, celebrations ----

// The arms (and a little of the body) of a named gesture at its height.
void GestureArms(GenKey& k, const std::string& g, float t)
{
    // A wave of 2.5 cycles per unit of time, evaluated only at the keys. At t = 0.25 it has run
    // 0.625 of a cycle and gives about -0.71, at t = 0.9 it has run 2.25 and gives 1. Spacing the
    // keys differently changes the visible rhythm, and a caller passing 0 gets the middle
    // position.
    const float beat = std::sin(t * 2.0f * kPi * 2.5f);
    if (g == "protest" || g == "arms_out" || g == "shrug") {
        for (int s = 0; s < 2; ++s)
            Arm(k, s, {Side(s) * 0.8f, g == "protest" ? 0.1f : -0.3f, 0.6f}, 0.85f, {Side(s) * 0.4f, 0.3f, 1.0f},
                {0.0f, 1.0f, 0.3f});
        if (g == "shrug")
            k.headPitch = -6.0f;
        // A half step toward the person addressed. The key is changed by adding, so the caller has
        // to pass a fresh copy for each beat or the shift would build up.
        if (g == "protest")
            k.root.z += 8.0f;
    } else if (g == "head_shake" || g == "look_around") {
        // Both gestures turn the head with the beat, by up to 25 for a shake and 45 for a look
        // around.
        k.headYaw = (g == "head_shake" ? 25.0f : 45.0f) * beat;
        if (g == "head_shake")
            k.headPitch = 10.0f;
    } else if (g == "hands_on_head") {
        for (int s = 0; s < 2; ++s)
            SetHand(k, s, {Side(s) * 12.0f, 36.0f, 8.0f}, {-Side(s), 0.3f, 0.0f}, {0.0f, -1.0f, 0.0f},
                    {Side(s), 0.3f, 0.2f});
        k.headPitch = 12.0f;
    } else if (g == "hands_on_hips") {
        HandOnHip(k, L);
        HandOnHip(k, R);
    } else if (g == "hands_on_knees") {
        // These three lines add to the pose that was passed in, so a crouched key folds further
        // than a standing one. The hands are put on the knees last, once the body has its final
        // bend.
        k.root.y -= 14.0f;
        k.pitch += 22.0f;
        k.bend += 20.0f;
        HandsOnKnees(k);
    } else if (g == "clap") {
        // Maps the beat from -1..1 to 0..1, so each hand stays between 3 and 15 units from the
        // middle line and the hands never cross.
        const float a = 0.5f + 0.5f * beat;
        for (int s = 0; s < 2; ++s)
            SetHand(k, s, {Side(s) * (3.0f + 12.0f * a), 2.0f, 34.0f}, {0.0f, 0.6f, 0.8f}, {-Side(s), 0.0f, 0.0f},
                    {Side(s), -0.5f, -0.4f});
    } else if (g == "fist_pump") {
        Arm(k, R, {-0.3f, 0.5f + 0.3f * beat, 0.4f}, 0.7f, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    } else if (g == "hands_up" || g == "hand_up") {
        if (g == "hands_up")
            ArmsUp(k, 30.0f);
        else
            Arm(k, R, {-0.2f, 1.0f, 0.1f}, 0.98f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    } else if (g == "wipe" || g == "shorts") {
        // One reach with two heights: 34 for the wipe and -38 for the shorts.
        SetHand(k, R, {-18.0f, g == "wipe" ? 34.0f : -38.0f, g == "wipe" ? 14.0f : 8.0f}, {1.0f, 0.2f, 0.3f},
                {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f});
    } else if (g == "stretch") {
        ArmsUp(k, 10.0f);
        k.bend = -6.0f;
    } else if (g == "breath") {
        k.bend = -5.0f + 4.0f * beat;
        k.headPitch = -10.0f;
    } else if (g == "point" || g == "point_side" || g == "wave_on" || g == "wave") {
        // The two waves share a direction whose forward part swings with the beat between 0.1 and
        // 0.7, while the points stay still. The vector also serves as the finger direction, so the
        // hand continues the line of the arm.
        const PoseVec d = g == "point" ? PoseVec{-0.2f, 0.2f, 1.0f}
                          : g == "point_side" ? PoseVec{-1.0f, 0.2f, 0.3f}
                                              : PoseVec{-0.4f, 0.9f, 0.4f + 0.3f * beat};
        Arm(k, R, d, 0.98f, d, {0.0f, -0.5f, 0.5f});
        if (g == "point_side")
            k.headYaw = -40.0f;
    }
}

bool Gesture(const Opts& o, GenClip* c, std::string*)
{
    const std::string g = o.s("g", "shrug"), ball = o.s("ball");
    const float run = o.f("run", 0.0f), dur = o.f("dur", 1.8f);
    std::vector<GenKey> keys;
    GenKey a = Stand(0.0f);
    // Coming in running: the strides shorten to a stop.
    if (run > 0.0f) {
        float z = 0.0f;
        a.root.y -= 6.0f;
        a.pitch = 8.0f;
        keys.push_back(a);
        GenKey k = a;
        for (int i = 1; i <= 3; ++i) {
            const float t = 0.2f * float(i);
            // The speed falls in a straight line that would reach zero at 0.65, just after the
            // third step at 0.6, so each step still goes forward. With run = 200 the steps are
            // about 27.7, 15.4 and 3.1 units.
            const float v = run * (1.0f - t / 0.65f);
            z += v * 0.2f;
            k = StepTo(k, t, {0.0f, 0.0f, v * 0.2f}, i % 2 ? R : L);
            k.pitch = 8.0f * (1.0f - t / 0.6f);
            keys.push_back(k);
        }
        // The stand is put 10 units beyond the last step, and a then serves as the base of the
        // gesture keys, so the gesture happens where the run stopped. The stand itself is not
        // pushed: the next key is the first beat at 1.0.
        a = At(Moved(Stand(), {0.0f, 0.0f, z + 10.0f}), 0.75f);
    } else {
        keys.push_back(a);
    }
    const float t0 = run > 0.0f ? 0.75f : 0.0f;
    // Any other value of "ball", including none, leaves the hands as they are.
    auto holdBall = [&](GenKey& k) {
        if (ball == "R")
            BallAtHip(k, R);
        else if (ball == "B")
            BallInHands(k, {0.0f, -8.0f, 30.0f});
    };
    for (GenKey& k : keys)
        holdBall(k);
    const int beats = 4;
    for (int i = 0; i <= beats; ++i) {
        // The five beats start 0.25 after t0 and stop 0.25 before the end, leaving time to move in
        // and out. By default and without a run they fall at 0.25, 0.575, 0.9, 1.225 and 1.55. dur
        // has to be above 0.5 for these times to rise.
        const float t = t0 + 0.25f + (dur - 0.5f) * float(i) / float(beats);
        GenKey k = At(a, t);
        // Names starting with "ball_" are dealt with here and not passed on to GestureArms, which
        // has no branch for them.
        if (g.rfind("ball_", 0) == 0) {
            // With the ball: slapped, tucked, looked at or spun.
            holdBall(k);
            if (g == "ball_slap")
                HandOnBall(k, L, {-30.0f, -36.0f, 14.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.3f, 1.0f}, {1.0f, -0.3f, -0.3f});
            else if (g == "ball_tuck")
                k.headPitch = 14.0f;
            else if (g == "ball_drop" && i >= 2)
                Relax(k, L), Relax(k, R);
            else
                k.headPitch = 18.0f;
        } else {
            // The hold comes first so that the gesture can take over the arm it needs. In the
            // reverse order the hold would overwrite the gesture.
            holdBall(k);
            GestureArms(k, g, t);
        }
        keys.push_back(k);
    }
    GenKey end = At(a, t0 + dur);
    holdBall(end);
    keys.push_back(end);
    *c = Keyed(keys, 0);
    if (ball == "R")
        Mark(*c, {{kBallRight, 0.0f}});
    else if (ball == "B")
        Mark(*c, {{kBallBoth, 0.0f}});
    return true;
}

// Four keys 0.35 apart make the celebration, and the plain stand closes it at "dur". The last of
// the four is at 1.4, so dur has to be larger than that.
bool Celebrate(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    GenKey a = Stand(0.0f);
    std::vector<GenKey> keys{a};
    for (int i = 1; i <= 4; ++i) {
        const float t = 0.35f * float(i);
        GenKey k = At(a, t);
        // Alternates full and reduced strength, 1, 0.6, 1, 0.6, so that a held pose pulses. The
        // keys are copies of the stand, not of each other, so the changes do not pile up.
        const float beat = i % 2 ? 1.0f : 0.6f;
        if (style == "flex") {
            for (int s = 0; s < 2; ++s)
                Arm(k, s, {Side(s) * 1.0f, 0.3f, 0.1f}, 0.6f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f},
                    {0.6f, -0.8f, 0.0f});
            k.root.y -= 8.0f * beat;
        } else if (style == "shout") {
            k.headPitch = -20.0f;
            k.bend = -8.0f * beat;
            for (int s = 0; s < 2; ++s)
                Arm(k, s, {Side(s) * 0.9f, -0.4f, 0.3f}, 0.8f, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        } else if (style == "fist") {
            Arm(k, R, {-0.2f, 0.6f * beat, 0.5f}, 0.7f, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
        } else if (style == "point_up") {
            Arm(k, R, {-0.1f, 1.0f, 0.2f}, 0.98f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
            k.headPitch = -15.0f;
        } else if (style == "chest") {
            SetHand(k, R, {6.0f, 4.0f * beat, 16.0f}, {1.0f, 0.2f, 0.0f}, {0.0f, 0.0f, -1.0f}, {-1.0f, -0.3f, 0.0f});
        } else if (style == "jump") {
            ArmsUp(k, 25.0f);
            // Airborne at the first and third keys only, which gives two jumps with the feet down
            // at 0.7 and 1.4.
            if (i % 2)
                Airborne(k, 30.0f);
        } else if (style == "bow") {
            k.pitch = 30.0f * beat;
            k.bend = 15.0f * beat;
        } else if (style == "arms_up") {
            ArmsUp(k, 30.0f);
        } else if (style == "dance") {
            k.lean = 12.0f * (i % 2 ? 1.0f : -1.0f);
            k.root.x += 6.0f * (i % 2 ? 1.0f : -1.0f);
            for (int s = 0; s < 2; ++s)
                Arm(k, s, {Side(s) * 0.7f, 0.5f * beat, 0.4f}, 0.8f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        } else if (style == "wave") {
            Arm(k, R, {-0.4f, 0.9f, 0.3f * beat}, 0.95f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        } else {
            // An unknown style claps, so the clip always shows some celebration.
            GestureArms(k, "clap", t);
        }
        keys.push_back(k);
    }
    keys.push_back(At(a, o.f("dur", 1.9f)));
    *c = Keyed(keys, 0);
    return true;
}

// ---- two-actor scenes ----

bool Scene(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    const bool a = o.is("role", "a");
    const float h = o.height();
    // The partners are generated in separate calls, and both place the contact at this time. That
    // is what makes the hands meet, so it must not depend on the role or on the height.
    const float tc = 0.6f;
    GenKey k0 = Stand(0.0f);
    GenKey hit = At(k0, tc);
    std::vector<GenKey> keys{k0};
    float dur = 1.6f;
    if (style == "helpup_down" || style == "helpup_pull") {
        if (style == "helpup_down") {
            // On the back, a hand up; pulled to the feet.
            k0 = Lying(0.0f, true);
            hit = At(k0, tc);
            Arm(hit, R, {-0.3f, 0.6f, 0.9f}, 0.98f, {0.0f, 0.6f, 1.0f}, {0.0f, 1.0f, 0.0f});
            GenKey sit = At(hit, 1.2f);
            sit.root = {0.0f, 45.0f, 30.0f};
            sit.pitch = -10.0f;
            sit.foot[L] = {14.0f, kAnkle, 70.0f};
            sit.foot[R] = {-14.0f, kAnkle, 65.0f};
            // The list is rebuilt from the start, because it was first filled with the standing k0
            // and here the clip has to begin lying down. The helper's list likewise ends at 2.2,
            // so both partners finish together.
            keys = {k0, hit, sit, At(Moved(Stand(), {0.0f, 0.0f, 60.0f}), 2.2f)};
        } else {
            hit = Ready(tc, 30.0f, 26.0f);
            // The helper bends further before reaching down, so that his hand comes low enough to
            // meet the one held up from the floor.
            hit.pitch += 25.0f;
            hit.bend += 20.0f;
            HandTo(hit, R, {-4.0f, -40.0f, 60.0f});
            GenKey pull = At(Ready(0.0f, 8.0f, 24.0f), 1.3f);
            // He rocks back by 15 while pulling and returns to his place in the last stand.
            pull.root.z = -15.0f;
            keys = {k0, hit, pull, At(Stand(), 2.2f)};
        }
        *c = Keyed(keys, 0);
        Mark(*c, {{kBallRight, tc}});
        return true;
    }
    // The contact joint at the meeting point, in the body frame.
    const float y = h > 0.0f ? 55.0f : h < 0.0f ? -30.0f : 0.0f;
    if (style == "highfive") {
        Arm(hit, R, {-0.15f, 0.95f, 0.4f}, 0.98f, {0.0f, 1.0f, 0.1f}, {0.0f, 0.0f, 1.0f});
        // A negative height replaces the overhead reach with a lower one aimed forward. Zero and
        // positive heights share the high reach.
        if (h < 0.0f)
            Arm(hit, R, {-0.3f, 0.3f, 0.9f}, 0.98f, {0.0f, 0.7f, 1.0f}, {0.0f, 0.0f, 1.0f});
    } else if (style == "lowfive" || style == "handshake" || style == "sideslap") {
        const PoseVec d = style == "sideslap" ? PoseVec{-0.9f, -0.2f + y / 120.0f, 0.3f}
                                              : PoseVec{-0.15f, -0.5f + y / 100.0f, 0.9f};
        Arm(hit, R, d, 0.97f, d, style == "handshake" ? PoseVec{1.0f, 0.0f, 0.0f} : PoseVec{0.0f, 0.3f, 1.0f});
    } else if (style == "lowfive_left") {
        Arm(hit, L, {0.15f, -0.5f + y / 100.0f, 0.9f}, 0.97f, {0.15f, -0.5f, 0.9f}, {0.0f, 0.3f, 1.0f});
    } else if (style == "fistbump") {
        Arm(hit, R, {-0.1f, -0.2f, 1.0f}, 0.95f, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f});
    } else if (style == "chestbump") {
        hit.pitch = -10.0f;
        hit.bend = -10.0f;
        hit.root.z += 15.0f;
        ArmsUp(hit, 60.0f, 0.8f);
        // Only the actor with a positive height leaves the floor. The others bump with their feet
        // down.
        if (h > 0.0f)
            Airborne(hit, 35.0f);
    } else if (style == "pat" || style == "hug") {
        // A hand to the partner's back (left) or neck (right).
        if (style == "pat")
            Arm(hit, L, {0.3f, -0.2f, 1.0f}, 0.95f, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
        else
            Arm(hit, R, {-0.1f, 0.4f, 1.0f}, 0.95f, {0.0f, 0.2f, 1.0f}, {0.0f, -0.5f, 1.0f});
    } else if (style == "patted" || style == "hugged") {
        // The receiving side only tips the head and body a little, and the arms stay as they were
        // in the stand.
        hit.headPitch = 8.0f;
        hit.pitch = 4.0f;
    } else {
        // Talking at a distance: hands that explain, or listen.
        dur = 2.6f;
        // With no contact to match, the first pose may come later than tc. This branch also takes
        // every unlisted style, and it returns before the contact mark is added.
        hit.t = 0.9f;
        if (a)
            GestureArms(hit, style == "talk_point" ? "point" : "arms_out", 0.0f);
        else
            HandOnHip(hit, L), HandOnHip(hit, R);
        keys.push_back(hit);
        GenKey more = At(hit, 1.7f);
        // The shrug sets both arms again, so it replaces whatever the first pose did with them.
        // The listener keeps his hands on his hips through both keys.
        if (a)
            GestureArms(more, "shrug", 0.0f);
        keys.push_back(more);
        keys.push_back(At(k0, dur));
        *c = Keyed(keys, 0);
        return true;
    }
    keys.push_back(hit);
    // The contact pose is kept for another 0.15, so the hands stay together for a moment instead
    // of parting at once.
    keys.push_back(At(hit, tc + 0.15f));
    keys.push_back(At(k0, dur));
    *c = Keyed(keys, 0);
    Mark(*c, {{kBallRight, tc}});
    return true;
}

// ---- officials, coaches, cheerleaders, the bench ----

bool RefSignal(const Opts& o, GenClip* c, std::string*)
{
    const std::string sig = o.s("sig", "foul");
    GenKey a = Stand(0.0f);
    GenKey k = At(a, 0.5f);
    // Two poses of the signal, held in turn.
    GenKey k2 = At(a, 1.1f);
    auto up = [](GenKey& x, int s, PoseVec d, PoseVec fingers) {
        Arm(x, s, d, 0.98f, fingers, {0.0f, 0.0f, 1.0f});
    };
    if (sig == "foul" || sig == "foul_point" || sig == "stop_clock" || sig == "jump_ball") {
        up(k, R, {-0.1f, 1.0f, 0.1f}, {0.0f, 1.0f, 0.0f});
        // Copying after the arm is up is what keeps it up in the second pose. Copied earlier, the
        // arm would sink again.
        k2 = At(k, 1.1f);
        if (sig == "foul_point")
            up(k2, L, {0.4f, 0.1f, 1.0f}, {0.4f, 0.1f, 1.0f});
        if (sig == "jump_ball")
            up(k2, L, {0.1f, 1.0f, 0.1f}, {0.0f, 1.0f, 0.0f});
    } else if (sig == "block" || sig == "block_point") {
        HandOnHip(k, L);
        HandOnHip(k, R);
        k2 = At(k, 1.1f);
        if (sig == "block_point")
            up(k2, R, {-0.4f, 0.1f, 1.0f}, {-0.4f, 0.1f, 1.0f});
    } else if (sig == "charge" || sig == "charge_point" || sig == "push") {
        SetHand(k, R, {-10.0f, 0.0f, 40.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {-1.0f, -0.3f, -0.3f});
        k2 = At(k, 1.1f);
        // The push sets both hands, so it also replaces the right hand copied from k. The charge
        // signals only drive that hand further forward, from 40 to 58.
        if (sig == "push")
            for (int s = 0; s < 2; ++s)
                SetHand(k2, s, {Side(s) * 14.0f, 2.0f, 50.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f},
                        {Side(s), -0.3f, -0.3f});
        else
            SetHand(k2, R, {-12.0f, 4.0f, 58.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {-1.0f, -0.3f, -0.3f});
    } else if (sig == "travel" || sig == "closely_guarded") {
        // The fists rolled round each other.
        for (int s = 0; s < 2; ++s)
            SetHand(k, s, {Side(s) * 6.0f, s ? 6.0f : -4.0f, 34.0f}, {-Side(s), 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f},
                    {Side(s), -0.5f, -0.3f});
        k2 = At(k, 1.1f);
        // The wrists trade heights, 6 and -4 becoming -4 and 6. Only that one coordinate is
        // written, so the direction of fingers and palms stays as set above.
        for (int s = 0; s < 2; ++s)
            k2.hand[s].h.wrist.y = s ? -4.0f : 6.0f;
    } else if (sig == "goaltend" || sig == "direction" || sig == "backcourt" || sig == "basket_count" ||
               sig == "count" || sig == "no_basket") {
        // These signals share one sideways point. "no_basket" uses a lower, wider arm and brings
        // the other arm out in the second pose.
        const PoseVec d = sig == "no_basket" ? PoseVec{-1.0f, -0.1f, 0.2f} : PoseVec{-0.9f, 0.3f, 0.3f};
        up(k, R, d, d);
        k2 = At(k, 1.1f);
        if (sig == "no_basket")
            up(k2, L, {1.0f, -0.1f, 0.2f}, {1.0f, -0.1f, 0.2f});
    } else if (sig == "shot_clock" || sig == "whistle_point") {
        SetHand(k, R, {-8.0f, 44.0f, 8.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f});
        k2 = At(k, 1.1f);
    } else if (sig == "beckon" || sig == "timeout") {
        if (sig == "timeout") {
            SetHand(k, R, {-4.0f, 30.0f, 30.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {-1.0f, -0.2f, 0.0f});
            SetHand(k, L, {4.0f, 44.0f, 30.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
        } else {
            up(k, R, {-0.6f, 0.6f, 0.5f}, {-0.6f, 0.6f, 0.5f});
        }
        k2 = At(k, 1.1f);
        // The arm goes from stretched out to drawn in, with the fingers turned back, which makes
        // the beckoning movement.
        if (sig == "beckon")
            up(k2, R, {-0.5f, 0.3f, 0.2f}, {0.3f, 0.6f, -0.4f});
    } else if (sig == "reach") {
        up(k, R, {-0.2f, 1.0f, 0.3f}, {0.0f, 1.0f, 0.0f});
        k2 = At(k, 1.1f);
        SetHand(k2, R, {-8.0f, -10.0f, 34.0f}, {1.0f, -0.5f, 0.3f}, {0.0f, -1.0f, 0.0f}, {-1.0f, -0.2f, 0.0f});
    } else {
        // Fingers up (three points, seconds).
        ArmsUp(k, 35.0f);
        k2 = At(k, 1.1f);
    }
    *c = Keyed({a, k, k2, At(k2, 1.4f), At(a, 1.8f)}, 0);
    return true;
}

// Handles three kinds of part: a move into or out of a resting pose, the resting pose itself, and
// a reaction from the stand. They are tested in that order, so "crouch_in" is a transition while a
// plain "crouch" breathes.
bool Coach(const Opts& o, GenClip* c, std::string*)
{
    const std::string part = o.s("part", "hips");
    GenKey stand = Stand(0.0f);
    GenKey crouch = Ready(0.0f, 32.0f, 24.0f);
    crouch.pitch += 18.0f;
    crouch.bend += 16.0f;
    HandsOnKnees(crouch);
    GenKey fold = Stand(0.0f);
    SetHand(fold, L, {-8.0f, -14.0f, 20.0f}, {-1.0f, 0.1f, 0.2f}, {0.0f, 0.0f, -1.0f}, {1.0f, -0.3f, 0.0f});
    SetHand(fold, R, {9.0f, -11.0f, 22.0f}, {1.0f, 0.1f, 0.2f}, {0.0f, 0.0f, -1.0f}, {-1.0f, -0.3f, 0.0f});
    GenKey hips = Stand(0.0f);
    HandOnHip(hips, L);
    HandOnHip(hips, R);
    // Chosen by prefix, so "crouch", "crouch_in" and "crouch_out" use the same pose. Anything that
    // starts with neither word gets the hips pose.
    const GenKey* pose = part.rfind("crouch", 0) == 0 ? &crouch : part.rfind("fold", 0) == 0 ? &fold : &hips;
    // The length test has to come first. For a shorter string the unsigned subtraction would wrap
    // round and compare would throw std::out_of_range.
    const bool in = part.size() > 3 && part.compare(part.size() - 3, 3, "_in") == 0;
    const bool out = part.size() > 4 && part.compare(part.size() - 4, 4, "_out") == 0;
    // Uses the same pose object as the breathing clip below, so the end of "_in" and the start of
    // "_out" match the rest between them. "fold_in" goes from the stand at 0 to the folded arms at
    // 0.8, and "fold_out" goes the other way.
    if (in || out) {
        *c = Keyed({At(in ? stand : *pose, 0.0f), At(in ? *pose : stand, 0.8f)}, kStand);
        return true;
    }
    if (part == "crouch" || part == "fold" || part == "hips") {
        *c = Breathing(*pose, 3.0f, kStand, 0.8f);
        return true;
    }
    // A reaction on the sideline.
    GenKey a = Stand(0.0f);
    std::vector<GenKey> keys{a};
    for (int i = 1; i <= 4; ++i) {
        GenKey k = At(a, 0.4f * float(i));
        const float t = k.t;
        if (part == "clap")
            GestureArms(k, "clap", t);
        else if (part == "shout") {
            for (int s = 0; s < 2; ++s)
                SetHand(k, s, {Side(s) * 8.0f, 34.0f, 20.0f}, {-Side(s) * 0.3f, 0.3f, 1.0f}, {-Side(s), 0.0f, 0.0f},
                        {Side(s), -0.3f, -0.3f});
            // Each key starts from the stand again, so the coach leans in by 6 once and does not
            // creep forward with each key.
            k.root.z += 6.0f;
        } else if (part == "arms_up")
            ArmsUp(k, 35.0f);
        else if (part == "point")
            GestureArms(k, "point", t);
        else if (part == "head")
            GestureArms(k, "hands_on_head", t);
        else {
            // Any other part goes down into the crouch. This replaces the whole key, so the time
            // has to be given again.
            k = At(crouch, t);
        }
        keys.push_back(k);
    }
    keys.push_back(At(a, 2.0f));
    *c = Keyed(keys, 0);
    return true;
}

// All styles start and end with the hands on the hips. Odd and even keys take opposite sides or
// strengths, and a style that moves only one arm leaves the other hand on the hip.
bool Cheer(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    GenKey a = Stand(0.0f);
    HandOnHip(a, L);
    HandOnHip(a, R);
    std::vector<GenKey> keys{a};
    for (int i = 1; i <= 4; ++i) {
        GenKey k = At(a, 0.4f * float(i));
        const float side = i % 2 ? 1.0f : -1.0f;
        if (style == "kick") {
            // The leg goes up on the first and third keys. The even keys are untouched copies of
            // the stand, which brings the foot down between the kicks.
            if (i % 2) {
                k.foot[R] = {-11.0f, 80.0f, 55.0f};
                k.footPitch[R] = 40.0f;
            }
            ArmsUp(k, 60.0f);
        } else if (style == "arms_v") {
            ArmsUp(k, i % 2 ? 35.0f : 60.0f);
        } else if (style == "clap") {
            GestureArms(k, "clap", k.t);
        } else if (style == "pompom") {
            // The right arm rises on odd keys with x = -0.4 and the left on even keys with x =
            // 0.4, so the raised arm always points to its own side.
            Arm(k, i % 2 ? R : L, {side * -0.4f, 1.0f, 0.2f}, 0.98f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        } else if (style == "jump") {
            ArmsUp(k, 40.0f);
            if (i % 2)
                Airborne(k, 28.0f);
        } else if (style == "twist") {
            k.spineTwist = 30.0f * side;
            k.twist = 10.0f * side;
            for (int s = 0; s < 2; ++s)
                Arm(k, s, {Side(s), 0.1f, 0.1f}, 0.95f, {Side(s), 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        } else if (style == "arms_circle") {
            // The four keys are at 90, 180, 270 and 360 degrees: arms up, crossed inwards, down,
            // then outwards. The sideways part is multiplied by Side, so the two arms draw
            // mirrored circles.
            const float ang = float(i) * 90.0f;
            for (int s = 0; s < 2; ++s)
                Arm(k, s, {Side(s) * std::cos(Rad(ang)) * 0.8f, std::sin(Rad(ang)), 0.3f}, 0.95f, {0.0f, 1.0f, 0.0f},
                    {0.0f, 0.0f, 1.0f});
        } else {
            k.lean = 10.0f * side;
            k.root.x += 5.0f * side;
        }
        keys.push_back(k);
    }
    keys.push_back(At(a, 2.0f));
    *c = Keyed(keys, kStand);
    return true;
}

// Combines a seated pose, a standing one and a cheering one. Most parts start and finish in the
// seat, but "sit_down" starts on the feet and "big_cheer" ends on them. A part that is not listed
// stands up, cheers and sits again.
bool Bench(const Opts& o, GenClip* c, std::string*)
{
    const std::string part = o.s("part", "cheer");
    const GenKey seat = Seated(0.0f);
    GenKey up = Stand(0.0f);
    // The standing pose is moved forward with the feet at z = 12, so that the player rises in
    // front of the seat and not inside it.
    up.root.z = 10.0f;
    for (int s = 0; s < 2; ++s)
        up.foot[s].z = 12.0f;
    GenKey cheer = up;
    ArmsUp(cheer, 30.0f);
    if (part == "clap" || part == "arms_up") {
        GenKey k = seat;
        if (part == "clap")
            GestureArms(k, "clap", 0.0f);
        else
            ArmsUp(k, 30.0f);
        *c = Keyed({seat, At(k, 0.6f), At(k, 1.4f), At(seat, 2.0f)}, 0);
        return true;
    }
    if (part == "sit_down") {
        *c = Keyed({At(up, 0.0f), At(seat, 1.2f)}, 0);
        return true;
    }
    if (part == "big_cheer") {
        GenKey jump = cheer;
        Airborne(jump, 30.0f);
        *c = Keyed({seat, At(up, 0.6f), At(jump, 0.9f), At(cheer, 1.3f), At(cheer, 2.0f)}, 0);
        return true;
    }
    if (part == "stand_sit") {
        GenKey look = up;
        // The look is given at two times, 1.8 and 2.8, so it is held for 1.0 before he passes
        // through the plain stand and sits down.
        look.headYaw = 30.0f;
        HandOnHip(look, L);
        HandOnHip(look, R);
        *c = Keyed({seat, At(up, 0.8f), At(look, 1.8f), At(look, 2.8f), At(up, 3.2f), At(seat, 4.0f)}, 0);
        return true;
    }
    *c = Keyed({seat, At(up, 0.7f), At(cheer, 1.2f), At(cheer, 2.0f), At(up, 2.4f), At(seat, 3.0f)}, 0);
    return true;
}

// ---- post play ----

bool BackDown(const Opts& o, GenClip* c, std::string*)
{
    const bool post = !o.is("role", "def");
    const std::string style = o.style();
    const float turn = o.f("turn", 0.0f);
    // "power" and "pushed" share the 40 units, and "hold" stays in place. The distance is split
    // into 0.6 and 0.4, so 40 becomes steps of 24 and 16.
    const float push = style == "power" || style == "pushed" ? 40.0f : style == "hold" ? 0.0f : 25.0f;
    // The post player backs in (toward -z, his back to the defender behind
    // him); the defender leans into him and gives ground.
    GenKey a = Ready(0.0f, 22.0f, 26.0f);
    if (!post) {
        a.pitch += 10.0f;
        SetHand(a, R, {4.0f, 4.0f, 36.0f}, {1.0f, 0.1f, 0.2f}, {0.0f, 0.0f, 1.0f}, {-1.0f, -0.2f, 0.0f});
        Arm(a, L, {0.6f, 0.2f, 0.7f}, 0.85f, {0.2f, 0.4f, 1.0f}, {0.0f, 0.0f, 1.0f});
    } else {
        a.pitch -= 4.0f;
        // The free left arm reaches back toward the defender, which leaves the right side for the
        // ball.
        Arm(a, L, {0.8f, -0.1f, -0.4f}, 0.8f, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f});
    }
    // The partners start with opposite feet, left for the post player and right for the defender.
    GenKey bump = StepTo(a, 0.45f, {0.0f, 0.0f, -push * 0.6f}, post ? L : R);
    bump.yaw = turn * 0.5f;
    // Each presses into the other at the bump: the post player tips back by 6 and the defender
    // forward by 6.
    bump.pitch += post ? -6.0f : 6.0f;
    GenKey e = StepTo(bump, 1.0f, {0.0f, 0.0f, -push * 0.4f}, post ? R : L);
    e.yaw = turn;
    GenClip keyed = Keyed({a, bump, e}, post ? kPost : kPost | kReach);
    if (!post) {
        *c = keyed;
        return true;
    }
    if (style == "hold") {
        // The clip made above holds copies of the keys, so after putting the ball in the hands it
        // has to be built again from the changed keys.
        for (GenKey* k : {&a, &bump, &e})
            BallInHands(*k, {0.0f, -10.0f, 30.0f});
        *c = Keyed({a, bump, e}, kPost);
        Mark(*c, {{kBallBoth, 0.0f}});
        return true;
    }
    Dribble d;
    d.period = 0.5f;
    d.top = -32.0f;
    // The ball bounces at x = -32, on the right and away from the arm that holds off the defender.
    d.spot = {-32.0f, 0.0f, 24.0f};
    *c = WithDribble(keyed, d);
    return true;
}

// Turns by -100, or by -150 with "back", while stepping 70 units in the new direction, and comes
// up from the low step into a higher stance at 80.
bool DropStep(const Opts& o, GenClip* c, std::string*)
{
    const bool back = o.f("back", 0.0f) > 0.0f;
    const float turn = back ? -150.0f : -100.0f;
    // Pivot on the left foot, the right foot swung round toward the basket.
    GenKey a = Ready(0.0f, 22.0f, 24.0f);
    BallInHands(a, {0.0f, -10.0f, 30.0f});
    GenKey m = At(Moved(a, {}, turn * 0.5f), 0.35f);
    // Moved turns the feet along with the body, so the pivot foot is put back where it stood. Its
    // yaw follows by only 0.3 of the turn while the body has made 0.5: for -100 that is -30
    // against -50.
    m.foot[L] = a.foot[L];
    m.footYaw[L] = a.footYaw[L] + turn * 0.3f;
    GenKey step = At(Moved(a, Dir(turn) * 70.0f, turn), 0.7f);
    step.root.y -= 6.0f;
    step.foot[L] = {step.foot[L].x, kAnkle, step.foot[L].z};
    *c = Keyed({a, m, step, At(Moved(Ready(0.0f, 14.0f, 20.0f), Dir(turn) * 80.0f, turn), 1.1f)}, kPost);
    // The two window marks at 0.2 and 0.7 enclose the post-up marks, and the second falls on the
    // step key. These times belong to the keys above and have to be changed together with them.
    Mark(*c, {{kBallBoth, 0.0f}, {kWindow, 0.2f}, {kPostUpRate, 0.35f}, {kPostUpContact, 0.45f}, {kWindow, 0.7f}});
    return true;
}

// A guarding stance with both arms up, either breathing in place or shuffling one way. "side" set
// to "2" mirrors the movement, and any other value goes toward +x.
bool PostDefense(const Opts& o, GenClip* c, std::string*)
{
    const std::string part = o.s("part", "stance");
    const float side = o.is("side", "2") ? -1.0f : 1.0f;
    GenKey a = Ready(0.0f, 24.0f, 26.0f);
    a.pitch += 6.0f;
    for (int s = 0; s < 2; ++s)
        Arm(a, s, {Side(s) * 0.6f, 0.3f, 0.7f}, 0.85f, {0.0f, 0.5f, 1.0f}, {0.0f, 0.0f, 1.0f});
    if (part == "stance" || part == "hold") {
        *c = Breathing(a, 1.2f, kStand | kReach | kPost, 0.6f);
        return true;
    }
    // A shuffle step to the side (the answer turns a little as it goes).
    const float dur = part == "step" ? 0.7f : 0.6f;
    // The answer goes 50 units sideways and 15 back, the other shuffles 40 straight to the side.
    // The two steps take 0.6 and 0.4 of it.
    const PoseVec by{side * (part == "answer" ? 50.0f : 40.0f), 0.0f, part == "answer" ? -15.0f : 0.0f};
    // The foot on the side of travel moves first and the other closes up, so the feet never cross.
    GenKey m = StepTo(a, dur * 0.5f, by * 0.6f, side > 0.0f ? L : R);
    GenKey e = StepTo(m, dur, by * 0.4f, side > 0.0f ? R : L);
    if (o.is("style", "late"))
        e.yaw = side * 15.0f;
    *c = Keyed({a, m, e}, part == "step" ? kPost : kReach | kPost);
    return true;
}

// ---- screens and pushes ----

bool Screen(const Opts& o, GenClip* c, std::string*)
{
    // This pose is shared by all three parts, so the approach ends in the one that "set" and
    // "hold" start from. Each hand is put 4 units past the middle line, which crosses the arms
    // before the body.
    GenKey set = Ready(0.0f, 10.0f, 26.0f);
    for (int s = 0; s < 2; ++s)
        SetHand(set, s, {-Side(s) * 4.0f, -22.0f, 24.0f}, {-Side(s), -0.2f, 0.2f}, {0.0f, 0.0f, -1.0f},
                {Side(s), -0.3f, 0.0f});
    if (o.is("part", "set")) {
        *c = Keyed({set, At(set, 0.6f), At(set, 1.2f)}, kStand);
        return true;
    }
    if (o.is("part", "hold")) {
        *c = Breathing(set, 1.5f, kStand, 0.5f);
        return true;
    }
    // A jog in, turned by the sector's angle, and planted at the marker.
    const float turn = o.f("turn", 0.0f);
    GenKey a = Stand(0.0f);
    a.root.y -= 6.0f;
    a.pitch = 8.0f;
    GenKey m = StepTo(a, 0.3f, {0.0f, 0.0f, 70.0f}, R);
    m.yaw = turn * 0.5f;
    // The place is measured from the start of the clip, so the 110 includes the 70 of the jog
    // step. The set pose is planted at the full turn, after half of it in the step.
    GenKey plant = At(Moved(set, {0.0f, 0.0f, 110.0f}, turn), 0.6f);
    *c = Keyed({a, m, plant, At(plant, 0.9f)}, 0);
    // Has to equal the time of the plant key, since that is the moment at which the screener
    // stands still.
    Mark(*c, {{kArrive, 0.6f}});
    return true;
}

// Makes either side of the collision. The screener stays planted and only rocks, and any other
// role is the defender who runs into him and slides off to the side.
bool ScreenPair(const Opts& o, GenClip* c, std::string*)
{
    if (o.is("role", "screener")) {
        GenKey set = Ready(0.0f, 10.0f, 26.0f);
        for (int s = 0; s < 2; ++s)
            SetHand(set, s, {-Side(s) * 4.0f, -22.0f, 24.0f}, {-Side(s), -0.2f, 0.2f}, {0.0f, 0.0f, -1.0f},
                    {Side(s), -0.3f, 0.0f});
        GenKey hit = At(set, 0.3f);
        // Only the lean changes, so the feet stay set while the body gives. The tilt is gone again
        // by 0.7.
        hit.lean = o.is("side", "A") ? -6.0f : 6.0f;
        *c = Keyed({set, hit, At(set, 0.7f), At(set, 1.2f)}, kStand);
        return true;
    }
    // The defender runs into the screen, is held, and slides off it.
    const float quick = o.f("kind", 1.0f) >= 3.0f ? 0.8f : 1.0f;
    GenKey a = Ready(0.0f, 14.0f, 22.0f);
    a.pitch += 6.0f;
    GenKey hit = StepTo(a, 0.25f * quick, {0.0f, 0.0f, 12.0f}, R);
    hit.pitch = -4.0f;
    for (int s = 0; s < 2; ++s)
        Arm(hit, s, {Side(s) * 0.5f, 0.0f, 0.8f}, 0.6f, {0.0f, 0.5f, 1.0f}, {0.0f, 0.0f, 1.0f});
    GenKey held = At(hit, 0.6f * quick);
    // Side "A" slides off toward +x and any other toward -x. The contact key is repeated first, so
    // he is stopped for a moment before he gets past.
    GenKey off = StepTo(held, 1.2f * quick, {o.is("side", "A") ? 40.0f : -40.0f, 0.0f, 20.0f}, L);
    *c = Keyed({a, hit, held, off}, 0);
    // Comes shortly after the held key, so he is let go just as the sliding step begins.
    Mark(*c, {{kScreenRelease, 0.7f * quick}});
    return true;
}

// Draws both hands back, shoves with one or two of them in the direction "dir" and recovers. For a
// push on the run only the arms of these keys are used, laid over a running gait.
bool Push(const Opts& o, GenClip* c, std::string*)
{
    const float dir = o.f("dir", 0.0f);
    const bool air = o.f("air", 0.0f) > 0.0f;
    const int hands = o.hands();
    GenKey a = Ready(0.0f, 10.0f, 20.0f);
    GenKey cock = At(a, 0.22f);
    for (int s = 0; s < 2; ++s)
        SetHand(cock, s, {Side(s) * 14.0f, air ? 10.0f : -6.0f, 24.0f}, {0.0f, 1.0f, 0.2f}, {0.0f, 0.0f, 1.0f},
                {Side(s), -0.4f, -0.6f});
    GenKey shove = StepTo(cock, 0.35f, Dir(dir) * 25.0f, dir >= 0.0f ? L : R);
    // The body turns half way toward the target, 40 at most, and the arms make up the rest below.
    // For dir = 60 both turn by 30, for dir = 120 the body turns 40 and the arms 80.
    shove.yaw = std::clamp(dir * 0.5f, -40.0f, 40.0f);
    shove.pitch += 12.0f;
    for (int s = 0; s < 2; ++s) {
        // With one hand the left arm is skipped and stays as it was drawn back in the cock key,
        // while the right one pushes.
        if (hands != 2 && s == L)
            continue;
        const PoseVec d = Pose_TurnY({Side(s) * 0.15f, air ? 0.5f : 0.0f, 1.0f}, dir - shove.yaw);
        Arm(shove, s, d, 0.97f, {0.0f, 1.0f, 0.1f}, d);
    }
    std::vector<GenKey> keys{a, cock, shove, At(shove, 0.5f), At(Moved(a, Dir(dir) * 25.0f, shove.yaw), 0.9f)};
    *c = o.is("move", "run") ? WithArms(GaitClip([] {
                                  Gait g = RunGait(350.0f, 0.62f);
                                  // Matches the time of the last arm key, so the run and the push
                                  // end together.
                                  g.duration = 0.9f;
                                  g.endSpeed = 0.3f;
                                  return g;
                              }(), kJog),
                                        [keys](GenKey& k, float t) {
                                            // Finds the last key that is not later than t and
                                            // copies its hands without blending: at t = 0.3 that
                                            // is still the cock key from 0.22. The keys therefore
                                            // have to be in order of time. The list is captured by
                                            // value, so the callback does not depend on the local
                                            // vector.
                                            size_t i = 0;
                                            while (i + 1 < keys.size() && keys[i + 1].t <= t)
                                                ++i;
                                            for (int s = 0; s < 2; ++s)
                                                k.hand[s] = keys[i].hand[s];
                                        })
                             : Keyed(keys, 0);
    Mark(*c, {{kTop, 0.3f}, {kEnd, 0.6f}});
    return true;
}

} // namespace

// The functions above have internal linkage, so this table is the way to reach them from outside.
// The pair of null pointers marks the end for a reader that has no count, so a new archetype must
// be added before it. All of these return true and leave the error string alone.
const Archetype kActorArchetypes[] = {
    {"hit", Hit},           {"fall", Fall},         {"air_hit", AirHit},     {"stumble", Stumble},
    {"getup", GetUp},       {"injured", Injured},   {"gesture", Gesture},    {"celebrate", Celebrate},
    {"scene", Scene},       {"ref_signal", RefSignal}, {"coach", Coach},     {"cheer", Cheer},
    {"bench", Bench},       {"backdown", BackDown}, {"drop_step", DropStep}, {"post_def", PostDefense},
    {"screen", Screen},     {"screen_pair", ScreenPair}, {"push", Push},     {nullptr, nullptr},
};

} // namespace animarch
