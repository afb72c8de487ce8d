// Screen 159: the template of one game box of the tournament bracket. The
// bracket fills the record for one game, pushes the screen without the
// background at a translated and scaled position, draws it and pops it.
#pragma once

#include <cstdint>

struct ShellScreen;

constexpr int kBracketBoxScoreSize = 16;
constexpr int kBracketBoxTeamSize = 64;
// The box's layout is drawn about this point before it is scaled.
constexpr float kBracketBoxPivotX = 180.0f;
constexpr float kBracketBoxPivotY = 40.0f;
constexpr uint32_t kBracketBoxPlayedBack = 0x80ffffffu;
constexpr uint32_t kBracketBoxUnplayedBack = 0x80404040u;

struct BracketBoxRecord {
    char scoreA[kBracketBoxScoreSize];
    char scoreB[kBracketBoxScoreSize];
    char teamB[kBracketBoxTeamSize];
    char teamA[kBracketBoxTeamSize];
    int32_t selectorOn;
    int32_t markBit;
    int32_t leftSide;
    int32_t rightSide;
    uint32_t boxColour;     // 0: the layer's own colour
    int32_t played;
    int32_t textsShown;
    float scale;
    float clock;
};

extern ShellScreen g_ShBracketBoxScreen;

// Each team text is "(seed + 1) name", empty for an empty (or null) name.
void ShBracketBox_SetGame(const char* teamBName, const char* teamAName, const char* scoreA, const char* scoreB,
                          int selectorOn, int markBit, int leftSide, int rightSide, uint32_t boxColour, int played,
                          int seedA, int seedB);
void ShBracketBox_SetView(int textsShown, float scale, float clock);
const BracketBoxRecord* ShBracketBox_GetRecord();
// The selector's pulsing alpha byte at the clock (33..128, two pulses a second).
uint32_t ShBracketBox_GetSelectorAlpha(float clock);
