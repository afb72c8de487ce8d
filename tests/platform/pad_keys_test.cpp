// The keyboard pad's bindings, the shaping of controller sticks and
// triggers, and key events from SDL reaching the pad in slot 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/host/host.h"
#include "Platform/pad/pad.h"

#if __has_include(<SDL.h>)
#include <SDL.h>
// The second half of the tests calls SDL itself and compiles only where its header was found. The
// tests before it call the pad functions alone and ask Pad_IsSdlAvailable() at run time.
#define ZK_TEST_SDL 1
#endif

namespace {

// One flag per key position, all clear to begin with. Its array goes straight to
// Pad_KeyboardInput, so a test can hold keys without any SDL event.
struct Held {
    bool keys[kPadKeyCount] = {};
};

// Hand-made bindings need no key names: key positions 10, 11, ... in order.
PadKeyBindings Numbered()
{
    PadKeyBindings b;
    // Control c sits on key 10 + c in its first place, so control 3 answers to key 13. Starting at
    // 10 keeps clear of position 0, which means no key.
    for (int c = 0; c < kPadControlCount; ++c)
        b.keys[c][0] = uint16_t(10 + c);
    return b;
}

TEST(PadKeyboard, EachButtonControlSetsItsBitAtFullPressure)
{
    const PadKeyBindings b = Numbered();
    // The first 16 controls are the buttons, in the order of their bits in the mask: control 3, on
    // key 13, must give 1 << 3 = 8. The stick directions come after them.
    for (int c = 0; c < 16; ++c) {
        Held h;
        h.keys[10 + c] = true;
        PadInput in = Pad_KeyboardInput(b, h.keys);
        EXPECT_EQ(in.buttons, uint16_t(1u << c)) << Pad_ControlName(PadControl(c));
        // kPadPressureButtons names the button behind each pressure byte. Just the held button's
        // byte may be 255, and a button that has no pressure byte must leave them all at 0.
        for (int i = 0; i < kPadPressureCount; ++i)
            EXPECT_EQ(in.pressure[i], kPadPressureButtons[i] == (1u << c) ? 255 : 0) << c << " " << i;
        EXPECT_EQ(in.lx, 128);
        EXPECT_EQ(in.ly, 128);
    }
}

TEST(PadKeyboard, StickDirectionsGiveFullTravelUnlessBothAreHeld)
{
    const PadKeyBindings b = Numbered();
    auto key = [](PadControl c) { return 10 + int(c); };
    // The expected bytes run from 0 to 255 with 128 as the centre. Opposite directions cancel to
    // 128, and two directions on different axes each keep full travel.
    struct Case {
        std::vector<PadControl> held;
        uint8_t lx, ly, rx, ry;
    } cases[] = {
        {{PadControl::LeftStickLeft}, 0, 128, 128, 128},
        {{PadControl::LeftStickRight}, 255, 128, 128, 128},
        {{PadControl::LeftStickUp}, 128, 0, 128, 128}, // the report's Y grows downward
        {{PadControl::LeftStickDown}, 128, 255, 128, 128},
        {{PadControl::LeftStickUp, PadControl::LeftStickDown}, 128, 128, 128, 128},
        {{PadControl::RightStickLeft, PadControl::RightStickUp}, 128, 128, 0, 0},
        {{PadControl::RightStickRight, PadControl::RightStickDown, PadControl::LeftStickLeft}, 0, 128, 255, 255},
    };
    for (const Case& c : cases) {
        Held h;
        for (PadControl p : c.held)
            h.keys[key(p)] = true;
        PadInput in = Pad_KeyboardInput(b, h.keys);
        // Stick directions have no bit in the button mask, so it stays 0 however many of them are
        // held.
        EXPECT_EQ(in.buttons, 0);
        EXPECT_EQ(in.lx, c.lx) << Pad_ControlName(c.held[0]);
        EXPECT_EQ(in.ly, c.ly) << Pad_ControlName(c.held[0]);
        EXPECT_EQ(in.rx, c.rx) << Pad_ControlName(c.held[0]);
        EXPECT_EQ(in.ry, c.ry) << Pad_ControlName(c.held[0]);
    }
}

TEST(PadKeyboard, AControlTakesAnyOfItsKeysAndUnboundKeysDoNothing)
{
    PadKeyBindings b;
    b.keys[int(PadControl::Cross)][0] = 40;
    // Places 1 and 2 stay empty, so the lookup has to go past a gap to find key 41 in place 3.
    b.keys[int(PadControl::Cross)][3] = 41;
    b.keys[int(PadControl::Circle)][0] = 41; // one key may serve two controls
    Held h;
    h.keys[41] = true;
    EXPECT_EQ(Pad_KeyboardInput(b, h.keys).buttons, kPadCross | kPadCircle);
    Held other;
    other.keys[0] = true; // position 0 is no key, even when a binding is empty
    // No binding names key 42, so holding it must change nothing.
    other.keys[42] = true;
    EXPECT_EQ(Pad_KeyboardInput(b, other.keys).buttons, 0);
}

TEST(PadKeyboard, DefaultKeysByName)
{
    if (!Pad_IsSdlAvailable())
        GTEST_SKIP() << "key names come from SDL2";
    // Names match in any case. An unknown or empty name gives 0, the same value that marks an
    // empty binding.
    EXPECT_EQ(Pad_KeyFromName("space"), Pad_KeyFromName("Space"));
    EXPECT_NE(Pad_KeyFromName("Left Shift"), 0);
    EXPECT_NE(Pad_KeyFromName("Keypad 8"), 0);
    EXPECT_EQ(Pad_KeyFromName("No Such Key"), 0);
    EXPECT_EQ(Pad_KeyFromName(""), 0);
    const PadKeyBindings d = Pad_DefaultKeyBindings();
    for (int c = 0; c < kPadControlCount; ++c) {
        EXPECT_NE(d.keys[c][0], 0) << Pad_ControlName(PadControl(c));
        EXPECT_EQ(d.keys[c][0], Pad_KeyFromName(Pad_DefaultKeyName(PadControl(c))));
        // Comparing with the earlier controls covers each pair once; no two controls may share a
        // default first key.
        for (int o = 0; o < c; ++o)
            EXPECT_NE(d.keys[c][0], d.keys[o][0]) << Pad_ControlName(PadControl(c)) << " and "
                                                 << Pad_ControlName(PadControl(o));
    }
    Held h;
    h.keys[Pad_KeyFromName("Space")] = true;
    // Space is bound to Cross and W to the left stick's up direction, which reads as 0 on the Y
    // axis.
    h.keys[Pad_KeyFromName("W")] = true;
    PadInput in = Pad_KeyboardInput(d, h.keys);
    EXPECT_EQ(in.buttons, kPadCross);
    EXPECT_EQ(in.ly, 0);
}

// The zone is measured on the length of the stick's travel, not on each axis. At (3000, -3000) the
// length is about 4243 of 32768, or 0.13, inside a zone of 0.15. At 24576 with a zone of 0.5 the
// travel is 0.75, rescaled to (0.75 - 0.5) / 0.5 = 0.5, which gives 128 + 64 = 192. In a corner
// the length is cut to 1, leaving 0.707 on each axis: 128 + 90.5 rounds to 219.
TEST(PadController, StickDeadZoneCentresSmallTravelAndRescalesTheRest)
{
    struct Case {
        int x, y;
        float deadZone;
        uint8_t bx, by;
    } cases[] = {
        {0, 0, 0.15f, 128, 128},
        {3000, -3000, 0.15f, 128, 128},         // inside the zone
        {32767, 0, 0.15f, 255, 128},            // full travel stays full
        {-32768, 0, 0.15f, 0, 128},
        {0, 32767, 0.15f, 128, 255},            // SDL's Y and the report's both grow downward
        {32767, 32767, 0.15f, 219, 219},        // a corner reads as full travel, on the diagonal
        {16384, 0, 0.0f, 192, 128},             // no zone: half travel is half
        {16384, 0, 0.5f, 128, 128},             // half travel inside a half zone
        {24576, 0, 0.5f, 192, 128},             // three quarters, past a half zone: half
        {32767, 0, 1.0f, 128, 128},             // a zone of all the travel leaves the stick centred
    };
    for (const Case& c : cases) {
        // Both start at 0, which is not the centre, so a centred stick passes only if the call
        // wrote its bytes.
        uint8_t bx = 0, by = 0;
        Pad_StickBytes(c.x, c.y, c.deadZone, &bx, &by);
        EXPECT_EQ(bx, c.bx) << c.x << "," << c.y << " zone " << c.deadZone;
        EXPECT_EQ(by, c.by) << c.x << "," << c.y << " zone " << c.deadZone;
    }
}

// The press is judged after the dead zone is taken out. Travel 20000 is 0.61 of the range, past
// half, but inside a zone of 0.7 it gives pressure 0 and no press. With no zone, 16000 gives 125
// and is not pressed, while 17000 gives 132 and is.
TEST(PadController, TriggerDeadZoneAndPressedPastHalfTravel)
{
    struct Case {
        int travel;
        float deadZone;
        uint8_t pressure;
        bool pressed;
    } cases[] = {
        {0, 0.05f, 0, false},     {1000, 0.05f, 0, false},  {32767, 0.05f, 255, true},
        {16000, 0.0f, 125, false}, {17000, 0.0f, 132, true}, {24576, 0.5f, 128, true},
        {20000, 0.7f, 0, false},  {-5, 0.0f, 0, false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected answer shows that the call sets the flag in
        // both directions.
        bool pressed = !c.pressed;
        EXPECT_EQ(Pad_TriggerPressure(c.travel, c.deadZone, &pressed), c.pressure) << c.travel << " " << c.deadZone;
        EXPECT_EQ(pressed, c.pressed) << c.travel << " " << c.deadZone;
    }
}

#if defined(ZK_TEST_SDL)

// The names answered without opening SDL (letters, digits, the default
// bindings' named keys, in any case) give the key positions SDL gives them.
TEST(PadKeyboard, NamesKnownWithoutSdlAgreeWithSdl)
{
    if (!Pad_IsSdlAvailable())
        GTEST_SKIP() << "key names come from SDL2";
    std::vector<std::string> names = {"Return", "return", "Escape", "Backspace", "Tab", "Space", "SPACE",
                                      "Right",  "Left",   "Down",   "Up",        "uP",  "Keypad 8", "Left Shift"};
    for (char c = 'A'; c <= 'Z'; ++c) {
        names.push_back(std::string(1, c));
        names.push_back(std::string(1, char(c - 'A' + 'a')));
    }
    for (char c = '0'; c <= '9'; ++c)
        names.push_back(std::string(1, c));
    for (int c = 0; c < kPadControlCount; ++c)
        names.push_back(Pad_DefaultKeyName(PadControl(c)));
    // A key position is SDL's scancode number, so both lookups must give the same integer for
    // every name in the list.
    for (const std::string& name : names)
        EXPECT_EQ(Pad_KeyFromName(name), int(SDL_GetScancodeFromName(name.c_str()))) << name;
}

// SDL's key events, as a window's event pump delivers them, reach the pad in
// slot 0 through the bindings (no window is needed to queue them).
class PadSdlKeys : public ::testing::Test {
protected:
    // The host state is cleared and the default keys are set before the source starts, so each
    // test begins with known bindings. A skip here keeps the test body from running.
    void SetUp() override
    {
        if (!Pad_IsSdlAvailable())
            GTEST_SKIP() << "the build has no SDL2";
        Pad_ResetHost();
        Pad_SetKeyBindings(Pad_DefaultKeyBindings());
        if (!Pad_StartSdlSource())
            GTEST_SKIP() << "SDL cannot start here";
    }
    // Googletest calls this even after a skip in SetUp, so it also runs when the source never
    // started. The bindings outlive a test and have to be put back after one that changes them.
    void TearDown() override
    {
        Pad_StopSdlSource();
        Pad_SetKeyBindings(Pad_DefaultKeyBindings());
        Pad_ResetHost();
    }
    // Queues one key press or release. The ASSERT macros return from this helper alone, so the
    // calling test goes on after a failure here.
    static void Key(const char* name, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_Scancode(Pad_KeyFromName(name));
        ASSERT_NE(e.key.keysym.scancode, SDL_SCANCODE_UNKNOWN) << name;
        // SDL_PushEvent copies the event, so a local one will do. It returns 1 when the event was
        // queued and 0 when a filter dropped it.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Ends a frame and reads slot 0. The flush empties SDL's queue so that nothing is left for the
    // next frame or test; the input is read after it, so it must come from what the pad already
    // took in.
    static PadInput Frame()
    {
        Pad_OnFramePresented();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return Pad_GetInput(0);
    }
};

TEST_F(PadSdlKeys, AKeyEventSetsTheBoundButtonUntilItsRelease)
{
    Key("Space", true);
    Key("A", true);
    PadInput in = Frame();
    // No test here plugs a controller by hand: the running key source is what makes slot 0 a
    // pressure controller.
    EXPECT_EQ(Pad_GetKind(0), PadKind::AnalogPressure);
    EXPECT_EQ(in.buttons, kPadCross);
    EXPECT_EQ(in.lx, 0);
    Key("Space", false);
    in = Frame();
    EXPECT_EQ(in.buttons, 0);
    EXPECT_EQ(in.lx, 0); // A is still held
    Key("A", false);
    EXPECT_EQ(Frame().lx, 128);
}

TEST_F(PadSdlKeys, RebindingFromTheSettingsMovesTheButton)
{
    std::vector<std::string> faults;
    Host_ApplySettingsText("[keyboard]\ncross = ['K', 'Keypad 0']\nsquare = ''\n", "settings.toml", &faults);
    // The message is built only on failure, so front() is not reached while the list is empty.
    ASSERT_TRUE(faults.empty()) << faults.front();
    Key("Space", true);
    Key("C", true);
    EXPECT_EQ(Frame().buttons, 0); // the old keys are free
    // Space and C are still held here. Either of the two keys listed for cross must press it
    // alone.
    Key("Keypad 0", true);
    EXPECT_EQ(Frame().buttons, kPadCross);
    Key("Keypad 0", false);
    Key("K", true);
    EXPECT_EQ(Frame().buttons, kPadCross);
}

TEST_F(PadSdlKeys, LosingFocusReleasesEveryKey)
{
    Key("Return", true);
    EXPECT_EQ(Frame().buttons, kPadStart);
    // No release of Return is queued, so the button can come up only through the focus event.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_EQ(Frame().buttons, 0);
}

TEST_F(PadSdlKeys, AScriptedSlotIsLeftToTheScript)
{
    // The script holds SQUARE in slot 0 from frame 0 on. Space stays down throughout and must show
    // again once the script is cleared, so keys are still tracked while a script owns the slot.
    PadScript script;
    std::string error;
    ASSERT_TRUE(PadScript_Parse("0 0 SQUARE\n", &script, &error)) << error;
    Pad_PlayScript(script);
    Key("Space", true);
    EXPECT_EQ(Frame().buttons, kPadSquare);
    Pad_ClearScript();
    EXPECT_EQ(Frame().buttons, kPadCross);
}

#endif

} // namespace
