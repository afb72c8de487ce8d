/*
 * Checks pad scripts from text to emulated controller, and the scePad and sceMtap calls that read
 * such a controller. A script is parsed into lines, PadScript_StateAt works out a slot's state at
 * a frame, and a played script moves on one frame with each Pad_OnFramePresented(). The library
 * tests set up controllers from the host side and read them back as a game would. There a mode
 * request takes effect at a later scePadGetState, so some of those calls matter even where their
 * result is dropped. The pad host's state is shared by all the tests, so each fixture resets it
 * before and after.
 */
#include <gtest/gtest.h>

#include "Platform/host/host.h"
#include "Platform/pad/pad.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PadScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Pad_ResetHost(); }
    // Runs even when a failed ASSERT ends a test early, so a script left playing does not reach
    // the next test.
    void TearDown() override { Pad_ResetHost(); }
};

TEST_F(PadScriptTest, LinesGiveFramesSlotsButtonsPressuresAndSticks)
{
    PadScript script;
    std::string error;
    ASSERT_TRUE(PadScript_Parse("# a demo\n"
                                "0 0 -\n"
                                "  \t\n"
                                "12-20\t4 cross:128+Up+L1 0.5 1 -1 -0.25   # comment\r\n"
                                "30 0 START\n"
                                "40 4 OFF\n",
                                &script, &error))
        << error;
    // Four entries come from six lines: the comment and the blank line add none.
    ASSERT_EQ(script.lines.size(), 4u);
    const PadScriptLine& a = script.lines[1];
    EXPECT_EQ(a.lineNumber, 4);
    EXPECT_EQ(a.first, 12);
    EXPECT_EQ(a.last, 20);
    EXPECT_EQ(a.slot, 4);
    // The script wrote "cross" and "Up", so button names match in any case.
    EXPECT_EQ(a.input.buttons, kPadCross | kPadUp | kPadL1);
    EXPECT_EQ(a.input.pressure[6], 128); // CROSS
    EXPECT_EQ(a.input.pressure[2], 255); // up
    EXPECT_EQ(a.input.pressure[8], 255); // L1
    EXPECT_EQ(a.input.pressure[0], 0);
    // The four positions are left X, left Y, right X and right Y. 0.5 gives 128 + 64 = 192. Y is
    // positive upward in a script but grows downward in the report, so -0.25 gives 128 + 32 = 160.
    EXPECT_EQ(a.input.lx, 192);
    EXPECT_EQ(a.input.ly, 0);   // up is the report's low end
    EXPECT_EQ(a.input.rx, 0);
    EXPECT_EQ(a.input.ry, 160); // down a quarter
    // -1 marks a line without an end: its state holds until the slot's next line.
    EXPECT_EQ(script.lines[0].last, -1);
    EXPECT_EQ(script.lines[0].input.lx, 128);
    EXPECT_TRUE(script.lines[3].unplugged);
}

TEST_F(PadScriptTest, TheStateHoldsUntilTheNextLineOrRestsAfterARange)
{
    PadScript script;
    std::string error;
    ASSERT_TRUE(PadScript_Parse("5 1 CROSS\n"
                                "10-12 1 CIRCLE\n"
                                "20-21 1 OFF\n",
                                &script, &error))
        << error;
    // CROSS has no end and holds through frame 9, until the next line starts at 10. CIRCLE ends at
    // 12, so frame 13 is plugged in with nothing pressed. OFF for 20-21 unplugs the slot, and at
    // 22 it is back at rest.
    struct Case {
        long frame;
        PadScriptSlot state;
        uint16_t buttons;
    } cases[] = {
        {0, PadScriptSlot::Unplugged, 0},     {5, PadScriptSlot::Plugged, kPadCross},
        {9, PadScriptSlot::Plugged, kPadCross}, {10, PadScriptSlot::Plugged, kPadCircle},
        {12, PadScriptSlot::Plugged, kPadCircle}, {13, PadScriptSlot::Plugged, 0},
        {20, PadScriptSlot::Unplugged, 0},    {22, PadScriptSlot::Plugged, 0},
    };
    for (const Case& c : cases) {
        PadInput in;
        // Filled with set bits so that a state which fails to write the buttons cannot pass as
        // released.
        in.buttons = 0xFFFF;
        EXPECT_EQ(PadScript_StateAt(script, 1, c.frame, &in), c.state) << c.frame;
        if (c.state == PadScriptSlot::Plugged) {
            EXPECT_EQ(in.buttons, c.buttons) << c.frame;
        }
    }
    // Slot 0 has no line at all, which is a different answer from Unplugged: the script makes no
    // claim on it. The input pointer may be null.
    EXPECT_EQ(PadScript_StateAt(script, 0, 5, nullptr), PadScriptSlot::Unscripted);

    // Played, the same script moves the emulated controller frame by frame.
    Pad_PlayScript(script);
    // Playing starts at frame 0, so each frame is checked before it is presented.
    for (long frame = 0; frame <= 22; ++frame) {
        EXPECT_EQ(Pad_GetScriptFrame(), frame);
        PadInput expected;
        PadScriptSlot state = PadScript_StateAt(script, 1, frame, &expected);
        EXPECT_EQ(Pad_GetKind(1), state == PadScriptSlot::Plugged ? PadKind::AnalogPressure : PadKind::None)
            << frame;
        if (state == PadScriptSlot::Plugged) {
            EXPECT_EQ(Pad_GetInput(1).buttons, expected.buttons) << frame;
        }
        Pad_OnFramePresented();
    }
    Pad_ClearScript();
    // -1 means that no script is playing.
    EXPECT_EQ(Pad_GetScriptFrame(), -1);
    EXPECT_EQ(Pad_GetKind(1), PadKind::None);
}

