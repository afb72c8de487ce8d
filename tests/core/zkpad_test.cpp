/*
 * Drives the controller stack end to end against a simulated host: the tests plug pads, set inputs
 * or faults and step a manual timer, then check what the pad, vibration, port registry and input
 * layers report. A pass advances the timer and runs the registered frame callbacks, the pad poll
 * first and vibration second, so changes on the host show up only after a pass. The base fixture
 * brings the layers up in dependency order and takes them down in reverse. A second fixture builds
 * on it with a connected pad whose motors already accept commands. Registry hooks write to a
 * shared log, which lets tests check the order of attach and detach.
 */
#include <gtest/gtest.h>

#include "Game/core/Input.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmultitap.h"
#include "Game/core/zkpad.h"
#include "Game/core/zkport.h"
#include "Game/core/zktime.h"
#include "Game/core/zkvibration.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/iopload/iopload.h"
#include "Platform/pad/pad.h"

#include <string>
#include <vector>

namespace {

constexpr uint64_t kPollTicks = 92160; // 0.01 s
// Bit of the cross button in the decoded button words, as opposed to kPadCross, which is the input
// mask given to the simulated pad.
constexpr uint32_t kCross = 1u << 14;

// Global because the registry hooks are lambdas without captures and can reach no test-local
// object. SetUp clears it, so entries do not carry over from one test to the next.
std::vector<std::string> g_hookLog;

class Pads : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The timer goes manual before anything reads it, so time moves only when a test advances
        // it and poll counts translate exactly into seconds.
        Ee_SetManualTimer(true);
        ZkTime_Init();
        ZkLib_InitFrameCallbacks();
        ZkPort_Init();
        Pad_ResetHost();
        ZkMultitap_Init();
        // Pad before vibration: callbacks run in the order of registration, and vibration has to
        // see the device the poll has just attached.
        ZkPad_Init();
        ZkVibration_Init();
        g_hookLog.clear();
    }
    void TearDown() override
    {
        // Reverse of the start order, so the vibration layer goes while the pad layer it builds on
        // is still up.
        ZkVibration_Shutdown();
        ZkPad_Shutdown();
        ZkMultitap_Shutdown();
        Pad_ResetHost();
        ZkPort_Shutdown();
        ZkLib_InitFrameCallbacks();
        ZkTime_Init();
        Ee_SetManualTimer(false);
    }

    // One service pass 0.01 s after the previous one: pad poll, then vibration.
    static void Poll(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // The timer must move before the callbacks run. The pad driver limits itself to 100
            // polls a second, so a pass without a full 0.01 s behind it may skip the poll.
            Ee_AdvanceTimer(kPollTicks);
            ZkLib_RunFrameCallbacks();
        }
    }
    // Polls until the pad's device is attached; false after `limit` polls.
    static bool PollUntilConnected(int pad, int limit = 20)
    {
        // Looks before it polls, so a pad that is already attached costs no time. The check after
        // the loop covers a device that appears in the last allowed poll.
        for (int i = 0; i < limit; ++i) {
            if (ZkPad_GetPortDevice(pad))
                return true;
            Poll();
        }
        return ZkPad_GetPortDevice(pad) != nullptr;
    }
    // Plugs the pad in and steps through the whole connection sequence. A failure here is not
    // fatal and yields null, which is why callers assert on the result before using it.
    static ZkPortDevice* Connect(int pad, PadKind kind = PadKind::AnalogPressure)
    {
        Pad_Plug(pad, kind);
        EXPECT_TRUE(PollUntilConnected(pad)) << "pad " << pad;
        return ZkPad_GetPortDevice(pad);
    }
    // Sets the inputs and polls once so the next report carries them.
    static void Press(int pad, const PadInput& input)
    {
        Pad_SetInput(pad, input);
        Poll();
    }
    // Needs a pad from 0 to 7, since the lookup gives null beyond that. The reference shows the
    // driver's live record, so a test that compares before and after has to take a copy.
    static const ZkPadState& State(int pad) { return *ZkPad_GetPadState(pad); }
};

