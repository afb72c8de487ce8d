// The arena's scoreboard digits and the player stat boards: each digit is a
// material of the arena scene whose texture window moves over a digit atlas;
// the stat boards are quads between markers of the arena, five rows of
// jersey, fouls and points a board.
#include "Game/arena/Scoreboard.h"

#include "Game/arena/Frustum.h"
#include "Game/arena/Stadium.h"
#include "Game/arena/StadiumParts.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkscene.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

// Keeps all scoreboard state in one record and turns game values into texture offsets and textured
// quads. StatBoards_Setup has to come after Scoreboard_Clear: it reads the arena's markers into
// board corners and builds the cells from them. Scoreboard_Update then copies scores and clock,
// sets the digit materials and writes the cells' glyphs. StatBoards_TestVisible must run before
// StatBoards_Draw, which skips boards not flagged visible.
ScoreboardState g_Scoreboard;

namespace {

// The atlas cell of each glyph, in texels of the 128 x 128 atlas; 10 blank.
constexpr int kGlyphU[kScoreboardGlyphs] = {0, 32, 64, 96, 0, 32, 64, 96, 0, 32, 64};
// The rows start at 0, 43 and 85, so the last one, 43 texels high, ends exactly at 128.
constexpr int kGlyphV[kScoreboardGlyphs] = {0, 0, 0, 0, 43, 43, 43, 43, 85, 85, 85};
constexpr float kCellWidth = 0.25f;
// 43 of 128 texels; the width is 32 of 128.
constexpr float kCellHeight = 0.3359375f;

// Column pairs of a row: jersey, fouls, points.
constexpr uint32_t kColumnColours[3] = {0x580090f0u, 0x5800d000u, 0x5800c0c0u};

int ClampGlyph(int g) { return g < 0 ? 0 : (g > kScoreboardBlankGlyph ? kScoreboardBlankGlyph : g); }

// Returns null for a slot out of range or without a material, so callers must test the result.
ZkMaterial* Slot(int slot)
{
    const StadiumState* s = Stadium_GetState();
    return slot >= 0 && slot < kScoreboardDigitSlots ? s->digitSlots[slot].Get() : nullptr;
}

void HideSlot(int slot, bool hidden)
{
    if (ZkMaterial* m = Slot(slot))
        ZkMaterial_SetHidden(m, hidden ? 1 : 0);
}

// A digit that may be hidden: hidden, or shown with its glyph.
void ShowDigit(int slot, int glyph, bool hidden)
{
    // A hidden digit keeps its former glyph, since only a shown one is set.
    HideSlot(slot, hidden);
    if (!hidden)
        Scoreboard_SetDigit(slot, glyph, 0);
}

// Uses three slots from first on: hundreds, tens, ones. 7 shows only the ones digit; 105 shows the
// hundreds slot, then 0 and 5, because the tens are hidden by the whole score and not by their own
// value.
void ShowScore(int first, int n)
{
    // The hundreds slot shows its own texture, no glyph.
    HideSlot(first, n < 100);
    ShowDigit(first + 1, (n % 100) / 10, n < 10);
    Scoreboard_SetDigit(first + 2, n % 10, 0);
}

// Slots 6 and 7 hold minutes, 8 and 9 seconds, 10 the tenths, which appear only below one minute.
// 75.4 shows 1, 1, 5 with slots 6 and 10 hidden; 9.5 shows just 9 and 5. At 65 the seconds'
// leading 0 stays, because a minute stands before it.
void ShowClock(float t)
{
    const int m = int(t * 0.01666667f);
    const int s = int(t) % 60;
    ShowDigit(6, m / 10, m / 10 == 0);
    ShowDigit(7, m % 10, m == 0);
    ShowDigit(8, s / 10, s / 10 == 0 && m == 0);
    Scoreboard_SetDigit(9, s % 10, 0);
    ShowDigit(10, int(t * 10.0f) % 10, t >= 60.0f);
}

int Points(const GameStatShooting& g) { return 3 * g.ThreePointMade + 2 * g.TwoPointMade + g.FreeThrowsMade; }

// The glyphs of the on-court players: side 0 players 0..4, side 1 players
// 5..9; every board of a side shows the same rows.
void FillGlyphs()
{
    // Zeroed so that missing players, records or statistics show as zeros. The list's order
    // decides the side and row, so the first five players must be side 0's.
    int values[10][3] = {};
    int count = 0;
    for (SimPlayer* p = g_SimPlayerList; p && count < 10; p = p->nextPlayer, ++count) {
        const PlayerRecord* record = p->record;
        values[count][0] = record ? record->jersey : 0;
        if (const PlayerGameStats* stats = record ? Sim_GetPlayerGameStats(record) : nullptr) {
            values[count][1] = stats->Stats.Other[0].Fouls;
            values[count][2] = Points(stats->Stats.Shooting[0]);
        }
    }
    for (int side = 0; side < 2; ++side)
        for (int board = 0; board < kStatBoardsPerSide; ++board)
            for (int row = 0; row < kStatBoardRows; ++row)
                for (int column = 0; column < kStatBoardColumns; ++column) {
                    // Two columns share one value: jersey 23 puts 2 in column 0 and 3 in column 1.
                    // Four fouls show as 04, since leading zeros are not blanked here.
                    const int value = values[side * kStatBoardRows + row][column / 2];
                    // A two-digit field of 110 or more would index past the
                    // atlas: its tens show the last cell.
                    const int glyph = column % 2 == 0 ? value / 10 : value % 10;
                    StatBoard_Cell(side, board, row, column)->glyph = ClampGlyph(glyph);
                }
}

// A run of decimal digits from `at` (0 when no digit stands there).
int NumberAt(const char* name, int at)
{
    // The start may lie beyond a short name; the loop then does not run and the result is 0. The
    // limit on n stops a long run of digits before it can overflow.
    const int length = int(ZkString_GetLength(name));
    int n = 0;
    for (int i = at; i < length && name[i] >= '0' && name[i] <= '9' && n < 1000; ++i)
        n = n * 10 + (name[i] - '0');
    return n;
}

// Files one marker's position under side, board and corner, all read from its name. Corners go
// round the board: 0 top left, 1 top right, 2 bottom right, 3 bottom left. A name without one of
// the three tested endings counts as corner 0.
void ScanMarker(const char* raw, const float* position)
{
    char name[64];
    ZkString_CopyMax(name, raw, int(sizeof name) - 1);
    name[sizeof name - 1] = 0;
    // The parts searched for are in capitals, so this makes the match independent of case.
    ZkString_MakeUppercase(name);
    auto has = [&](const char* part) { return ZkString_FindFirstString(name, part) != nullptr; };
    if (!has("PLAYER_STAT"))
        return;
    const int side = has("H_") ? 0 : 1;
    const int corner = has("_TR") ? 1 : has("_BR") ? 2 : has("_BL") ? 3 : 0;
    // The number stands at a fixed place in the name, further on in the longer form. It counts
    // from 1, so the 0 for a missing number is rejected below along with numbers too high.
    const int board = NumberAt(name, has("SHAPE") ? 21 : 16);
    if (board < 1 || board > kStatBoardsPerSide)
        return;
    float* out = g_Scoreboard.corners[side][board - 1][corner];
    for (int k = 0; k < 3; ++k)
        out[k] = position[k];
}

void BuildCells()
{
    ScoreboardState& s = g_Scoreboard;
    // The centre is the mean of the four corners. A board without markers keeps the zero centre by
    // which StatBoards_TestVisible leaves it out.
    for (int b = 0; b < kStatBoards; ++b)
        StatBoard_Point(b / kStatBoardsPerSide, b % kStatBoardsPerSide, 0.5f, 0.5f, s.centres[b]);
    s.centreCount = kStatBoards;
    // In fourteenths of the board's width, each digit takes 2 and a gap of 1 parts the pairs: 0 to
    // 4, 5 to 9, 10 to 14.
    static const float kU[kStatBoardColumns][2] = {{0.0f, 1.0f / 7.0f},        {1.0f / 7.0f, 2.0f / 7.0f},
                                                   {5.0f / 14.0f, 7.0f / 14.0f}, {7.0f / 14.0f, 9.0f / 14.0f},
                                                   {10.0f / 14.0f, 12.0f / 14.0f}, {12.0f / 14.0f, 1.0f}};
    for (int side = 0; side < 2; ++side)
        for (int board = 0; board < kStatBoardsPerSide; ++board)
            for (int row = 0; row < kStatBoardRows; ++row) {
                // Five rows of 5 parts with four gaps of 1 make 29. Row 4 runs from 24/29 to
                // 29/29, the lower edge.
                const float vA = 6.0f * float(row) / 29.0f, vB = vA + 5.0f / 29.0f;
                for (int column = 0; column < kStatBoardColumns; ++column) {
                    StatBoardCell* c = StatBoard_Cell(side, board, row, column);
                    const float uA = kU[column][0], uB = kU[column][1];
                    StatBoard_Point(side, board, uA, vA, c->corners[0]);
                    StatBoard_Point(side, board, uB, vA, c->corners[1]);
                    StatBoard_Point(side, board, uB, vB, c->corners[2]);
                    StatBoard_Point(side, board, uA, vB, c->corners[3]);
                    c->on = 1;
                    c->colour = kColumnColours[column / 2];
                    // A placeholder until FillGlyphs writes the real digit.
                    c->glyph = column;
                    c->boardId = side * kStatBoardsPerSide + board;
                }
            }
}

} // namespace