TEST_F(PadScriptTest, BadScriptsAreRejectedWithTheLineAndReason)
{
    // Frames must rise within a slot, while slots do not affect each other. In the case with 0-10,
    // slot 1 may start at frame 5, but slot 0 may not go on at 10, since its first range still
    // covers that frame.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"x 0 -", "line 1: frame 'x' is not a number"},
        {"-1 0 -", "line 1: frames '-1' are not N or N-M"},
        {"9999999999 0 -", "line 1: frame '9999999999' is not a number"},
        {"5-3 0 -", "line 1: frames '5-3' end before they start"},
        {"0 8 -", "line 1: slot '8' is not 0-7"},
        {"0 -1 -", "line 1: slot '-1' is not 0-7"},
        {"0 0 FOO", "line 1: unknown button 'FOO'"},
        {"0 0 CROSS++UP", "line 1: empty button name"},
        {"0 0 CROSS+", "line 1: empty button name"},
        {"0 0 SELECT:5", "line 1: button 'SELECT' has no pressure"},
        {"0 0 CROSS:256", "line 1: pressure '256' is not a number 0-255"},
        {"0 0 CROSS:", "line 1: pressure '' is not a number 0-255"},
        {"0 0", "line 1: expected FRAMES SLOT BUTTONS"},
        {"0 0 CROSS 0 0 0", "line 1: expected FRAMES SLOT BUTTONS"},
        {"0 0 CROSS 0 0 0 0 0", "line 1: expected FRAMES SLOT BUTTONS"},
        {"0 0 - 1.5 0 0 0", "line 1: stick position '1.5' is not a number -1..1"},
        {"0 0 - nan 0 0 0", "line 1: stick position 'nan'"},
        {"0 0 - inf 0 0 0", "line 1: stick position 'inf'"},
        {"0 0 - 1e-1 0 0 0", "line 1: stick position '1e-1'"},
        {"0 0 - ++1 0 0 0", "line 1: stick position '++1'"},
        {"0 0 OFF 0 0 0 0", "line 1: OFF takes no stick positions"},
        {"5 0 -\n3 0 -", "line 2: slot 0 frame 3 is not after line 1"},
        {"4 0 -\n4 0 CROSS", "line 2: slot 0 frame 4 is not after line 1"},
        {"0-10 0 -\n5 1 -\n10 0 -", "line 3: slot 0 frame 10 is not after line 1"},
        {"0 0 -\x01", "line 1: unexpected control character"},
        {"0 0 \xC3\xA9", "line 1: unknown button '\\xC3\\xA9'"},
    };
    for (const Case& c : cases) {
        PadScript script;
        // One entry is put in beforehand, so the check below can tell an untouched script from one
        // that was cleared or partly filled.
        script.lines.resize(1);
        std::string error;
        EXPECT_FALSE(PadScript_Parse(c.text, &script, &error)) << c.text;
        // rfind from position 0 tests for a prefix, so a case may give just the start of its
        // message, as the one for 'nan' does.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        EXPECT_EQ(script.lines.size(), 1u); // untouched on failure
    }
    // A NUL inside the text is seen as such.
    std::string withNul("0 0 -\n0 1 -\0\n", 13);
    std::string error;
    // The length of 13 given above keeps the text after the NUL, where a plain C string would end.
    // The script pointer may be null when just the verdict is wanted.
    EXPECT_FALSE(PadScript_Parse(withNul, nullptr, &error));
    EXPECT_EQ(error, "line 2: unexpected control character");
}

