// Card stunts: the rows of the stadium's "CardData" turned into cards at
// load, their state machine per simulation step and their draw.
#include "Game/arena/CardStunt.h"

#include <cmath>
#include <cstring>

#include "Game/arena/Frustum.h"
#include "Game/arena/Stadium.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktexture.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"

// Rows loaded as CARD items are turned by Cards_Build into an array of cards, which Cards_Update
// steps through a state machine and Cards_Draw renders as quads. This one state object is shared
// by all of it, so registration must come before the item loads, and Cards_Load before any
// stepping or drawing is of use. A stunt sends cards from down through lap, rising, waiting,
// waving, lowering and waiting again back to down. Free-throw distractions push their own card
// sets through the same machine with a swaying state and brick faces.
CardStuntState g_Cards;
// Indexed by kCardKindHome and kCardKindBrand. Cards keep a pointer to their entry, and
// Cards_SetColour reads the colours through it each time a card changes face, so the colours must
// be set before Cards_Build runs.
CardText g_CardTexts[2];

// Each argument spells one row of three pixels as decimal digits: 101 becomes {0, 1, 0, 1}, with a
// blank column in front. Rows 0 and 6 are blank too. Leading zeros must be left off, as in 10 or
// 1, because 010 would be an octal literal worth 8.
#define CARD_GLYPH(r1, r2, r3, r4, r5)                                                                      \
    {{{0, 0, 0, 0},                                                                                          \
      {0, (r1) / 100, (r1) / 10 % 10, (r1) % 10},                                                            \
      {0, (r2) / 100, (r2) / 10 % 10, (r2) % 10},                                                            \
      {0, (r3) / 100, (r3) / 10 % 10, (r3) % 10},                                                            \
      {0, (r4) / 100, (r4) / 10 % 10, (r4) % 10},                                                            \
      {0, (r5) / 100, (r5) / 10 % 10, (r5) % 10},                                                            \
      {0, 0, 0, 0}}}

// Indexed by letter minus 'A', so the entries must stay in alphabetical order.
const CardGlyph g_CardGlyphs[26] = {
    CARD_GLYPH(111, 101, 111, 101, 101), CARD_GLYPH(111, 101, 110, 101, 111), CARD_GLYPH(111, 100, 100, 100, 111),
    CARD_GLYPH(110, 101, 101, 101, 110), CARD_GLYPH(111, 100, 111, 100, 111), CARD_GLYPH(111, 100, 111, 100, 100),
    CARD_GLYPH(111, 100, 101, 101, 111), CARD_GLYPH(101, 101, 111, 101, 101), CARD_GLYPH(111, 10, 10, 10, 111),
    CARD_GLYPH(111, 10, 10, 10, 110),    CARD_GLYPH(101, 101, 110, 101, 101), CARD_GLYPH(100, 100, 100, 100, 111),
    CARD_GLYPH(101, 111, 101, 101, 101), CARD_GLYPH(101, 111, 111, 101, 101), CARD_GLYPH(111, 101, 101, 101, 111),
    CARD_GLYPH(111, 101, 111, 100, 100), CARD_GLYPH(111, 101, 101, 101, 111), CARD_GLYPH(111, 101, 110, 111, 101),
    CARD_GLYPH(111, 100, 111, 1, 111),   CARD_GLYPH(111, 10, 10, 10, 10),     CARD_GLYPH(101, 101, 101, 101, 111),
    CARD_GLYPH(101, 101, 101, 101, 10),  CARD_GLYPH(101, 101, 111, 111, 101), CARD_GLYPH(101, 101, 10, 101, 101),
    CARD_GLYPH(101, 101, 10, 10, 10),    CARD_GLYPH(111, 1, 10, 100, 111),
};

#undef CARD_GLYPH

