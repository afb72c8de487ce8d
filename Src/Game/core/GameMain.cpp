/*
 * Drives the whole program: Game_Main starts the support library, registers the chunk types, loads
 * the lasting packages, runs Game_RunFrame until a quit is reported and then takes everything
 * down. Game_RegisterLibHooks must come before ZkLib_Init, because it fills the table of start and
 * stop steps the library works from. Each frame services the library, measures its time, updates
 * either the shell or the game flow depending on g_GameFrontEndActive, and then draws. Timing
 * state lives in g_GameFrameTiming, which the fixed-rate functions switch between a measured and a
 * constant step. The "Total" profiler section runs from the end of one frame to the drawing of the
 * next, so its timer is handed from call to call.
 */
#include "Game/core/GameMain.h"

#include "Game/ai/Legacy/Career.h"
#include "Game/ai/Legacy/Mode.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/anim/Model.h"
#include "Game/anim/ModelBuild.h"
#include "Game/anim/RefereeModels.h"
#include "Game/arena/Arena.h"
#include "Game/arena/ArenaFont.h"
#include "Game/arena/CardStunt.h"
#include "Game/arena/Cheer.h"
#include "Game/arena/Coach.h"
#include "Game/arena/Crowd.h"
#include "Game/arena/CrowdTexture.h"
#include "Game/arena/Jumbotron.h"
#include "Game/arena/Lights.h"
#include "Game/arena/Octree.h"
#include "Game/arena/Positions.h"
#include "Game/arena/Shape.h"
#include "Game/audio/Audio.h"
#include "Game/audio/Music.h"
#include "Game/audio/Speech.h"
#include "Game/audio/zkaudio.h"
#include "Game/audio/zkaudiores.h"
#include "Game/camera/Replay.h"
#include "Game/core/GameFlow.h"
#include "Game/core/GameFrames.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameRandom.h"
#include "Game/core/Input.h"
#include "Game/core/zkchecksum.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmemcard.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/MemCardFlow.h"
#include "Game/data/NameGen.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterData.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/Movie.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkprofdraw.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvram.h"
#include "Game/online/Online.h"
#include "Game/online/OnlineTimer.h"
#include "Game/online/zknet.h"
#include "Game/presentation/Director.h"
#include "Game/screens/FlowFamilies.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/Help.h"
#include "Game/screens/HostGame.h"
#include "Game/screens/Names.h"
#include "Game/screens/Portrait.h"
#include "Game/screens/ShDemoMode.h"
#include "Game/screens/ShTitle.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellDir.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/StringTable.h"
#include "Game/sim/GameTrace.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimTimer.h"
#include "Platform/host/host_game.h"

GameFrameTiming g_GameFrameTiming;
// Chooses what a frame updates: the shell when set, the game flow when clear. It starts at 1, so
// the first frames belong to the front end.
int32_t g_GameFrontEndActive = 1;
int32_t g_ReturnFromGame = 0;
// A request that Game_RunFrame honours only once g_SimFrameNumber has reached 30; RunFastForward
// clears it when it ends.
int32_t g_GameFastForward = 0;
int32_t g_FastForwardTicks = 0;
int32_t g_GameCountingFastForward = 0;
int32_t g_GameShowProfiler = 0;
int32_t g_GameFrontEndMusicOn = 0;
ZkProfiler g_GameProfiler;
ZkResPackage g_SfxBankPackage;