TEST_F(PadScriptTest, MangledScriptsNeverCrashTheParser)
{
    // Valid as it stands: frame 25 may follow frame 30 because they belong to different slots.
    // Starting from a good script lets some edited ones still parse.
    const std::string good = "0 0 -\n10-20 4 CROSS:12+UP 0.5 -1 1 0\n30 4 OFF\n25 0 L1+R2 0 0 0 0\n";
    const char alphabet[] = "0123456789-+:.# \t\nxCROSSOFF\r\x01\xff";
    // A fixed seed makes every run try the same 3000 texts, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after few steps, so they are dropped before the
        // remainders are taken.
        return seed >> 8;
    };
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        int edits = 1 + int(next() % 6);
        for (int e = 0; e < edits; ++e) {
            // The position may be one past the end, where an insert appends. Erasing and replacing
            // need a character there, so they check for it.
            size_t at = next() % (text.size() + 1);
            switch (next() % 3) {
            // The size is cut by one to leave out the string's closing NUL.
            case 0: text.insert(at, 1, alphabet[next() % (sizeof alphabet - 1)]); break;
            case 1: if (at < text.size()) text.erase(at, 1); break;
            default: if (at < text.size()) text[at] = alphabet[next() % (sizeof alphabet - 1)]; break;
            }
        }
        PadScript script;
        std::string error;
        if (PadScript_Parse(text, &script, &error)) {
            ++accepted;
            for (const PadScriptLine& line : script.lines) {
                EXPECT_GE(line.slot, 0);
                EXPECT_LT(line.slot, kPadSlots);
                EXPECT_TRUE(line.last == -1 || line.last >= line.first);
            }
        } else {
            // Every refusal has to name a line, whatever the damage was.
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        }
    }
    // With no accepted text the checks on parsed lines would never have run.
    EXPECT_GT(accepted, 0);
}

TEST_F(PadScriptTest, FilesLoadAndPlayOrSayWhyNot)
{
    // The process id keeps test programs running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("zk_pad_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    EXPECT_FALSE(Pad_LoadScriptFile((dir / "missing.txt").string(), &error));
    EXPECT_EQ(error.rfind("cannot open", 0), 0u) << error;

    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before it is loaded.
    std::ofstream(dir / "bad.txt") << "0 0 -\n1 0 JUMP\n";
    EXPECT_FALSE(Pad_LoadScriptFile((dir / "bad.txt").string(), &error));
    EXPECT_EQ(error, "line 2: unknown button 'JUMP'");
    // A script that fails to parse must not start playing.
    EXPECT_EQ(Pad_GetScriptFrame(), -1);

    std::ofstream(dir / "good.txt") << "0 2 -\n2 2 TRIANGLE\n";
    ASSERT_TRUE(Pad_LoadScriptFile((dir / "good.txt").string(), &error)) << error;
    EXPECT_EQ(Pad_GetKind(2), PadKind::AnalogPressure);
    // Two presented frames lead from frame 0 to frame 2, where the TRIANGLE line begins.
    Pad_OnFramePresented();
    Pad_OnFramePresented();
    EXPECT_EQ(Pad_GetScriptFrame(), 2);
    EXPECT_EQ(Pad_GetInput(2).buttons, kPadTriangle);
    fs::remove_all(dir);
}