StatBoardCell* StatBoard_Cell(int side, int board, int row, int column)
{
    // Flattens the indices with the column running fastest. With five rows and six columns, side
    // 0, board 1, row 2, column 3 is ((0 + 1) * 5 + 2) * 6 + 3 = 45. No index is checked, so
    // callers must stay in range.
    return &g_Scoreboard.cells[((side * kStatBoardsPerSide + board) * kStatBoardRows + row) * kStatBoardColumns +
                               column];
}

// Blends the corners: v moves down the left and right edges, then u goes across between the two
// points found. This also follows boards whose corners do not form a rectangle.
void StatBoard_Point(int side, int board, float u, float v, float out[3])
{
    const float (*c)[3] = g_Scoreboard.corners[side][board];
    for (int k = 0; k < 3; ++k) {
        const float a = c[0][k] + (c[3][k] - c[0][k]) * v;
        const float b = c[1][k] + (c[2][k] - c[1][k]) * v;
        out[k] = a + (b - a) * u;
    }
}

// Also zeroes corners and centre count, so no stat board is drawn until StatBoards_Setup has run
// again.
void Scoreboard_Clear() { ZkMem_Set(&g_Scoreboard, 0, sizeof g_Scoreboard); }

// Shows a glyph by moving the material's texture window. Glyph 5 sits at texel 32, 43 and gives
// offsets 0.25 and 0.3359375. Values outside the atlas are clamped, and a blankZero of 1 swaps a
// zero for the blank cell.
void Scoreboard_SetDigit(int slot, int value, int blankZero)
{
    ZkMaterial* m = Slot(slot);
    if (!m)
        return;
    const int glyph = blankZero == 1 && value == 0 ? kScoreboardBlankGlyph : ClampGlyph(value);
    g_Scoreboard.glyphs[slot] = glyph;
    ZkMaterial_SetTexOffsetU(m, float(kGlyphU[glyph]) / 128.0f);
    ZkMaterial_SetTexOffsetV(m, float(kGlyphV[glyph]) / 128.0f);
}

