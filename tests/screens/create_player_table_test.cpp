// The player creator's attribute table: every row's field, range, stepping,
// wrapping and label, the bytes no row may touch, the screen's bounds on the
// ratings, and the looks from elsewhere than the editor (bytes beyond a
// label list, values outside a row's range) that still show a label and
// step back into the range.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/data/DataTypes.h"
#include "Game/screens/CreatePlayer.h"

namespace {

// Keeps the low byte of each character, which is enough for the plain ASCII labels here. A null
// text gives the same empty string as an empty one.
std::string Narrow(const ZkWChar* w)
{
    std::string s;
    for (int i = 0; w && w[i]; ++i)
        s += char(w[i]);
    return s;
}

// Finds a row by its exact name, so the tests don't depend on the order within a page. An unknown
// page or name gives null, which most callers assert against before using the row.
const CreatePlayerAttribute* Row(int page, const char* name)
{
    const CreatePlayerAttribute* t = CreatePlayer_GetPage(page);
    for (int i = 0; t && i < CreatePlayer_CountRows(t); ++i)
        if (std::strcmp(t[i].name, name) == 0)
            return &t[i];
    return nullptr;
}

// The record and its names at addresses that fit the record's 4-byte fields.
PlayerRecord s_player;
// Sixteen characters and the terminator.
ZkWChar s_first[17];
ZkWChar s_last[17];

class CreatePlayerTable : public testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from a zeroed record because s_player is shared by all of them and
        // keeps what the last one wrote.
        std::memset(static_cast<void*>(&p), 0, sizeof p);
        // Six bytes are two 16-bit characters and their 16-bit terminator.
        std::memcpy(s_first, u"Al", 6);
        std::memcpy(s_last, u"Bo", 6);
        p.firstName = s_first;
        p.lastName = s_last;
        p.height = 72;
        // The rows' functions take no arguments and work on whichever record was set last, so this
        // has to come before any row is used.
        CreatePlayer_SetPlayer(&p);
    }
    void TearDown() override { CreatePlayer_SetPlayer(nullptr); }

    // Gives a writable reference to a raw byte of the record, so a test can store values that no
    // row would produce. It is unsigned; tests that expect negative values cast it to int8_t.
    uint8_t& Byte(int offset) { return reinterpret_cast<uint8_t*>(&p)[offset]; }
    std::string Shown(const CreatePlayerAttribute* r) { return Narrow(r->get().text); }

    // Every byte of the record but the field's is as before.
    void ExpectOnlyFieldChanged(const PlayerRecord& before, int offset, int size)
    {
        const uint8_t* a = reinterpret_cast<const uint8_t*>(&before);
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&p);
        // The field covers offset up to, but not including, offset + size; every byte outside that
        // span is compared.
        for (int i = 0; i < int(sizeof p); ++i)
            if (i < offset || i >= offset + size) {
                EXPECT_EQ(a[i], b[i]) << "byte " << i << " changed";
            }
    }

    PlayerRecord& p = s_player;
};

