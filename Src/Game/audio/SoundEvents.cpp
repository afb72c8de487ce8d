/*
 * Holds the table of sound events, fills it from banks of samples loaded as packages, and plays
 * events from it. SfxBank_Init sets up the banks, the event table and the volume nodes and loads
 * the global bank; SfxBank_LoadVenue loads the one for the arena. A loaded bank waits in s_pending
 * until SfxBank_Update registers its samples, and only then can its events play. The play calls
 * look up the entry, work out a volume or pass on a speed, and hand what was played to the replay.
 * Unloading marks a bank's events absent before its package goes.
 */
#include "Game/audio/SoundEvents.h"

#include <cstdio>
#include <cstring>

#include "Game/audio/SndEvents.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/StreamPlayer.h"
#include "Game/camera/Replay.h"
#include "Game/core/zkprofiler.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"

SoundEventEntry g_SoundEvents[kSoundEventCount];
// Volume nodes are given the addresses of slots here, so changing a slot concerns every node
// linked to it; slot 19 serves both band and chant.
float g_AudioTuning[kAudioTuningSlots];
SfxBank g_SfxBanks[kSfxBankCount];

namespace {

constexpr uint32_t kTypeAudo = ZkRes_FourCC("AUDO");

// SoundEvents_Init can point these at another table, but s_variants below always has
// kSoundEventCount elements.
SoundEventEntry* s_table = g_SoundEvents;
int s_count = kSoundEventCount;
// Run SfxBank_Update between two loads, as this holds one bank only and a second successful load
// would replace the first before its events are registered.
int s_pending = kSfxBankNone;
int s_venue = kSfxBankNone;
// Set while the replay plays a recorded sound, which is not recorded again.
int s_replaying = 0;
// The number of the variant last added by SfxBank_AddNextVariant, by event id; 0 means the count
// starts over.
uint32_t s_variants[kSoundEventCount];

VolumeNode s_effectsNode, s_ambienceNode, s_bandNode, s_chantNode;

// ---- the bank definitions ----

SfxEventDef s_globalDefs[] = {
    {AUDIO_EVENT_MENU_LOGO_ZOOM, "logozoom", kSfxCategoryEffects, 0, 0, 0},
    {AUDIO_EVENT_MENU_MOVE_CURSOR, "menumove", kSfxCategoryEffects, 0, 0, 0},
    {AUDIO_EVENT_MENU_INC_ITEM, "menuincdec", kSfxCategoryEffects, 0, 0, 0},
    {AUDIO_EVENT_MENU_DEC_ITEM, "menuincdec", kSfxCategoryEffects, 0, 0, 0},
    {AUDIO_EVENT_MENU_SELECT, "menuselect", kSfxCategoryEffects, 0, 0, 0},
    {AUDIO_EVENT_MENU_WARNING, "menuerror", kSfxCategoryEffects, 0, 0, 0},
    {AUDIO_EVENT_MENU_APPEAR, "menuopen", kSfxCategoryEffects, 0, 0, 0},
    {AUDIO_EVENT_MENU_DISAPPEAR, "menuclose", kSfxCategoryEffects, 0, 0, 0},
    {AUDIO_EVENT_MENU_HIGHLIGHT, "menuhighlight", kSfxCategoryEffects, 0, 1, 0},
    {AUDIO_EVENT_MENU_ABORT_BOOP, "menuerror", kSfxCategoryEffects, 0, 0, 0},
    {AUDIO_EVENT_MENU_BACK, "menuback", kSfxCategoryEffects, 0, 0, 0},
};

constexpr uint32_t E = kSfxCategoryEffects;
constexpr uint32_t C = kSfxCategoryCrowd;

// Shared by the four venues; each bank has its own copy because the variant
// flags are per bank.
constexpr SfxEventDef kVenueDefs[] = {
    {AUDIO_EVENT_BALL_NET_RIM, "ball_net_rim", E, 24, 0, 0},
    {AUDIO_EVENT_FOOTSTEP_WALK, "shoe_squeak_cut", E, 25, 0, 0},
    {AUDIO_EVENT_BALL_BACKBOARD, "backboard", E, 48, 0, 0},
    {AUDIO_EVENT_BALL_NET_3PT, "ball_net_long", E, 49, 0, 0},
    {AUDIO_EVENT_BALL_NET, "ball_net_short", E, 31, 0, 0},
    {AUDIO_EVENT_BALL_RIM_BACK, "ball_rim_back", E, 30, 0, 0},
    {AUDIO_EVENT_BALL_RIM_FRONT, "ball_rim_front", E, 30, 0, 0},
    {AUDIO_EVENT_BALL_RIM_INSIDE, "ball_rim_inside", E, 30, 0, 0},
    {AUDIO_EVENT_BLOCK, "block", E, 50, 0, 0},
    {AUDIO_EVENT_CATCH, "catch", E, 37, 0, 0},
    {AUDIO_EVENT_COLLISION, "collision", E, 38, 0, 0},
    {AUDIO_EVENT_DRIBBLE, "ball_bounce", E, 39, 0, 0},
    {AUDIO_EVENT_DRIBBLE_NO_HANDLER, "ball_bounce", E, 39, 0, 0},
    {AUDIO_EVENT_FALL, "fall_down", E, 41, 0, 0},
    {AUDIO_EVENT_FOOTSTEP_RUN, "shoe_squeak_spin", E, 42, 0, 0},
    {AUDIO_EVENT_GRUNT_COLLISION, "grunt_collision", E, 43, 0, 0},
    {AUDIO_EVENT_GRUNT_DUNK, "grunt_dunk", E, 44, 0, 0},
    {AUDIO_EVENT_GRUNT_EFFORT, "grunt_effort", E, 45, 0, 0},
    {AUDIO_EVENT_HAND_FIVE, "hand_five", E, 46, 0, 0},
    {AUDIO_EVENT_HORN_24_SECOND, "horn_24_second", E, 47, 0, 0},
    {AUDIO_EVENT_HORN_PERIOD, "horn_period", E, 47, 0, 0},
    {AUDIO_EVENT_HORN_SUBSTITUTE, "horn_substitute", E, 47, 0, 0},
    {AUDIO_EVENT_LAND, "land", E, 51, 0, 0},
    {AUDIO_EVENT_PASS, "pass", E, 52, 0, 0},
    {AUDIO_EVENT_REF_WHISTLE, "ref_whistle", E, 53, 0, 0},
    {AUDIO_EVENT_RIM_DUNK, "rim_dunk", E, 54, 0, 0},
    {AUDIO_EVENT_RIM_GRAB, "rim_hang", E, 55, 0, 0},
    {AUDIO_EVENT_RIM_RELEASE, "rim_release", E, 56, 0, 0},
    {AUDIO_EVENT_SHOE_SQUEAK_CUT, "shoe_squeak_cut", E, 32, 0, 0},
    {AUDIO_EVENT_SHOE_SQUEAK_SPIN, "shoe_squeak_spin", E, 33, 0, 0},
    {AUDIO_EVENT_SHOE_SQUEAK_STOP, "shoe_squeak_stop", E, 34, 0, 0},
    {AUDIO_EVENT_SHOOT, "shoot", E, 35, 0, 0},
    {AUDIO_EVENT_SHOT_CLOCK, "shot_clock", E, 36, 0, 0},
    {AUDIO_EVENT_TIP, "tip", E, 40, 0, 0},
    {AUDIO_EVENT_AR_WIPE, "pblwipe", E, 28, 0, 0},
    {AUDIO_EVENT_FIREWORK, "firework", E, 59, 0, 0},
    {AUDIO_EVENT_A_1 + 0, "a_1", E, 34, 0, 0},
    {AUDIO_EVENT_A_1 + 1, "a_2", E, 34, 0, 0},
    {AUDIO_EVENT_A_1 + 2, "a_3", E, 34, 0, 0},
    {AUDIO_EVENT_A_1 + 3, "a_4", E, 34, 0, 0},
    {AUDIO_EVENT_A_1 + 4, "a_5", E, 34, 0, 0},
    {AUDIO_EVENT_A_1 + 5, "a_6", E, 34, 0, 0},
    {AUDIO_EVENT_A_1 + 6, "a_7", E, 34, 0, 0},
    {AUDIO_EVENT_A_1 + 7, "a_8", E, 34, 0, 0},
    {AUDIO_EVENT_A_1 + 8, "a_9", E, 34, 0, 0},
    {AUDIO_EVENT_A_1 + 9, "a_10", E, 34, 0, 0},
    {AUDIO_EVENT_CROWD_IDLE_LOOP_7, "cwdloop_7", C, 5, 1, 0},
    {AUDIO_EVENT_CROWD_IDLE_LOOP_11, "cwdloop_11", C, 5, 1, 0},
    {AUDIO_EVENT_CROWD_APPLAUD_1 + 0, "cr_applaud_1", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_APPLAUD_1 + 1, "cr_applaud_2", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_APPLAUD_1 + 2, "cr_applaud_3", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_APPLAUD_1 + 3, "cr_applaud_4", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_BOO_1 + 0, "cr_boo_1", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_BOO_1 + 1, "cr_boo_2", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_BOO_1 + 2, "cr_boo_3", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_BOO_1 + 3, "cr_boo_4", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_CHEER_1 + 0, "cr_cheer_1", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_CHEER_1 + 1, "cr_cheer_2", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_CHEER_1 + 2, "cr_cheer_3", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_CHEER_1 + 3, "cr_cheer_4", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_OHH_1 + 0, "cr_ohh_1", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_OHH_1 + 1, "cr_ohh_2", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_OHH_1 + 2, "cr_ohh_3", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_OHH_1 + 3, "cr_ohh_4", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_SUSPENSE_1 + 0, "cr_suspense_1", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_SUSPENSE_1 + 1, "cr_suspense_2", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_SUSPENSE_1 + 2, "cr_suspense_3", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_SUSPENSE_1 + 3, "cr_suspense_4", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_SWELL_1 + 0, "cr_swell_1", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_SWELL_1 + 1, "cr_swell_2", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_SWELL_1 + 2, "cr_swell_3", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_SWELL_1 + 3, "cr_swell_4", C, 7, 0, 0},
    {AUDIO_EVENT_CROWD_STOMP_LOOP, "crowd_stomp_loop", C, 13, 1, 0},
    {AUDIO_EVENT_CROWD_FT_SURGE, "crowd_ft_surge", C, 14, 0, 0},
};
constexpr int kVenueDefCount = int(sizeof kVenueDefs / sizeof kVenueDefs[0]);
// Adding or removing a row means changing this number too. The count also sizes every bank's row
// in s_defNodes, so no bank may have more definitions than the venues.
static_assert(kVenueDefCount == 74);

SfxEventDef s_venueDefs[4][kVenueDefCount];
SfxEventDef s_loadLogoDefs[] = {{AUDIO_EVENT_LOADING_LOGO, "loading_logo", E, kSfxNoGain, 0, 0}};
// Each definition's own node: its gain, then its category's node.
VolumeNode s_defNodes[kSfxBankCount][kVenueDefCount];

int DefIndex(const SfxBank& bank, const SfxEventDef* def) { return int(def - bank.defs); }

VolumeNode* CategoryNode(uint32_t category)
{
    switch (category) {
    case kSfxCategoryEffects: return &s_effectsNode;
    case kSfxCategoryBand: return &s_bandNode;
    case kSfxCategoryChant: return &s_chantNode;
    case kSfxCategoryCrowd: return Mixer_GetGameCrowdNode();
    default: return nullptr;
    }
}

AudioSound* FindVariant(const SfxBank& bank, const char* base, uint32_t k)
{
    // Variants are numbered from 0, so the first sample of "block" is "block-0". A missing item
    // and an item without data both give null, which callers take as the end of the list.
    char name[64];
    std::snprintf(name, sizeof name, "%s-%u", base, unsigned(k));
    ZkResItem* item = ZkRes_FindItemInPackage(const_cast<ZkResPackage*>(&bank.package), kTypeAudo, name);
    return item && item->data ? static_cast<AudioSound*>(item->data.Get()) : nullptr;
}

void ClearBankEntries(const SfxBank& bank)
{
    for (int i = 0; i < bank.defCount; ++i)
        SoundEvents_Clear(bank.defs[i].id);
}

// Returns with the state still kSfxBankRequested if the load fails; s_pending is then unchanged
// and nothing new gets registered. On success it waits for the loads, so the caller is held up
// until the package is ready.
void RequestLoad(int index)
{
    SfxBank& bank = g_SfxBanks[index];
    bank.state = kSfxBankRequested;
    char file[64];
    std::snprintf(file, sizeof file, "%s.iff", bank.packageName);
    if (!ZkRes_LoadPackage(bank.packageName, file, &bank.package, nullptr, nullptr))
        return;
    ZkRes_WaitForLoads();
    s_pending = index;
    bank.state = kSfxBankLoaded;
}

void RecordPlay(int32_t id, const SndPlayRecord* record)
{
    // A null record means that no voice was started, for example because a speed event had already
    // played in this frame.
    if (!record || s_replaying || !SoundEvent_IsRecorded(id))
        return;
    Replay_RecordSound(Snd_ReplayRecordedEvent, record, uint32_t(sizeof *record));
}

} // namespace

