// Dialog boxes from a small written definition set: the pad's presses
// answer each type, the open stack's limits and handles, the text and state
// calls, and what loading refuses or mends in damaged contents. Also the
// button glyph table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/core/Input.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellInfoBar.h"
#include "lib/shell_writer.h"
#include "shell/shell_fixture.h"

namespace {

// The d-pad's bits; the input manager turns them into the menu directions.
constexpr uint32_t kUp = 1u << 4, kRight = 1u << 5, kDown = 1u << 6, kLeft = 1u << 7;
constexpr uint32_t kStart = 1u << 3, kTriangle = 1u << 12, kCross = 1u << 14;

const char kSource[] = R"(
[0]
type = 0
heading = The card is full.
button1 = OK
[1]
type = 1
heading = Quit?
button1 = Yes
button2 = No
colour = 1,2,3,255
[2]
type = 2
button1 = Overwrite
button2 = Cancel
[3]
type = 3
item = Easy
item = Hard|disabled
item = Harder
item = Hardest
[4]
type = 4
item = Fouls
item = Out of bounds
item = Shot clock
button1 = Done
button2 = Cancel
[5]
type = 5
item = Cross shoots
button1 = OK
button2 = Back
)";

struct Answer {
    int answer, type, count;
    std::vector<int> states;
};

struct Heard {
    std::vector<Answer> answers;
    std::vector<int> toggles;   // item, then its new state
};

void OnAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data)
{
    auto* heard = static_cast<Heard*>(data);
    heard->answers.push_back({answer, type, count, states ? std::vector<int>(states, states + count) : std::vector<int>{}});
}

void OnToggle(int32_t item, int32_t, const int32_t* states, void* data)
{
    auto* heard = static_cast<Heard*>(data);
    heard->toggles.push_back(item);
    heard->toggles.push_back(states[item]);
}

std::vector<uint8_t> Contents(const std::string& source = kSource)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(DialogWriter_Build(source, &bytes, &error)) << error;
    return bytes;
}

class Dialogs : public testing::Test {
protected:
    void SetUp() override
    {
        Input_Init();
        const std::vector<uint8_t> bytes = Contents();
        ASSERT_EQ(Dialog_InitFromBytes(bytes.data(), uint32_t(bytes.size())), 1);
    }
    void TearDown() override
    {
        Dialog_CloseAll();
        Input_Init();
        Shell_HideInfoBarNow();
    }
    // One frame with the buttons down on controller c, then one with none.
    void Press(uint32_t buttons, int c = 0)
    {
        for (uint32_t b : {buttons, 0u}) {
            Input_SetLocalButtons(c, 1, b);
            Input_PublishLocalFrame(0, 0, 0);
            Input_Update(1.0f / 60.0f);
            Dialog_Update();
        }
    }
    int Open(int index, int controller = -1, int strip = 0)
    {
        return Dialog_Open(index, controller, OnAnswer, &heard, OnToggle, &heard, strip);
    }
    Heard heard;
};