namespace {

// A movie's sound fades through the mixer's master volume; the player runs
// no game frames, so each level is sent at once.
constexpr MovieSoundHooks kMovieSound = {Audio_GetMasterVolume, [](uint32_t volume) {
                                             Audio_SetMasterVolume(volume);
                                             Audio_FlushCommands(1);
                                         }};

constexpr uint32_t kTimerColor = 0x8000ff00u;
constexpr float kMaxFrameTime = 0.1f;
constexpr float kTickSeconds = 1.0f / 60.0f;

ZkResPackage s_globalPackage;
ZkResPackage s_hashSongPackage;
ZkResPackage s_lodsPackage;

// The --profile report and the load count when the frame's "Total" began: a
// frame that started a package load or ends with one running is a loading
// frame, whose times are the load's.
ZkProfilerReport s_profileReport;
uint32_t s_frameLoads = 0;

// The sections are timed only while something shows or reports their times:
// the bars of either profiler or the --profile report.
void UpdateProfilerClock()
{
    ZkProfiler_SetClockEnabled(Host_IsProfileRequested() || g_GameShowProfiler || g_ProfilerShown);
}

// The timer started here is stopped by the next Game_RunFrame, so the caller must keep the value
// between frames. The load count is taken at the same moment, so that the comparison at the
// frame's end covers the same span.
void StartTotalTimer(int* totalTimer)
{
    *totalTimer = ZkProfiler_Start(&g_GameProfiler, "Total", kTimerColor);
    s_frameLoads = ZkRes_GetLoadsStarted();
}

void WaitWithLoadingScreen() { FrontEnd_WaitLoadWithLoadingScreen(); }

bool AnyButtonPressed()
{
    for (int c = 0; c < kInputControllers; ++c) {
        // Controllers that are not present are skipped, so their state cannot end a fast-forward.
        if (!Input_IsPresent(c, 0))
            continue;
        if (Input_GetPressed(c, 0) || Input_GetPressedOrRepeat(c, 0))
            return true;
    }
    return false;
}

// Stays inside a single Game_RunFrame call for as long as the fast-forward lasts; that frame then
// draws once, showing the state reached.
void RunFastForward(GameFlowStack* flow, int* quit)
{
    // Whole 1/60 s ticks without drawing until a button is pressed or the
    // request is withdrawn; services, the exchange and input run every tick.
    while (g_GameFastForward) {
        // The count is only added to here, not reset, so it runs on over several fast-forwards
        // until something else clears it.
        if (g_GameCountingFastForward)
            ++g_FastForwardTicks;
        *quit = ZkLib_Service();
        Input_StepLockstepModal(kTickSeconds);
        Online_WatchConnection(flow);
        // Set just around the flow update, so code outside this one call sees 0.
        g_SimTicksUnseen = 1;
        Game_FlowUpdate(flow, kTickSeconds);
        g_SimTicksUnseen = 0;
        // The tick in which a button is pressed has already been run in full; the loop condition
        // then ends the loop.
        if (AnyButtonPressed())
            g_GameFastForward = 0;
        if (*quit)
            break; // a quit request must not wait for a button
    }
    // Leaving through the quit break would otherwise keep the request standing.
    g_GameFastForward = 0;
}

} // namespace

// Returns the step for this frame and stores it in g_GameFrameTiming. At a fixed rate the clock is
// not read and prevTicks stays where it was, so the first measured frame after
// Game_ClearFixedFrameRate spans the whole fixed period and is cut to 0.1 s.
float Game_ComputeFrameTime()
{
    GameFrameTiming& t = g_GameFrameTiming;
    if (t.fixedRate) {
        t.frameTime = t.fixedStep;
    } else {
        uint64_t now = ZkTime_GetTicks();
        float seconds = ZkTime_TicksToSeconds(now - t.prevTicks);
        t.prevTicks = now;
        t.frameTime = seconds < kMaxFrameTime ? seconds : kMaxFrameTime;
    }
    // The cap also holds for a fixed step: at 30 frames a second 0.033 s passes unchanged, while a
    // rate of 5 would store 0.2 in frameTime but return 0.1.
    return t.frameTime < kMaxFrameTime ? t.frameTime : kMaxFrameTime;
}

