// The input machines of a user's player without the ball, of a user's
// defender (with the defence's set menu) and the one-button modes of the
// jump-ball jumper, the free-throw shooter and mode 6.
#include "Game/teamai/UserControlPads.h"

#include "Game/data/GameSettings.h"
#include "Game/data/Playbook.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/Tactics.h"

namespace {

// Without a ball the state reads as held, so the tests for a pass, a shot or a ball on the floor
// do not match.
int32_t BallState() { return g_SimBall ? g_SimBall->state : kBallStateHeld; }

bool BallOnFloor()
{
    const int32_t s = BallState();
    return s == kBallStateFree || s == kBallStateRolling || s == kBallStateLoose;
}

// ---------------------------------------------------------------------------
// Off the ball

enum : int32_t {
    kOffReady = 1,
    kOffJump = 4,
    kOffMenu = 5,
    kOffCallHeld = 6,
    kOffTurbo = 7,
    kOffPostUp = 8,
};

// Slots: CROSS CIRCLE SQUARE TRIANGLE L1 R1 right-stick L1 R2 L2 R2.
constexpr ConTransition O1 = {0, kOffReady};
// Entries are a request and the next state, one row per configuration. {13, 6} sends request 13
// once and then waits in kOffCallHeld, which keeps the call flag up until the release; {29, 1}
// sends its request and is done.
constexpr ConTable kOffenseTables[kConConfigCount] = {
    {{29, 1}, {13, 6}, {33, 1}, {28, 6}, {0, 4}, {0, 7}, {0, 5}, O1, O1, O1, O1},
    {{50, 1}, {28, 6}, {0, 4}, {33, 1}, {29, 1}, {0, 7}, {0, 5}, O1, O1, O1, O1},
    {{0, 7}, {50, 1}, {28, 6}, {0, 4}, {29, 1}, {33, 1}, {0, 5}, O1, O1, O1, O1},
    {{28, 6}, {50, 1}, {29, 1}, {0, 4}, {33, 1}, {0, 7}, {0, 5}, O1, O1, {29, 1}, O1},
    {{50, 1}, {0, 4}, {28, 6}, {33, 1}, {29, 1}, {0, 7}, {0, 5}, O1, O1, O1, O1},
    {{29, 1}, {13, 6}, {33, 1}, {28, 6}, {0, 4}, {0, 7}, O1, O1, O1, O1, O1},
};
// The release that ends a held call. In "Standard" and "Analog Passing" both
// CIRCLE and TRIANGLE hold a call, so either release ends it.
constexpr uint32_t kCallRelease[kConConfigCount] = {
    kConButtonCircle | kConButtonTriangle, kConButtonCircle, kConButtonSquare,
    kConButtonCross, kConButtonSquare, kConButtonCircle | kConButtonTriangle,
};
constexpr ConTransition O5 = {0, kOffMenu};
constexpr ConTable kOffenseMenuTable = {{81, 1}, {82, 1}, {83, 1}, {84, 1}, O1, O1, O1, O5, O5, O5, O5};

struct FreeBallButton {
    int32_t request;
    int32_t state;
};
// With the ball free, one button of each configuration asks for something
// else ("Alternate C" has none).
bool TurnForFreeBall(int config, int32_t* request, int32_t* state)
{
    // Each rule gives the request to catch and the state that replaces it. The test for 0 keeps
    // the empty rule of "Alternate C" from matching entries that send no request.
    constexpr FreeBallButton kRule[kConConfigCount] = {
        {kReqCallForDrive, kOffPostUp}, {kReqCallForBall, kOffPostUp}, {kReqCallForDrive, kOffPostUp},
        {0, 0}, {kReqOffBallCall, kOffPostUp}, {kReqOffBallCall, kOffPostUp},
    };
    if (kRule[config].request != 0 && *request == kRule[config].request) {
        *request = kReqNone;
        *state = kRule[config].state;
        return true;
    }
    if (config == kConConfigAnalogPassing && *request == kReqCallForDrive) {
        *request = kReqNone;
        *state = kOffJump;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Defence

enum : int32_t {
    kDefReady = 1,
    kDefAction = 2,
    kDefBlockHeld = 3,
    kDefMenu = 4,
    // These values occur just as next states in the menu table. Con_DefenseInput turns them into a
    // set's code and stores kDefReady, so they do not reach the pad's state.
    kDefPickFirst = 5,   // 5..8: hot-key slots 0..3
    kDefTurbo = 9,
    kDefStance = 10,
};

constexpr ConTransition D1 = {0, kDefReady};
constexpr ConTable kDefenseTables[kConConfigCount] = {
    {{53, 1}, {41, 1}, {0, 2}, {51, 1}, {0, 10}, {0, 9}, {0, 4}, D1, D1, {80, 1}, {79, 1}},
    {{53, 1}, {41, 1}, {0, 2}, {0, 10}, {51, 1}, {0, 9}, {0, 4}, D1, D1, {80, 1}, {79, 1}},
    {{0, 9}, {53, 1}, {41, 1}, {0, 2}, {51, 1}, {0, 10}, {0, 4}, D1, D1, {80, 1}, {79, 1}},
    {{41, 1}, {53, 1}, {80, 1}, {0, 2}, {0, 10}, {0, 9}, {0, 4}, D1, D1, {51, 1}, {79, 1}},
    {{53, 1}, {0, 2}, {41, 1}, {0, 10}, {51, 1}, {0, 9}, {0, 4}, D1, D1, {80, 1}, {79, 1}},
    {{53, 1}, {41, 1}, {0, 2}, {0, 4}, {0, 10}, {0, 9}, {51, 1}, D1, D1, {80, 1}, {79, 1}},
};
// Index of the {0, 2} entry in the same row of kDefenseTables. kDefBlockHeld watches this slot's
// button, so moving the entry means changing the index as well.
constexpr int kBlockSlot[kConConfigCount] = {2, 2, 3, 3, 1, 2};
constexpr ConTransition D4 = {0, kDefMenu};
constexpr ConTable kDefenseMenuTable = {{0, 5}, {0, 6}, {0, 7}, {0, 8}, D1, D1, D1, D4, D4, D4, D4};

int32_t OneButton(const ConInput* in, uint32_t buttons, int32_t request)
{
    if (!in || !in->control || !Con_IsValidPort(in->port))
        return kReqNone;
    Con_WriteSticks(in);
    int32_t& s = g_ConPads.ports[in->port].inputState;
    if (s == 0)
        return kReqNone;
    // Coming from another mode with state 5, say, the first frame just sets 1 and the next one can
    // fire. State 0 was turned away above and stays 0, though the sticks have been written by
    // then.
    if (s != 1) {
        // A button held through the change of mode does not fire.
        s = 1;
        return kReqNone;
    }
    return (Con_MapInput(in, 1).pressed & buttons) ? request : kReqNone;
}

} // namespace

int32_t Con_OffenseInput(const ConInput* in)
{
    if (!in || !in->control || !Con_IsValidPort(in->port))
        return kReqNone;
    ConPadState* pad = &g_ConPads.ports[in->port];
    ControlRecord* r = in->control;
    const int config = Con_GetPortConfig(in->port);
    const ConButtons b = Con_MapInput(in, 1);
    ConPlayCallMenu& menu = g_ConPads.offenseMenu;
    Con_WriteSticks(in);

    int32_t request = kReqNone;
    bool close = false;
    int32_t& s = pad->inputState;
    switch (s) {
    case kOffReady: {
        const ConTable& table = kOffenseTables[config];
        int slot = Con_ScanSlots(b.pressed, table, kOffReady);
        // Turbo can also start from a button already down, for instance after the menu closes. The
        // turbo test stops the slot from being taken again in each frame of the hold.
        if (slot < 0 && !Con_IsMenuReopenBlocked(&menu, in->port) && (b.held & kConTurboMask[config]) &&
            pad->turbo != 1)
            slot = kConTurboSlot[config];
        if (slot < 0)
            break;
        s = table[slot].next;
        request = table[slot].request;
        // Has to run before the state tests below: a kOffPostUp set here is turned into the pad's
        // flag in this same frame, while a kOffJump waits for the next frame's switch.
        if (r->inputFlags & kConInputBallFree)
            TurnForFreeBall(config, &request, &s);
        if (s == kOffMenu && !Con_OpenPlayCallMenu(&menu, in->port))
            s = kOffReady;
        if (s == kOffPostUp) {
            s = kOffReady;
            pad->postUp = 1;
        } else if (s == kOffTurbo) {
            s = kOffReady;
            pad->turbo = 1;
        }
        // Checked before the call flag is set, so an off-ball call that becomes a lunge for a ball
        // on the floor does not raise the flag in this frame.
        if ((request == kReqCallForPick || request == kReqOffBallCall) && BallOnFloor())
            request = kReqLunge;
        if (request == kReqOffBallCall)
            r->inputFlags |= kConInputCall;
        // With a shot in the air, the button that calls for the ball asks for a switch to the
        // rebounder instead.
        if (request == kReqCallForBall && BallState() == kBallStateShot)
            request = kReqSwitchToRebounderShot;
        break;
    }
    case kOffJump:
        s = kOffReady;
        // The jump goes out one frame after its press, because kOffReady merely stored the state.
        // Which jump it is depends on the loose-ball flag of this later frame.
        request = (r->inputFlags & kConInputBallLoose) ? kReqLooseRebound : kReqJump;
        break;
    case kOffMenu: {
        const int slot = Con_ScanSlots(b.pressed, kOffenseMenuTable, kOffMenu);
        if (slot >= 0) {
            s = kOffenseMenuTable[slot].next;
            request = kOffenseMenuTable[slot].request;
            close = true;
        }
        break;
    }
    case kOffCallHeld:
        // Set ahead of the release test, so the frame that ends the call still counts as calling.
        r->inputFlags |= kConInputCall;
        if (b.released & kCallRelease[config])
            s = kOffReady;
        break;
    default:
        // A state left over from another mode ends here and costs one frame of input. State 0
        // becomes kOffReady too, unlike in the ball handler's machine, which stays at 0.
        s = kOffReady;
        break;
    }

    if (Con_KeepPlayCallMenu(&menu, in))
        close = true;
    if (close) {
        // Closing resets the state but not the request, so a play picked in this frame is still
        // returned.
        Con_ClosePlayCallMenu(&menu, in->port);
        s = kOffReady;
    }
    Con_KeepTurbo(pad, r, b.held, kConTurboMask[config]);
    return request;
}

int32_t Con_DefenseInput(const ConInput* in)
{
    if (!in || !in->control || !Con_IsValidPort(in->port))
        return kReqNone;
    ConPadState* pad = &g_ConPads.ports[in->port];
    ControlRecord* r = in->control;
    const int config = Con_GetPortConfig(in->port);
    const ConButtons b = Con_MapInput(in, 3);
    ConPlayCallMenu& menu = g_ConPads.defenseMenu;
    Con_WriteSticks(in);

    int32_t request = kReqNone;
    bool close = false;
    int32_t& s = pad->inputState;
    switch (s) {
    case kDefReady: {
        const ConTable& table = kDefenseTables[config];
        int slot = Con_ScanSlots(b.pressed, table, kDefReady);
        if (slot < 0 && !Con_IsMenuReopenBlocked(&menu, in->port)) {
            if ((b.held & kConPostUpMask[config]) && pad->postUp != 1)
                slot = kConPostUpSlot[config];
            else if ((b.held & kConTurboMask[config]) && pad->turbo != 1)
                slot = kConTurboSlot[config];
        }
        if (slot < 0)
            break;
        s = table[slot].next;
        request = table[slot].request;
        if (g_GameSettings.GameType == kGameTypePractice && request == kReqDefensiveSet0 + 7) {
            request = kReqNone;
            s = kDefReady;
        }
        // The foul is tested first. Once the request is kReqIntentionalFoul, the next test no
        // longer matches, so a ball on the floor does not turn the foul into a lunge.
        if (request == kReqDefensiveMove && (r->inputFlags & kConInputIntentionalFoul))
            request = kReqIntentionalFoul;
        if (request == kReqDefensiveMove && BallOnFloor())
            request = kReqLunge;
        if (s == kDefMenu && !Con_OpenPlayCallMenu(&menu, in->port))
            s = kDefReady;
        if (s == kDefStance) {
            s = kDefReady;
            pad->postUp = 1;
        } else if (s == kDefTurbo) {
            s = kDefReady;
            pad->turbo = 1;
        }
        break;
    }
    case kDefAction:
        // The press is interpreted one frame later from what the ball is doing. The order ranks
        // the answers: a pass or shot motion gives a steal even with the free-ball flag set, and
        // free comes before loose. The block alone overrides this state, since it has a release to
        // wait for.
        s = kDefReady;
        if (BallState() == kBallStatePass || Ball_IsHolderInShotMotion() == 1)
            request = kReqSteal;
        else if (r->inputFlags & kConInputBallFree)
            request = kReqRebound;
        else if (r->inputFlags & kConInputBallLoose)
            request = kReqLooseRebound;
        else {
            request = kReqBlock;
            s = kDefBlockHeld;
        }
        break;
    case kDefBlockHeld: {
        // The block button let go, even when its release fell into the frame
        // of the block's start.
        const uint32_t block = kConSlotButtons[kBlockSlot[config]];
        // Say the press comes in frame 1 and the block starts in frame 2, where the button is let
        // go. Frame 3 then sees no release, just a button that is no longer held, and without the
        // second test the block would stay on.
        if ((b.released & block) || !(b.held & block)) {
            s = kDefReady;
            request = kReqBlockRelease;
        }
        break;
    }
    case kDefMenu: {
        const int slot = Con_ScanSlots(b.pressed, kDefenseMenuTable, kDefMenu);
        if (slot < 0)
            break;
        const int32_t next = kDefenseMenuTable[slot].next;
        // Next states 5 to 8 become hot-key slots 0 to 3, so 7 asks for slot 2. The D1 entries
        // fall below the limit and close the menu without a request.
        if (next >= kDefPickFirst) {
            // Any controller side other than 1 counts as away.
            const int away = Settings_GetControllerSide(in->port) != 1 ? 1 : 0;
            request = Playbook_GetGameDefenseCode(away, next - kDefPickFirst);
        }
        close = true;
        s = kDefReady;
        break;
    }
    default:
        s = kDefReady;
        break;
    }

    if (Con_KeepPlayCallMenu(&menu, in))
        close = true;
    if (close) {
        Con_ClosePlayCallMenu(&menu, in->port);
        s = kDefReady;
    }
    Con_KeepTurbo(pad, r, b.held, kConTurboMask[config]);
    // Letting go ends the stance without a request, whereas the ball handler sends kReqLeavePost.
    // Clearing the flag before the next test keeps the stance style out of the release frame.
    if (pad->postUp == 1 && !(b.held & kConPostUpMask[config]))
        pad->postUp = 0;
    if (pad->postUp == 1)
        Con_SetStanceStyle(r);
    return request;
}

// Any of the four face buttons will do, and the request goes out on the press, so holding the
// button does not repeat it.
int32_t Con_JumpBallInput(const ConInput* in) { return OneButton(in, kConButtonFace, kReqJumpBallTip); }

int32_t Con_FreeThrowInput(const ConInput* in) { return OneButton(in, kConButtonFace, kReqFreeThrowButton); }

int32_t Con_Mode6Input(const ConInput* in)
{
    // CROSS and TRIANGLE both ask for the switch; CIRCLE and SQUARE do nothing in this mode.
    return OneButton(in, kConButtonCross | kConButtonTriangle, kReqSwitchPlayer);
}
