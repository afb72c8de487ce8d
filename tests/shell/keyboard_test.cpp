// The on-screen keyboard through scripted pads: a name typed key by key in
// the modal loop, what each key and button does in one frame, where the
// highlight may go, the refusals, and the picture on the default data set.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkrender.h"
#include "Game/shell/ShellKeyboard.h"
#include "gfx/golden_picture.h"
#include "shell/shell_pictures.h"

namespace {

// A button is one bit of the word and the directions are bits 24 to 27, so presses combine with |,
// as kRight | kCross does.
constexpr uint32_t kUp = 1u << 24, kRight = 1u << 25, kDown = 1u << 26, kLeft = 1u << 27;
constexpr uint32_t kStart = 1u << 3, kL1 = 1u << 10, kTriangle = 1u << 12, kCircle = 1u << 13, kCross = 1u << 14;

// Frame f of controller c: the new presses, the repeated directions and the
// held buttons; frames count from 0.
struct Pads {
    std::map<std::pair<int, int>, uint32_t> pressed, held;
    // Controller 0 alone is plugged in unless a test says otherwise; one test lists 0 and 3 to
    // have two pads press the same key.
    std::vector<int> present = {0};
    // Frames count up from 0, so -1 matches none of them and the script runs without a quit
    // request.
    int quitFrame = -1;
    // Show moves this on. A test that calls Keyboard_Update directly sets its buttons for frame 0.
    int frame = 0;
    int shown = 0;
    std::vector<std::pair<int, uint32_t>> consumed;
};
// The service functions are free functions without a context argument, so they reach the running
// test's script through this pointer. It is set before the services are installed and cleared
// after they are removed.
Pads* s_pads = nullptr;

uint32_t At(const std::map<std::pair<int, int>, uint32_t>& m, int c)
{
    // A frame and controller without an entry read as no buttons. The lookup uses find because
    // operator[] would add entries and cannot be called on a const map.
    auto it = m.find({s_pads->frame, c});
    return it == m.end() ? 0 : it->second;
}
int Service() { return s_pads->frame == s_pads->quitFrame; }
float Seconds() { return 1.0f / 60.0f; }
void Step(float) {}
uint32_t Present(int c)
{
    for (int p : s_pads->present)
        if (p == c)
            return 1;
    return 0;
}
uint32_t Pressed(int c) { return At(s_pads->pressed, c); }
uint32_t Held(int c) { return At(s_pads->held, c); }
// The call is recorded and the script stays as it is, so a test can compare the exact buttons the
// keyboard asked to consume.
void Consume(int c, uint32_t buttons) { s_pads->consumed.push_back({c, buttons}); }
void Show()
{
    // Showing ends a scripted frame. Since the next reads use the new frame number, a press is
    // seen in one pass of the modal loop and is gone in the next.
    ++s_pads->shown;
    ++s_pads->frame;
}
// The entries are matched by position. Pressed fills two neighbouring places, the new presses and
// the repeated directions, so a scripted direction counts as both.
const KeyboardServices kScripted = {Service, Seconds, Step, Present, Pressed, Pressed, Held, Consume, Show};

// The row a label types (unshifted), or -1.
int RowOf(char16_t c)
{
    // A label must be exactly one character long, so keys without a label or with a longer one are
    // skipped and the first match wins. Callers index the key table with the result unchecked, so
    // they must ask for a character that has a key.
    for (int r = 0; r < kKeyboardRows; ++r)
        if (g_KeyboardKeys[r].label && g_KeyboardKeys[r].label[0] == c && g_KeyboardKeys[r].label[1] == 0)
            return r;
    return -1;
}

// The shortest walk of directions from one row to another over the key
// table's neighbours.
std::vector<uint32_t> Walk(int from, int to)
{
    // Breadth-first search: `came` holds, for each row reached, the row before it and the
    // direction that led on. It also serves as the visited set, so cycles between neighbours end.
    std::map<int, std::pair<int, uint32_t>> came;
    std::deque<int> open = {from};
    came[from] = {-1, 0};
    while (!open.empty()) {
        const int r = open.front();
        open.pop_front();
        const KeyboardKey& k = g_KeyboardKeys[r];
        // The first pair is spelled out so that the list's element type can be deduced. Among
        // walks of equal length the one found first stays, in the order left, right, up, down.
        for (auto [next, dir] : {std::pair{k.left, kLeft}, {k.right, kRight}, {k.up, kUp}, {k.down, kDown}})
            if (next != kKeyboardNoKey && !came.count(next)) {
                // The row is marked when it is queued, not when it is taken out, so it cannot
                // enter the queue twice.
                came[next] = {r, dir};
                open.push_back(next);
            }
    }
    std::vector<uint32_t> path;
    // The way is followed backwards from the goal, hence the insertion at the front. The result is
    // empty when both rows are the same; a goal that cannot be reached makes at() throw.
    for (int r = to; r != from; r = came.at(r).first)
        path.insert(path.begin(), came.at(r).second);
    return path;
}

class Keyboard : public testing::Test {
protected:
    void SetUp() override
    {
        // The keyboard's record is global while the script and the text buffer belong to this
        // fixture. Each test gets a new fixture object, so the record has to be zeroed around it
        // by hand.
        s_pads = &pads;
        Keyboard_SetServices(&kScripted);
        std::memset(&g_Keyboard, 0, sizeof g_Keyboard);
    }
    void TearDown() override
    {
        // After a direct Keyboard_Open the record still points into the fixture's buffer; clearing
        // it here keeps that pointer from outliving the test.
        std::memset(&g_Keyboard, 0, sizeof g_Keyboard);
        Keyboard_SetServices(nullptr);
        s_pads = nullptr;
    }
    // Controller 0 presses `buttons` in the next scripted frame.
    void Press(uint32_t buttons, uint32_t held = 0)
    {
        // `next` is where the script is written and pads.frame where it is played. Writing goes
        // first, then the modal loop plays the frames back from 0.
        pads.pressed[{next, 0}] = buttons;
        if (held)
            pads.held[{next, 0}] = held;
        ++next;
    }
    // Walks the highlight from `from` to the row and presses CROSS there.
    int Type(int from, int row, uint32_t held = 0)
    {
        // One frame is spent per step and one more for CROSS, because a frame that moves the
        // highlight ignores the other buttons. A walk of three steps therefore scripts four
        // frames. The row comes back so that the caller can start the next walk there.
        for (uint32_t d : Walk(from, row))
            Press(d, held);
        Press(kCross, held);
        return row;
    }
    // One frame of Keyboard_Update with controller 0's presses.
    int Frame(uint32_t pressed, uint32_t held = 0)
    {
        // The whole script is replaced, which also puts the frame back to 0 and empties
        // `consumed`. The object keeps its address, so s_pads stays valid.
        pads = Pads{};
        pads.pressed[{0, 0}] = pressed;
        pads.held[{0, 0}] = held;
        return Keyboard_Update(1.0f / 60.0f);
    }
    // Reads up to the terminator through the record's own pointer. This still works after
    // Keyboard_Update has answered accepted or cancelled, but not after a modal run, which clears
    // the record.
    std::u16string Text() const { return g_Keyboard.buffer; }

