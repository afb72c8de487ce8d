/*
 * Keeps an energy and a breath value between 0 and 1 for each player of the current game and turns
 * them, with skill level and late-game situation, into the ratings that play uses. Rst_Init binds
 * both rosters to one shared array of records and must run first, because Rst_GetGameRecord
 * accepts only pointers into that array. Rst_Update then refills or drains the records each frame,
 * while breaks and charged moves change them in single steps. Sim_GetEffectiveRating reads the
 * resulting energy when it adjusts a base rating, so fatigue reaches play through that one
 * function.
 */
#include "Game/sim/Fatigue.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/core/zkmem.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"

// Filled from index 0 without gaps, home players before away players. A null Roster marks an
// unused record, and the used ones all come before it.
PlayerGameRecord g_PlayerGameRecords[kRstGameRecords] = {};

// Columns: Starter 0-3, All Conference 4-6, All American 7-10, each chosen by
// the record's column bits.
const int32_t g_SkillRatingTable[kRstRatingCount][kRstSkillColumns] = {
    {20, 5, -15, 10, 0, 0, -5, 0, 0, 0, 0, 0},     // Shot Close
    {20, 5, -15, 10, 0, 0, -5, 0, 0, 0, 0, 0},     // Shot Medium
    {20, 5, -15, 10, 0, 0, 0, 0, 0, 0, 5, 0},      // Three
    {},                                            // FT
    {10, 5, -7, 10, 0, 0, 0, 0, 0, 0, 0, 0},       // Layup
    {},                                            // Dunk
    {5, 5, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0},          // Dunk Range
    {15, 0, -20, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // Handle Ball
    {},                                            // Pass
    {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         // Off Clutch
    {},                                            // Shoot or Pass
    {99, 0, -99, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // Low Post
    {0, 0, -99, 0, 0, 0, 0, 0, 0, 0, 0, 0},        // Low Post Def
    {99, 99, 0, 0, 10, 10, 30, 0, 0, 0, 50, 0},    // Defense
    {},                                            // Block
    {10, 10, -15, 0, 0, 0, 0, 0, 0, 0, 0, 0},      // Steal
    {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         // Def Clutch
    {10, 0, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0},        // Reb Off
    {10, 0, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0},        // Reb Def
    {},                                            // Speed
    {99, 99, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // Stamina
    {},                                            // Emotion
    {},                                            // Durability
    {},                                            // Fouling
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0},         // Def Awareness
};

// Added only when OptPlayMode is 0, in place of the fatigue penalty. A bonus of 99 lifts even a
// low base close to the cap of 99.
const int32_t g_ArcadeRatingBonus[kRstRatingCount] = {0, 0, 0, 0, 99, 99, 99};

// Points added to a rating at full fatigue. g_FatigueCurve supplies the share of the weight that
// applies at the present energy.
const int32_t g_FatigueRatingWeight[kRstRatingCount] = {
    -10, -30, -20, -40, -50, -50, -5, 0, -10, 0, 0, -99, -99,
    0, -30, -70, 0, -70, -70, -40, 0, 0, 50, 0, 0,
};

// Pairs of energy and share of the fatigue weight, in rising order of energy. From 0.9 up nothing
// is taken; at 0.45 half the weight applies.
const float g_FatigueCurve[7][2] = {
    {0.0f, 1.0f}, {0.4f, 0.8f}, {0.45f, 0.5f}, {0.65f, 0.35f}, {0.75f, 0.15f}, {0.9f, 0.0f}, {1.0f, 0.0f},
};

// Multiplies every gain and loss of energy in this code, but no change of breath.
float g_FatigueScale = 1.0f;

// Each curve holds its value at stamina 0 and at stamina 99. The bench and court curves are
// multipliers on a rate per second.
const RstStaminaCurve g_RstBenchEnergyRate = {0.6f, 1.0f};
const RstStaminaCurve g_RstBenchBreathRate = {0.8f, 1.2f};
const RstStaminaCurve g_RstExertion = {1.2f, 0.8f};
const RstStaminaCurve g_RstCourtEnergyRate = {0.75f, 1.0f};
const RstStaminaCurve g_RstBreathDrain = {1.2f, 0.8f};
// From here on the values are amounts added once per break, not rates, so they must not be
// multiplied by the frame time.
const RstStaminaCurve g_RstTimeoutEnergy = {0.025f, 0.075f};
const RstStaminaCurve g_RstTimeoutBreath = {0.5f, 1.0f};
const RstStaminaCurve g_RstPeriodEndEnergy = {0.025f, 0.1f};
const RstStaminaCurve g_RstPeriodEndBreath = {0.75f, 1.0f};
const RstStaminaCurve g_RstHalftimeEnergy = {0.5f, 0.8f};
const RstStaminaCurve g_RstHalftimeBreath = {1.0f, 1.0f};

namespace {

// The gap between the two limits keeps the Tired flag from flickering when energy hovers around
// one value.
constexpr float kTiredBelow = 0.65f;
constexpr float kRestedAbove = 0.67f;
// Compared with the exertion after the stamina factor. At a factor of 1 it is reached by about 26
// inches of movement in one frame (26 * 26 * 0.000009 = 0.0061).
constexpr float kJumpExertion = 0.006f;   // a jump of position, not running
// The exertion squares the frame's movement in inches. Squared in centimetres
// (6.45 times as much) it spends a player who merely moves about at a walk to
// nothing within four minutes of play, while the court and the bench give back
// only 0.04 and 0.06 a minute: every player would play at no energy, his
// ratings cut by the fatigue weights, from early in the first half on.
constexpr float kCmPerInch = 2.54f;
constexpr float kClutchSeconds = 60.0f;
constexpr int32_t kClutchRatingLimit = 19;

// Size range of the bound players, written by Rst_MeasureSizes and read by Rst_GetSizeFactors.
float s_minHeight = 0.0f;
float s_maxHeight = 0.0f;
float s_minWeight = 0.0f;
float s_maxWeight = 0.0f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The rating byte of an effective rating index (the bytes hold Dunk Standing
// after Dunk Range, which play does not read).
int32_t RatingByte(const PlayerRecord* player, int32_t rating)
{
    if (!player || rating < 0 || rating >= kRstRatingCount)
        return 0;
    const int index = rating < kRatingDunkStanding ? rating : rating + 1;
    return player->ratings[index];
}

float StaminaOf(const PlayerGameRecord& r) { return float(RatingByte(r.Roster, kRstStamina)); }

void UpdateTired(PlayerGameRecord& r)
{
    // Between the limits the flag keeps its value: a player who fell to 0.64 is still tired at
    // 0.66, while one coming down from 0.70 is not yet tired there.
    if (r.Energy < kTiredBelow)
        r.Tired = 1;
    else if (r.Energy > kRestedAbove)
        r.Tired = 0;
}

bool IsPractice() { return g_GameSettings.GameType == kGameTypePractice; }

// The skill level picks the first column of a group and the two flag bits pick the offset in it: A
// alone 0, both 1, B alone 2. Level 2 with both bits gives column 8.
int SkillColumn(int32_t flags)
{
    int base = 0;
    switch (g_GameSettings.SkillLevel) {
    case 1:
        base = 4;
        break;
    case 2:
        base = 7;
        break;
    default:
        break;
    }
    const bool a = (flags & kRstFlagColumnA) != 0;
    const bool b = (flags & kRstFlagColumnB) != 0;
    if (a && !b)
        return base;
    if (a && b)
        return base + 1;
    if (b)
        return base + 2;
    return base + 3;
}

// Links players and records in both directions. The caller passes the same counter for both teams,
// so the second team continues where the first stopped.
void BindTeam(const SimTeam& team, int& next)
{
    if (!team.firstPlayerOf)
        return;
    int count = 0;
    // Stops at the end of the list, at the roster limit or at the end of the array, whichever
    // comes first. Without nextPlayerOf only the first player is bound.
    for (PlayerRecord* p = team.firstPlayerOf(); p && count < kRosterMaxRoster && next < kRstGameRecords;
         p = team.nextPlayerOf ? team.nextPlayerOf(p) : nullptr, ++count) {
        PlayerGameRecord& r = g_PlayerGameRecords[next++];
        r.Roster = p;
        p->gameRecord = &r;
    }
}

} // namespace

void Rst_Init()
{
    for (PlayerGameRecord& r : g_PlayerGameRecords) {
        ZkMem_Set(&r, 0, sizeof r);
        // The zero fill would leave everyone exhausted, so both values are set to full afterwards.
        r.Energy = 1.0f;
        r.Breath = 1.0f;
    }
    int next = 0;
    BindTeam(g_HomeTeam, next);
    BindTeam(g_AwayTeam, next);
    // Every record gets its row before any row is filled.
    for (int k = 0; k < kRstGameRecords; ++k)
        Ai_BindSlotFitnessRow(&g_PlayerGameRecords[k], k);
    for (PlayerGameRecord& r : g_PlayerGameRecords)
        if (r.Roster)
            Ai_ComputeSlotFitness(&r);
    // Reads the Roster links, so it has to follow both BindTeam calls.
    Rst_MeasureSizes();
}

// Works in two passes: the first restores players off the court in any game state, the second
// charges those on the court and runs only in live play.
void Rst_Update()
{
    const float dt = g_SimFrameDt;
    const bool energyOn = g_GameSettings.OptPlayerEnergy != 0;
    for (PlayerGameRecord& r : g_PlayerGameRecords) {
        // Leaving the loop is enough because BindTeam packs the used records at the front.
        if (!r.Roster)
            break;
        if (r.GameFlags & kRstFlagOnCourt)
            continue;
        if (!energyOn || IsPractice()) {
            r.Energy = 1.0f;
        } else {
            const float stamina = StaminaOf(r);
            // At stamina 0 the rate is 0.0006 a second, or 0.036 a minute at a scale of 1.
            r.Energy = Clamp01(r.Energy + dt * 0.001f * g_FatigueScale *
                                              Rst_EvalStaminaCurve(&g_RstBenchEnergyRate, stamina));
            r.Breath = Clamp01(r.Breath + dt * 0.1f * Rst_EvalStaminaCurve(&g_RstBenchBreathRate, stamina));
        }
        UpdateTired(r);
    }
    if (!energyOn || IsPractice() || g_SimGameState != kGameStateLive)
        return;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        PlayerGameRecord* r = Rst_GetGameRecord(p->record);
        if (!r || !p->ent.body)
            continue;
        const float stamina = StaminaOf(*r);
        const PhysBody* body = p->ent.body;
        float d2 = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Distance covered since the previous body state, on all three axes, converted to
            // inches because the factor below expects them.
            const float d = (body->position[i] - body->previous.position[i]) / kCmPerInch;
            d2 += d * d;
        }
        // Three inches in a frame give 9 * 0.000009 = 0.000081 at a factor of 1. There is no frame
        // time here, since the distance already belongs to one frame.
        float e = d2 * 0.000009f * Rst_EvalStaminaCurve(&g_RstExertion, stamina);
        // A player who is repositioned would otherwise pay for the whole distance as if he had run
        // it.
        if (e >= kJumpExertion)
            e = 0.0f;
        // Recovery and cost are summed before clamping, so a player at full energy loses only the
        // difference.
        const float energy = r->Energy +
                             dt * 0.000666667f * g_FatigueScale *
                                 Rst_EvalStaminaCurve(&g_RstCourtEnergyRate, stamina) -
                             e * g_FatigueScale;
        r->Energy = Clamp01(energy);
        const float breath = dt * 0.166667f * Rst_EvalStaminaCurve(&g_RstBreathDrain, stamina);
        // Any counted movement drains breath and standing still restores it at the same rate. A
        // discarded jump counts as standing still.
        r->Breath = Clamp01(e > 0.0f ? r->Breath - breath : r->Breath + breath);
        UpdateTired(*r);
    }
}

void Rst_Shutdown() {}
void Rst_OnGameOver() {}

// Gives every bound player, on court or bench, a single refill sized by his stamina. The Tired
// flag keeps its value until Rst_Update next evaluates the record.
void Rst_OnBreak(const RstStaminaCurve* energy, const RstStaminaCurve* breath)
{
    for (PlayerGameRecord& r : g_PlayerGameRecords) {
        if (!r.Roster)
            continue;
        const float stamina = StaminaOf(r);
        r.Energy = Clamp01(r.Energy + Rst_EvalStaminaCurve(energy, stamina) * g_FatigueScale);
        r.Breath = Clamp01(r.Breath + Rst_EvalStaminaCurve(breath, stamina));
    }
}

void Rst_OnTimeout() { Rst_OnBreak(&g_RstTimeoutEnergy, &g_RstTimeoutBreath); }

void Rst_OnPeriodEnd()
{
    Rst_OnBreak(&g_RstPeriodEndEnergy, &g_RstPeriodEndBreath);
    Rst_CountDownInjuries();
}

void Rst_OnHalftime()
{
    Rst_OnBreak(&g_RstHalftimeEnergy, &g_RstHalftimeBreath);
    Rst_CountDownInjuries();
}

// Each call takes one off the remaining count, so an injury with a count of 2 ends at the second
// call. A count of -1 is never reduced and the injury stays.
void Rst_CountDownInjuries()
{
    for (PlayerGameRecord& r : g_PlayerGameRecords) {
        if (!r.Roster || !r.InjuryKind || r.InjuryGames == -1)
            continue;
        r.InjuryGames -= 1;
        // Both fields are cleared together. A count that started at 0 is now -1, and left so it
        // would be taken for an injury that never ends.
        if (r.InjuryGames <= 0) {
            r.InjuryKind = 0;
            r.InjuryGames = 0;
        }
    }
}

void Rst_AddPersonalFoul(PlayerGameRecord* record)
{
    if (!record)
        return;
    record->PersonalFouls += 1;
    // A limit of 0 turns fouling out off. With a limit of 6 the flag is set by the sixth foul.
    if (g_GameSettings.RuleFoulOut != 0 && g_GameSettings.GameType != kGameTypeRidOva)
        record->FouledOut = record->PersonalFouls >= g_GameSettings.RuleFoulOut ? 1 : 0;
}

// Costs of zero or less are ignored, so this can't be used to give energy back. A player without a
// record in this game's array is skipped.
void Rst_ChargeMove(SimPlayer* player, float energyCost, float breathCost)
{
    PlayerGameRecord* r = player ? Rst_GetGameRecord(player->record) : nullptr;
    if (!r)
        return;
    if (energyCost > 0.0f)
        r->Energy = Clamp01(r->Energy - energyCost * g_FatigueScale);
    if (breathCost > 0.0f)
        r->Breath = Clamp01(r->Breath - breathCost);
}

void Rst_MeasureSizes()
{
    bool any = false;
    for (const PlayerGameRecord& r : g_PlayerGameRecords) {
        const PlayerRecord* p = r.Roster;
        if (!p)
            continue;
        const float h = float(p->height);
        const float w = float(p->weight);
        // The first player seeds all four limits; starting from 0 would pin the minimums at 0.
        if (!any) {
            s_minHeight = s_maxHeight = h;
            s_minWeight = s_maxWeight = w;
            any = true;
            continue;
        }
        s_minHeight = h < s_minHeight ? h : s_minHeight;
        s_maxHeight = h > s_maxHeight ? h : s_maxHeight;
        s_minWeight = w < s_minWeight ? w : s_minWeight;
        s_maxWeight = w > s_maxWeight ? w : s_maxWeight;
    }
    if (!any)
        s_minHeight = s_maxHeight = s_minWeight = s_maxWeight = 0.0f;
}

// Places a player within the size range of this game: with heights from 180 to 220, a height of
// 200 gives 0.5. Either output pointer may be null.
void Rst_GetSizeFactors(const SimPlayer* player, float* height, float* weight)
{
    float h = 0.0f;
    float w = 0.0f;
    if (player && player->record) {
        // When all players are equal in size the range is zero; the factor then stays 0 and the
        // division is avoided.
        if (s_maxHeight > s_minHeight)
            h = Clamp01((float(player->record->height) - s_minHeight) / (s_maxHeight - s_minHeight));
        if (s_maxWeight > s_minWeight)
            w = Clamp01((float(player->record->weight) - s_minWeight) / (s_maxWeight - s_minWeight));
    }
    if (height)
        *height = h;
    if (weight)
        *weight = w;
}

// Starts from the base, adds the skill column, then either the arcade bonus or the fatigue
// penalty, then the clutch bonus, and clamps once at the end. A null record counts as fully rested
// with no flags set.
int32_t Sim_GetEffectiveRating(const PlayerGameRecord* record, int32_t rating, int32_t base)
{
    // Keeps a bad index out of the tables; the base is still clamped to 0 to 99.
    if (rating < 0 || rating >= kRstRatingCount)
        return base < 0 ? 0 : (base > 99 ? 99 : base);
    const int32_t flags = record ? record->GameFlags : 0;
    int32_t value = base + g_SkillRatingTable[rating][SkillColumn(flags)];
    if (g_GameSettings.OptPlayMode == 0) {
        value += g_ArcadeRatingBonus[rating];
    } else if (g_GameSettings.OptPlayerEnergy) {
        const float energy = record ? record->Energy : 1.0f;
        const float factor = Anim_EvalCurveClamped(&g_FatigueCurve[0][0], 7, energy);
        // The fraction is dropped toward zero: a weight of -5 at energy 0.45 gives -2.5, which
        // costs 2 points.
        value += int32_t(std::trunc(float(g_FatigueRatingWeight[rating]) * factor));
    }
    if (g_SimPeriod >= 2 && g_GameClock < kClutchSeconds && rating < kClutchRatingLimit) {
        const PlayerRecord* player = record ? static_cast<PlayerRecord*>(record->Roster) : nullptr;
        switch (rating) {
        case kRstShotClose:
        case kRstShotMedium:
        case kRstThree:
        case kRstFreeThrow:
        case kRstLowPost:
        case kRstRebOff:
            // The call recurses one level only, since neither clutch rating is a case of this
            // switch. Its result is already clamped to 0 or more, so it can only raise the value.
            // In column 0 a clutch byte of 20 becomes 30, and a shot at 80 ends at the cap of 99.
            value += Sim_GetEffectiveRating(record, kRstOffClutch, RatingByte(player, kRstOffClutch));
            break;
        case kRstLowPostDef:
        case kRstBlock:
        case kRstSteal:
        case kRstRebDef:
            value += Sim_GetEffectiveRating(record, kRstDefClutch, RatingByte(player, kRstDefClutch));
            break;
        default:
            break;
        }
    }
    return value < 0 ? 0 : (value > 99 ? 99 : value);
}

int32_t Rst_GetRatingByte(const PlayerRecord* player, int32_t rating) { return RatingByte(player, rating); }

PlayerGameRecord* Rst_GetGameRecord(const PlayerRecord* record)
{
    if (!record)
        return nullptr;
    // Only a record of this game's array counts.
    const uintptr_t at = reinterpret_cast<uintptr_t>(static_cast<PlayerGameRecord*>(record->gameRecord));
    const uintptr_t first = reinterpret_cast<uintptr_t>(&g_PlayerGameRecords[0]);
    // The remainder test rejects an address inside the array that isn't the start of a record. A
    // null link fails the lower bound.
    if (at < first || at >= first + sizeof g_PlayerGameRecords || (at - first) % sizeof(PlayerGameRecord))
        return nullptr;
    return record->gameRecord;
}

float Rst_EvalStaminaCurve(const RstStaminaCurve* curve, float stamina)
{
    if (!curve)
        return 0.0f;
    // Two pairs of stamina and value laid out flat, the form the curve evaluator takes.
    const float points[4] = {0.0f, curve->atZero, 99.0f, curve->at99};
    return Anim_EvalCurveClamped(points, 2, stamina);
}

// Returns the current energy, not the stamina rating. A player without a record in this game
// counts as fully rested.
float Rst_GetStamina(const PlayerRecord* record)
{
    const PlayerGameRecord* r = Rst_GetGameRecord(record);
    return r ? r->Energy : 1.0f;
}
