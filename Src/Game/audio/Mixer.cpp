/*
 * Turns the user's volume settings into factor nodes that sounds chain behind their own gains, and
 * looks after the presets that fill those settings. A preset or volume change writes to
 * g_GameSettings, not to the nodes; the category nodes take it over at the next Audio_UpdateMixer.
 * Preset columns and category numbers run in different orders and meet only through kPresetColumn
 * and PresetSetting. Audio_InitMixer builds the nodes, then Audio_Update refreshes them every
 * frame. Pausing is counted separately, by depth.
 */
#include "Game/audio/Mixer.h"

#include "Game/audio/Audio.h"
#include "Game/audio/StreamPlayer.h"
#include "Game/audio/zkvoicegroup.h"
#include "Game/core/zkprofiler.h"
#include "Game/data/GameSettings.h"

AudioPreset g_AudioPresets[kAudioPresetCount] = {
    {{1.00f, 0.65f, 0.80f, 0.60f, 1.00f, 0.82f, 0.58f, 0.35f, 0.35f}},
    {{1.00f, 0.50f, 0.50f, 0.30f, 0.75f, 0.82f, 0.38f, 0.25f, 0.25f}},
    {{0.00f, 0.80f, 1.00f, 0.80f, 0.70f, 0.82f, 0.75f, 0.40f, 0.50f}},
    {{0.00f, 0.90f, 1.00f, 0.80f, 1.00f, 0.82f, 0.70f, 0.60f, 0.35f}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

namespace {

constexpr int kExtraColumn = 8;
// The preset column of each category.
constexpr int kPresetColumn[kMixerCategoryCount] = {0, 1, 4, 5, 6, 7, 2, 3};
constexpr const char* kDumpFormat[kMixerCategoryCount] = {
    "commentator: %1.2f\n", "pa: %1.2f\n",    "soundEffects: %1.2f\n", "music: %1.2f\n",
    "crowd: %1.2f\n",       "smack: %1.2f\n", "BandMusic: %1.2f\n",    "ChantMusic: %1.2f\n",
};
constexpr double kVolumeStep = 0.025;

VolumeNode s_categories[kMixerCategoryCount];
VolumeNode s_gameCrowd;
VolumeNode s_extra;
// Set by the first real volume change; until then Preset_Next and Preset_Previous step over the
// custom row.
int s_customAvailable = 0;
int s_pauseDepth = 0;

// The AUDIO_EVENT_ ids the pause and resume play.
constexpr int32_t kEventMenuSelect = 4;
constexpr int32_t kEventMenuBack = 9;

bool ValidCategory(int32_t c) { return c >= 0 && c < kMixerCategoryCount; }

// Takes a preset column, not a category: column 2 is the band music, while category 2 is the sound
// effects. The column must be 0..8, as nothing checks it here.
float* PresetSetting(int column)
{
    GameSettings& s = g_GameSettings;
    float* const columns[9] = {&s.VolCommentary, &s.VolPA,    &s.VolBandMusic, &s.VolChantMusic, &s.VolSoundEffects,
                               &s.VolMusic,      &s.VolCrowd, &s.VolChatter,   &s.VolPresetExtra};
    return columns[column];
}

// The selected preset, or -1 for a setting out of range (a damaged save).
int SelectedPreset()
{
    const int32_t p = g_GameSettings.OptAudioPresentation;
    return p >= 0 && p < kAudioPresetCount ? p : -1;
}

void SelectPreset(int32_t preset)
{
    g_GameSettings.OptAudioPresentation = preset;
    Preset_Apply();
}

// Moves one setting by a step and, when it really changed, makes the custom row the selected
// preset.
void StepVolume(int32_t category, bool up)
{
    float* setting = Mixer_GetCategorySetting(category);
    if (!setting)
        return;
    const double before = *setting;
    double after;
    // The last step lands exactly on the limit: 0.98 up is above 0.975 and gives 1.0, and 0.02
    // down is below 0.025 and gives 0.
    if (up)
        after = before <= 1.0 - kVolumeStep ? before + kVolumeStep : 1.0;
    else
        after = before >= kVolumeStep ? before - kVolumeStep : 0.0;
    const float stored = float(after);
    // A volume already at its limit stays as it is, so pressing on at 1.0 does not switch the
    // preset to custom.
    if (stored == *setting)
        return;
    *setting = stored;
    // The order matters: Preset_SaveCustom copies the row that is still selected, so the custom
    // row must be selected after it. The changed column is then written over the copy.
    if (SelectedPreset() != kAudioPresetCustom) {
        s_customAvailable = 1;
        Preset_SaveCustom();
        g_GameSettings.OptAudioPresentation = kAudioPresetCustom;
    }
    // The custom row holds the volumes as the user left them.
    g_AudioPresets[kAudioPresetCustom].levels[kPresetColumn[category]] = stored;
}

// The option callbacks take no argument, so the category is built into the function as C.
template <int C>
void VolumeDown()
{
    Mixer_VolumeDown(C);
}
template <int C>
void VolumeUp()
{
    Mixer_VolumeUp(C);
}

} // namespace

const MixerVolumeOption g_MixerVolumeOptions[kMixerCategoryCount] = {
    {"Commentary Volume", VolumeDown<0>, VolumeUp<0>},     {"PA Volume", VolumeDown<1>, VolumeUp<1>},
    {"Sound Effects Volume", VolumeDown<2>, VolumeUp<2>},  {"Menu Music Volume", VolumeDown<3>, VolumeUp<3>},
    {"Crowd Volume", VolumeDown<4>, VolumeUp<4>},          {"Player Chatter Volume", VolumeDown<5>, VolumeUp<5>},
    {"Band Music Volume", VolumeDown<6>, VolumeUp<6>},     {"Chant Music Volume", VolumeDown<7>, VolumeUp<7>},
};

// ---- factor chains ----

void VolumeNode_InitRef(VolumeNode* node, const float* floatAddress, VolumeNode* next)
{
    node->kind = kVolumeNodeRef;
    node->ref = floatAddress;
    node->next = next;
}

void VolumeNode_InitFixed(VolumeNode* node, VolumeNode* next, float value)
{
    node->kind = kVolumeNodeFixed;
    node->value = value;
    node->next = next;
}

// The kind is checked because value and ref share storage: writing a factor into a reference node
// would destroy its address.
void VolumeNode_Set(VolumeNode* node, float value)
{
    if (node && node->kind == kVolumeNodeFixed)
        node->value = value;
}

// Multiplies as it walks, so the order of the nodes does not matter: 1.0 through a gain of 0.5 and
// a category of 0.8 gives 0.4. A reference is read afresh on each call and counts as 1.0 when
// null.
float VolumeNode_Eval(const VolumeNode* node, float x)
{
    // A chain that comes back on itself is cut after as many nodes as a
    // sound's chain can ever hold.
    for (int n = 0; node && n < 64; node = node->next.Get(), ++n) {
        if (node->kind == kVolumeNodeFixed)
            x *= node->value;
        else if (node->kind == kVolumeNodeRef)
            x *= node->ref ? *node->ref.Get() : 1.0f;
    }
    return x;
}

// Limits before the cast, because converting a float too large for the integer is undefined. An
// input of 0.5 gives 32767.5, cut to 32767; 1.2 gives 65535.
uint32_t Volume_ToU16(float x)
{
    // Written so that NaN, too, gives silence.
    if (!(x > 0.0f))
        return 0;
    const float scaled = x * 65535.0f;
    return scaled >= 65535.0f ? 65535u : uint32_t(scaled);
}

// ---- volume categories ----

float* Mixer_GetCategorySetting(int32_t category)
{
    if (!ValidCategory(category))
        return nullptr;
    GameSettings& s = g_GameSettings;
    float* const settings[kMixerCategoryCount] = {&s.VolCommentary, &s.VolPA,      &s.VolSoundEffects, &s.VolMusic,
                                                  &s.VolCrowd,      &s.VolChatter, &s.VolBandMusic,    &s.VolChantMusic};
    return settings[category];
}

// The category nodes get no next node, so each one ends the chain it is put in.
void Mixer_InitCategories()
{
    for (int c = 0; c < kMixerCategoryCount; ++c)
        VolumeNode_InitFixed(&s_categories[c], nullptr, *Mixer_GetCategorySetting(c));
}

void Mixer_UpdateCategories()
{
    for (int c = 0; c < kMixerCategoryCount; ++c)
        VolumeNode_Set(&s_categories[c], *Mixer_GetCategorySetting(c));
}

VolumeNode* Mixer_GetCategoryNode(int32_t category) { return ValidCategory(category) ? &s_categories[category] : nullptr; }
VolumeNode* Mixer_GetCommentatorNode() { return &s_categories[kMixerCommentator]; }
VolumeNode* Mixer_GetPaNode() { return &s_categories[kMixerPa]; }
VolumeNode* Mixer_GetSoundEffectsNode() { return &s_categories[kMixerSoundEffects]; }
VolumeNode* Mixer_GetMusicNode() { return &s_categories[kMixerMusic]; }
VolumeNode* Mixer_GetCrowdNode() { return &s_categories[kMixerCrowd]; }
VolumeNode* Mixer_GetSmackNode() { return &s_categories[kMixerSmack]; }
VolumeNode* Mixer_GetBandMusicNode() { return &s_categories[kMixerBandMusic]; }
VolumeNode* Mixer_GetChantMusicNode() { return &s_categories[kMixerChantMusic]; }
VolumeNode* Mixer_GetGameCrowdNode() { return &s_gameCrowd; }
VolumeNode* Mixer_GetExtraNode() { return &s_extra; }

// ---- presets ----

void Preset_Apply()
{
    const int p = SelectedPreset();
    if (p < 0)
        return;
    for (int column = 0; column < 9; ++column)
        *PresetSetting(column) = g_AudioPresets[p].levels[column];
}

void Preset_SaveCustom()
{
    const int p = SelectedPreset();
    if (p >= 0 && p != kAudioPresetCustom)
        g_AudioPresets[kAudioPresetCustom] = g_AudioPresets[p];
}

// From Off (4) the next is custom (5), or 0 while custom is not available. An invalid setting also
// goes to 0.
void Preset_Next()
{
    const int p = SelectedPreset();
    int32_t next = p < 0 || p == kAudioPresetCustom ? 0 : p + 1;
    if (next == kAudioPresetCustom && !s_customAvailable)
        next = 0;
    SelectPreset(next);
}

// From 0 or an invalid setting this wraps to custom, or to Off while custom is not available.
void Preset_Previous()
{
    const int p = SelectedPreset();
    int32_t previous = p <= 0 ? kAudioPresetCustom : p - 1;
    if (previous == kAudioPresetCustom && !s_customAvailable)
        previous = kAudioPresetOff;
    SelectPreset(previous);
}

int Preset_IsCustomAvailable() { return s_customAvailable; }

void Preset_ResetCustom()
{
    s_customAvailable = 0;
    g_AudioPresets[kAudioPresetCustom] = AudioPreset{};
}

// ---- volume options ----

void Mixer_VolumeUp(int32_t category) { StepVolume(category, true); }
void Mixer_VolumeDown(int32_t category) { StepVolume(category, false); }

// ---- per-frame update and pause ----

void Audio_InitMixer()
{
    Mixer_InitCategories();
    VolumeNode_InitFixed(&s_gameCrowd, nullptr, 1.0f);
    VolumeNode_InitFixed(&s_extra, nullptr, g_GameSettings.VolPresetExtra);
}

// The extra and game crowd nodes are set before the mixer runs, so its tick finds this frame's
// values. Any other value put into the game crowd node lasts only until the next call.
void Audio_Update(float dt)
{
    VolumeNode_Set(&s_extra, g_GameSettings.VolPresetExtra);
    VolumeNode_Set(&s_gameCrowd, 1.0f);
    Audio_UpdateMixer(dt);
}

void Audio_UpdateMixer(float dt)
{
    Sound_SetMono(g_GameSettings.OptAudioStereo == 0);
    Mixer_UpdateCategories();
    Snd_UpdateFades(dt);
    StreamPlayer_UpdateAll();
    Snd_Tick(dt);
}

int Audio_IsMonoOutput() { return Sound_GetMono(); }

void Audio_StopGameSounds()
{
    Snd_ClearFades();
    Snd_StopAllVoices();
}

void Mixer_ResetFades() { Snd_ClearFades(); }

// Only the step from depth 0 to 1 pauses anything; deeper calls just count.
void Audio_Pause()
{
    if (s_pauseDepth++ != 0)
        return;
    VoiceGroup_PauseAll();
    StreamPlayer_PauseAll();
    // Keyed on after the pause, so it is heard.
    Snd_PlayEvent(kEventMenuSelect, 1.0f);
}

// Two pauses need two resumes: depth 2 goes to 1 silently, and 1 to 0 resumes. A resume without a
// pause is ignored and cannot push the depth below 0.
void Audio_Resume()
{
    if (s_pauseDepth <= 0 || --s_pauseDepth != 0)
        return;
    VoiceGroup_ResumeAll();
    StreamPlayer_ResumeAll();
    Snd_PlayEvent(kEventMenuBack, 1.0f);
}

// Clears the count only; paused voices and streams are not resumed here.
void Audio_ResetPause() { s_pauseDepth = 0; }
int Audio_GetPauseDepth() { return s_pauseDepth; }

void Mixer_DumpVolumes()
{
    for (int c = 0; c < kMixerCategoryCount; ++c)
        Game_DebugPrintf(kDumpFormat[c], double(VolumeNode_Eval(&s_categories[c], 1.0f)));
}