TEST_F(Pads, InitLoadsTheModulesAndRegistersPollingBeforeVibration)
{
    // Load counts are compared with their values before the restart because SetUp has already
    // loaded both modules.
    int padman = IopLoad_GetLoadCount("PADMAN.IRX");
    int mtapman = IopLoad_GetLoadCount("MTAPMAN.IRX");
    ZkVibration_Shutdown();
    ZkPad_Shutdown();
    ZkMultitap_Shutdown();
    EXPECT_EQ(g_ZkFrameCallbacks.count, 0u);

    ZkMultitap_Init();
    ZkPad_Init();
    ZkVibration_Init();
    EXPECT_EQ(IopLoad_GetLoadCount("PADMAN.IRX"), padman + 1);
    EXPECT_EQ(IopLoad_GetLoadCount("MTAPMAN.IRX"), mtapman + 1);
    // Two callbacks for three started layers: the multitap layer adds none of its own.
    ASSERT_EQ(g_ZkFrameCallbacks.count, 2u);
    EXPECT_EQ(g_ZkFrameCallbacks.slots[0], &ZkPad_Update);
    EXPECT_EQ(g_ZkFrameCallbacks.slots[1], &ZkVibration_Update);
}

TEST_F(Pads, TheVibrationDeviceAppearsInThePassThatConnectsThePad)
{
    // Vibration runs after the poll, so it sees the pad's new device at once.
    Pad_Plug(0, PadKind::AnalogPressure);
    // Polls one pass at a time and stops at the pass that attaches the pad. PollUntilConnected
    // would do as well, but the point is that no further pass lies between the pad's appearance
    // and the search for its child.
    ZkPortDevice* pad = nullptr;
    for (int i = 0; i < 20 && !pad; ++i) {
        Poll();
        pad = ZkPad_GetPortDevice(0);
    }
    ASSERT_NE(pad, nullptr);
    ZkPortDevice* rumble = ZkPort_FindChild(pad, kZkPortTypeVibration);
    ASSERT_NE(rumble, nullptr);
    EXPECT_EQ(ZkPort_GetPort(rumble), 0);
    EXPECT_EQ(ZkPort_FindFirst(kZkPortTypeVibration), rumble);
}

TEST_F(Pads, AnAnalogPadWithPressurePassesEveryConnectionStep)
{
    Pad_Plug(0, PadKind::AnalogPressure);
    std::vector<int> states;
    // Samples the state after each poll and stops once the device exists, so the last entry, 6, is
    // the state in which the device is attached. The sequence takes seven polls; the bound of 12
    // only ends the loop if it stalls.
    for (int i = 0; i < 12 && !ZkPad_GetPortDevice(0); ++i) {
        Poll();
        states.push_back(State(0).state);
    }
    // The first poll finds the controller, the second asks for analog mode.
    EXPECT_EQ(states, (std::vector<int>{0, 0, 2, 3, 4, 5, 6}));
    ZkPortDevice* pad = ZkPad_GetPortDevice(0);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(State(0).modeByte, 0x79);
    // Bits 36 to 47 are the pressure capabilities; the mask checks that all twelve are there and
    // ignores the rest.
    EXPECT_EQ(State(0).capabilities & 0xFFF000000000ull, 0xFFF000000000ull);
    EXPECT_EQ(ZkPad_GetActuatorInfo(0), 2);
    EXPECT_STREQ(ZkPad_GetTypeName(pad), "DUALSHOCK2");
}