// ---- the tuning block ----

void Audio_SetDefaultTuning()
{
    // Every slot gets 1.0 first, so a slot missing from the table below, such as 4, 19 or 22,
    // gives the node linked to it a gain of 1.0.
    for (float& slot : g_AudioTuning)
        slot = 1.0f;
    struct Default {
        int slot;
        float value;
    };
    static constexpr Default kDefaults[] = {
        {0, 0.8f},   {5, 0.7f},   {26, 0.85f}, {27, 0.8f},  {28, 0.7f},  {29, 0.7f},   {21, 2.0f},
        {57, 0.5f},  {58, 0.5f},  {61, 45.0f}, {62, 6.0f},  {63, 0.0f},  {65, 0.5f},   {66, 10.0f},
        {67, 0.7f},  {68, 0.3f},  {69, 0.5f},  {71, 0.2f},  {72, 0.0f},  {73, 0.15f},  {74, 0.1f},
        {75, 0.05f}, {76, 0.05f}, {77, 0.5f},  {78, 0.0f},  {79, 0.5f},  {80, 0.75f},  {82, 70.0f},
        {83, 10.0f}, {84, 5.0f},  {85, 5.0f},  {86, 0.3f},  {87, 0.75f}, {88, 20.0f},  {89, -20.0f},
        {90, 5.0f},  {91, 5.0f},  {92, 5.0f},  {93, 10.0f}, {94, 10.0f}, {95, 1.5f},   {96, 0.5f},
        {97, 0.5f},
    };
    for (const Default& d : kDefaults)
        g_AudioTuning[d.slot] = d.value;
}

