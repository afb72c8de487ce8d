// The services of the presentation that the rest of the game calls: the
// director's events and the HUD's score bug, shot clock and play-call icons.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"


struct GameEvent;
struct OverlayScene;
struct OverlayStyle;
struct PlayerRecord;
struct TeamRecord;

// ---------------------------------------------------------------------------
// The presentation director

// Fires a director event by its id.
void Director_FireEvent(int32_t id);

// Fires a director event with the log event it concerns.
void Director_FireGameEvent(int32_t id, const GameEvent* event);
// Fires several in one call.
void Director_FireEvents(const int32_t* ids, const GameEvent* const* events, int count);
// The replay commentary of a made shot (with the shooter's animation events
// the replay shows) and of an out-of-bounds foul: 1 when a script holds the
// replay channel afterwards.
int Director_FireReplayCommentary(const GameEvent* madeShot);
int Director_FireReplayCommentaryOOB(const GameEvent* foul);
// The director's frame: its clock and its running scripts.
void Director_Update(float dt);
// Ends the abortable scripts that hold the channel.
void Director_AbortScripts(int32_t channel);
// 1 while a script holds the channel (1: the commentary, 3: the replays).
int Director_IsChannelBusy(int32_t channel);
// Counts the channel as busy once more, and once less.
void Director_HoldChannel(int32_t channel);
void Director_ReleaseChannel(int32_t channel);
// 1 when the event starts a drive.
int Director_IsDriveEvent(const GameEvent* event);

// The player filling a presentation role, or null.
PlayerRecord* Director_GetRolePlayer(int32_t role);
// The number of open broadcast overlays; closes every overlay.
int Overlay_CountOpen();
void Overlay_CloseAll();

// Overlay scene layout.
// Finds the style's template scene, node, anchors and fonts; 1 when the
// node is found.
int OverlayStyle_Load(OverlayStyle* style);
// Clears the scene to its defaults with the style (null: the default style).
void Overlay_InitScene(OverlayScene* scene, OverlayStyle* style);
// Sets a section's size and marks the layout dirty.
void OverlayScene_SetSectionSize(OverlayScene* scene, int section, float width, float height);
void OverlayScene_Layout(OverlayScene* scene);


// Set by the commentary after a made shot: 1 when a director script took the
// replay channel for it; read by the game camera.
void MadeShotHook_SetReplayFollows(int flag);
int MadeShotHook_GetReplayFollows();

// ---------------------------------------------------------------------------
// The presentation of a game

// The shot clock display. The free-throw aim takes it over for its
// countdown (visible 1) and gives it back (0).
void Hud_InitShotClock();
void Hud_SetShotClockVisible(int visible);
void Hud_SetShotClockWarning();
void Hud_EndShotClockCountdown();
void Hud_FadeInShotClock();
void Hud_FadeOutShotClock();
void Hud_SetShotClockOverride(int flag);
void Hud_UpdateShotClock(float dt);
void Hud_DrawShotClock();
void Hud_DeinitShotClock();

// The period-end panels over the game: a start opens the panel of its
// kind (0 the score, with the flag set; 1 the player of the game; 2 the
// team comparison); once their time is up the update closes every one
// still shown. Neither acts in practice or in the street game.
void Hud_StartPeriodEnd(int flag, int mode);
void Hud_UpdatePeriodEnd(float seconds);

// Opens the team's (0 home, 1 away) play-call icon overlay for the
// controller unless it is open.
void Hud_ShowPlayCallIcons(int team, int controller);
// Closes the play-call icon overlays of a team (0, 1, or -1 for both).
void Hud_HidePlayCallIcons(int team);
// 1 while the team's overlay is open.
int Hud_ArePlayCallIconsShown(int team);
int Hud_IsPlayCallIconsOpen(int team);
void Hud_InitPlayCallIcons();
// The caption of a play, defensive set or "Intentional Foul" a side called
// (kind 0 a defensive set, 1 an offensive play): 1 when the side's coach
// settings refuse a set's message, 2 a play's or a foul's, else 0.
struct TeamRecord;
int Hud_ShowPlayCallMessage(const TeamRecord* team, const char* text, int32_t unused, int32_t kind);
void Hud_PlayCallNoOp();

