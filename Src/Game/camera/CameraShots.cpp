// The shot table of the broadcast style: one row per camera state.
#include "Game/camera/CameraRig.h"

namespace {

// Far beyond the court, whose half length is 1432.56, so a limit at this value has no practical
// effect.
constexpr float kOpen = 10000.0f;

struct V3 {
    float x, y, z;
};

// A row; the eye box is off unless a y range is given (the other axes then
// span -10000..10000), the focus box off.
constexpr CameraShot Row(int32_t kind, int32_t cutIn, int32_t cutOut, float zoom, float widthBase,
                         float widthPerDistance, float eyeRate, float targetRate, float zoomRate, float lead, V3 eye,
                         V3 drift = {}, V3 offset = {}, int32_t box = 0, float yMin = -kOpen, float yMax = kOpen,
                         uint32_t flags = 0)
{
    // Zeroed first, which leaves the variant list null and the focus box off. Camera_StartShot
    // skips the pick for a null list.
    CameraShot r{};
    r.kind = kind;
    r.cutIn = cutIn;
    r.cutOut = cutOut;
    r.zoomGoal = zoom;
    r.widthBase = widthBase;
    r.widthPerDistance = widthPerDistance;
    r.eyeRate = eyeRate;
    r.targetRate = targetRate;
    r.zoomRate = zoomRate;
    r.lead = lead;
    r.eye[0] = eye.x;
    r.eye[1] = eye.y;
    r.eye[2] = eye.z;
    r.drift[0] = drift.x;
    r.drift[1] = drift.y;
    r.drift[2] = drift.z;
    r.targetOffset[0] = offset.x;
    r.targetOffset[1] = offset.y;
    r.targetOffset[2] = offset.z;
    r.eyeBoxOn = box;
    r.eyeMin[0] = r.eyeMin[2] = -kOpen;
    r.eyeMax[0] = r.eyeMax[2] = kOpen;
    // The y range counts only with the box on. With a minimum of 120, an eye offset of 0 from a
    // focus at height 100 is lifted to 120.
    r.eyeMin[1] = box ? yMin : -kOpen;
    r.eyeMax[1] = box ? yMax : kOpen;
    // Open limits, so a row that switches its focus box on has to narrow only the axes it cares
    // about.
    for (int i = 0; i < 3; ++i) {
        r.focusMin[i] = -kOpen;
        r.focusMax[i] = kOpen;
    }
    r.flags = flags;
    return r;
}

constexpr int32_t F = kCameraShotFixed;
constexpr int32_t R = kCameraShotRelative;
constexpr V3 kNone = {0.0f, 0.0f, 0.0f};

// The in-play row frames the focus within its box.
constexpr CameraShot InPlayRow()
{
    // Neither cut flag is set: play is entered by a glide unless the shot before it forces a cut,
    // and leaving it cuts only if the next row asks for one. Camera_ComputeShotGoal shrinks this
    // offset further for the in-play state.
    CameraShot r = Row(R, 0, 0, 512.0f, 0.0f, 0.0f, 2.2f, 2.8f, 0.75f, 0.0f, {0, 300, -700}, kNone, kNone, 1, 0.0f,
                       kOpen, 0x4);
    r.focusBoxOn = 1;
    // Keeps the framing near the middle of the court: a focus at x 600 is treated as 350.
    r.focusMin[0] = -350.0f;
    r.focusMax[0] = 350.0f;
    r.focusMin[1] = 100.0f;
    r.focusMax[1] = kOpen;
    r.focusMin[2] = -950.0f;
    r.focusMax[2] = 950.0f;
    return r;
}

// Cuts on entry and on exit, and stands a little further back than the in-play row. The eye is
// kept at or above height 0.
constexpr CameraShot PlayRow()
{
    return Row(R, 1, 1, 512.0f, 0.0f, 0.0f, 2.2f, 2.8f, 1.0f, 0.0f, {0, 300, -800}, kNone, kNone, 1, 0.0f);
}

constexpr CameraShot CutawayRow()
{
    // A zoom of 4000 is a projection scale of 12.5, against 1.6 for 512, so this is a tight
    // close-up. The flags 0x280 are mirror side plus continuity: z is -800 or 800 by the side, and
    // there is no cut to or from another continuity shot.
    return Row(R, 1, 1, 4000.0f, 0.0f, 0.0f, 2.5f, 2.5f, 1.0f, 0.5f, {0, 300, -800}, kNone, kNone, 1, 120.0f, 300.0f,
               0x280);
}

// The position of a row is its state number, so inserting or moving one shifts every later state.
// A zoom of 0 selects the frame-width lens, which uses the two values after it. The last row has
// no cuts and zero rates, so a glide into it freezes eye, target and lens.
constexpr CameraShot kDefaultShots[kCameraShotRows] = {
    Row(F, 0, 0, 512, 0, 0, 2.2f, 2.8f, 1, 0, {0, 300, -700}),
    Row(R, 1, 1, 750, 0, 0, 5.5f, 1, 1, 0, {-500, 300, -500}, {0, 10, 100}),
    Row(R, 1, 1, 3000, 0, 0, 2.5f, 5.5f, 1, 0, {-800, 0, 100}, {0, 15, 0}, kNone, 1, 120.0f),
    Row(R, 1, 1, 750, 0, 0, 5.5f, 1, 1, 0, {200, 200, 200}, kNone, {0, 15, 0}),
    Row(F, 1, 1, 512, 0, 0, 1, 1.2f, 0.2f, 1, {-1100, 300, 0}),
    Row(R, 1, 1, 3000, 0, 0, 2.5f, 5.5f, 1, 0, {0, -100, 800}, {0, 15, 0}, kNone, 1, 120.0f, kOpen,
        kCameraShotTurnByHeading),
    Row(F, 1, 1, 512, 0, 0, 1, 1.2f, 0.2f, 1, {-1100, 600, 0}, {0, 154, -200}),
    Row(F, 1, 1, 0, 250, 50, 10, 2.5f, 1, 0.5f, {-1000, 500, 850}, kNone, {0, -60, 0}, 0, -kOpen, kOpen,
        kCameraShotContinuity),
    Row(F, 1, 1, 512, 0, 0, 2.5f, 2.5f, 1, 0, {0, -100, 400}, kNone, {0, -60, 0}, 1, 0.0f, kOpen,
        kCameraShotEyeAtFocus | kCameraShotShake),
    Row(F, 1, 1, 512, 0, 0, 0, 1.2f, 0.2f, 1, {-1100, 300, 0}),
    InPlayRow(),
    Row(F, 1, 0, 512, 0, 0, 9, 9, 1, 0, {-382, 515, -193}, kNone, {0, -100, 0}, 1, 300.0f, 400.0f),
    Row(R, 1, 1, 512, 0, 0, 2.2f, 2.8f, 1, 0, {-302, 423, -331}, {30, 0, 30}, kNone, 0, -kOpen, kOpen, 0x4),
    Row(R, 1, 1, 3000, 0, 0, 2.5f, 5.5f, 1, 0, {-800, 0, 0}, {0, 15, 0}, kNone, 1, 120.0f),
    Row(R, 1, 1, 512, 0, 0, 2.2f, 2.8f, 1, 0, {0, 300, -800}, kNone, kNone, 1, 0.0f),
    Row(F, 1, 1, 512, 0, 0, 1, 3, 1, 0, {250, 300, -900}, {0, 0, 90}),
    Row(F, 1, 1, 512, 0, 0, 1, 3, 1, 0, {250, 300, 900}, {0, 0, -90}, kNone, 1, 0.0f),
    Row(F, 1, 1, 512, 0, 0, 0, 1.2f, 0.2f, 1, {-1100, 300, 0}),
    Row(R, 1, 1, 3000, 0, 0, 2.5f, 5.5f, 1, 0, {0, 0, 800}, {0, 7, 0}, kNone, 1, 70.0f, kOpen,
        kCameraShotTurnByHeading),
    Row(R, 1, 1, 0, 120, 50, 10, 2.5f, 1, 0.5f, {-1000, 200, 850}),
    Row(R, 1, 1, 0, 220, 50, 10, 2.5f, 1, 0.5f, {500, 500, -500}),
    Row(R, 1, 1, 512, 0, 0, 1, 1, 1, 1, {1600, 1350, 0}, {0, -50, 0}),
    Row(F, 1, 1, 0, 100, 0, 2.5f, 5.5f, 1, 0, {50, 50, 1350}, kNone, kNone, 0, -kOpen, kOpen, kCameraShotOwnHalf),
    // Replaced by one of its variants at each new shot.
    Row(F, 1, 1, 512, 0, 0, 2.5f, 2.5f, 1, 0, {650, 100, 560}, kNone, {20, 20, 20}, 0, -kOpen, kOpen,
        kCameraShotOwnHalf),
    Row(F, 1, 0, 512, 0, 0, 2.5f, 2.5f, 1, 0, {0, 280, 240}, kNone, {0, 150, 0}, 0, -kOpen, kOpen,
        kCameraShotOwnHalf),
    Row(R, 1, 1, 750, 0, 0, 5.5f, 1, 1, 0, {200, 200, 200}, kNone, {0, 15, 0}),
    Row(R, 1, 1, 750, 0, 0, 5.5f, 1, 1, 0, {0, 10, 0}, kNone, {0, 15, 0}, 0, -kOpen, kOpen, kCameraShotInboundPull),
    PlayRow(),
    PlayRow(),
    PlayRow(),
    PlayRow(),
    PlayRow(),
    CutawayRow(),
    Row(F, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNone),
};

// The first entry repeats the table's own row. The third has a zoom of 256, a scale of 0.8, and so
// shows twice the width of the others at the same distance.
constexpr CameraShot kDefaultFreeThrowVariants[kCameraShotVariants] = {
    Row(F, 1, 1, 512, 0, 0, 2.5f, 2.5f, 1, 0, {650, 100, 560}, kNone, {20, 20, 20}, 0, -kOpen, kOpen,
        kCameraShotOwnHalf),
    Row(F, 1, 1, 512, 0, 0, 2.5f, 2.5f, 1, 0, {50, 50, -500}, kNone, kNone, 0, -kOpen, kOpen, kCameraShotOwnHalf),
    Row(F, 1, 1, 256, 0, 0, 2.2f, 2.8f, 1, 0, {0, 550, 1375}, kNone, kNone, 1, 0.0f, kOpen, kCameraShotOwnHalf),
};

// Two of the three entries are the same close-up, so the wider frame-width shot comes up in about
// one pick of three.
constexpr CameraShot kDefaultCutawayVariants[kCameraShotVariants] = {
    CutawayRow(),
    Row(F, 1, 1, 0, 250, 50, 10, 2.5f, 1, 0.5f, {-1000, 500, 850}, kNone, {0, -60, 0}, 0, -kOpen, kOpen,
        kCameraShotContinuity),
    CutawayRow(),
};

// Table rows hold pointers into these two arrays, so they need static storage and must not move.
CameraShot s_freeThrowVariants[kCameraShotVariants];
CameraShot s_cutawayVariants[kCameraShotVariants];

} // namespace

// The working copy: Camera_StartShot overwrites two of its rows with variants, which is why the
// defaults are kept apart.
CameraShot g_CameraShotTable[kCameraShotRows];

void Camera_ResetShotTable()
{
    // Each variant carries its list, so that every new shot picks again.
    for (int i = 0; i < kCameraShotVariants; ++i) {
        s_freeThrowVariants[i] = kDefaultFreeThrowVariants[i];
        s_freeThrowVariants[i].variants = s_freeThrowVariants;
        s_cutawayVariants[i] = kDefaultCutawayVariants[i];
        s_cutawayVariants[i].variants = s_cutawayVariants;
    }
    // The default rows carry null lists, so this copy has to come before the two assignments below
    // or it would wipe them.
    for (int i = 0; i < kCameraShotRows; ++i)
        g_CameraShotTable[i] = kDefaultShots[i];
    // Only the lists are attached; the rows keep their default shots until Camera_StartShot picks.
    // Both indices must stay equal to the states it redraws.
    g_CameraShotTable[23].variants = s_freeThrowVariants;
    g_CameraShotTable[32].variants = s_cutawayVariants;
}