TEST_F(CreatePlayerTable, FourPagesOfRowsEachEndedAndTitled)
{
    const char* const titles[] = {"Edit", "Appearance", "Accessories", "Attributes"};
    const int rows[] = {6, 21, 12, 18};
    for (int page = 0; page < kCreatePlayerPageCount; ++page) {
        SCOPED_TRACE(page);
        EXPECT_STREQ(g_CreatePlayerPageTitles[page], titles[page]);
        const CreatePlayerAttribute* t = CreatePlayer_GetPage(page);
        ASSERT_EQ(CreatePlayer_CountRows(t), rows[page]);
        // The row just past the counted ones is the end mark. Its name and functions are null, so
        // code that walks a page must stop at it before calling anything.
        const CreatePlayerAttribute& end = t[rows[page]];
        EXPECT_EQ(end.kind, CREATE_PLAYER_END);
        EXPECT_EQ(end.name, nullptr);
        EXPECT_EQ(end.next, nullptr);
        EXPECT_EQ(end.previous, nullptr);
        EXPECT_EQ(end.get, nullptr);
        for (int i = 0; i < rows[page]; ++i) {
            EXPECT_TRUE(t[i].next && t[i].previous && t[i].get) << t[i].name;
            EXPECT_GE(t[i].view, 0);
            EXPECT_LT(t[i].view, kCreatePlayerViewCount);
        }
    }
    // The title list is one entry longer than the number of pages, and that last entry is null.
    EXPECT_EQ(g_CreatePlayerPageTitles[kCreatePlayerPageCount], nullptr) << "the text bar's list ends";
    EXPECT_EQ(CreatePlayer_GetPage(4), nullptr);
    EXPECT_EQ(CreatePlayer_GetPage(-1), nullptr);
    EXPECT_EQ(CreatePlayer_CountRows(nullptr), 0);
}

// Each text choice and slider on its byte: from its lowest value stepped up
// through the range back to the lowest, showing the labels in turn; down
// from the lowest to the highest; no other byte of the record touched.
struct ChoiceCase {
    int page;
    const char* name;
    // Byte offset into PlayerRecord.
    int offset;
    // Both ends are inclusive and read as signed bytes; Shades starts at -1, where the other rows
    // start at 0.
    int lo, hi;
    int view;
    std::vector<const char*> labels;   // at lo, lo + 1, ..., hi
};