TEST_F(PadScriptTest, HostOptionsLoadTheScriptAndAttachMultitaps)
{
    fs::path dir = fs::temp_directory_path() / ("zk_pad_opt_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string bad = (dir / "bad.txt").string();
    std::string good = (dir / "good.txt").string();
    // Slot 9 is outside 0-7, so this file opens but does not parse.
    std::ofstream(bad) << "0 9 -\n";
    std::ofstream(good) << "0 1 SQUARE\n";

    // The strings are taken by value because argv needs writable characters that last for the
    // whole call. argv has no closing null pointer, so the count has to be right.
    auto parse = [](std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        return Host_ParseArgs(int(argv.size()), argv.data());
    };
    EXPECT_FALSE(parse({"game", "--input", bad}));
    EXPECT_FALSE(parse({"game", "--input"}));
    // Ports are 0 and 1, so 2 is refused.
    EXPECT_FALSE(parse({"game", "--multitap", "2"}));
    EXPECT_TRUE(parse({"game", "--multitap", "1", "--input", good}));
    EXPECT_TRUE(Pad_HasMultitap(1));
    EXPECT_FALSE(Pad_HasMultitap(0));
    EXPECT_EQ(Host_GetOptions().inputFile, good);
    EXPECT_EQ(Pad_GetInput(1).buttons, kPadSquare);
    // The options outlive the test, so the two changed by it are put back by hand.
    Host_GetOptions().inputFile.clear();
    Host_GetOptions().multitap[1] = false;
    fs::remove_all(dir);
}

// The library as the game drives it: found, configured, read.
class PadLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        Pad_ResetHost();
        scePadInit(0);
        // A failed ASSERT in SetUp stops the test body from running, so no test goes on without
        // its open port.
        ASSERT_EQ(scePadPortOpen(0, 0, buffer), 1);
    }
    void TearDown() override
    {
        scePadPortClose(0, 0);
        Pad_ResetHost();
    }
    // The library writes its reports here while the port is open. scePadPortOpen refuses an
    // address that is not a multiple of 64.
    alignas(64) unsigned char buffer[kScePadBufferSize];
};

TEST_F(PadLibrary, ReportsFollowTheControllersMode)
{
    unsigned char report[32];
    EXPECT_EQ(scePadGetState(0, 0), kScePadStateDiscon);
    EXPECT_EQ(scePadRead(0, 0, report), 0);
    Pad_Plug(0, PadKind::AnalogPressure);
    PadInput in = Pad_MakeInput(kPadStart | kPadCircle, -1.0f, 0.0f, 0.5f, 0.0f);
    Pad_SetInput(0, in);
    // The state moves on with each call: a newly plugged pad is first reported as found, then as
    // stable.
    EXPECT_EQ(scePadGetState(0, 0), kScePadStateFindPad);
    EXPECT_EQ(scePadGetState(0, 0), kScePadStateStable);

    // Digital mode: two report words, buttons active low.
    ASSERT_EQ(scePadRead(0, 0, report), 32);
    EXPECT_EQ(report[0], 0);
    // The high digit is the mode, 4 for digital, as the current id below also says. The low digit
    // counts the two-byte words after the two header bytes: one, for the buttons.
    EXPECT_EQ(report[1], 0x41);
    // The cast keeps the low byte of the mask, where Start lies. Circle is in the high byte and
    // has to be shifted down first.
    EXPECT_EQ(report[2], uint8_t(~kPadStart));
    EXPECT_EQ(report[3], uint8_t(~(kPadCircle >> 8)));
    EXPECT_EQ(report[6], 0);
    EXPECT_EQ(scePadInfoMode(0, 0, kScePadInfoModeIdTable, -1), 2);
    EXPECT_EQ(scePadInfoMode(0, 0, kScePadInfoModeCurId, 0), 4);

    // Analog mode: sticks.
    ASSERT_EQ(scePadSetMainMode(0, 0, 1, kScePadMainModeLock), 1);
    // The request stays busy until the next scePadGetState completes it, and until then a second
    // one is refused with 0.
    EXPECT_EQ(scePadGetReqState(0, 0), kScePadReqStateBusy);
    EXPECT_EQ(scePadSetMainMode(0, 0, 1, 0), 0); // one request at a time
    EXPECT_EQ(scePadGetState(0, 0), kScePadStateStable);
    EXPECT_EQ(scePadGetReqState(0, 0), kScePadReqStateComplete);
    ASSERT_EQ(scePadRead(0, 0, report), 32);
    EXPECT_EQ(report[1], 0x73);
    // The right stick comes before the left one in the report. The 0.5 given for right X reads as
    // 128 + 64 = 192.
    EXPECT_EQ(report[4], 192); // right X
    EXPECT_EQ(report[5], 128);
    EXPECT_EQ(report[6], 0);   // left X
    EXPECT_EQ(report[8], 0);   // no pressures yet

    // Pressure mode: twelve pressure bytes.
    EXPECT_EQ(scePadInfoPressMode(0, 0), 1);
    ASSERT_EQ(scePadEnterPressMode(0, 0), 1);
    // Called to complete the request for pressure mode; without it the next read would still be in
    // analog mode.
    scePadGetState(0, 0);
    ASSERT_EQ(scePadRead(0, 0, report), 32);
    // Nine words follow the header: 2 bytes of buttons, 4 of sticks and 12 of pressures make 18
    // bytes.
    EXPECT_EQ(report[1], 0x79);
    EXPECT_EQ(report[8 + 5], 255); // CIRCLE
    EXPECT_EQ(report[8 + 6], 0);   // CROSS
    EXPECT_EQ(buffer[1], 0x79);    // the report passed through the position's buffer

    // Motors run only once aligned.
    const unsigned char align[6] = {0, 1, 255, 255, 255, 255};
    const unsigned char levels[6] = {1, 200, 0, 0, 0, 0};
    EXPECT_EQ(scePadInfoAct(0, 0, -1, 0), 2);
    scePadSetActDirect(0, 0, levels);
    EXPECT_EQ(Pad_GetMotors(0).large, 0);
    ASSERT_EQ(scePadSetActAlign(0, 0, align), 1);
    // Completes the alignment request, after which the same levels reach the motors.
    scePadGetState(0, 0);
    scePadSetActDirect(0, 0, levels);
    EXPECT_EQ(Pad_GetMotors(0).small, 1);
    EXPECT_EQ(Pad_GetMotors(0).large, 200);
    EXPECT_EQ(Pad_GetMotors(0).commands, 2u);

    // Unplugged: gone at the library's next look, motors stopped.
    Pad_Unplug(0);
    EXPECT_EQ(scePadGetState(0, 0), kScePadStateDiscon);
    EXPECT_EQ(scePadRead(0, 0, report), 0);
    EXPECT_EQ(Pad_GetMotors(0).large, 0);
}

