// The sound designer's tools over the arena sound-event system: a tuning
// editor for every slider, worked with a controller while the game is
// frozen and saved to the development host, and an overlay of what the
// crowd emitters and special events are doing.
#include <cmath>
#include <cstring>

#include "Game/audio/Music.h"
#include "Game/audio/SndCrowd.h"
#include "Game/audio/SndEvents.h"
#include "Game/core/zkpad.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/gfx/zkdraw.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zkview.h"

// One ring for each crowd emitter. Snd_AddHistorySamples writes it, Snd_DrawDebugOverlay reads it
// and sets its count back to 0, and Snd_InitDebugText clears all four.
SndHistoryRing g_SndHistory[kCrowdEmitterCount];
// Indexed by the samplingRate switch, which EditSwitch wraps within 0 to 4. Adding or removing a
// rate means changing that range and the clamp in DrawEditorPage too.
const int32_t g_SndSamplingRates[5] = {1, 4, 8, 16, 30};
SndEditorState g_SndEditor;
// Entry 0 colours the overlay's text and entries 1 to 4 the traces of the four emitters. The
// editor page can use all nine, so the "% 9" in Snd_EditorInput and the clamp to 8 in
// DrawEditorPage depend on this length.
const uint32_t g_SndEditorColours[9] = {0x80FFFFFF, 0x8061E7ED, 0x80DE45DE, 0x80DEDE43, 0x804D36B4,
                                        0x8069D06E, 0x80AB6A0B, 0x802C90F4, 0x806E006E};