namespace {

constexpr uint32_t kTypeCard = ZkRes_FourCC("CARD");
constexpr uint32_t kTypeTxtr = ZkRes_FourCC("TXTR");
constexpr int kLoadedCardItems = 8;
constexpr float kFar = 3.4e38f;
// Angles here are in 65536ths of a turn: this is 65536 / 2 pi, and the next constant is 65536 /
// 360.
constexpr float kRadiansToAngle = 10430.378f;
constexpr float kDegreesToAngle = 182.04445f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kRiseSweep = 21845.0f;     // (120 x 65536) / 360
// Lying flat is a pitch of -90 degrees and fully up is +30 degrees, so the 120-degree sweep above
// joins the two. Change one of the three and the pitch jumps at the end of the rise or the start
// of the lowering.
constexpr float kFlatPitch = 16384.0f;
constexpr float kUpPitch = 5461.0f;
constexpr int32_t kGlintPitch = (10 * 65536) / 360;
// Colours hold red in the low byte, so the value below is red 150, green 50, blue 0.
constexpr uint32_t kBrandOff = 0x80000000u;
constexpr uint32_t kBrandOn = 0x80003296u;
// Home letters take groups 0-3 and brand letters 4-7, as 4 x kind + first letter. Cards_StartStunt
// relies on this when it divides a group by 4 to get the kind back.
constexpr int kHomeGroupBase = 0, kBandGroup = 8, kSetAGroup = 9, kSetBGroup = 10;

CardStuntState& S() { return g_Cards; }

float U() { return ZkRandom_NextFloatGlobal(); }
uint32_t R() { return uint32_t(ZkRandom_NextGlobal() & 0xFFFFFFFFu); }

// The CARD items loaded: their rows and the row count of their chunk
// header, which a body shorter than it refuses.
struct LoadedRows {
    const void* data;
    int32_t count;
};
LoadedRows s_loaded[kLoadedCardItems];

ZkResTypeHandler s_handler;
bool s_registered = false;

// A return of 0 refuses the item: no data, a row count its body can't hold, or all eight slots
// taken.
int LoadCard(ZkResItem* item)
{
    if (!item->data)
        return 0;
    const uint32_t rows = ZkRes_GetHeldItemHeader(item)->residentSize;
    // Dividing the size, rather than multiplying the row count, keeps a huge count from
    // overflowing past the check.
    if (rows > Data_GetItemSize(item) / kCardRowBytes)
        return 0;
    for (LoadedRows& l : s_loaded)
        if (!l.data) {
            l = {item->data.Get(), int32_t(rows)};
            S().rowCount = int32_t(rows);
            return 1;
        }
    return 0;
}

// Drops the references before the memory goes. If these are the rows in use, the card count is
// zeroed as well, so later updates and draws find nothing to work on.
void FreeCard(ZkResItem* item)
{
    for (LoadedRows& l : s_loaded)
        if (l.data && l.data == item->data.Get())
            l = {};
    if (S().rows.Get() == item->data.Get()) {
        S().rows = nullptr;
        S().rowCount = 0;
        S().cardCount = 0;
    }
    ZkRes_FreeHeldItem(item);
}

const ZkResHeldItemKind s_kind = {LoadCard, FreeCard};

int ReadCard(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_kind); }

// Copies the row out of the raw bytes, which need not be aligned for a CardRow. The index is not
// checked; callers must stay below rowCount.
CardRow ReadRow(int i)
{
    CardRow row;
    std::memcpy(&row, S().rows.Get() + size_t(i) * kCardRowBytes, sizeof row);
    return row;
}

// Changes the loaded item itself, so the new flags are what a later Cards_Build on the same data
// reads.
void WriteRowFlags(int i, uint32_t flags)
{
    std::memcpy(S().rows.Get() + size_t(i) * kCardRowBytes + offsetof(CardRow, flags), &flags, 4);
}

// Bounds start inverted, minimum at +kFar and maximum at -kFar, so the first card added sets both.
void ResetGroups()
{
    CardStuntState& s = S();
    for (CardGroup& g : s.groups) {
        g = CardGroup{};
        for (int k = 0; k < 3; ++k) {
            g.min[k] = kFar;
            g.max[k] = -kFar;
        }
    }
    ZkMem_Set(s.homeCentre, 0, sizeof s.homeCentre);
    ZkMem_Set(s.brandCentre, 0, sizeof s.brandCentre);
    ZkMem_Set(s.otherCentre, 0, sizeof s.otherCentre);
}

// Bounds grow from the card's resting position, so the position must be final before this call;
// offsets from rising and swaying are not counted.
void AddToGroup(const StuntCard& card)
{
    CardGroup& g = S().groups[card.group];
    ++g.count;
    g.kindMask |= 1u << card.kind;
    for (int k = 0; k < 3; ++k) {
        g.min[k] = card.position[k] < g.min[k] ? card.position[k] : g.min[k];
        g.max[k] = card.position[k] > g.max[k] ? card.position[k] : g.max[k];
    }
}

// Averages group centres, not cards, so a group of 5 weighs as much as one of 50. The mask must
// match exactly, which leaves out a group of mixed kinds. With no match the result is the origin.
void MeanOf(uint32_t mask, float out[3])
{
    int n = 0;
    float sum[3] = {0, 0, 0};
    for (const CardGroup& g : S().groups)
        if (g.count && g.kindMask == mask) {
            for (int k = 0; k < 3; ++k)
                sum[k] += g.centre[k];
            ++n;
        }
    for (int k = 0; k < 3; ++k)
        out[k] = n ? sum[k] / float(n) : 0.0f;
}

