// The arena scoreboard's digits and the player stat boards.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaTypes.h"

struct ZkScene;

constexpr int kScoreboardGlyphs = 11;
constexpr int kScoreboardBlankGlyph = 10;
constexpr int kStatBoardsPerSide = 4;
constexpr int kStatBoards = 2 * kStatBoardsPerSide;
constexpr int kStatBoardRows = 5;
constexpr int kStatBoardColumns = 6;
constexpr int kStatBoardCells = kStatBoards * kStatBoardRows * kStatBoardColumns;

struct StatBoardCell {
    uint32_t on;
    uint32_t colour;       // 0xAABBGGRR
    int32_t glyph;
    float corners[4][3];   // p0 (uA, vA), p1 (uB, vA), p2 (uB, vB), p3 (uA, vB)
    int32_t boardId;       // side x 4 + board
};
static_assert(sizeof(StatBoardCell) == 64);

struct ScoreboardState {
    int32_t homeScore;
    int32_t awayScore;
    float clock;
    int32_t glyphs[kScoreboardDigitSlots];              // the glyph each digit slot shows
    float corners[2][kStatBoardsPerSide][4][3];         // TL, TR, BR, BL; zero without markers
    int32_t centreCount;
    float centres[kStatBoards][3];
    int32_t visible[kStatBoards];
    StatBoardCell cells[kStatBoardCells];               // side, board, row, column
};
extern ScoreboardState g_Scoreboard;

// The digits and glyphs once per stadium update, from the teams' scores, the
// game clock and the on-court players' box scores.
void Scoreboard_Update();
// The stat-board markers of a scene ("H_" home, "_TR"/"_BR"/"_BL" corners,
// the board's number after "PLAYER_STAT").
void StatBoards_ScanScene(const ZkScene* scene);
StatBoardCell* StatBoard_Cell(int side, int board, int row, int column);
// The point (u, v) of a board, between its four corners.
void StatBoard_Point(int side, int board, float u, float v, float out[3]);
