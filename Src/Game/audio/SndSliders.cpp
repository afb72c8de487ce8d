// The audio sliders: every tuning value of the arena sound-event system in
// one INI-style text, shipped as the package "KAUDIO_SLIDERS" and written
// back by the tuning editor to the development host as "DefSld.txt", so a
// tuned text can replace the shipped one. Distances are feet in the text and
// centimetres in memory.
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "Game/audio/SndCrowd.h"
#include "Game/audio/SndEvents.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkini.h"
#include "Game/core/zklib.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zktime.h"

// Reads and writes the audio tuning text. Loading takes the first DATA item of the slider package,
// copies it with a closing zero and hands it to the reader, which fills the global general, crowd,
// special and speed tables and falls back to defaults for missing keys. Saving formats the same
// tables into one buffer and sends that to the host only when all of it fitted. Reader and writer
// build section names from the same record names, so those must be set before either runs, and a
// key changed on one side must be changed on the other.
SndGeneralSliders g_SndGeneral = {18, 100, 800, 25, 150, 220};

namespace {

// The default MinDistance of 20.5 ft becomes 20.5 * 30.48 = 624.84 in memory, and the factor below
// turns it back into 20.50 for the text.
constexpr float kFeet = 30.48f;
constexpr float kToFeet = 0.0328084f;
constexpr uint32_t kTypeData = ZkRes_FourCC("DATA");
constexpr int kSectionSize = 128;
constexpr int kEqualsLine = 53;

ZkResPackage s_sliderPackage;

// The 18 keys of a speed event's section, for the reader and the writer.
const char* const kSpeedKeys[18] = {
    "MinFreq",        "MedFreq",        "MaxFreq",      "SpeedForMedFreq", "SpeedForMaxFreq", "MinVolRatio",
    "MedVolRatio",    "MaxVolRatio",    "SpeedForMedVol", "SpeedForMaxVol", "CutOffSpeed",     "RealSpeedMin",
    "RealSpeedMax",   "RealSpeedAvg",   "HitCounter",   "Method",          "SpeedMin",        "SpeedMax",
};
// Positions of the two integer keys in kSpeedKeys. The key list, these two numbers, the pointers
// in SpeedField and the defaults in ReadSpeedEvent are matched by index alone, so they have to
// move together.
constexpr int kSpeedKeyHitCounter = 14;
constexpr int kSpeedKeyMethod = 15;

// A crowd table's index is group * kCrowdTeamCount + team, so the order of these words decides
// which table a section fills.
const char* const kGroupWords[kCrowdGroupCount] = {"NS", "EW"};
const char* const kTeamWords[kCrowdTeamCount] = {"HOME", "AWAY", "LOCAL"};

// The float fields of a speed event, in key order (the two ints excepted).
float* SpeedField(int i, int key)
{
    SpeedEventRecord& r = g_SpeedEvents[i];
    SpeedStats& s = g_SpeedStats[i];
    // The two integer keys have null here. Callers branch on them first and must not dereference
    // the result for them.
    float* const fields[18] = {&r.MinFreq,        &r.MedFreq,        &r.MaxFreq,     &r.SpeedForMedFreq,
                               &r.SpeedForMaxFreq, &r.MinVolRatio,   &r.MedVolRatio, &r.MaxVolRatio,
                               &r.SpeedForMedVol,  &r.SpeedForMaxVol, &r.CutOffSpeed, &s.realMin,
                               &s.realMax,         &s.realAvg,        nullptr,        nullptr,
                               &s.low,             &s.high};
    return fields[key];
}

void Section(char* out, const char* format, const char* a, const char* b = nullptr, const char* c = nullptr)
{
    // A format with fewer than three %s ignores the surplus arguments, which is why b and c may
    // stay null.
    ZkString_PrintfMax(out, kSectionSize, format, a, b, c);
}

void ReadPosition(int slot, const char* section, float* position)
{
    // A missing coordinate becomes 0; it does not keep its earlier value.
    position[0] = ZkIni_GetFloat(slot, section, "x", 0.0f) * kFeet;
    position[1] = ZkIni_GetFloat(slot, section, "y", 0.0f) * kFeet;
    position[2] = ZkIni_GetFloat(slot, section, "z", 0.0f) * kFeet;
}

// Shared by the crowd emitters, the special locations and the student sections. Distances are
// scaled to centimetres, while the two percentages are ratios and are stored as read.
void ReadPlace(int slot, const char* section, float* position, float* maxDistance, float* minDistance,
               float* minAtMax, float* maxAtMin)
{
    ReadPosition(slot, section, position);
    *maxDistance = ZkIni_GetFloat(slot, section, "MaxDistance", 150.0f) * kFeet;
    *minDistance = ZkIni_GetFloat(slot, section, "MinDistance", 20.5f) * kFeet;
    *minAtMax = ZkIni_GetFloat(slot, section, "MinPercentAtMaxDistance", 0.01f);
    *maxAtMin = ZkIni_GetFloat(slot, section, "MaxPercentAtMinDistance", 1.0f);
}

// Parses up to four comma-separated indices, for example "3, 7, 0, 12" into 3, 7, 0 and 12. Their
// range is not checked here: Snd_ChooseSpecialEvent refuses an index outside its table.
void ReadSpecialEvents(int slot, const char* section, int32_t* values)
{
    char text[256];
    ZkIni_GetString(slot, section, "SpecialEvents", "0", text, sizeof(text));
    // An empty value clears all four entries and returns without the warning below.
    if (text[0] == 0) {
        for (int k = 0; k < 4; ++k)
            values[k] = 0;
        return;
    }
    int pieces = 0;
    const char* p = text;
    while (pieces < 4) {
        values[pieces++] = int32_t(std::strtol(p, nullptr, 10));
        // strtol stops at the comma and skips the blank after it on the next turn, so a search
        // from p finds the comma that ends the current number. A fifth number is never looked at.
        const char* comma = std::strchr(p, ',');
        if (!comma)
            break;
        p = comma + 1;
    }
    if (pieces < 4)
        Game_DebugPrintf("warning: unable to find 4 special events for %s\n", section);
}

// Four keys come from one COMMON section and are shared by all tables; the rest come from a
// section of their own for each group and team.
void ReadCrowdEvent(int slot, int e)
{
    // Skips the three-character prefix of the event name. PutCrowdEvent does the same, so the
    // section names agree.
    const char* bare = g_CrowdEventNames[e] + 3;
    char section[kSectionSize];
    Section(section, "[%s.COMMON]", bare);
    CrowdEventRecord& common = g_CrowdEventTables[0][e];
    common.Relative = ZkIni_GetInt(slot, section, "Relative", 1);
    common.Limit = ZkIni_GetInt(slot, section, "Limit", -1);
    common.FLimit = ZkIni_GetInt(slot, section, "FLimit", -1);
    common.SpecialRelative = ZkIni_GetInt(slot, section, "SpecialRelative", 1);
    // Each table gets its own copy, so a record can be used alone, without going back to table 0.
    for (int t = 1; t < kCrowdTableCount; ++t) {
        CrowdEventRecord& r = g_CrowdEventTables[t][e];
        r.Relative = common.Relative;
        r.Limit = common.Limit;
        r.FLimit = common.FLimit;
        r.SpecialRelative = common.SpecialRelative;
    }
    for (int t = 0; t < kCrowdTableCount; ++t) {
        CrowdEventRecord& r = g_CrowdEventTables[t][e];
        // With three team words, table 4 has group 4 / 3 = 1 and team 4 % 3 = 1, so its section
        // ends in EW.AWAY.
        Section(section, "[%s.%s.%s]", bare, kGroupWords[t / kCrowdTeamCount], kTeamWords[t % kCrowdTeamCount]);
        r.Variation = ZkIni_GetInt(slot, section, "Variation", 0);
        r.Random = ZkIni_GetInt(slot, section, "Random", 0);
        r.FVariation = ZkIni_GetInt(slot, section, "FVariation", 0);
        r.FRandom = ZkIni_GetInt(slot, section, "FRandom", 0);
        r.RampUTime = ZkIni_GetInt(slot, section, "RampUTime", 1);
        r.HoldTime = ZkIni_GetInt(slot, section, "HoldTime", 1);
        r.RampDTime = ZkIni_GetInt(slot, section, "RampDTime", 1);
        // The default of 1.0 makes Snd_ChooseSpecialEvent skip its chance roll, so a record
        // without this key is not thinned out.
        r.SpecialOccurance = ZkIni_GetFloat(slot, section, "SpecialOccurance", 1.0f);
        ReadSpecialEvents(slot, section, r.SpecialEvents);
        r.SpecialVariation = ZkIni_GetInt(slot, section, "SpecialVariation", 0);
        r.SpecialRandom = ZkIni_GetInt(slot, section, "SpecialRandom", 0);
        r.SpecialFVariation = ZkIni_GetInt(slot, section, "SpecialFVariation", 0);
        r.SpecialFRandom = ZkIni_GetInt(slot, section, "SpecialFRandom", 0);
        r.SpecialFRelative = ZkIni_GetInt(slot, section, "SpecialFRelative", 1);
        r.SpecialMethod = ZkIni_GetInt(slot, section, "SpecialMethod", 0);
    }
}

// The section holds the gathered statistics beside the tuned values, so both survive a save and a
// later load.
void ReadSpeedEvent(int slot, int i)
{
    char section[kSectionSize];
    Section(section, "[%s]", g_SpeedEvents[i].name);
    // Same order as kSpeedKeys. The entries for HitCounter and Method only keep the places, since
    // those two pass their own default of 1.
    const float defaults[18] = {7500, 8192, 9000, 50, 100, 0.8f, 0.9f, 1.0f, 50, 100, 0, 0, 0, 0, 1, 1, 0, 0};
    for (int k = 0; k < 18; ++k) {
        if (k == kSpeedKeyHitCounter) {
            const int32_t hits = ZkIni_GetInt(slot, section, kSpeedKeys[k], 1);
            // The average is a sum over the hits: none would divide by zero.
            g_SpeedStats[i].hits = hits < 1 ? 1 : hits;
        } else if (k == kSpeedKeyMethod) {
            g_SpeedStats[i].method = ZkIni_GetInt(slot, section, kSpeedKeys[k], 1);
        } else {
            *SpeedField(i, k) = ZkIni_GetFloat(slot, section, kSpeedKeys[k], defaults[k]);
        }
    }
    // The sum is not in the text, so it is rebuilt: an average of 40 over 5 hits gives 200. This
    // must follow the loop, which sets both factors.
    g_SpeedStats[i].sum = g_SpeedStats[i].realAvg * float(g_SpeedStats[i].hits);
}

// ---- writing ----

// Appends formatted lines to a buffer and remembers when one did not fit.
struct SliderText {
    char* buffer;
    uint32_t size;
    // Characters written so far without the closing zero, which is also where the next line
    // starts.
    uint32_t length;
    // Once set it stays set and later Put calls do nothing, so the writers need a single check at
    // the end.
    bool full;
};

void Put(SliderText& t, const char* format, ...)
{
    if (t.full)
        return;
    // An accepted line leaves at least two bytes, so the next call always has room for a closing
    // zero.
    const int room = int(t.size - t.length);
    va_list args;
    va_start(args, format);
    const int n = ZkString_PrintfVALMax(t.buffer + t.length, room, format, args);
    va_end(args);
    // A line that fills the rest exactly may have been cut.
    if (n < 0 || n >= room - 1) {
        // With a room of 10, a result of 8 is accepted and 9 is refused. length then still marks
        // the end of the last whole line.
        t.full = true;
        return;
    }
    t.length += uint32_t(n);
}

void PutEquals(SliderText& t)
{
    char line[kEqualsLine + 1];
    std::memset(line, '=', kEqualsLine);
    // memset fills only the 53 characters; the extra byte holds the zero that %s needs.
    line[kEqualsLine] = 0;
    Put(t, "%s\r\n", line);
}

void PutBanner(SliderText& t, bool trailing)
{
    Put(t, "\r\n");
    PutEquals(t);
    PutEquals(t);
    if (trailing)
        Put(t, "\r\n");
}

void PutFloat(SliderText& t, const char* key, float v) { Put(t, "%s = %1.2f\r\n", key, double(v)); }
void PutInt(SliderText& t, const char* key, int32_t v) { Put(t, "%s = %d\r\n", key, v); }

// Counterpart of ReadPlace without the two percentages, which the callers write themselves because
// crowd emitters put other keys in between.
void PutPlace(SliderText& t, const char* header, const float* position, float maxDistance, float minDistance)
{
    Put(t, "%s\r\n", header);
    PutFloat(t, "x", position[0] * kToFeet);
    PutFloat(t, "y", position[1] * kToFeet);
    PutFloat(t, "z", position[2] * kToFeet);
    PutFloat(t, "MaxDistance", maxDistance * kToFeet);
    PutFloat(t, "MinDistance", minDistance * kToFeet);
}

void PutCrowdEvent(SliderText& t, int e)
{
    const char* bare = g_CrowdEventNames[e] + 3;
    PutBanner(t, false);
    Put(t, "\r\n");
    // ReadCrowdEvent gives all tables the same four values, so table 0 speaks for them all. A
    // change made to these fields in another table is not written.
    const CrowdEventRecord& common = g_CrowdEventTables[0][e];
    Put(t, "[%s.COMMON]\r\n", bare);
    PutInt(t, "Relative", common.Relative);
    PutInt(t, "Limit", common.Limit);
    PutInt(t, "FLimit", common.FLimit);
    PutInt(t, "SpecialRelative", common.SpecialRelative);
    for (int k = 0; k < kCrowdTableCount; ++k) {
        const CrowdEventRecord& r = g_CrowdEventTables[k][e];
        Put(t, "\r\n[%s.%s.%s]\r\n", bare, kGroupWords[k / kCrowdTeamCount], kTeamWords[k % kCrowdTeamCount]);
        PutInt(t, "Variation", r.Variation);
        PutInt(t, "Random", r.Random);
        PutInt(t, "FVariation", r.FVariation);
        PutInt(t, "FRandom", r.FRandom);
        PutInt(t, "RampUTime", r.RampUTime);
        PutInt(t, "HoldTime", r.HoldTime);
        PutInt(t, "RampDTime", r.RampDTime);
        PutFloat(t, "SpecialOccurance", r.SpecialOccurance);
        // Four numbers are written even when some are 0, so the line reads back without the
        // warning in ReadSpecialEvents.
        Put(t, "SpecialEvents = %d, %d, %d, %d\r\n", r.SpecialEvents[0], r.SpecialEvents[1], r.SpecialEvents[2],
            r.SpecialEvents[3]);
        PutInt(t, "SpecialVariation", r.SpecialVariation);
        PutInt(t, "SpecialRandom", r.SpecialRandom);
        PutInt(t, "SpecialFVariation", r.SpecialFVariation);
        PutInt(t, "SpecialFRandom", r.SpecialFRandom);
        PutInt(t, "SpecialFRelative", r.SpecialFRelative);
        PutInt(t, "SpecialMethod", r.SpecialMethod);
    }
}

} // namespace