TEST_F(CreatePlayerTable, TextChoicesWrapThroughTheirLabelsOnTheirOwnByte)
{
    const std::vector<ChoiceCase> cases = {
        {0, "Position", 38, 0, 4, 0, {"PG", "SG", "SF", "PF", "C"}},
        {0, "Best Hand", 41, 0, 1, 0, {"Left", "Right"}},
        {1, "Face", 91, 0, 11, 2, {"Face 1", "Face 2", "Face 3", "Face 4", "Face 5", "Face 6", "Face 7", "Face 8",
                                   "Face 9", "Face 10", "Face 11", "Face 12"}},
        {1, "Skin Color", 90, 0, 7, 2, {"Skin 1", "Skin 2", "Skin 3", "Skin 4", "Skin 5", "Skin 6", "Skin 7", "Skin 8"}},
        {1, "Muscle Tone", 97, 0, 2, 3, {"Ripped", "Buff", "Normal"}},
        {1, "Hair Style", 81, 0, 19, 2, {"Hair Style 1", "Hair Style 2", "Hair Style 3", "Hair Style 4",
                                         "Hair Style 5", "Hair Style 6", "Hair Style 7", "Hair Style 8",
                                         "Hair Style 9", "Hair Style 10", "Hair Style 11", "Hair Style 12",
                                         "Hair Style 13", "Hair Style 14", "Hair Style 15", "Hair Style 16",
                                         "Hair Style 17", "Hair Style 18", "Hair Style 19", "Hair Style 20"}},
        {1, "Hair Color", 92, 0, 3, 2, {"Black", "Brown", "Red", "Blond"}},
        {1, "Hair Cut", 93, 0, 7, 2, {"None", "Hair Cut 1", "Hair Cut 2", "Hair Cut 3", "Hair Cut 4", "Hair Cut 5",
                                      "Hair Cut 6", "Hair Cut 7"}},
        {1, "Beard", 94, 0, 7, 2, {"None", "Beard Style 1", "Beard Style 2", "Beard Style 3", "Beard Style 4",
                                   "Beard Style 5", "Beard Style 6", "Beard Style 7"}},
        {1, "Moustache", 95, 0, 7, 2, {"None", "Moustache 1", "Moustache 2", "Moustache 3", "Moustache 4",
                                       "Moustache 5", "Moustache 6", "Moustache 7"}},
        {1, "Goatee", 96, 0, 7, 2, {"None", "Goatee 1", "Goatee 2", "Goatee 3", "Goatee 4", "Goatee 5", "Goatee 6",
                                    "Goatee 7"}},
        {2, "Headband", 89, 0, 1, 2, {"None", "Yes"}},
        {2, "Shades", 86, -1, 7, 2, {"None", "Shades 1", "Shades 2", "Shades 3", "Shades 4", "Shades 5", "Shades 6",
                                     "Shades 7", "Shades 8"}},
        {2, "Left Wrist", 103, 0, 1, 3, {"None", "Band"}},
        {2, "Left Forearm", 110, 0, 1, 3, {"None", "Pad"}},
        {2, "Left Elbow", 106, 0, 1, 3, {"None", "Pad"}},
        {2, "Left Upper Arm", 100, 0, 1, 3, {"None", "Pad"}},
        {2, "Right Wrist", 105, 0, 1, 4, {"None", "Band"}},
        {2, "Right Forearm", 111, 0, 1, 4, {"None", "Pad"}},
        {2, "Right Elbow", 107, 0, 1, 4, {"None", "Pad"}},
        {2, "Right Upper Arm", 101, 0, 1, 4, {"None", "Pad"}},
        {2, "Socks Height", 98, 0, 3, 0, {"None", "Short", "Medium", "Long"}},
        {2, "T-Shirt Type", 84, 0, 2, 0, {"None", "Short", "Long"}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CreatePlayerAttribute* r = Row(c.page, c.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, CREATE_PLAYER_TEXT);
        EXPECT_EQ(r->view, c.view);
        // Bounds of -1 and -1 mean the row has none: it wraps by itself, and the screen's step
        // functions call it whatever its value.
        EXPECT_EQ(r->minimum, -1);
        EXPECT_EQ(r->maximum, -1);
        // Checks the case table itself, since the loop below indexes labels by v - lo.
        ASSERT_EQ(int(c.labels.size()), c.hi - c.lo + 1);
        // A lowest value of -1 is stored as 0xff and reads back as -1 through int8_t.
        Byte(c.offset) = uint8_t(c.lo);
        const PlayerRecord before = p;
        // Label i belongs to value lo + i. For Shades, -1 shows "None", 0 shows "Shades 1" and 7
        // shows "Shades 8". The step after the highest value wraps, which the check after the loop
        // relies on.
        for (int v = c.lo; v <= c.hi; ++v) {
            EXPECT_EQ(int(int8_t(Byte(c.offset))), v);
            EXPECT_EQ(Shown(r), c.labels[size_t(v - c.lo)]);
            r->next();
        }
        EXPECT_EQ(int(int8_t(Byte(c.offset))), c.lo) << "up from the highest gives the lowest";
        r->previous();
        EXPECT_EQ(int(int8_t(Byte(c.offset))), c.hi) << "down from the lowest gives the highest";
        r->previous();
        EXPECT_EQ(int(int8_t(Byte(c.offset))), c.hi - 1);
        // Two steps up from hi - 1 pass hi and wrap to lo, so the row crosses its upper end once
        // more before the other bytes are compared.
        r->next();
        r->next();
        ExpectOnlyFieldChanged(before, c.offset, 1);
    }
}

TEST_F(CreatePlayerTable, SlidersMoveOneStepAndStopAtTheEnds)
{
    const struct {
        const char* name;
        int offset, view;
    } cases[] = {{"Ears", 112, 2},  {"Nose", 113, 2},  {"Mouth", 114, 2},  {"Chin", 115, 2},
                 {"Head Shape", 116, 2}, {"Neck", 117, 2}, {"Waist", 118, 0}, {"Thighs", 119, 0},
                 {"Calves", 120, 0}, {"Arms", 122, 0}, {"Forearms", 123, 0}, {"Hands", 99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CreatePlayerAttribute* r = Row(1, c.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, CREATE_PLAYER_SLIDER);
        EXPECT_EQ(r->view, c.view);
        Byte(c.offset) = 0;
        const PlayerRecord before = p;
        // The fraction is the value's place between -20 and 20, (value + 20) / 40, so a stored 0
        // shows a half-filled bar.
        EXPECT_FLOAT_EQ(r->get().fraction, 0.5f);
        // Twenty steps reach the end; the other five show that a slider stays there instead of
        // wrapping as the text rows do.
        for (int i = 0; i < 25; ++i)
            r->next();
        EXPECT_EQ(int8_t(Byte(c.offset)), 20) << "20 does not move up";
        EXPECT_FLOAT_EQ(r->get().fraction, 1.0f);
        // The way from 20 down to -20 takes 40 steps, and the last five must leave the byte alone.
        for (int i = 0; i < 45; ++i)
            r->previous();
        EXPECT_EQ(int8_t(Byte(c.offset)), -20) << "-20 does not move down";
        EXPECT_FLOAT_EQ(r->get().fraction, 0.0f);
        r->next();
        EXPECT_EQ(int8_t(Byte(c.offset)), -19);
        // One step above the lowest value is 1 / 40 of the bar.
        EXPECT_FLOAT_EQ(r->get().fraction, 0.025f);
        ExpectOnlyFieldChanged(before, c.offset, 1);
    }
}

TEST_F(CreatePlayerTable, JerseyNumbersSkipDigitsAboveFive)
{
    const CreatePlayerAttribute* r = Row(0, "Jersey Number");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->view, 1);
    p.jersey = 0;
    std::vector<int> up;
    for (int i = 0; i < 8; ++i) {
        up.push_back(p.jersey);
        r->next();
    }
    // Both digits run from 0 to 5, so the number after 5 is 10, and 55 is the highest before the
    // wrap to 0.
    EXPECT_EQ(up, (std::vector<int>{0, 1, 2, 3, 4, 5, 10, 11}));
    const struct {
        int from;
        bool upwards;
        int to;
    } steps[] = {{55, true, 0}, {45, true, 50}, {5, true, 10}, {0, false, 55}, {10, false, 5}, {50, false, 45},
                 {12, false, 11}};
    // The cases cover a carry (45 up to 50), a borrow (10 down to 5), both wraps between 0 and 55,
    // and a plain step inside a group of ten (12 down to 11).
    for (const auto& s : steps) {
        p.jersey = uint8_t(s.from);
        (s.upwards ? r->next : r->previous)();
        EXPECT_EQ(p.jersey, s.to) << s.from << (s.upwards ? " up" : " down");
    }
    // Values from 100 up stand for numbers written with a leading zero: 100 shows "00" and 107
    // shows "07". That keeps "00" distinct from a stored 0, which shows "0".
    const struct {
        int value;
        const char* shown;
    } shown[] = {{0, "0"}, {5, "5"}, {10, "10"}, {55, "55"}, {100, "00"}, {107, "07"}};
    for (const auto& s : shown) {
        p.jersey = uint8_t(s.value);
        EXPECT_EQ(Shown(r), s.shown) << s.value;
    }
}

TEST_F(CreatePlayerTable, HeightWrapsBetweenFourSixAndSevenSix)
{
    const CreatePlayerAttribute* r = Row(0, "Height");
    ASSERT_NE(r, nullptr);
    // Heights are stored in inches: 90 is 7 * 12 + 6 and 54 is 4 * 12 + 6, the two ends of the
    // range.
    p.height = 90;
    EXPECT_EQ(Shown(r), "7'6\"");
    r->next();
    EXPECT_EQ(p.height, 54);
    EXPECT_EQ(Shown(r), "4'6\"");
    r->previous();
    EXPECT_EQ(p.height, 90);
    p.height = 72;
    r->next();
    EXPECT_EQ(p.height, 73);
    EXPECT_EQ(Shown(r), "6'1\"");
    r->previous();
    // Two steps down from 73 pass 72 and end at 71, so steps inside the range move by one inch.
    r->previous();
    EXPECT_EQ(p.height, 71);
}

TEST_F(CreatePlayerTable, NamesShowTheRecordsTexts)
{
    EXPECT_EQ(Shown(Row(0, "First Name")), "Al");
    EXPECT_EQ(Shown(Row(0, "Last Name")), "Bo");
    // The row has to cope with a record whose name pointer is null. Narrow reads a null text and
    // an empty one alike, so either result satisfies this check.
    p.firstName = nullptr;
    EXPECT_EQ(Shown(Row(0, "First Name")), "") << "a deleted name shows nothing";
}

// The ratings on the screen's bounds: a press steps only inside the row's
// minimum and maximum; no other rating byte moves.
TEST_F(CreatePlayerTable, RatingsStepInsideTheirRowsBounds)
{
    const struct {
        const char* name;
        int offset, minimum, maximum;
    } cases[] = {
        {"Shooting (Close)", 55, 60, 95}, {"Shooting (Med.)", 56, 40, 95}, {"Shooting (3 Pt.)", 57, 5, 45},
        {"Free Throws", 58, 40, 95},      {"Layups", 59, 0, 95},           {"Dunking", 60, 5, 95},
        {"Ballhandling", 63, 50, 95},     {"Passing", 64, 5, 95},          {"Low Post Off.", 67, 50, 95},
        {"Low Post Def.", 68, 50, 95},    {"Defense", 69, 35, 95},         {"Blocking", 70, 35, 95},
        {"Stealing", 71, 10, 95},         {"Off. Rebounding", 73, 45, 95}, {"Def. Rebounding", 74, 50, 95},
        {"Speed", 75, 40, 95},            {"Stamina", 76, 65, 95},         {"Durability", 78, 50, 95},
    };
    // Keeps the table complete: a rating row added to the page without a case here fails at once.
    ASSERT_EQ(CreatePlayer_CountRows(CreatePlayer_GetPage(3)), int(sizeof cases / sizeof cases[0]));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CreatePlayerAttribute* r = Row(3, c.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, CREATE_PLAYER_NUMBER);
        EXPECT_EQ(r->view, 0);
        EXPECT_EQ(r->minimum, c.minimum);
        EXPECT_EQ(r->maximum, c.maximum);
        // Starting one above the minimum leaves room for exactly one step down; the second must be
        // refused.
        Byte(c.offset) = uint8_t(c.minimum + 1);
        const PlayerRecord before = p;
        // Number rows report their value in number, where text rows use text and sliders use
        // fraction.
        EXPECT_EQ(r->get().number, c.minimum + 1);
        // The return value tells whether the step was taken: 1 when the row was called, 0 when the
        // bound held it back.
        EXPECT_EQ(CreatePlayer_StepPrevious(r), 1);
        EXPECT_EQ(int8_t(Byte(c.offset)), c.minimum);
        EXPECT_EQ(CreatePlayer_StepPrevious(r), 0) << "the minimum does not move down";
        EXPECT_EQ(int8_t(Byte(c.offset)), c.minimum);
        // The same at the upper end, one below the maximum. The byte is set directly, and as it is
        // the row's own field the comparison with before still holds.
        Byte(c.offset) = uint8_t(c.maximum - 1);
        EXPECT_EQ(CreatePlayer_StepNext(r), 1);
        EXPECT_EQ(int8_t(Byte(c.offset)), c.maximum);
        EXPECT_EQ(CreatePlayer_StepNext(r), 0) << "the maximum does not move up";
        EXPECT_EQ(int8_t(Byte(c.offset)), c.maximum);
        ExpectOnlyFieldChanged(before, c.offset, 1);
    }
}

