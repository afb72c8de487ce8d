// The input machine of a user's ball handler (and of the passer while his
// pass is under way): shoot on press, release on release, pass, dribble
// move, post up, turbo, call for a pick, pass to the player nearest the hoop,
// pass by icons and the offence's play-call menu, by the port's button
// configuration.
#include "Game/teamai/UserControlPads.h"

#include "Game/sim/GameEvents.h"

namespace {

// Input states of the machine.
enum : int32_t {
    kReady = 1,
    kShotGathered = 2,
    kShotReleased = 3,
    kIcons = 4,
    kDribbleMove = 5,
    kPostUpRequested = 6,
    kMenu = 8,
    kTurboRequested = 9,
    kPassMade = 10,
    kHolding = 11,
    kHoldingIcons = 12,
    kHoldingMenu = 13,
    kHoldingShotGathered = 15,
    kHoldingShotReleased = 16,
};

constexpr float kStickPass = 0.1f;        // a directional pass; leaving the holding states
constexpr float kIconExpiry = 2.0f;

// Per configuration: shoot, pass, dribble-move and holding buttons.
constexpr uint32_t kShootMask[kConConfigCount] = {kConButtonSquare, kConButtonSquare, kConButtonTriangle,
                                                  kConButtonTriangle, kConButtonCircle, kConButtonSquare};
// Slot of the button in kShootMask for the same configuration, such as 2 for SQUARE. It also picks
// the release button in kConSlotButtons, so both arrays must change together.
constexpr int kShootSlot[kConConfigCount] = {2, 2, 3, 3, 1, 2};
constexpr uint32_t kPassMask[kConConfigCount] = {kConButtonCross, kConButtonCross, kConButtonCircle,
                                                 kConButtonCircle, kConButtonCross,
                                                 kConButtonCross | kConButtonRightStick};
// Index of the {14, 5} entry in the same row of kReadyTables; kDribbleMove waits for the release
// of this slot's button.
constexpr int kDribbleSlot[kConConfigCount] = {1, 1, 2, 0, 2, 1};
constexpr uint32_t kHoldingButton[kConConfigCount] = {kConButtonCircle, kConButtonCircle, kConButtonSquare,
                                                      kConButtonCross, kConButtonSquare, kConButtonSquare};

// Slots: CROSS CIRCLE SQUARE TRIANGLE L1 R1 right-stick L1 R2 L2 R2.
constexpr ConTransition N1 = {0, kReady};
// Each entry is the request sent and the state entered: {9, 2} sends request 9 and waits in
// kShotGathered. A request of 0 changes the state alone.
constexpr ConTable kReadyTables[kConConfigCount] = {
    {{1, 10}, {14, 5}, {9, 2}, {0, 4}, {0, 6}, {0, 9}, {0, 8}, N1, N1, {13, 1}, {6, 1}},
    {{1, 10}, {14, 5}, {9, 2}, {0, 6}, {0, 4}, {0, 9}, {0, 8}, N1, N1, {13, 1}, {6, 1}},
    {{0, 9}, {1, 10}, {14, 5}, {9, 2}, {0, 4}, {0, 6}, {0, 8}, N1, N1, {13, 1}, {6, 1}},
    {{14, 5}, {1, 10}, {13, 1}, {9, 2}, {0, 6}, {0, 9}, {0, 8}, N1, N1, {0, 4}, {6, 1}},
    {{1, 10}, {9, 2}, {14, 5}, {0, 6}, {0, 4}, {0, 9}, {0, 8}, N1, N1, {13, 1}, {6, 1}},
    {{1, 10}, {14, 5}, {9, 2}, {0, 8}, {0, 6}, {0, 9}, {3, 10}, N1, N1, {13, 1}, {6, 1}},
};

// "Analog Passing" passes with the right stick from the holding state too,
// as it does while dribbling.
constexpr ConTransition N11 = {0, kHolding};
// Shot, icons and menu lead to the holding variants 15, 12 and 13, from which he can come back to
// kHolding. A pass goes to the shared kPassMade, whose release ends in kReady.
constexpr ConTable kHoldingTables[kConConfigCount] = {
    {{1, 10}, N11, {9, 15}, {0, 12}, {0, 6}, N11, {0, 13}, N11, N11, {13, 11}, {6, 11}},
    {{1, 10}, N11, {9, 15}, {0, 6}, {0, 12}, N11, {0, 13}, N11, N11, {13, 11}, {6, 11}},
    {N11, {1, 10}, N11, {9, 15}, {0, 12}, {0, 6}, {0, 13}, N11, N11, {13, 11}, {6, 11}},
    {N11, {1, 10}, {13, 11}, {9, 15}, {0, 6}, N11, {0, 13}, N11, N11, {0, 12}, {6, 11}},
    {{1, 10}, {9, 15}, N11, {0, 6}, {0, 12}, N11, {0, 13}, N11, N11, {13, 11}, {6, 11}},
    {{1, 10}, N11, {9, 15}, {0, 13}, {0, 6}, N11, {3, 10}, N11, N11, {13, 11}, {6, 11}},
};

constexpr ConTransition C1 = {0, kReady};
constexpr ConTable kIconTable = {{18, 1}, {19, 1}, {20, 1}, {21, 1}, C1, {22, 1}, C1, C1, C1, C1, C1};
constexpr ConTransition C11 = {0, kHolding};
constexpr ConTable kHoldingIconTable = {{18, 1}, {19, 1}, {20, 1}, {21, 1}, C11, {22, 1},
                                        C11,     C11,     C11,     C11,     C11};
constexpr ConTransition N8 = {0, kMenu};
constexpr ConTable kMenuTable = {{81, 1}, {82, 1}, {83, 1}, {84, 1}, C1, C1, C1, N8, N8, N8, N8};
constexpr ConTransition N13 = {0, kHoldingMenu};
constexpr ConTable kHoldingMenuTable = {{81, 11}, {82, 11}, {83, 11}, {84, 11}, C11, C11,
                                        C11,      N13,      N13,      N13,      N13};

// Working data of one call; what must last to the next frame sits in pad and g_ConPads.
// Con_BallHandlerInput fills the first five members by position, so their order matters.
struct Machine {
    const ConInput* in;
    ConPadState* pad;
    ControlRecord* r;
    int config;
    ConButtons b;
    int32_t request = 0;
    bool close = false;
    bool closeToHolding = false;   // a pick or cancel in the holding menu

