// The audio sliders package ("KAUDIO_SLIDERS"), as the game loads it: the
// package read, its text handed to the sliders reader whether it ends in a
// zero byte or not, every crowd event then posted to a crowd running on what
// it read and its ramps run out, and the sliders written back into the save
// buffer. Nothing the text says may make a level or pitch not a number, a
// special reaction index out of its table, or the saved text overrun.
#include "fuzz_support.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Game/audio/SndCrowd.h"
#include "Game/audio/SndEvents.h"
#include "Game/core/zkres.h"

namespace {

uint32_t s_heapBaseline = 0;
std::vector<char> s_saved(kSliderSaveBufferSize + 16);

bool Setup()
{
    fuzz::Res_Start();
    Data_RegisterChunkTypes();
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

void Expect(bool ok, const char* what)
{
    if (!ok)
        fuzz::Fail(what);
}

// The crowd on what was read: every event posted for every team, and the
// ramps run for as long as the longest the editor allows.
void PlayTheCrowd()
{
    for (SoundEventEntry& e : g_SoundEvents)
        e.present = 1;
    g_SndCrowd.on = 1;
    g_SndCrowd.masterScale = 1.0f;
    Snd_RescaleCrowdEmitters();
    for (int32_t event = 0; event < kCrowdEventCount; ++event)
        for (int32_t team = 0; team < kCrowdTeamCount; ++team) {
            Snd_PostCrowdEvent(event, team);
            for (int t = 0; t < 8; ++t)
                Snd_UpdateCrowdRamps();
        }
    for (const CrowdEmitter& e : g_CrowdEmitters) {
        Expect(!std::isnan(e.currentVolume) && !std::isnan(e.currentFrequency), "a crowd level is not a number");
        Expect(!std::isnan(e.volumeStep) && !std::isnan(e.frequencyStep), "a crowd ramp's step is not a number");
    }
    for (const SpecialLocation& l : g_SpecialLocations)
        Expect(l.lastSpecialEvent >= 0 && l.lastSpecialEvent < kSpecialEventCount,
               "a place keeps a special reaction outside the table");
    for (const SpecialLocation& l : g_StudentLocations)
        Expect(l.lastSpecialEvent >= 0 && l.lastSpecialEvent < kSpecialEventCount,
               "a student place keeps a special reaction outside the table");
    g_SndCrowd.on = 0;
    for (SoundEventEntry& e : g_SoundEvents)
        e.present = 0;
}

void SaveTheSliders()
{
    std::memset(s_saved.data(), '#', s_saved.size());
    const int32_t length = Snd_FormatSliders(s_saved.data(), kSliderSaveBufferSize);
    for (size_t i = kSliderSaveBufferSize; i < s_saved.size(); ++i)
        Expect(s_saved[i] == '#', "the saved text ran past its buffer");
    if (length >= 0)
        Expect(uint32_t(length) < kSliderSaveBufferSize && s_saved[size_t(length)] == 0,
               "the saved text is not terminated where its length says");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (!fuzz::Res_PutPackageInput(data, size, "KAudioSliders.iff"))
        return 0;
    Snd_ResetTuning();
    Snd_LoadSliderPackage();
    ZkRes_WaitForLoads();
    Snd_LoadSliders();
    PlayTheCrowd();
    SaveTheSliders();
    // Items the package marks to keep outlive it, as the game means them to.
    fuzz::Kept_NoteNamed("KAUDIO_SLIDERS");
    ZkRes_UnloadPackage("KAUDIO_SLIDERS");
    fuzz::Kept_FreeAll();
    fuzz::Res_EndInput(s_heapBaseline, "a sliders package");
    return 0;
}