TEST_F(Pads, EachKindOfControllerGetsItsCapabilities)
{
    // Expected results per controller. The masks build on each other: 0x0F00FFF9 is the digital
    // set without bits 1 and 2, the DualShock adds those two, stick directions 16 to 23 and axis
    // bits 32 to 35, and the DualShock 2 adds the pressure bits.
    struct Case {
        PadKind kind;
        const char* name;
        int mode;
        uint64_t caps;
        int actuators;
    } cases[] = {
        {PadKind::Digital, "DIGITAL", 0x41, 0x0F00FFF9ull, 0},
        {PadKind::Analog, "DUALSHOCK", 0x73, 0x0F00FFF9ull | 0xF00FF0006ull, 2},
        {PadKind::AnalogPressure, "DUALSHOCK2", 0x79, 0x0F00FFF9ull | 0xF00FF0006ull | 0xFFF000000000ull, 2},
        {PadKind::Negcon, "NEGCON", 0x23, 0xF00003808ull, 0},
        {PadKind::AnalogJoystick, "ANALOG_JOYSTICK", 0x53, 0x0F00FFF9ull | 0xF00000000ull, 0},
        {PadKind::Gun, "NAMCO_GUN", 0x63, 0xF00006000ull, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pad 4 is the first position of the second port, which works without a multitap. Every
        // case reuses it, so each must be unplugged and polled away before the next connects.
        ZkPortDevice* pad = Connect(4, c.kind);
        ASSERT_NE(pad, nullptr);
        EXPECT_STREQ(ZkPad_GetTypeName(pad), c.name);
        EXPECT_EQ(State(4).modeByte, c.mode);
        EXPECT_EQ(State(4).capabilities, c.caps);
        EXPECT_EQ(ZkPad_GetActuatorInfo(4), c.actuators);
        // A vibration device exists exactly when the pad reports motors, so both sides of the
        // comparison must agree for the kinds with none as well.
        EXPECT_EQ(ZkPort_FindChild(pad, kZkPortTypeVibration) != nullptr, c.actuators != 0);
        EXPECT_EQ(ZkPort_GetPort(pad), 4);
        Pad_Unplug(4);
        Poll();
        EXPECT_EQ(ZkPad_GetPortDevice(4), nullptr);
        EXPECT_EQ(ZkPort_FindFirst(kZkPortTypeVibration), nullptr);
    }
}

TEST_F(Pads, ADigitalPadHasNoStickButtonsOrAxes)
{
    ZkPortDevice* pad = Connect(0, PadKind::Digital);
    ASSERT_NE(pad, nullptr);
    // The input deliberately holds both stick buttons and deflects both sticks; a digital pad must
    // drop all of it and keep only square, bit 15.
    Press(0, Pad_MakeInput(kPadL3 | kPadR3 | kPadSquare, 1.0f, 1.0f, -1.0f, -1.0f));
    EXPECT_EQ(ZkPad_GetButtons(pad), 1u << 15);
    for (int axis = 0; axis < kZkPadAxisCount; ++axis)
        EXPECT_EQ(ZkPad_GetAnalog(pad, axis), 0.0f) << axis;
}

TEST_F(Pads, ActiveLowButtonsAndPressuresAreDecoded)
{
    ZkPortDevice* pad = Connect(0);
    ASSERT_NE(pad, nullptr);
    PadInput in = Pad_MakeInput(kPadCross | kPadUp | kPadL1 | kPadStart);
    // Pressure entry n is read back as axis n + 4: entry 6 is axis 10 and entry 8 is axis 12. Up
    // keeps the full pressure it got from the button mask and reads 1.0 on axis 6.
    in.pressure[6] = 128; // CROSS
    in.pressure[8] = 51;  // L1
    Press(0, in);
    // The report carries the buttons inverted.
    EXPECT_EQ(State(0).report[2] | (State(0).report[3] << 8), 0xFFFF & ~(kPadCross | kPadUp | kPadL1 | kPadStart));
    // Bit 24 is the merged up direction, set by the d-pad here and by the left stick elsewhere, so
    // four held buttons give five bits.
    uint32_t held = (1u << 14) | (1u << 4) | (1u << 10) | (1u << 3) | (1u << 24);
    EXPECT_EQ(ZkPad_GetButtons(pad), held);
    EXPECT_EQ(ZkPad_GetButtons2(pad), held);
    EXPECT_FLOAT_EQ(ZkPad_GetAnalog(pad, 10), 128.0f / 255.0f); // CROSS
    EXPECT_FLOAT_EQ(ZkPad_GetAnalog(pad, 12), 51.0f / 255.0f);  // L1
    EXPECT_FLOAT_EQ(ZkPad_GetAnalog(pad, 6), 1.0f);             // up
    EXPECT_EQ(ZkPad_GetAnalog(pad, 7), 0.0f);                   // down

    Press(0, Pad_MakeInput(kPadCross));
    EXPECT_EQ(ZkPad_GetButtons(pad), 1u << 14);
    // Cross was already down in the previous poll, so it stays in the held word but is not newly
    // pressed. The second button word holds only bits that went down in this poll.
    EXPECT_EQ(ZkPad_GetButtons2(pad), 0u);
    EXPECT_EQ(State(0).released, (1u << 4) | (1u << 10) | (1u << 3) | (1u << 24));
}

TEST_F(Pads, SticksReadMinusOneToOneWithUpPositive)
{
    ZkPortDevice* pad = Connect(0);
    ASSERT_NE(pad, nullptr);
    // The two half deflections lie below the press threshold of about 0.6, so they show up as axis
    // values but set no direction bits.
    Press(0, Pad_MakeInput(0, 0.5f, 1.0f, -1.0f, -0.5f));
    EXPECT_FLOAT_EQ(ZkPad_GetAnalog(pad, 2), 0.5f);  // left X
    EXPECT_FLOAT_EQ(ZkPad_GetAnalog(pad, 3), 1.0f);  // left Y, pushed up
    EXPECT_FLOAT_EQ(ZkPad_GetAnalog(pad, 0), -1.0f); // right X
    EXPECT_FLOAT_EQ(ZkPad_GetAnalog(pad, 1), -0.5f); // right Y
    // Left stick up (20) with the merged up (24); right stick left (19).
    EXPECT_EQ(ZkPad_GetButtons(pad), (1u << 20) | (1u << 24) | (1u << 19));

    Press(0, Pad_MakeInput(0, -1.0f, -0.7f, 0.0f, 0.9f));
    // Left stick directions are bits 20 to 23 and each also sets the merged bit four places
    // higher: left gives 23 and 27, down gives 22 and 26. The right stick has no merged bits, so
    // its up is bit 16 alone.
    EXPECT_EQ(ZkPad_GetButtons(pad), (1u << 23) | (1u << 27) | (1u << 22) | (1u << 26) | (1u << 16));
    // An axis index just outside either end of the range reads as zero.
    EXPECT_EQ(ZkPad_GetAnalog(pad, kZkPadAxisCount), 0.0f);
    EXPECT_EQ(ZkPad_GetAnalog(pad, -1), 0.0f);
}

TEST_F(Pads, StickDirectionsHaveHysteresis)
{
    ZkPortDevice* pad = Connect(0);
    ASSERT_NE(pad, nullptr);
    constexpr uint32_t kLeftRight = 1u << 21;
    // Left stick X report bytes, value (byte - 128) / 128.
    struct Step {
        uint8_t byte;
        bool set;
    } steps[] = {
        {204, false}, // 0.594 from rest: below the press threshold
        {205, true},  // 0.602
        {218, true},  // 0.703
        {192, true},  // 0.5 kept
        {180, true},  // 0.406 kept
        {179, false}, // 0.398 released
        {192, false}, // 0.5 from released: not set again
    };
    for (const Step& s : steps) {
        PadInput in;
        in.lx = s.byte;
        Press(0, in);
        EXPECT_EQ((ZkPad_GetButtons(pad) & kLeftRight) != 0, s.set) << int(s.byte);
    }
    // The Y axes are inverted first: a small byte is up.
    PadInput up;
    up.ly = 51; // -0.602 in the report, +0.602 read
    Press(0, up);
    EXPECT_NE(ZkPad_GetButtons(pad) & (1u << 20), 0u);
}

TEST_F(Pads, AHeldButtonRepeatsAfterTheDelayThenAtTheInterval)
{
    ZkPortDevice* pad = Connect(0);
    ASSERT_NE(pad, nullptr);
    // Only sets the input, without the poll that Press would add, so that the press falls on poll
    // 0 of the loop.
    Pad_SetInput(0, Pad_MakeInput(kPadCross));
    std::vector<int> pressedAt, repeatedAt;
    for (int poll = 0; poll < 50; ++poll) { // 0.5 s at 100 polls a second
        Poll();
        if (ZkPad_GetButtons2(pad) & kCross)
            pressedAt.push_back(poll);
        if (State(0).repeated & kCross)
            repeatedAt.push_back(poll);
    }
    EXPECT_EQ(pressedAt, std::vector<int>{0});
    // Repeats fall near polls 0, 25, 35 and 45; the next would come at about 55, after the loop
    // ends. The tolerance of one poll allows for rounding of the delay and interval.
    ASSERT_EQ(repeatedAt.size(), 4u);
    EXPECT_EQ(repeatedAt[0], 0); // the press itself
    EXPECT_NEAR(repeatedAt[1], 25, 1);
    EXPECT_NEAR(repeatedAt[2] - repeatedAt[1], 10, 1);
    EXPECT_NEAR(repeatedAt[3] - repeatedAt[2], 10, 1);

    // Released and pressed again: the delay starts over.
    Press(0, PadInput{});
    Pad_SetInput(0, Pad_MakeInput(kPadCross));
    int repeats = 0;
    for (int poll = 0; poll < 20; ++poll) {
        Poll();
        repeats += (State(0).repeated & kCross) ? 1 : 0;
    }
    // The 20 polls are shorter than the delay of 25 but longer than the interval of 10, so a delay
    // that failed to restart would show up as a second repeat.
    EXPECT_EQ(repeats, 1);
}

TEST_F(Pads, PollsAtMostAHundredTimesASecond)
{
    ASSERT_NE(Connect(0), nullptr);
    uint32_t before = Pad_GetMotors(0).commands;
    int polls = 0;
    // A copy, because State returns the live record and the countdown in it moves on with each
    // poll.
    ZkPadState start = State(0);
    // Frames much faster than 100 a second.
    for (int i = 0; i < 100; ++i) {
        // 100 frames of 0.001 s make 0.1 s, which is time for ten polls.
        Ee_AdvanceTimer(kPollTicks / 10);
        ZkLib_RunFrameCallbacks();
    }
    // The motor start delay drops by one per poll, so the difference counts the polls made. One
    // fewer than ten is accepted because the first frames may not line up with the last poll.
    polls = int(start.actuatorDelay - State(0).actuatorDelay);
    EXPECT_GE(polls, 9);
    EXPECT_LE(polls, 10);
    EXPECT_EQ(Pad_GetMotors(0).commands, before); // still in the motor start delay
}

TEST_F(Pads, MultitapPositionsHaveTheirOwnPadsAndNames)
{
    // Pads are numbered four to a port: 0 to 3 are positions A to D of the first port, 4 to 7
    // those of the second. Without a multitap only the first position of a port can connect, and
    // its name carries no letter.
    Pad_SetMultitap(0, true);
    Pad_Plug(0, PadKind::AnalogPressure);
    Pad_Plug(1, PadKind::AnalogPressure);
    Pad_Plug(3, PadKind::Digital);
    Pad_Plug(5, PadKind::AnalogPressure); // port 2 has no multitap
    Pad_Plug(4, PadKind::Analog);
    // Connecting takes seven polls, and the positions go through the steps side by side, so 12 are
    // enough for all of them.
    Poll(12);
    struct Case {
        int pad;
        const char16_t* name;
    } cases[] = {{0, u"controller port 1-A"}, {1, u"controller port 1-B"}, {3, u"controller port 1-D"},
                 {4, u"controller port 2"}};
    for (const Case& c : cases) {
        ZkPortDevice* pad = ZkPad_GetPortDevice(c.pad);
        ASSERT_NE(pad, nullptr) << c.pad;
        EXPECT_EQ(ZkPort_GetPort(pad), c.pad);
        // Compared as strings because the C string assertions of GoogleTest take no char16_t text;
        // comparing the pointers would test addresses.
        EXPECT_EQ(std::u16string(ZkPad_GetPortName(pad)), std::u16string(c.name));
    }
    EXPECT_EQ(ZkPad_GetPortDevice(2), nullptr);
    EXPECT_EQ(ZkPad_GetPortDevice(5), nullptr);

    // Taking the multitap away leaves only its first position connected.
    Pad_SetMultitap(0, false);
    Poll();
    EXPECT_NE(ZkPad_GetPortDevice(0), nullptr);
    EXPECT_EQ(ZkPad_GetPortDevice(1), nullptr);
    EXPECT_EQ(ZkPad_GetPortDevice(3), nullptr);
}

TEST_F(Pads, APadMovedToAnotherPositionChangesDevice)
{
    // Attachments are logged for pads only, while the detach hook logs both kinds. The expected
    // log therefore holds no entry for the vibration device being attached.
    ZkPort_SetAttachHook([](ZkPortDevice* d, ZkPortDevice*, ZkPortRegistry*) {
        if (d->type == kZkPortTypePad)
            g_hookLog.push_back("attach " + std::to_string(d->port));
    });
    g_ZkPortRegistry.detachHook = [](ZkPortDevice* d, ZkPortDevice*, ZkPortRegistry*) {
        g_hookLog.push_back(std::string(d->type == kZkPortTypePad ? "detach " : "detach rumble ") +
                            std::to_string(d->port));
    };
    Pad_SetMultitap(1, true);
    ASSERT_NE(Connect(5), nullptr);
    Pad_Unplug(5);
    Pad_Plug(6, PadKind::AnalogPressure);
    // One poll is enough to drop the old position, but the new one has to pass all the connection
    // steps first.
    Poll();
    EXPECT_EQ(ZkPad_GetPortDevice(5), nullptr);
    ASSERT_TRUE(PollUntilConnected(6));
    EXPECT_EQ(std::u16string(ZkPad_GetPortName(ZkPad_GetPortDevice(6))), u"controller port 2-C");
    // The parent is detached before its child, and both are gone before the pad shows up in its
    // new position.
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"attach 5", "detach 5", "detach rumble 5", "attach 6"}));
}