void Scoreboard_Update()
{
    ScoreboardState& s = g_Scoreboard;
    s.homeScore = g_TeamGameStates[0].Score;
    s.awayScore = g_TeamGameStates[1].Score;
    s.clock = g_GameClock;
    FillGlyphs();
    // Negative values are raised to zero for display only, so no negative digit is formed; the
    // state keeps what was read.
    ShowScore(0, s.homeScore < 0 ? 0 : s.homeScore);
    ShowScore(3, s.awayScore < 0 ? 0 : s.awayScore);
    ShowClock(s.clock < 0.0f ? 0.0f : s.clock);
}

void StatBoards_ScanScene(const ZkScene* scene)
{
    if (!scene || !scene->fontRecords)
        return;
    for (uint32_t i = 0; i < scene->fontRecordCount; ++i) {
        const ZkFontSceneRecord& marker = scene->fontRecords[i];
        // The first three words of the marker are read as its x, y and z.
        if (marker.name)
            ScanMarker(marker.name.Get(), reinterpret_cast<const float*>(marker.words));
    }
}

void StatBoards_Setup()
{
    StatBoards_ScanScene(Stadium_GetState()->arena.scene.Get());
    BuildCells();
}

int StatBoards_TestVisible()
{
    ScoreboardState& s = g_Scoreboard;
    const StadiumFrustum* frustum = Stadium_GetFrustum();
    int any = 0;
    for (int b = 0; b < s.centreCount && b < kStatBoards; ++b) {
        const float* c = s.centres[b];
        // A centre at the exact origin marks a board without markers. The others are tested as
        // spheres of radius 10 round the centre, not by their corners.
        s.visible[b] = !(c[0] == 0.0f && c[1] == 0.0f && c[2] == 0.0f) && Frustum_TestSphere(frustum, c, 10.0f);
        any |= s.visible[b];
    }
    return any;
}