void SoundEvents_InitAmbienceNode() { VolumeNode_InitRef(&s_ambienceNode, &g_AudioTuning[4], Mixer_GetCrowdNode()); }

// ---- the event table ----

void SoundEvents_Init(SoundEventEntry* table, int count)
{
    Mixer_InitCategories();
    Mixer_ResetFades();
    Sound_SetMasterVolume(65535);
    s_table = table;
    s_count = count;
    // Clearing present is enough to silence an entry, as the play functions test it; old samples
    // and counts stay until SfxBank_RegisterEvents resets them.
    for (int i = 0; i < count; ++i)
        table[i].present = 0;
    Audio_ResetPause();
}

SoundEventEntry* SoundEvents_GetEntry(int32_t id)
{
    // Says only that the id lies within the table; the caller still has to test present.
    if (!s_table || id < 0 || id >= s_count)
        return nullptr;
    return &s_table[id];
}

void SoundEvents_AddSample(int32_t id, AudioSound* sound, uint32_t looped, VolumeNode* chain,
                           SoundEventRefillFn refill, void* refillArgument, const char* name)
{
    SoundEventEntry* e = SoundEvents_GetEntry(id);
    if (!e)
        return;
    e->present = 1;
    e->looped = looped;
    e->chain = chain;
    e->refill = refill;
    e->refillArgument = refillArgument;
    // When the entry is full the new sound is dropped without a word, though the fields above have
    // already been updated.
    if (e->sampleCount < uint32_t(kSoundEventMaxSamples))
        e->samples[e->sampleCount++] = sound;
    std::snprintf(e->name, sizeof e->name, "%s", name ? name : "");
}