// Fills the package that Snd_LoadSliders searches. While it has no items, that search finds
// nothing and the defaults are read.
void Snd_LoadSliderPackage()
{
    ZkRes_LoadPackage("KAUDIO_SLIDERS", "KAudioSliders.iff", &s_sliderPackage, nullptr, nullptr);
}

// Replaces the current values from a zero-terminated text; null counts as empty. Each position
// must already point to three floats, since the coordinates are written through it.
void Snd_ReadSliders(const char* text)
{
    const int slot = ZkIni_OpenBuffer(text ? text : "");
    // Without a slot nothing is touched, so the previous values stay in force.
    if (slot < 0)
        return;
    char section[kSectionSize];
    SndGeneralSliders& g = g_SndGeneral;
    // These defaults repeat the starting values of g_SndGeneral, so a text without this section
    // gives the same six numbers.
    g.RandomCutOffLimit = ZkIni_GetInt(slot, "[GENERAL]", "RandomCutOffLimit", 18);
    g.StaticEventTime = ZkIni_GetInt(slot, "[GENERAL]", "StaticEventTime", 100);
    g.RandomEventTime = ZkIni_GetInt(slot, "[GENERAL]", "RandomEventTime", 800);
    g.StaticEventTimeS = ZkIni_GetInt(slot, "[GENERAL]", "StaticEventTimeS", 25);
    g.RandomEventTimeS = ZkIni_GetInt(slot, "[GENERAL]", "RandomEventTimeS", 150);
    g.SpecialPoolWindow = ZkIni_GetInt(slot, "[GENERAL]", "SpecialPoolWindow", 220);

    for (CrowdEmitter& e : g_CrowdEmitters) {
        Section(section, "[CROWD%s]", e.name + 2);
        ReadPlace(slot, section, e.position.Get(), &e.MaxDistance, &e.MinDistance, &e.MinPercentAtMaxDistance,
                  &e.MaxPercentAtMinDistance);
        e.BasePercent = ZkIni_GetFloat(slot, section, "BasePercent", 0.6f);
        e.MinPercent = ZkIni_GetFloat(slot, section, "MinPercent", 0.4f);
        e.MinFreq = ZkIni_GetFloat(slot, section, "MinFreq", 7000.0f);
        e.MaxFreq = ZkIni_GetFloat(slot, section, "MaxFreq", 9400.0f);
    }
    for (SpecialLocation& l : g_SpecialLocations) {
        // Dropping two characters keeps the underscore: CL_NORTH becomes [SPECIAL_NORTH].
        Section(section, "[SPECIAL%s]", l.name + 2);
        ReadPlace(slot, section, l.position.Get(), &l.MaxDistance, &l.MinDistance, &l.MinPercentAtMaxDistance,
                  &l.MaxPercentAtMinDistance);
    }
    for (SpecialLocation& l : g_StudentLocations) {
        // The prefix is one character longer here, so ASS_PRIMARY becomes
        // [AWAY_STUDENT_SECTION_PRIMARY].
        Section(section, "[AWAY_STUDENT_SECTION%s]", l.name + 3);
        ReadPlace(slot, section, l.position.Get(), &l.MaxDistance, &l.MinDistance, &l.MinPercentAtMaxDistance,
                  &l.MaxPercentAtMinDistance);
    }
    RandomEmitterConfig& c = g_RandomEmitterConfig;
    // This section has no x, y or z, so ReadPlace does not fit and the lengths are scaled here.
    c.MinRadius = ZkIni_GetFloat(slot, "[RANDOM]", "MinRadius", 20.0f) * kFeet;
    c.MaxRadius = ZkIni_GetFloat(slot, "[RANDOM]", "MaxRadius", 25.0f) * kFeet;
    c.MaxDistance = ZkIni_GetFloat(slot, "[RANDOM]", "MaxDistance", 150.0f) * kFeet;
    c.MinDistance = ZkIni_GetFloat(slot, "[RANDOM]", "MinDistance", 20.5f) * kFeet;
    c.MinPercentAtMaxDistance = ZkIni_GetFloat(slot, "[RANDOM]", "MinPercentAtMaxDistance", 0.01f);
    c.MaxPercentAtMinDistance = ZkIni_GetFloat(slot, "[RANDOM]", "MaxPercentAtMinDistance", 1.0f);

    for (int e = 0; e < kCrowdEventCount; ++e)
        ReadCrowdEvent(slot, e);
    for (int i = 0; i < kSpeedEventCount; ++i)
        ReadSpeedEvent(slot, i);
    ZkIni_Close(slot);
}