// Runs one frame in a set order: service, time, lockstep, update, draw, profiler, end of frame. A
// quit reported by ZkLib_Service does not cut the frame short; the caller's loop tests it
// afterwards.
void Game_RunFrame(GameFlowStack* flow, uint64_t* frameStartTicks, int* quit, int* totalTimer)
{
    ZkProfiler* prof = &g_GameProfiler;

    int timer = ZkProfiler_Start(prof, "ZkLib", kTimerColor);
    *quit = ZkLib_Service();
    ZkProfiler_Stop(prof, timer);

    // Must come before prevTicks is read, since a measured frame moves prevTicks to the current
    // time here.
    float dt = Game_ComputeFrameTime();
    *frameStartTicks = g_GameFrameTiming.prevTicks;
    Game_SetPerfOverlayFrameTime(g_GameFrameTiming.frameTime);

    timer = ZkProfiler_Start(prof, "Lockstep", kTimerColor);
    // Stepped ahead of the flow update, in the same order as a fast-forward tick, so both ways of
    // running the game treat input alike.
    Input_StepLockstepModal(dt);
    ZkProfiler_Stop(prof, timer);

    timer = ZkProfiler_Start(prof, "Update", kTimerColor);
    Online_WatchConnection(flow);
    // While a replay is active the timer is fed double time: a frame of 1/60 s counts as 1/30 s.
    OnlineTimer_Tick(Replay_IsActive() ? 2.0f * dt : dt);
    // An expired timer leaves the game: the flow is popped twice when a replay is active and once
    // otherwise, and the shell goes back to screen 900 and then one step further. The frame
    // carries on afterwards with whatever is then on top.
    if (OnlineTimer_IsExpired()) {
        if (Replay_IsActive())
            Game_FlowPop(flow);
        Shell_BackToScreen(g_Shell, 900);
        Shell_Back(g_Shell);
        Game_FlowPop(flow);
        Online_SyncGame(0, 0);
    }
    Audio_Update(dt);
    Music_UpdateFrontEnd();
    // With a fast-forward requested, frame number 29 still takes the ordinary update by dt, and
    // from 30 on RunFastForward takes over. The shell is not updated in either game branch, though
    // it is drawn.
    if (g_GameFrontEndActive)
        Shell_Update(g_Shell, dt);
    else if (!g_GameFastForward || g_SimFrameNumber < 30)
        Game_FlowUpdate(flow, dt);
    else
        RunFastForward(flow, quit);
    ZkProfiler_Stop(prof, timer);

    // A front-end frame's note names the screens shown; a game's frame adds
    // its court below them.
    if (g_GameFrontEndActive && g_Shell && Host_WantsFrameNote()) {
        char note[160];
        ShellStack_PrintCurrent(&g_Shell->stacks, note, int(sizeof note));
        Host_SetFrameNote(note);
    }

    timer = ZkProfiler_Start(prof, "BegFrm", kTimerColor);
    ZkRender_BeginFrame();
    ZkProfiler_Stop(prof, timer);

    timer = ZkProfiler_Start(prof, "Draw", kTimerColor);
    // The game's picture is drawn first and the shell, performance overlay and online timer after
    // it. The shell is drawn during games as well.
    if (!g_GameFrontEndActive)
        Game_FlowDraw(flow);
    Shell_Draw(g_Shell);
    Game_DrawPerfOverlay();
    OnlineTimer_Draw();
    ZkProfiler_Stop(prof, timer);

    // Stopped before the profiler draws its own bars, so their cost is not counted in the frame's
    // total.
    ZkProfiler_Stop(prof, *totalTimer);
    if (g_GameShowProfiler)
        ZkProfiler_Show(prof);
    else
        ZkProfiler_Hide(prof);
    ZkProfiler_Draw(prof);
    // The frame's times go into the report before ZkProfiler_BeginFrame opens the next record.
    // Comparing the counts catches a load that both began and finished within the frame, which the
    // idle test alone would miss.
    if (Host_IsProfileRequested())
        ZkProfiler_AddFrameToReport(&s_profileReport, prof,
                                    ZkRes_GetLoadsStarted() != s_frameLoads || !ZkRes_IsIdle());
    // Switched between two records, after the finished one has been shown and reported, so the
    // clock does not change in the middle of a frame's sections.
    UpdateProfilerClock();
    ZkProfiler_BeginFrame(prof);
    StartTotalTimer(totalTimer);

    // Timed after ZkProfiler_BeginFrame, so this section and the new "Total" belong to the next
    // frame's record.
    timer = ZkProfiler_Start(prof, "EndFrm", kTimerColor);
    ZkRender_EndFrame();
    ZkProfiler_Stop(prof, timer);
}