void SoundEvents_Clear(int32_t id)
{
    if (SoundEventEntry* e = SoundEvents_GetEntry(id))
        e->present = 0;
}

// ---- playing ----

int Snd_PlayEvent(int32_t id, float level)
{
    SoundEventEntry* e = SoundEvents_GetEntry(id);
    // The result is 1 for any event that is present, even if no voice was started, so it doesn't
    // tell whether anything is heard.
    if (!e || !e->present)
        return 0;
    const auto volume = int32_t(Volume_ToU16(VolumeNode_Eval(e->chain, level)));
    RecordPlay(id, Snd_PlayOneShot(e, id, volume));
    return 1;
}

int Snd_PlaySpeedEvent(int32_t id, float speed)
{
    SoundEventEntry* e = SoundEvents_GetEntry(id);
    if (!e || !e->present)
        return 0;
    RecordPlay(id, Snd_PlaySpeedRelated(e, id, speed));
    return 1;
}

int Snd_PlayEventTracked(int32_t id, SndTrackedSound* trackedSound, float level)
{
    SoundEventEntry* e = SoundEvents_GetEntry(id);
    // One-shot events and a null trackedSound are refused with 0.
    if (!e || !e->present || !e->looped || !trackedSound)
        return 0;
    const auto volume = int32_t(Volume_ToU16(VolumeNode_Eval(e->chain, level)));
    RecordPlay(id, Snd_PlayTracked(e, id, volume, trackedSound));
    return 1;
}