    Pads pads;
    int next = 0;
    // Room for more than the largest limit used with it, 16 characters and their terminator.
    char16_t buffer[32] = {};
};

TEST_F(Keyboard, ANameTypedWithThePadsEndsUpInTheCallersBuffer)
{
    // Shift latched for the capital, the letters, a space and a digit, a
    // mistake deleted with CIRCLE, then START.
    int at = kKeyboardEnterRow;
    // Shift serves one character, so "J" comes out as a capital and "o" after it does not.
    at = Type(at, kKeyboardShiftRow);
    at = Type(at, RowOf(u'j'));
    at = Type(at, RowOf(u'o'));
    at = Type(at, RowOf(u'x'));
    // CIRCLE deletes from wherever the highlight is and does not move it, so `at` still names the
    // "x" key for the next walk.
    Press(kCircle);
    at = Type(at, RowOf(u'e'));
    at = Type(at, RowOf(u' '));
    at = Type(at, RowOf(u'7'));
    Press(kStart);
    std::u16string prompt = u"Enter User Name";
    EXPECT_EQ(Keyboard_RunModal(buffer, 10, 1, prompt.c_str(), g_KeyboardNameCharacters), KEYBOARD_ACCEPTED);
    EXPECT_EQ(std::u16string(buffer), u"Joe 7");
    EXPECT_EQ(pads.shown, next) << "one shown frame per scripted frame, the closing one included";
    EXPECT_EQ(Keyboard_IsOpen(), 0);
    EXPECT_EQ(g_Keyboard.prompt, nullptr) << "the record is cleared at the end";
    // This has to stop the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(pads.consumed.empty());
    EXPECT_EQ(pads.consumed.back(), (std::pair<int, uint32_t>{0, ~0u})) << "the closing press is consumed";
}

TEST_F(Keyboard, TheModalCallsAnswerByHowTheEntryEnded)
{
    // Row 0 is the Esc key. The walk starts at Enter, where opening puts the highlight.
    std::vector<uint32_t> toEscape = Walk(kKeyboardEnterRow, 0);
    toEscape.push_back(kCross);
    struct Case {
        const char* name;
        std::u16string start;
        std::vector<uint32_t> presses;
        int quitFrame;
        int answer;
        std::u16string text;
    } cases[] = {
        {"START with a text accepts", u"Ann", {kStart}, -1, KEYBOARD_ACCEPTED, u"Ann"},
        {"START with nothing is the same as cancelling", u"", {kStart}, -1, KEYBOARD_CANCELLED, u""},
        {"TRIANGLE cancels, the text stays as it was", u"Ann", {kTriangle}, -1, KEYBOARD_CANCELLED, u"Ann"},
        {"CROSS on Esc cancels like TRIANGLE", u"Ann", toEscape, -1, KEYBOARD_CANCELLED, u"Ann"},
        {"a quit request with a text answers 0", u"Ann", {0, 0}, 1, KEYBOARD_OPEN, u"Ann"},
        {"a quit request with nothing answers 2", u"", {0, 0}, 1, KEYBOARD_CANCELLED, u""},
    };
    for (const Case& c : cases) {
        // The previous run left the frame count at its end, so without a new script the next run
        // would start past its presses.
        pads = Pads{};
        for (size_t f = 0; f < c.presses.size(); ++f)
            pads.pressed[{int(f), 0}] = c.presses[f];
        pads.quitFrame = c.quitFrame;
        // The count is in bytes and includes the terminator: "Ann" copies 8, and the empty text
        // copies 2, which wipes what the last case left.
        std::memcpy(buffer, c.start.c_str(), (c.start.size() + 1) * 2);
        // The third argument is 0, so the starting text is kept. In the quit cases frame 0 passes
        // without a press and the request comes in frame 1.
        EXPECT_EQ(Keyboard_RunModal(buffer, 10, 0, nullptr, nullptr), c.answer) << c.name;
        EXPECT_EQ(std::u16string(buffer), c.text) << c.name;
        EXPECT_EQ(Keyboard_IsOpen(), 0) << c.name;
    }
}

TEST_F(Keyboard, PollsEndTheEntryTheirOwnWay)
{
    // Static, so that the lambda can use it without a capture and still convert to a plain
    // function pointer. It keeps its value between runs and is set back to 0 before each of them.
    static int s_polls;
    const auto gone = [](float) { return ++s_polls >= 2 ? 1 : 0; };
    std::memcpy(buffer, u"Ann", 8);
    s_polls = 0;
    // The poll first says yes on its second call, so two frames are shown. The answer is cancelled
    // although "Ann" is still in the buffer.
    EXPECT_EQ(Keyboard_RunModalCancellable(gone, buffer, 16, 0, nullptr, nullptr), KEYBOARD_CANCELLED);
    EXPECT_EQ(pads.shown, 2) << "the frame of the poll is still shown";
    pads = Pads{};
    s_polls = 0;
    EXPECT_EQ(Keyboard_RunModalWithPoll(buffer, 16, 0, nullptr, nullptr, gone), KEYBOARD_OPEN)
        << "the keyboard's answer of that frame: nothing pressed";
    pads = Pads{};
    s_polls = 0;
    // Frame 1 is the second frame, the same one in which the poll ends the loop, so the START
    // pressed there decides the answer.
    pads.pressed[{1, 0}] = kStart;
    EXPECT_EQ(Keyboard_RunModalWithPoll(buffer, 16, 0, nullptr, nullptr, gone), KEYBOARD_ACCEPTED);
    pads = Pads{};
    s_polls = 0;
    EXPECT_EQ(Keyboard_RunModalWithPoll(buffer, 16, 1, nullptr, nullptr, gone), KEYBOARD_CANCELLED)
        << "an empty text answers 2";
}

TEST_F(Keyboard, NothingOpensWithoutABufferOrRoom)
{
    EXPECT_EQ(Keyboard_Open(nullptr, 10, 0, nullptr), 0);
    EXPECT_EQ(Keyboard_Open(buffer, 0, 0, nullptr), 0);
    EXPECT_EQ(Keyboard_IsOpen(), 0);
    EXPECT_EQ(Keyboard_Update(0.1f), KEYBOARD_CANCELLED) << "a closed keyboard answers cancelled";
    EXPECT_EQ(Keyboard_RunModal(nullptr, 10, 0, nullptr, nullptr), KEYBOARD_CANCELLED);
    EXPECT_EQ(Keyboard_RunModal(buffer, 0, 0, nullptr, nullptr), KEYBOARD_CANCELLED);
    EXPECT_EQ(pads.shown, 0) << "no frame runs";
}

TEST_F(Keyboard, OpeningKeepsOrClearsThePrefilledText)
{
    // 20 bytes are the nine characters and the terminator.
    std::memcpy(buffer, u"Prefilled", 20);
    ASSERT_EQ(Keyboard_Open(buffer, 16, 0, nullptr), 1);
    EXPECT_EQ(g_Keyboard.length, 9);
    // The keyboard edits the caller's buffer in place, and the visible part is a pointer into it.
    EXPECT_EQ(g_Keyboard.firstVisible, buffer);
    EXPECT_EQ(g_Keyboard.selected, kKeyboardEnterRow);
    ASSERT_EQ(Keyboard_Open(buffer, 16, 2, nullptr), 1) << "only 1 clears";
    EXPECT_EQ(g_Keyboard.length, 9);
    Keyboard_SetMasked(1);
    ASSERT_EQ(Keyboard_Open(buffer, 16, 1, nullptr), 1);
    EXPECT_EQ(g_Keyboard.length, 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(g_Keyboard.masked, 1) << "opening leaves the masked flag alone";
    std::memset(&g_Keyboard, 0, sizeof g_Keyboard);
    Keyboard_SetMasked(1);
    // TRIANGLE in frame 0 ends the modal run at once; what matters here is the state it leaves
    // behind.
    pads.pressed[{0, 0}] = kTriangle;
    Keyboard_RunModal(buffer, 16, 1, u"Enter Password", g_KeyboardOnlineCharacters);
    EXPECT_EQ(g_Keyboard.masked, 0) << "a modal run clears it at its end";
    // A prefilled text beyond the limit is cut to it.
    std::memcpy(buffer, u"Prefilled", 20);
    // The terminator is written at index 4 of the buffer itself, so "illed" is lost to the caller
    // as well.
    ASSERT_EQ(Keyboard_Open(buffer, 4, 0, nullptr), 1);
    EXPECT_EQ(Text(), u"Pref");
}

TEST_F(Keyboard, TheHighlightMovesOnlyToNamedNeighbours)
{
    struct Case {
        int from;
        uint32_t direction;
        int to;
    } cases[] = {
        {3, kUp, 3},       // the top row
        {47, kDown, 47},   // the bottom row
        {14, kRight, 14},  // Del: the arrow column is never reached
        {28, kRight, 29},  {29, kUp, 14},  // "]" to the Enter key's upper half, up to Del
        {42, kRight, 43},  {43, kUp, 28},  // the apostrophe to its lower half, up to "]"
        {56, kRight, 56},  {0, kLeft, 0},  {17, kUp | kLeft, 16},   // left is tried first
        {0, kUp | kRight, 1},   // a direction without a neighbour falls through
    };
    ASSERT_EQ(Keyboard_Open(buffer, 16, 1, nullptr), 1);
    for (const Case& c : cases) {
        // The row is set directly, so a case does not depend on where the one before it ended.
        g_Keyboard.selected = c.from;
        EXPECT_EQ(Frame(c.direction), KEYBOARD_OPEN);
        EXPECT_EQ(g_Keyboard.selected, c.to) << "from row " << c.from;
    }
    // A move skips the rest of that controller's input.
    g_Keyboard.selected = RowOf(u'q');
    // The highlight goes from "q" to "w", and the CROSS of the same frame types neither letter.
    Frame(kRight | kCross);
    EXPECT_EQ(g_Keyboard.selected, RowOf(u'w'));
    EXPECT_EQ(Text(), u"");
}

TEST_F(Keyboard, KeysTypeShiftDeleteOrDoNothing)
{
    ASSERT_EQ(Keyboard_Open(buffer, 16, 1, nullptr), 1);
    // Puts the highlight on a row and presses CROSS there. The 20 idle frames last a third of a
    // second, longer than the quarter second of a flash.
    const auto press = [&](int row, uint32_t held = 0) {
        g_Keyboard.selected = row;
        Frame(kCross, held);
        // Let the key's flash run out.
        for (int i = 0; i < 20; ++i)
            Frame(0);
    };
    press(RowOf(u'q'));
    press(kKeyboardShiftRow);
    press(RowOf(u'q'));
    press(RowOf(u'q'));
    EXPECT_EQ(Text(), u"qQq") << "a latched Shift is used up by one character";
    press(kKeyboardCapsRow);
    press(RowOf(u'a'));
    // Caps shifts signs as well as letters, so the "[" key gives "{".
    press(RowOf(u'['));
    EXPECT_EQ(Text(), u"qQqA{") << "Caps stays on";
    press(kKeyboardCapsRow);
    press(RowOf(u'a'));
    press(RowOf(u'a'), kL1);
    EXPECT_EQ(Text(), u"qQqA{aA") << "L1 held shifts";
    for (int row : {16, 15, 30, 44, 57})
        press(row);
    EXPECT_EQ(Text(), u"qQqA{aA") << "Tab and the arrow keys do nothing";
    EXPECT_EQ(Keyboard_IsOpen(), 1);
    // Row 14 is Del and takes the capital "A"; CIRCLE then takes the "a" before it, leaving five
    // characters.
    press(14);
    Frame(kCircle);
    EXPECT_EQ(Text(), u"qQqA{");
    EXPECT_EQ(g_Keyboard.length, 5);
    // The same key pressed in two frames in a row types twice; two
    // controllers on it in one frame type once.
    g_Keyboard.selected = RowOf(u'z');
    Frame(kCross);
    Frame(kCross);
    EXPECT_EQ(Text(), u"qQqA{zz");
    for (int i = 0; i < 20; ++i)
        Frame(0);
    pads = Pads{};
    pads.present = {0, 3};
    // Both pads press in frame 0 and a single update reads them, so the text grows by one "z" and
    // not two.
    pads.pressed[{0, 0}] = kCross;
    pads.pressed[{0, 3}] = kCross;
    Keyboard_Update(1.0f / 60.0f);
    EXPECT_EQ(Text(), u"qQqA{zzz");
}

TEST_F(Keyboard, TheTextKeepsToItsLimitAndItsAllowedCharacters)
{
    // "-" and ";" are refused and take up no room, so a, b and c fill the three places. What
    // follows is turned away because the text is full.
    ASSERT_EQ(Keyboard_Open(buffer, 3, 1, g_KeyboardNameCharacters), 1);
    for (char16_t c : std::u16string(u"a-b;c'dE"))
        Keyboard_InsertChar(c);
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(g_Keyboard.length, 3);
    // An empty list differs from a null one: null filters nothing, which is how "{" could be typed
    // in the test before.
    ASSERT_EQ(Keyboard_Open(buffer, 16, 1, u""), 1);
    Keyboard_InsertChar(u'a');
    EXPECT_EQ(Text(), u"") << "an empty list admits nothing";
    ASSERT_EQ(Keyboard_Open(buffer, 16, 1, g_KeyboardOnlineCharacters), 1);
    for (char16_t c : std::u16string(u"a-b;c'd\\\"{"))
        Keyboard_InsertChar(c);
    // Nine of the ten characters pass; "{" is not in the online list.
    EXPECT_EQ(Text(), u"a-b;c'd\\\"");
    // Deleting at an empty text only plays the sound.
    ASSERT_EQ(Keyboard_Open(buffer, 16, 1, nullptr), 1);
    EXPECT_EQ(Frame(kCircle), KEYBOARD_OPEN);
    EXPECT_EQ(g_Keyboard.length, 0);
}

TEST_F(Keyboard, ButtonsPressedTogetherTakeTheLaterAction)
{
    std::memcpy(buffer, u"Ab", 6);
    struct Case {
        uint32_t pressed;
        int answer;
        std::u16string text;
    } cases[] = {
        {kStart | kCircle, KEYBOARD_OPEN, u"A"},             // circle over start
        {kCircle | kTriangle, KEYBOARD_CANCELLED, u"Ab"},    // triangle over circle
        {kTriangle | kCross, KEYBOARD_OPEN, u"Abq"},         // cross over triangle (on "q")
    };
    for (const Case& c : cases) {
        // The text is written anew because the first case deletes from it and the third adds to
        // it.
        std::memcpy(buffer, u"Ab", 6);
        ASSERT_EQ(Keyboard_Open(buffer, 16, 0, nullptr), 1);
        g_Keyboard.selected = RowOf(u'q');
        EXPECT_EQ(Frame(c.pressed), c.answer);
        EXPECT_EQ(Text(), c.text);
    }
    // Accepting consumes CROSS and START, cancelling TRIANGLE, CIRCLE and CROSS.
    ASSERT_EQ(Keyboard_Open(buffer, 16, 0, nullptr), 1);
    EXPECT_EQ(Frame(kStart), KEYBOARD_ACCEPTED);
    EXPECT_EQ(pads.consumed, (std::vector<std::pair<int, uint32_t>>{{0, kCross | kStart}}));
    ASSERT_EQ(Keyboard_Open(buffer, 16, 0, nullptr), 1);
    EXPECT_EQ(Frame(kTriangle), KEYBOARD_CANCELLED);
    EXPECT_EQ(pads.consumed, (std::vector<std::pair<int, uint32_t>>{{0, kTriangle | kCircle | kCross}}));
}

TEST_F(Keyboard, AKeyPressFlashesForAQuarterSecondAndALatchedKeyStays)
{
    ASSERT_EQ(Keyboard_Open(buffer, 16, 1, nullptr), 1);
    g_Keyboard.selected = RowOf(u'k');
    Frame(kCross);
    // The full 0.25 is still there after the frame of the press, so that frame's own time is not
    // taken off it.
    EXPECT_FLOAT_EQ(g_KeyboardKeys[RowOf(u'k')].flashTimer, 0.25f);
    g_Keyboard.selected = kKeyboardCapsRow;
    Frame(kCross);
    // 30 updates of 0.01 make 0.3 seconds, just past the flash of "k".
    for (int i = 0; i < 30; ++i)
        Keyboard_Update(0.01f);
    EXPECT_LE(g_KeyboardKeys[RowOf(u'k')].flashTimer, 0.0f);
    EXPECT_GT(g_KeyboardKeys[kKeyboardCapsRow].flashTimer, 5.0f);
}

// ---------------------------------------------------------------------------
// Pictures on the default data set

class KeyboardPictures : public shelltest::ShellPictures {
protected:
    void TearDown() override
    {
        // The record holds a font and a text pointer, so it is cleared before the base class
        // starts its own clean-up.
        std::memset(&g_Keyboard, 0, sizeof g_Keyboard);
        shelltest::ShellPictures::TearDown();
    }
};

TEST_F(KeyboardPictures, ALongTextShowsItsTailAndDeletingBringsItBack)
{
    // Room for the limit of 60 characters and the terminator.
    char16_t text[64] = {};
    ASSERT_EQ(Keyboard_Open(text, 60, 1, nullptr), 1);
    ASSERT_NE(g_Keyboard.font, nullptr) << "the font help";
    for (int i = 0; i < 60; ++i)
        Keyboard_InsertChar(u'W');
    // The text has scrolled, and this must hold before the character ahead of firstVisible is read
    // further down.
    ASSERT_GT(g_Keyboard.firstVisible, text);
    const auto width = [](const char16_t* s) {
        return ZkFont_GetStringWidth(g_Keyboard.font, reinterpret_cast<const uint16_t*>(s));
    };
    // Two measurements pin the start of the visible part: from here the text fits, and with one
    // more "W" in front it does not.
    EXPECT_LT(width(g_Keyboard.firstVisible), kKeyboardFieldWidth);
    EXPECT_GE(width(g_Keyboard.firstVisible - 1), kKeyboardFieldWidth) << "the longest tail that fits";
    const char16_t* before = g_Keyboard.firstVisible;
    // Row 14 is Del. With one "W" fewer there is room for an earlier one, so the visible part
    // starts further left.
    g_Keyboard.selected = 14;
    Keyboard_SetServices(&kScripted);
    Pads pads;
    s_pads = &pads;
    pads.pressed[{0, 0}] = kCross;
    Keyboard_Update(0.0f);
    EXPECT_LT(g_Keyboard.firstVisible, before);
    // The script is local to this test, so neither the services nor the pointer to it may stay
    // behind.
    Keyboard_SetServices(nullptr);
    s_pads = nullptr;
}

TEST_F(KeyboardPictures, TheKeyboardShowsItsPictureTheHighlightTheFlashesAndTheField)
{
    ASSERT_NE(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "keyboard1a"), nullptr);
    ASSERT_NE(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "keyboard1b"), nullptr);
    char16_t text[17] = u"Joe 7";
    ASSERT_EQ(Keyboard_Open(text, 16, 0, nullptr), 1);
    // The values that change with time are set by hand, so the picture comes out the same on each
    // run.
    g_Keyboard.flashColour = 0x202020u;
    g_Keyboard.blinkTime = 0.4f;
    g_Keyboard.selected = RowOf(u'g');
    g_KeyboardKeys[kKeyboardCapsRow].flashTimer = 1e8f;
    g_KeyboardKeys[RowOf(u'p')].flashTimer = 0.25f;
    GsPicture pic;
    Frame(&shell->view2D, [&] { Keyboard_Draw(36, 112); });
    Gs_ReadDisplay(&pic);
    // A key cap of the picture, the white highlight's top-left bracket
    // round "g" and the field's cursor behind the text.
    const KeyboardKey& g = g_KeyboardKeys[RowOf(u'g')];
    const std::array<int, 3> bracket = Shown(pic, g.x + 34 - 21, g.y + 120 - 15);
    // The three channels together must pass 600 of 765, an average above 200.
    EXPECT_GT(bracket[0] + bracket[1] + bracket[2], 3 * 200) << "the white outline";
    EXPECT_GOLDEN_PICTURE(pic, "keyboard_open.png");
    // Masked, the field shows stars: the cursor stands where five of them end.
    g_Keyboard.masked = 1;
    GsPicture masked;
    Frame(&shell->view2D, [&] { Keyboard_Draw(36, 112); });
    Gs_ReadDisplay(&masked);
    // This says only that the two pictures differ; no golden picture is kept for the masked field.
    EXPECT_NE(goldentest::PixelHash(masked.rgb), goldentest::PixelHash(pic.rgb));
}

} // namespace
