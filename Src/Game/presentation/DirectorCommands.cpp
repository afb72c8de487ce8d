// The director's commands: the registry of command rows by id and category,
// the default start of instantaneous commands, the control commands of the
// director itself, and the built-in and game tables of the whole vocabulary.
// Commands whose owners are still to come finish at once, so that every
// script of the data set runs through.
#include "Game/presentation/Director.h"

#include "Game/audio/AudioServices.h"
#include "Game/audio/Music.h"
#include "Game/audio/Chatter.h"
#include "Game/audio/Commentary.h"
#include "Game/audio/PaAnnouncer.h"
#include "Game/camera/ReplayHooks.h"
#include "Game/camera/ScriptCam.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/presentation/DirectorReplay.h"
#include "Game/presentation/EndPanelStages.h"
#include "Game/presentation/Hud.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/presentation/OverlayPanels.h"
#include "Game/presentation/SitVars.h"
#include "Game/core/GameServices.h"
#include "Game/shell/ShellServices.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/SimDriver.h"


// Stage flags of the end-of-period panels, outside the unnamed namespace so that other code can
// read and write them. UpdateWaitOnInput below raises and clears them as its clock passes 7 s and
// 14 s; a raised flag is what permits the swap to the next panel.
int32_t g_EndPanelStageScore = 0;
int32_t g_EndPanelStagePlayerComp = 0;
int32_t g_EndPanelStageTeamComp = 0;
// A one-shot sign that a panel is up. UpdateWaitOnInput sets it back to 0 each time it sees it, so
// it has to be raised again before the next update, or that update counts as having no panel and
// the shorter limit applies.
int32_t g_EndPanelHeartbeat = 0;