// Runs once all cards are added. Empty groups are skipped because their bounds are still the
// inverted kFar values. For the others, a minimum of 100 and a maximum of 300 give half 100 and
// centre 200.
void FinishGroups()
{
    CardStuntState& s = S();
    for (CardGroup& g : s.groups) {
        if (!g.count)
            continue;
        g.radius = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float half = (g.max[k] - g.min[k]) / 2.0f;
            g.centre[k] = g.min[k] + half;
            g.radius = std::fabs(half) > g.radius ? std::fabs(half) : g.radius;
        }
    }
    MeanOf(1u << kCardKindHome, s.homeCentre);
    MeanOf(1u << kCardKindBrand, s.brandCentre);
    // Counting down makes the highest-numbered group that is neither purely home nor purely brand
    // supply otherCentre.
    for (int i = kCardGroups - 1; i >= 0; --i) {
        const CardGroup& g = s.groups[i];
        if (g.count && g.kindMask != (1u << kCardKindHome) && g.kindMask != (1u << kCardKindBrand)) {
            std::memcpy(s.otherCentre, g.centre, sizeof s.otherCentre);
            break;
        }
    }
}

// The home text's characters are the home team's name; the brand's fixed.
void FillText(CardText* text, bool brand)
{
    char letters[kCardTextLetters] = {'H', 'X', 'T', 'V'};
    int length = kCardTextLetters;
    if (!brand) {
        length = 0;
        const TeamRecord* home = S().homeTeam.Get();
        const ZkWChar* name = home ? home->name.Get() : nullptr;
        // The length counts the whole name even past kCardTextLetters, while only the first
        // letters are stored. Cards_Build lays out columns for the full length, and Pixel turns
        // the surplus ones into off pixels.
        for (; name && name[length]; ++length)
            if (length < kCardTextLetters)
                letters[length] = name[length] < 128 ? char(name[length]) : '?';
    }
    text->length = length;
    for (int i = 0; i < kCardTextLetters; ++i) {
        const bool used = i < length;
        if (!brand)
            text->text[i] = used ? letters[i] : 0;
        const char c = used ? letters[i] : 0;
        // Characters outside A-Z, lower case included, get no glyph and so show as blank columns
        // of off cards.
        text->glyphs[i] = used && c >= 'A' && c <= 'Z' ? &g_CardGlyphs[c - 'A'] : nullptr;
    }
}

bool Pixel(const CardText& text, int letter, int column, int glyphRow)
{
    if (letter >= kCardTextLetters || !text.glyphs[letter])
        return false;
    return text.glyphs[letter]->rows[glyphRow][column] == 1;
}

// Compares nextState as well as state, so cards waiting to wave and cards waiting to go down don't
// count as agreeing. True when the kind has no cards.
bool KindAll(int kind, int32_t state, int32_t nextState)
{
    const CardStuntState& s = S();
    for (int i = 0; i < s.cardCount; ++i) {
        const StuntCard& c = s.cards[i];
        if (c.kind == kind && (c.state != state || c.nextState != nextState))
            return false;
    }
    return true;
}

// Caps each speed at the size of its limit and gives it the limit's sign, so the card heads
// towards that limit. Limit -3 with speed 0.2 gives -0.2; a zero limit stops the axis.
void CutSpeeds(StuntCard* c)
{
    for (int k = 0; k < 3; ++k) {
        const float size = std::fabs(c->limit[k]);
        float v = std::fabs(c->speed[k]);
        v = v > size ? size : v;
        c->speed[k] = c->limit[k] < 0.0f ? -v : v;
    }
}

// Moves by a fixed step per call, not scaled by time. On reaching the limit the offset is pinned
// there and both speed and limit change sign, so the card swings between +l and -l. Speed and
// limit must agree in sign on entry, which CutSpeeds sees to.
void Sway(StuntCard* c)
{
    for (int k = 0; k < 3; ++k) {
        c->offset[k] += c->speed[k];
        const float l = c->limit[k];
        if ((l >= 0.0f && c->offset[k] >= l) || (l < 0.0f && c->offset[k] <= l)) {
            c->offset[k] = l;
            c->speed[k] = -c->speed[k];
            c->limit[k] = -l;
        }
    }
}

// A jitter of at most `degrees` either way around `centre`, in 65536ths.
float Jitter(float spread)
{
    // Truncates to whole degrees before converting: a spread of 0.2 gives 5 degrees, or 910.
    return float((int32_t(std::trunc(25.0f * spread)) * 65536) / 360);
}

// The triangle runs from 0 to 1, so 32 degrees swings from -16 to 16. Half of an odd number is
// rounded down: 25 swings from -12 to 13.
int SwingDegrees(int degrees, float t, float period)
{
    return int(std::trunc(float(degrees) * Cards_Triangle(t, period) - float(degrees / 2)));
}

