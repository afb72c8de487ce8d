// The user-controller section of the simulation frame: every user's port run
// through its mode handler into his player's control record, the switch
// requests, the command requests the control code carries out itself (calls
// for a pick, for the ball and for a drive, play calls, the defence's team
// commands), the vibration timers and the defending users' free-throw input.
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameServices.h"
#include "Game/data/GameSettings.h"
#include "Game/data/PlayData.h"
#include "Game/data/Playbook.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/PassMoves.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/DefensiveCoaching.h"
#include "Game/teamai/PlayCalling.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Game/teamai/UserControl.h"
#include "Game/teamai/UserControlPads.h"

namespace {

// Input-flag bits a frame keeps (19-25 and 28-31), and those the handler
// call leaves (0-20 and 29).
constexpr uint32_t kKeptBeforeHandler = 0xF3F80000;
// Only bits 19, 20 and 29 are in both masks, so only they pass through a whole frame's masking. A
// flag placed elsewhere has to be set again each frame.
constexpr uint32_t kKeptAfterHandler = 0x201FFFFF;

constexpr int32_t kIntentionalFoulSet = 7;

bool IsLive() { return g_SimGameState == kGameStateLive; }

// A missing ball reads as held, so the loose and free tests fail without a null check.
int32_t BallState() { return g_SimBall ? g_SimBall->state : kBallStateHeld; }

// The frame's flags every on-court player's handler call sees.
uint32_t FrameFlags()
{
    uint32_t f = 0;
    const int32_t s = BallState();
    if (g_SimBall && (s == kBallStateRolling || s == kBallStateLoose || s == kBallStateDead))
        f |= kConInputBallLoose;
    // Wider than the loose test above: a shot, a ball off the rim and one through the net are free
    // but not loose.
    const bool free = s == kBallStateRolling || s == kBallStateShot || s == kBallStateOffRim ||
                      s == kBallStateLoose || s == kBallStateDead || s == kBallStateThroughNet;
    if (g_SimBall && free && !(g_SimBall->flags & 0x1))
        f |= kConInputBallFree;
    if (g_DefenseTeam && g_DefenseTeam->tactics && g_DefenseTeam->tactics->defensiveSet == kIntentionalFoulSet)
        f |= kConInputIntentionalFoul;
    if (g_SimGameState == kGameStateInbound || IsLive())
        f |= kConInputInboundOrLive;
    return f;
}

// The mode a handler runs in follows the record's.
void SyncPortMode(ControlRecord* r)
{
    // Called only on a change, because Con_SetPortMode resets the input machine and closes menus;
    // doing so every frame would keep multi-step inputs from ever finishing. It must run before
    // Con_RunPort, which picks the handler by the port's mode.
    if (Con_GetPortMode(r->port) != r->mode)
        Con_SetPortMode(r->port, r->mode, r);
}

// The switch requests a record carries, unless a switch handed it control
// this frame.
void HandleSwitch(SimPlayer* p, const ControlRecord* r)
{
    // Without this, a player who has just been given control could pass it on again in the same
    // frame.
    if (r->inputFlags & kConInputSwitched)
        return;
    const int32_t q = r->requestedState;
    // A call for the ball switches players only with the auto-switch option on; the other requests
    // always do.
    if ((q == kReqCallForBall && g_GameSettings.OptBallHandlerAutoSwitch) || q == kReqSwitchPlayer ||
        q == kReqSwitchDefender)
        Con_SwitchPlayer(p);
    else if (q == kReqSwitchToRebounder || q == kReqSwitchToRebounderShot)
        Con_SwitchToRebounder(p);
}

// Entities outside the on-court list that a port may drive: the referees and
// the coaches get their sticks and requests, nothing more.
void UpdateOthers(SimEntity* e)
{
    ControlRecord* r = e ? e->control : nullptr;
    if (!r)
        return;
    // Cleared before the port check, so an entity without a port ends up with no movement and no
    // request.
    r->desiredSpeed = 0.0f;
    r->desiredHeading = 0;
    r->requestedState = kReqNone;
    r->inputFlags &= kKeptBeforeHandler;
    if (r->port != -1) {
        SyncPortMode(r);
        Con_RunPort(r->port, r);
    }
    r->inputFlags &= kKeptAfterHandler;
}

SimPlayer* BallHolder()
{
    SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    // The type check must come first: the cast holds only for players, whose entity part has to
    // sit at the start of SimPlayer.
    return h && h->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(h) : nullptr;
}

// A player without a control record counts as not AI-driven, so commands meant for AI players skip
// him.
bool IsAiDriven(const SimPlayer* p) { return p && p->ent.control && p->ent.control->port == -1; }

int SideOf(const SimTeam* team) { return team == &g_AwayTeam ? 1 : 0; }

// The player a call for the ball goes to: the holder, else the receiver of
// a pass in flight; nobody while the inbounder is not ready at the spot.
SimPlayer* CallForBallTarget()
{
    if (g_SimGameState == kGameStateInbound && !REF_IsInbounderReady())
        return nullptr;
    if (SimPlayer* h = BallHolder())
        return h;
    if (BallState() == kBallStatePass && g_SimBall && g_SimBall->passReceiver &&
        g_SimBall->passReceiver->ent.type == kSimEntityPlayer)
        return g_SimBall->passReceiver;
    return nullptr;
}

void CallPlay(SimPlayer* p, int slot)
{
    // Slots run from 0 to 4. A missing team part or an unknown play name drops the call silently.
    SimTeam* team = p->team;
    if (!team || !team->tactics || !team->playState)
        return;
    const char* name = Playbook_GetGameOffenseSlot(SideOf(team), slot);
    PlayDefinition* play = Playbook_FindPlay(team->playState->playbook, name);
    if (!play)
        return;
    team->tactics->userPlayCall = play;
    // Without a game state the direction defaults to 1.
    const float direction = team->gameState ? float(team->gameState->Direction) : 1.0f;
    const float start = Tac_ChooseMirror(team, play, direction);
    Ply_StartPlay(play, team, start);
}

void CallDefensiveSet(SimTeam* team, TeamTactics* x, int32_t set)
{
    // Any zone is left first; -1 stands for no zone, as in the leave-zone request.
    Tac_SetZone(x, team, -1, 0);
    // Calling the running set again must not overwrite the remembered one: 2, then 4, then 4 again
    // still leaves previousSet at 2.
    if (x->defensiveSet != set)
        x->previousSet = x->defensiveSet;
    x->defensiveSet = set;
    // Sets 5 and 6 both turn the press on and differ only in pressSet, 0 or 1.
    if (set == 5) {
        x->pressNow = 1;
        x->pressSet = 0;
    } else if (set == 6) {
        x->pressNow = 1;
        x->pressSet = 1;
    }
    EVT_DefenseSetCalled(team, g_DefensiveSetNames[set]);
}

} // namespace

