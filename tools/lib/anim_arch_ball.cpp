// The archetypes with the ball or going for it: dribbles, crossovers and
// spins, shots, free throws, layups and dunks, passes and catches, rebounds,
// blocks, the jump ball, steals, reaches and lunges.
#include "lib/anim_arch_kit.h"

namespace animarch {
namespace {

// Interpolated hands of a list of keys (chest frame), for arms laid over a gait.
void HandsAt(const std::vector<GenKey>& keys, float t, GenKey& k)
{
    // Finds the last key at or before t, so the list must hold at least one key and be in time
    // order. Past the final key, b falls back to a and u is 0, so the last pose holds.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].t <= t)
        ++i;
    const GenKey& a = keys[i];
    const GenKey& b = i + 1 < keys.size() ? keys[i + 1] : a;
    // The guard keeps two keys at the same time from dividing by zero. Between keys at 0.2 and
    // 0.6, t = 0.4 eases from the halfway fraction 0.5.
    const float u = b.t > a.t ? Smooth((t - a.t) / (b.t - a.t)) : 0.0f;
    for (int s = 0; s < 2; ++s) {
        const PoseHand& x = a.hand[s].h;
        const PoseHand& y = b.hand[s].h;
        // Blending two directions shortens the result, so fingers and palm are brought back to
        // unit length; the wrist and elbow are blended as they are.
        k.hand[s].h = {Pose_Lerp(x.wrist, y.wrist, u), Pose_Normalize(Pose_Lerp(x.fingers, y.fingers, u)),
                       Pose_Normalize(Pose_Lerp(x.palm, y.palm, u)), Pose_Lerp(x.elbow, y.elbow, u)};
        // The hands are given in the chest frame here, so the flag is cleared whatever the source
        // keys had in it.
        k.hand[s].body = false;
    }
    // Added to the twist the gait already has, not put in its place, so the stride's own
    // counter-rotation survives under the arms.
    k.spineTwist += a.spineTwist + (b.spineTwist - a.spineTwist) * u;
}

// A moving version of keyed arms: the gait carries the body at the speed.
GenClip MovingArms(float speed, float duration, const std::vector<GenKey>& arms, uint32_t props)
{
    // Walks below 250 and runs from 250 up. The duration is replaced after the gait is made, so
    // the clip lasts as long as the arm keys need.
    Gait g = speed < 250.0f ? WalkGait(speed, 0.55f) : RunGait(speed, 0.62f);
    g.duration = duration;
    // The keys are captured by copy, so the lambda does not depend on the caller's vector. HandsAt
    // takes only hands and spine twist from them: root, feet, yaw and pitch of the keys have no
    // effect on a moving clip.
    return WithArms(GaitClip(g, props), [arms](GenKey& k, float t) { HandsAt(arms, t, k); });
}

// The shooting hand under the ball, the other hand on its side.
void ShootingHold(GenKey& k, PoseVec ball)
{
    // The wrist cocked: the palm up under the ball, the fingers pointing back.
    HandOnBall(k, R, ball, {0.0f, 1.0f, 0.15f}, {0.0f, 0.3f, -1.0f}, {-0.2f, -1.0f, 0.4f});
    // The guide hand sits on the ball's left side with the palm facing right; +x is the player's
    // left throughout.
    HandOnBall(k, L, ball, {-1.0f, 0.1f, 0.0f}, {0.0f, 1.0f, 0.3f}, {1.0f, -0.6f, 0.0f});
}

// Replaces both hands of a key with the pose after the ball has gone, the right arm almost
// straight. A smaller reach lets that arm sink, as the jump shot does on landing with 0.8; the
// left arm keeps its 0.85 either way.
void FollowThrough(GenKey& k, float reach = 0.98f)
{
    Arm(k, R, {-0.1f, 0.85f, 0.55f}, reach, {0.0f, -0.6f, 1.0f}, {0.0f, -0.3f, 1.0f}, {0.0f, -1.0f, 0.3f});
    Arm(k, L, {0.3f, 0.8f, 0.4f}, 0.85f, {0.0f, 1.0f, 0.2f}, {-1.0f, 0.0f, 0.0f});
}

// ---- dribbles ----

bool DribbleLoop(const Opts& o, GenClip* c, std::string*)
{
    // The body clip comes first, standing below 40 and a gait from there up, then the free arm,
    // and the dribble goes over the result last. The ball's period has to fit the body clip in
    // both cases.
    const float speed = o.f("speed", 0.0f);
    const bool protect = o.is("style", "protect");
    Dribble d;
    if (speed < 40.0f) {
        GenKey k = Ready(0.0f, 12.0f, 16.0f);
        Arm(k, L, {0.7f, -0.5f, 0.5f}, 0.85f, {0.3f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
        *c = Breathing(k, 1.0f, kStand, 0.4f);
        // Two dribbles fill the 1.0 of the standing loop, so the ball is at the same point at its
        // end as at its start. A period that does not divide the loop evenly would make the ball
        // jump.
        d.period = 0.5f;
    } else {
        Gait g = speed < 250.0f ? WalkGait(speed, protect ? 0.6f : 0.55f) : RunGait(speed, 0.62f);
        if (protect) {
            // Shielding the ball lowers the hips and leans the trunk on top of what the gait chose
            // for this speed.
            g.height -= 14.0f;
            g.lean += 6.0f;
        }
        *c = GaitClip(g, SpeedClass(speed));
        // One dribble for each pass of the gait clip keeps the ball in step with the feet and
        // closes the loop with them.
        d.period = c->duration;
        // The ball is pushed further ahead the faster the player goes: at 450 it is 32 + 27 = 59
        // in front, so that he does not run over it.
        d.spot = {-26.0f, 0.0f, 32.0f + speed * 0.06f};
        *c = WithArms(*c, [protect](GenKey& k, float) {
            // Without the protect style the overlay changes nothing and the left arm keeps the
            // gait's swing.
            if (protect)
                Arm(k, L, {0.7f, -0.2f, 0.7f}, 0.85f, {0.3f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
        });
    }
    if (protect) {
        // A lower top makes a lower dribble. Halving the period still leaves a whole number of
        // bounces: two for each gait clip, or four in the standing loop.
        d.top = -34.0f;
        d.period *= 0.5f;
    }
    *c = WithDribble(*c, d);
    return true;
}

bool Protect(const Opts& o, GenClip* c, std::string*)
{
    // "swing" and "stance" are handled first and return; any other part falls through to the
    // switch of hands at the bottom.
    const std::string part = o.s("part", "stance");
    GenKey k = Ready(0.0f, 24.0f, 26.0f);
    // Negative twist turns to the right, bringing the left shoulder and the raised left arm
    // between the ball and the man in front. The parts that end with the ball on the left go to
    // +30 instead.
    k.twist = -30.0f;
    Arm(k, L, {0.6f, -0.1f, 0.8f}, 0.8f, {0.3f, 0.2f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.5f, -0.8f, 0.0f});
    if (part == "swing") {
        // Both hands swing the ball low from the right hip to the left.
        GenKey a = k, b = At(k, 0.45f), e = At(k, 0.9f);
        BallInHands(a, {-28.0f, -40.0f, 18.0f});
        BallInHands(b, {0.0f, -55.0f, 30.0f});
        // The hips sink 6 in the middle key, where the ball is lowest at -55; the two end keys
        // mirror each other in x.
        b.root.y -= 6.0f;
        BallInHands(e, {28.0f, -40.0f, 18.0f});
        e.twist = 30.0f;
        *c = Keyed({a, b, e}, 0);
        Mark(*c, {{kBallBoth, 0.0f}});
        return true;
    }
    Dribble d;
    d.top = -42.0f;
    // Three dribbles of 0.35 make up the 1.05 of the stance loop below, so a change to one needs a
    // change to the other.
    d.period = 0.35f;
    d.spot = {-30.0f, 0.0f, 12.0f};
    if (part == "stance") {
        *c = WithDribble(Breathing(k, 1.05f, kStand, 0.4f), d);
        return true;
    }
    // A low switch from the right hand to the left, behind the body.
    GenKey e = At(k, 0.8f);
    // The end key mirrors the stance: the twist changes sign and the right arm becomes the guard,
    // since the left hand now has the ball.
    e.twist = 30.0f;
    Arm(e, R, {-0.6f, -0.1f, 0.8f}, 0.8f, {-0.3f, 0.2f, 1.0f}, {0.0f, 0.0f, 1.0f}, {-0.5f, -0.8f, 0.0f});
    *c = WithBall(Keyed({k, e}, kDribbleMove), [d](GenFrame& f, float t) {
        // Ball positions are relative to the root, so the floor is found by taking off the root's
        // height; it moves within the frame as the body sinks or rises.
        const float floor = kBall - f.root.y;
        if (t < 0.2f) {
            f.ball = DribbleBall(d, t, f.root.y);
        } else {
            // The crossing lasts from 0.2 to 0.55. Halfway, at 0.375, h is 0 and the ball is on
            // the floor at x = 0 and z = 12 - 18 = -6, just behind the body. The bounce and
            // left-hand markers below repeat these times and must move with them.
            const float u = std::clamp((t - 0.2f) / 0.35f, 0.0f, 1.0f);
            const float h = u < 0.5f ? 1.0f - u / 0.5f : (u - 0.5f) / 0.5f;
            f.ball = {-30.0f + 60.0f * u, floor + (d.top - floor) * h, 12.0f - 18.0f * std::sin(kPi * u)};
        }
        // The hands change just after the bounce at 0.375, while the ball is near the floor and
        // neither palm has to be on it.
        DribbleHand(f, t < 0.38f ? R : L, f.ball, d.top);
    });
    Mark(*c, {{kBallRight, 0.0f}, {kBounce, 0.375f}, {kBallLeft, 0.55f}});
    return true;
}

bool Secure(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    GenKey a = Ready(0.0f, 14.0f, 22.0f);
    BallInHands(a, {0.0f, 8.0f, 22.0f});
    // The elbows are spread after the ball is placed, because placing it lays out the hands anew;
    // the swing branch sets them again for the same reason.
    for (int s = 0; s < 2; ++s)
        a.hand[s].h.elbow = {Side(s), 0.1f, 0.0f};
    // At copies a pose to another time. This second pose is held to 0.8 and the first one returns
    // at 1.25, so the clip ends as it began.
    GenKey b = At(a, 0.5f);
    if (style == "swing_r" || style == "swing_l") {
        // Right is negative: "swing_r" gives side -1, the ball at x = -30 and a twist of -28, so
        // trunk and ball go the same way.
        const float side = style == "swing_r" ? -1.0f : 1.0f;
        BallInHands(b, {side * 30.0f, 4.0f, 16.0f});
        b.twist = side * 28.0f;
        for (int s = 0; s < 2; ++s)
            b.hand[s].h.elbow = {Side(s), 0.1f, 0.0f};
    } else if (style == "high") {
        BallInHands(b, {0.0f, 52.0f, 10.0f});
    } else {
        // Any other style just sinks a little over the ball with the head down, the ball staying
        // where the first key has it.
        b.root.y -= 5.0f;
        b.headPitch = 10.0f;
    }
    *c = Keyed({a, b, At(b, 0.8f), At(a, 1.25f)}, 0);
    Mark(*c, {{kBallBoth, 0.0f}});
    return true;
}

// ---- crossovers and spins ----

Dribble LowDribble(const std::string& style)
{
    Dribble d;
    d.period = 0.42f;
    // The top is measured from the root, so "low" keeps the ball 12 further down at the hand.
    d.top = style == "low" ? -40.0f : -28.0f;
    d.spot = {-26.0f, 0.0f, 30.0f};
    return d;
}

// The ball from the right hand across to the left over [t0, t1]; dribbles with
// the right hand before and the left after.
GenClip CrossBall(GenClip c, const Dribble& d, float t0, float t1)
{
    // The left-hand dribble mirrors the right in x. Its phase is shifted to be 0 at t1, when the
    // ball is in the hand: with t1 = 0.36 and a period of 0.42 the shift is about -0.857, and the
    // next bounce falls half a period later at 0.57.
    Dribble left = d;
    left.spot.x = -d.spot.x;
    left.phase0 = -t1 / d.period;
    c = WithBall(std::move(c), [d, left, t0, t1](GenFrame& f, float t) {
        if (t < t0) {
            f.ball = DribbleBall(d, t, f.root.y);
            DribbleHand(f, R, f.ball, d.top);
        } else if (t > t1) {
            f.ball = DribbleBall(left, t, f.root.y);
            DribbleHand(f, L, f.ball, d.top);
        } else {
            // Down through the middle and up into the other hand.
            const float u = (t - t0) / (t1 - t0);
            const float floor = kBall - f.root.y;
            // The ball gathers speed on the way down and loses it on the way up, touching the
            // floor exactly at u = 0.5. For a crossing from 0.18 to 0.36 that is 0.27, the time
            // the bounce marker gets.
            const float h = u < 0.5f ? 1.0f - std::pow(u / 0.5f, 1.3f) : std::pow((u - 0.5f) / 0.5f, 0.8f);
            // Sampled at t0, not at t, so the crossing has a fixed starting point. Only x and z
            // are used: x goes over to the mirrored spot, z stays, and the height comes from h
            // alone.
            const PoseVec from = DribbleBall(d, t0, f.root.y);
            f.ball = {from.x + (left.spot.x - from.x) * u, floor + (d.top - floor) * h, from.z};
            DribbleHand(f, u < 0.5f ? R : L, f.ball, d.top);
        }
    });
    Mark(c, {{kBallRight, 0.0f}, {kBounce, (t0 + t1) * 0.5f}, {kBallLeft, t1}});
    // Earlier bounces are counted back from half a period before t0. With t0 = 0.18 and a period
    // of 0.42 the first candidate is -0.03, so none is marked.
    for (float t = t0 - d.period * 0.5f; t > 0.0f; t -= d.period)
        Mark(c, {{kBounce, t}});
    // Later bounces start half a period after t1, in line with the shifted phase. In a clip of 0.9
    // with t1 = 0.36 there is one, at 0.57; the next, at 0.99, is past the end.
    for (float t = t1 + d.period * 0.5f; t < c.duration; t += d.period)
        Mark(c, {{kBounce, t}});
    return c;
}

bool Crossover(const Opts& o, GenClip* c, std::string*)
{
    // The part decides first: "entry" and the two exits return early. What is left is a gait if it
    // is "run" or has some speed, and otherwise a crossover on the spot.
    const std::string part = o.s("part", "entry"), style = o.style();
    const Dribble d = LowDribble(style);
    GenKey k = Ready(0.0f, 18.0f, 22.0f);
    Arm(k, L, {0.7f, -0.4f, 0.6f}, 0.85f, {0.3f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
    if (part == "entry") {
        // A hesitation on the right hand; the decision comes at event 26.
        GenKey m = At(k, 0.45f);
        m.root.y -= 5.0f;
        m.headYaw = style == "hesitate" ? 25.0f : 10.0f;
        m.twist = -8.0f;
        *c = WithDribble(Keyed({k, m, At(k, 0.8f)}, kDribbleMove), d);
        // The choice is offered just after the deepest point of the hesitation at 0.45, with 0.3
        // of the clip still to play if nothing follows.
        Mark(*c, {{kDecide, 0.5f}});
        return true;
    }
    if (part == "exit_a" || part == "exit_b") {
        // Across to the left hand and away to the left: A drives on, B steps
        // out sideways.
        const bool a = part == "exit_a";
        // Only exit B uses the width: its sideways step grows from 85 to 110.5. Exit A covers the
        // same ground in either style.
        const float wide = style == "wide" ? 1.3f : 1.0f;
        const PoseVec go = a ? PoseVec{55.0f, 0.0f, 90.0f} : PoseVec{85.0f * wide, 0.0f, 0.0f};
        // Left foot first, then right, sharing the way as 0.45 and 0.55. Each step starts from the
        // key before it, so the shares must add up to 1 to cover the whole of go.
        GenKey m = StepTo(k, 0.45f, go * 0.45f, L);
        GenKey e = StepTo(m, 0.75f, go * 0.55f, R);
        e.yaw = a ? 12.0f : 0.0f;
        *c = CrossBall(Keyed({k, m, e, At(e, 0.9f)}, kDribbleMove), d, 0.18f, 0.36f);
        Mark(*c, {{kSqueakCut, 0.3f}, {kSideStep, 0.35f}, {kResetMotion, 0.65f}});
        return true;
    }
    // The default of 450 holds for "run" alone; the other parts stand unless a speed is given.
    const float speed = o.f("speed", part == "run" ? 450.0f : 0.0f);
    if (part == "run" || speed >= 40.0f) {
        Gait g = speed < 250.0f ? WalkGait(speed, 0.55f) : RunGait(speed, 0.62f);
        // Fixed, so that the markers and the crossing times below fall inside the clip at any
        // speed.
        g.duration = 0.85f;
        // A cut away from the defender; with him on the ball side, an in-and-out.
        const bool inAndOut = part == "run" && o.is("side", "4");
        // Only the "run" part turns: 22 toward the left, or -20 toward the right for the
        // in-and-out. The wide style makes these 28.6 and -26.
        g.turn = part == "run" ? (inAndOut ? -20.0f : 22.0f) * (style == "wide" ? 1.3f : 1.0f) : 0.0f;
        GenClip run = GaitClip(g, kDribbleMove | SpeedClass(speed));
        if (inAndOut) {
            *c = WithDribble(run, d);
            // The ball really stays in the right-hand dribble; only the markers pass it to the
            // left for 0.04 and back again.
            Mark(*c, {{kBallLeft, 0.3f}, {kBallRight, 0.34f}});
        } else {
            *c = CrossBall(run, d, 0.22f, 0.4f);
        }
        if (part == "run")
            Mark(*c, {{kStart, 0.05f}, {kSteer, 0.1f}, {kExitRate, 0.45f}});
        return true;
    }
    // The automatic crossover standing still.
    GenKey m = At(k, 0.45f);
    // A sway of 10 to the left in the middle key, gone again by the end, so the player finishes
    // where he stood.
    m.root.x += 10.0f;
    *c = CrossBall(Keyed({k, m, At(k, 0.85f)}, kDribbleMove | kStand), d, 0.2f, 0.38f);
    return true;
}

bool Spin(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    // Every key time and marker of the spin is a fraction of this duration, so the three speeds
    // keep the same rhythm.
    const float dur = style == "fast" ? 0.75f : style == "long" ? 1.15f : 0.95f;
    const float wide = style == "wide" ? 1.3f : 1.0f;
    // A reverse spin to the right round the left foot, away toward the right.
    GenKey base = Ready(0.0f, 18.0f, 20.0f);
    std::vector<GenKey> keys{base};
    // Each key is moved from the base and not from the previous key, so offset and angle are
    // totals. They are eased by the same amount, which ties the travel to the turn. With a
    // duration of 0.95 these keys lie between 0.285 and 0.855.
    for (int i = 1; i <= 4; ++i) {
        const float u = float(i) / 4.0f;
        GenKey k = At(Moved(base, {-70.0f * wide * Smooth(u), 0.0f, 80.0f * Smooth(u)}, -360.0f * Smooth(u)),
                      dur * (0.1f + 0.8f * u));
        keys.push_back(k);
    }
    // Holds the last pose until the end. The yaw stays at -360 and is not wrapped to 0, which
    // would unwind the whole turn between two keys.
    keys.push_back(At(keys.back(), dur));
    *c = WithBall(Keyed(keys, kDribbleMove), [dur](GenFrame& f, float t) {
        // Held close at the hip through the turn, from the right hand to the left.
        const bool left = t >= dur * 0.47f;
        f.ball = {left ? 26.0f : -26.0f, -18.0f, 16.0f};
        HandOnBallFrame(f, left ? L : R);
    });
    Mark(*c, {{kBallRight, 0.0f}, {kStart, dur * 0.08f}, {kSqueakSpin, dur * 0.3f}, {kBallLeft, dur * 0.47f},
              {kBounce, dur * 0.8f}});
    return true;
}

// ---- shots ----

bool JumpShot(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    const float turn = o.f("turn", 0.0f);
    const float rise = style == "post" || style == "hook" ? 32.0f : style == "high" ? 58.0f : 46.0f;
    // The run into the shot (pull-ups and running shots) or a step back.
    const float travel = style == "pullup" ? 90.0f : style == "run" ? 150.0f : style == "step" ? -35.0f : 0.0f;
    // Travel is covered on the ground and drift in the air. For "run" that is 150 up to the
    // take-off, 24 more by the apex, and 190 in all at the landing.
    const float drift = style == "fade" ? -45.0f : style == "run" ? 40.0f : style == "pullup" ? 15.0f : 0.0f;
    GenKey k0 = Ready(0.0f, 8.0f, 14.0f);
    BallInHands(k0, {0.0f, -8.0f, 30.0f});
    // The first of two steps takes 0.6 of the travel and the take-off step the other 0.4. For a
    // step back both shares are negative, -21 and -14.
    GenKey dip = StepTo(k0, 0.22f, {0.0f, 0.0f, travel * 0.6f}, R);
    dip.root.y = kStandHeight - 20.0f;
    dip.pitch = 8.0f;
    BallInHands(dip, {0.0f, 8.0f, 26.0f});
    GenKey off = StepTo(dip, 0.3f, {0.0f, 0.0f, travel * 0.4f}, L);
    off.root.y = kStandHeight + 4.0f;
    off.pitch = 2.0f;
    // Both heels come up for the push-off, with the hips slightly above standing height.
    off.footPitch[L] = off.footPitch[R] = 25.0f;
    BallInHands(off, {-3.0f, 24.0f, 22.0f});
    GenKey apex = Moved(At(off, 0.55f), {0.0f, 0.0f, drift * 0.6f}, turn);
    // The height is put back to standing before the jump lifts the pose, so the extra 4 of the
    // take-off key does not add to the rise.
    apex.root.y = kStandHeight;
    Airborne(apex, rise);
    apex.pitch = style == "fade" ? -12.0f : 0.0f;
    apex.headPitch = -8.0f;
    const PoseVec set = style == "hook" ? PoseVec{-30.0f, 40.0f, 8.0f} : PoseVec{-10.0f, 40.0f, 32.0f};
    ShootingHold(apex, set);
    // Replaces just the right hand of the hold laid out above; the left keeps its place at the
    // side of the ball.
    if (style == "hook")
        HandOnBall(apex, R, set, {0.6f, 0.7f, 0.0f}, {0.0f, 1.0f, 0.2f}, {-1.0f, -0.3f, 0.0f});
    // A copy of the apex keeps the ball still until 0.57. Without it the hands would start to open
    // right from the apex at 0.55.
    GenKey setKey = At(apex, 0.57f);
    GenKey rel = At(apex, 0.65f);
    rel.root.y -= 4.0f;
    if (style == "hook")
        Arm(rel, R, {-0.7f, 0.75f, 0.2f}, 0.98f, {0.0f, 0.6f, 1.0f}, {0.0f, -0.3f, 1.0f});
    else
        FollowThrough(rel);
    // Built from a fresh stance at the start point, so it is moved by the full travel plus drift;
    // the apex, made from the take-off key, needed only its share of the drift.
    GenKey land = Moved(At(Ready(0.95f, 12.0f, 16.0f), 0.95f), {0.0f, 0.0f, travel + drift}, turn);
    FollowThrough(land, 0.8f);
    GenKey end = Moved(At(Stand(), 1.3f), {0.0f, 0.0f, travel + drift}, turn);
    *c = Keyed({k0, dip, off, apex, setKey, rel, land, end}, kJumpShot);
    // These times repeat the key times above: take-off 0.3, apex 0.55, set 0.57, release 0.65,
    // landing 0.95. A key that moves must take its marker along.
    Mark(*c, {{kBallBoth, 0.0f}, {kStart, 0.05f}, {kTakeOff, 0.3f}, {kBallRight, 0.45f}, {kApex, 0.55f},
              {kSet, 0.57f}, {kShotRelease, 0.65f}, {kLand, 0.95f}});
    return true;
}

bool PumpLand(const Opts&, GenClip* c, std::string*)
{
    GenKey a = Stand(0.0f);
    // The clip opens already in the air, 12 up with the ball held, and comes down at 0.2.
    Airborne(a, 12.0f);
    BallInHands(a, {0.0f, 10.0f, 26.0f});
    GenKey b = Ready(0.2f, 12.0f, 16.0f);
    BallInHands(b, {0.0f, -6.0f, 28.0f});
    GenKey e = At(Stand(), 0.7f);
    BallInHands(e, {0.0f, -8.0f, 30.0f});
    *c = Keyed({a, b, e}, 0);
    Mark(*c, {{kBallBoth, 0.0f}, {kLand, 0.2f}});
    return true;
}

bool Heave(const Opts&, GenClip* c, std::string*)
{
    GenKey a = Stand(0.0f);
    BallInHands(a, {0.0f, -8.0f, 30.0f});
    // Steps back 15 and winds the trunk to the right. The release key then steps 45 forward from
    // here, which leaves a net 30, the place where the end key stands.
    GenKey wind = StepTo(a, 0.35f, {0.0f, 0.0f, -15.0f}, R);
    wind.spineTwist = -30.0f;
    wind.lean = -6.0f;
    HandOnBall(wind, R, {-26.0f, 28.0f, -16.0f}, {0.2f, 0.2f, 1.0f}, {0.0f, 1.0f, -0.2f}, {-1.0f, -0.3f, -0.3f});
    GenKey rel = StepTo(wind, 0.55f, {0.0f, 0.0f, 45.0f}, L);
    rel.spineTwist = 15.0f;
    rel.pitch = 10.0f;
    Arm(rel, R, {-0.1f, 0.7f, 0.7f}, 0.98f, {0.0f, 0.3f, 1.0f}, {0.0f, -0.3f, 1.0f});
    GenKey end = At(Moved(Stand(), {0.0f, 0.0f, 30.0f}), 1.1f);
    *c = Keyed({a, wind, rel, end}, kJumpShot);
    Mark(*c, {{kBallBoth, 0.0f}, {kBallRight, 0.2f}, {kShotRelease, 0.55f}});
    return true;
}

PoseVec FreeThrowHold(const std::string& style)
{
    // The ball's place in the chest frame; a style other than "low" or "high" gets the middle one.
    return style == "low" ? PoseVec{0.0f, -30.0f, 28.0f} : style == "high" ? PoseVec{0.0f, 14.0f, 24.0f}
                                                                           : PoseVec{0.0f, -8.0f, 30.0f};
}

bool FreeThrowSet(const Opts& o, GenClip* c, std::string*)
{
    GenKey a = Ready(0.0f, 6.0f, 16.0f);
    BallInHands(a, FreeThrowHold(o.style()));
    // Sinks a little with the eyes up and comes back to the first pose at 2.0, so that the wait
    // can be looped.
    GenKey m = At(a, 1.0f);
    m.root.y -= 5.0f;
    m.headPitch = -6.0f;
    *c = Keyed({a, m, At(a, 2.0f)}, kStand);
    Mark(*c, {{kBallBoth, 0.0f}});
    return true;
}

bool FreeThrowShot(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    // Pace scales the key times, while hold is added afterwards and only to the last two keys.
    // "quick" releases at 0.525 and ends at 1.125; "hold" releases at the usual 0.7 and ends at
    // 2.0.
    const float pace = style == "quick" ? 0.75f : 1.0f;
    const float hold = style == "hold" ? 0.5f : 0.0f;
    GenKey a = Ready(0.0f, 6.0f, 16.0f);
    BallInHands(a, {0.0f, -8.0f, 30.0f});
    GenKey dip = Ready(0.35f * pace, style == "deep" ? 26.0f : 16.0f, 16.0f);
    BallInHands(dip, {0.0f, 10.0f, 24.0f});
    GenKey up = At(Stand(), 0.6f * pace);
    up.root.y += 4.0f;
    // The shooter only rises on his toes: unlike the jump shot, no key here is lifted off the
    // floor.
    up.footPitch[L] = up.footPitch[R] = 20.0f;
    ShootingHold(up, {-10.0f, 40.0f, 32.0f});
    GenKey rel = At(up, 0.7f * pace);
    FollowThrough(rel);
    GenKey held = At(Stand(), 1.2f * pace + hold);
    FollowThrough(held);
    *c = Keyed({a, dip, up, rel, held, At(Stand(), 1.5f * pace + hold)}, kFreeThrow | kStand);
    Mark(*c, {{kBallBoth, 0.0f}, {kBallRight, 0.5f * pace}, {kShotRelease, 0.7f * pace}});
    return true;
}

bool FreeThrowRoutine(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    const PoseVec hold{-6.0f, -26.0f, 32.0f};
    GenKey a = Ready(0.0f, 10.0f, 16.0f);
    BallInHands(a, hold);
    // Tests whether the style begins with "dribble". Anything after that other than 1 or 3 gives
    // two dribbles.
    if (style.rfind("dribble", 0) == 0) {
        const int n = style == "dribble1" ? 1 : style == "dribble3" ? 3 : 2;
        Dribble d;
        d.period = 0.5f;
        const float start = 0.25f, end = start + float(n) * d.period;
        // Shifts the phase so that the dribble starts from the hand at 0.25. Two dribbles then end
        // at 1.25, a whole number of periods later, when the ball is back at the top to be caught.
        d.phase0 = -start / d.period;
        GenKey m = At(a, start);
        Arm(m, L, {0.3f, -0.8f, 0.4f}, 0.9f, {0.0f, -1.0f, 0.3f}, {-1.0f, 0.0f, 0.0f});
        m.bend += 8.0f;
        // Repeats the bent pose at the end of the dribbling, so the body stays down while the ball
        // bounces.
        GenKey m2 = At(m, end);
        const float total = end + 0.35f;
        *c = Keyed({a, m, m2, At(a, total)}, kStand);
        // The hold is given in the chest frame but the ball is placed relative to the root.
        // Sampling the finished keys at time 0 gives the chest needed to convert it.
        GenFrame probe = c->sample(0.0f);
        const float rootY = probe.root.y;
        // The ball in both hands, dribbled, and caught again at the same place.
        PoseVec held;
        {
            PoseVec chest;
            AnimQuat rot;
            Pose_Chest(probe.pose, &chest, &rot);
            held = chest + Pose_Rotate(rot, hold);
        }
        // The dribble's spot and top are taken from the held ball, so it leaves the hands and
        // returns to them at the same point.
        d.spot = {held.x, 0.0f, held.z};
        d.top = held.y;
        *c = WithBall(*c, [d, start, end, held, rootY](GenFrame& f, float t) {
            // Outside the dribbling the ball stays at that fixed point while the body bends and
            // straightens. The hands are therefore worked out from the ball in each frame instead
            // of being taken from the keys.
            if (t <= start || t >= end) {
                f.ball = held;
                for (int s = 0; s < 2; ++s) {
                    const PoseVec palm{-Side(s), 0.0f, -0.15f};
                    const PoseVec fingers = Pose_Normalize({Side(s) * 0.1f, 0.35f, 1.0f});
                    f.pose.hand[s] = {Pose_WristForBall(s, held, fingers, palm), fingers, palm,
                                      {Side(s) * 0.8f, -0.6f, -0.3f}};
                }
            } else {
                // Uses the root height measured at time 0, the same one the held position belongs
                // to, and not that of the current frame.
                f.ball = DribbleBall(d, t, rootY);
                DribbleHand(f, R, f.ball, d.top);
            }
        });
        Mark(*c, {{kBallBoth, 0.0f}, {kBallRight, start}, {kBallBoth, end}});
        MarkBounces(*c, d, start, end);
        return true;
    }
    GenKey m = At(a, 0.8f);
    // The length of the routines below; "breath" alone stretches it, and the wipe has its own keys
    // and returns early.
    float total = 1.6f;
    if (style == "spin") {
        // The ball turned in the fingers.
        for (int s = 0; s < 2; ++s)
            HandOnBall(m, s, hold, {-Side(s), 0.4f, 0.0f}, {Side(s) * 0.2f, 0.9f, 0.3f},
                       {Side(s) * 0.8f, -0.6f, -0.3f});
    } else if (style == "knees") {
        // Replaces the whole key, so its time is given anew; the other styles only alter the copy
        // made at 0.8.
        m = Ready(0.8f, 28.0f, 16.0f);
        BallInHands(m, {0.0f, -40.0f, 34.0f});
    } else if (style == "breath") {
        m.bend = -6.0f;
        m.headPitch = -12.0f;
        BallInHands(m, {0.0f, 0.0f, 28.0f});
        total = 2.0f;
    } else {
        // The right hand wiped on the shorts, the ball in the left.
        HandOnBall(m, L, {24.0f, -30.0f, 18.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.3f, 1.0f}, {1.0f, -0.5f, -0.3f});
        SetHand(m, R, {-20.0f, -40.0f, 8.0f}, {0.0f, -1.0f, 0.3f}, {1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, -0.3f});
        // The hand arrives at 0.4, rests until 0.8, then slides 12 down the leg by 1.1 while the
        // left goes on holding the ball.
        GenKey w = At(m, 1.1f);
        w.hand[R].h.wrist.y -= 12.0f;
        *c = Keyed({a, At(m, 0.4f), m, w, At(a, 1.8f)}, kStand);
        Mark(*c, {{kBallBoth, 0.0f}, {kBallLeft, 0.3f}, {kBallBoth, 1.5f}});
        return true;
    }
    *c = Keyed({a, m, At(a, total)}, kStand);
    Mark(*c, {{kBallBoth, 0.0f}});
    return true;
}

// ---- at the rim ----

// The run into a jump at the speed, with the two last steps: the root's
// travel to the take-off at tOff.
std::vector<GenKey> Approach(GenKey start, float run, float tOff)
{
    // Gives back the start key and two more, the last being the take-off at tOff; callers rely on
    // finding it with back(). The keys after the first are made without regard to a ball, so
    // callers put it in the hands themselves.
    std::vector<GenKey> keys{start};
    if (run <= 0.0f) {
        // With no run the player crouches on the spot at three quarters of tOff and then rises on
        // his toes.
        GenKey dip = Ready(tOff * 0.75f, 24.0f, 16.0f);
        GenKey off = At(dip, tOff);
        off.root.y = kStandHeight + 2.0f;
        off.footPitch[L] = off.footPitch[R] = 25.0f;
        keys.push_back(dip);
        keys.push_back(off);
        return keys;
    }
    keys[0].root.y = kStandHeight - 6.0f;
    // Two steps, right and then left, cover 0.5 and 0.45 of the distance at full speed. At 450
    // with tOff 0.5 that is 112.5 + 101.25 = 213.75, slightly slower over the last step, with the
    // hips sinking toward the jump.
    GenKey a = StepTo(keys[0], tOff * 0.5f, {0.0f, 0.0f, run * tOff * 0.5f}, R);
    a.root.y = kStandHeight - 10.0f;
    GenKey b = StepTo(a, tOff, {0.0f, 0.0f, run * tOff * 0.45f}, L);
    b.root.y = kStandHeight - 12.0f;
    b.pitch = 6.0f;
    keys.push_back(a);
    keys.push_back(b);
    return keys;
}

// In the air over the clip-frame point at the time, risen by the height.
GenKey InAir(const GenKey& from, float t, float forward, float rise)
{
    GenKey k = At(from, t);
    // The root is set outright, at standing height and measured forward from the key passed in, so
    // neither its crouch nor its height leaks into the jump. The feet go under the new root before
    // everything is lifted together.
    k.root = {from.root.x, kStandHeight, from.root.z + forward};
    for (int s = 0; s < 2; ++s)
        k.foot[s] = {k.root.x + Side(s) * 11.0f, kAnkle, k.root.z + 4.0f};
    Airborne(k, rise);
    k.pitch = 0.0f;
    return k;
}

// Takes only the root's x and z from the airborne key. Stance, arms and facing are fresh, so no
// rise, driven knee or turn is carried to the floor.
GenKey Landed(const GenKey& from, float t, float forward)
{
    GenKey k = Moved(Ready(t, 14.0f, 16.0f), {from.root.x, 0.0f, from.root.z + forward});
    k.t = t;
    return k;
}

bool Layup(const Opts& o, GenClip* c, std::string*)
{
    const float run = o.f("run", 450.0f);
    const bool standing = run <= 0.0f;
    // Release comes 0.3 after the take-off either way; only the take-off is earlier without a run.
    // The later keys and markers are offsets from these two times.
    const float tOff = standing ? 0.35f : 0.5f, tRel = tOff + (standing ? 0.3f : 0.3f);
    GenKey k0 = Stand(0.0f);
    BallInHands(k0, {0.0f, -8.0f, 30.0f});
    std::vector<GenKey> keys = Approach(k0, run, tOff);
    // Every approach key needs the ball set, as the ones made from a plain stance do not have it
    // yet.
    for (GenKey& k : keys)
        BallInHands(k, {-4.0f, -4.0f, 30.0f});
    // A reference into the vector, good only until the push_backs below, which may move the keys
    // elsewhere; it is used just once, before them.
    const GenKey& off = keys.back();
    GenKey up = InAir(off, tRel, standing ? 10.0f : run * 0.24f, standing ? 40.0f : 60.0f);
    // The right knee driven up, the ball carried high in the right hand.
    up.foot[R] = {up.root.x - 10.0f, up.root.y - 50.0f, up.root.z + 25.0f};
    up.footPitch[R] = 30.0f;
    if (o.is("style", "reverse")) {
        // The reverse turns the body 40 to the right and sends the arm up and backward, so the
        // ball is laid in behind the head.
        up.yaw -= 40.0f;
        Arm(up, R, {-0.5f, 0.8f, -0.3f}, 0.98f, {0.0f, 1.0f, 0.0f}, {0.5f, 0.0f, -1.0f});
    } else {
        Arm(up, R, {-0.1f, 0.95f, 0.35f}, 0.98f, {0.0f, 1.0f, 0.3f}, {0.0f, 0.2f, 1.0f});
    }
    Arm(up, L, {0.5f, 0.3f, 0.8f}, 0.8f, {0.0f, 0.5f, 1.0f}, {-1.0f, 0.0f, 0.0f});
    GenKey land = Landed(up, tRel + 0.25f, standing ? 5.0f : 40.0f);
    keys.push_back(up);
    keys.push_back(land);
    keys.push_back(At(Moved(Stand(), {land.root.x, 0.0f, land.root.z}), tRel + 0.65f));
    *c = Keyed(keys, kLayup);
    // The right hand takes over just after the take-off, and the window for a pass opens 0.05
    // later, before the release at tRel.
    Mark(*c, {{kBallBoth, 0.0f}, {kTakeOff, tOff}, {kBallRight, tOff + 0.05f}, {kPassWindow, tOff + 0.1f},
              {kLayupRelease, tRel}, {kLand, tRel + 0.25f}});
    return true;
}

// The dunking arm or arms at the rim.
void DunkArms(GenKey& k, int hands, float forward)
{
    // Exactly 2 means both hands on the ball; any other value dunks with the right and leaves the
    // left out for balance. The ball is about 60 above the chest's origin.
    if (hands == 2) {
        BallInHands(k, {0.0f, 58.0f, forward});
    } else {
        HandOnBall(k, R, {-14.0f, 60.0f, forward}, {0.0f, -0.4f, 1.0f}, {0.0f, 1.0f, 0.3f}, {-0.5f, -1.0f, 0.2f});
        Arm(k, L, {0.5f, 0.2f, 0.8f}, 0.8f, {0.0f, 0.5f, 1.0f}, {-1.0f, 0.0f, 0.0f});
    }
}

bool Dunk(const Opts& o, GenClip* c, std::string*)
{
    const float run = o.f("run", 450.0f);
    const bool standing = run <= 0.0f;
    const int hands = o.hands();
    const float tOff = standing ? 0.35f : 0.5f, tRel = tOff + (standing ? 0.25f : 0.28f);
    GenKey k0 = Stand(0.0f);
    BallInHands(k0, {0.0f, -8.0f, 30.0f});
    std::vector<GenKey> keys = Approach(k0, run, tOff);
    for (GenKey& k : keys)
        BallInHands(k, {0.0f, 0.0f, 28.0f});
    // Made from the take-off key while it is still the last one. At 450 the jump carries 0.22 of
    // the speed, 99 forward.
    GenKey up = InAir(keys.back(), tRel, standing ? 12.0f : run * 0.22f, standing ? 62.0f : 75.0f);
    DunkArms(up, hands, o.is("style", "windmill") ? 5.0f : 25.0f);
    // Hanging on the rim, then down.
    GenKey hang = At(up, tRel + 0.22f);
    // Sags 6 on the rim with both arms up, even after a one-handed dunk. The key lies at the time
    // of the rim-release marker, so the fall begins when the grip ends.
    hang.root.y -= 6.0f;
    for (int s = 0; s < 2; ++s)
        Arm(hang, s, {Side(s) * 0.2f, 0.95f, 0.35f}, 0.98f, {0.0f, 1.0f, 0.2f}, {0.0f, 0.0f, 1.0f});
    GenKey land = Landed(up, tRel + 0.42f, 8.0f);
    keys.push_back(up);
    keys.push_back(hang);
    keys.push_back(land);
    keys.push_back(At(Moved(Stand(), {land.root.x, 0.0f, land.root.z}), tRel + 0.8f));
    *c = Keyed(keys, kDunk);
    Mark(*c, {{kBallBoth, 0.0f}, {kTakeOff, tOff}, {kGrunt, tOff + 0.05f}, {kDunkRelease, tRel},
              {kRimGrab, tRel + 0.02f}, {kRimRelease, tRel + 0.22f}, {kTop, tRel + 0.27f}, {kLand, tRel + 0.42f}});
    // A one-handed dunk passes the ball to the right hand after the take-off; with two hands the
    // marker at 0 goes on holding.
    if (hands != 2)
        Mark(*c, {{kBallRight, tOff + 0.05f}});
    return true;
}

bool AlleyOop(const Opts& o, GenClip* c, std::string*)
{
    const bool dunk = !o.is("finish", "layup");
    const int hands = o.hands();
    const float tOff = 0.45f, tCatch = 0.62f, tRel = 0.85f;
    // The run-in has a set speed and empty hands: no marker gives the player the ball before the
    // catch at 0.62.
    std::vector<GenKey> keys = Approach(Stand(0.0f), 450.0f, tOff);
    GenKey up = InAir(keys.back(), tCatch, 90.0f, 62.0f);
    // Both hands up for the ball.
    BallInHands(up, {0.0f, 62.0f, 20.0f});
    // Both airborne keys are made from the take-off before either is added, so 90 and 130 are both
    // measured from there and the finish is 40 past the catch. Adding the first one earlier would
    // change what back() means.
    GenKey fin = InAir(keys.back(), tRel, 130.0f, 66.0f);
    if (dunk)
        DunkArms(fin, hands, 28.0f);
    else
        Arm(fin, R, {-0.1f, 0.95f, 0.35f}, 0.98f, {0.0f, 1.0f, 0.3f}, {0.0f, 0.2f, 1.0f});
    // The delay of 0.3 or 0.25 is written again in the landing markers below.
    GenKey land = Landed(fin, tRel + (dunk ? 0.3f : 0.25f), 25.0f);
    keys.push_back(up);
    keys.push_back(fin);
    keys.push_back(land);
    keys.push_back(At(Moved(Stand(), {land.root.x, 0.0f, land.root.z}), tRel + 0.65f));
    *c = Keyed(keys, kAlleyOop | (dunk ? kDunk : kLayup));
    Mark(*c, {{kTakeOff, tOff}, {kContact, tCatch}, {kBallBoth, tCatch}});
    if (dunk)
        Mark(*c, {{kDunkRelease, tRel}, {kRimGrab, tRel + 0.02f}, {kRimRelease, tRel + 0.15f}, {kLand, tRel + 0.3f}});
    else
        Mark(*c, {{kBallRight, tCatch + 0.1f}, {kLayupRelease, tRel}, {kLand, tRel + 0.25f}});
    return true;
}

bool Putback(const Opts& o, GenClip* c, std::string*)
{
    const float rise = o.is("style", "high") ? 72.0f : 62.0f;
    GenKey a = Ready(0.0f, 14.0f, 18.0f);
    ArmsUp(a, 30.0f, 0.6f);
    GenKey dip = Ready(0.18f, 26.0f, 18.0f);
    // The push-off follows the crouch by only 0.04, to make the second jump a quick one.
    GenKey off = At(dip, 0.22f);
    off.root.y = kStandHeight + 2.0f;
    off.footPitch[L] = off.footPitch[R] = 25.0f;
    ArmsUp(off, 20.0f, 0.8f);
    GenKey up = InAir(off, 0.42f, 15.0f, rise);
    BallInHands(up, {0.0f, 60.0f, 22.0f});
    // Same place and height as the catch, so he hangs from 0.42 to 0.55 while the ball goes from
    // the hands overhead to the rim.
    GenKey fin = At(up, 0.55f);
    DunkArms(fin, o.hands(), 26.0f);
    GenKey land = Landed(up, 0.85f, 20.0f);
    *c = Keyed({a, dip, off, up, fin, land, At(Moved(Stand(), {0.0f, 0.0f, land.root.z}), 1.2f)},
               kPutback | kDunk);
    Mark(*c, {{kTakeOff, 0.22f}, {kContact, 0.42f}, {kBallBoth, 0.42f}, {kDunkRelease, 0.55f}, {kLand, 0.85f}});
    return true;
}

// ---- passes ----

struct PassShape {
    // Times from the start of the clip: the ball leaves at release, and the arms are down again by
    // end.
    float release, end;
    bool oneHand;
    PoseVec wind, out;              // the ball at the wind-up and at the release, chest frame, straight ahead
};

// Kinds are tried in turn, and an unknown one gets the chest pass. Style matters for two cases
// only: "around" makes a bounce pass one-handed, and "long" slows the overhead and inbound passes.
PassShape ShapeOf(const std::string& kind, const std::string& style)
{
    const bool lng = style == "long";
    if (kind == "bounce")
        return {0.35f, 0.75f, style == "around", {0.0f, -10.0f, 24.0f}, {0.0f, -32.0f, 66.0f}};
    if (kind == "overhead" || kind == "inbound")
        return {lng ? 0.5f : 0.42f, lng ? 1.0f : 0.9f, false, {0.0f, 50.0f, -2.0f}, {0.0f, 36.0f, 56.0f}};
    if (kind == "baseball")
        return {0.5f, 1.0f, true, {-30.0f, 30.0f, -18.0f}, {-14.0f, 46.0f, 52.0f}};
    if (kind == "soft")   // the team AI's lob: from above the head, over the men near the passer
        return {0.38f, 0.8f, false, {0.0f, 30.0f, 10.0f}, {0.0f, 48.0f, 44.0f}};
    if (kind == "lob")
        return {0.45f, 0.9f, true, {-10.0f, 18.0f, 12.0f}, {-8.0f, 56.0f, 40.0f}};
    if (kind == "touch")
        return {0.12f, 0.45f, false, {0.0f, -4.0f, 34.0f}, {0.0f, -2.0f, 56.0f}};
    if (kind == "flip")
        return {0.2f, 0.6f, true, {-22.0f, -26.0f, 24.0f}, {-10.0f, -10.0f, 52.0f}};
    if (kind == "behind")
        return {0.3f, 0.75f, true, {-30.0f, -30.0f, 4.0f}, {0.0f, -30.0f, 42.0f}};
    if (kind == "handoff")
        return {0.45f, 0.9f, false, {0.0f, -14.0f, 26.0f}, {0.0f, -18.0f, 48.0f}};
    if (kind == "jump")
        return {0.2f, 0.9f, false, {0.0f, 40.0f, 6.0f}, {0.0f, 30.0f, 54.0f}};
    return {0.3f, 0.7f, false, {0.0f, -8.0f, 22.0f}, {0.0f, -6.0f, 68.0f}};   // chest
}

void PassHands(GenKey& k, PoseVec ball, bool oneHand, bool released)
{
    if (released) {
        // The arms after the throw: out along it, the palms turned out.
        for (int s = 0; s < 2; ++s) {
            // After a one-handed throw the left arm simply drops.
            if (oneHand && s == L) {
                Relax(k, L);
                continue;
            }
            // Each arm aims from its own shoulder at a point 10 to its side of the ball, which
            // keeps the hands apart. The arm is stretched to 0.97 whatever the distance, so only
            // the direction counts.
            const PoseVec to = ball + PoseVec{Side(s) * 10.0f, 0.0f, 0.0f} - Shoulder(s);
            Arm(k, s, to, 0.97f, Pose_Normalize(to), {Side(s) * 0.5f, -0.6f, 0.0f});
        }
        return;
    }
    if (oneHand) {
        HandOnBall(k, R, ball, {0.3f, 0.2f, 0.9f}, {0.0f, 1.0f, 0.0f}, {-1.0f, -0.3f, -0.4f});
        Arm(k, L, {0.6f, -0.6f, 0.6f}, 0.8f, {0.0f, -0.5f, 1.0f}, {-1.0f, 0.0f, 0.0f});
    } else {
        BallInHands(k, ball);
    }
}

bool Pass(const Opts& o, GenClip* c, std::string*)
{
    const std::string kind = o.s("kind", "chest"), move = o.s("move", "stand");
    const PassShape p = ShapeOf(kind, o.style());
    // Asking for the right hand makes a pass one-handed, except for jump and inbound passes, which
    // stay two-handed.
    const bool oneHand = p.oneHand || (o.s("hand", "B") == "R" && kind != "jump" && kind != "inbound");
    const float dir = o.f("dir", 0.0f);
    // Beyond 150 to either side a pass counts as thrown backward: the body does not turn, and no
    // step is taken.
    const bool behind = kind == "behind" || std::fabs(dir) > 150.0f;
    // The body turns part of the way; the arms do the rest.
    const float yaw = behind ? 0.0f : std::clamp(dir * 0.5f, -70.0f, 70.0f);
    // Body, spine and arms share the direction and add up to it. For dir 90 the body takes 45, the
    // spine 31.5 and the arms 13.5; for 180 the shares are 0, 31.5 and 148.5.
    const float twist = std::clamp(dir - yaw, -45.0f, 45.0f) * 0.7f;
    const float armDir = dir - yaw - twist;
    const PoseVec wind = Pose_TurnY(p.wind, behind ? 0.0f : armDir * 0.4f);
    const PoseVec out = Pose_TurnY(p.out, armDir);

    GenKey k0 = kind == "touch" ? Ready(0.0f, 10.0f, 18.0f) : Stand(0.0f);
    // A touch pass starts with the ball at its wind-up place, because its release at 0.12 leaves
    // no time to bring it there.
    PassHands(k0, kind == "touch" ? wind : PoseVec{0.0f, -8.0f, 30.0f}, oneHand, false);
    GenKey w = At(k0, p.release * 0.6f);
    PassHands(w, wind, oneHand, false);
    // A small twist away from the target before the spine swings through to the full twist at the
    // release.
    w.spineTwist = -twist * 0.3f;
    GenKey r = At(Moved(k0, {}, yaw), p.release);
    r.spineTwist = twist;
    PassHands(r, out, oneHand, true);
    GenKey e = At(r, p.end);
    Relax(e, L);
    Relax(e, R);
    e.spineTwist = 0.0f;
    // The branches below reach these keys by position: 2 is the release and 3 the end.
    std::vector<GenKey> keys{k0, w, r, e};
    if (kind == "jump") {
        // Already in the air: down to the landing marker.
        for (GenKey& k : keys)
            if (k.t < 0.5f)
                Airborne(k, 45.0f * (1.0f - k.t / 0.5f) + 4.0f);
        keys.push_back(At(Ready(0.5f, 14.0f, 16.0f), 0.5f));
        // Must come before the sort, while the landing key is still the last one.
        PassHands(keys.back(), out, oneHand, true);
        // The landing at 0.5 was added behind the end key at 0.9. Sorting restores the time order
        // that HandsAt counts on when it searches the keys.
        std::stable_sort(keys.begin(), keys.end(), [](const GenKey& a, const GenKey& b) { return a.t < b.t; });
    } else if (move == "stand" && !behind && kind != "touch") {
        // A step into the pass.
        const PoseVec step = Dir(yaw) * 30.0f;
        // The left foot lands 30 along the body's direction. The end key keeps it there, so the
        // foot does not slide back, and the root follows by 12.
        r.foot[L] = {r.foot[L].x + step.x, kAnkle, r.foot[L].z + step.z};
        keys[2] = r;
        keys[3].foot[L] = r.foot[L];
        keys[3].root = keys[3].root + step * 0.4f;
    }
    const float speed = move == "run" ? 420.0f : move == "walk" ? 200.0f : 0.0f;
    const uint32_t props = kPass | SpeedClass(speed);
    // On the move the gait supplies root and feet, so a step or lift in the keys shows only in the
    // standing clip.
    if (speed > 0.0f)
        *c = MovingArms(speed, p.end, keys, props);
    else
        *c = Keyed(keys, props);
    Mark(*c, {{oneHand ? kBallRight : kBallBoth, 0.0f}, {kRelease, p.release}});
    if (kind == "jump")
        Mark(*c, {{kLand, 0.5f}});
    return true;
}

// ---- catches and reaches for the ball ----

bool Catch(const Opts& o, GenClip* c, std::string*)
{
    // The hands go to meet the ball where it comes from, turned toward it.
    const float from = o.f("ball", 0.0f) + 180.0f;
    // Turned round by 180 to face the incoming ball, wrapped to the range -180 to 180, then
    // limited to what the arms can reach. A ball heading 150 gives 330, which wraps to -30; one
    // heading 180 comes from straight ahead, 0.
    const float reach = std::clamp(std::remainder(from, 360.0f), -100.0f, 100.0f);
    const float h = o.height();
    const float tc = 0.3f;
    GenKey k0 = Ready(0.0f, 8.0f, 16.0f);
    for (int s = 0; s < 2; ++s)
        Arm(k0, s, {Side(s) * 0.4f, -0.3f, 0.8f}, 0.8f, {0.0f, 0.3f, 1.0f}, {-Side(s), 0.0f, 0.3f});
    GenKey k1 = At(k0, tc);
    // The spine takes 0.35 of the angle, the body twist 0.15 and the ball's place in the hands the
    // remaining 0.5, which together make up the whole reach.
    k1.spineTwist = reach * 0.35f;
    k1.twist = reach * 0.15f;
    if (h < 0.0f) {
        // A low ball is met by sinking and bending, a high one by rising on the toes; a height of
        // 0 leaves the stance as it is.
        k1.root.y -= 16.0f;
        k1.pitch += 14.0f;
        k1.bend += 18.0f;
    } else if (h > 0.0f) {
        k1.root.y += 4.0f;
        k1.footPitch[L] = k1.footPitch[R] = 15.0f;
    }
    const PoseVec ball = Pose_TurnY({0.0f, h > 0.0f ? 48.0f : h < 0.0f ? -40.0f : 0.0f, 44.0f}, reach * 0.5f);
    BallInHands(k1, ball);
    GenKey k2 = At(Ready(0.6f, 10.0f, 16.0f), 0.6f);
    BallInHands(k2, {0.0f, -6.0f, 30.0f});
    const std::string move = o.s("move");
    std::vector<GenKey> keys{k0, k1, k2, At(k2, 0.9f)};
    if (move == "step") {
        const PoseVec step = Dir(reach * 0.7f) * 35.0f;
        keys[1] = StepTo(k1, tc, step * 0.6f, reach >= 0.0f ? L : R);
        // The later keys move by the same 21 as the catch, 0.6 of 35. Otherwise the player would
        // glide back to the start after stepping.
        for (size_t i = 2; i < keys.size(); ++i)
            keys[i] = Moved(keys[i], step * 0.6f);
    }
    const float speed = move == "run" ? 420.0f : move == "walk" ? 200.0f : 0.0f;
    *c = speed > 0.0f ? MovingArms(speed, 0.9f, keys, kCatch) : Keyed(keys, kCatch);
    Mark(*c, {{kContact, tc}, {kBallBoth, tc}});
    return true;
}

bool BallReach(const Opts& o, GenClip* c, std::string*)
{
    const std::string style = o.style();
    const float dir = o.f("dir", 0.0f), h = o.height(), tc = 0.4f;
    GenKey k0 = Ready(0.0f, 10.0f, 18.0f);
    const bool dive = style == "dive", jump = style == "jump";
    const PoseVec go = Dir(dir) * (dive ? 80.0f : style == "step" ? 50.0f : 30.0f);
    GenKey k1 = StepTo(k0, tc, go, dir >= 0.0f ? L : R);
    // The body turns 0.4 of the way, up to 50, and the hands take the rest: for dir 90 that is 36
    // and 54. The key after the catch keeps this yaw.
    k1.yaw = std::clamp(dir * 0.4f, -50.0f, 50.0f);
    // A dive goes down whatever the ball's height, and deeper than an ordinary low reach.
    if (dive || h < 0.0f) {
        k1.root.y = kStandHeight - (dive ? 36.0f : 24.0f);
        k1.pitch = dive ? 40.0f : 24.0f;
        k1.bend = 20.0f;
    }
    if (jump)
        Airborne(k1, 40.0f);
    // The more the hips have dropped, the less the hands need to reach down: a low ball is at
    // -52.4 after a drop of 24 and at -47.6 after a dive's 36.
    const float y = h > 0.0f ? 92.0f : h < 0.0f ? -62.0f + (kStandHeight - k1.root.y) * 0.4f : 18.0f;
    BallInHands(k1, Pose_TurnY({0.0f, y, 64.0f}, dir - k1.yaw), true);
    GenKey k2 = At(Ready(0.7f, 12.0f, 18.0f), 0.7f);
    k2 = Moved(k2, go, k1.yaw);
    k2.t = 0.7f;
    BallInHands(k2, {0.0f, -6.0f, 30.0f});
    *c = Keyed({k0, k1, k2, At(k2, 1.0f)}, 0);
    Mark(*c, {{kContact, tc}, {kBallBoth, tc}});
    return true;
}

// ---- in the air for the ball ----

struct Jump {
    // Times from the start of the clip, each later than the one before; the markers of the jumps
    // are set from the first three.
    float tOff, tTop, tLand, end;
    float rise;
};

// A two-footed jump: a crouch, the take-off, the top and the landing, the
// root carried toward dir; the arms of the top key are the caller's.
std::vector<GenKey> JumpKeys(const Jump& j, float dir, float travel, float run, GenKey* top)
{
    GenKey a = Ready(0.0f, 10.0f, 20.0f);
    // With a run the first key starts behind the origin so that the player reaches it for the
    // jump: a run of 300 and tOff of 0.3 start him at z = -90.
    if (run > 0.0f)
        a.root.z = -run * j.tOff;
    ArmsUp(a, 40.0f, 0.5f);
    // The feet follow the root just set; without a run they come to z = 1.
    for (int s = 0; s < 2; ++s)
        a.foot[s].z = a.root.z + 1.0f;
    GenKey dip = Ready(j.tOff * 0.85f, 26.0f, 20.0f);
    for (int s = 0; s < 2; ++s)
        Arm(dip, s, {Side(s) * 0.3f, -0.7f, -0.5f}, 0.9f, {0.0f, -1.0f, 0.0f}, {-Side(s), 0.0f, 0.0f});
    GenKey off = At(dip, j.tOff);
    off.root.y = kStandHeight;
    off.footPitch[L] = off.footPitch[R] = 25.0f;
    const PoseVec go = Dir(dir) * travel;
    *top = At(Moved(Stand(), go, std::clamp(dir * 0.3f, -40.0f, 40.0f)), j.tTop);
    Airborne(*top, j.rise);
    // Landing and end lie 1.2 times the travel away, so he still drifts forward on the way down,
    // and they keep the yaw of the top so that he does not turn back.
    GenKey land = At(Moved(Ready(0.0f, 16.0f, 20.0f), go * 1.2f, top->yaw), j.tLand);
    GenKey end = At(Moved(Ready(0.0f, 8.0f, 18.0f), go * 1.2f, top->yaw), j.end);
    // Take-off crouch, push, landing and end, without the top: the caller finishes its arms and
    // hands it to JumpClip. Rebound uses positions 3 and 4, so the order matters.
    return {a, dip, off, land, end};
}

GenClip JumpClip(std::vector<GenKey> keys, const GenKey& top, uint32_t props)
{
    keys.push_back(top);
    return Keyed(std::move(keys), props);
}

void ReachUp(GenKey& k, int hands, float lean)
{
    // Two hands reach as a pair, and any other value means the right one alone. The lean is added
    // to the forward part of the reaching arms.
    if (hands == 2) {
        for (int s = 0; s < 2; ++s)
            Arm(k, s, {Side(s) * 0.25f, 1.0f, 0.25f + lean}, 0.98f, {0.0f, 1.0f, 0.0f}, {-Side(s) * 0.5f, 0.0f, 0.8f});
    } else {
        Arm(k, R, {-0.15f, 1.0f, 0.25f + lean}, 0.99f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        Arm(k, L, {0.7f, 0.5f, 0.3f}, 0.85f, {0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 1.0f});
    }
}

bool Rebound(const Opts& o, GenClip* c, std::string*)
{
    // Height shifts the rise by 12 for each unit, so 1 gives 64.
    const Jump j{0.3f, 0.55f, 0.85f, 1.3f, 52.0f + 12.0f * o.height()};
    const int hands = o.s("hands", "B") == "B" ? 2 : R;
    const float run = o.f("run", 0.0f);
    // "still" removes the sideways or forward travel of the jump but not the run-in.
    const bool still = o.f("still", 0.0f) > 0.0f;
    GenKey top;
    std::vector<GenKey> keys = JumpKeys(j, o.f("dir", 0.0f), still ? 0.0f : 30.0f, run, &top);
    ReachUp(top, hands, 0.0f);
    // The ball brought down to the chin after the touch.
    BallInHands(keys[3], {0.0f, 8.0f, 22.0f});
    BallInHands(keys[4], {0.0f, 4.0f, 24.0f});
    // Landing and end get their elbows spread, after the ball has been placed in both.
    for (int i = 3; i < 5; ++i)
        for (int s = 0; s < 2; ++s)
            keys[size_t(i)].hand[s].h.elbow = {Side(s), 0.1f, 0.0f};
    *c = JumpClip(keys, top, kRebound);
    Mark(*c, {{kStart, 0.05f}, {kTakeOff, j.tOff}, {kContact, j.tTop}, {kLand, j.tLand}});
    // A one-handed rebound is secured with the second hand 0.2 after the touch, at 0.75, still
    // before the landing at 0.85.
    if (hands == 2)
        Mark(*c, {{kBallBoth, j.tTop}});
    else
        Mark(*c, {{kBallRight, j.tTop}, {kBallBoth, j.tTop + 0.2f}});
    return true;
}

bool Tip(const Opts& o, GenClip* c, std::string*)
{
    const Jump j{0.25f, 0.5f, 0.8f, 1.1f, 55.0f + 12.0f * o.height()};
    GenKey top;
    std::vector<GenKey> keys = JumpKeys(j, o.f("dir", 0.0f), 25.0f, o.f("run", 0.0f), &top);
    // A tip only touches the ball, always with the right hand and a little further forward than a
    // rebound, so no marker gives the player possession.
    ReachUp(top, R, 0.1f);
    *c = JumpClip(keys, top, kTip);
    Mark(*c, {{kTakeOff, j.tOff}, {kContact, j.tTop}, {kLand, j.tLand}});
    return true;
}

bool Block(const Opts& o, GenClip* c, std::string*)
{
    const bool post = o.f("post", 0.0f) > 0.0f;
    const std::string style = o.style();
    // A post block jumps 40 whatever the style; the style counts only away from the post.
    const Jump j{0.25f, 0.5f, 0.8f, 1.1f, post ? 40.0f : style == "high" ? 70.0f : 60.0f};
    GenKey top;
    std::vector<GenKey> keys = JumpKeys(j, o.f("dir", 0.0f), post ? 10.0f : 25.0f, 0.0f, &top);
    // The blocking hand up and out toward the ball, the other up as well.
    Arm(top, R, {-0.1f, 0.9f, style == "swat" ? 0.7f : 0.45f}, 0.99f, {0.0f, 1.0f, 0.2f}, {0.0f, 0.0f, 1.0f});
    Arm(top, L, {0.35f, 0.9f, 0.3f}, 0.9f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    *c = JumpClip(keys, top, kBlock | kBlockLand);
    // The hand markers come before the top of the jump at 0.5, as the arm is already up while the
    // body still rises.
    Mark(*c, {{kStart, 0.05f}, {kTakeOff, j.tOff}, {kApex, 0.4f}, {kHandTime, 0.45f}, {kTop, 0.47f},
              {kPeak, j.tTop}, {kSet, 0.55f}, {kLand, j.tLand}});
    return true;
}

bool JumpBall(const Opts& o, GenClip* c, std::string*)
{
    const Jump j{0.35f, 0.6f, 0.95f, 1.4f, o.is("style", "high") ? 72.0f : 65.0f};
    GenKey top;
    // Straight up with hardly any travel; one arm reaches while the other presses down beside the
    // body.
    std::vector<GenKey> keys = JumpKeys(j, 0.0f, 5.0f, 0.0f, &top);
    Arm(top, R, {-0.1f, 1.0f, 0.15f}, 0.99f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    Arm(top, L, {0.6f, -0.4f, 0.2f}, 0.9f, {0.0f, -1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f});
    *c = JumpClip(keys, top, kJumpBall);
    Mark(*c, {{kTakeOff, j.tOff}, {kTop, j.tTop}, {kLand, j.tLand}});
    return true;
}

bool Toss(const Opts&, GenClip* c, std::string*)
{
    GenKey a = Stand(0.0f);
    BallInHands(a, {0.0f, -8.0f, 30.0f});
    GenKey dip = Ready(0.45f, 10.0f, 14.0f);
    BallInHands(dip, {0.0f, -16.0f, 30.0f});
    GenKey rel = At(Stand(), 0.7f);
    rel.footPitch[L] = rel.footPitch[R] = 15.0f;
    // The hands are highest at the release at 0.7 and stay up until 1.0. Only then does the player
    // step back 40, where the end key also stands.
    BallInHands(rel, {0.0f, 52.0f, 24.0f});
    GenKey up = At(rel, 1.0f);
    ArmsUp(up, 15.0f);
    GenKey back = StepTo(up, 1.3f, {0.0f, 0.0f, -40.0f}, R);
    Relax(back, L);
    Relax(back, R);
    GenKey end = At(Moved(Stand(), {0.0f, 0.0f, -40.0f}), 1.7f);
    *c = Keyed({a, dip, rel, up, back, end}, kToss);
    Mark(*c, {{kBallBoth, 0.0f}, {kRelease, 0.7f}});
    return true;
}

// ---- steals, reaches and lunges ----

bool Steal(const Opts& o, GenClip* c, std::string*)
{
    const float dir = o.f("dir", 0.0f), h = o.height();
    const bool lunge = o.is("style", "lunge");
    const int hands = o.hands();
    GenKey a = Ready(0.0f, 14.0f, 22.0f);
    for (int s = 0; s < 2; ++s)
        Arm(a, s, {Side(s) * 0.8f, -0.3f, 0.5f}, 0.9f, {0.3f, 0.2f, 1.0f}, {0.0f, 0.0f, 1.0f});
    GenKey cock = At(a, 0.15f);
    Arm(cock, R, {-0.5f, 0.1f, 0.6f}, 0.8f, {0.0f, 0.2f, 1.0f}, {0.0f, -0.5f, 0.6f});
    const PoseVec go = Dir(dir) * (lunge ? 55.0f : 30.0f);
    GenKey hit = StepTo(cock, 0.32f, go, dir >= 0.0f ? L : R);
    hit.root.y -= lunge ? 18.0f : 10.0f;
    hit.pitch += lunge ? 18.0f : 10.0f;
    // Body and hand share the direction: for dir 60 the body turns 24 and the hand covers the
    // other 36.
    hit.yaw = std::clamp(dir * 0.4f, -45.0f, 45.0f);
    HandTo(hit, hands, Pose_TurnY({-6.0f, h < 0.0f ? -48.0f : -16.0f, lunge ? 92.0f : 74.0f}, dir - hit.yaw));
    GenKey after = At(hit, 0.42f);
    // He recovers to 0.8 of the step, keeping the yaw of the lunge, so the last bit of ground is
    // given back.
    GenKey back = At(Moved(a, go * 0.8f, hit.yaw), 0.9f);
    std::vector<GenKey> keys{a, cock, hit, after, back};
    const uint32_t props = kReach;
    *c = o.is("move", "run") ? MovingArms(400.0f, 0.9f, keys, props | kRun) : Keyed(keys, props);
    Mark(*c, {{kTakeOff, 0.15f}, {kContact, 0.32f}, {kPeak, 0.42f}, {kLand, 0.55f}});
    return true;
}

bool Reach(const Opts& o, GenClip* c, std::string*)
{
    const float dir = o.f("dir", 0.0f), h = o.height();
    const bool lng = o.is("style", "long"), guard = o.is("style", "guard");
    GenKey a = Ready(0.0f, guard ? 24.0f : 16.0f, 22.0f);
    for (int s = 0; s < 2; ++s)
        Arm(a, s, {Side(s) * 0.8f, -0.3f, 0.5f}, 0.9f, {0.3f, 0.2f, 1.0f}, {0.0f, 0.0f, 1.0f});
    GenKey high = At(a, 0.1f);
    Arm(high, R, {-0.5f, 0.4f, 0.8f}, 0.9f, {0.0f, 0.4f, 1.0f}, {0.0f, -0.3f, 1.0f});
    const PoseVec go = Dir(dir) * (lng ? 45.0f : 20.0f);
    GenKey hit = StepTo(high, 0.2f, go, R);
    hit.pitch += 14.0f;
    hit.root.y -= 6.0f;
    // The body is not turned here, so the hand's target is turned by the full direction. By the
    // next key it goes from x = -6 to 16, a swipe from right to left.
    HandTo(hit, R, Pose_TurnY({-6.0f, h < 0.0f ? -58.0f : -44.0f, 62.0f}, dir));
    GenKey through = At(hit, 0.3f);
    HandTo(through, R, Pose_TurnY({16.0f, h < 0.0f ? -60.0f : -50.0f, 50.0f}, dir));
    GenKey back = At(Moved(a, go), 0.65f);
    std::vector<GenKey> keys{a, high, hit, through, back};
    *c = o.is("move", "run") ? MovingArms(400.0f, 0.65f, keys, kReach | kRun) : Keyed(keys, kReach);
    // The active window from 0.1 to 0.3 runs from the raised hand to the end of the swipe, with
    // the contact in its middle at 0.2.
    Mark(*c, {{kActiveStart, 0.1f}, {kReachContact, 0.2f}, {kActiveEnd, 0.3f}, {kLand, 0.38f}, {kEnd, 0.45f}});
    return true;
}

// The low, stretched pose at the end of a lunge, which the recovery starts from.
GenKey LungeEnd(float t, PoseVec go)
{
    // Used both as the last key of Lunge and as the first of Recover, with no offset there, so the
    // two clips join in the same pose. A change here alters both.
    GenKey k = Moved(Ready(0.0f, 20.0f, 26.0f), go);
    k.t = t;
    k.pitch += 18.0f;
    k.bend += 20.0f;
    for (int s = 0; s < 2; ++s)
        Arm(k, s, {Side(s) * 0.2f, -0.2f, 1.0f}, 0.9f, {0.0f, -0.2f, 1.0f}, {0.0f, -1.0f, 0.0f});
    return k;
}

bool Lunge(const Opts& o, GenClip* c, std::string*)
{
    const float dir = o.f("dir", 0.0f), h = o.height();
    // A tip marks the ball's release 0.04 after the contact and ends the clip at 0.9 instead of
    // 1.1.
    const bool tip = o.f("tip", 0.0f) > 0.0f;
    GenKey a = Ready(0.0f, 10.0f, 18.0f);
    const PoseVec go = Dir(dir) * 70.0f;
    GenKey hit = StepTo(a, 0.3f, go, dir >= 0.0f ? L : R);
    hit.yaw = std::clamp(dir * 0.5f, -60.0f, 60.0f);
    hit.root.y = kStandHeight - 20.0f;
    hit.pitch = 20.0f;
    HandTo(hit, o.hands(), Pose_TurnY({0.0f, h > 0.0f ? 70.0f : h < 0.0f ? -46.0f : 4.0f, 90.0f}, dir - hit.yaw));
    GenKey end = LungeEnd(tip ? 0.9f : 1.1f, go);
    // Keeps the turn made for the reach, as the shared end pose faces straight ahead.
    end.yaw = hit.yaw;
    *c = Keyed({a, hit, At(hit, 0.45f), end}, 0);
    Mark(*c, {{kActiveStart, 0.1f}, {kContact, 0.3f}, {kActiveEnd, 0.45f}});
    if (tip)
        Mark(*c, {{kRelease, 0.34f}});
    return true;
}

bool Recover(const Opts& o, GenClip* c, std::string*)
{
    const PoseVec back = o.is("style", "side") ? PoseVec{-30.0f, 0.0f, 0.0f} : PoseVec{0.0f, 0.0f, -30.0f};
    GenKey a = LungeEnd(0.0f, {});
    // The right foot takes the weight back, or out to the right for "side". The end key is moved
    // by the same offset, so he rises where he stepped.
    GenKey m = StepTo(a, 0.45f, back, R);
    m.pitch = 8.0f;
    m.bend = 6.0f;
    *c = Keyed({a, m, At(Moved(Ready(0.0f, 10.0f, 18.0f), back), 0.9f)}, 0);
    Mark(*c, {{kEnd, 0.6f}});
    return true;
}

} // namespace

// Pairs each name with the function that builds its clip. All of them write to the clip pointer,
// return true and leave the string argument unused. The pair of nulls closes the list, so new
// entries go above it.
const Archetype kBallArchetypes[] = {
    {"dribble", DribbleLoop}, {"protect", Protect},   {"secure", Secure},       {"crossover", Crossover},
    {"spin", Spin},           {"jump_shot", JumpShot}, {"pump_land", PumpLand}, {"heave", Heave},
    {"ft_set", FreeThrowSet}, {"ft_shot", FreeThrowShot}, {"ft_routine", FreeThrowRoutine},
    {"layup", Layup},         {"dunk", Dunk},          {"alley_oop", AlleyOop}, {"putback", Putback},
    {"pass", Pass},           {"catch", Catch},        {"ball_reach", BallReach}, {"rebound", Rebound},
    {"tip", Tip},             {"block", Block},        {"jump_ball", JumpBall}, {"toss", Toss},
    {"steal", Steal},         {"reach", Reach},        {"lunge", Lunge},        {"recover", Recover},
    {nullptr, nullptr},
};

} // namespace animarch