// Advances one card. The timer counts down in lap, waving and swaying but up in rising and
// lowering, so code that switches a card between them must convert or reset it.
void Step(StuntCard* c, float dt, bool* release)
{
    CardStuntState& s = S();
    switch (c->state) {
    case kCardDown:
        if (s.stuntRunning && KindAll(c->kind, kCardDown, c->nextState))
            s.stuntRunning = 0;
        break;
    case kCardLap:
        c->timer -= dt;
        if (c->timer <= 0.0f) {
            c->timer = 0.0f;
            c->state = kCardRising;
            c->raiseHeight = 180.0f + 5.0f * U();
            ZkMem_Set(c->offset, 0, sizeof c->offset);
            c->heldHeight = 0.0f;
            c->roll = 0.0f;
            c->rollJitter = Jitter(0.6f * U() - 0.3f);
            // The face is chosen as the card comes up: a brick when distracting, otherwise its own
            // pixel, which also undoes an earlier brick.
            Cards_SetColour(c, c->distracting ? 2 : c->pixel);
        }
        break;
    case kCardRising:
        c->timer += dt;
        if (c->timer >= kRiseSeconds) {
            Cards_OnRaised(c);
        } else {
            // Height and pitch both run linearly with the timer. At 0.25 s with a raise height of
            // 180, the card is 90 up and its pitch is about -5461, or -30 degrees.
            c->offset[0] = c->offset[2] = 0.0f;
            c->offset[1] = c->timer * c->raiseHeight / kRiseSeconds;
            c->heldHeight = 0.0f;
            c->pitch = c->timer * (kRiseSweep / kRiseSeconds) - kFlatPitch;
        }
        break;
    case kCardWaving:
        c->timer -= dt;
        if (c->timer <= 0.0f) {
            c->state = kCardLowering;
            // The held height moves back into the offset, the field the lowering state animates.
            // Their sum is what gets drawn, so the card doesn't drop when the states change.
            c->offset[1] = c->heldHeight;
            c->heldHeight = 0.0f;
            c->timer = 0.0f;
        } else if (dt != 0.0f) {
            // Skipped when dt is zero because Sway moves by a fixed step per call and would keep
            // the card moving while time stands still.
            Sway(c);
            c->roll = Cards_SwingAngle(25, c->timer, 2.0f);
        }
        break;
    case kCardLowering:
        c->timer += dt;
        if (c->timer >= kRiseSeconds) {
            c->state = kCardWaiting;
            c->timer = 0.0f;
            if (c->distracting) {
                // A distracting card skips the wait and comes straight back up as a brick. This is
                // how a card already in the air changes its face out of sight.
                c->state = kCardRising;
                Cards_SetColour(c, 2);
            } else {
                c->nextState = kCardDown;
            }
            // Tested after the colour change above, so a card that has just become a brick starts
            // with the roll its clock calls for.
            if (c->brick)
                c->roll = Cards_SwingAngle(32, c->clock, 1.0f);
        } else {
            c->offset[1] = c->raiseHeight - c->timer * c->raiseHeight / kRiseSeconds;
            c->pitch = kUpPitch - c->timer * (kRiseSweep / kRiseSeconds);
        }
        break;
    case kCardWaiting:
        // The first card of a kind acts as its lead and releases the kind once all of it is
        // waiting with the same next state. The flag lasts for the rest of the pass, so waiting
        // cards after it in the array move on in the same step.
        if (c->indexInKind == 0 && KindAll(c->kind, kCardWaiting, c->nextState))
            *release = true;
        if (*release) {
            c->state = c->nextState;
            // Each card takes its own random nextTimer, so cards released together don't finish
            // waving at the same instant.
            c->timer = c->nextTimer;
        }
        break;
    case kCardSwaying:
        c->timer -= dt;
        // While distracting, the card sways whatever its timer says. Cards_EndFreeThrowDistraction
        // then sets a fresh timer, and the card sways until that runs out.
        if (c->distracting || c->timer >= 0.0f) {
            c->clock += dt;
            Cards_StepDistraction(c);
        } else {
            c->state = kCardLowering;
            c->offset[1] = c->heldHeight;
            c->heldHeight = 0.0f;
            c->timer = 0.0f;
        }
        break;
    default:
        break;
    }
}

void SetupMaterial(ZkMaterial* m, ZkTexture* texture)
{
    ZkMaterial_Init(m);
    ZkMaterial_SetTexture(m, texture);
    ZkMaterial_SetDepthTest(m, kZkDepthTestNearOrEqual);
    ZkMaterial_SetBlendMode(m, kZkBlendOpaque);
}

uint32_t Opaque(uint32_t colour) { return (colour & 0x00FFFFFFu) | 0x80000000u; }

} // namespace

// ---- Chunk type ------------------------------------------------------------------------------