// Sets a constant step for every frame until Game_ClearFixedFrameRate. A rate of 30 gives a step
// of 1/30 s and a frame interval of 2; 60 gives 1/60 s and an interval of 1, as does any other
// rate.
void Game_SetFixedFrameRate(int rate)
{
    GameFrameTiming& t = g_GameFrameTiming;
    // A second call while a rate is fixed is ignored, so changing the rate takes a clear first.
    // This also keeps savedInterval from being overwritten with the fixed interval.
    if (t.fixedRate || rate <= 0)
        return;
    t.fixedRate = 1;
    t.rate = rate;
    t.fixedStep = 1.0f / float(rate);
    t.savedInterval = ZkRender_GetFrameInterval();
    ZkRender_SetFrameInterval(rate == 30 ? 2 : 1);
}

void Game_ClearFixedFrameRate()
{
    GameFrameTiming& t = g_GameFrameTiming;
    if (!t.fixedRate)
        return;
    t.fixedRate = 0;
    ZkRender_SetFrameInterval(t.savedInterval);
}

// Returns 0 while frames are measured, because the rate field keeps its last value after a clear.
int Game_GetFixedFrameRate() { return g_GameFrameTiming.fixedRate ? g_GameFrameTiming.rate : 0; }

namespace {

// The support library's steps above its core (zklib.h): each starts its
// modules in the order of the start-up and stops them in reverse.
void StartDisplay() { ZkRender_InitDisplay(); }
void StopDisplay() { ZkRender_ShutdownDisplay(); }

void StartAudio()
{
    // The stream system is started on top of the mixer, so StopAudio takes it down first.
    Audio_Init();
    Audio_StreamInitSystem();
}

void StopAudio()
{
    Audio_StreamShutdownSystem();
    Audio_Shutdown();
}

void StartGraphics()
{
    ZkClut_InitDefaults();
    ZkVram_Init();
    ZkMaterial_CreateWhiteTexture();
    ZkPrim_InitModule();
}

void StopGraphics()
{
    ZkPrim_ShutdownModule();
    ZkMaterial_FreeWhiteTexture();
    ZkVram_Shutdown();
    ZkClut_ShutdownDefaults();
}

void RegisterGraphicsChunks()
{
    ZkFont_ChunkRegister();
    ZkTexture_ChunkRegister();
}

void UnregisterGraphicsChunks()
{
    ZkTexture_ChunkUnregister();
    ZkFont_ChunkUnregister();
}

void RegisterAudioChunks()
{
    SoundBank_ChunkRegister();
    AudioObject_ChunkRegister();
    AudioBank_ChunkRegister();
    AudioSampleBank_ChunkRegister();
}

void UnregisterAudioChunks()
{
    AudioSampleBank_ChunkUnregister();
    AudioBank_ChunkUnregister();
    AudioObject_ChunkUnregister();
    SoundBank_ChunkUnregister();
}

void RegisterSceneChunks()
{
    ZkScene_ChunkRegister();
    ZkClut_ChunkRegister();
}

void UnregisterSceneChunks()
{
    ZkClut_ChunkUnregister();
    ZkScene_ChunkUnregister();
}

void StartViews()
{
    ZkView_InitModule();
    ZkMesh_InitModule();
    ZkText_InitModule();
    ZkView_InitScreenView();
}

void StopViews()
{
    ZkView_ShutdownScreenView();
    ZkText_ShutdownModule();
    ZkMesh_ShutdownModule();
    ZkView_ShutdownModule();
}

// The IOP reset restarts the audio client with the volume it had.
uint32_t s_resetVolume = 0;

// The first start finds no stored volume and sets 0, so the client is silent until a later call
// raises the level. After a stop it gets back the level StopAudioClient stored.
void StartAudioClient()
{
    Audio_StartClient();
    Audio_SetMasterVolume(s_resetVolume);
}

void StopAudioClient()
{
    // Read before the client is stopped, while the level is still the one in use.
    s_resetVolume = Audio_GetMasterVolume();
    Audio_StopClient();
}

} // namespace