TEST_F(Pads, AnUnreadablePadIsDroppedOnThatPollAndComesBackWithItsVibration)
{
    // Each round injects exactly one fault: a read that returns too little, then a bad status.
    for (bool shortRead : {true, false}) {
        SCOPED_TRACE(shortRead ? "short read" : "bad status");
        ZkPortDevice* pad = Connect(0);
        ASSERT_NE(pad, nullptr);
        PadFaults faults;
        faults.shortRead = shortRead;
        faults.badStatus = !shortRead;
        Pad_SetFaults(0, faults);
        Poll();
        EXPECT_EQ(ZkPad_GetPortDevice(0), nullptr);
        EXPECT_EQ(State(0).state, 0);
        Pad_SetFaults(0, PadFaults{});
        ASSERT_TRUE(PollUntilConnected(0));
        // The motors stayed aligned throughout: the pad's new device gets
        // its vibration device back.
        EXPECT_NE(ZkPort_FindChild(ZkPad_GetPortDevice(0), kZkPortTypeVibration), nullptr);
        // Leaves the position empty so the next round connects from the beginning.
        Pad_Unplug(0);
        Poll();
    }
}

TEST_F(Pads, RefusedMotorsGiveNoVibrationDevice)
{
    PadFaults faults;
    faults.refuseAlign = true;
    // The fault is set before the pad connects, so the motors are refused from the first attempt
    // on. The pad must still come up, only without motors.
    Pad_SetFaults(0, faults);
    ZkPortDevice* pad = Connect(0);
    ASSERT_NE(pad, nullptr);
    // Well past the start delay of 120 polls, so the missing motors cannot be put down to waiting.
    Poll(200);
    EXPECT_EQ(ZkPad_GetActuatorInfo(0), 0);
    EXPECT_EQ(ZkPort_FindChild(pad, kZkPortTypeVibration), nullptr);
    ZkVibration_Start(nullptr, 1.0f, 1.0f, 1.0f);
    ZkVibration_Start(pad, 1.0f, 1.0f, 1.0f); // not a vibration device
    Poll(5);
    EXPECT_EQ(Pad_GetMotors(0).commands, 0u);
}