    float Stick() const { return in->stickAMagnitude; }
    int32_t& State() { return pad->inputState; }
    float Now() const { return g_ConPads.timeNow; }

    // From a stick magnitude of 0.1 up, a plain pass becomes a stick pass; at 0.05 it stays plain,
    // and other requests come back unchanged.
    int32_t Directional(int32_t pass) const { return pass == kReqPass && Stick() >= kStickPass ? kReqPassStick : pass; }
    int32_t ReleaseCode() const
    {
        return (r->inputFlags & kConInputReleaseVariant) ? kReqShotReleaseVariant : kReqShotRelease;
    }

    void ShowIcons()
    {
        ConIconPassDisplay& icons = g_ConPads.iconPass;
        icons.expiry = Now() + kIconExpiry;
        icons.shown = 1;
        icons.port = in->port;
    }
    static void HideIcons()
    {
        g_ConPads.iconPass.port = -1;
        g_ConPads.iconPass.shown = 0;
    }
    // No pass to oneself.
    void DropPassToSelf()
    {
        // Icon passes are requests 18 to 22 for slots 1 to 5, so a self slot of 3 drops request
        // 20. Slot 0 means none is known. The state set by Take stands, so picking his own icon
        // still ends the icon state.
        const int32_t self = g_ConPads.selfSlot;
        if (self != 0 && request == 17 + self)
            request = kReqNone;
    }
    void Take(const ConTable& table, int slot)
    {
        State() = table[slot].next;
        request = table[slot].request;
    }