// Fills one start and stop pair for each step, plus the profiler's draw hook. It only stores
// functions and starts nothing itself.
void Game_RegisterLibHooks()
{
    ZkLibStepHooks* steps = g_ZkLibHooks.steps;
    // The movie player is given the address of kMovieSound, which has static storage and so stays
    // valid for the whole run.
    steps[kZkLibStepMovie] = {[] {
                                  Movie_InitModule();
                                  Movie_SetSoundHooks(&kMovieSound);
                              },
                              Movie_Shutdown};
    steps[kZkLibStepDisplay] = {StartDisplay, StopDisplay};
    steps[kZkLibStepAudio] = {StartAudio, StopAudio};
    steps[kZkLibStepGraphics] = {StartGraphics, StopGraphics};
    steps[kZkLibStepGraphicsChunks] = {RegisterGraphicsChunks, UnregisterGraphicsChunks};
    steps[kZkLibStepAudioChunks] = {RegisterAudioChunks, UnregisterAudioChunks};
    steps[kZkLibStepSceneChunks] = {RegisterSceneChunks, UnregisterSceneChunks};
    steps[kZkLibStepNetwork] = {ZkNet_InitState, ZkNet_ShutdownState};
    steps[kZkLibStepViews] = {StartViews, StopViews};
    steps[kZkLibStepAudioClient] = {StartAudioClient, StopAudioClient};
    g_ZkLibHooks.drawProfiler = ZkProfiler_DrawBars;
}

