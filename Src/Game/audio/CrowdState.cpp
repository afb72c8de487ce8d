/*
 * Turns game events into one crowd excitement level that drives the visual crowd, the stomp loop
 * and the flash lights. The event handlers post crowd sounds through g_CwdOutputs and leave their
 * effect in the run, swell and pressure globals. Cwd_Update then advances those by dt and adds
 * them, with the score and clock situation, into g_CwdState.input, which Cwd_GetModeLevel and
 * Cwd_GetVisualLevel read. Cwd_Init must come before the updates, and Cwd_Shutdown withdraws the
 * callback and stops the ambience. Team 0 is home and team 1 away throughout.
 */
#include "Game/audio/CrowdState.h"

#include "Game/anim/AnimServices.h"
#include "Game/arena/ArenaServices.h"
#include "Game/audio/SndEvents.h"
#include "Game/audio/SoundEvents.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameServices.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/CrowdMood.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

CwdRunTracker g_CwdRuns;
CwdState g_CwdState;
CwdSwell g_CwdSwell;
CwdPressure g_CwdPressure;
AmbientSet g_AmbientSet;

namespace {

// The crowd tuning of the audio tuning block.
enum CwdSlot : int {
    // The four free-throw bonuses go into the swell unscaled, on the scale where an input of 1 is
    // a full crowd.
    kSlotTieBonus = 73,
    kSlotOneBehindBonus = 74,
    kSlotMissedBonus = 75,
    kSlotMadeBonus = 76,
    kSlotScriptedLevel = 77,
    kSlotQuietLevel = 78,
    // A whole percentage for Crowd_Cheer; the fraction is cut off by the integer cast.
    kSlotPausedCheer = 82,
    // Radius in feet, turned into world units with kFeet before it is compared.
    kSlotPressureFeet = 83,
    kSlotPressureLevel = 86,
    kSlotPressureSeconds = 87,
    // The slots from here to kSlotRunAwayBasket change runExcitement, which is in hundredths: a
    // value of 10 moves the input by 0.1.
    kSlotRunStart = 88,
    kSlotTimeout = 89,
    kSlotHomeTurnover = 90,
    kSlotAwayTurnover = 91,
    kSlotRunHomeBasket = 93,
    kSlotRunAwayBasket = 94,
    // Time for the stomp volume to go the whole way between 0 and 1. It and kSlotStompFall are
    // divisors, so both have to be above zero.
    kSlotStompRise = 95,
    kSlotStompFall = 96,
};

float Slot(int slot) { return g_AudioTuning[slot]; }

// Centimetres in a foot, the unit of the world positions here.
constexpr float kFeet = 30.48f;
// The point the pressure is measured from: in front of the attacked basket.
constexpr float kPressureZ = 1272.54f;
constexpr float kStompModeLevel = 0.4f;
// Well past the last point of the flash curve (2), so the lights rest at the curve's end value
// until Camera_Flash sets the timer to 0.
constexpr float kFlashTimerAtRest = 1000.0f;
constexpr float kSurgeAboveCrowd = 0.2f;
constexpr float kStudentSectionY = 365.76f;
constexpr float kStudentSectionZ = 2286.0f;
constexpr float kAmbientDuckScale = 0.85f;

// The curves below are flat lists of time and value pairs. This one rises to 1 in one second,
// holds until 6 and is back at 0 by 11.
constexpr float kCheerPoints[] = {0, 0, 1, 1, 6, 1, 11, 0};
constexpr float kFlashPoints[] = {0, 1, 1, 1, 2, 0};
constexpr float kSwellNonePoints[] = {0, 0};
constexpr float kSwellRampPoints[] = {0, 0, 3, 0.3f};
constexpr float kSwellHoldPoints[] = {0, 0.3f};
// Starts at the 0.3 where the ramp and hold end, so going from hold to shoot makes no jump.
constexpr float kSwellShootPoints[] = {0, 0.3f, 0.75f, 0.5f};
// Both reactions start at 0.5, the top of the shoot curve, so when the swell falls to none after
// the last free throw the level carries on from there.
constexpr float kMadePoints[] = {0, 0.5f, 0.78f, 0.3f, 4.2f, 0};
constexpr float kMissedPoints[] = {0, 0.5f, 0.3f, 0.3f, 0.8f, 0.5f, 9, 0};

// N counts floats, so a curve has N / 2 points. The curve only borrows the array, which therefore
// needs static lifetime.
template <size_t N>
constexpr CwdCurve Curve(const float (&points)[N])
{
    return {int32_t(N / 2), points};
}

// Only the ramp has a follower: once run out it holds at its top.
constexpr int32_t kSwellFollower[4] = {-1, kCwdSwellHold, -1, -1};

// The game situation: five keyframes of a margin -> excitement curve, taken
// point by point from one to the next.
constexpr int kSituationKeys = 5;
constexpr int kSituationPoints = 5;
struct SituationKey {
    float t;
    float points[kSituationPoints][2];
};
// Each pair is home margin and excitement in hundredths. The margins differ between keys as well,
// so blending moves the points sideways as well as up and down.
constexpr SituationKey kSituation[kSituationKeys] = {
    {0.0f, {{-30, -10}, {-15, 10}, {0, 30}, {15, 40}, {30, 55}}},
    {0.35f, {{-30, -40}, {-15, -10}, {0, 0}, {15, 10}, {30, 0}}},
    {0.7f, {{-30, -50}, {-5, 20}, {0, 10}, {15, 25}, {30, -30}}},
    {0.9f, {{-5, -50}, {-3, 50}, {0, 50}, {3, 50}, {30, -30}}},
    {1.0f, {{-5, -50}, {-3, 50}, {0, 50}, {3, 50}, {30, -30}}},
};

AnimTimer s_crowdTimer;
AmbientSound s_stomp;

// Game types without crowd ambience. Starting and stopping both test this, so the game type must
// not change in between, or a running loop would be left on.
bool AmbienceOff()
{
    const int32_t type = g_GameSettings.GameType;
    return type == kGameTypePractice || type == kGameTypeRidOva;
}

bool Practice() { return g_GameSettings.GameType == kGameTypePractice; }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Time of the curve's last point; points are stored as pairs, so x sits at the even indices. The
// curve needs at least one point.
float LastX(const CwdCurve* c) { return c->points[2 * (c->count - 1)]; }

void Post(int32_t crowdEvent, int32_t team)
{
    if (g_CwdOutputs.postCrowdEvent)
        g_CwdOutputs.postCrowdEvent(crowdEvent, team);
}

void PlayEventDefault(int32_t soundEvent, float level) { Snd_PlayEvent(soundEvent, level); }

// With no shooter this gives 0, so AwayShooter is false then.
int32_t ShooterTeam() { return Cwd_TeamOfEntity(g_FreeThrowShooter); }
bool AwayShooter() { return ShooterTeam() == 1; }
bool FreeThrowsLeft() { return g_FreeThrowsLeft != 0; }

bool HomeOnRun() { return g_CwdRuns.state == 1 && g_CwdRuns.runTeam == 0; }

// After a free throw's result: the swell goes on while free throws are left.
void SwellAfterFreeThrow(const CwdCurve* reaction)
{
    // Reads g_FreeThrowsLeft as it stands now. If the count still included the shot just taken,
    // the last shot would start another ramp.
    g_CwdSwell.mode = FreeThrowsLeft() ? kCwdSwellRamp : kCwdSwellNone;
    g_CwdSwell.time = 0.0f;
    g_CwdSwell.reaction = reaction;
    g_CwdSwell.reactionTime = 0.0f;
}

} // namespace