namespace {

// The stick must pass this deflection, strictly, before it counts as held. Smaller movements
// neither select rows nor change values.
constexpr float kStickThreshold = 0.25f;
constexpr float kLineStep = 16.0f;
// Snd_EditorInput steps the page modulo this number. Pages 0 to 2 have cases of their own in the
// switches and page 3 is the default branch, so another page would need cases in IsFloatRow,
// Snd_EditorLastRow, DrawEditorPage and the dispatch.
constexpr int kPages = 4;
// These values index repeatFlag and repeatCount in the editor state, so their order must match the
// up, down, left, right order given there.
enum Direction { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

// Text state shared by the editor and the overlay. Its font stays null until Snd_InitDebugText has
// run, and both drawing functions return early on that.
ZkTextState s_text;
ZkView s_view;

// Takes 64 bits so that callers can add a step to any stored int32_t and clamp afterwards, without
// overflowing at the ends of the 32-bit range.
int32_t ClampInt(int64_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : int32_t(v)); }
float ClampFloat(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Leaving one end lands on the other: with the range 0 to 24, 25 gives 0 and -1 gives 24. It is
// not a modulo, so a value far above the range also lands on lo.
int32_t Wrap(int64_t v, int32_t lo, int32_t hi) { return v < lo ? hi : (v > hi ? lo : int32_t(v)); }

// A float slider's change this frame: 2 percent at full deflection.
float Nudge(float value, float deflection)
{
    // The divisor falls from 200 towards 50 as the stick goes further out, so the change is
    // proportional to the value and speeds up with deflection. A value of 100 moves by 100 / 125 =
    // 0.8 at half deflection and by 100 / 50 = 2 at full.
    const float step = std::fabs(value) / (150.0f * (1.0f - std::fabs(deflection)) + 50.0f);
    if (deflection > 0.0f)
        return value == 0.0f ? 0.01f : value + step;
    // A proportional step would shrink for ever without reaching zero, so anything below 0.01
    // becomes 0. The upward branch leaves zero again by jumping to 0.01, since 2 percent of
    // nothing would never move it.
    const float v = value - step;
    return v < 0.01f ? 0.0f : v;
}

// The same on the places page: the magnitude grows one way and shrinks the
// other, never through zero.
float NudgeMagnitude(float value, float deflection)
{
    const float step = std::fabs(value) / (150.0f * (1.0f - std::fabs(deflection)) + 50.0f);
    // The sign of the value picks the branch, so pushing right always moves away from zero: at
    // full deflection 100 becomes 102 and -100 becomes -102. Zero becomes 0.01 whichever way the
    // stick points. The editor therefore cannot carry a coordinate from one side of the origin to
    // the other.
    if (value >= 0.0f) {
        if (value == 0.0f)
            return 0.01f;
        const float v = deflection > 0.0f ? value + step : value - step;
        return v < 0.01f ? 0.01f : v;
    }
    const float v = deflection > 0.0f ? value - step : value + step;
    return v > -0.01f ? -0.01f : v;
}

// ---- page 0: speed events ----

void EditSpeed(int32_t row, float d, int32_t dir)
{
    SndEditorState& s = g_SndEditor;
    if (row == 0) {
        s.speedEvent = Wrap(s.speedEvent + dir, 0, kSpeedEventCount - 1);
        return;
    }
    SpeedEventRecord& r = g_SpeedEvents[ClampInt(s.speedEvent, 0, kSpeedEventCount - 1)];
    // The order here is the row order, shifted by one because row 0 selects the event. The switch
    // below picks ranges by the same row numbers, so the two must be changed together.
    float* const fields[11] = {&r.MinFreq,        &r.MedFreq,     &r.MaxFreq,     &r.SpeedForMedFreq,
                               &r.SpeedForMaxFreq, &r.MinVolRatio, &r.MedVolRatio, &r.MaxVolRatio,
                               &r.SpeedForMedVol,  &r.SpeedForMaxVol, &r.CutOffSpeed};
    if (row < 1 || row > 11)
        return;
    float& v = *fields[row - 1];
    const float n = Nudge(v, d);
    switch (row) {
    case 1: case 2: case 3: v = ClampFloat(n, 1.0f, 16383.0f); break;
    // The two speeds of a pair bound each other, here and in row 5, which keeps the medium speed
    // at or below the maximum one. With SpeedForMaxFreq at 20, a nudge of SpeedForMedFreq from
    // 19.8 to 20.196 is cut back to 20. Rows 9 and 10 do the same for the volume speeds.
    case 4: v = ClampFloat(n, 0.1f, r.SpeedForMaxFreq); break;
    case 5: v = ClampFloat(n, r.SpeedForMedFreq, 100.0f); break;
    case 6: case 7: case 8: v = ClampFloat(n, 0.01f, 1.0f); break;
    case 9: v = ClampFloat(n, 0.1f, r.SpeedForMaxVol); break;
    case 10: v = ClampFloat(n, r.SpeedForMedVol, 100.0f); break;
    // Only row 11, CutOffSpeed, gets here, because other rows were turned away above. Its range
    // ends at 101, just beyond the 100 that the other speeds can reach.
    default: v = ClampFloat(n, 0.0f, 101.0f); break;
    }
}

// ---- page 1: crowd events ----

CrowdEventRecord& SelectedCrowdEvent()
{
    const SndEditorState& s = g_SndEditor;
    // Tables lie group first, then team, so East and West with LOCAL is 1 * 3 + 2 = 5, the last of
    // the six. Each index is clamped before it is used, which keeps the reference inside the
    // arrays whatever the editor state holds.
    const int32_t t = ClampInt(s.group, 0, 1) * kCrowdTeamCount + ClampInt(s.team, 0, 2);
    return g_CrowdEventTables[t][ClampInt(s.crowdEvent, 0, kCrowdEventCount - 1)];
}

// Both ends are inclusive. With wraps set, stepping past one end continues at the other; otherwise
// the value stops at the end.
struct IntRange {
    int32_t lo, hi;
    bool wraps;
};

// Rows 3 to 24 in record order; row 21 (SpecialOccurance) is the float.
int32_t* CrowdField(CrowdEventRecord& r, int32_t row, IntRange* range)
{
    switch (row) {
    case 3: *range = {-127, 127, false}; return &r.Variation;
    case 4: *range = {0, 127, false}; return &r.Random;
    case 5: *range = {-8191, 8191, false}; return &r.FVariation;
    case 6: *range = {0, 16383, false}; return &r.FRandom;
    case 7: *range = {0, 10000, false}; return &r.RampUTime;
    case 8: *range = {0, 10000, false}; return &r.HoldTime;
    case 9: *range = {0, 10000, false}; return &r.RampDTime;
    case 10: *range = {0, 1, false}; return &r.Relative;
    case 11: *range = {-1, 127, false}; return &r.Limit;
    case 12: *range = {-1, 16383, false}; return &r.FLimit;
    // The four special event slots take numbers into g_SpecialEvents, so 24 has to stay equal to
    // kSpecialEventCount - 1. They wrap because they are choices from a list and not amounts.
    case 13: case 14: case 15: case 16: *range = {0, 24, true}; return &r.SpecialEvents[row - 13];
    case 17: *range = {-127, 127, false}; return &r.SpecialVariation;
    case 18: *range = {0, 127, false}; return &r.SpecialRandom;
    case 19: *range = {-8191, 8191, false}; return &r.SpecialFVariation;
    case 20: *range = {0, 16383, false}; return &r.SpecialFRandom;
    case 22: *range = {0, 1, false}; return &r.SpecialRelative;
    case 23: *range = {0, 1, false}; return &r.SpecialFRelative;
    case 24: *range = {0, 2, true}; return &r.SpecialMethod;
    // Row 21 falls in here as well, so EditCrowd has to deal with that float before it calls this
    // method.
    default: return nullptr;
    }
}

void EditCrowd(int32_t row, float d, int32_t dir)
{
    SndEditorState& s = g_SndEditor;
    if (row == 0) {
        s.crowdEvent = Wrap(s.crowdEvent + dir, 0, kCrowdEventCount - 1);
        return;
    }
    if (row == 1) {
        s.group = Wrap(s.group + dir, 0, 1);
        return;
    }
    if (row == 2) {
        s.team = Wrap(s.team + dir, 0, 2);
        return;
    }
    CrowdEventRecord& r = SelectedCrowdEvent();
    // The nudge is clamped to at least 0.1, so the editor cannot bring the occurrence down to
    // zero.
    if (row == 21) {
        r.SpecialOccurance = ClampFloat(Nudge(r.SpecialOccurance, d), 0.1f, 1.0f);
        return;
    }
    IntRange range{};
    int32_t* field = CrowdField(r, row, &range);
    if (!field || dir == 0)
        return;
    // A value read from a sliders text may lie anywhere.
    const int64_t next = int64_t(*field) + dir;
    *field = range.wraps ? Wrap(next, range.lo, range.hi) : ClampInt(next, range.lo, range.hi);
    // The common values are one for all six tables of the event.
    if (row == 10 || row == 11 || row == 12 || row == 22) {
        // The field's byte distance from the start of its record finds the same field in the other
        // tables. Limit, for example, sits at byte 84: 48 for the name and nine 4-byte integers
        // before it. Only Relative, Limit, FLimit and SpecialRelative are shared in this way;
        // SpecialFRelative in row 23 stays separate for each table.
        const size_t offset = size_t(reinterpret_cast<uint8_t*>(field) - reinterpret_cast<uint8_t*>(&r));
        const int32_t e = ClampInt(s.crowdEvent, 0, kCrowdEventCount - 1);
        for (auto& table : g_CrowdEventTables)
            std::memcpy(reinterpret_cast<uint8_t*>(&table[e]) + offset, field, sizeof(int32_t));
    }
}

// ---- page 2: places ----

struct PlaceView {
    // The view holds pointers into the live tables, not copies, so a write through it changes the
    // tuning at once. It lets EditPlace and DrawEditorPage treat all kinds of place alike.
    float* position; // null for the random configuration
    float* xyz[3];
    float* maxDistance;
    float* minDistance;
    float* minAtMax;
    float* maxAtMin;
    // Set for crowd emitters only. It decides whether rows 9 to 12 can be edited and whether their
    // line is drawn.
    CrowdEmitter* emitter;
};

PlaceView SelectedPlace()
{
    SndEditorState& s = g_SndEditor;
    PlaceView v{};
    switch (s.placeKind) {
    case 0: {
        CrowdEmitter& e = g_CrowdEmitters[ClampInt(s.place, 0, 3)];
        v = {e.position.Get(), {}, &e.MaxDistance, &e.MinDistance, &e.MinPercentAtMaxDistance,
             &e.MaxPercentAtMinDistance, &e};
        break;
    }
    case 1:
    case 3: {
        SpecialLocation& l =
            s.placeKind == 1 ? g_SpecialLocations[ClampInt(s.place, 0, 3)] : g_StudentLocations[ClampInt(s.place, 0, 1)];
        v = {l.position.Get(), {}, &l.MaxDistance, &l.MinDistance, &l.MinPercentAtMaxDistance,
             &l.MaxPercentAtMinDistance, nullptr};
        break;
    }
    default: {
        // The random configuration has two radii where the others have three coordinates. This
        // gives the third row something valid to point at: it can be shown and edited, but no
        // sound setting changes. It is static because the returned view still points to it after
        // this method ends.
        static float s_notUsed = 0.0f;
        RandomEmitterConfig& c = g_RandomEmitterConfig;
        v = {nullptr, {&c.MinRadius, &c.MaxRadius, &s_notUsed}, &c.MaxDistance, &c.MinDistance,
             &c.MinPercentAtMaxDistance, &c.MaxPercentAtMinDistance, nullptr};
        break;
    }
    }
    // For the kinds with a position array the three rows point into that array. If the array
    // pointer is null, the xyz pointers stay null too, and EditPlace checks for that before it
    // writes.
    if (v.position)
        for (int k = 0; k < 3; ++k)
            v.xyz[k] = &v.position[k];
    return v;
}

void EditPlace(int32_t row, float d, int32_t dir)
{
    SndEditorState& s = g_SndEditor;
    if (row == 0) {
        // The students' section has two places and the crowd emitters and special locations four.
        // The random configuration is a single record, so there the number changes nothing but the
        // display.
        s.place = Wrap(s.place + dir, 0, s.placeKind == 3 ? 1 : 3);
        return;
    }
    if (row == 1) {
        s.placeKind = Wrap(s.placeKind + dir, 0, 3);
        // Coming from a kind with four places, the selected number may be 2 or 3, which the
        // students' section does not have.
        if (s.placeKind == 3 && s.place > 1)
            s.place = 1;
        return;
    }
    // NudgeMagnitude has no neutral case: a deflection of zero would shrink the value, or turn 0
    // into 0.01.
    if (d == 0.0f)
        return;
    PlaceView p = SelectedPlace();
    float* target = nullptr;
    float lo = 0.0f, hi = 1.0f;
    switch (row) {
    // Lengths are edited in centimetres and shown in feet: 30.48 is 1 foot, 9144 is 300 and 15240
    // is 500. Row 3 differs from its neighbours in having a lower limit of 1 foot, so the y
    // coordinate cannot go below that.
    case 2: case 4: target = p.xyz[row - 2]; lo = -9144.0f; hi = 9144.0f; break;
    case 3: target = p.xyz[1]; lo = 30.48f; hi = 9144.0f; break;
    case 5: target = p.maxDistance; lo = 30.48f; hi = 15240.0f; break;
    case 6: target = p.minDistance; lo = 30.48f; hi = 15240.0f; break;
    case 7: target = p.minAtMax; break;
    case 8: target = p.maxAtMin; break;
    default:
        if (!p.emitter)
            return;
        switch (row) {
        case 9: target = &p.emitter->BasePercent; break;
        case 10: target = &p.emitter->MinPercent; break;
        case 11: target = &p.emitter->MinFreq; lo = 1.0f; hi = 16383.0f; break;
        case 12: target = &p.emitter->MaxFreq; lo = 1.0f; hi = 16383.0f; break;
        default: return;
        }
        break;
    }
    if (!target)
        return;
    *target = ClampFloat(NudgeMagnitude(*target, d), lo, hi);
    // Only the two percentages ask for the crowd emitters to be rescaled. The positions, distances
    // and frequency limits are written without a request.
    if (row == 9 || row == 10)
        g_SndCrowd.rescaleRequest = 1;
}

// ---- page 3: switches ----

void EditSwitch(int32_t row, int32_t dir)
{
    SndCrowdSwitches& w = g_SndCrowdSwitches;
    SndGeneralSliders& g = g_SndGeneral;
    // The order is the row order of this page. A toggle flips on a step in either direction and
    // ignores the sign of dir, so this method must only be called when a step is due;
    // Snd_EditorInput returns earlier when there is none.
    int32_t* const toggles[7] = {&w.ambient, &w.specialEvent, &w.crowdRandoms, &w.awayStudent1,
                                 &w.awayStudent2, &w.drawMode, &w.freqVar};
    if (row >= 0 && row < 7) {
        *toggles[row] = *toggles[row] ? 0 : 1;
        return;
    }
    switch (row) {
    case 7: w.samplingRate = Wrap(int64_t(w.samplingRate) + dir, 0, 4); break;
    case 8:
        // The six importance levels run from 0 to 5. The range factor of the crowd emitters
        // depends on the level, hence the rescale request with every change.
        Music_SetImportance(Wrap(int64_t(Music_GetImportance()) + dir, 0, 5));
        g_SndCrowd.rescaleRequest = 1;
        break;
    case 9: g.RandomCutOffLimit = ClampInt(int64_t(g.RandomCutOffLimit) + dir, 0, 60); break;
    case 10: g.StaticEventTime = ClampInt(int64_t(g.StaticEventTime) + dir, 0, 1000); break;
    case 11: g.RandomEventTime = ClampInt(int64_t(g.RandomEventTime) + dir, 0, 1000); break;
    case 12: g.StaticEventTimeS = ClampInt(int64_t(g.StaticEventTimeS) + dir, 0, 1000); break;
    case 13: g.RandomEventTimeS = ClampInt(int64_t(g.RandomEventTimeS) + dir, 0, 1000); break;
    case 14: g.SpecialPoolWindow = ClampInt(int64_t(g.SpecialPoolWindow) + dir, 0, 1000); break;
    default: break;
    }
}

// Whether a held stick direction steps this frame: at once, then after the
// repeat delay every `every` frames.
bool Repeats(int index, bool held, int32_t delay, int32_t every)
{
    SndEditorState& s = g_SndEditor;
    if (!held) {
        s.repeatFlag[index] = 0;
        s.repeatCount[index] = 0;
        return false;
    }
    if (!s.repeatFlag[index]) {
        s.repeatFlag[index] = 1;
        s.repeatCount[index] = 0;
        return true;
    }
    s.repeatCount[index] += 1;
    if (s.repeatCount[index] >= delay) {
        // Setting the counter back by one interval makes the later steps come faster than the
        // first repeat. With a delay of 30 and an interval of 10, a direction held from frame 1
        // steps on frames 1, 31, 41, 51 and so on. Letting go clears the flag, so the next push
        // acts at once.
        s.repeatCount[index] = delay - every;
        return true;
    }
    return false;
}

// Decides how the stick works on a row: float rows follow its deflection every frame, the others
// move in whole steps. It must agree with the edit methods, because a float row gets dir 0 and a
// stepped row gets d 0.
bool IsFloatRow(int32_t page, int32_t row)
{
    switch (page) {
    case 0: return row >= 1;
    case 1: return row == 21;
    case 2: return row >= 2;
    default: return false;
    }
}

const char* OnOff(int32_t v) { return v ? "TRUE" : "FALSE"; }

void Line(float& y, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Draws one line and moves y down for the next, so callers simply print in order. The text is
// formatted into 160 bytes, with that size passed as the limit. Font and colour come from s_text,
// so the colour has to be set before the first line.
void Line(float& y, const char* format, ...)
{
    char text[160];
    va_list args;
    va_start(args, format);
    ZkString_PrintfVALMax(text, int(sizeof(text)), format, args);
    va_end(args);
    ZkText_SetPosition(&s_text, 40.0f, y, 0.0f);
    ZkText_Draw(&s_text, text);
    y += kLineStep;
}

void DrawEditorPage()
{
    const SndEditorState& s = g_SndEditor;
    float y = 40.0f;
    ZkText_SetColor(&s_text, g_SndEditorColours[ClampInt(s.colour, 0, 8)]);
    Line(y, "Page %d  Row %d", s.page, s.row);
    switch (s.page) {
    case 0: {
        const SpeedEventRecord& r = g_SpeedEvents[ClampInt(s.speedEvent, 0, kSpeedEventCount - 1)];
        Line(y, "%s", r.name);
        Line(y, "MinFreq %1.2f  MedFreq %1.2f  MaxFreq %1.2f", double(r.MinFreq), double(r.MedFreq),
             double(r.MaxFreq));
        Line(y, "SpeedForMedFreq %1.2f  SpeedForMaxFreq %1.2f", double(r.SpeedForMedFreq), double(r.SpeedForMaxFreq));
        Line(y, "Vol %1.2f %1.2f %1.2f  Speeds %1.2f %1.2f  CutOff %1.2f", double(r.MinVolRatio),
             double(r.MedVolRatio), double(r.MaxVolRatio), double(r.SpeedForMedVol), double(r.SpeedForMaxVol),
             double(r.CutOffSpeed));
        break;
    }
    case 1: {
        const CrowdEventRecord& r = SelectedCrowdEvent();
        static const char* const kMethods[3] = {": N/E => 0, S/W => 1", ": Random No Test", ": Random WITH Test"};
        Line(y, "%s  %s  %s", r.name, s.group ? "East & West" : "North & South",
             s.team == 0 ? "HOME" : (s.team == 1 ? "AWAY" : "LOCAL"));
        Line(y, "Var %d Rnd %d FVar %d FRnd %d  Up %d Hold %d Down %d", r.Variation, r.Random, r.FVariation,
             r.FRandom, r.RampUTime, r.HoldTime, r.RampDTime);
        Line(y, "Relative %s Limit %d FLimit %d", OnOff(r.Relative), r.Limit, r.FLimit);
        Line(y, "Special %d, %d, %d, %d  Occ %1.2f Method %d%s", r.SpecialEvents[0], r.SpecialEvents[1],
             r.SpecialEvents[2], r.SpecialEvents[3], double(r.SpecialOccurance), r.SpecialMethod,
             kMethods[ClampInt(r.SpecialMethod, 0, 2)]);
        break;
    }
    case 2: {
        static const char* const kKinds[4] = {"CROWD", "SPECIAL", "RANDOM", "AWAY STUDENT SECTION"};
        const PlaceView p = SelectedPlace();
        Line(y, "%s %d%s", kKinds[ClampInt(s.placeKind, 0, 3)], s.place,
             s.placeKind == 3 ? (s.place ? " Secondary" : " Primary") : "");
        // The factor turns centimetres into feet for display only: a stored 304.8 shows as 10.00.
        // The labels change with the kind because the random configuration has radii in these
        // places.
        Line(y, "%s %1.2f  %s %1.2f  %s %1.2f", p.position ? "x" : "Min Radius", double(*p.xyz[0] * 0.0328084f),
             p.position ? "y" : "Max Radius", double(*p.xyz[1] * 0.0328084f), p.position ? "z" : "Not Used",
             double(*p.xyz[2] * 0.0328084f));
        Line(y, "MaxDistance %1.2f  MinDistance %1.2f  MinPAtMaxD %1.2f  MaxPAtMinD %1.2f",
             double(*p.maxDistance * 0.0328084f), double(*p.minDistance * 0.0328084f), double(*p.minAtMax),
             double(*p.maxAtMin));
        if (p.emitter)
            Line(y, "Base Percent %1.2f  Min Percent %1.2f  Min Freq %1.2f  Max Freq %1.2f",
                 double(p.emitter->BasePercent), double(p.emitter->MinPercent), double(p.emitter->MinFreq),
                 double(p.emitter->MaxFreq));
        break;
    }
    default: {
        const SndCrowdSwitches& w = g_SndCrowdSwitches;
        Line(y, "AMBIENT %s SPECIAL_EVENT %s CROWD_RANDOMS %s", OnOff(w.ambient), OnOff(w.specialEvent),
             OnOff(w.crowdRandoms));
        Line(y, "AWAY_STUDENT_1 %s AWAY_STUDENT_2 %s DRAW_MODE %s FREQ_VAR %s", OnOff(w.awayStudent1),
             OnOff(w.awayStudent2), OnOff(w.drawMode), OnOff(w.freqVar));
        Line(y, "SAMPLING_RATE %d GAME_IMP %d CUT_OFF_LIMIT %d", g_SndSamplingRates[ClampInt(w.samplingRate, 0, 4)],
             Music_GetImportance(), g_SndGeneral.RandomCutOffLimit);
        Line(y, "STAT_EVENT_TIME %d RAND_EVENT_TIME %d STAT_EVENT_TIME_SP %d RAND_EVENT_TIME_SP %d POOL_WINDOW %d",
             g_SndGeneral.StaticEventTime, g_SndGeneral.RandomEventTime, g_SndGeneral.StaticEventTimeS,
             g_SndGeneral.RandomEventTimeS, g_SndGeneral.SpecialPoolWindow);
        break;
    }
    }
}

} // namespace

void Snd_AddHistorySamples()
{
    for (int i = 0; i < kCrowdEmitterCount; ++i) {
        SndHistoryRing& ring = g_SndHistory[i];
        // The clamp keeps the write inside the ring even if next holds a bad value. After slot 63
        // the position goes back to 0, and once count has reached 64 each new sample replaces the
        // oldest.
        const int32_t at = ClampInt(ring.next, 0, kSndHistorySamples - 1);
        ring.samples[at] = {g_CrowdEmitters[i].heardVolume * 1.2f, g_SndCrowd.lastPosted,
                            g_SndSpecialHistoryVolume[i]};
        ring.next = (at + 1) % kSndHistorySamples;
        if (ring.count < kSndHistorySamples)
            ring.count += 1;
    }
}

// These numbers must match the rows that the edit methods handle. On the places page the crowd
// emitters have four more rows than the other kinds, so the answer depends on placeKind as well as
// on the page.
int32_t Snd_EditorLastRow()
{
    switch (g_SndEditor.page) {
    case 0: return 11;
    case 1: return 24;
    case 2: return g_SndEditor.placeKind == 0 ? 12 : 8;
    default: return 14;
    }
}

void Snd_EditorInput(uint32_t buttons, float rowAxis, float valueAxis)
{
    SndEditorState& s = g_SndEditor;
    // Both bits have to be set together before the sliders are saved; one alone does nothing.
    if ((buttons & 0x0300u) == 0x0300u)
        Snd_SaveSliders();
    // The buttons do not go through Repeats, so the page moves on with each call that has this bit
    // set. The row returns to 0 because the pages differ in length.
    if (buttons & 0x4000u) {
        s.page = (s.page + 1) % kPages;
        s.row = 0;
    }
    if (buttons & 0x2000u)
        s.colour = (s.colour + 1) % 9;

    const bool up = rowAxis < -kStickThreshold, down = rowAxis > kStickThreshold;
    // All four directions are passed to Repeats every frame, before any early return, because a
    // released direction is only noticed by calling it with held false.
    const bool stepUp = Repeats(kUp, up, 30, 10), stepDown = Repeats(kDown, down, 30, 10);
    const int32_t last = Snd_EditorLastRow();
    if (stepUp)
        s.row = s.row <= 0 ? last : s.row - 1;
    if (stepDown)
        s.row = s.row >= last ? 0 : s.row + 1;
    s.row = ClampInt(s.row, 0, Snd_EditorLastRow());

    const bool left = valueAxis < -kStickThreshold, right = valueAxis > kStickThreshold;
    // While held, values on the speed and switch pages repeat every 15 frames, and on the crowd
    // event and places pages every 10.
    const int32_t every = (s.page == 0 || s.page == 3) ? 15 : 10;
    const bool stepLeft = Repeats(kLeft, left, 30, every), stepRight = Repeats(kRight, right, 30, every);
    const bool floatRow = IsFloatRow(s.page, s.row);
    int32_t dir = 0;
    if (!floatRow)
        dir = stepRight ? 1 : (stepLeft ? -1 : 0);
    // A float row takes the raw axis value each frame without the repeat delay, so a slider keeps
    // moving for as long as the stick is held.
    const float d = floatRow && (left || right) ? valueAxis : 0.0f;
    if (dir == 0 && d == 0.0f)
        return;
    switch (s.page) {
    case 0: EditSpeed(s.row, d, dir); break;
    case 1: EditCrowd(s.row, d, dir); break;
    case 2: EditPlace(s.row, d, dir); break;
    default: EditSwitch(s.row, dir); break;
    }
    // An edit can change the kind of place and with it the number of rows, so the row is checked
    // against the new limit.
    s.row = ClampInt(s.row, 0, Snd_EditorLastRow());
}

// Has to run before either drawing method can show anything, since it sets the font they test for.
// The 640 by 480 view fixes the units of the positions used here: the last trace starts at x = 490
// and ends by 616, inside the screen.
void Snd_InitDebugText()
{
    ZkText_Init(&s_text);
    ZkText_SetFont(&s_text, static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help")));
    ZkText_SetJustify(&s_text, 1);
    ZkText_SetShadowMode(&s_text, 1);
    ZkView_InitScreen(&s_view, 640.0f, 480.0f, 1.0f, 1000.0f);
    std::memset(g_SndHistory, 0, sizeof(g_SndHistory));
}

void Snd_DrawSliderEditor()
{
    ZkPortDevice* pad = nullptr;
    // Ports are tried in order and the first one with a device controls the editor; the others are
    // ignored.
    for (int port = 0; port < 4 && !pad; ++port)
        pad = ZkPad_GetPortDevice(port);
    // Input is handled before the font test, so tuning and saving work even when no text can be
    // drawn.
    if (pad)
        Snd_EditorInput(ZkPad_GetButtons2(pad), ZkPad_GetAnalog(pad, 3), ZkPad_GetAnalog(pad, 0));
    if (!s_text.font)
        return;
    ZkView saved;
    // The current view is kept and applied again at the end, so that whatever draws next is not
    // left with the debug screen view.
    ZkView_CopyCurrent(&saved);
    ZkView_Apply(&s_view);
    DrawEditorPage();
    ZkView_Apply(&saved);
}

void Snd_DrawDebugOverlay()
{
    if (!s_text.font)
        return;
    ZkView saved;
    ZkView_CopyCurrent(&saved);
    ZkView_Apply(&s_view);
    ZkText_SetColor(&s_text, g_SndEditorColours[0]);
    float y = 40.0f;
    for (const CrowdEmitter& e : g_CrowdEmitters)
        Line(y, "CE_%s:%d (%d, %d, %d, %d)", e.name, int32_t(e.currentVolume), int32_t(e.heardVolume),
             int32_t(e.currentFrequency), int32_t(127.0f - e.side127), int32_t(e.front127));
    Line(y, "Voice Used: %d", g_SndVoices.busy);
    const auto place = [&](const char* prefix, const SpecialLocation& l) {
        // The clamp keeps the name lookup inside the table; a negative number shows the name of
        // entry 0.
        const int32_t s = ClampInt(l.lastSpecialEvent, 0, kSpecialEventCount - 1);
        Line(y, "%s%s:%s (%d, %d)", prefix, l.name, g_SpecialEvents[s].name, int32_t(l.lastVolume),
             int32_t(l.lastFrequency));
    };
    for (const SpecialLocation& l : g_SpecialLocations)
        place("SE_", l);
    for (const SpecialLocation& l : g_StudentLocations)
        place("SS_", l);
    // The emitters' history, oldest sample first; the ring is read once.
    for (int i = 0; i < kCrowdEmitterCount; ++i) {
        SndHistoryRing& ring = g_SndHistory[i];
        const float left = 40.0f + 150.0f * float(i), bottom = 460.0f;
        // Index of the oldest sample. Adding the ring size keeps the left side of the remainder
        // from going negative: with next 3 and count 10 it is (3 - 10 + 64) % 64 = 57. The loop
        // starts at 1 because each line joins a sample to the one before it.
        const int32_t first = (ring.next - ring.count + kSndHistorySamples) % kSndHistorySamples;
        for (int32_t k = 1; k < ring.count; ++k) {
            const SndHistorySample& a = ring.samples[(first + k - 1) % kSndHistorySamples];
            const SndHistorySample& b = ring.samples[(first + k) % kSndHistorySamples];
            // Samples are 2 units apart, so a full ring is 126 wide and fits in the 150 given to
            // each emitter. Height is half the stored value, which already includes the factor
            // 1.2: a heard volume of 100 is stored as 120 and drawn 60 above the bottom line.
            const float p0[3] = {left + 2.0f * float(k - 1), bottom - a.heard * 0.5f, 0.0f};
            const float p1[3] = {left + 2.0f * float(k), bottom - b.heard * 0.5f, 0.0f};
            ZkDraw_ThickLine(p0, p1, g_SndEditorColours[1 + i], g_SndEditorColours[1 + i], 2.0f);
        }
        ring.count = 0;
    }
    ZkView_Apply(&saved);
}