// Fixture for tests that run the motors. It connects pad 0, keeps its vibration device and waits
// until motor commands are going out. A fatal failure in SetUp makes GoogleTest skip the test
// body, so the tests can use the device without checking it.
class Vibration : public Pads {
protected:
    void SetUp() override
    {
        Pads::SetUp();
        ZkPortDevice* pad = Connect(0);
        ASSERT_NE(pad, nullptr);
        rumble = ZkPort_FindChild(pad, kZkPortTypeVibration);
        ASSERT_NE(rumble, nullptr);
        // Past the motors' start delay of 120 polls.
        Poll(121);
        // Commands are sent once the delay is over even though no vibration has been requested
        // yet.
        ASSERT_GT(Pad_GetMotors(0).commands, 0u);
    }
    // Owned by the vibration layer and valid only while the pad stays connected; after an unplug
    // and a poll it must not be used.
    ZkPortDevice* rumble = nullptr;
};

TEST_F(Vibration, MotorsWaitForTheStartDelay)
{
    // The delay counts from the connection, so the pad has to be replugged to see it again. 100
    // polls fall short of the 120, and 25 more go past it.
    Pad_Unplug(0);
    Poll();
    ZkPortDevice* pad = Connect(0);
    ASSERT_NE(pad, nullptr);
    Poll(100);
    EXPECT_EQ(Pad_GetMotors(0).commands, 0u);
    Poll(25);
    EXPECT_GT(Pad_GetMotors(0).commands, 0u);
}