// Every path ends in a Snd_ReadSliders call: a missing item and a failed allocation both lead to
// an empty text and so to the defaults.
void Snd_LoadSliders()
{
    Game_DebugPrintf("Loading Audio Sliders\n");
    const uint64_t start = ZkTime_GetTicks();
    const ZkResItem* item = nullptr;
    for (const ZkResItem* i = s_sliderPackage.items; i; i = i->next)
        if (i->type == kTypeData) {
            item = i;
            break;
        }
    // The package's text need not end in a zero byte: the reader is given a
    // copy that does. No text reads every default.
    const uint32_t size = item ? Data_GetItemSize(item) : 0;
    // Allocated even for size 0, where the single byte becomes the closing zero of an empty text.
    char* text = static_cast<char*>(ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), size + 1));
    if (text) {
        if (size)
            std::memcpy(text, item->data.Get(), size);
        text[size] = 0;
        Snd_ReadSliders(text);
        ZkHeap_Free(text);
    } else {
        Snd_ReadSliders("");
    }
    Game_DebugPrintf("Audio Sliders loaded in %1.3f sec\n", double(ZkTime_TicksToSeconds(ZkTime_GetTicks() - start)));
}

// Returns the length without the closing zero, or -1 when the buffer is null, has no size or is
// too small. A key spelled differently from Snd_ReadSliders would come back as its default.
int32_t Snd_FormatSliders(char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return -1;
    SliderText t = {buffer, size, 0, false};
    buffer[0] = 0;
    PutBanner(t, true);
    Put(t, "[GENERAL]\r\n");
    PutInt(t, "RandomCutOffLimit", g_SndGeneral.RandomCutOffLimit);
    PutInt(t, "StaticEventTime", g_SndGeneral.StaticEventTime);
    PutInt(t, "RandomEventTime", g_SndGeneral.RandomEventTime);
    PutInt(t, "StaticEventTimeS", g_SndGeneral.StaticEventTimeS);
    PutInt(t, "RandomEventTimeS", g_SndGeneral.RandomEventTimeS);
    PutInt(t, "SpecialPoolWindow", g_SndGeneral.SpecialPoolWindow);
    PutBanner(t, true);
    Put(t, "; Distance in FEET\r\n\r\n");

    char section[kSectionSize];
    for (const CrowdEmitter& e : g_CrowdEmitters) {
        Section(section, "[CROWD%s]", e.name + 2);
        PutPlace(t, section, e.position.Get(), e.MaxDistance, e.MinDistance);
        PutFloat(t, "BasePercent", e.BasePercent);
        PutFloat(t, "MinPercent", e.MinPercent);
        PutFloat(t, "MinPercentAtMaxDistance", e.MinPercentAtMaxDistance);
        PutFloat(t, "MaxPercentAtMinDistance", e.MaxPercentAtMinDistance);
        PutFloat(t, "MinFreq", e.MinFreq);
        PutFloat(t, "MaxFreq", e.MaxFreq);
        Put(t, "\r\n");
    }
    // skip must equal the number of characters the reader drops for the same kind of place, or the
    // section would not be found again.
    const auto putLocation = [&](const SpecialLocation& l, const char* format, int skip) {
        Section(section, format, l.name + skip);
        PutPlace(t, section, l.position.Get(), l.MaxDistance, l.MinDistance);
        PutFloat(t, "MinPercentAtMaxDistance", l.MinPercentAtMaxDistance);
        PutFloat(t, "MaxPercentAtMinDistance", l.MaxPercentAtMinDistance);
        Put(t, "\r\n");
    };
    for (const SpecialLocation& l : g_SpecialLocations)
        putLocation(l, "[SPECIAL%s]", 2);
    for (const SpecialLocation& l : g_StudentLocations)
        putLocation(l, "[AWAY_STUDENT_SECTION%s]", 3);

    const RandomEmitterConfig& c = g_RandomEmitterConfig;
    Put(t, "[RANDOM]\r\n");
    PutFloat(t, "MinRadius", c.MinRadius * kToFeet);
    PutFloat(t, "MaxRadius", c.MaxRadius * kToFeet);
    PutFloat(t, "MaxDistance", c.MaxDistance * kToFeet);
    PutFloat(t, "MinDistance", c.MinDistance * kToFeet);
    PutFloat(t, "MinPercentAtMaxDistance", c.MinPercentAtMaxDistance);
    PutFloat(t, "MaxPercentAtMinDistance", c.MaxPercentAtMinDistance);

    for (int e = 0; e < kCrowdEventCount; ++e)
        PutCrowdEvent(t, e);
    for (int i = 0; i < kSpeedEventCount; ++i) {
        Put(t, "\r\n[%s]\r\n", g_SpeedEvents[i].name);
        for (int k = 0; k < 18; ++k) {
            // Same split as in ReadSpeedEvent, because SpeedField returns null for these two keys.
            if (k == kSpeedKeyHitCounter)
                PutInt(t, kSpeedKeys[k], g_SpeedStats[i].hits);
            else if (k == kSpeedKeyMethod)
                PutInt(t, kSpeedKeys[k], g_SpeedStats[i].method);
            else
                PutFloat(t, kSpeedKeys[k], *SpeedField(i, k));
        }
        Put(t, "\r\n");
    }
    if (t.full) {
        // An emptied buffer keeps a caller that overlooks the result from using half a text.
        buffer[0] = 0;
        return -1;
    }
    return int32_t(t.length);
}

