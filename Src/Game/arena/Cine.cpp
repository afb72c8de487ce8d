// The championship cinematics. Both packages live only while the cinematic
// plays; the logos stream in from their package one at a time, so the
// logo is looked for again every frame until it has arrived.
#include "Game/arena/Cine.h"

#include "Game/arena/ArenaTypes.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkscene.h"

namespace {

constexpr uint32_t kTypeScene = ZkRes_FourCC("SCNE");
constexpr uint32_t kTypeTexture = ZkRes_FourCC("TXTR");
constexpr uint32_t kTypeSound = ZkRes_FourCC("AUDO");
constexpr const char* kScenePackage = "CINEMATICS";
constexpr const char* kLogoPackage = "TEXTURES";
constexpr int kLogoStreamSlots = 1;

struct CineScene {
    const char* scene;
    const char* camera;
    const char* sound;
    const char* logoFormat;   // with %d: the numbered logo materials
};

// The national format has no %d and names a single material. The regional ones name up to eight,
// team_logo0_DOUBLESIDED to team_logo7_DOUBLESIDED.
const CineScene kNationalScene = {"pblchamp", "cameraShape1", "ps2_champions", "logo_DOUBLESIDED"};
const CineScene kEastScene = {"echamp", "camera1_eyeShape", "ps2_conference", "team_logo%d_DOUBLESIDED"};
const CineScene kWestScene = {"wchamp", "camera1_eyeShape", "ps2_conference", "team_logo%d_DOUBLESIDED"};

// Kept after the scene ends so that Cine_GetState can still tell what played; Play and
// Cine_PlayChampionship clear it when they start.
CineState s_cine;
const CineServices* s_services = nullptr;
// Set only from when the scene is found until its player returns. EachLogoMaterial does nothing
// while it is null.
const CineScene* s_playing = nullptr;
ZkResPackage s_scenePackage;
ZkResPackage s_logoPackage;

bool IsFranchiseStyle(int type) { return type == 3 || type == 8; }

// Calls f on each logo material of the playing scene.
template <class F>
void EachLogoMaterial(F f)
{
    if (!s_cine.scene || !s_playing)
        return;
    // Without %d each pass would make the same name, so one pass is enough. With it, numbers the
    // scene has no material for are skipped.
    const bool numbered = ZkString_FindFirstString(s_playing->logoFormat, "%d") != nullptr;
    for (int i = 0; i < (numbered ? kCineMaxLogos : 1); ++i) {
        char name[64];
        ZkString_PrintfMax(name, int(sizeof name), s_playing->logoFormat, i);
        if (ZkMaterial* m = ZkScene_FindMaterial(s_cine.scene, name))
            f(m);
    }
}

void KeepLogo()
{
    if (!s_cine.logo)
        s_cine.logo = static_cast<ZkTexture*>(ZkRes_FindItem(kLogoPackage, kTypeTexture, s_cine.logoName));
    if (!s_cine.logo)
        return;
    EachLogoMaterial([](ZkMaterial* m) { ZkMaterial_SetTexture(m, s_cine.logo); });
    s_cine.logoShown = 1;
}

uint32_t StartMusic(const char* name)
{
    const auto* sound = static_cast<const AudioSound*>(ZkRes_FindItem(kScenePackage, kTypeSound, name));
    // StopMusic takes this value as nothing to stop, so a missing sound leaves the scene to play
    // silently.
    if (!sound)
        return kCineNoVoices;
    const uint32_t handle = s_services->prepareVoices(sound);
    const float level = g_GameSettings.VolSoundEffects * 65535.0f * s_services->audioTuning(kCineMusicTuningSlot);
    // Clamped before the cast, as a float outside the range of uint32_t has no defined conversion.
    // A volume of 0.5 with a tuning of 1.0 gives 32767; with a tuning of 3.0 it would be 98302.5
    // and becomes 65535.
    s_services->setVoicesVolume(handle, level <= 0.0f ? 0u : level >= 65535.0f ? 65535u : uint32_t(level));
    s_services->startVoices(handle);
    return handle;
}

void StopMusic()
{
    if (s_cine.voiceGroup != kCineNoVoices)
        s_services->stopVoices(s_cine.voiceGroup);
    // Forgetting the handle makes a second call harmless: after a skip, Cine_OnFrame has stopped
    // the music already and Play calls this again.
    s_cine.voiceGroup = kCineNoVoices;
}

void UnloadPackages()
{
    ZkRes_UnloadPackage(kScenePackage);
    ZkRes_UnloadPackage(kLogoPackage);
}

void Play(const CineScene& cine, CineKind kind, int championId)
{
    ZkMem_Set(&s_cine, 0, sizeof s_cine);
    s_cine.kind = kind;
    s_cine.champion = championId;
    // Zero is not the no-voices value, so the clearing above is not enough: StopMusic would take 0
    // for a handle.
    s_cine.voiceGroup = kCineNoVoices;
    // Team 7 gives "007", the name the logo texture is looked up by.
    ZkString_PrintfMax(s_cine.logoName, int(sizeof s_cine.logoName), "%03d", championId);
    // The kind and the champion stay recorded even when nothing can play.
    if (!s_services)
        return;

    ZkRes_LoadPackage(kScenePackage, "cinematics.iff", &s_scenePackage, nullptr, nullptr);
    // The scene and the sound are looked up in this package below, so its load has to be finished
    // first.
    ZkRes_WaitForLoads();
    ZkRes_LoadStreamedPackage(kLogoPackage, "cinelogo.iff", &s_logoPackage, kLogoStreamSlots, 0);
    ZkRes_WaitForLoads();
    // May still be null here; KeepLogo then repeats the lookup.
    s_cine.logo = static_cast<ZkTexture*>(ZkRes_FindItem(kLogoPackage, kTypeTexture, s_cine.logoName));

    s_cine.scene = static_cast<ZkScene*>(ZkRes_FindItem(kScenePackage, kTypeScene, cine.scene));
    if (!s_cine.scene) {
        Game_DebugPrintf("Cinematic scene %s is missing\n", cine.scene);
        // The texture belongs to the package about to go, so the state must not keep pointing at
        // it.
        s_cine.logo = nullptr;
        UnloadPackages();
        return;
    }
    // Has to come before the EachLogoMaterial and KeepLogo calls below, which read the name format
    // through it. The pointer stays good because the callers pass the constant records above.
    s_playing = &cine;
    s_cine.voiceGroup = StartMusic(cine.sound);
    // The clock starts at -2.0 and reaches zero after two seconds of frames, about 60 at 30 a
    // second; Cine_OnFrame ignores the skip buttons until then.
    s_cine.clock = -kCineStartDelay;
    EachLogoMaterial([](ZkMaterial* m) { ZkMaterial_SetHidden(m, 0); });
    KeepLogo();

    float start = 0.0f, end = 0.0f;
    ZkScene_GetTimeline(s_cine.scene, &start, &end);
    s_cine.played = 1;
    s_services->playScene(s_cine.scene, cine.camera, 0, start, 1.0f, Cine_OnFrame, nullptr);
    // The music ends with the scene, whether or not it was skipped.
    StopMusic();

    // The music is stopped and these pointers are dropped before the unload, since the sound, the
    // scene and the logo all come from the two packages. The other fields stay for Cine_GetState.
    s_playing = nullptr;
    s_cine.scene = nullptr;
    s_cine.logo = nullptr;
    UnloadPackages();
}

} // namespace