void StatBoards_Draw()
{
    const int type = g_GameSettings.GameType;
    // Clock slot 6 only lends its texture; the quads use a material of their own, so hiding that
    // digit does not hide the boards.
    ZkMaterial* atlas = Slot(6);
    if (type == kGameTypeRidOva || g_GameSettingsFlags.SpecialGame || !atlas)
        return;
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, atlas->texture.Get());
    ZkMaterial_SetBlendMode(&material, kZkBlendAlpha);
    ZkMaterial_SetAlphaTest(&material, 1);
    ZkMaterial_SetAlphaRef(&material, 0.0f);
    ZkMaterial_SetDepthWrite(&material, 1);
    const ScoreboardState& s = g_Scoreboard;
    for (const StatBoardCell& c : s.cells) {
        if (!c.on || c.boardId < 0 || c.boardId >= s.centreCount || !s.visible[c.boardId])
            continue;
        const int g = ClampGlyph(c.glyph);
        const float uA = float(kGlyphU[g]) / 128.0f, vA = float(kGlyphV[g]) / 128.0f;
        const float uB = uA + kCellWidth, vB = vA + kCellHeight;
        ZkPrim_Begin(&material);
        ZkPrim_SetType(kZkPrimTriangleStrip);
        ZkPrim_SetColor(c.colour);
        // The strip takes the corners in the order 1, 2, 0, 3, a zigzag whose two triangles fill
        // the cell; going round the edge would not. Each texture coordinate must be set before its
        // vertex.
        ZkPrim_SetTexCoord(uB, vA);
        ZkPrim_VertexV(c.corners[1]);
        ZkPrim_SetTexCoord(uB, vB);
        ZkPrim_VertexV(c.corners[2]);
        ZkPrim_SetTexCoord(uA, vA);
        ZkPrim_VertexV(c.corners[0]);
        ZkPrim_SetTexCoord(uA, vB);
        ZkPrim_LastVertexV(c.corners[3]);
        ZkPrim_End();
    }
}