void Cards_RegisterCard()
{
    if (s_registered)
        return;
    // Clears the table of loaded rows, so this must run before any CARD item loads.
    ZkMem_Set(s_loaded, 0, sizeof s_loaded);
    ZkRes_RegisterTypeHandler(&s_handler, kTypeCard, ReadCard);
    s_registered = true;
}

void Cards_UnregisterCard()
{
    if (!s_registered)
        return;
    ZkRes_UnregisterTypeHandler(&s_handler);
    s_registered = false;
}

void CardStunt_RegisterChunkType() { Cards_RegisterCard(); }
void CardStunt_UnregisterChunkType() { Cards_UnregisterCard(); }

// ---- Load and build --------------------------------------------------------------------------

void Cards_Load()
{
    CardStuntState& s = S();
    s.stuntRunning = 0;
    ResetGroups();
    s.homeTeam = Settings_GetHomeTeam();
    const void* rows = ZkRes_FindItem("STADIUM", kTypeCard, "CardData");
    s.rows = static_cast<uint8_t*>(const_cast<void*>(rows));
    s.rowCount = 0;
    // The row count comes from the table LoadCard filled, matched by data pointer. Rows with no
    // entry there, or with a count of zero, are treated as absent, and nothing is built.
    for (const LoadedRows& l : s_loaded)
        if (rows && l.data == rows)
            s.rowCount = l.count;
    if (!s.rowCount)
        s.rows = nullptr;
    s.brick1 = static_cast<ZkTexture*>(ZkRes_FindItem("STADIUM", kTypeTxtr, "BrickCard1"));
    s.brick2 = static_cast<ZkTexture*>(ZkRes_FindItem("STADIUM", kTypeTxtr, "BrickCard2"));
    SetupMaterial(&s.plainMaterial, nullptr);
    SetupMaterial(&s.brickMaterial1, s.brick1.Get());
    SetupMaterial(&s.brickMaterial2, s.brick2.Get());
    const TeamRecord* home = s.homeTeam.Get();
    const int team = home ? home->id : -1;
    g_CardTexts[kCardKindHome].offColour = Opaque(TeamColors_GetColor(team, 5, 0, 0));
    g_CardTexts[kCardKindHome].onColour = Opaque(TeamColors_GetColor(team, 5, 1, 0));
    std::memcpy(g_CardTexts[kCardKindBrand].text, "HXTV", kCardTextLetters);
    g_CardTexts[kCardKindBrand].offColour = kBrandOff;
    g_CardTexts[kCardKindBrand].onColour = kBrandOn;
    // Comes last because the build reads the rows, the home team's name and the text colours set
    // above.
    Cards_Build();
}

