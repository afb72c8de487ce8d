// Fatigue and effective ratings: every roster player's game record with his
// energy, breath, fouls and injury for the game in progress, the fatigue step
// that drains and restores energy, and the effective rating every decision
// on the court reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/sim/GameRecords.h"
#include "Platform/ee/ee_memory.h"

struct PlayerRecord;
struct SimEntity;
struct SimPlayer;

constexpr int kRstGameRecords = 36;        // both rosters
constexpr int kRstRatingCount = 25;        // the rating bytes without Dunk Standing
constexpr int kRstSkillColumns = 12;

// Effective rating indexes.
enum : int32_t {
    kRstShotClose = 0,
    kRstShotMedium = 1,
    kRstThree = 2,
    kRstFreeThrow = 3,
    kRstLayup = 4,
    kRstDunk = 5,
    kRstDunkRange = 6,
    kRstHandleBall = 7,
    kRstPass = 8,
    kRstOffClutch = 9,
    kRstShootOrPass = 10,
    kRstLowPost = 11,
    kRstLowPostDef = 12,
    kRstDefense = 13,
    kRstBlock = 14,
    kRstSteal = 15,
    kRstDefClutch = 16,
    kRstRebOff = 17,
    kRstRebDef = 18,
    kRstSpeed = 19,
    kRstStamina = 20,
    kRstEmotion = 21,
    kRstDurability = 22,
    kRstFouling = 23,
    kRstDefAwareness = 24,
};

enum : int32_t {
    kRstFlagOnCourt = 1 << 0,     // skipped by the bench recovery
    kRstFlagColumnA = 1 << 1,     // bits 1 and 2 choose the difficulty column
    kRstFlagColumnB = 1 << 2,
};

struct PlayerGameRecord {
    int32_t GameFlags;
    int32_t PersonalFouls;
    int32_t Word2;                // cleared at game start
    int32_t FouledOut;
    float Breath;                 // 0..1, the fast meter
    float Energy;                 // 0..1, 1 fresh
    int32_t Tired;                // set below 0.65, cleared above 0.67
    int32_t InjuryKind;
    int32_t InjuryGames;          // -1: out for weeks
    Ptr32<PlayerRecord> Roster;
    Ptr32<SimEntity> Entity;      // the on-court or bench entity that plays him
    PlayerGameStats Stats;        // his box score
    Ptr32<float> SlotFitness;     // his fitness for lineup slots 1..5 (five floats, the team AI's)
};
static_assert(offsetof(PlayerGameRecord, Entity) == 40);

// A two-point line over the Stamina rating 0..99.
struct RstStaminaCurve {
    float atZero;
    float at99;
};

extern PlayerGameRecord g_PlayerGameRecords[kRstGameRecords];
extern const int32_t g_SkillRatingTable[kRstRatingCount][kRstSkillColumns];
extern const int32_t g_ArcadeRatingBonus[kRstRatingCount];
extern const int32_t g_FatigueRatingWeight[kRstRatingCount];
extern const float g_FatigueCurve[7][2];
extern float g_FatigueScale;

extern const RstStaminaCurve g_RstBenchEnergyRate;
extern const RstStaminaCurve g_RstBenchBreathRate;
extern const RstStaminaCurve g_RstExertion;
extern const RstStaminaCurve g_RstCourtEnergyRate;
extern const RstStaminaCurve g_RstBreathDrain;
extern const RstStaminaCurve g_RstTimeoutEnergy;
extern const RstStaminaCurve g_RstTimeoutBreath;
extern const RstStaminaCurve g_RstPeriodEndEnergy;
extern const RstStaminaCurve g_RstPeriodEndBreath;
extern const RstStaminaCurve g_RstHalftimeEnergy;
extern const RstStaminaCurve g_RstHalftimeBreath;

void Rst_Init();
// The fatigue step (section "RST").
void Rst_Update();
void Rst_Shutdown();
void Rst_OnGameOver();

void Rst_OnBreak(const RstStaminaCurve* energy, const RstStaminaCurve* breath);
void Rst_OnTimeout();
void Rst_OnPeriodEnd();
void Rst_OnHalftime();
void Rst_CountDownInjuries();
void Rst_AddPersonalFoul(PlayerGameRecord* record);
void Rst_ChargeMove(SimPlayer* player, float energyCost, float breathCost);
void Rst_MeasureSizes();
// The player's place between the smallest and largest height and weight of
// both rosters (0..1 each).
void Rst_GetSizeFactors(const SimPlayer* player, float* height, float* weight);

// The rating 0..99 as play uses it: difficulty, play mode, fatigue and the
// late-game clutch bonus applied to the base.
int32_t Sim_GetEffectiveRating(const PlayerGameRecord* record, int32_t rating, int32_t base);
// The roster byte of an effective-rating index (0 for none).
int32_t Rst_GetRatingByte(const PlayerRecord* player, int32_t rating);
// The game record of a roster player, or null.
PlayerGameRecord* Rst_GetGameRecord(const PlayerRecord* record);
float Rst_EvalStaminaCurve(const RstStaminaCurve* curve, float stamina);
// The player's energy 0..1 for the indicator (1 without a game record).
float Rst_GetStamina(const PlayerRecord* record);