// The order matters. The first three calls fill requestedState, and the switch and command passes
// then read it. The free-throw step reads the pads directly.
void Con_Update()
{
    Con_UpdatePlayers();
    Con_UpdateReferees();
    Con_UpdateCoaches();
    Con_HandleSwitchRequests();
    Con_HandleCommands();
    Con_HandleTeamCommands();
    Con_UpdateRumble();
    Con_HandleFreeThrowInput();
}

void Con_Shutdown() { Con_ShutdownRumble(); }

void Con_UpdatePlayers()
{
    // Worked out once, so every player in the loop sees the same ball and game state.
    const uint32_t frame = FrameFlags();
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        ControlRecord* r = p->ent.control;
        if (!r)
            continue;
        // Last frame's input must not linger: a record whose handler does not run below would
        // otherwise repeat its old request.
        r->desiredSpeed = 0.0f;
        r->desiredHeading = 0;
        r->requestedState = kReqNone;
        r->inputFlags = (r->inputFlags & kKeptBeforeHandler) | frame;
        if (IsLive())
            r->controlFlags &= ~0x4u;

        if (r->port != -1 && g_SimUpdateMode == kSimModeNormal) {
            // The new-controller flag alone does not count as taken over; any other control flag
            // does.
            if (r->controlFlags & ~kConFlagNewController) {
                // Taken over: the buttons reach menus, switches and the
                // move's queue, the stick moves nobody.
                ControlSnapshot kept;
                // Saved before the handler runs and put back only after the switch and the move
                // queue have read the new request.
                Con_CopyInputWords(&kept, r);
                if (r->mode == kConModeNone)
                    Con_SetAutoMode(p);
                SyncPortMode(r);
                Con_RunPort(r->port, r);
                HandleSwitch(p, r);
                r->inputFlags &= ~kConInputSwitched;
                Mvs_QueueRequestedState(&p->ent);
                Con_CopyInputState(r, &kept);
            } else {
                // A record without a mode gets one first, because SyncPortMode then copies it to
                // the port.
                if (r->mode == kConModeNone)
                    Con_SetAutoMode(p);
                SyncPortMode(r);
                Con_RunPort(r->port, r);
                Con_ApplyUserAssists(p);
            }
        }

        r->inputFlags &= kKeptAfterHandler;
        // The call flag survives only for a user's player with no control flags at all. Even the
        // new-controller flag, which the test above lets through, drops it here.
        if (r->port == -1 || r->controlFlags != 0)
            r->inputFlags &= ~kConInputCall;
        // A taken-over player's contact is the behaviours' to step, with the
        // heading they give him.
        if (r->port != -1 && !(r->controlFlags & ~kConFlagNewController))
            Con_UpdateBallHandlerContact(p);
    }
}