    void Ready();
    void Holding();
    void Run();
};

void Machine::Ready()
{
    const ConTable& table = kReadyTables[config];
    // The shoot button is tested ahead of the scan, so a shot wins over a pass pressed in the same
    // frame.
    int slot = (b.pressed & kShootMask[config]) ? kShootSlot[config] : Con_ScanSlots(b.pressed, table, kReady);
    if (slot < 0 && !Con_IsMenuReopenBlocked(&g_ConPads.offenseMenu, in->port)) {
        // A button already down counts too, so post-up or turbo can start on return from a menu or
        // icon pass without a new press. The tests against 1 stop the entry from being taken again
        // while the button stays down.
        if ((b.held & kConPostUpMask[config]) && pad->postUp != 1)
            slot = kConPostUpSlot[config];
        else if ((b.held & kConTurboMask[config]) && pad->turbo != 1)
            slot = kConTurboSlot[config];
    }
    if (slot < 0)
        return;
    Take(table, slot);
    request = Directional(request);
    // This comes before the post-up test, so a protected dribble is still sent from the post. Both
    // branches undo the table's next state, since there is no dribble move whose release must be
    // awaited.
    if (request == kReqCrossover && (r->inputFlags & kConInputProtectDribble)) {
        State() = kReady;
        request = kReqProtectDribble;
    }
    if (request == kReqCrossover && (pad->postUp == 1 || pad->mode == kConModePasser)) {
        request = kReqNone;
        State() = kReady;
    }
    switch (State()) {
    case kMenu:
        if (!Con_OpenPlayCallMenu(&g_ConPads.offenseMenu, in->port))
            State() = kReady;
        break;
    case kPostUpRequested:
        // The lasting part is the pad's flag, not the state. Going back to kReady at once keeps
        // the other buttons working while he is posted up.
        State() = kReady;
        pad->postUp = 1;
        break;
    case kTurboRequested:
        State() = kReady;
        pad->turbo = 1;
        break;
    case kIcons:
        ShowIcons();
        break;
    default:
        break;
    }
    if (request == kReqCallForPick)
        r->inputFlags |= kConInputCall;
}

void Machine::Holding()
{
    const ConTable& table = kHoldingTables[config];
    // Unlike in Ready, a button that is merely held starts nothing here: posting up needs a fresh
    // press, and it ends the holding state.
    const int slot =
        (b.pressed & kShootMask[config]) ? kShootSlot[config] : Con_ScanSlots(b.pressed, table, kHolding);
    if (slot < 0)
        return;
    Take(table, slot);
    request = Directional(request);
    switch (State()) {
    case kHoldingMenu:
        if (!Con_OpenPlayCallMenu(&g_ConPads.offenseMenu, in->port))
            State() = kHolding;
        break;
    case kHoldingIcons:
        ShowIcons();
        break;
    case kPostUpRequested:
        State() = kReady;
        pad->postUp = 1;
        break;
    default:
        break;
    }
    if (request == kReqCallForPick)
        r->inputFlags |= kConInputCall;
}

void Machine::Run()
{
    int32_t& s = State();
    // State 0 is left alone; in the switch below it would reach the default case and become
    // kReady.
    if (s == 0)
        return;
    if (s == kHolding || s == kHoldingIcons || s == kHoldingMenu || s == kHoldingShotGathered) {
        r->inputFlags |= kConInputTurnInPlace | kConInputHoldingBall;
        // He starts to dribble.
        if (s != kHoldingShotGathered && !(b.held & kHoldingButton[config]) && Stick() > kStickPass) {
            // Returns without reading this frame's presses; Ready handles buttons from the next
            // frame. A gathered shot is exempt from the stick, because its release still has to be
            // seen.
            s = kReady;
            return;
        }
    }
    switch (s) {
    case kReady:
        Ready();
        break;
    // The release tables of the shot and dribble-move states act on one slot.
    case kShotGathered:
        // Tested before the pass, so when both fall into one frame the shot is released and the
        // pass is lost.
        if (b.released & kConSlotButtons[kShootSlot[config]]) {
            s = kReady;
            request = ReleaseCode();
        } else if (b.pressed & (kPassMask[config] | kConButtonR2)) {
            s = kReady;
            request = (b.pressed & kConButtonR2) ? kReqPassNearHoopFromShot : Directional(kReqPass);
        }
        break;
    case kIcons: {
        const int slot = Con_ScanSlots(b.pressed, kIconTable, kIcons);
        if (slot >= 0) {
            Take(kIconTable, slot);
            HideIcons();
        }
        DropPassToSelf();
        break;
    }
    case kDribbleMove:
        // Set before the release test, so the frame of the release still carries the flag. In
        // kPassMade the release frame does not carry its flag.
        r->inputFlags |= kConInputDribbleMove;
        if (b.released & kConSlotButtons[kDribbleSlot[config]])
            s = kReady;
        break;
    case kMenu: {
        const int slot = Con_ScanSlots(b.pressed, kMenuTable, kMenu);
        if (slot >= 0) {
            Take(kMenuTable, slot);
            close = true;
        }
        break;
    }
    case kPassMade:
        if (b.released & kPassMask[config])
            s = kReady;
        else
            r->inputFlags |= kConInputPassHeld;
        break;
    case kHolding:
        Holding();
        break;
    case kHoldingIcons: {
        const int slot = Con_ScanSlots(b.pressed, kHoldingIconTable, kHoldingIcons);
        if (slot >= 0) {
            Take(kHoldingIconTable, slot);
            HideIcons();
        }
        DropPassToSelf();
        break;
    }
    case kHoldingMenu: {
        const int slot = Con_ScanSlots(b.pressed, kHoldingMenuTable, kHoldingMenu);
        if (slot >= 0) {
            Take(kHoldingMenuTable, slot);
            close = true;
            // Take has already overwritten kHoldingMenu, so the caller could no longer tell from
            // the state which menu was open.
            closeToHolding = true;
        }
        break;
    }
    case kHoldingShotGathered:
        if (b.released & kConSlotButtons[kShootSlot[config]]) {
            s = kHolding;
            request = ReleaseCode();
        } else if (b.pressed & kPassMask[config]) {
            s = kReady;
            request = Directional(kReqPass);
        }
        break;
    default:
        // 3, 6, 9 and 16 are left within the frame that enters them; any
        // other value is no state of this machine.
        s = kReady;
        break;
    }
}

} // namespace

