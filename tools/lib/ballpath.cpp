/*
 * Flies one ball launch through the game's ball step and draws the recorded path as a picture of
 * two views. BallPath_Fly resets a ball, has Launch start it, then swaps in an event table whose
 * callbacks set bits in s_marks, so that the contacts of a step land in that step's sample.
 * BallPath_Plot takes bounds and scale from BallPath_GetView and paints the court, then the path,
 * through Canvas. The ball, s_marks and the global event table are shared by all calls, so two
 * flights cannot run at the same time.
 */
#include "lib/ballpath.h"

#include <algorithm>
#include <cmath>

#include "Game/physics/Ball.h"
#include "Game/physics/BallLaunch.h"
#include "Game/sim/SimEntities.h"

namespace {

// Centimetres, for the basket at positive z; the plot mirrors them by sign for the other end. The
// rim's far edge lies at 1272.54 + 23.495 = 1296.035, which is 14.605 short of the board's front.
constexpr float kRimZ = 1272.54f;
constexpr float kRimY = 304.165f;
constexpr float kRimRadius = 23.495f;
constexpr float kBoardFront = 1310.64f;
constexpr float kBoardBack = 1315.72f;
constexpr float kBoardHalfWidth = 91.44f;
constexpr float kBoardLow = 284.48f;
constexpr float kBoardHigh = 391.16f;
constexpr float kCourtHalfLength = 1432.56f;
constexpr float kCourtHalfWidth = 762.0f;
constexpr float kFreeThrowZ = 853.44f;
// The margin is in centimetres and shrinks or grows with the scale, while kGap counts pixels and
// stays the same in each picture.
constexpr float kMargin = 60.0f;
constexpr int kGap = 12;

// The marks of the step being flown, set by the recording event table.
uint32_t s_marks = 0;

// The entries stand in the order of the fields of PhyBallEvents, so a field added or moved there
// shifts them. They capture nothing and report through s_marks, with |= because one step may touch
// several things.
const PhyBallEvents kRecordEvents = {
    [](SimBall*) {},
    [](SimBall*) { s_marks |= kBallPathMarkFloor; },
    [] {},
    [](const float*, float) { s_marks |= kBallPathMarkBoard; },
    [](SimBall*, int, int32_t) { s_marks |= kBallPathMarkOut; },
    [](SimBall*, const float*, float) { s_marks |= kBallPathMarkRim; },
    [](SimBall*, int32_t) { s_marks |= kBallPathMarkMade; },
    [] {},
    [](int, int, PlayerRecord*, const float*) { return 1; },
};

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kLine = {170, 170, 170};
constexpr Rgb kFloor = {110, 80, 50};
constexpr Rgb kMetal = {220, 60, 20};
constexpr Rgb kGlass = {60, 110, 200};
constexpr Rgb kBlack = {0, 0, 0};

Rgb StateColour(int32_t state)
{
    switch (state) {
    case kBallStateShot:
        return {20, 60, 220};
    case kBallStateOffRim:
        return {230, 130, 0};
    case kBallStatePass:
    case kBallStateToss:
        return {140, 40, 170};
    case kBallStateThroughNet:
        return {0, 160, 60};
    case kBallStateRolling:
    case kBallStateFree:
        return {120, 90, 60};
    default:
        return {60, 60, 60};
    }
}

// Holds only a pointer, so the const methods still write pixels. The image must outlive the
// canvas, and its rgb must have its full size before the first Set.
struct Canvas {
    BallPathImage* image;