// Returns 1 only when the text was written and the file closed without error. Formatting comes
// before opening, so a text that does not fit never touches the existing file.
int Snd_SaveSliders()
{
    Game_DebugPrintf("Saving Audio Sliders\n");
    const uint64_t start = ZkTime_GetTicks();
    char* text = static_cast<char*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), kSliderSaveBufferSize));
    if (!text) {
        Game_DebugPrintf("Warning: no memory to save the sliders\n");
        return 0;
    }
    const int32_t length = Snd_FormatSliders(text, kSliderSaveBufferSize);
    if (length < 0) {
        // A cut text would read back as defaults past the cut: keep the old file.
        Game_DebugPrintf("Warning: the sliders do not fit their buffer, nothing saved\n");
        ZkHeap_Free(text);
        return 0;
    }
    char path[64];
    ZkString_PrintfMax(path, sizeof(path), "pc:%s", "DefSld.txt");
    ZkFile file{};
    int saved = 0;
    // The log is only a substitute: saved stays 0 and the function still reports failure.
    if (!ZkFile_OpenMode(&file, path, 1, nullptr)) {
        Game_DebugPrintf("Warning: unable to open file %s. Will print the sliders instead\n", path);
        // The log's own line buffer is small: the text goes out in pieces.
        constexpr int32_t kPiece = 200;
        char piece[kPiece + 1];
        for (int32_t at = 0; at < length; at += kPiece) {
            // A text of 450 characters goes out as 200, 200 and 50.
            const int32_t n = length - at < kPiece ? length - at : kPiece;
            std::memcpy(piece, text + at, size_t(n));
            piece[n] = 0;
            // The piece is an argument and not the format, so a percent sign in it is printed as
            // it stands.
            Game_DebugPrintf("%s", piece);
        }
    } else {
        const int written = ZkFile_Write(&file, text, uint32_t(length));
        // The file is closed even after a failed write, and either failure counts as not saved.
        const int closed = ZkFile_Close(&file);
        if (!closed)
            Game_DebugPrintf("Warning: unable to close file\n");
        saved = written && closed;
    }
    ZkHeap_Free(text);
    if (!saved) {
        Game_DebugPrintf("Warning: the Audio Sliders were not saved\n");
        return 0;
    }
    Game_DebugPrintf("Audio Sliders saved in %1.3f sec\n", double(ZkTime_TicksToSeconds(ZkTime_GetTicks() - start)));
    return 1;
}