TEST_F(PadLibrary, BadArgumentsAreRefused)
{
    // One byte longer than a buffer, so that other + 1 still has room for a whole one and the
    // address alone is at fault.
    alignas(64) unsigned char other[kScePadBufferSize + 1];
    EXPECT_EQ(scePadPortOpen(0, 1, other + 1), 0); // not 64-byte aligned
    EXPECT_EQ(scePadPortOpen(2, 0, other), 0);
    EXPECT_EQ(scePadPortOpen(0, 4, other), 0);
    EXPECT_EQ(scePadPortOpen(0, 1, nullptr), 0);
    EXPECT_EQ(scePadGetState(-1, 0), kScePadStateDiscon);
    EXPECT_EQ(scePadRead(0, 0, nullptr), 0);
    EXPECT_EQ(sceMtapGetConnection(7), 0);
    EXPECT_EQ(sceMtapPortOpen(4), 0);
    // Host slots run from 0 to 7. Calls for slots outside that range are ignored, and such a slot
    // reads as empty.
    Pad_Plug(9, PadKind::AnalogPressure);
    Pad_SetInput(-1, PadInput{});
    EXPECT_EQ(Pad_GetKind(9), PadKind::None);
}

TEST_F(PadLibrary, MultitapPositionsNeedTheMultitapAndItsPort)
{
    alignas(64) unsigned char tapBuffer[kScePadBufferSize];
    // A position behind a multitap can be opened before there is one; until then it reads as
    // disconnected.
    ASSERT_EQ(scePadPortOpen(1, 2, tapBuffer), 1);
    // Host slot 6 is the controller at port 1, slot 2.
    Pad_Plug(6, PadKind::Digital);
    sceMtapInit();
    EXPECT_EQ(scePadGetState(1, 2), kScePadStateDiscon);
    Pad_SetMultitap(1, true);
    EXPECT_EQ(scePadGetState(1, 2), kScePadStateDiscon); // its port is not open
    EXPECT_EQ(sceMtapGetConnection(1), 0);
    sceMtapPortOpen(1);
    sceMtapPortOpen(3);
    EXPECT_EQ(sceMtapGetConnection(1), 1);
    EXPECT_EQ(sceMtapGetConnection(3), 1); // the memory-card side of port 2
    EXPECT_EQ(sceMtapGetConnection(0), 0);
    EXPECT_EQ(scePadGetState(1, 2), kScePadStateFindPad);
    // A digital pad settles in this state, where the pressure controller in the test above reached
    // Stable.
    EXPECT_EQ(scePadGetState(1, 2), kScePadStateFindCtp1);
    // Closing the multitap's port is enough to lose the pad, though both are still attached on the
    // host side.
    EXPECT_EQ(sceMtapPortClose(1), 1);
    EXPECT_EQ(scePadGetState(1, 2), kScePadStateDiscon);
    sceMtapPortClose(3);
    // TearDown closes just port 0, slot 0. This one has to be closed here, before its buffer goes
    // out of scope.
    scePadPortClose(1, 2);
}

} // namespace