namespace {

constexpr uint32_t kCrossButton = 0x4000;
constexpr int kControllers = 16;
constexpr float kWaitOnInputLimit = 10.0f;
// Seconds, like the other wait constants. The three panel times must keep their order, 7 < 14 <
// 100: the update tests the team stage first and the player stage second, so a player time at or
// above the team time would never be reached, and a team time above the limit would come after the
// wait has ended.
constexpr float kWaitOnInputPanelLimit = 100.0f;
constexpr float kWaitOnInputPlayerStage = 7.0f;
constexpr float kWaitOnInputTeamStage = 14.0f;

// The registry proper. Both arrays hold pointers to rows and not copies, so a registered table
// must outlive its registration; null marks a free slot.
const DirectorCommand* s_control[kDirectorControlIds] = {};
// Indexed by category and then by id minus 16, since ids 0-15 live in s_control. Id 45 of category
// 3, for example, is s_slots[3][29].
const DirectorCommand* s_slots[kDirectorCategories][kDirectorCategoryIds] = {};

// The one place that maps an id and category to a slot, used for both registering and finding, so
// the two can't disagree. Answers null when the pair is out of range.
const DirectorCommand** SlotOf(uint32_t id, uint32_t category)
{
    // Control ids ignore the category altogether: id 1 with category 0 and id 1 with category 7
    // are the same slot, so two tables can't reuse an id below 16 under different categories.
    if (id < uint32_t(kDirectorControlIds))
        return &s_control[id];
    // The id is at least 16 here, so the unsigned subtraction can't wrap. Id 64 gives 48 and is
    // the last one accepted; 65 gives 49 and is refused, as is category 32.
    if (category >= uint32_t(kDirectorCategories) || id - kDirectorControlIds >= uint32_t(kDirectorCategoryIds))
        return nullptr;
    return &s_slots[category][id - kDirectorControlIds];
}

// Answers 1 for a newly filled slot, 0 when this very row is there already, and -3 when the pair
// is out of range or another row holds the slot. The first row registered keeps its place.
int RegisterRow(const DirectorCommand* row)
{
    const DirectorCommand** slot = SlotOf(row->id, row->category);
    if (!slot)
        return -3;
    if (!*slot) {
        *slot = row;
        return 1;
    }
    // Rows are compared by address, not by content: an identical copy of a row in another table
    // still counts as a clash.
    return *slot == row ? 0 : -3;
}

int32_t StartNoOp(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*)
{
    return kDirectorStatusDone;
}

// The parameter is a signed count of tenths of a second, kept as the remaining time in the
// runner's scratch. 25 gives 2.5 s; 65535 reads as -1, gives -0.1 s and so is over at the first
// update.
int32_t StartPause(DirectorScriptRunner* runner, const DirectorCommandWord* command, const DirectorCommand*)
{
    runner->scratch.f = float(int16_t(command->parameter)) * 0.1f;
    return kDirectorStatusRunning;
}

// Takes dt off before comparing, so a pause of 0 also ends at its first update, and a frame longer
// than what remains ends it without carrying the excess over to the next command.
int32_t UpdatePause(DirectorScriptRunner* runner, const DirectorCommandWord*, const DirectorCommand*, float dt)
{
    runner->scratch.f -= dt;
    return runner->scratch.f <= 0.0f ? kDirectorStatusDone : kDirectorStatusRunning;
}

// Uses the scratch as an integer, where Pause uses it as a float. The union is shared by the
// commands of a script in turn, so a command that keeps state there has to set it in its start.
int32_t StartTest(DirectorScriptRunner* runner, const DirectorCommandWord*, const DirectorCommand*)
{
    runner->scratch.u = 0;
    return kDirectorStatusRunning;
}

int32_t UpdateTest(DirectorScriptRunner* runner, const DirectorCommandWord*, const DirectorCommand*, float)
{
    // Counts updates rather than seconds, and lasts longer the later the command stands in its
    // script. At command index 0 the count must exceed 32, so update 33 ends it; at index 2 the
    // bound is 64 and update 65 ends it.
    runner->scratch.u += 1;
    return runner->scratch.u > 16u * uint32_t(runner->commandIndex) + 32u ? kDirectorStatusDone
                                                                           : kDirectorStatusRunning;
}

int32_t StartSetCompletionEvent(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                const DirectorCommand*)
{
    // Only stores the id in the runner; no event is fired here. A later SetCompletionEvent in the
    // same script replaces the earlier one.
    runner->completionEvent = command->parameter;
    return kDirectorStatusDone;
}

void ActAllowScriptType(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    Director_AllowScriptType(parameter);
}

void ActChooseScriptType(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Director_ChooseScriptType(); }

// The command's parameter is the index of the script variable, not the amount. The amount is fixed
// by the command: the two stepping commands pass 1 or -1 with a last argument of 0, the two
// setting commands pass the value with a last argument of 1.
void ActIncrement(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    Director_ChangeScriptVariable(parameter, 1.0f, 0);
}

void ActDecrement(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    Director_ChangeScriptVariable(parameter, -1.0f, 0);
}

void ActSetZero(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    Director_ChangeScriptVariable(parameter, 0.0f, 1);
}

void ActSetOne(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    Director_ChangeScriptVariable(parameter, 1.0f, 1);
}

void ActMessageBox(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // The parameter is an index into the data set's strings. When there is no such string the
    // command shows no box and the script goes on.
    const ZkWChar* text = Director_GetString(parameter);
    if (!text)
        return;
    // Static, so the text and the button list keep their addresses after this function has
    // returned.
    static const ZkWChar kOk[] = u"OK";
    static const ShellButton kButtons[] = {{kOk, 0}, {u"", 0}};
    Shell_RunMessageBoxNoUpdate(&g_DialogLayoutSmall, text, kButtons, nullptr, 0, 0, -1, 0.0f);
}

// An action gets no runner argument, so this one asks for the current runner and does nothing when
// there is none or when it has no script.
void ActAllowUserAbort(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    DirectorScriptRunner* runner = Director_GetCurrentRunner();
    if (!runner || !runner->script)
        return;
    // The bit goes into the script's own flags, which the runner merely points to, so the setting
    // outlasts this run and holds for later runs of the same script data until it is changed
    // again. Only bit 31 is touched; bits 1-30 hold the channels and must survive.
    if (parameter)
        runner->script->flags |= kDirectorScriptAbortable;
    else
        runner->script->flags &= ~kDirectorScriptAbortable;
}

void ActSetGameStateRunning(uint32_t, const DirectorCommandWord*, const DirectorCommand*)
{
    Game_SetSimMode(kSimModeNormal);
}

// The scripts' u16 parameter: 65535 is the -1 that stops any song.
void ActPaStopMusic(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    PA_Stop_Music(int(int16_t(uint16_t(parameter))));
}

void ActPaStartMusic(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // No sign extension here, unlike the stop command above: a parameter of 65535 arrives as 65535
    // and not as -1.
    PA_Start_Music(int(parameter));
}

void ActPaStartChant(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    PA_Start_Chant(int(parameter));
}

void ActPaStopChant(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    PA_Stop_Chant(int(parameter));
}

// The announcer's lines, names and its wait; nothing in practice and the
// gym-rat game, where the announcer is silent.
bool AnnouncerSilent()
{
    // Asked by the announcer's line, name and wait commands, but not by the chant and music
    // commands above, which run in these game types too.
    return g_GameSettings.GameType == kGameTypePractice || g_GameSettings.GameType == kGameTypeRidOva;
}

void ActPaSayLine(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    if (!AnnouncerSilent())
        PaAnnouncer_SayLine(int(parameter));
}

void ActPaSayName(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    if (AnnouncerSilent())
        return;
    const PlayerRecord* player = nullptr;
    const TeamRecord* team = nullptr;
    int home = 0;
    // A result of 0 or more means that exactly one of player and team is set, which is why the
    // test below can take the team as given when there is no player. The home flag only means
    // something for a team.
    if (Director_ResolveSpeaker(int32_t(parameter), &player, &team, &home) < 0)
        return;
    if (player)
        PaAnnouncer_SayPlayerName(player);
    else
        PaAnnouncer_SayTeamName(team, home);
}

// When the announcer is silent the wait must finish right here, because nothing will be said that
// it could wait for. Otherwise it is handed to UpdatePaWait, which polls until the announcer stops
// waiting.
int32_t StartPaWait(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*)
{
    if (AnnouncerSilent())
        return kDirectorStatusDone;
    PaAnnouncer_StartWait();
    return kDirectorStatusRunning;
}

int32_t UpdatePaWait(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*, float)
{
    return PaAnnouncer_IsWaiting() ? kDirectorStatusRunning : kDirectorStatusDone;
}

// The commentator's commands; the audio side refuses them in practice, the
// gym-rat game and without speech.
template <int Ask>
void ActSayLine(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    Commentary_SayLine(int(parameter), Ask);
}

template <int Ask>
void ActSayName(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    Commentary_SayName(int32_t(parameter), Ask);
}

void ActSayScoreLine(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Commentary_SayScoreLine(int(p)); }
void ActBeginSequence(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Commentary_BeginSequence(); }
void ActEndSequence(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Commentary_EndSequence(); }
void ActSync(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Commentary_Sync(); }
void ActDelayLine(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Commentary_SayDelayedLine(int(p)); }
void ActDelayName(uint32_t p, const DirectorCommandWord*, const DirectorCommand*)
{
    Commentary_SayDelayedName(int32_t(p));
}
// Despite its place among the delayed commands this one queues nothing: it clears what was delayed
// before, so a script has to run it ahead of its delayed lines and names and not after them.
void ActDelayBegin(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Commentary_ClearDelayed(); }
void ActColorDisable(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { ColorCommentary_Disable(); }
void ActColorEnable(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { ColorCommentary_Enable(); }
void ActColorIgnore(uint32_t, const DirectorCommandWord*, const DirectorCommand*)
{
    ColorCommentary_IgnoreCueEvent();
}

// Where there is no commentator (the gym-rat game, practice, no speech) the
// wait is over at once.
int32_t StartCommentaryWait(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*)
{
    // Start first, then ask: whether there is anything to wait for is only known once the wait has
    // been requested. Answering from the query saves an update when it is over at once.
    Commentary_StartWait();
    return Commentary_IsWaiting() ? kDirectorStatusRunning : kDirectorStatusDone;
}

int32_t UpdateCommentaryWait(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*, float)
{
    return Commentary_IsWaiting() ? kDirectorStatusRunning : kDirectorStatusDone;
}

void ActChatterSayLine(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Chatter_SayLine(int(p)); }
void ActChatterSpeaker(uint32_t p, const DirectorCommandWord*, const DirectorCommand*)
{
    Chatter_SetSpeaker(int32_t(p));
}

// The scratch counts elapsed seconds upwards here, the opposite of Pause, because the update
// compares one clock with several stage times.
int32_t StartWaitOnInput(DirectorScriptRunner* runner, const DirectorCommandWord*, const DirectorCommand*)
{
    runner->scratch.f = 0.0f;
    return kDirectorStatusRunning;
}

// The wait over the end-of-period panels: cross on any controller ends it.
// While a panel beats (at half time) it walks from the score to the player
// comparison after 7 s and on to the team comparison after 14 s, and lasts
// up to 100 s; without a panel up it lasts ten seconds.
int32_t UpdateWaitOnInput(DirectorScriptRunner* runner, const DirectorCommandWord*, const DirectorCommand*, float dt)
{
    // Checked before the clock and the stages, so a press ends the wait without a panel swap in
    // the same update. Controllers that are not present are skipped before their buttons are read.
    for (int c = 0; c < kControllers; ++c)
        if (Input_IsPresent(c, 0) && (Input_GetPressed(c, 0) & kCrossButton))
            return kDirectorStatusDone;
    runner->scratch.f += dt;
    const float elapsed = runner->scratch.f;
    float limit = kWaitOnInputLimit;
    // The limit is chosen afresh on every update. If a panel beats until 12 s and then stops, the
    // next update uses the 10 s limit and ends the wait at once.
    if (g_EndPanelHeartbeat) {
        g_EndPanelHeartbeat = 0;
        limit = kWaitOnInputPanelLimit;
        if (elapsed > kWaitOnInputTeamStage) {
            // The flag of the stage being left guards the swap and is cleared with it, so the hide
            // and show calls run once and not on every update after 14 s.
            if (g_EndPanelStagePlayerComp) {
                g_EndPanelStageTeamComp = 1;
                g_EndPanelStagePlayerComp = 0;
                Hud_GetPanelScreens().hidePlayerComparison();
                Hud_GetPanelScreens().showTeamComparison();
            }
        } else if (elapsed > kWaitOnInputPlayerStage) {
            // The same guard for the first swap. The score flag was raised on the updates up to 7
            // s, so the first beating update past 7 s clears it and changes panels, and later ones
            // find it at 0.
            if (g_EndPanelStageScore) {
                g_EndPanelStageScore = 0;
                Hud_GetPanelScreens().hideScorePanel();
                Hud_GetPanelScreens().showPlayerComparison();
            }
        } else {
            // Up to 7 s the walk is held at its first stage, which also wipes a player-comparison
            // flag left over from an earlier wait.
            g_EndPanelStageScore = 1;
            g_EndPanelStagePlayerComp = 0;
        }
    } else {
        // Keeps the score stage armed while no panel beats. A panel whose first beat comes at 8 s,
        // still inside the 10 s limit, therefore moves on to the player comparison in that same
        // update.
        g_EndPanelStageScore = 1;
    }
    return elapsed > limit ? kDirectorStatusDone : kDirectorStatusRunning;
}

int32_t StartTutorialMessage(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*)
{
    // No tutorial display takes the message yet; a missing string finishes
    // the command all the same.
    return kDirectorStatusDone;
}

void ActEmotionStart(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Emotion_Start_Session(); }
void ActEmotionPlayer(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Emotion_Set_Player(int32_t(p)); }
void ActEmotionSet(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Emotion_Set_Emotion(int32_t(p)); }
void ActEmotionDuration(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Emotion_Set_Duration(int32_t(p)); }
void ActEmotionEnd(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Emotion_End_Session(); }

void ActCrowdCheer(uint32_t p, const DirectorCommandWord*, const DirectorCommand*) { Crowd_Cheer(int32_t(p)); }
void ActCrowdAwww(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Crowd_Awww(); }
void ActCrowdBoo(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Crowd_Boo(); }
void ActCrowdBooShort(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Crowd_Boo_Short(); }
void ActCameraFlash(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Camera_Flash(); }
// Wraps a camera function as an action at compile time, so the table needs no handwritten adapter
// for each one. The function must take a single int32_t.
template <void (*Function)(int32_t)>
void ActCamera(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // Narrowing to 16 bits and widening again restores the sign of the operand: 65516 reaches the
    // camera as -20. Without it, negative offsets and speeds would arrive as large positive
    // numbers.
    Function(int32_t(int16_t(uint16_t(parameter))));
}

} // namespace

// A row with its own start, which may keep the script waiting by answering running, and an update
// to poll after that. The update may be null for a command that finishes in its start.
#define DIRECTOR_LASTING(name, id, category, start, update) {name, id, category, start, update, nullptr}
// A row that goes through Director_RunAction, which calls the action and finishes in the same
// step. The action may be null, as in the NOP rows: the command is then known to the registry but
// does nothing.
#define DIRECTOR_ACTION(name, id, category, action) {name, id, category, Director_RunAction, nullptr, action}
// A command whose owner has no body for it yet: it finishes at once.
#define DIRECTOR_PASS(name, id, category) {name, id, category, Director_RunAction, nullptr, nullptr}
// A camera or replay command: its function takes the script's 16-bit operand.
#define DIRECTOR_CAMERA(name, id, category, function) \
    {name, id, category, Director_RunAction, nullptr, ActCamera<function>}

// The order of rows does not matter, because each lands in the slot of its id and category. The
// pair has to be unique across every table registered, with ids up to 64 and categories up to 31.
// The closing row with a null name ends the registration loop and must stay last.
const DirectorCommand g_DirectorBuiltinCommands[] = {
    DIRECTOR_LASTING("NoOp", 0, 0, StartNoOp, nullptr),
    DIRECTOR_LASTING("Pause", 1, 0, StartPause, UpdatePause),
    DIRECTOR_LASTING("Test", 2, 0, StartTest, UpdateTest),
    DIRECTOR_PASS("Output_Debug_String", 6, 0),
    DIRECTOR_ACTION("MessageBox", 11, 0, ActMessageBox),
    DIRECTOR_ACTION("AllowUserAbort", 12, 0, ActAllowUserAbort),
    DIRECTOR_CAMERA("Set_Lens_For_Camera", 18, 2, Set_Lens_For_Camera),
    DIRECTOR_CAMERA("Set_Type_Of_Camera", 22, 2, Set_Type_Of_Camera),
    DIRECTOR_CAMERA("Set_Look_From_X", 23, 2, Set_Look_From_X),
    DIRECTOR_CAMERA("Set_Look_From_Y", 24, 2, Set_Look_From_Y),
    DIRECTOR_CAMERA("Set_Look_From_Z", 25, 2, Set_Look_From_Z),
    DIRECTOR_CAMERA("Set_Look_At_Offset_X", 26, 2, Set_Look_At_Offset_X),
    DIRECTOR_CAMERA("Set_Look_At_Offset_Y", 27, 2, Set_Look_At_Offset_Y),
    DIRECTOR_CAMERA("Set_Look_At_Offset_Z", 28, 2, Set_Look_At_Offset_Z),
    DIRECTOR_CAMERA("Set_Screen_Offset_X", 29, 2, Set_Screen_Offset_X),
    DIRECTOR_CAMERA("Set_Screen_Offset_Y", 30, 2, Set_Screen_Offset_Y),
    DIRECTOR_CAMERA("Set_FOV_For_Camera", 19, 2, Set_FOV_For_Camera),
    DIRECTOR_CAMERA("Set_Velocity_Scale_For_Camera", 20, 2, Set_Velocity_Scale_For_Camera),
    DIRECTOR_CAMERA("Request_Camera_Cut", 21, 2, Request_Camera_Cut),
    DIRECTOR_CAMERA("Set_Horizontal_Rotation_Speed_For_Camera", 16, 2, Set_Horizontal_Rotation_Speed_For_Camera),
    DIRECTOR_CAMERA("Set_Vertical_Rotation_Speed_For_Camera", 17, 2, Set_Vertical_Rotation_Speed_For_Camera),
    DIRECTOR_LASTING("Flash_Screen", 45, 3, ReplayCmd_StartFlash, ReplayCmd_UpdateFlash),
    DIRECTOR_LASTING("Overlay_Wait", 16, 4, OverlayCmd_StartWait, OverlayCmd_UpdateWait),
    DIRECTOR_ACTION("Overlay_Begin", 17, 4, OverlayCmd_Begin),
    DIRECTOR_ACTION("Overlay_End", 18, 4, OverlayCmd_End),
    DIRECTOR_ACTION("Overlay_SetTitle", 19, 4, OverlayCmd_SetTitle),
    DIRECTOR_ACTION("Overlay_SetLogo", 23, 4, OverlayCmd_SetLogo),
    DIRECTOR_ACTION("Overlay_SetPosition", 24, 4, OverlayCmd_SetPosition),
    DIRECTOR_ACTION("Overlay_SetOffsetX", 25, 4, OverlayCmd_SetOffsetX),
    DIRECTOR_ACTION("Overlay_SetOffsetY", 26, 4, OverlayCmd_SetOffsetY),
    DIRECTOR_ACTION("Overlay_SetCaption", 27, 4, OverlayCmd_SetCaption),
    DIRECTOR_ACTION("Overlay_AddTextItem", 28, 4, OverlayCmd_AddTextItem),
    DIRECTOR_ACTION("Overlay_SetLifeSpan", 29, 4, OverlayCmd_SetLifeSpan),
    DIRECTOR_ACTION("Overlay_RequestFormat", 30, 4, OverlayCmd_RequestFormat),
    DIRECTOR_ACTION("Overlay_DismissAll", 31, 4, OverlayCmd_DismissAll),
    DIRECTOR_ACTION("Overlay_SetIntro", 32, 4, OverlayCmd_SetIntro),
    DIRECTOR_ACTION("Overlay_SetExtro", 33, 4, OverlayCmd_SetExtro),
    DIRECTOR_LASTING("Tutorial_Display_Message", 17, 8, StartTutorialMessage, nullptr),
    {nullptr, 0, 0, nullptr, nullptr, nullptr},
};

// These rows share the registry with the built-in ones but are not covered by
// Director_RegisterBuiltinCommands; they need their own call of Director_RegisterCommands. An id
// of 16 or more may recur in different categories, as 16 does for WaitOnInput,
// SayLineLowestPriority and Replay_Start.
const DirectorCommand g_DirectorGameCommands[] = {
    DIRECTOR_LASTING("SetCompletionEvent", 3, 0, StartSetCompletionEvent, nullptr),
    DIRECTOR_ACTION("AllowScriptType", 4, 0, ActAllowScriptType),
    DIRECTOR_ACTION("ChooseScriptType", 5, 0, ActChooseScriptType),
    DIRECTOR_ACTION("Increment_Variable", 7, 0, ActIncrement),
    DIRECTOR_ACTION("Decrement_Variable", 8, 0, ActDecrement),
    DIRECTOR_ACTION("Set_Variable_Zero", 9, 0, ActSetZero),
    DIRECTOR_ACTION("Set_Variable_One", 10, 0, ActSetOne),
    DIRECTOR_ACTION("PA_Stop_Chant", 14, 0, ActPaStopChant),
    DIRECTOR_ACTION("PA_Stop_Music", 15, 0, ActPaStopMusic),
    DIRECTOR_LASTING("WaitOnInput", 16, 0, StartWaitOnInput, UpdateWaitOnInput),
    DIRECTOR_ACTION("SetGameStateRunning", 17, 0, ActSetGameStateRunning),
    DIRECTOR_ACTION("ColorCommentary_Disable", 18, 0, ActColorDisable),
    DIRECTOR_ACTION("ColorCommentary_Enable", 19, 0, ActColorEnable),
    DIRECTOR_ACTION("Camera_Flash", 20, 0, ActCameraFlash),
    DIRECTOR_ACTION("Commentary_Disable_Color_For_This_Event", 21, 0, ActColorIgnore),
    DIRECTOR_ACTION("SayLineLowestPriority", 16, 1, ActSayLine<kCommentaryAskLowest>),
    DIRECTOR_ACTION("SayLine", 17, 1, ActSayLine<kCommentaryAskNormal>),
    DIRECTOR_ACTION("SayLineHighPriority", 18, 1, ActSayLine<kCommentaryAskHigh>),
    DIRECTOR_ACTION("SayNameLowestPriority", 19, 1, ActSayName<kCommentaryAskLowest>),
    DIRECTOR_ACTION("SayName", 20, 1, ActSayName<kCommentaryAskNormal>),
    DIRECTOR_ACTION("SayNameHighPriority", 21, 1, ActSayName<kCommentaryAskHigh>),
    DIRECTOR_ACTION("SayScoreLine", 22, 1, ActSayScoreLine),
    DIRECTOR_ACTION("Commentary_BeginSequence", 23, 1, ActBeginSequence),
    DIRECTOR_ACTION("Commentary_EndSequence", 24, 1, ActEndSequence),
    DIRECTOR_ACTION("Commentary_Sync", 26, 1, ActSync),
    DIRECTOR_LASTING("Commentary_Wait", 27, 1, StartCommentaryWait, UpdateCommentaryWait),
    DIRECTOR_ACTION("Commentary_NOP", 29, 1, nullptr),
    DIRECTOR_CAMERA("Set_Flipped_Look_From_Z", 31, 2, Set_Flipped_Look_From_Z),
    DIRECTOR_LASTING("Replay_Start", 16, 3, ReplayCmd_Start, ReplayCmd_UpdateStart),
    DIRECTOR_ACTION("Replay_End", 17, 3, ReplayCmd_End),
    DIRECTOR_ACTION("Replay_Set_Playback_Rate", 18, 3, ReplayCmd_SetRate),
    DIRECTOR_ACTION("Replay_Delta_Seek", 19, 3, ReplayCmd_DeltaSeek),
    DIRECTOR_ACTION("Replay_Event_Seek", 20, 3, ReplayCmd_EventSeek),
    DIRECTOR_ACTION("Replay_Set_Focus_Primary", 21, 3, ReplayCmd_FocusPrimary),
    DIRECTOR_ACTION("Replay_Set_Focus_Secondary", 22, 3, ReplayCmd_FocusSecondary),
    DIRECTOR_ACTION("Replay_Set_Focus_To_Ball", 23, 3, ReplayCmd_FocusBall),
    DIRECTOR_ACTION("Replay_Start_Telestration", 24, 3, ReplayCmd_StartTelestration),
    DIRECTOR_ACTION("Replay_End_Telestration", 25, 3, ReplayCmd_EndTelestration),
    DIRECTOR_ACTION("Replay_Circle_Primary", 26, 3, ReplayCmd_CirclePrimary),
    DIRECTOR_ACTION("Replay_Circle_Secondary", 27, 3, ReplayCmd_CircleSecondary),
    DIRECTOR_ACTION("Replay_Set_Bookmark_At_Event", 28, 3, ReplayCmd_BookmarkAtEvent),
    DIRECTOR_ACTION("Replay_Move_Bookmark", 29, 3, ReplayCmd_MoveBookmark),
    DIRECTOR_LASTING("Replay_Wait_For_Bookmark", 30, 3, ReplayCmd_StartWaitForBookmark, ReplayCmd_UpdateWaitForBookmark),
    DIRECTOR_ACTION("Replay_Seek_Bookmark", 31, 3, ReplayCmd_SeekBookmark),
    DIRECTOR_ACTION("Replay_Set_Camera", 32, 3, ReplayCmd_SetCamera),
    DIRECTOR_LASTING("Replay_Start_Session", 33, 3, ReplayCmd_StartSession, ReplayCmd_UpdateSession),
    DIRECTOR_LASTING("Replay_Set_Sync_Event", 34, 3, ReplayCmd_StartSyncEvent, nullptr),
    DIRECTOR_LASTING("Replay_Sync_Setup", 35, 3, ReplayCmd_StartSyncSetup, nullptr),
    DIRECTOR_ACTION("Replay_Sync_Begin", 36, 3, ReplayCmd_SyncBegin),
    DIRECTOR_LASTING("Replay_Sync_Commentary", 37, 3, ReplayCmd_StartSyncWait, ReplayCmd_UpdateSyncCommentary),
    DIRECTOR_LASTING("Replay_Sync_End", 38, 3, ReplayCmd_StartSyncWait, ReplayCmd_UpdateSyncEnd),
    DIRECTOR_ACTION("Replay_Set_Background_To_Primary", 39, 3, ReplayCmd_BackgroundPrimary),
    DIRECTOR_ACTION("Replay_Set_Background_To_Secondary", 40, 3, ReplayCmd_BackgroundSecondary),
    DIRECTOR_ACTION("Replay_Set_Background_To_Type", 41, 3, ReplayCmd_BackgroundType),
    DIRECTOR_LASTING("Replay_Matrix", 42, 3, ReplayCmd_StartMatrix, ReplayCmd_UpdateMatrix),
    DIRECTOR_ACTION("Replay_Delta_Seek_Compensated", 43, 3, ReplayCmd_DeltaSeekCompensated),
    DIRECTOR_LASTING("Replay_Wait_For_Commentary", 46, 3, ReplayCmd_StartWaitForCommentary, ReplayCmd_UpdateWaitForCommentary),
    DIRECTOR_ACTION("Replay_Cross_Primary", 47, 3, ReplayCmd_CrossPrimary),
    DIRECTOR_ACTION("Replay_Cross_Secondary", 48, 3, ReplayCmd_CrossSecondary),
    DIRECTOR_CAMERA("Replay_Set_Focus_To_Basket", 49, 3, Replay_Set_Focus_To_Basket),
    DIRECTOR_CAMERA("Replay_Set_Background_To_Basket", 50, 3, Replay_Set_Background_To_Basket),
    DIRECTOR_ACTION("Overlay_AddTarget", 20, 4, OverlayCmd_AddTarget),
    DIRECTOR_ACTION("Overlay_AddItem", 21, 4, OverlayCmd_AddItem),
    DIRECTOR_ACTION("Overlay_NOP", 34, 4, nullptr),
    DIRECTOR_ACTION("Overlay_ShowScoreOverlay", 35, 4, Overlay_ShowScoreOverlay),
    DIRECTOR_ACTION("Overlay_ShowMVPFinalOverlay", 36, 4, Overlay_ShowMVPFinalOverlay),
    DIRECTOR_ACTION("Overlay_ShowTeamCompFinalOverlay", 37, 4, Overlay_ShowTeamCompFinalOverlay),
    DIRECTOR_ACTION("Overlay_ShowPlimOverlay", 38, 4, Overlay_ShowPlimOverlay),
    DIRECTOR_ACTION("PASayLine", 16, 6, ActPaSayLine),
    DIRECTOR_ACTION("PASayName", 17, 6, ActPaSayName),
    DIRECTOR_LASTING("PAWait", 18, 6, StartPaWait, UpdatePaWait),
    DIRECTOR_ACTION("PA_Start_Chant", 19, 6, ActPaStartChant),
    DIRECTOR_ACTION("PA_Start_Music", 20, 6, ActPaStartMusic),
    DIRECTOR_ACTION("Emotion_Start_Session", 16, 7, ActEmotionStart),
    DIRECTOR_ACTION("Emotion_Set_Player", 17, 7, ActEmotionPlayer),
    DIRECTOR_ACTION("Emotion_Set_Emotion", 18, 7, ActEmotionSet),
    DIRECTOR_ACTION("Emotion_Set_Duration", 19, 7, ActEmotionDuration),
    DIRECTOR_ACTION("Emotion_End_Session", 20, 7, ActEmotionEnd),
    DIRECTOR_ACTION("Crowd_Cheer", 16, 9, ActCrowdCheer),
    DIRECTOR_ACTION("Crowd_Awww", 17, 9, ActCrowdAwww),
    DIRECTOR_ACTION("Crowd_Boo", 18, 9, ActCrowdBoo),
    DIRECTOR_ACTION("Crowd_Boo_Short", 19, 9, ActCrowdBooShort),
    DIRECTOR_ACTION("ChatterSayLine", 16, 10, ActChatterSayLine),
    DIRECTOR_ACTION("ChatterSetSpeaker", 17, 10, ActChatterSpeaker),
    DIRECTOR_ACTION("Delay_Commentary_Line", 17, 11, ActDelayLine),
    DIRECTOR_ACTION("Delay_Commentary_Name", 20, 11, ActDelayName),
    DIRECTOR_ACTION("Delay_Commentary_Begin", 23, 11, ActDelayBegin),
    DIRECTOR_ACTION("Delay_Commentary_End", 25, 11, nullptr),
    DIRECTOR_ACTION("Delay_Commentary_Sync", 26, 11, ActSync),
    DIRECTOR_ACTION("Delay_Commentary_NOP", 29, 11, nullptr),
    DIRECTOR_ACTION("Crowd_Say_Line", 16, 12, nullptr),
    {nullptr, 0, 0, nullptr, nullptr, nullptr},
};

#undef DIRECTOR_LASTING
#undef DIRECTOR_ACTION
#undef DIRECTOR_PASS
#undef DIRECTOR_CAMERA

// Answers 1 when every row has its slot and -3 for a null table or at least one refused row.
// Registering the same table twice still gives 1, since a row that is already in place is no
// failure.
int Director_RegisterCommands(const DirectorCommand* table)
{
    if (!table)
        return -3;
    int result = 1;
    // Goes on after a refused row, so the rest of the table is still registered. A result of -3
    // therefore doesn't mean that nothing was added, and nothing is taken back.
    for (const DirectorCommand* row = table; row->name; ++row)
        if (RegisterRow(row) == -3)
            result = -3;
    return result;
}

int Director_RegisterBuiltinCommands() { return Director_RegisterCommands(g_DirectorBuiltinCommands); }

// Empties both arrays, after which any row can take any slot again. Until the tables are
// registered anew, Director_FindCommand answers null for every pair.
void Director_ClearCommands()
{
    for (const DirectorCommand*& c : s_control)
        c = nullptr;
    for (auto& category : s_slots)
        for (const DirectorCommand*& c : category)
            c = nullptr;
}

// Null covers both an id or category out of range and a valid slot that no row has taken; callers
// can't tell the two apart.
const DirectorCommand* Director_FindCommand(uint32_t id, uint32_t category)
{
    const DirectorCommand** slot = SlotOf(id, category);
    return slot ? *slot : nullptr;
}

// The common start of instantaneous commands. The 16-bit parameter is widened without its sign, so
// an action sees 0-65535 and one that wants negative values must narrow it itself, as ActCamera
// does. A missing row or action still finishes, so the script moves on.
int32_t Director_RunAction(DirectorScriptRunner*, const DirectorCommandWord* command, const DirectorCommand* row)
{
    if (row && row->action)
        row->action(command->parameter, command, row);
    return kDirectorStatusDone;
}

// Turns a script's speaker number into a player or a team. Answers 0 with the player set, 1 with
// the team and its home flag set, or -1 with all three outputs cleared. The output pointers are
// written without a check, so none may be null.
int Director_ResolveSpeaker(int32_t reference, const PlayerRecord** player, const TeamRecord** team, int* home)
{
    *player = nullptr;
    *team = nullptr;
    *home = 0;
    // 1-255 name a player by role, and a role nobody fills gives -1. Zero and negative numbers
    // fall through to the switch and are refused there.
    if (reference >= 1 && reference <= 255) {
        *player = Director_GetRolePlayer(reference);
        return *player ? 0 : -1;
    }
    const GameEvent* cue = Director_GetCueEvent();
    const TeamRecord* homeTeam = SitVar_GetHomeTeamSlot();
    const TeamRecord* awayTeam = SitVar_GetAwayTeamSlot();
    switch (reference) {
    case 256: *team = awayTeam; break;
    case 257: *team = homeTeam; break;
    // References 258 and 259 pick a team by the score. With a home lead of 3, 258 gives the home
    // team and 259 the away team; with a lead of -3 it is the other way round.
    case 258: *team = SitVar_HomeLead(cue) > 0 ? homeTeam : awayTeam; break;
    case 259: *team = SitVar_HomeLead(cue) >= 0 ? awayTeam : homeTeam; break;
    case 260: *team = SitVar_GetOffenseTeamSlot(cue); break;
    case 262: *team = SitVar_GetFoulingTeamSlot(cue); break;
    case 263: *team = SitVar_GetTimeoutTeamSlot(cue); break;
    // Numbers without a case, 261 among them, are refused rather than mapped to some default team.
    default: return -1;
    }
    // A reference can be valid and still have no team behind it, so the slot is checked before
    // success is reported. The home flag then comes from comparing slot addresses, which holds for
    // whichever case supplied the team.
    if (!*team)
        return -1;
    *home = *team == homeTeam ? 1 : 0;
    return 1;
}
