// Play calling: the play a computer-controlled offence runs, weighed by the
// situation, the defensive set and the best mismatch on the floor, drawn at
// random in proportion to the weights, mirrored to the ball's side, and
// started through the set-play system; the playbook's preferences; the
// play-call accessors.
#pragma once

#include <cstdint>

struct PlayDefinition;
struct PlaybookChunk;
struct SimTeam;

// The mismatch analysis (36 words, zeroed first).
struct TacMatchupReport {
    float driveAdvantage[7];      // words 0-6: by role 1..5
    int32_t driveBestRole;        // 7
    float driveBestScore;         // 8
    float postAdvantage[7];       // 9-15
    int32_t postBestRole;         // 16
    float postBestScore;          // 17
    float shotAdvantage[7];       // 18-24
    int32_t shotBestRole;         // 25
    float shotBestScore;          // 26
    int32_t candidateType[3];     // 27-29, the best analysis first
    int32_t candidateRole[3];     // 30-32
    float candidateAdvantage[3];  // 33-35
};
static_assert(sizeof(TacMatchupReport) == 36 * 4);

// The per-side (0 home, 1 away) record of the shots taken in a play: how
// many, and the running average of the value their release passed.
uint16_t Play_GetCallCount(const PlayDefinition* play, int side);
void Play_SetCallCount(PlayDefinition* play, int side, uint16_t count);
float Play_GetSuccessRate(const PlayDefinition* play, int side);
void Play_SetSuccessRate(PlayDefinition* play, int side, float rate);

// The practice menu's run kind: 1 any play, 2 type 3, 3 type 1, 4 type 4,
// 5 type 2 (others any).
extern int32_t g_PracticeRunKind;

// Every playbook bit from 0x20 up: an ordinary play.
constexpr uint32_t kPlayMaskOrdinary = ~uint32_t(0x1F);

void Tac_CallPlay(SimTeam* team);
void Tac_CallSetPlay(SimTeam* team, int32_t type, uint32_t mask, int32_t role);
PlayDefinition* Tac_PickPlay(PlaybookChunk* playbook, int32_t type, uint32_t mask, int32_t role);
float Tac_ChooseMirror(const SimTeam* team, const PlayDefinition* play, float direction);
float Tac_KeyRoleSpotError(const SimTeam* team, const PlayDefinition* play, float direction, float mirror);
void Tac_AnalyseMatchups(const SimTeam* team, TacMatchupReport* report);
void Tac_RateDrivers(const SimTeam* team, TacMatchupReport* report);
void Tac_RatePostPlayers(const SimTeam* team, TacMatchupReport* report);
void Tac_RateShooters(const SimTeam* team, TacMatchupReport* report);
int Tac_WantsSetPlay(const SimTeam* team);
int Tac_IsCloseLate(const SimTeam* team);
int Tac_NeedsQuickShot(const SimTeam* team);
int Tac_NeedsThree(const SimTeam* team);
void Tac_ResetOffense(SimTeam* team);
void Tac_UpdatePlayPreferences(SimTeam* team);
PlayDefinition* Tac_GetCurrentPlay(const SimTeam* team);