int Cine_OnFrame(float dt)
{
    ++s_cine.frames;
    // Runs during the start delay too, so a late logo appears as soon as it can be found.
    KeepLogo();
    s_cine.clock += dt;
    if (s_cine.clock < 0.0f || !s_services)
        return 0;
    for (int c = 0; c < kCineControllers; ++c) {
        if (!(s_services->pressed(c, 0) & kCineSkipButtons))
            continue;
        s_services->consume(c, 0, kCineSkipButtons);
        StopMusic();
        s_cine.skipped = 1;
        return 1;
    }
    return 0;
}

void Cine_PlayNational(int championId) { Play(kNationalScene, kCineNational, championId); }

void Cine_PlayRegional(int championId, int east)
{
    Play(east ? kEastScene : kWestScene, east ? kCineEast : kCineWest, championId);
}

void Cine_PlayChampionship()
{
    // Cleared before the checks, so a game without a cinematic does not leave the previous one's
    // record behind.
    ZkMem_Set(&s_cine, 0, sizeof s_cine);
    s_cine.voiceGroup = kCineNoVoices;
    const CineServices* s = s_services;
    if (!s || !IsFranchiseStyle(s->modeType()))
        return;
    const int day = s->currentDay();
    const int game = s->currentGame();
    const int champion = s->gameWinner(day, game);
    // Besides the right day, the winner needs at least one win counted on that day.
    if ((day != kCineNationalDay && day != kCineRegionalDay) || s->countDayWins(champion, day) <= 0)
        return;
    // The id is read from the game's own copy of the team: the roster the
    // mode's slots point into has been loaded again by now.
    const uint8_t* entry = s->scheduleGame(day, game);
    // Bytes 1 and 2 of the schedule entry are the home and away slots. With 5 and 9 there, a
    // champion of 9 gives the away team; a slot matching neither gives null and nothing plays.
    const TeamRecord* team = !entry                ? nullptr
                             : champion == entry[1] ? s->homeTeam()
                             : champion == entry[2] ? s->awayTeam()
                                                    : nullptr;
    if (!team)
        return;
    if (day == kCineNationalDay)
        Cine_PlayNational(team->id);
    else
        Cine_PlayRegional(team->id, s->regionFlag(s->modeTeam(champion)));
}

const CineState* Cine_GetState() { return &s_cine; }

// Only the pointer is kept, so the record must outlive its use here.
void Cine_SetServices(const CineServices* services) { s_services = services; }