// Turns each row into cards, seat by seat, then finishes the group bounds. Practice and the other
// excluded game types leave the card count at zero.
void Cards_Build()
{
    CardStuntState& s = S();
    s.cardCount = 0;
    const int type = g_GameSettings.GameType;
    if (!s.rows || type == kGameTypePractice || type == kGameTypeRidOva || g_GameSettingsFlags.SpecialGame)
        return;
    int32_t kindCounter[3] = {0, 0, 0};
    int32_t setCounter[2] = {0, 0};
    for (int r = 0; r < s.rowCount; ++r) {
        CardRow row = ReadRow(r);
        // Uses the row's largest possible size in 64 bits so the product can't overflow. A row
        // that might not fit ends the build; later, smaller rows are not tried.
        if (int64_t(s.cardCount) + int64_t(row.seats) * int64_t(row.multiplier) >= kCardMaxCards)
            break;
        const bool brand = (row.flags & kCardRowBrand) != 0;
        CardText* text = &g_CardTexts[brand ? kCardKindBrand : kCardKindHome];
        FillText(text, brand);
        const bool distraction = (row.flags & kCardRowDistraction) != 0;
        const bool band = !distraction && (row.flags & kCardRowBand) != 0;
        if (distraction) {
            // Distraction rows spell nothing, so their letter bits are cleared, which also lets
            // them pass the check on the first letter below.
            row.flags &= ~kCardRowFirstLetterMask;
            WriteRowFlags(r, row.flags);
        }
        const int first = int(row.flags & kCardRowFirstLetterMask);
        // Rows that would name a group past the twelve, or a letter-font
        // row that is not there, make no cards.
        if (first > 3 || row.glyphRow < 0 || row.glyphRow >= kCardGlyphRows || row.seats <= 0)
            continue;
        // A letter needs four seats, plus one closing blank column. For 20 seats and a 4-letter
        // text from letter 0, fit is 4 and rem is 4, giving 17 cards with an offset of 1.
        const int fit = (row.seats - 1) / 4, rem = text->length - first;
        int count = 0, offset = 0;
        if (band || distraction) {
            count = row.seats;
        } else if (first != 0) {
            // A row that starts at a later letter begins at its first seat if the remaining
            // letters fit with room to spare; otherwise it is cut to whole letters and centred.
            count = rem < fit ? 4 * rem + 1 : 4 * fit + 1;
            offset = rem < fit ? 0 : (row.seats - count) / 2;
        } else if (rem <= fit) {
            count = 4 * rem + 1;
            offset = (row.seats - count) / 2;
        } else {
            count = 4 * fit + 1;
            // With room for just two or three letters, the cut text is pushed to the far end of
            // the row: 12 seats give 9 cards with an offset of 3.
            offset = fit == 2 || fit == 3 ? row.seats - count : (row.seats - count) / 2;
        }
        // Drops rows with no letters left: rem 0 gives a count of 1, the closing blank alone, and
        // a negative rem gives a negative count.
        if (!band && count < 2)
            continue;
        float seat[3];
        for (int k = 0; k < 3; ++k)
            seat[k] = row.start[k] + float(offset) * row.step[k];
        // Shifts cards half a step along x and z, but not in height.
        seat[0] += row.step[0] / 2.0f;
        seat[2] += row.step[2] / 2.0f;
        for (int i = 0; i < count && s.cardCount < kCardMaxCards; ++i) {
            int kind = -1, group = 0, index = 0, pixel = 0;
            if (band) {
                kind = kCardKindBand;
                group = kBandGroup;
                index = kindCounter[kCardKindBand]++;
            } else if (distraction) {
                const int set = brand ? 1 : 0;
                const int c = setCounter[set]++;
                // Every third seat gets a card. The counter runs on across rows, so the pattern
                // doesn't restart on each one, and the indices are 0, 3, 6 and so on. Index 0 must
                // exist, as that card releases the others from waiting.
                if (c % 3 == 0) {
                    kind = set ? kCardKindSetB : kCardKindSetA;
                    group = set ? kSetBGroup : kSetAGroup;
                    index = c;
                }
            } else {
                kind = brand ? kCardKindBrand : kCardKindHome;
                group = 4 * kind + first + kHomeGroupBase;
                index = kindCounter[kind]++;
                // Four cards make one letter: with first 1, card 6 shows letter 2, column 2.
                pixel = Pixel(*text, i / 4 + first, i % 4, row.glyphRow) ? 1 : 0;
            }
            if (kind >= 0) {
                StuntCard& c = s.cards[s.cardCount];
                c = StuntCard{};
                std::memcpy(c.position, seat, sizeof seat);
                c.group = group;
                c.kind = kind;
                c.indexInKind = index;
                c.pixel = pixel;
                c.pitch = kFlatPitch;
                c.facing = std::trunc(row.facing * kRadiansToAngle);
                c.rollJitter = Jitter(2.0f * U() - 1.0f);
                for (int k = 0; k < 3; ++k)
                    c.tint[k] = int32_t(row.colour[k] * 255.0f);
                c.raiseHeight = 180.0f + 5.0f * U();
                c.text = text;
                // Band cards are hidden and sit in a state that Step leaves alone and Cards_Draw
                // skips, but they still count towards their group's bounds.
                if (band) {
                    c.pitch = 0.0f;
                    c.position[1] += 100.0f;
                    c.state = kCardBand;
                    c.hidden = 1;
                }
                // Needs the text and tint set above, and AddToGroup needs the final position, so
                // both calls stay at the end.
                Cards_SetColour(&c, pixel);
                AddToGroup(c);
                ++s.cardCount;
            }
            for (int k = 0; k < 3; ++k)
                seat[k] += row.step[k];
        }
    }
    FinishGroups();
}

// Pixel 0 or 1 picks the text's off or on colour, and 2 makes a brick with one of two textures at
// even odds. The base is scaled by the seat's tint over 256, so a full tint of 255 turns 192 into
// 191.
void Cards_SetColour(StuntCard* card, int pixel)
{
    uint32_t base = 0xC0C0C0u;
    const CardText* text = card->text.Get();
    if (pixel == 2) {
        card->brick = 1;
        card->brickVariant = R() % 100 < 50 ? 1 : 0;
    } else {
        card->brick = 0;
        base = text ? (pixel ? text->onColour : text->offColour) : 0;
    }
    const uint32_t red = base & 0xFF, green = (base >> 8) & 0xFF, blue = (base >> 16) & 0xFF;
    auto channel = [](uint32_t c, int32_t tint) { return (uint32_t(int32_t(c) * tint / 256)) & 0xFF; };
    card->colour = 0x80000000u | channel(blue, card->tint[2]) << 16 | channel(green, card->tint[1]) << 8 |
                   channel(red, card->tint[0]);
}

// ---- The machine -----------------------------------------------------------------------------

float Cards_Triangle(float t, float period)
{
    const float half = period / 2.0f;
    return (half - std::fabs(std::fmod(t, period) - half)) / half;
}