TEST_F(Vibration, ARequestRunsTheMotorsForItsDuration)
{
    ZkVibration_Start(rumble, 0.4f, 0.8f, 1.0f);
    // Vibration runs after the pad poll, so the level it sets in one pass reaches the motors in
    // the next. The large motor gets 0.8 * 255 = 204, while 0.4 is too low to switch on the small
    // one.
    Poll(2); // the request, then the poll that sends it
    EXPECT_EQ(Pad_GetMotors(0).small, 0);
    EXPECT_EQ(Pad_GetMotors(0).large, 204);
    Poll(92); // 0.94 s since the start
    EXPECT_EQ(Pad_GetMotors(0).large, 204);
    // The extra 0.02 s past the end leaves room for the pass that ends the request and the poll
    // that sends the stop.
    Poll(8);  // 1.02 s
    EXPECT_EQ(Pad_GetMotors(0).small, 0);
    EXPECT_EQ(Pad_GetMotors(0).large, 0);
}

TEST_F(Vibration, LevelsBecomeMotorBytes)
{
    // The small motor is only on or off and needs more than 0.5. The large one takes the level
    // times 255, rounded down: 0.5 gives 127.5 and becomes 127. Levels outside 0 to 1 are
    // accepted, and a negative one stops the large motor.
    struct Case {
        float small, large;
        int smallOn, largeByte;
    } cases[] = {{0.4f, 0.8f, 0, 204}, {0.6f, 0.0f, 1, 0}, {0.5f, 0.5f, 0, 127},
                 {1.0f, 1.0f, 1, 255}, {2.0f, -1.0f, 1, 0}};
    for (const Case& c : cases) {
        // Ten seconds outlast the whole loop, so the levels change only because a new request
        // replaces the old.
        ZkVibration_Start(rumble, c.small, c.large, 10.0f);
        Poll(2);
        EXPECT_EQ(Pad_GetMotors(0).small, c.smallOn) << c.small;
        EXPECT_EQ(Pad_GetMotors(0).large, c.largeByte) << c.large;
    }
}