    void Set(int x, int y, Rgb c) const
    {
        // Pixels off the image are dropped here, which lets callers draw a basket or line that
        // lies outside the view without clipping it first.
        if (x < 0 || y < 0 || x >= image->width || y >= image->height)
            return;
        uint8_t* p = &image->rgb[(size_t(y) * size_t(image->width) + size_t(x)) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }

    // Bresenham's line for all directions, both ends included. dy is kept negative, and each turn
    // steps in x, in y or in both. From 0,0 to 3,1 err starts at 2 and the pixels are 0,0 then 1,0
    // then 2,1 then 3,1.
    void Line(int x0, int y0, int x1, int y1, Rgb c) const
    {
        const int dx = std::abs(x1 - x0);
        const int dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        // The bound stops the walk after 65536 pixels if the end has not been reached by then.
        for (int guard = 0; guard < 1 << 16; ++guard) {
            Set(x0, y0, c);
            if (x0 == x1 && y0 == y1)
                return;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    void Circle(int cx, int cy, int r, Rgb c) const
    {
        // 120 chords of 3 degrees. Each starts at the angle where the one before it ended, so the
        // outline has no gaps; a radius of 0 gives a single pixel.
        for (int a = 0; a < 360; a += 3) {
            const float t = float(a) * 0.0174533f;
            const float u = float(a + 3) * 0.0174533f;
            Line(cx + int(std::lround(r * std::cos(t))), cy + int(std::lround(r * std::sin(t))),
                 cx + int(std::lround(r * std::cos(u))), cy + int(std::lround(r * std::sin(u))), c);
        }
    }

    void Cross(int x, int y, int r, Rgb c) const
    {
        Line(x - r, y - r, x + r, y + r, c);
        Line(x - r, y + r, x + r, y - r, c);
    }
};

// Sets the ball's state and lets the launcher of the kind set its motion. The ball must already be
// placed at launch.from, as the pass launchers are given no start point. The arc and bank
// launchers take metres, the pass launchers the target in centimetres. When no path is found, *ok
// turns false and *error gets the reason.
void Launch(const BallPathLaunch& launch, SimBall* ball, BallPath* out, bool* ok, std::string* error)
{
    BallPhysics* p = ball->physics;
    // The sign of the start's z picks the basket; a start at z 0 counts as the positive end.
    const float side = launch.from[2] < 0.0f ? -1.0f : 1.0f;
    float to[3] = {launch.to[0], launch.to[1], launch.to[2]};
    // This default is not limited to shots: a pass without a given target also goes to the rim
    // centre.
    if (!launch.toGiven) {
        to[0] = 0.0f;
        to[1] = kRimY;
        to[2] = side * kRimZ;
    }
    const float fromM[3] = {launch.from[0] * 0.01f, launch.from[1] * 0.01f, launch.from[2] * 0.01f};
    const float toM[3] = {to[0] * 0.01f, to[1] * 0.01f, to[2] * 0.01f};
    // Distance over the floor only, since the angle tables take the release height separately.
    // From z 800 to the rim at 1272.54, both at x 0, it is 4.7254 m.
    const float metres = std::hypot(toM[0] - fromM[0], toM[2] - fromM[2]);
    *ok = true;
    switch (launch.kind) {
    case kBallPathShot:
        ball->state = kBallStateShot;
        Phy_LaunchOnArc(p, &out->flightTime,
                        launch.angle > 0.0f ? launch.angle
                                            : Phy_InterpolateShotAngle(&g_PhyShotAngles, metres, fromM[1]),
                        fromM, toM);
        break;
    case kBallPathBank: {
        ball->state = kBallStateShot;
        float board = 0.0f;
        const float angle =
            launch.angle > 0.0f ? launch.angle : Phy_InterpolateShotAngle(&g_PhyBankShotAngles, metres, fromM[1]);
        if (!Phy_LaunchBankShot(&out->flightTime, &board, p, fromM, toM, angle, kPhyBankShotSpin,
                                int32_t(side))) {
            *ok = false;
            *error = "no bank shot off the board from there";
        }
        break;
    }
    case kBallPathPass:
        ball->state = kBallStatePass;
        Phy_LaunchPass(ball, &out->flightTime, 0, nullptr, nullptr, to);
        break;
    case kBallPathBouncePass:
        ball->state = kBallStatePass;
        if (!Phy_FindPassTrajectory(ball, &out->flightTime, 0, nullptr, nullptr, to)) {
            *ok = false;
            *error = "no bounce pass reaches that target";
        }
        break;
    case kBallPathLob:
        ball->state = kBallStatePass;
        Phy_LaunchLobPass(nullptr, nullptr, ball, to, 0.0f);
        // This launcher hands back no time, so it is worked out as floor distance over floor
        // speed: 600 at a speed of 500 gives 1.2. Without floor speed the division is skipped and
        // the time stays 0.
        if (const float h = std::hypot(p->velocity[0], p->velocity[2]); h > 0.0f)
            out->flightTime = std::hypot(to[0] - launch.from[0], to[2] - launch.from[2]) / h;
        break;
    case kBallPathDrop:
        // No launcher runs here, so the ball keeps the motion it had after the reset and the
        // flight time stays 0.
        ball->state = kBallStateLoose;
        break;
    }
}

} // namespace

bool BallPath_Fly(const BallPathLaunch& launch, BallPath* out, std::string* error)
{
    // Both objects live across calls and are overwritten below, so nothing carries over from the
    // flight before. The reset also wipes ball.physics, which is why the pointer is set
    // afterwards.
    static BallPhysics physics;
    static SimBall ball;
    physics = BallPhysics{};
    ball = SimBall{};
    Phy_SetBallMass(&physics);
    physics.orientation[0] = 1.0f;
    ball.physics = &physics;
    Phy_PlaceBall(&physics, launch.from);
    out->samples.clear();
    out->flightTime = 0.0f;
    bool ok = true;
    std::string why;
    Launch(launch, &ball, out, &ok, &why);
    // A failed launch leaves before the event table is swapped, with no samples in *out.
    if (!ok) {
        if (error)
            *error = why;
        return false;
    }
    // The recording table is in place only while the steps run. The saved one must go back on each
    // way out after this point, or the game's own events would stay cut off.
    const PhyBallEvents saved = g_PhyBallEvents;
    g_PhyBallEvents = kRecordEvents;
    out->samples.push_back({0.0f, {physics.position[0], physics.position[1], physics.position[2]}, ball.state, 0});
    // Limited to 60 s and cut to whole steps; the default 4 s comes to about 480. The loop ends
    // sooner once the state becomes kBallStateFree, and the step that made it so is still
    // recorded.
    const int steps = int(std::clamp(launch.seconds, 0.0f, 60.0f) / kBallStepTime);
    for (int i = 1; i <= steps && ball.state != kBallStateFree; ++i) {
        // Cleared before each step, so a contact is not repeated in the samples after it.
        s_marks = 0;
        Phy_StepBall(&ball, 1, 0);
        out->samples.push_back(
            {float(i) * kBallStepTime, {physics.position[0], physics.position[1], physics.position[2]}, ball.state, s_marks});
    }
    g_PhyBallEvents = saved;
    return true;
}

// Bounds first, then one scale, then the heights in pixels. A path over z 800..1280 at x 0, no
// higher than 380, gives z 740..1375.72, a scale of 1000 / 635.72 = 1.573, 710 rows of side view
// and 477 of top view.
BallPathView BallPath_GetView(const BallPath& path)
{
    // The limits start inverted so that the first sample replaces them; yMax starts at the floor.
    float zMin = 1e30f, zMax = -1e30f, yMax = 0.0f, xMin = 1e30f, xMax = -1e30f;
    for (const BallPathSample& s : path.samples) {
        zMin = std::min(zMin, s.position[2]);
        zMax = std::max(zMax, s.position[2]);
        xMin = std::min(xMin, s.position[0]);
        xMax = std::max(xMax, s.position[0]);
        yMax = std::max(yMax, s.position[1]);
    }
    // Without samples the inverted limits would give a negative span, so a stretch around the
    // centre of the court is shown.
    if (path.samples.empty()) {
        zMin = -100.0f;
        zMax = 100.0f;
        xMin = xMax = 0.0f;
    }
    // A path near a basket shows the whole basket.
    if (zMax > 900.0f) {
        zMax = std::max(zMax, kBoardBack);
        zMin = std::min(zMin, kRimZ - kRimRadius);
    }
    if (zMin < -900.0f) {
        zMin = std::min(zMin, -kBoardBack);
        zMax = std::max(zMax, -(kRimZ - kRimRadius));
    }
    BallPathView v{};
    v.zMin = zMin - kMargin;
    v.zMax = zMax + kMargin;
    v.yMax = std::max(yMax, kBoardHigh) + kMargin;
    // The top view reaches at least 151.44 to each side, a board's half width plus the margin, and
    // at most 822, the court's half width plus the margin. A ball farther out is not seen there.
    v.xMin = std::max(std::min(xMin, -kBoardHalfWidth) - kMargin, -kCourtHalfWidth - kMargin);
    v.xMax = std::min(std::max(xMax, kBoardHalfWidth) + kMargin, kCourtHalfWidth + kMargin);
    // Both views and both axes share this scale, so shapes keep their proportions. The margins
    // make the span at least 120, so it is not 0.
    v.scale = float(kBallPathImageWidth) / (v.zMax - v.zMin);
    v.sideHeight = int(std::ceil(v.yMax * v.scale));
    v.topHeight = int(std::ceil((v.xMax - v.xMin) * v.scale));
    return v;
}

// Rows count downward, so height is measured from yMax, which falls on row 0. A point at zMax
// rounds to column 1000, one past the image, and Canvas::Set drops it.
void BallPath_SidePixel(const BallPathView& v, float z, float y, int* px, int* py)
{
    *px = int(std::lround((z - v.zMin) * v.scale));
    *py = int(std::lround((v.yMax - y) * v.scale));
}

// Starts below the side view and the gap, with xMax on its first row. The column is the same as in
// the side view, so a sample stands at the same place across both.
void BallPath_TopPixel(const BallPathView& v, float z, float x, int* px, int* py)
{
    *px = int(std::lround((z - v.zMin) * v.scale));
    *py = v.sideHeight + kGap + int(std::lround((v.xMax - x) * v.scale));
}

BallPathImage BallPath_Plot(const BallPath& path)
{
    const BallPathView v = BallPath_GetView(path);
    BallPathImage image;
    image.width = kBallPathImageWidth;
    image.height = v.sideHeight + kGap + v.topHeight;
    image.rgb.assign(size_t(image.width) * size_t(image.height) * 3, 0);
    const Canvas c{&image};
    // The buffer starts out black, so each pixel gets white or, between the views, the grey of the
    // dividing strip.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            c.Set(x, y, y >= v.sideHeight && y < v.sideHeight + kGap ? kLine : kWhite);
    auto side = [&](float z, float y, int* px, int* py) { BallPath_SidePixel(v, z, y, px, py); };
    auto top = [&](float z, float x, int* px, int* py) { BallPath_TopPixel(v, z, x, px, py); };
    int ax, ay, bx, by;

    // The floor, the court's lines, the baskets and boards at both ends.
    side(v.zMin, 0.0f, &ax, &ay);
    side(v.zMax, 0.0f, &bx, &by);
    c.Line(ax, ay, bx, by, kFloor);
    for (float z : {-kCourtHalfLength, -kFreeThrowZ, 0.0f, kFreeThrowZ, kCourtHalfLength}) {
        top(z, v.xMin, &ax, &ay);
        top(z, v.xMax, &bx, &by);
        c.Line(ax, ay, bx, by, kLine);
    }
    for (float x : {-kCourtHalfWidth, kCourtHalfWidth}) {
        top(v.zMin, x, &ax, &ay);
        top(v.zMax, x, &bx, &by);
        if (x > v.xMin && x < v.xMax)
            c.Line(ax, ay, bx, by, kLine);
    }
    for (float d : {-1.0f, 1.0f}) {
        side(d * (kRimZ - kRimRadius), kRimY, &ax, &ay);
        side(d * (kRimZ + kRimRadius), kRimY, &bx, &by);
        c.Line(ax, ay, bx, by, kMetal);
        side(d * kBoardFront, kBoardLow, &ax, &ay);
        side(d * kBoardBack, kBoardHigh, &bx, &by);
        // At the negative end the board's front lies to the right of its back, hence the min and
        // max.
        for (int x = std::min(ax, bx); x <= std::max(ax, bx); ++x)
            c.Line(x, ay, x, by, kGlass);
        top(d * kRimZ, 0.0f, &ax, &ay);
        c.Circle(ax, ay, int(std::lround(kRimRadius * v.scale)), kMetal);
        top(d * kBoardFront, -kBoardHalfWidth, &ax, &ay);
        top(d * kBoardFront, kBoardHalfWidth, &bx, &by);
        c.Line(ax, ay, bx, by, kGlass);
    }

    // The path, coloured by the ball's state, and its contacts.
    for (size_t i = 1; i < path.samples.size(); ++i) {
        const BallPathSample& a = path.samples[i - 1];
        const BallPathSample& b = path.samples[i];
        // The state after the step colours the segment leading to it, so a change shows from the
        // step that made it.
        const Rgb colour = StateColour(b.state);
        side(a.position[2], a.position[1], &ax, &ay);
        side(b.position[2], b.position[1], &bx, &by);
        c.Line(ax, ay, bx, by, colour);
        top(a.position[2], a.position[0], &ax, &ay);
        top(b.position[2], b.position[0], &bx, &by);
        c.Line(ax, ay, bx, by, colour);
    }
    // True to scale, but at least 2 pixels, so that a contact stays visible in a wide view.
    const int ball = std::max(2, int(std::lround(kBallRadius * v.scale)));
    for (const BallPathSample& s : path.samples) {
        if (!s.marks)
            continue;
        // One colour per sample, the first match winning. The shape is chosen separately: a step
        // that touches the floor and goes out gives a magenta cross, a floor touch alone a black
        // one.
        const Rgb colour = (s.marks & kBallPathMarkMade)  ? Rgb{0, 160, 60}
                           : (s.marks & kBallPathMarkRim) ? kMetal
                           : (s.marks & kBallPathMarkBoard) ? kGlass
                           : (s.marks & kBallPathMarkOut)   ? Rgb{200, 0, 200}
                                                            : kBlack;
        side(s.position[2], s.position[1], &ax, &ay);
        top(s.position[2], s.position[0], &bx, &by);
        if (s.marks & kBallPathMarkFloor) {
            c.Cross(ax, ay, 4, colour);
            c.Cross(bx, by, 4, colour);
        } else {
            c.Circle(ax, ay, ball, colour);
            c.Circle(bx, by, ball, colour);
        }
    }
    // Drawn last, so the ring at the launch point lies over the path and its contacts.
    if (!path.samples.empty()) {
        const BallPathSample& s = path.samples.front();
        side(s.position[2], s.position[1], &ax, &ay);
        top(s.position[2], s.position[0], &bx, &by);
        c.Circle(ax, ay, ball, kBlack);
        c.Circle(bx, by, ball, kBlack);
    }
    return image;
}