// The practice panels: a shot-release rating (ruleless practice), the
// free-throw statistics (free-throw practice) and the play panel
// (scrimmage practice).
void Hud_ShowMessage(const ZkWChar* text);
void Hud_MessageNoOp();
void Hud_InitFtStats();
void Hud_CloseFtStats();
void Hud_FtStatsMade();
void Hud_FtStatsPossessionChange();
void Hud_OpenPlayPanel();
void Hud_ClosePlayPanel();
int Hud_IsPlayPanelPausing();

// The score bug: wanted again (restarting its auto-hide count), no longer
// wanted, and closed now.
void Hud_InitScoreBug();
void Hud_UpdateScoreBug(float dt);
void Hud_DrawScoreBug();
void Hud_DeinitScoreBug();
void Hud_ShowScoreBug();
void Hud_HideScoreBug();
void Hud_CloseScoreBug();

// The end-of-period screens' timers: started by the director's
// end-of-period overlays (flag 1; mode 0 score, 1 player of the game, 2 team
// comparison) and at game load (0, 3); the screens close when a timer ends.
void Hud_InitPeriodEnd();
void Hud_StartPeriodEnd(int flag, int mode);
void Hud_UpdatePeriodEnd(float dt);
void Hud_DrawPeriodEnd();
void Hud_ClearPeriodEnd();
void Hud_DeinitPeriodEnd();

// Starts a period-end timer of the HUD: (1, 0) the score screen, (1, 1) the
// player of the game, (1, 2) the team comparison.
void Hud_StartPeriodEnd(int32_t kind, int32_t screen);

// The presentation's clean-up at the end of the introductions.
void Present_EndIntroductions();

// ---------------------------------------------------------------------------
// The situation evaluators the speech reads (each on a cue event)

struct GameEvent;
struct OverlayScene;
struct OverlayStyle;
struct TeamRecord;
int32_t SitVar_HomeLead(const GameEvent* cue);
int32_t SitVar_AwayLead(const GameEvent* cue);
int32_t SitVar_HomeDeficit(const GameEvent* cue);
int32_t SitVar_AwayDeficit(const GameEvent* cue);
int32_t SitVar_HomeRun(const GameEvent* cue);
int32_t SitVar_AwayRun(const GameEvent* cue);
int32_t SitVar_OffenseLead(const GameEvent* cue);
int32_t SitVar_DefenseLead(const GameEvent* cue);
int32_t SitVar_CurrentOffenseHomeAway(const GameEvent* cue);
int32_t SitVar_TeamBallPossession(const GameEvent* cue);
int32_t SitVar_FoulingTeam(const GameEvent* cue);
int32_t SitVar_OOBType(const GameEvent* cue);
int32_t SitVar_NumberOfFTAwarded(const GameEvent* cue);
int32_t SitVar_ShotDistance(const GameEvent* cue);
int32_t SitVar_ShooterPlayerID(const GameEvent* cue);
int32_t SitVar_AssisterPlayerID(const GameEvent* cue);
int32_t SitVar_RebounderPlayerID(const GameEvent* cue);
int32_t SitVar_StealerPlayerID(const GameEvent* cue);
int32_t SitVar_GameInSeries();
TeamRecord* SitVar_GetOffenseTeamSlot(const GameEvent* cue);
// The game event of the running script's cue, or null.
const GameEvent* Director_GetCueEvent();
// The director event id of the running script's cue; 0 without a script.
int32_t Director_GetCueId();
// The possession id that the cue's event look-ups use.
int32_t Director_GetCuePossession();
// A speaker reference of the director's name commands: 1..255 a role of the
// cue (*player), 256..263 a team (*team, *home 1 for the home team). 0 for a
// player, 1 for a team, -1 when it names no one.
int Director_ResolveSpeaker(int32_t reference, const PlayerRecord** player, const TeamRecord** team, int* home);