bool SoundEvent_IsRecorded(int32_t id) { return id != AUDIO_EVENT_SHOT_CLOCK && id != AUDIO_EVENT_CROWD_FT_SURGE; }

void Snd_ReplayRecordedEvent(void*, const void* data, int skip)
{
    if (skip || !data)
        return;
    SndPlayRecord record;
    // The bytes are copied out because data need not be aligned for an SndPlayRecord.
    std::memcpy(&record, data, sizeof record);
    SoundEventEntry* e = SoundEvents_GetEntry(record.event);
    // The event's bank may have been unloaded since the sound was recorded, so present is tested
    // again.
    if (!e || !e->present)
        return;
    s_replaying = 1;
    Snd_PlayRecorded(e, &record);
    s_replaying = 0;
}

// ---- the banks ----

VolumeNode* SfxBank_GetEffectsNode() { return &s_effectsNode; }
int SfxBank_GetPending() { return s_pending; }
int SfxBank_GetVenue() { return s_venue; }

void SfxBank_Init()
{
    // The position is the bank index used throughout: 0 global, 1 to 4 the venues, 5 the loading
    // logo. SfxBank_LoadVenue relies on this order for its numbers.
    static const char* const kPackages[kSfxBankCount] = {"sfx_glbl",       "sfx_stadium", "sfx_arena",
                                                         "sfx_fieldhouse", "sfx_outside", "sfx_loadlogo"};
    static const char* const kVenues[kSfxBankCount] = {nullptr, "stadium", "arena", "fieldhouse", "outside", nullptr};
    for (int v = 0; v < 4; ++v)
        std::memcpy(s_venueDefs[v], kVenueDefs, sizeof kVenueDefs);
    for (int b = 0; b < kSfxBankCount; ++b) {
        SfxBank& bank = g_SfxBanks[b];
        bank.packageName = kPackages[b];
        bank.venueName = kVenues[b];
        bank.state = kSfxBankUnloaded;
        bank.package = {};
    }
    g_SfxBanks[0].defs = s_globalDefs;
    g_SfxBanks[0].defCount = int32_t(sizeof s_globalDefs / sizeof s_globalDefs[0]);
    for (int v = 0; v < 4; ++v) {
        g_SfxBanks[1 + v].defs = s_venueDefs[v];
        g_SfxBanks[1 + v].defCount = kVenueDefCount;
    }
    g_SfxBanks[5].defs = s_loadLogoDefs;
    g_SfxBanks[5].defCount = 1;
    for (uint32_t& v : s_variants)
        v = 0;
    s_pending = kSfxBankNone;
    s_venue = kSfxBankNone;

    // This has to come before the nodes are linked, as it sets up the mixer's categories.
    SoundEvents_Init(g_SoundEvents, kSoundEventCount);
    VolumeNode_InitRef(&s_effectsNode, &g_AudioTuning[22], Mixer_GetSoundEffectsNode());
    SoundEvents_InitAmbienceNode();
    VolumeNode_InitRef(&s_bandNode, &g_AudioTuning[19], Mixer_GetBandMusicNode());
    VolumeNode_InitRef(&s_chantNode, &g_AudioTuning[19], Mixer_GetChantMusicNode());
    // The mixer sets the game crowd node back to 1.0 every frame; the crowd's
    // sounds reach the crowd category through it and the ambience gain.
    VolumeNode_InitFixed(Mixer_GetGameCrowdNode(), &s_ambienceNode, 1.0f);

    // Events of the global bank stay absent until the next SfxBank_Update.
    RequestLoad(0);
}