TEST_F(CreatePlayerTable, TheScreensStepsCallRowsWithoutBoundsUnconditionally)
{
    const CreatePlayerAttribute* hairCut = Row(1, "Hair Cut");
    // 7 is the highest hair cut the editor steps to, so the next step wraps to 0 and the one back
    // returns to 7. Both count as taken because the row has no bounds.
    Byte(93) = 7;
    EXPECT_EQ(CreatePlayer_StepNext(hairCut), 1);
    EXPECT_EQ(Byte(93), 0);
    EXPECT_EQ(Shown(hairCut), "None");
    EXPECT_EQ(CreatePlayer_StepPrevious(hairCut), 1);
    EXPECT_EQ(Byte(93), 7);
    EXPECT_EQ(CreatePlayer_StepNext(nullptr), 0);
    // Page 0 has six rows, so this points at its end mark, whose next and previous are null.
    const CreatePlayerAttribute* end = CreatePlayer_GetPage(0) + 6;
    EXPECT_EQ(CreatePlayer_StepNext(end), 0) << "a row without the function does nothing";
    EXPECT_EQ(CreatePlayer_StepPrevious(end), 0);
}

// Looks from a roster or a card rather than this editor: a byte beyond the
// label list shows the unknown label, and a step puts it back in range.
TEST_F(CreatePlayerTable, BytesBeyondTheLabelsShowTheUnknownLabelAndStepIntoRange)
{
    const struct {
        int page;
        const char* name;
        int offset;
        uint8_t stored;
        const char* shown;
        // From a value outside the range, up always gives the row's lowest and down its highest,
        // whichever side the value lies on: the goatee's 0x80 goes up to 0 and down to 7, not to
        // the nearer end.
        int up, down;   // the byte after a step (as the row's signedness reads it)
    } cases[] = {
        {0, "Position", 38, 9, "Other", 0, 4},
        {0, "Position", 38, 0xff, "Other", 0, 4},          // signed -1
        {0, "Best Hand", 41, 7, "Other", 0, 1},
        {1, "Face", 91, 0xff, "Other", 0, 11},             // unsigned 255
        {1, "Hair Style", 81, 0xff, "Other", 0, 19},       // signed -1
        {1, "Hair Style", 81, 20, "Other", 0, 19},
        {1, "Hair Cut", 93, 12, "Hair Cut 12", 0, 7},      // the list knows more than the editor steps
        {1, "Hair Cut", 93, 16, "Other", 0, 7},
        {1, "Hair Cut", 93, 0xc8, "Other", 0, 7},
        {1, "Beard", 94, 0xff, "Other", 0, 7},             // the roster's -1
        {1, "Moustache", 95, 15, "Moustache 15", 0, 7},
        {1, "Goatee", 96, 0x80, "Other", 0, 7},            // signed -128
        {2, "Headband", 89, 5, "Other", 0, 1},
        {2, "Headband", 89, 0xfb, "Other", 0, 1},          // signed -5
        {2, "Shades", 86, 0xfe, "Other", -1, 7},           // signed -2, before "None"
        {2, "Shades", 86, 9, "Other", -1, 7},
        {2, "Left Wrist", 103, 0xff, "Other", 0, 1},
        {2, "T-Shirt Type", 84, 3, "Other", 0, 2},
    };
    for (const auto& c : cases) {
        // Several rows appear more than once, so the stored byte is part of the trace.
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        const CreatePlayerAttribute* r = Row(c.page, c.name);
        ASSERT_NE(r, nullptr);
        Byte(c.offset) = c.stored;
        EXPECT_EQ(Shown(r), c.shown);
        r->next();
        EXPECT_EQ(int(int8_t(Byte(c.offset))), c.up);
        // The step up has already brought the byte into range, so the odd value is stored again
        // before the step down is tried.
        Byte(c.offset) = c.stored;
        r->previous();
        EXPECT_EQ(int(int8_t(Byte(c.offset))), c.down);
    }
}