TEST_F(Vibration, ANewRequestReplacesTheRunningOne)
{
    ZkVibration_Start(rumble, 0.0f, 1.0f, 1.0f);
    Poll(50);
    ZkVibration_Start(rumble, 0.0f, 0.5f, 1.0f);
    Poll(60); // 1.1 s after the first request
    // The first request would have ended at 1.0 s. Still running at 1.1 s shows that its end no
    // longer counts; the second lasts from 0.5 s to 1.5 s and is over at the last check, 1.6 s.
    EXPECT_EQ(Pad_GetMotors(0).large, 127);
    Poll(50);
    EXPECT_EQ(Pad_GetMotors(0).large, 0);
}

TEST_F(Vibration, UnpluggingDropsTheVibrationDevice)
{
    g_ZkPortRegistry.detachHook = [](ZkPortDevice* d, ZkPortDevice*, ZkPortRegistry*) {
        g_hookLog.push_back(d->type == kZkPortTypePad ? "pad" : "rumble");
    };
    Pad_Unplug(0);
    Poll();
    // Both go in the same poll, the pad ahead of the vibration device attached to it.
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"pad", "rumble"}));
    EXPECT_EQ(ZkPort_FindFirst(kZkPortTypeVibration), nullptr);
    EXPECT_EQ(ZkPort_FindFirst(kZkPortTypePad), nullptr);
}

TEST_F(Pads, TheInputManagerReadsThePadsItFindsInTheRegistry)
{
    Pad_SetMultitap(1, true);
    ASSERT_NE(Connect(0), nullptr);
    ASSERT_NE(Connect(6), nullptr); // port 2, multitap position C
    ASSERT_NE(Connect(4, PadKind::Digital), nullptr);
    PadInput in = Pad_MakeInput(kPadCross | kPadL1, 0.0f, 1.0f, -1.0f, 0.0f);
    in.pressure[8] = 255; // L1
    in.pressure[6] = 255; // CROSS: not an axis that travels
    Pad_SetInput(0, in);
    // The poll in Press also carries the input set for pad 0 just above.
    Press(6, Pad_MakeInput(kPadStart));

    Input_Init();
    // Publishing samples the local pads into a frame and the update then takes it in, so the two
    // calls have to come in this order.
    Input_PublishLocalFrame(0, 0, 0);
    Input_Update(1.0f / 60);
    // Controller numbers equal pad numbers. The conditional binds more loosely than the || chain,
    // so all three comparisons together choose between 1 and 0.
    for (int c = 0; c < kInputControllers; ++c)
        EXPECT_EQ(Input_IsPresent(c, 0), c == 0 || c == 4 || c == 6 ? 1u : 0u) << c;
    // Pad buttons, the directions derived from the axes, the sampled axes.
    EXPECT_EQ(Input_GetHeld(0, 0), kCross | (1u << 10) | (1u << 20) | (1u << 24) | (1u << 19));
    EXPECT_FLOAT_EQ(Input_GetAnalog(0, 0, 3), 1.0f);
    EXPECT_FLOAT_EQ(Input_GetAnalog(0, 0, 0), -1.0f);
    EXPECT_FLOAT_EQ(Input_GetAnalog(0, 0, 12), 1.0f);
    EXPECT_EQ(Input_GetAnalog(0, 0, 10), 0.0f);
    // Start was already down before the input layer was initialised, and it still counts as
    // pressed in the first frame.
    EXPECT_EQ(Input_GetPressed(6, 0), 1u << 3);

    // Vibration through the controller: the pad's own "RMBL" device.
    ZkPortDevice* rumble = Input_CanVibrate(0);
    ASSERT_NE(rumble, nullptr);
    EXPECT_EQ(rumble, ZkPort_FindChild(ZkPad_GetPortDevice(0), kZkPortTypeVibration));
    EXPECT_EQ(Input_CanVibrate(4), nullptr) << "a digital pad has no motors";
    EXPECT_EQ(Input_CanVibrate(8), nullptr) << "not a local controller";
    Poll(121); // past the motors' start delay
    ZkVibration_Start(rumble, 1.0f, 0.5f, 0.5f);
    Poll(2);
    EXPECT_EQ(Pad_GetMotors(0).small, 1);
    EXPECT_EQ(Pad_GetMotors(0).large, 127);
    // The request belongs to one device, so the other pad with motors stays still.
    EXPECT_EQ(Pad_GetMotors(6).large, 0);

    // Unplugged, the controller is gone from the next frame on.
    Pad_Unplug(0);
    Poll();
    Input_PublishLocalFrame(0, 0, 0);
    Input_Update(1.0f / 60);
    EXPECT_EQ(Input_IsPresent(0, 0), 0u);
    // A button held at the moment of unplugging is reported as released, so nothing reading the
    // controller is left with it stuck down.
    EXPECT_EQ(Input_GetReleased(0, 0) & kCross, kCross);
    EXPECT_EQ(Input_CanVibrate(0), nullptr);
    // TearDown does not touch the input layer, so its state is reset here.
    Input_Init();
}