float Cards_SwingAngle(int degrees, float t, float period)
{
    return std::trunc(float(SwingDegrees(degrees, t, period)) * kDegreesToAngle);
}

// Picks a group at random, then starts every down card of that group's kind, not just the group's
// own. Returns the centre of the action, or null when a stunt is running or 20 draws hit only
// empty groups.
const float* Cards_StartStunt()
{
    CardStuntState& s = S();
    if (s.stuntRunning)
        return nullptr;
    int g = -1;
    for (int tries = 0; tries < 20 && g < 0; ++tries) {
        const int pick = int(R() % 8u);
        if (s.groups[pick].count)
            g = pick;
    }
    if (g < 0)
        return nullptr;
    const uint32_t mask = s.groups[g].kindMask;
    const float* centre = mask == (1u << kCardKindHome)    ? s.homeCentre
                          : mask == (1u << kCardKindBrand) ? s.brandCentre
                                                           : s.otherCentre;
    for (int k = 0; k < 3; ++k) {
        if (!(mask & (1u << k)))
            continue;
        for (int i = 0; i < s.cardCount; ++i) {
            StuntCard& c = s.cards[i];
            // Cards in any other state are left alone, so a stunt can't restart a card partway
            // through its motion.
            if (c.state == kCardDown && c.group / 4 == k) {
                c.state = kCardLap;
                c.timer = 25.0f + 0.85f * U();
            }
        }
    }
    s.stuntRunning = 1;
    return centre;
}

// Starts a stunt when the game clock shows 20 seconds, for example at 80.4. The latch holds until
// that second has passed, so many updates within it, or a clock stopped on it, make one attempt.
void Cards_Update(float dt)
{
    CardStuntState& s = S();
    const int second = int(std::trunc(g_GameClock)) % 60;
    if (second == 20 && !s.minuteLatch) {
        Cards_StartStunt();
        s.minuteLatch = 1;
    } else if (second != 20) {
        s.minuteLatch = 0;
    }
    bool release = false;
    for (int i = 0; i < s.cardCount; ++i)
        Step(&s.cards[i], dt, &release);
}

// Moves the height from the offset to heldHeight so that swaying can swing around zero. A stunt
// card waits for its kind before waving, while a distracting card starts to sway at once.
void Cards_OnRaised(StuntCard* c)
{
    c->state = kCardWaiting;
    c->nextTimer = 5.0f + 0.85f * U();
    c->timer = 0.0f;
    c->heldHeight = c->raiseHeight;
    c->offset[1] = 0.0f;
    c->limit[2] = 0.0f;
    c->speed[2] = 0.0f;
    if (!c->distracting) {
        c->nextState = kCardWaving;
        c->limit[0] = 5.0f * (2.0f * U() - 1.0f);
        c->limit[1] = 5.0f * (2.0f * U() - 1.0f);
        c->speed[0] = 0.02f * (2.0f * U() - 1.0f) + 0.2f;
        c->speed[1] = 0.02f * (2.0f * U() - 1.0f) + 0.2f;
    } else {
        c->state = kCardSwaying;
        c->limit[0] = 15.0f;
        c->limit[1] = 5.0f * (3.0f * U() - 1.5f);
        c->speed[0] = 1.5f + 2.0f * (2.0f * U() - 1.0f);
        c->speed[1] = 0.02f * (2.0f * U() - 1.0f) + 0.4f;
        c->roll = Cards_SwingAngle(32, c->clock, 1.0f);
    }
    // The speeds above were drawn without regard to the limits, which may be smaller or negative,
    // so they must be fitted to them before the first Sway.
    CutSpeeds(c);
}

void Cards_StepDistraction(StuntCard* c)
{
    Sway(c);
    c->pitch = Cards_SwingAngle(16, c->clock, 0.5f);
    const int degrees = SwingDegrees(32, c->clock, 1.0f);
    c->roll = std::trunc(float(degrees) * kDegreesToAngle);
    // Near the middle of the roll, one time in ten on average, the sideways speed is redrawn so
    // the cards drift out of step. CutSpeeds restores the sign, so the direction is kept.
    if (degrees > -10 && degrees < 10 && R() % 10 == 0) {
        c->speed[0] = 1.5f + 2.0f * (2.0f * U() - 1.0f);
        CutSpeeds(c);
    }
}