// SfxBank_UnloadVenue goes by s_venue, so an earlier venue's bank has to be unloaded before this
// call overwrites it. No arena counts as kind 1 and gives bank 2, sfx_arena; kind 0 gives
// sfx_fieldhouse and kind 2 sfx_stadium.
void SfxBank_LoadVenue()
{
    Audio_ResetPause();
    const ArenaRecord* arena = Settings_GetArena();
    const int kind = arena ? int(arena->venueType) : 1;
    int bank = 2;
    switch (kind) {
    case 0: bank = 3; break;
    case 1: bank = 2; break;
    case 2: bank = 1; break;
    default:
        Game_DebugPrintf("Warning: unknown stadium %d, defaulting to arena\n", kind);
        bank = 2;
        break;
    }
    // Set before the load, so that SfxBank_UnloadVenue also resets a bank whose load failed.
    s_venue = bank;
    RequestLoad(bank);
    for (uint32_t& v : s_variants)
        v = 0;
}

void SfxBank_Update()
{
    if (s_pending == kSfxBankNone)
        return;
    const int index = s_pending;
    if (g_SfxBanks[index].state == kSfxBankLoaded)
        SfxBank_RegisterEvents(index);
    else
        ClearBankEntries(g_SfxBanks[index]);
    s_pending = kSfxBankNone;
}