TEST_F(Pads, ShutdownDetachesTheDevicesAndClosesThePositions)
{
    ASSERT_NE(Connect(0), nullptr);
    ZkVibration_Shutdown();
    ZkPad_Shutdown();
    // An empty registry means that the pad and its vibration child are both detached.
    EXPECT_EQ(g_ZkPortRegistry.head.Get(), nullptr);
    EXPECT_EQ(g_ZkFrameCallbacks.count, 0u);
    // The simulated pad is still plugged in; the position reads as disconnected because the
    // shutdown closed it. That is also why the pad can reconnect below without being plugged
    // again.
    EXPECT_EQ(scePadGetState(0, 0), kScePadStateDiscon);
    // Started again (as the IOP reset does), the pad reconnects.
    ZkPad_Init();
    ZkVibration_Init();
    EXPECT_TRUE(PollUntilConnected(0));
}

TEST_F(Pads, ForeignDevicesAndBadIndicesReadAsNothing)
{
    ZkPortDevice* pad = Connect(0);
    ASSERT_NE(pad, nullptr);
    Press(0, Pad_MakeInput(kPadCross, 1.0f));
    // The driver goes by the record's address, so even an exact copy is refused. Cross and the
    // left stick are held, so a copy that was accepted would read as nonzero.
    ZkPortDevice other = *pad; // same contents, not the driver's record
    EXPECT_EQ(ZkPad_GetButtons(&other), 0u);
    EXPECT_EQ(ZkPad_GetButtons(nullptr), 0u);
    EXPECT_EQ(ZkPad_GetAnalog(&other, 2), 0.0f);
    EXPECT_STREQ(ZkPad_GetTypeName(&other), "UNKNOWN");
    EXPECT_EQ(std::u16string(ZkPad_GetPortName(nullptr)), u"");
    EXPECT_EQ(ZkPad_GetPortDevice(8), nullptr);
    EXPECT_EQ(ZkPad_GetPortDevice(-1), nullptr);
    EXPECT_EQ(ZkPad_GetActuatorInfo(9), 0);
    // Has no result to check; the call with a bad pad number only has to return without harm.
    ZkPad_SetActuators(-1, 1, 255);
    EXPECT_EQ(ZkPad_GetPadState(8), nullptr);
}

TEST_F(Pads, AScriptDrivesThePadFrameByFrame)
{
    PadScript script;
    std::string error;
    // The first line plugs in pad 0 with nothing held at frame 0, early enough for the seven
    // connection polls to finish before cross goes down at frame 10. The range 10-19 includes both
    // ends, which gives ten frames.
    ASSERT_TRUE(PadScript_Parse("0 0 -\n"
                                "10-19 0 CROSS 0 1 0 0\n",
                                &script, &error))
        << error;
    Pad_PlayScript(script);
    std::vector<int> crossAt;
    for (int frame = 0; frame < 30; ++frame) {
        Poll();
        ZkPortDevice* pad = ZkPad_GetPortDevice(0);
        if (pad && (ZkPad_GetButtons(pad) & kCross)) {
            crossAt.push_back(frame);
            EXPECT_FLOAT_EQ(ZkPad_GetAnalog(pad, 3), 1.0f);
        }
        // Moves the script on by one frame. Coming after the poll, it keeps the script's frame
        // equal to the loop counter while the pad is read.
        Pad_OnFramePresented();
    }
    ASSERT_EQ(crossAt.size(), 10u);
    EXPECT_EQ(crossAt.front(), 10);
    EXPECT_EQ(crossAt.back(), 19);
}

} // namespace