TEST_F(Dialogs, ThePadsPressesAnswerEachType)
{
    struct Case {
        const char* what;
        int index;
        std::vector<uint32_t> presses;
        int answer;
        int count;
        std::vector<int> states;
    };
    const Case cases[] = {
        {"message: Cross", 0, {kCross}, 0, 0, {}},
        {"message: Start", 0, {kStart}, 0, 0, {}},
        {"message: Triangle", 0, {kTriangle}, 1, 0, {}},
        {"two buttons: Cross at once", 1, {kCross}, 0, 0, {}},
        {"two buttons: right then Cross", 1, {kRight, kCross}, 1, 0, {}},
        {"two buttons: right twice wraps", 1, {kRight, kRight, kCross}, 0, 0, {}},
        {"two buttons: left wraps to the end", 1, {kLeft, kCross}, 1, 0, {}},
        {"two buttons: up and down do not move", 1, {kDown, kCross}, 0, 0, {}},
        {"two buttons: Triangle", 1, {kTriangle}, 1, 0, {}},
        {"swapped: Cross on the left (second) button", 2, {kCross}, 1, 0, {}},
        {"swapped: right then Cross", 2, {kRight, kCross}, 0, 0, {}},
        {"choice: down skips the disabled item", 3, {kDown, kCross}, 0, 4, {1, 2, 0, 1}},
        {"choice: up from the first wraps to the last", 3, {kUp, kCross}, 0, 4, {1, 2, 1, 0}},
        {"choice: Triangle", 3, {kTriangle}, 1, 0, {}},
        {"checkboxes: the second button after the three items", 4, {kDown, kDown, kDown, kDown, kCross}, 1, 3,
         {1, 1, 1}},
        {"checkboxes: the first button", 4, {kUp, kUp, kCross}, 0, 3, {1, 1, 1}},
        {"list: Cross", 5, {kDown, kCross}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard = {};
        const int handle = Open(c.index);
        ASSERT_GE(handle, 0);
        for (uint32_t p : c.presses)
            Press(p);
        ASSERT_EQ(heard.answers.size(), 1u);
        EXPECT_EQ(heard.answers[0].answer, c.answer);
        EXPECT_EQ(heard.answers[0].type, c.index);
        EXPECT_EQ(heard.answers[0].count, c.count);
        EXPECT_EQ(heard.answers[0].states, c.states);
        EXPECT_EQ(Dialog_GetTopHandle(), handle) << "answering leaves the dialog open";
        Dialog_Close();
    }
}

TEST_F(Dialogs, ACheckboxTogglesOnCrossAndTheCursorRunsOntoTheButtons)
{
    const int handle = Open(4);
    Press(kCross);
    EXPECT_TRUE(heard.answers.empty());
    EXPECT_EQ(heard.toggles, (std::vector<int>{0, 0})) << "item 0 checked";
    Press(kCross);
    EXPECT_EQ(heard.toggles, (std::vector<int>{0, 0, 0, 1})) << "and unchecked";
    Press(kDown);
    Press(kCross);
    for (uint32_t p : {kDown, kDown})
        Press(p);
    EXPECT_EQ(Dialog_GetCurrentItem(handle), 3) << "the first button";
    Press(kCross);
    ASSERT_EQ(heard.answers.size(), 1u);
    EXPECT_EQ(heard.answers[0].answer, 0);
    EXPECT_EQ(heard.answers[0].states, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(heard.toggles, (std::vector<int>{0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(Dialog_FindChosenItem(heard.answers[0].count, heard.answers[0].states.data()), 1);
}

TEST_F(Dialogs, OnlyTheDialogsControllerAnswersAndWithoutACallbackAnAnswerCloses)
{
    Open(1, 2);
    Input_SetLocalButtons(2, 1, 0);
    Press(kCross, 0);
    EXPECT_TRUE(heard.answers.empty()) << "controller 0 is not the dialog's";
    Press(kCross, 2);
    EXPECT_EQ(heard.answers.size(), 1u);
    Dialog_Close();
    ASSERT_GE(Dialog_Open(1, -1, nullptr, nullptr, nullptr, nullptr, 0), 0);
    Press(kCross);
    EXPECT_EQ(Dialog_GetOpenCount(), 0);
    ASSERT_GE(Dialog_Open(0, -1, nullptr, nullptr, nullptr, nullptr, 0), 0);
    Press(kTriangle);
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
}

TEST_F(Dialogs, EightOpenAtMostHandlesAreNeverReusedAndTheStripComesBack)
{
    std::vector<int> handles;
    for (int i = 0; i < kDialogNodeCount; ++i)
        handles.push_back(Open(i % 6, -1, i == kDialogNodeCount - 1));
    EXPECT_EQ(Open(0), -1) << "the ninth";
    EXPECT_EQ(Dialog_GetOpenCount(), 8);
    for (size_t i = 1; i < handles.size(); ++i)
        EXPECT_EQ(handles[i], handles[i - 1] + 1);
    Shell_SetInfoBarTargetY(300);
    EXPECT_EQ(Dialog_GetTopIndex(), 1);
    Dialog_Close();
    EXPECT_EQ(Shell_GetInfoBarTargetY(), kInfoBarShownY) << "the strip dialog closed";
    const int again = Open(0);
    EXPECT_EQ(again, handles.back() + 1);
    Dialog_CloseAll();
    Dialog_Close();   // none open: only a message
    EXPECT_EQ(Dialog_GetTopIndex(), -1);
    EXPECT_EQ(Open(kDialogCount), -1);
    EXPECT_EQ(Open(-1), -1);
}

TEST_F(Dialogs, TextsAreTemplatesAndBoundedDisplayCopies)
{
    const int handle = Open(1);
    const char* text = "unset";
    EXPECT_EQ(Dialog_GetText(-1, kDialogSlotHeading, &text), -1);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(Dialog_GetText(handle + 100, kDialogSlotHeading, &text), 0);
    EXPECT_EQ(Dialog_GetText(handle, 0, &text), 0) << "no item text";
    EXPECT_EQ(Dialog_GetText(handle, 11, &text), 0);
    ASSERT_EQ(Dialog_GetText(handle, kDialogSlotHeading, &text), 1);
    EXPECT_STREQ(text, "Quit?");

    Dialog_SetText(handle, kDialogSlotHeading, "Quit now?");
    EXPECT_STREQ(Dialog_GetShownText(handle, kDialogSlotHeading), "Quit now?");
    ASSERT_EQ(Dialog_GetText(handle, kDialogSlotHeading, &text), 1);
    EXPECT_STREQ(text, "Quit?") << "the template stays";

    const std::string longText(200, 'x');
    Dialog_SetText(handle, 0, longText.c_str());
    EXPECT_EQ(std::string(Dialog_GetShownText(handle, 0)), std::string(79, 'x'));
    EXPECT_STREQ(Dialog_GetShownText(handle, 1), "") << "the next item is untouched";
    Dialog_SetText(handle, kDialogSlotButton1, longText.c_str());
    EXPECT_EQ(std::string(Dialog_GetShownText(handle, kDialogSlotButton1)), std::string(23, 'x'));
    EXPECT_STREQ(Dialog_GetShownText(handle, kDialogSlotButton2), "No");
    Dialog_SetText(handle, 7, longText.c_str());
    EXPECT_EQ(std::string(Dialog_GetShownText(handle, 7)), std::string(79, 'x'));
    EXPECT_STREQ(Dialog_GetShownText(handle, kDialogSlotButton1), std::string(23, 'x').c_str());
    Dialog_SetText(handle, 12, "nowhere");
    Dialog_SetText(-1, 0, "nowhere");
    Dialog_Close();
    EXPECT_EQ(Dialog_GetShownText(handle, 0), nullptr) << "texts vanish with the dialog";
}

TEST_F(Dialogs, ItemStatesChangeOnlyOnListsAndOpeningResetsThem)
{
    const int buttons = Open(1);
    EXPECT_EQ(Dialog_SetItemState(buttons, 0, 0), -1);
    const int list = Open(3);
    EXPECT_EQ(Dialog_SetItemState(list, 2, 0), 1);
    EXPECT_EQ(Dialog_SetItemState(list, 2, 1), 0);
    EXPECT_EQ(Dialog_SetItemState(list, 1, 1), 2) << "the disabled one";
    EXPECT_EQ(Dialog_SetItemState(list, 4, 0), -1) << "past the count";
    EXPECT_EQ(Dialog_SetItemState(list, -1, 0), -1);
    Dialog_SetItemState(list, 3, 0);
    Dialog_Close();
    const int again = Open(3);
    EXPECT_EQ(Dialog_GetItemState(again, 3), 1) << "a fresh copy of the definition";
    EXPECT_EQ(Dialog_GetItemState(again, 1), 2);
    const int32_t states[] = {1, 2, 0, 0};
    EXPECT_EQ(Dialog_FindChosenItem(4, states), 2);
    EXPECT_EQ(Dialog_FindChosenItem(2, states), -1);
    EXPECT_EQ(Dialog_GetItemCount(4), 3);
    EXPECT_EQ(Dialog_GetItemCount(47), 0);
}

TEST_F(Dialogs, DamagedContentsAreRefusedOrMended)
{
    std::vector<uint8_t> bytes = Contents();
    ASSERT_EQ(bytes.size(), 4u + 77080u);
    EXPECT_EQ(Dialog_InitFromBytes(bytes.data(), uint32_t(bytes.size() - 1)), 0) << "one byte short";
    EXPECT_EQ(Dialog_GetItemCount(3), 0) << "nothing kept from refused contents";
    EXPECT_EQ(Dialog_InitFromBytes(nullptr, 0), 0);

    // Definition 3: a count of 9, colour words with high bytes, and a heading
    // that fills its field without an end.
    uint8_t* def = bytes.data() + 4 + 3 * sizeof(DialogDef);
    const int32_t nine = 9;
    std::memcpy(def + offsetof(DialogDef, itemCount), &nine, 4);
    const uint32_t colour = 0x12345678u;
    std::memcpy(def + offsetof(DialogDef, red), &colour, 4);
    std::memset(def, 'h', kDialogTextSize);
    std::memset(def + offsetof(DialogDef, shownHeading), 'h', kDialogTextSize);
    const int32_t present = 1;
    std::memcpy(def + offsetof(DialogDef, textPresent) + 4 * kDialogSlotHeading, &present, 4);
    uint8_t* def4 = bytes.data() + 4 + 4 * sizeof(DialogDef);
    const int32_t negative = -5;
    std::memcpy(def4 + offsetof(DialogDef, itemCount), &negative, 4);
    ASSERT_EQ(Dialog_InitFromBytes(bytes.data(), uint32_t(bytes.size())), 1);
    EXPECT_EQ(Dialog_GetItemCount(3), 8);
    EXPECT_EQ(Dialog_GetItemCount(4), 0);
    EXPECT_EQ(Dialog_GetDef(3)->red, 0x78u);
    EXPECT_EQ(Dialog_GetDef(1)->alpha, 255u);
    const int handle = Open(3);
    const char* text = nullptr;
    ASSERT_EQ(Dialog_GetText(handle, kDialogSlotHeading, &text), 1);
    EXPECT_EQ(std::string(text), std::string(79, 'h'));
    for (uint32_t p : {kUp, kUp, kDown})
        Press(p);
    EXPECT_GE(Dialog_GetCurrentItem(handle), 0);
    EXPECT_LT(Dialog_GetCurrentItem(handle), 8);
}

TEST(DialogWriter, RefusesWhatTheDefinitionsCannotHold)
{
    const struct {
        const char* source;
        const char* what;
    } cases[] = {
        {"[47]\ntype = 1\n", "index past 46"},
        {"[1]\n[1]\n", "an index twice"},
        {"[x]\n", "no index"},
        {"[1]\ntype = 6\n", "type 6"},
        {"[1]\nitem = a\nitem = b\nitem = c\nitem = d\nitem = e\nitem = f\nitem = g\nitem = h\nitem = i\n",
         "a ninth item"},
        {"[1]\nbutton1 = 123456789012345678901234\n", "a 24-character button"},
        {"[1]\ncolour = 1,2,3\n", "a colour of three channels"},
        {"[1]\nsize = 3\n", "an unknown key"},
        {"type = 1\n", "a line before the first section"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_FALSE(DialogWriter_Build(c.source, &out, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(DialogWriter_Build("[0]\nbutton1 = 12345678901234567890123\nheading = " + std::string(79, 'a') + "\n",
                                   &out, &error))
        << error;
    uint32_t word = 0;
    std::memcpy(&word, out.data(), 4);
    EXPECT_EQ(word, 47u);
}

TEST(ButtonGlyphs, TheTableGivesSizesAndNamesGiveIndices)
{
    const struct {
        int glyph;
        int width, height;
        const char* name;
    } sizes[] = {{0, 20, 20, "select1_button"}, {2, 23, 12, "select3_button"}, {5, 23, 15, "advance_button"},
                 {7, 0, 0, ""},  {12, 24, 17, "l_graphictrigger"}, {18, 44, 15, "lr_trigger"},
                 {19, 28, 28, "dpad"}, {20, 42, 22, "lr_cstick"}, {22, 22, 27, "jstick2"},
                 {23, 0, 0, ""}, {-1, 0, 0, ""}};
    for (const auto& s : sizes) {
        EXPECT_EQ(Shell_GetButtonGlyphWidth(s.glyph), s.width) << s.glyph;
        EXPECT_EQ(Shell_GetButtonGlyphHeight(s.glyph), s.height) << s.glyph;
        EXPECT_STREQ(Shell_GetButtonGlyphName(s.glyph), s.name) << s.glyph;
    }
    EXPECT_EQ(Shell_GetButtonGlyph(7), nullptr);
    EXPECT_EQ(Shell_GetButtonGlyph(23), nullptr);
    Shell_DrawButtonGlyph(7, 0.0f, 0.0f);
    const struct {
        const char* name;
        int glyph;
    } names[] = {{"BUTTON_SELECT", 0},     {"BUTTON_SELECT2", 1},     {"BUTTON_HELP", 3},
                 {"BUTTON_DOWN", 9},       {"BUTTON_L_TRIGGER", 10},  {"BUTTON_L2_TRIGGER", 14},
                 {"BUTTON_R2_TRIGGER", 15}, {"BUTTON_LR_TRIGGER", 18}, {"BUTTON_LR_CSTICK", 20},
                 {"BUTTON_JSTICK", -1},    {"button_select", -1},     {"", -1}};
    for (const auto& n : names)
        EXPECT_EQ(Dialog_GetGlyphIndex(n.name), n.glyph) << n.name;
    EXPECT_EQ(Dialog_GetGlyphIndex(nullptr), -1);
}

} // namespace

namespace {

class DialogsOverScreens : public shelltest::ShellScreens {
protected:
    void SetUp() override
    {
        shelltest::ShellScreens::SetUp();
        Input_Init();
        const std::vector<uint8_t> bytes = Contents();
        ASSERT_EQ(Dialog_InitFromBytes(bytes.data(), uint32_t(bytes.size())), 1);
    }
    void TearDown() override
    {
        Dialog_CloseAll();
        Input_Init();
        shelltest::ShellScreens::TearDown();
    }
    void Frame(uint32_t buttons)
    {
        Input_SetLocalButtons(0, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(shell, 1.0f / 60.0f);
    }
};

TEST_F(DialogsOverScreens, AnOpenDialogTakesTheFramesPadInPlaceOfTheScreen)
{
    Stack({0});
    Frame(kCross);
    EXPECT_EQ(Take(), (shelltest::Events{"0:update", "0:input#0"})) << "no dialog: the screen hears the pad";
    Frame(0);
    Take();
    Heard heard;
    Dialog_Open(1, -1, OnAnswer, &heard, nullptr, nullptr, 0);
    Frame(kCross);
    EXPECT_EQ(Take(), shelltest::Events{}) << "neither the update event nor the press reaches the screen";
    ASSERT_EQ(heard.answers.size(), 1u);
    EXPECT_EQ(heard.answers[0].answer, 0);
    Dialog_Close();
    Frame(0);
    EXPECT_EQ(Take(), shelltest::Events{"0:update"});
}

} // namespace
