// Zone defence: a team's zone-defence state (TeamDefenseState, words 81..312
// of its tactics), its region assignment with the chasers of the man-region
// zones, the per-frame refresh that reads the offence (ball man, predicted
// positions, region weights) and gives every region defender his mode,
// candidates and threat, and the zone choice from the opponent's scoring at
// inbounds.
#pragma once

#include <cstdint>

struct ScoringSnapshot;
struct SimPlayer;
struct SimTeam;
struct TeamDefenseState;
struct TeamTactics;

constexpr int kZoneAttackers = 5;
constexpr int kZoneRegions = 5;
constexpr int kZoneCount = 7;   // zones 0..6; -1 is man-to-man

// One attacker of the offence analysis, by his lineup index.
struct ZoneAttacker {
    int32_t isBallMan;
    SimPlayer* player;            // null for an empty lineup index
    float predicted[3];
    float weights[kZoneRegions];  // his weight 0..1 in each region of the zone
};

struct ZoneOffenseAnalysis {
    ZoneAttacker attackers[kZoneAttackers];
};

// The attackers of each region by their weight in it (highest first), as
// indices into the analysis.
struct ZonePreferenceLists {
    int32_t counts[kZoneRegions];
    int32_t attackers[kZoneRegions][kZoneAttackers];
};

// The regions by the weight of their first attacker (highest first).
struct ZoneRegionOrder {
    int32_t count;
    int32_t regions[kZoneRegions];
};

// The state of the team (its owner), zone 0..6 or -1; the snapshot is copied
// when given, else a fresh one of the opponent's whole-game scoring is taken.
void Zone_InitDefenseState(TeamDefenseState* state, SimTeam* team, int32_t zone, const ScoringSnapshot* snapshot);
// The scoring of the team's opponent; the per-player scores count from the
// previous snapshot (out may be the previous one).
void Zone_TakeScoringSnapshot(ScoringSnapshot* out, const ScoringSnapshot* previous, const SimTeam* team);
// At an inbound: the offence's own state takes the zone its opponent's
// scoring since the last snapshot asks for, for when it next defends.
void Zone_ChooseZoneByScoring(SimTeam* offence, TeamTactics* defenceTactics);
// The defending team's refresh (nothing without one).
void Zone_UpdateDefense();
void Zone_AnalyseOffense(ZoneOffenseAnalysis* out, TeamDefenseState* state, const SimTeam* offence, int32_t zone,
                         float seconds);
void Zone_Refresh(TeamDefenseState* state, SimTeam* defence, const ZoneOffenseAnalysis* analysis, int32_t zone);
void Zone_AssignRegions(TeamDefenseState* state, SimTeam* team, int32_t zone);
// Masks: bit i leaves out attacker (lineup index) i, bit r region r.
void Zone_SortPreferences(ZoneRegionOrder* outOrder, ZonePreferenceLists* outLists,
                          const ZoneOffenseAnalysis* analysis, uint32_t excludedAttackers, uint32_t excludedRegions);
void Zone_SetModes(TeamDefenseState* state, const ZoneOffenseAnalysis* analysis, const ZonePreferenceLists* lists,
                   const ZoneRegionOrder* order, int32_t zone, int32_t attackerCount, int32_t regionCount,
                   uint32_t excludedAttackers);
// Seconds the offence analysis looks ahead.
float Zone_GetPredictionTime();
SimPlayer* Zone_GetTopScorer(const TeamDefenseState* state);
SimPlayer* Zone_GetSecondScorer(const TeamDefenseState* state);
