// Card stunts: spectators in marked rows hold up coloured cards, so that
// the rows together spell the home team's name or the brand text in a
// coarse letter font. About once a game minute (or on the director's
// request) every card of one text is lifted, waved and lowered; while the
// away team shoots free throws the distraction rows sway brick boards.
// The rows come from the stadium's "CARD" chunk "CardData".
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/gfx/zkmaterial.h"
#include "Platform/ee/ee_memory.h"

struct TeamRecord;
struct ZkTexture;

constexpr int kCardMaxCards = 1000;
constexpr int kCardGroups = 12;
constexpr uint32_t kCardRowBytes = 72;
constexpr int kCardGlyphRows = 7;
constexpr int kCardTextLetters = 4;

// Row flags.
constexpr uint32_t kCardRowFirstLetterMask = 0x000F;
constexpr uint32_t kCardRowBand = 0x1000;
constexpr uint32_t kCardRowDistraction = 0x2000;
constexpr uint32_t kCardRowBrand = 0x8000;

enum : int32_t { kCardKindHome = 0, kCardKindBrand = 1, kCardKindBand = 2, kCardKindSetA = 3, kCardKindSetB = 4 };

enum : int32_t {
    kCardDown = 0,
    kCardLap = 1,
    kCardRising = 2,
    kCardWaving = 3,
    kCardLowering = 4,
    kCardWaiting = 5,
    kCardBand = 6,
    kCardSwaying = 8,
};

struct CardRow {
    float start[3];
    float step[3];
    float reserved0[3];
    int32_t seats;
    int32_t multiplier;
    float facing;            // radians about the vertical axis
    uint32_t flags;
    int32_t glyphRow;        // 0-6
    float colour[3];
    float reserved1;
};
static_assert(sizeof(CardRow) == kCardRowBytes);
static_assert(offsetof(CardRow, seats) == 36 && offsetof(CardRow, facing) == 44 && offsetof(CardRow, flags) == 48 &&
              offsetof(CardRow, glyphRow) == 52 && offsetof(CardRow, colour) == 56);

struct CardGlyph {
    uint8_t rows[kCardGlyphRows][4];
};

struct CardText {
    char text[kCardTextLetters];
    uint32_t offColour;      // 0x80BBGGRR
    uint32_t onColour;
    int32_t length;
    Ptr32<const CardGlyph> glyphs[kCardTextLetters];
};

struct StuntCard {
    float position[3];
    int32_t group;
    int32_t kind;
    int32_t indexInKind;
    int32_t brickVariant;
    int32_t pixel;
    int32_t tint[3];
    uint32_t colour;
    int32_t state;
    float timer;
    int32_t nextState;
    float nextTimer;
    float clock;
    float pitch;
    float facing;
    float roll;
    float rollJitter;
    float raiseHeight;
    float speed[3];
    float offset[3];
    float limit[3];
    float heldHeight;
    int32_t hidden;
    int32_t distracting;
    int32_t brick;
    Ptr32<CardText> text;
};

struct CardGroup {
    int32_t count;
    uint32_t kindMask;
    float radius;
    float centre[3];
    float min[3];
    float max[3];
};

struct CardStuntState {
    int32_t cardCount;
    int32_t stuntRunning;
    Ptr32<TeamRecord> homeTeam;
    int32_t rowCount;
    Ptr32<uint8_t> rows;     // the "CardData" body, or null
    StuntCard cards[kCardMaxCards];
    CardGroup groups[kCardGroups];
    Ptr32<ZkTexture> brick1;
    Ptr32<ZkTexture> brick2;
    ZkMaterial plainMaterial;
    ZkMaterial brickMaterial1;
    ZkMaterial brickMaterial2;
    float homeCentre[3];
    float brandCentre[3];
    float otherCentre[3];
    int32_t minuteLatch;
};

extern CardStuntState g_Cards;
extern CardText g_CardTexts[2];   // home, brand
extern const CardGlyph g_CardGlyphs[26];

void Cards_RegisterCard();
void Cards_UnregisterCard();
void Cards_Load();
void Cards_Update(float seconds);
void Cards_Draw();
// The chosen stunt centre (3 floats), or null when no stunt was started.
const float* Cards_StartStunt();
void Cards_StartFreeThrowDistraction(int homeShooting);
void Cards_EndFreeThrowDistraction();

// The steps of the builder and the machine, for tests.
void Cards_Build();
void Cards_SetColour(StuntCard* card, int pixel);
void Cards_OnRaised(StuntCard* card);
void Cards_StepDistraction(StuntCard* card);
// tri(t, P) and an angle of A degrees over P, in 65536ths of a turn.
float Cards_Triangle(float t, float period);
float Cards_SwingAngle(int degrees, float t, float period);

// The start-up names of the registration.
void CardStunt_RegisterChunkType();
void CardStunt_UnregisterChunkType();