void SfxBank_RegisterEvents(int index)
{
    if (index < 0 || index >= kSfxBankCount)
        return;
    SfxBank& bank = g_SfxBanks[index];
    // All entries are emptied before any is filled, so definitions that shared an id would add to
    // one entry and not wipe each other's samples.
    for (int i = 0; i < bank.defCount; ++i) {
        SoundEventEntry* e = SoundEvents_GetEntry(bank.defs[i].id);
        if (!e)
            continue;
        // The entry becomes present again only when SoundEvents_AddSample gives it a sound, so an
        // event with no samples in the package stays silent.
        e->present = 0;
        e->sampleCount = 0;
        e->nextVariant = 0;
        for (Ptr32<AudioSound>& s : e->samples)
            s = nullptr;
    }
    for (int i = 0; i < bank.defCount; ++i) {
        SfxEventDef& def = bank.defs[i];
        SoundEventEntry* e = SoundEvents_GetEntry(def.id);
        if (!e)
            continue;
        e->sampleKey = Snd_SampleKey(def.baseName);
        // Nodes live in a static array because entries keep a pointer to them.
        VolumeNode* node = &s_defNodes[index][DefIndex(bank, &def)];
        // A slot outside the tuning block means a fixed gain of 1.0 ahead of the category's node.
        if (def.gainSlot >= 0 && def.gainSlot < kAudioTuningSlots)
            VolumeNode_InitRef(node, &g_AudioTuning[def.gainSlot], CategoryNode(def.category));
        else
            VolumeNode_InitFixed(node, CategoryNode(def.category), 1.0f);
        // Loading stops at the first gap: with land-0, land-1 and land-3 present, land-3 is left
        // out.
        for (uint32_t k = 0; k < uint32_t(kSoundEventMaxSamples); ++k) {
            AudioSound* sound = FindVariant(bank, def.baseName, k);
            if (!sound)
                break;
            // SfxBank_AddNextVariant skips definitions whose flag is set, so it is cleared once a
            // sample exists.
            def.variantFlag = 0;
            SoundEvents_AddSample(def.id, sound, def.looped, node, SfxBank_AddNextVariant, &bank, "");
        }
    }
}

// Refill callback of the entries registered above; argument must be an element of g_SfxBanks,
// since its position there selects the node. It adds one further variant for the first matching
// definition and stops.
void SfxBank_AddNextVariant(int32_t id, void* argument)
{
    auto* bank = static_cast<SfxBank*>(argument);
    if (!bank || id < 0 || id >= kSoundEventCount)
        return;
    for (int i = 0; i < bank->defCount; ++i) {
        SfxEventDef& def = bank->defs[i];
        if (def.id != id || def.variantFlag)
            continue;
        // With variants 0 to 2 in the package and a counter of 0, successive calls add 1, 2 and
        // then 0, because 3 isn't found and the counter wraps.
        s_variants[id] += 1;
        AudioSound* sound = FindVariant(*bank, def.baseName, s_variants[id]);
        if (!sound) {
            s_variants[id] = 0;
            sound = FindVariant(*bank, def.baseName, 0);
        }
        // Should even variant 0 be missing, the entry is left as it is.
        if (sound)
            SoundEvents_AddSample(id, sound, def.looped, &s_defNodes[bank - g_SfxBanks][i], SfxBank_AddNextVariant,
                                  bank, "");
        return;
    }
}

void SfxBank_UnloadVenue()
{
    if (s_venue != kSfxBankNone) {
        SfxBank& bank = g_SfxBanks[s_venue];
        if (bank.state != kSfxBankUnloaded) {
            // Entries hold pointers to sounds inside the package, so they are marked absent before
            // it is released.
            ClearBankEntries(bank);
            ZkRes_UnloadPackage(bank.packageName);
            bank.state = kSfxBankUnloaded;
        }
    }
    s_venue = kSfxBankNone;
    // Keeps SfxBank_Update from registering a bank that is no longer loaded.
    s_pending = kSfxBankNone;
}

void SfxBank_UnloadGlobal()
{
    SfxBank& bank = g_SfxBanks[0];
    // The entries stay in the table, only absent; SfxBank_Init has to run to bring the global bank
    // back, since it alone loads bank 0.
    if (bank.state != kSfxBankUnloaded) {
        ClearBankEntries(bank);
        ZkRes_UnloadPackage(bank.packageName);
        bank.state = kSfxBankUnloaded;
    }
    s_pending = kSfxBankNone;
    Mixer_ResetFades();
}