void Con_UpdateReferees()
{
    // Referees without a port are visited too, since UpdateOthers also clears their records.
    for (SimReferee* e = g_SimRefereeList; e; e = e->nextReferee)
        UpdateOthers(&e->ent);
}

void Con_UpdateCoaches()
{
    for (SimCoach* e = g_SimCoachList; e; e = e->nextCoach)
        UpdateOthers(&e->ent);
}

void Con_HandleSwitchRequests()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        ControlRecord* r = p->ent.control;
        if (!r)
            continue;
        HandleSwitch(p, r);
        // Cleared after the check, so the guard in HandleSwitch holds for this one pass and the
        // player can switch again next frame.
        r->inputFlags &= ~kConInputSwitched;
    }
}

void Con_HandleCommands()
{
    // Only the offence is walked, so these requests do nothing in a defender's record.
    if (!g_OffenseTeam)
        return;
    for (SimPlayer* p = g_OffenseTeam->firstPlayer; p; p = p->nextTeammate) {
        ControlRecord* r = p->ent.control;
        if (!r)
            continue;
        const int32_t q = r->requestedState;
        if (q == kReqCallForPick) {
            EVT_CallForScreen(r);
        } else if (q == kReqCallForBall) {
            SimPlayer* h = CallForBallTarget();
            // Only an AI-driven holder is told to pass; a user's holder answers to his own
            // buttons. The request number encodes the receiver: slot 3 gives 17 + 3 = 20.
            if (h && h != p && IsAiDriven(h))
                Mvs_StartPassRequest(&h->ent, 17 + p->slot);
        } else if (q == kReqCallForDrive) {
            SimPlayer* h = BallHolder();
            // Unlike a call for the ball, this needs live play and an actual holder; a pass in
            // flight does not count.
            if (IsLive() && h && h != p && IsAiDriven(h))
                Bhv_StartDriveFinish(&h->ent, 0);
        } else if (q >= kReqPlayHotKey1 && q <= kReqPlayHotKey1 + 4) {
            // The five hot-key requests must stay consecutive, as the difference is the playbook
            // slot: kReqPlayHotKey1 + 2 calls slot 2.
            if (IsLive())
                CallPlay(p, q - kReqPlayHotKey1);
        }
    }
}

void Con_HandleTeamCommands()
{
    // Walks all players on court, so a command goes to the caller's own team, whichever side has
    // the ball.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        const ControlRecord* r = p->ent.control;
        SimTeam* team = p->team;
        TeamTactics* x = team ? team->tactics : nullptr;
        if (!r || !x)
            continue;
        const int32_t q = r->requestedState;
        if (q >= kReqZoneSet0 && q <= kReqZoneSet0 + 6) {
            // Zones exist only in five-a-side games; otherwise the request is ignored.
            if (g_GameSettings.PlayersPerSide == 5) {
                const int32_t zone = q - kReqZoneSet0;
                Tac_SetZone(x, team, zone, 0);
                // Zone names follow the eight set names in the same table, so zone 2 uses entry
                // 10.
                EVT_DefenseSetCalled(team, g_DefensiveSetNames[8 + zone]);
            }
        } else if (q == kReqLeaveZone) {
            Tac_SetZone(x, team, -1, 0);
        } else if (q >= kReqDefensiveSet0 && q <= kReqDefensiveSet0 + 7) {
            const int32_t set = q - kReqDefensiveSet0;
            // The intentional foul set, number 7, is refused in this game type; the other sets are
            // still accepted.
            if (set != kIntentionalFoulSet || g_GameSettings.GameType != kGameTypeRidOva)
                CallDefensiveSet(team, x, set);
        } else if (q == kReqTeamFlag) {
            // The zone is left before the double-team flag is added; the flag is only set here,
            // not toggled.
            Tac_SetZone(x, team, -1, 0);
            x->flags |= kTacFlagDoubleTeam;
        }
    }
}

void Con_HandleFreeThrowInput()
{
    if (g_GameSettings.GameType == kGameTypePractice || g_SimGameState != kGameStateFreeThrows ||
        !g_FreeThrowShooter)
        return;
    // Applies only while the away team shoots, so the users looked at below are the defenders.
    if (g_OffenseTeam != &g_AwayTeam || !g_DefenseTeam)
        return;
    for (SimPlayer* p = g_DefenseTeam->firstPlayer; p; p = p->nextTeammate) {
        const ControlRecord* r = p->ent.control;
        if (!r || r->port == -1)
            continue;
        // Reads the pad itself, not the record, so it works whatever the mode handler made of the
        // button. The first defending user to press Square is enough, and the search stops there.
        if (Input_GetPressed(r->port, 0) & kConButtonSquare) {
            Camera_SetUserFreeThrow(1);
            return;
        }
    }
}