const CwdCurve g_CwdCheerCurve = Curve(kCheerPoints);
const CwdCurve g_CwdFlashLightCurve = Curve(kFlashPoints);
const CwdCurve g_CwdSwellCurves[4] = {Curve(kSwellNonePoints), Curve(kSwellRampPoints), Curve(kSwellHoldPoints),
                                      Curve(kSwellShootPoints)};
const CwdCurve g_CwdMadeFreeThrowReaction = Curve(kMadePoints);
const CwdCurve g_CwdMissedFreeThrowReaction = Curve(kMissedPoints);

// Any of the three outputs may be replaced or null; each is tested before it is called, and a null
// one drops its event.
const CwdOutputs kCwdDefaultOutputs = {Snd_PostCrowdEvent, PlayEventDefault, Markers_SetLightLevel};
CwdOutputs g_CwdOutputs = kCwdDefaultOutputs;

float Cwd_EvalCurve(const CwdCurve* curve, float x)
{
    return curve ? Anim_EvalCurveClamped(curve->points, curve->count, x) : 0.0f;
}

// Only a player whose team is set and is not the home team counts as away. A null or teamless
// player counts as home, so events posted for one go out as team 0.
int32_t Cwd_TeamOfEntity(const SimPlayer* player)
{
    return player && player->team && player->team != &g_HomeTeam ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Set-up and per frame

void Cwd_ResetRuns() { g_CwdRuns = CwdRunTracker{}; }

void Cwd_ClearSwell() { g_CwdSwell = CwdSwell{}; }

void Cwd_ClearPressure() { g_CwdPressure = CwdPressure{}; }

// Resets everything but the runs, which Cwd_Init clears separately.
void Cwd_InitGame()
{
    g_CwdState = CwdState{};
    Ambience_Start();
    Cwd_ClearSwell();
    Cwd_ClearPressure();
    // Has to follow the state reset: a timer near 0 would read the start of the flash curve and
    // light the arena.
    g_CwdState.flashTimer = kFlashTimerAtRest;
}

void Cwd_Init()
{
    Anim_TimerInit(&s_crowdTimer);
    Anim_TimerLink(&s_crowdTimer, &g_SimTimerRoot);
    Cwd_ResetRuns();
    Cwd_InitGame();
    g_CrowdMood.visualLevel = Cwd_GetVisualLevel;
}

void Cwd_Shutdown()
{
    // Withdrawn first, so the mood code can no longer call in while the rest is taken down.
    g_CrowdMood.visualLevel = nullptr;
    Ambience_Stop();
    Anim_TimerUnlink(&s_crowdTimer);
}

void Cwd_ClearCues() {}
void Cwd_PostUpdate() {}

// Ending the pause goes to the scripted level with a cheer, not back to live; only
// Cwd_SetCrowdLive makes the crowd follow the input again.
void Cwd_SetCrowdPaused(int paused)
{
    if (paused == 0) {
        Crowd_Cheer(int32_t(Slot(kSlotPausedCheer)));
        g_CwdState.mode = kCwdModeScripted;
    } else {
        g_CwdState.mode = kCwdModeQuiet;
    }
}

void Cwd_SetCrowdLive() { g_CwdState.mode = kCwdModeLive; }
void Cwd_SetIntroDone() { Cwd_SetCrowdLive(); }
int Cwd_IsCrowdActive() { return g_CwdState.mode != kCwdModeQuiet ? 1 : 0; }
float Cwd_GetInput() { return g_CwdState.input; }
float Cwd_GetStomp() { return g_CwdState.stomp; }
float Cwd_GetRunExcitement() { return g_CwdRuns.runExcitement; }

float Cwd_GetModeLevel()
{
    switch (g_CwdState.mode) {
    case kCwdModeQuiet:
        return Slot(kSlotQuietLevel);
    case kCwdModeScripted:
        return Slot(kSlotScriptedLevel);
    default:
        // The input is an unbounded sum and can be negative or above 1, so it is clamped here and
        // not where it is built.
        return Clamp01(g_CwdState.input);
    }
}

// Gives the excitement in hundredths for the current time and home margin. The two keys around t
// are blended into one curve, which is then read at the margin.
float Cwd_GetGameSituation()
{
    if (Practice())
        return 0.0f;
    // Periods past the second count as the second, and those below 1 as the first.
    const int32_t period = g_SimPeriod < 2 ? (g_SimPeriod < 1 ? 1 : g_SimPeriod) : 2;
    const float length = g_PeriodLength;
    // Four times the half length: over two halves t runs only to 0.5.
    float t = 0.0f;
    // With 1200-second halves and 600 left in the second, t is (600 + 1200) / 4800 = 0.375.
    if (length > 0.0f)
        t = ((length - g_GameClock) + float(period - 1) * length) / (4.0f * length);
    // Keeps the opening moment in the blending branch below, with a negligible share of the second
    // key.
    if (t == 0.0f)
        t = 0.0001f;
    // Finds the first key at or after t. The negated test also lets a NaN run on to the end, where
    // the last key is used.
    int k = 0;
    while (k < kSituationKeys && !(t <= kSituation[k].t))
        ++k;
    float curve[kSituationPoints][2];
    if (k == 0 || k == kSituationKeys) {
        const SituationKey& key = kSituation[k == 0 ? 0 : kSituationKeys - 1];
        for (int i = 0; i < kSituationPoints; ++i) {
            curve[i][0] = key.points[i][0];
            curve[i][1] = key.points[i][1];
        }
    } else {
        const SituationKey& a = kSituation[k - 1];
        const SituationKey& b = kSituation[k];
        // For t = 0.375 between keys 0.35 and 0.7, f is about 0.071, so the second point moves
        // from (-15, -10) to about (-14.3, -7.9).
        const float f = (t - a.t) / (b.t - a.t);
        for (int i = 0; i < kSituationPoints; ++i)
            for (int j = 0; j < 2; ++j)
                curve[i][j] = a.points[i][j] + (b.points[i][j] - a.points[i][j]) * f;
    }
    // Positive when home leads.
    const float margin = float(g_TeamGameStates[0].Score - g_TeamGameStates[1].Score);
    return Anim_EvalCurveTable(curve, margin);
}

// The bonus counts only while active is set. One earned on a free throw's result after the release
// is therefore held until the next Cwd_OnFreeThrowStand.
float Cwd_GetSwell() { return g_CwdSwell.value + (g_CwdSwell.active ? g_CwdSwell.bonus : 0.0f); }

// Sets the swell value from the current mode's curve, plus the reaction to the last free throw
// while that runs.
void Cwd_UpdateSwell(float dt)
{
    CwdSwell& s = g_CwdSwell;
    s.time += dt;
    s.reactionTime += dt;
    // An out-of-range mode is read as none, which keeps both table lookups in bounds.
    const int32_t mode = s.mode >= 0 && s.mode < 4 ? s.mode : kCwdSwellNone;
    const CwdCurve* curve = &g_CwdSwellCurves[mode];
    s.value = Cwd_EvalCurve(curve, s.time);
    // The value was taken before the switch, so the frame that ends the ramp still gets its top,
    // and hold goes on from the same 0.3. Hold has no follower and stays until another call sets
    // the mode.
    if (s.time > LastX(curve) && kSwellFollower[mode] >= 0) {
        s.mode = kSwellFollower[mode];
        s.time = 0.0f;
    }
    if (s.reaction) {
        s.value += Cwd_EvalCurve(s.reaction, s.reactionTime);
        // Dropping the reaction also lets Cwd_IsStompTime be true again.
        if (s.reactionTime > LastX(s.reaction))
            s.reaction = nullptr;
    }
}

// Builds the level while the home team has the ball near the basket it attacks, or while a home
// three is in the air, and drains it otherwise.
void Cwd_UpdatePressure(float dt)
{
    CwdPressure& p = g_CwdPressure;
    p.active = 0;
    if (g_OffenseTeam == &g_HomeTeam && g_SimBall && g_SimBall->physics) {
        const float d = g_HomeTeam.gameState ? float(g_HomeTeam.gameState->Direction) : 1.0f;
        const float* b = g_SimBall->physics->position;
        // Direction gives the sign of the end the home team attacks; a missing game state counts
        // as the positive end.
        const float dz = b[2] - d * kPressureZ;
        const float reach = Slot(kSlotPressureFeet) * kFeet;
        // Compares squared distances, which saves a square root.
        if (b[0] * b[0] + b[1] * b[1] + dz * dz <= reach * reach)
            p.active = 1;
    }
    if (p.homeThree)
        p.active = 1;
    const float top = Slot(kSlotPressureLevel);
    const float seconds = Slot(kSlotPressureSeconds);
    // The step scales with top, so a full rise or fall takes the tuned seconds whatever top is.
    // With zero seconds the level keeps its value.
    if (seconds > 0.0f)
        p.level += (p.active ? top : -top) * dt / seconds;
    p.level = p.level < 0.0f ? 0.0f : (p.level > top ? top : p.level);
}

// Stomping belongs to the build-up only: any running reaction stops it, and so does mode none,
// which a home shooter's stand does not change.
int Cwd_IsStompTime()
{
    const CwdSwell& s = g_CwdSwell;
    return s.active && !s.reaction && s.mode >= kCwdSwellRamp && s.mode <= kCwdSwellShoot ? 1 : 0;
}

void Cwd_Update(float dt)
{
    Ambience_Update(dt);
    CwdState& c = g_CwdState;
    c.cheerTime += dt;
    c.flashTimer += dt;
    // Swell and pressure must advance before the sum below, and the sum must be ready before the
    // stomp test, which reads it through Cwd_GetModeLevel.
    Cwd_UpdateSwell(dt);
    Cwd_UpdatePressure(dt);
    c.input = 0.01f * Cwd_GetGameSituation() + 0.01f * g_CwdRuns.runExcitement + Cwd_GetSwell() +
              g_CwdPressure.level;
    if (Cwd_IsStompTime() && Cwd_GetModeLevel() > kStompModeLevel) {
        c.stomp += dt / Slot(kSlotStompRise);
        if (c.stomp > 1.0f)
            c.stomp = 1.0f;
    } else {
        c.stomp -= dt / Slot(kSlotStompFall);
        if (c.stomp < 0.0f)
            c.stomp = 0.0f;
    }
    // Ambience_Update has already run this frame, so the loop takes this volume on the next one.
    Ambience_SetStompVolume(c.stomp);
    if (g_CwdOutputs.setLightLevel)
        g_CwdOutputs.setLightLevel(Cwd_EvalCurve(&g_CwdFlashLightCurve, c.flashTimer));
}

float Cwd_GetVisualLevel()
{
    const CwdState& c = g_CwdState;
    const float cheer = c.cheerCurve ? Cwd_EvalCurve(c.cheerCurve, c.cheerTime) * c.cheerScale : 0.0f;
    // While a home player shoots free throws the mode level is ignored and only a running cheer
    // moves the crowd.
    if (g_SimGameState == kGameStateFreeThrows && g_FreeThrowShooter && ShooterTeam() == 0)
        return Clamp01(cheer);
    const float mode = Cwd_GetModeLevel();
    // The louder of the two wins; they are not added.
    return Clamp01(mode > cheer ? mode : cheer);
}

// ---------------------------------------------------------------------------
// Director commands

void Crowd_Cheer(int32_t level)
{
    const float x = float(level) * 0.01f + g_CwdState.input;
    g_CwdState.cheerTime = 0.0f;
    g_CwdState.cheerCurve = &g_CwdCheerCurve;
    g_CwdState.cheerScale = x * 0.5f;
}

void Crowd_Awww() {}
void Crowd_Boo() {}
void Crowd_Boo_Short() {}
void Camera_Flash() { g_CwdState.flashTimer = 0.0f; }

// ---------------------------------------------------------------------------
// Runs

void Cwd_OnBasketScored(const SimPlayer* scorer, int32_t points)
{
    CwdRunTracker& r = g_CwdRuns;
    const int s = Cwd_TeamOfEntity(scorer);
    const int o = 1 - s;
    const int32_t stateBefore = r.state;
    // Marks the next possession change as caused by the basket, not by a turnover.
    r.basketMade = 1;
    for (int k = 0; k < 3; ++k)
        r.recent[k][s] += points;
    // The other team has now allowed this many more, so its totals move up by points. Going from 2
    // down reads each entry before it is overwritten: after one point, entry 2 takes entry 1,
    // entry 1 takes entry 0, and entry 0 is cleared.
    for (int k = 2; k >= 0; --k)
        r.recent[k][o] = k < points ? 0 : r.recent[k - points][o];
    if (r.state == 1 && r.runTeam == 0)
        r.runExcitement += s == 0 ? Slot(kSlotRunHomeBasket) : -Slot(kSlotRunAwayBasket);
    if (stateBefore == 0) {
        for (int c = 0; c < 2; ++c) {
            int allowed = -1;
            // A run starts at 4 points unanswered, or at 8 with one or two allowed. Two home
            // baskets of 2 in a row give recent[0][0] = 4 and a run of 4 to 0.
            if (r.recent[0][c] >= 4)
                allowed = 0;
            else if (r.recent[1][c] >= 8)
                allowed = 1;
            else if (r.recent[2][c] >= 8)
                allowed = 2;
            if (allowed < 0)
                continue;
            // A later qualifying team replaces an earlier one.
            r.runPoints[c] = r.recent[allowed][c];
            // The index is also the number of points allowed, so it opens the other side's count.
            r.runPoints[1 - c] = allowed;
            r.state = 1;
            r.runTeam = c;
            if (c == 0)
                r.runExcitement = Slot(kSlotRunStart);
        }
        return;
    }
    r.runPoints[s] += points;
    const int32_t runner = r.runPoints[r.runTeam & 1];
    const int32_t other = r.runPoints[1 - (r.runTeam & 1)];
    // The run ends once the other side has 7, or at least half the runner's points: 8 to 2 goes on
    // (4 < 8), 8 to 4 ends it (8 >= 8).
    if (other >= 7 || 2 * other >= runner) {
        r.state = 0;
        r.runExcitement = 0.0f;
    }
}

void Cwd_OnTimeout()
{
    if (HomeOnRun())
        g_CwdRuns.runExcitement -= Slot(kSlotTimeout);
}

// Counts as a turnover only without a basket since the last change; the flag is used up here, so
// one basket excuses one change. Relies on Cwd_OnBasketScored having run first.
void Cwd_OnPossessionChange(const SimTeam*, const SimTeam* oldOffence)
{
    if (g_CwdRuns.basketMade) {
        g_CwdRuns.basketMade = 0;
        return;
    }
    if (!HomeOnRun())
        return;
    if (oldOffence == &g_HomeTeam)
        g_CwdRuns.runExcitement -= Slot(kSlotHomeTurnover);
    else
        g_CwdRuns.runExcitement += Slot(kSlotAwayTurnover);
}

// ---------------------------------------------------------------------------
// Halves

void Cwd_OnFirstHalfStart()
{
    if (!Practice())
        Post(CE_1_HALF_START, 0);
}

void Cwd_OnFirstHalfEnd()
{
    g_CwdRuns.state = 0;
    g_CwdRuns.runExcitement = 0.0f;
    Post(CE_1_HALF_END, 0);
}

void Cwd_OnSecondHalfStart()
{
    g_CwdRuns.state = 0;
    g_CwdRuns.runExcitement = 0.0f;
    Post(CE_2_HALF_START, 0);
}

void Cwd_OnSecondHalfEnd()
{
    if (!Practice())
        Post(CE_2_HALF_END, 0);
}

// ---------------------------------------------------------------------------
// Shots

void Cwd_NoteHomeThree(const SimPlayer* shooter)
{
    if (shooter && Cwd_TeamOfEntity(shooter) == 0 && g_ShotIsThree)
        g_CwdPressure.homeThree = 1;
}

// Ends the stomping and drops the bonus, but leaves mode and reaction running so the swell can
// play out.
void Cwd_OnBallReleased()
{
    g_CwdSwell.active = 0;
    g_CwdSwell.bonus = 0.0f;
}

void Cwd_OnShotAttempt(const SimPlayer* shooter, int32_t isThree)
{
    if (Practice())
        return;
    Post(isThree ? CE_3_PTR_SHOOT : CE_2_PTR_SHOOT, Cwd_TeamOfEntity(shooter));
    Cwd_NoteHomeThree(shooter);
}

void Cwd_OnThreeScored(const SimPlayer* scorer)
{
    if (Practice())
        return;
    Post(CE_3_PTR_SCORE, Cwd_TeamOfEntity(scorer));
    g_CwdPressure.homeThree = 0;
}

void Cwd_OnTwoScored(const SimPlayer* scorer)
{
    if (Practice())
        return;
    Post(CE_2_PTR_SCORE, Cwd_TeamOfEntity(scorer));
    g_CwdPressure.homeThree = 0;
}

void Cwd_OnDunkScored(const SimPlayer* player) { Post(CE_DUNK_SCORE, Cwd_TeamOfEntity(player)); }

void Cwd_OnShotMissed(const SimPlayer* shooter)
{
    if (Practice())
        return;
    if (g_ShotIsFreeThrow)
        Cwd_OnFreeThrowMissed();
    else
        Post(g_ShotIsThree ? CE_3_PTR_MISS : CE_2_PTR_MISS, Cwd_TeamOfEntity(shooter));
    g_CwdPressure.homeThree = 0;
}

void Cwd_OnDunkAttempt(const SimPlayer* player) { Post(CE_DUNK_ATTEMPT, Cwd_TeamOfEntity(player)); }
void Cwd_OnDunkMiss(SimPlayer* player) { Post(CE_DUNK_MISS, Cwd_TeamOfEntity(player)); }

// ---------------------------------------------------------------------------
// Ball and fouls

void Cwd_OnTipOffWon(const SimPlayer* player) { Post(CE_GETS_TIP_OFF, Cwd_TeamOfEntity(player)); }
void Cwd_OnSteal(const SimPlayer* player) { Post(CE_STEALS, Cwd_TeamOfEntity(player)); }
void Cwd_OnPassDeflected(const SimPlayer* player) { Post(CE_PASS_DEFLECTED, Cwd_TeamOfEntity(player)); }

void Cwd_OnRebound(const SimPlayer* player)
{
    // Compares with the defending team at the time of the call, so this has to run before the
    // sides swap, or a defensive rebound would be posted as an offensive one.
    const bool defence = player && player->team && player->team == g_DefenseTeam;
    Post(defence ? CE_DEF_REBOUND : CE_OFF_REBOUND, Cwd_TeamOfEntity(player));
}

void Cwd_OnLooseBallRecovered(const SimPlayer* player) { Post(CE_LOOSE_BALL_RECOVERY, Cwd_TeamOfEntity(player)); }
void Cwd_OnShootingFoul(const SimPlayer* player) { Post(CE_FOULED_DURING_SHOT, Cwd_TeamOfEntity(player)); }
void Cwd_OnFoul(const SimPlayer* player) { Post(CE_FOULS, Cwd_TeamOfEntity(player)); }

// ---------------------------------------------------------------------------
// Free throws

void Cwd_AddFreeThrowBonus()
{
    if (!FreeThrowsLeft() || !AwayShooter())
        return;
    const int32_t own = g_TeamGameStates[1].Score;
    const int32_t opponent = g_TeamGameStates[0].Score;
    if (own == opponent)
        g_CwdSwell.bonus += Slot(kSlotTieBonus);
    else if (own == opponent - 1)
        g_CwdSwell.bonus += Slot(kSlotOneBehindBonus);
}

void Cwd_OnFreeThrowStand()
{
    // Set for either team, but the ramp starts only for an away shooter.
    g_CwdSwell.active = 1;
    if (AwayShooter()) {
        Cwd_AddFreeThrowBonus();
        g_CwdSwell.mode = kCwdSwellRamp;
        g_CwdSwell.time = 0.0f;
    }
    Post(CE_FT_STAND, ShooterTeam());
}

void Cwd_OnFreeThrowShootStart()
{
    if (AmbienceOff())
        return;
    if (AwayShooter()) {
        g_CwdSwell.mode = kCwdSwellShoot;
        g_CwdSwell.time = 0.0f;
        // Played above the current crowd level so the surge stands out from it.
        if (g_CwdOutputs.playEvent)
            g_CwdOutputs.playEvent(AUDIO_EVENT_CROWD_FT_SURGE, Snd_GetCrowdLevel() + kSurgeAboveCrowd);
    }
    Post(CE_FT_SHOOT_ANIM_START, ShooterTeam());
}

void Cwd_OnFreeThrowRelease(const SimPlayer* shooter)
{
    if (Practice())
        return;
    Post(CE_FT_SHOT_RELEASE, Cwd_TeamOfEntity(shooter));
    Cwd_NoteHomeThree(shooter);
}

void Cwd_OnFreeThrowScored()
{
    if (AwayShooter()) {
        // A made free throw takes some of the bonus away and a miss adds to it, so the noise at
        // the next stand depends on the last result.
        g_CwdSwell.bonus -= Slot(kSlotMadeBonus);
        SwellAfterFreeThrow(&g_CwdMadeFreeThrowReaction);
    }
    Post(CE_FT_SHOT_SCORE, ShooterTeam());
}

void Cwd_OnFreeThrowMissed()
{
    if (AwayShooter()) {
        g_CwdSwell.bonus += Slot(kSlotMissedBonus);
        SwellAfterFreeThrow(&g_CwdMissedFreeThrowReaction);
    }
    Post(CE_FT_SHOT_MISS, ShooterTeam());
}

// ---------------------------------------------------------------------------
// Ambience

void Ambience_Start()
{
    if (AmbienceOff())
        return;
    SoundEvents_InitAmbienceNode();
    // The record is static because g_AmbientSet keeps only a pointer to it until Ambient_StopAll.
    s_stomp = AmbientSound{};
    s_stomp.eventId = AUDIO_EVENT_CROWD_STOMP_LOOP;
    // A loop the bank lacks never started: stopping it must stop no voice.
    s_stomp.tracked.handle = kSndNoHandle;
    Ambient_StartAll(&s_stomp, 1);
    // Must follow Ambient_StartAll, which sets the scale back to 1.
    Ambient_SetDuckScale(kAmbientDuckScale);
    float focus[3] = {};
    float velocity[3] = {};
    int32_t heading = 0;
    Camera_ComputeFocus(focus, velocity, &heading);
    Snd_StartCrowd(g_SoundEvents, focus, heading);
    // The two sections mirror each other across the court, 12 feet up and 75 feet out along z.
    const float primary[3] = {0.0f, kStudentSectionY, kStudentSectionZ};
    const float secondary[3] = {0.0f, kStudentSectionY, -kStudentSectionZ};
    Snd_SetStudentSectionPosition(primary, 0);
    Snd_SetStudentSectionPosition(secondary, 1);
}

void Ambience_Update(float dt)
{
    if (AmbienceOff())
        return;
    Ambient_UpdateAll(dt);
    // During a replay the crowd keeps its last listening position; the loops above still update.
    if (!Replay_IsActive())
        Snd_UpdateCrowd(g_GameCameraPosition, int32_t(g_GameCameraHeading));
}

void Ambience_Stop()
{
    if (AmbienceOff())
        return;
    Snd_StopCrowd();
    Ambient_StopAll();
}

void Ambience_SetStompVolume(float level)
{
    if (AmbienceOff())
        return;
    // The stomp is record 0. Before the start and after the stop there is no record, and the level
    // is dropped.
    if (AmbientSound* stomp = Ambient_GetRecord(0))
        stomp->baseVolume = level;
}

// Borrows the caller's array, which must outlive the set. Null records or a count of zero or less
// give an empty set that the other calls can walk.
void Ambient_StartAll(AmbientSound* records, int32_t count)
{
    g_AmbientSet.duckScale = 1.0f;
    g_AmbientSet.ducking = 0;
    g_AmbientSet.records = records;
    g_AmbientSet.count = records && count > 0 ? count : 0;
    for (int32_t i = 0; i < g_AmbientSet.count; ++i) {
        Snd_PlayEventTracked(records[i].eventId, &records[i].tracked, 0.0f);
        records[i].playing = 1;
    }
}

void Ambient_UpdateAll(float dt)
{
    for (int32_t i = 0; i < g_AmbientSet.count; ++i) {
        AmbientSound& a = g_AmbientSet.records[i];
        if (!a.playing)
            continue;
        a.time += dt;
        // baseVolume stays untouched by ducking, so the full level returns once ducking ends: 0.6
        // ducked by 0.85 plays at 0.51.
        float v = a.baseVolume;
        if (g_AmbientSet.ducking)
            v *= g_AmbientSet.duckScale;
        Snd_SetTrackedVolume(&a.tracked, v);
        a.currentVolume = v;
    }
}

void Ambient_StopAll()
{
    for (int32_t i = 0; i < g_AmbientSet.count; ++i) {
        AmbientSound& a = g_AmbientSet.records[i];
        if (!a.playing)
            continue;
        Snd_StopTracked(&a.tracked);
        a.playing = 0;
    }
    // Emptying the set makes Ambient_GetRecord return null and a second stop do nothing.
    g_AmbientSet.records = nullptr;
    g_AmbientSet.count = 0;
}

AmbientSound* Ambient_GetRecord(int32_t index)
{
    return index >= 0 && index < g_AmbientSet.count ? &g_AmbientSet.records[index] : nullptr;
}

void Ambient_SetDuckScale(float scale) { g_AmbientSet.duckScale = scale; }
float Ambient_GetDuckScale() { return g_AmbientSet.duckScale; }
void Ambient_SetDucking(int32_t flag) { g_AmbientSet.ducking = flag; }
int32_t Ambient_IsDucking() { return g_AmbientSet.ducking; }