// The order of calls matters throughout: handlers before packages, a wait before loaded data is
// used, and packages unloaded before their handlers go. It returns only after a frame has reported
// a quit and the teardown is complete.
void Game_Main()
{
    Game_RegisterLibHooks();
    ZkNet_Init();
    // The save names, render list sizes and icons are set before ZkLib_Init, so they are in place
    // when the library's steps start.
    ZkMemCard_SetSaveDirectory("ZOVIVO-24680");
    ZkMemCard_SetGameTitle("ICBL CB Q77");
    ZkRender_SetListSize(kZkRenderListMain, 1048576);
    ZkRender_SetListSize(kZkRenderListOverlay, 524288);
    ZkMemCard_SetIconFile(0, "MemCardIcon0.ico", g_GameIconImage, kGameIconImageSize);
    ZkMemCard_SetIconFile(1, "MemCardIcon1.ico", g_GameIconImage, kGameIconImageSize);
    ZkMemCard_SetIconFile(2, "MemCardIcon2.ico", g_GameIconImage, kGameIconImageSize);
    ZkLib_Init();
    ZkRender_SetClearColor(0, 0, 0);
    Game_InitCrcTable();
    Game_DebugPrintf("FREE Memory at boot: %d\n", ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()));

    MemCard_Init();
    User_SetDefaultSliders();
    Title_InitScreen();
    Title_Disable();

    // Chunk types are registered ahead of the first package load below, because a package's chunks
    // need their handlers when it is loaded.
    Director_RegisterDataTypes();
    Director_RegisterHooks();
    Game_RegisterArenaServices();
    Playbook_RegisterChunkHandler();
    Pmdl_RegisterType();
    Crowd_RegisterChunkType();
    Speech_RegisterChunkType();
    NameChunk_Register();
    Shape_RegisterChunks();
    Octree_RegisterChunks();
    CardStunt_RegisterChunkType();
    Jumbotron_RegisterChunkType();
    Stadium_RegisterPositionChunks();
    Shell_RegisterMnuType();
    StringTable_RegisterType();
    TeamColors_RegisterChunkHandler();
    Data_RegisterChunkTypes();
    BuildDir_RegisterChunkTypes();
    Lights_RegisterChunkType();
    ZkTexture_TxthRegister();
    CrowdTexture_RegisterChunkType();

    Portrait_LoadPackage();
    ZkRes_LoadPackage("GLOBAL", "global.iff", &s_globalPackage, nullptr, nullptr);
    // ZkRes_LoadPackage only begins the load; the wait makes the package complete before the arena
    // fonts are prepared from it.
    WaitWithLoadingScreen();
    Arena_PrepareFontTextures(&s_globalPackage);

    Game_LoadRosterPackage(0);
    g_GameRosterLoaded = 1;
    Title_InitScreen();
    Title_LoadPackage();
    // Sorting the teams needs the roster in memory, so all outstanding loads are finished first.
    ZkRes_WaitForLoads();

    FrontEnd_SortTeamsByName();
    Dialog_LoadContent();
    WaitWithLoadingScreen();
    Dialog_Init();
    FrontEnd_InitDemoMode();

    Crowd_LoadAnimPalette();
    Team_ResetEditPoints();
    FrontEnd_ClearCreatedPlayers(0);

    // These loads are started together and share a single wait, after which the song table,
    // animations and player models can be set up.
    ZkRes_LoadPackage("SFX_BANK", "sfx_bnk.iff", &g_SfxBankPackage, nullptr, nullptr);
    ZkRes_LoadPackage("HASHSONG", "HashSong.iff", &s_hashSongPackage, nullptr, nullptr);
    Audio_LoadSlidersPackage();
    KAnim_LoadPackages();
    WaitWithLoadingScreen();

    Audio_BindSongTable();
    KAnim_Init();
    Model_BuildPlayerStartModule();
    Names_AllocTables();
    Game_AllocLoadBuffers();
    Season_AllocBuffers();
    Recruit_AllocBuffers();
    Playbook_BuildList();

    // The clock has to be running before its ticks can serve as a seed.
    ZkTime_Init();
    // A seed asked for at start-up stands in for the time, so that a run
    // can be repeated.
    uint32_t seed = 0;
    // With a requested seed both generators get the same value; without one, each reads the clock
    // for itself.
    const bool seeded = Host_GetRequestedSeed(&seed);
    ZkRandom_Seed(&g_GameRandom, seeded ? seed : uint32_t(ZkTime_GetTicks()));
    ZkRandom_SeedGlobal(seeded ? seed : uint32_t(ZkTime_GetTicks()));

    Input_Init();
    Audio_InitMixer();
    Audio_InitSoundEffectBanks();
    Audio_InitVenueSounds();
    SoundEvents_Init();
    Snd_LoadSfxBank();
    Mode_Reset();

    // Starts g_GameRandom over from 1, so the seed given above holds for it only during the input,
    // audio and Mode_Reset calls in between. The global generator is not reseeded here.
    ZkRandom_Seed(&g_GameRandom, 1);
    Settings_ResetGameSetup();

    ZkRes_LoadPackage("LODs", "lods.iff", &s_lodsPackage, nullptr, nullptr);
    Playbook_ResetAllHotkeys();
    Anim_AddFrameCallback();
    Coach_LoadPackages();
    Cheer_LoadFaces();
    Model_LoadRefereePackages();

    Game_InitPerfOverlay();
    Music_LoadFrontEndPackage("femusic");
    // The upper bound is included, which registers eleven tracks, 0 to 10.
    for (int track = 0; track <= 10; ++track)
        Music_RegisterFrontEndTrack(track, 0);

    Game_FlowCreate(&g_GameFlow, &g_IdleFlowScreen);
    Help_InitOverlay();
    Game_InitOverlayView();
    Rpi_LoadData();
    Career_InitPlayerRecords();

    ZkProfiler_Init(&g_GameProfiler,
                    static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help")));
    g_GameProfiler.accumulate = Host_IsProfileRequested() ? 1 : 0;
    ZkProfiler_BeginFrame(&g_GameProfiler);
    ZkProfiler_ClearReport(&s_profileReport);
    UpdateProfilerClock();
    // Holds no valid timer until StartTotalTimer fills it. The first Game_RunFrame stops that
    // timer, so the first "Total" also takes in the intro movie and the rest of the start-up.
    int totalTimer = -1;
    StartTotalTimer(&totalTimer);

    int homeTeamId = 0, awayTeamId = 0;
    const bool hostGame = Host_GetRequestedGame(&homeTeamId, &awayTeamId);
    // The intro, fading out into the title; a game asked for on the command
    // line goes straight to the court.
    if (g_GameFrontEndActive && !hostGame) {
        // The levels set at start-up reach the sound processor first: the
        // player runs no game frames to send them.
        Audio_FlushCommands(0);
        Movie_Play("intro.m2v", kMovieFade);
    }
    // Runs for a game requested on the command line too; that game is only begun further down,
    // once the front-end package, memory card check and music have been dealt with.
    if (g_GameFrontEndActive)
        FrontEnd_Start();

    FrontEnd_LoadPackage();
    MemCard_CheckAtBoot();
    g_GameFrontEndMusicOn = 1;
    Music_StartFrontEnd();

    // Both consoles of a network game start the front end with one sequence.
    ZkRandom_Seed(&g_GameRandom, 1);
    Online_InitKeyAgreement();
    Font_NudgeLabelGlyphs();

    if (hostGame)
        FrontEnd_StartHostGame(homeTeamId, awayTeamId);

    uint64_t frameStart = 0;
    int quit = 0;
    // The quit flag is tested between frames, so the frame that reports it is still completed.
    while (!quit)
        Game_RunFrame(&g_GameFlow, &frameStart, &quit, &totalTimer);
    if (Host_IsProfileRequested())
        ZkProfiler_ReportText(&s_profileReport, stderr);

    // Needed only when the quit came from the front end; in a game the shell is not the active
    // side.
    if (g_GameFrontEndActive)
        Shell_ShutdownHook();
    Game_ShutdownOverlayView();
    FrontEnd_UnloadPackage();
    Help_ShutdownOverlay();
    // A quit in mid-game leaves a screen on the flow stack. It is unloaded here, while the audio
    // banks, input and roster it may use are still there.
    Game_FlowUnloadTop(&g_GameFlow);
    Menu_Shutdown();
    Music_UnloadFrontEndPackage();
    Game_ShutdownPerfOverlay();
    Model_UnloadRefereePackages();
    Cheer_UnloadFaces();
    Coach_UnloadPackages();
    Anim_RemoveFrameCallback();
    ZkRes_UnloadPackage("LODs");
    Settings_MarkShutdown();
    GameTrace_Stop();
    Audio_UnloadBanks();
    Input_Shutdown();
    Game_UnloadRosterPackage();
    ZkRes_UnloadPackage("GLOBAL");
    Portrait_UnloadPackage();
    // The chunk handlers are removed only after the roster, GLOBAL and portrait packages have been
    // unloaded.
    CrowdTexture_UnregisterChunkType();
    ZkTexture_TxthUnregister();
    Lights_UnregisterChunkType();
    BuildDir_UnregisterChunkTypes();
    Data_UnregisterChunkTypes();
    StringTable_UnregisterType();
    Shell_UnregisterMnuType();
    TeamColors_UnregisterChunkHandler();
    Stadium_UnregisterPositionChunks();
    Jumbotron_UnregisterChunkType();
    CardStunt_UnregisterChunkType();
    Octree_UnregisterChunks();
    Shape_UnregisterChunks();
    NameChunk_Unregister();
    Speech_UnregisterChunkType();
    Crowd_UnregisterChunkType();
    Playbook_UnregisterChunkHandler();
    Roster_Shutdown();
    Director_UnregisterDataTypes();
    Pmdl_UnregisterType();
    MemCard_Shutdown();
    Model_BuildPlayerStopModule();
    // The library stops its steps, the network state among them, before ZkNet_Shutdown, mirroring
    // the start, where ZkNet_Init came before ZkLib_Init.
    ZkLib_Shutdown();
    ZkNet_Shutdown();
}
