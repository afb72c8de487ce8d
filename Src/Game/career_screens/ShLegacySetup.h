// Screen 121: one career user's set-up before a season, a Legacy career or a
// tournament: the team (by conference, or from the Legacy start list), the
// coach picture and the names. Each career user passes through it in turn.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ShellObject;
struct TeamRecord;

constexpr int kLegacyStartTeamCount = 52;
constexpr int kLegacySetupAllTeams = 32;   // the conference value of every team, alphabetically
constexpr int kLegacySetupTeamCount = 326;
constexpr int kLegacySetupPulseLow = 100;
constexpr int kLegacySetupPulseHigh = 255;
constexpr int kLegacySetupPulseStep = 10;

// The teams a new Legacy career may start at; an index is also the team's id.
extern const int16_t g_LegacyStartTeams[kLegacyStartTeamCount];

enum LegacySetupRow : int32_t {
    LEGACYSETUP_ROW_CONFERENCE = 0,
    LEGACYSETUP_ROW_TEAM = 1,
    LEGACYSETUP_ROW_COACH = 2,
};

struct LegacySetupState {
    Ptr32<TeamRecord> team;    // the team shown, also the user's team
    int32_t conference;        // 0..31, or kLegacySetupAllTeams
    int32_t focusedRow;        // LegacySetupRow
    int32_t entryTeam;         // the user's team on entry, -1 at a career's start
    int32_t startList;         // 1 while the team comes from the start list
    int32_t startListAt;       // 0..51, kept from one visit to the next
    int32_t pulse;             // the focused row's highlight, 100..255
    int32_t pulseFalling;
};

LegacySetupState* ShLegacySetup_GetState();

// The set-up on entry: the layers, the start list and the entry team.
void ShLegacySetup_Init();
// 1 when another career user already has the current user's team (at a
// career's start only the users before the current one count).
int ShLegacySetup_IsTeamTaken();
// The next (previous) team of the start list, the alphabetical list or the
// conference; it becomes the user's team and names the user after its coach.
TeamRecord* ShLegacySetup_NextTeam();
TeamRecord* ShLegacySetup_PrevTeam();
// The next (previous) of the 33 conference values; its first team becomes
// the user's team, the names stay. Nothing while a tournament's conference
// is fixed.
void ShLegacySetup_NextConference();
void ShLegacySetup_PrevConference();
void ShLegacySetup_HandleInput(ShellObject* shell, int32_t controller);
// The caption of the front end's game mode.
const char* ShLegacySetup_GetTitle(int gameMode);