// Does nothing when homeShooting is nonzero or a brick texture is missing. Period 2 uses set B,
// the others set A.
void Cards_StartFreeThrowDistraction(int homeShooting)
{
    CardStuntState& s = S();
    if (!s.brick1 || !s.brick2 || homeShooting != 0)
        return;
    const int kind = g_SimPeriod == 2 ? kCardKindSetB : kCardKindSetA;
    for (int i = 0; i < s.cardCount; ++i) {
        StuntCard& c = s.cards[i];
        if (c.kind != kind)
            continue;
        c.distracting = 1;
        // A random start on the clock puts each card at a different point of its swing.
        c.clock = U();
        switch (c.state) {
        case kCardDown:
            c.state = kCardLap;
            c.timer = 1.0f * (0.9f * U() + 0.1f);
            break;
        case kCardRising:
            c.state = kCardLowering;
            // Mirrors the timer so the card reverses without a jump: 0.1 s into the rise it is at
            // 20% of its height, and a lowering timer of 0.4 s gives the same 20% and the same
            // pitch.
            c.timer = kRiseSeconds - c.timer;
            break;
        // Cuts the wave short so the card soon lowers and can return as a brick.
        case kCardWaving: c.timer = 0.9f * U() + 0.1f; break;
        case kCardWaiting:
            c.state = c.nextState;
            c.timer = 0.9f * U() + 0.1f;
            break;
        default: break;
        }
    }
}

void Cards_EndFreeThrowDistraction()
{
    CardStuntState& s = S();
    for (int i = 0; i < s.cardCount; ++i) {
        s.cards[i].distracting = 0;
        s.cards[i].timer = 1.0f * (0.8f * U() + 0.2f);
    }
}

// ---- Draw ------------------------------------------------------------------------------------

void Cards_Draw()
{
    CardStuntState& s = S();
    if (!s.rows)
        return;
    const StadiumFrustum* frustum = Stadium_GetFrustum();
    bool visible[kCardGroups];
    // Visibility is decided once per group, not per card. Without a frustum, nothing is drawn.
    for (int g = 0; g < kCardGroups; ++g)
        visible[g] = s.groups[g].count && frustum && Frustum_TestSphere(frustum, s.groups[g].centre, s.groups[g].radius);
    for (int i = 0; i < s.cardCount; ++i) {
        const StuntCard& c = s.cards[i];
        if (c.group < 0 || c.group >= kCardGroups || !visible[c.group] || c.hidden || c.state == kCardDown)
            continue;
        float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        ZkMath_MatrixRotateXYZ(m, int32_t(c.pitch), int32_t(c.facing), int32_t(c.roll + c.rollJitter));
        // The position goes in after the rotation, so a card turns about its own bottom edge.
        // Offset and held height are added together, as the states pass the height between them.
        m[12] = c.position[0] + c.offset[0];
        m[13] = c.position[1] + c.offset[1] + c.heldHeight;
        m[14] = c.position[2] + c.offset[2];
        uint32_t colour = c.colour;
        // Cards within 10 degrees of upright are brightened by up to 32 per channel, capped at
        // 255. At pitch 0 the full 32 is added, at 910 it is 16. A rising card flashes as it
        // passes through.
        if (c.pitch > -float(kGlintPitch) && c.pitch < float(kGlintPitch)) {
            const int add = int(std::trunc((1.0f - std::fabs(c.pitch) / float(kGlintPitch)) * 32.0f));
            uint32_t out = 0;
            for (int k = 0; k < 3; ++k) {
                const int v = int((colour >> (8 * k)) & 0xFF) + add;
                out |= uint32_t(v > 255 ? 255 : v) << (8 * k);
            }
            colour = out;
        }
        colour = (colour & 0x00FFFFFFu) | 0x80000000u;
        ZkMaterial* material = !c.brick ? &s.plainMaterial : c.brickVariant == 0 ? &s.brickMaterial1 : &s.brickMaterial2;
        ZkPrim_Begin(material);
        ZkPrim_SetMatrix(m);
        ZkPrim_SetType(kZkPrimTriangleStrip);
        ZkPrim_SetColor(colour);
        if (!c.brick) {
            // Both quads are centred on x with their base at y 0: 50 by 50 for a plain card, 150
            // by 75 for a brick.
            ZkPrim_Vertex(-25.0f, 0.0f, 0.0f);
            ZkPrim_Vertex(25.0f, 0.0f, 0.0f);
            ZkPrim_Vertex(-25.0f, 50.0f, 0.0f);
            ZkPrim_LastVertex(25.0f, 50.0f, 0.0f);
        } else {
            ZkPrim_SetTexCoord(1.0f, 1.0f);
            ZkPrim_Vertex(-75.0f, 0.0f, 0.0f);
            ZkPrim_SetTexCoord(0.0f, 1.0f);
            ZkPrim_Vertex(75.0f, 0.0f, 0.0f);
            ZkPrim_SetTexCoord(1.0f, 0.0f);
            ZkPrim_Vertex(-75.0f, 75.0f, 0.0f);
            ZkPrim_SetTexCoord(0.0f, 0.0f);
            ZkPrim_LastVertex(75.0f, 75.0f, 0.0f);
        }
        ZkPrim_End();
    }
}