TEST_F(CreatePlayerTable, NumbersFromElsewhereStepIntoRange)
{
    const CreatePlayerAttribute* jersey = Row(0, "Jersey Number");
    p.jersey = 100;
    jersey->previous();
    EXPECT_EQ(p.jersey, 55) << "the roster's 00 comes down to 55";
    // 99 is not reachable by stepping, as its digits exceed 5; above 55, a step up goes straight
    // to 0.
    p.jersey = 99;
    jersey->next();
    EXPECT_EQ(p.jersey, 0);

    const CreatePlayerAttribute* height = Row(0, "Height");
    // The height field is wider than a byte, so it can hold 300. Above the range, down gives 90
    // and up wraps to 54; a value below the range, such as 20, also goes up to 54.
    p.height = 300;
    height->previous();
    EXPECT_EQ(p.height, 90);
    p.height = 300;
    height->next();
    EXPECT_EQ(p.height, 54);
    p.height = 20;
    height->next();
    EXPECT_EQ(p.height, 54);

    // Sliders read their byte signed: 0xec is -20 and an empty bar; one far
    // outside shows at the nearer end and a step puts it there.
    const CreatePlayerAttribute* ears = Row(1, "Ears");
    Byte(112) = 0xec;
    EXPECT_FLOAT_EQ(ears->get().fraction, 0.0f);
    Byte(112) = 0x80;   // -128
    EXPECT_FLOAT_EQ(ears->get().fraction, 0.0f);
    // The step does not count on from -128 to -127; it lands on -20, the end of the range.
    ears->next();
    EXPECT_EQ(int8_t(Byte(112)), -20);
    Byte(112) = 100;
    EXPECT_FLOAT_EQ(ears->get().fraction, 1.0f);
    ears->previous();
    EXPECT_EQ(int8_t(Byte(112)), 20);

    // A rating below its row's minimum goes to the minimum on a step up; the
    // ratings are signed.
    const CreatePlayerAttribute* close = Row(3, "Shooting (Close)");
    Byte(55) = 0xf6;   // -10
    // The row shows the stored value as it is, without pulling it into the bounds; only a step
    // corrects it.
    EXPECT_EQ(close->get().number, -10);
    EXPECT_EQ(CreatePlayer_StepNext(close), 1);
    EXPECT_EQ(int8_t(Byte(55)), 60);
    Byte(55) = 120;
    // 120 already lies beyond the maximum of 95, so a step up is refused and leaves the byte as it
    // was. The step down then lands on 95, not 119.
    EXPECT_EQ(CreatePlayer_StepNext(close), 0);
    EXPECT_EQ(CreatePlayer_StepPrevious(close), 1);
    EXPECT_EQ(int8_t(Byte(55)), 95);
}

TEST_F(CreatePlayerTable, WithoutAPlayerTheRowsChangeNothing)
{
    CreatePlayer_SetPlayer(nullptr);
    EXPECT_EQ(CreatePlayer_GetPlayer(), nullptr);
    for (int page = 0; page < kCreatePlayerPageCount; ++page) {
        const CreatePlayerAttribute* t = CreatePlayer_GetPage(page);
        for (int i = 0; i < CreatePlayer_CountRows(t); ++i) {
            SCOPED_TRACE(t[i].name);
            // The rows are called directly, past the checks in CreatePlayer_StepNext and
            // CreatePlayer_StepPrevious, so each function has to cope with a missing record by
            // itself.
            t[i].next();
            t[i].previous();
            const CreatePlayerValue v = t[i].get();
            // Text rows must still return a text without a player, so whoever draws them gets no
            // null. The other kinds are only called here, and their values are not checked.
            if (t[i].kind == CREATE_PLAYER_TEXT) {
                EXPECT_NE(v.text, nullptr);
            }
        }
    }
    CreatePlayer_SetPlayer(&p);
    EXPECT_EQ(CreatePlayer_GetPlayer(), &p);
}

} // namespace