int32_t Con_BallHandlerInput(const ConInput* in)
{
    if (!in || !in->control || !Con_IsValidPort(in->port))
        return kReqNone;
    Machine m{in, &g_ConPads.ports[in->port], in->control, Con_GetPortConfig(in->port), Con_MapInput(in, 2)};
    ControlRecord* r = m.r;
    Con_WriteSticks(in);
    m.Run();

    ConPlayCallMenu& menu = g_ConPads.offenseMenu;
    if (Con_KeepPlayCallMenu(&menu, in))
        m.close = true;
    if (m.close) {
        const bool holding = m.State() == kHoldingMenu || m.closeToHolding;
        Con_ClosePlayCallMenu(&menu, in->port);
        m.State() = holding ? kHolding : kReady;
    }

    ConIconPassDisplay& icons = g_ConPads.iconPass;
    // Icons shown at 10.0 expire at 12.0 exactly. Running this before the flag below keeps
    // kConInputIconPass out of the frame in which they go.
    if (icons.shown && m.Now() >= icons.expiry) {
        m.State() = m.State() == kHoldingIcons ? kHolding : kReady;
        Machine::HideIcons();
    }
    if (icons.shown)
        r->inputFlags |= kConInputIconPass;

    Con_KeepTurbo(m.pad, r, m.b.held, kConTurboMask[m.config]);

    // Clearing postUp makes leaving the post a single event. A shot request of the same frame is
    // kept, and kReqLeavePost is then not sent later either; any other request of the frame is
    // overwritten.
    if (m.pad->postUp == 1 && !(m.b.held & kConPostUpMask[m.config])) {
        m.pad->postUp = 0;
        if (m.request != kReqShotStart && m.request != kReqShotRelease && m.request != kReqShotReleaseVariant)
            m.request = kReqLeavePost;
    }
    if (m.pad->postUp == 1)
        Con_SetStanceStyle(r);

    // Placed after the post-up block, so a call for a pick that was replaced by kReqLeavePost
    // raises no event.
    if (m.request == kReqCallForPick)
        EVT_CallForScreen(r);
    return m.request;
}

int Con_GetIconButton(int32_t port, int32_t slot)
{
    constexpr uint32_t kSlotButton[5] = {kConButtonCross, kConButtonCircle, kConButtonSquare, kConButtonTriangle,
                                         kConButtonR1};
    constexpr uint32_t kReported[6] = {kConButtonCross,    kConButtonCircle, kConButtonSquare,
                                       kConButtonTriangle, kConButtonL1,     kConButtonR1};
    if (slot < 1 || slot > 5 || !Con_IsValidPort(port) || slot == g_ConPads.selfSlot)
        return 6;
    // The slot's button goes through the port's map 2, and the first match in kReported gives the
    // result: slot 5 is R1 and returns 5 if the map leaves it unchanged, or 4 if it turns it into
    // L1.
    const uint32_t mapped = Con_MapButtons(kSlotButton[slot - 1], &g_ConPads.ports[port].maps[2]);
    for (int i = 0; i < 6; ++i)
        if (mapped & kReported[i])
            return i;
    return 6;
}

void Con_SetSelfSlot(int32_t slot) { g_ConPads.selfSlot = slot >= 1 && slot <= 5 ? slot : 0; }

int32_t Con_GetSelfSlot() { return g_ConPads.selfSlot; }

// Posts the player up without a button press. On its next run the machine turns the state into
// kReady with no request; if the post-up button is not held by then, that same run clears postUp
// and sends kReqLeavePost.
int Con_ForcePostUp(int32_t port, ControlRecord* record)
{
    if (!Con_IsValidPort(port))
        return 0;
    ConPadState& pad = g_ConPads.ports[port];
    pad.mode = kConModeBallHandler;
    pad.inputState = kPostUpRequested;
    pad.turbo = 0;
    pad.postUp = 1;
    if (record)
        Con_SetStanceStyle(record);
    return 1;
}
