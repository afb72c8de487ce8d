// Card stunts: the rows of "CardData" laid out as cards (letters, offsets,
// the budget and the rows refused), the groups and stunt centres, a stunt
// from the lap to the wave and back, the minute trigger, the free-throw
// distraction and the colours and angles the cards take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Game/arena/CardStunt.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/ScreenServices.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "lib/crowd_writer.h"
#include "lib/texture_writer.h"
#include "support/package_fixture.h"

namespace {

// Builds card rows in memory, packs them as the STADIUM package and checks what the card code
// makes of them in g_Cards. Layout tests set a home name, load the rows and read the resulting
// cards, because the layout depends on both. Stunt tests then step time with Cards_Update, or move
// g_GameClock, and follow the cards from state to state. g_Cards, the clock, the period and the
// game settings are globals, so the fixture sets its starting values in Register. A test that
// loads more than once unloads the package and empties the fixture's list in between.
CardRow Row(int seats, uint32_t flags, int glyphRow, float z = 0.0f, int multiplier = 1)
{
    CardRow r{};
    r.start[0] = 100.0f;
    r.start[1] = 500.0f;
    r.start[2] = z;
    r.step[0] = 50.0f;
    r.seats = seats;
    r.multiplier = multiplier;
    r.flags = flags;
    r.glyphRow = glyphRow;
    r.colour[0] = r.colour[1] = r.colour[2] = 1.0f;
    return r;
}

// An 8 x 8 picture of 32-bit pixels takes 8 x 8 x 4 = 256 bytes. The tests look for the board by
// name, so the pixel content does not matter beyond having the right size.
TextureImage Board(const std::string& name)
{
    TextureImage t;
    t.name = name;
    t.width = t.height = 8;
    t.bitsPerPixel = 32;
    t.pixels.assign(8 * 8 * 4, 0x80);
    return t;
}

// A row of each first letter for both texts: all eight text groups have
// cards, so that every draw of a stunt finds one.
std::vector<CardRow> AllTextRows()
{
    std::vector<CardRow> rows;
    for (int first = 0; first < 4; ++first) {
        // The low flag bits carry the first letter, so the home rows fill groups 0 to 3 and the
        // brand rows groups 4 to 7. Distinct z values keep the rows apart.
        rows.push_back(Row(17, uint32_t(first), 1, float(first) * 100));
        rows.push_back(Row(17, kCardRowBrand | uint32_t(first), 1, 1000 + float(first) * 100));
    }
    return rows;
}

class Cards : public PackageFixture {
protected:
    void Register() override
    {
        // The chunk handlers have to be in place before a test loads its package.
        ASSERT_EQ(Data_RegisterChunkTypes(), 1);
        ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
        Cards_RegisterCard();
        // An exhibition outside the special games is the setting in which cards get built; the
        // practice test changes these two values to show the opposite.
        g_GameSettings.GameType = kGameTypeExhibition;
        FrontEnd_SetSpecialGame(0);
        g_SimPeriod = 1;
        // Thirty seconds lies outside the twentieth second of a minute, so Cards_Update does not
        // start a stunt of its own in the other tests.
        g_GameClock = 30.0f;
        // A fixed seed makes the random choice of a stunt and the spread of its timers the same on
        // each run.
        ZkRandom_SeedGlobal(11);
        SetName(u"AB");
    }
    void Unregister() override
    {
        Cards_UnregisterCard();
        ZkTexture_ChunkUnregister();
        Data_UnregisterChunkTypes();
        // The flag is global and the practice test ends with it set to 1, so it is cleared here
        // for whatever runs next.
        FrontEnd_SetSpecialGame(0);
    }
    static void SetName(const char16_t* name)
    {
        // Static, as is the record below, because the pointers handed to Settings_SetHomeTeam must
        // stay valid after this function returns. A second call overwrites the same buffer. Names
        // are cut to 31 units to leave room for the terminating zero.
        static ZkWChar buffer[32];
        size_t i = 0;
        for (; name[i] && i < 31; ++i)
            buffer[i] = ZkWChar(name[i]);
        buffer[i] = 0;
        static TeamRecord home{};
        home.id = -1;
        home.name = buffer;
        Settings_SetHomeTeam(&home);
    }
    // The rows (and the brick boards) as the stadium package; the cards.
    void LoadRows(const std::vector<CardRow>& rows, bool bricks = true, int count = -1)
    {
        PackageWriter w;
        // A count other than the default goes into the header in place of the number of rows,
        // which lets a test write a header that disagrees with its body.
        CrowdWriter_AddCardRows(&w, "CardData", rows, count);
        if (bricks) {
            TextureWriter_AddTexture(&w, ZkRes_FourCC("TXTR"), Board("BrickCard1"));
            TextureWriter_AddTexture(&w, ZkRes_FourCC("TXTR"), Board("BrickCard2"));
        }
        // The package has to be in memory before Cards_Load, which builds the cards from its rows.
        Load("STADIUM", w.bytes);
        Cards_Load();
    }
    static std::vector<int> Pixels()
    {
        std::vector<int> out;
        for (int i = 0; i < g_Cards.cardCount; ++i)
            out.push_back(g_Cards.cards[i].pixel);
        return out;
    }
    // The seat of the first card, counted from the row's start.
    static float FirstSeat() { return (g_Cards.cards[0].position[0] - 100.0f) / 50.0f - 0.5f; }
    static void Run(float seconds, float dt = 0.1f)
    {
        // The small margin absorbs rounding in the repeated additions, so that 2.0 s in steps of
        // 0.1 gives 20 updates and not 21.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            Cards_Update(dt);
    }
    static int CountInState(int kind, int state)
    {
        int n = 0;
        for (int i = 0; i < g_Cards.cardCount; ++i)
            n += g_Cards.cards[i].kind == kind && g_Cards.cards[i].state == state;
        return n;
    }
};

TEST_F(Cards, TextRowsAreLaidOutByTheirFirstLetterAndTheTextLength)
{
    struct Case {
        const char16_t* name;
        int seats;
        int first;
        int count;
        float seat;   // of the first card
    };
    // The expected counts follow 4 x letters + 1: three seats and a gap for a letter, and one
    // closing gap. "AB" on 13 seats has room for (13 - 1) / 4 = 3 letters but two remain, so 2 x 4
    // + 1 = 9 cards; the 4 spare seats are split and the first card sits on seat 2.
    const Case cases[] = {
        {u"AB", 13, 0, 9, 2},       // fit 3, rem 2: centred
        {u"ABCD", 17, 1, 13, 0},    // fit 4, rem 3: from the first seat
        {u"ABCD", 9, 1, 9, 0},      // fit 2, rem 3: the fit, centred in its row
        {u"ABCDEF", 17, 0, 17, 0},  // longer than four: the fit
        {u"ABCD", 10, 0, 9, 1},     // fit 2: pushed to the row's end
        {u"ABCDEF", 19, 0, 17, 1},  // fit 4: centred
        {u"A", 9, 0, 5, 2},
        {u"A", 9, 1, 0, 0},         // rem 0: one card, so none
    };
    for (const Case& c : cases) {
        // The name comes first, since the text length is read when the rows are laid out.
        SetName(c.name);
        LoadRows({Row(c.seats, uint32_t(c.first), 1)});
        EXPECT_EQ(g_Cards.cardCount, c.count) << "seats " << c.seats << " first " << c.first;
        // With no cards there is no first card whose seat or group could be checked.
        if (c.count) {
            EXPECT_FLOAT_EQ(FirstSeat(), c.seat) << "seats " << c.seats << " first " << c.first;
            EXPECT_EQ(g_Cards.cards[0].group, c.first);
            EXPECT_EQ(g_Cards.cards[0].kind, kCardKindHome);
        }
        ZkRes_UnloadPackage("STADIUM");
        loaded.clear();
    }
}

TEST_F(Cards, EachCardShowsItsPixelOfTheLetterFont)
{
    // "AB" on 13 seats: the gap columns (seats 2, 6, 10) are always off.
    SetName(u"AB");
    LoadRows({Row(13, 0, 1), Row(13, 0, 2, 100), Row(13, 0, 0, 200)});
    std::vector<int> p = Pixels();
    ASSERT_EQ(p.size(), 27u);
    // Read as gap, three pixels of A, gap, three pixels of B, gap.
    EXPECT_EQ(std::vector<int>(p.begin(), p.begin() + 9), (std::vector<int>{0, 1, 1, 1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(std::vector<int>(p.begin() + 9, p.begin() + 18), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(std::vector<int>(p.begin() + 18, p.end()), std::vector<int>(9, 0)) << "font row 0 is blank";
    ZkRes_UnloadPackage("STADIUM");
    loaded.clear();
    // Past the fourth letter, and for a space or a lower-case letter, off.
    SetName(u"H bIJK");
    LoadRows({Row(17, 0, 1)});
    p = Pixels();
    ASSERT_EQ(p.size(), 17u) << "the fit of 17 seats";
    EXPECT_EQ(std::vector<int>(p.begin(), p.begin() + 4), (std::vector<int>{0, 1, 0, 1})) << "H";
    EXPECT_EQ(std::vector<int>(p.begin() + 4, p.begin() + 12), std::vector<int>(8, 0)) << "space and b";
    EXPECT_EQ(std::vector<int>(p.begin() + 12, p.begin() + 16), (std::vector<int>{0, 1, 1, 1})) << "I";
    EXPECT_EQ(p[16], 0) << "the fifth letter is not stored";
    ZkRes_UnloadPackage("STADIUM");
    loaded.clear();
    // The brand row spells HXTV in its own colours.
    LoadRows({Row(17, kCardRowBrand, 3)});
    EXPECT_EQ(g_Cards.cards[0].kind, kCardKindBrand);
    EXPECT_EQ(g_Cards.cards[0].group, 4);
    // After the opening gap the cards go in fours, three pixels and a gap: 111 for H, 010 for X,
    // 010 for T and 101 for V.
    EXPECT_EQ(Pixels(), (std::vector<int>{0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(g_CardTexts[kCardKindBrand].onColour, 0x80003296u);
}

TEST_F(Cards, BandAndDistractionRowsAndTheGroupCentres)
{
    LoadRows({Row(6, kCardRowBand, 0, 0), Row(7, kCardRowDistraction | 2, 0, 100),
              Row(4, kCardRowDistraction | kCardRowBrand, 0, 200), Row(9, 0, 1, 300)});
    // Six band cards, distraction cards on every third seat of each set,
    // counted on across rows, and the home text.
    int band = 0, a = 0, b = 0;
    for (int i = 0; i < g_Cards.cardCount; ++i) {
        const StuntCard& c = g_Cards.cards[i];
        band += c.kind == kCardKindBand && c.hidden && c.state == kCardBand && c.pitch == 0.0f &&
                c.position[1] == 600.0f;
        a += c.kind == kCardKindSetA && c.group == 9;
        b += c.kind == kCardKindSetB && c.group == 10;
    }
    EXPECT_EQ(band, 6);
    EXPECT_EQ(a, 3) << "seats 0, 3 and 6";
    EXPECT_EQ(b, 2) << "seats 0 and 3";
    // Index 72 + 48 skips the first row and lands on the flags of the second, which was written
    // with first letter 2. The build changes the loaded chunk itself, so a later build from the
    // same rows sees the cleared letter.
    EXPECT_EQ(g_Cards.rows.Get()[72 + 48] & 0x0F, 0) << "the distraction row's first letter is cleared in the chunk";
    EXPECT_EQ(g_Cards.groups[8].kindMask, 1u << kCardKindBand);
    // Cards sit in the middle of their seats, at 0.5 to 5.5 steps, so the six average 3 steps: 100
    // + 50 x 3 = 250.
    EXPECT_FLOAT_EQ(g_Cards.groups[8].centre[0], 100.0f + 50.0f * 3.0f);
    // The outermost cards are 2.5 steps from the centre, and 2.5 x 50 = 125.
    EXPECT_FLOAT_EQ(g_Cards.groups[8].radius, 125.0f);
    // The other centre is that of the highest group of another kind.
    EXPECT_FLOAT_EQ(g_Cards.otherCentre[2], 200.0f);
    EXPECT_FLOAT_EQ(g_Cards.homeCentre[2], 300.0f);
    EXPECT_FLOAT_EQ(g_Cards.brandCentre[2], 0.0f) << "no brand rows";
}

TEST_F(Cards, NoCardsInPracticeGymRatOrSpecialGames)
{
    for (int game : {0, 1, 2}) {
        // Each pass turns on one reason for having no cards: in the third the game type is a plain
        // exhibition, so the special game alone must stop the build.
        g_GameSettings.GameType = game == 0 ? kGameTypePractice : game == 1 ? kGameTypeRidOva : kGameTypeExhibition;
        FrontEnd_SetSpecialGame(game == 2 ? 1 : 0);
        LoadRows({Row(13, 0, 1)});
        EXPECT_EQ(g_Cards.cardCount, 0) << game;
        EXPECT_EQ(Cards_StartStunt(), nullptr) << game;
        ZkRes_UnloadPackage("STADIUM");
        loaded.clear();
    }
}

TEST_F(Cards, TheBudgetAndTheRowsThatCannotBeTrustedMakeNoCards)
{
    // seats x multiplier reaching 1000 ends the build there.
    LoadRows({Row(13, 0, 1), Row(10, 0, 1, 100, 100), Row(13, 0, 1, 200)});
    // The first row gives 9 cards. The second counts as 10 x 100 = 1000 and ends the build, so the
    // third row is not reached although it would fit.
    EXPECT_EQ(g_Cards.cardCount, 9);
    ZkRes_UnloadPackage("STADIUM");
    loaded.clear();
    // A multiplier of 0 or less cannot pass more than the 1000 cards.
    LoadRows({Row(900, kCardRowBand, 0, 0, 0), Row(900, kCardRowBand, 0, 100, -5)});
    // The products here are 0 and -4500, so the budget test does not stop the 1800 seats; the
    // limit on the card array has to.
    EXPECT_EQ(g_Cards.cardCount, kCardMaxCards);
    ZkRes_UnloadPackage("STADIUM");
    loaded.clear();
    // A first letter past 3 or a font row outside 0-6 makes no cards.
    LoadRows({Row(13, 5, 1), Row(13, 0, 7), Row(13, 0, -1), Row(13, 0, 1, 100)});
    EXPECT_EQ(g_Cards.cardCount, 9);
    // The z of 100 shows that the nine cards come from the last row, so a refused row is skipped
    // without ending the build.
    EXPECT_FLOAT_EQ(g_Cards.cards[0].position[2], 100.0f);
    ZkRes_UnloadPackage("STADIUM");
    loaded.clear();
    // A header that counts more rows than the body holds is refused.
    LoadRows({Row(13, 0, 1)}, true, 2);
    EXPECT_EQ(g_Cards.cardCount, 0);
    EXPECT_EQ(g_Cards.rows.Get(), nullptr);
}

TEST_F(Cards, AStuntLiftsOneTextWavesItAndPutsItDown)
{
    SetName(u"ABCD");
    LoadRows(AllTextRows());
    const float* centre = Cards_StartStunt();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(Cards_StartStunt(), nullptr) << "one runs";
    // The random draw picks the text, so the test finds out which one it was by looking for cards
    // in the lap.
    const int kind = CountInState(kCardKindHome, kCardLap) ? kCardKindHome : kCardKindBrand;
    // Works because the home and brand kinds are 0 and 1.
    const int other = 1 - kind;
    // Addresses are compared, not values: the returned pointer points into g_Cards.
    EXPECT_EQ(centre, kind == kCardKindHome ? g_Cards.homeCentre : g_Cards.brandCentre);
    EXPECT_EQ(CountInState(other, kCardDown), 13 + 17 + 9 + 5);
    for (int i = 0; i < g_Cards.cardCount; ++i)
        if (g_Cards.cards[i].kind == kind) {
            EXPECT_GE(g_Cards.cards[i].timer, 25.0f);
            EXPECT_LT(g_Cards.cards[i].timer, 25.85f);
        }
    // The idle text clears the flag at its next step although the other is
    // still in the lap.
    Cards_Update(0.1f);
    EXPECT_EQ(g_Cards.stuntRunning, 0);
    const int cards = CountInState(kind, kCardLap);
    // 24.9 s have passed in total, just under the shortest wait of 25 s.
    Run(24.8f);
    EXPECT_EQ(CountInState(kind, kCardLap), cards) << "still in the lap at 24.9 s";
    // At 26.5 s even the longest wait, 25.85 s, ended 0.65 s ago, which is time enough for the
    // rise.
    Run(1.6f);
    EXPECT_EQ(CountInState(kind, kCardWaving), cards) << "all up and waving together at 26.5 s";
    for (int i = 0; i < g_Cards.cardCount; ++i) {
        const StuntCard& c = g_Cards.cards[i];
        if (c.kind != kind)
            continue;
        EXPECT_GE(c.heldHeight, 180.0f);
        EXPECT_LT(c.heldHeight, 185.0f);
        EXPECT_GT(c.pitch, 0.0f) << "past upright, toward held up";
        // 5461 is 30 degrees at 182.04445 units to the degree, the scale used in the angle test
        // below.
        EXPECT_LE(c.pitch, 5461.0f);
        EXPECT_LE(std::fabs(c.offset[0]), 5.0f);
    }
    Run(7.0f);
    EXPECT_EQ(CountInState(kind, kCardDown), cards) << "down again after the wave";
}

TEST_F(Cards, TheMinuteTriggerFiresOncePerMinuteAtTwentySeconds)
{
    SetName(u"ABCD");
    LoadRows(AllTextRows());
    int starts = 0;
    for (float clock : {81.0f, 80.9f, 80.5f, 80.05f, 79.9f, 79.0f, 20.99f, 20.5f}) {
        g_GameClock = clock;
        // The running flag and the card states are reset by hand, so that nothing but the
        // trigger's own memory of the minute can hold back a second start at 80.5 or 80.05.
        g_Cards.stuntRunning = 0;
        for (int i = 0; i < g_Cards.cardCount; ++i)
            g_Cards.cards[i].state = kCardDown;
        // A step of zero length leaves the timers alone and lets the clock check run.
        Cards_Update(0.0f);
        // The comparison applies to the sum, so a pass adds 1 at most, however many cards were
        // lifted.
        starts += CountInState(kCardKindHome, kCardLap) + CountInState(kCardKindBrand, kCardLap) > 0;
    }
    EXPECT_EQ(starts, 2) << "at 80.9 and at 20.99";
}

TEST_F(Cards, TheAwayTeamsFreeThrowsSwayTheBrickBoardsOfThePeriodsSet)
{
    LoadRows({Row(9, kCardRowDistraction, 0, 0), Row(9, kCardRowDistraction | kCardRowBrand, 0, 100)});
    Cards_StartFreeThrowDistraction(1);
    EXPECT_EQ(CountInState(kCardKindSetA, kCardDown) + CountInState(kCardKindSetB, kCardDown), 6)
        << "the home team shoots: nothing";
    struct Case {
        int period;
        int kind;
    };
    for (const Case c : {Case{2, kCardKindSetB}, Case{1, kCardKindSetA}, Case{3, kCardKindSetA}}) {
        // Building again from the rows still loaded puts the cards back down, so no period
        // inherits the state of the one before.
        Cards_Build();
        g_SimPeriod = c.period;
        Cards_StartFreeThrowDistraction(0);
        EXPECT_EQ(CountInState(c.kind, kCardLap), 3) << "period " << c.period;
        // The sum of both set kinds less the one under test gives the other set, which must stay
        // down.
        EXPECT_EQ(CountInState(kCardKindSetA + kCardKindSetB - c.kind, kCardDown), 3) << "period " << c.period;
        Run(2.0f);
        EXPECT_EQ(CountInState(c.kind, kCardSwaying), 3) << "period " << c.period;
        for (int i = 0; i < g_Cards.cardCount; ++i)
            if (g_Cards.cards[i].kind == c.kind) {
                EXPECT_EQ(g_Cards.cards[i].brick, 1);
            }
        Run(3.0f);
        EXPECT_EQ(CountInState(c.kind, kCardSwaying), 3) << "swaying while it lasts";
        Cards_EndFreeThrowDistraction();
        Run(2.6f);
        EXPECT_EQ(CountInState(c.kind, kCardDown), 3) << "down after the shot, period " << c.period;
    }
}

TEST_F(Cards, WithoutBothBrickBoardsNoDistractionStarts)
{
    LoadRows({Row(9, kCardRowDistraction, 0, 0)}, false);
    Cards_StartFreeThrowDistraction(0);
    // The three cards on seats 0, 3 and 6 are still built without the boards; what is refused is
    // the start.
    EXPECT_EQ(CountInState(kCardKindSetA, kCardDown), 3);
}

TEST(CardColours, TheColourIsTheBaseTintedByTheRow)
{
    StuntCard c{};
    c.tint[0] = 255, c.tint[1] = 128, c.tint[2] = 0;
    c.text = &g_CardTexts[kCardKindBrand];
    g_CardTexts[kCardKindBrand].offColour = 0x80000000u;
    // This is the value the letter font test expects in the same global, so the write does not
    // upset it in any order of tests.
    g_CardTexts[kCardKindBrand].onColour = 0x80003296u;
    Cards_SetColour(&c, 1);
    // The fractions are dropped, giving 149 (0x95) and 25 (0x19). The first tint acts on the
    // lowest byte, and the top byte stays 0x80.
    EXPECT_EQ(c.colour, 0x80001995u) << "150 x 255 / 256, 50 x 128 / 256, 0";
    EXPECT_EQ(c.brick, 0);
    c.tint[1] = c.tint[2] = 255;
    Cards_SetColour(&c, 2);
    EXPECT_EQ(c.colour, 0x80BFBFBFu) << "the grey of a brick board";
    EXPECT_EQ(c.brick, 1);
    Cards_SetColour(&c, 0);
    EXPECT_EQ(c.colour, 0x80000000u);
    EXPECT_EQ(c.brick, 0);
}

TEST(CardAngles, TheTriangleWaveAndTheSwingAngles)
{
    struct Case {
        int degrees;
        float t, period;
        float angle;
    };
    // The angle runs from minus half the degrees to the rest of them, with the half taken in whole
    // numbers: 25 swings from -12 to +13. At 0.75 of a period of 1 the triangle is back at 0.5, so
    // 32 gives 16 - 16 = 0.
    const Case cases[] = {
        {16, 0.0f, 0.5f, std::trunc(-8 * 182.04445f)}, {16, 0.25f, 0.5f, std::trunc(8 * 182.04445f)},
        {16, 0.5f, 0.5f, std::trunc(-8 * 182.04445f)}, {32, 0.75f, 1.0f, 0.0f},
        {25, 1.0f, 2.0f, std::trunc(13 * 182.04445f)}, {25, 0.0f, 2.0f, std::trunc(-12 * 182.04445f)},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Cards_SwingAngle(c.degrees, c.t, c.period), c.angle) << c.degrees << " at " << c.t;
    EXPECT_FLOAT_EQ(Cards_Triangle(0.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Cards_Triangle(1.0f, 2.0f), 1.0f);
    // 2.5 wraps round the period of 2 to 0.5, halfway up the rising side.
    EXPECT_FLOAT_EQ(Cards_Triangle(2.5f, 2.0f), 0.5f);
}

} // namespace
