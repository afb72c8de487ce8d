// Heuristic slot 5, the best offensive option: how good it would be to get
// the ball to each player of the team in possession now, what he could do
// with it weighed against the risk of the passes on the way, with the pass
// chains, the chain risk, the option value and the ramp that scores them.
#pragma once

#include <cstdint>

struct HurOptionCache;
struct PairCell;
struct SimPlayer;
struct SimTeam;

// Slot 5: -0.5 during an inbound (and for no option), the set-play form
// while the team runs a set play, else the free-play form.
float Hur_EvalBestOption(SimPlayer* player);
float Hur_EvalBestOptionFree(SimPlayer* player);
float Hur_EvalBestOptionSet(SimPlayer* player);
// The free-play form run for p; the route risk it left in the cell
// holder -> p when fresh, else 1.0.
float Hur_EvalOptionRisk(SimPlayer* holder, SimPlayer* player);

// Paths over a team's grid slots (holder first, target last).
constexpr int kHurChainMaxPlayers = 5;
constexpr int kHurChainMaxPaths = 16;
struct HurPassChain {
    int32_t count;                        // players on the path
    int32_t slots[kHurChainMaxPlayers];
    uint32_t mask;                        // bit per slot on the path
};
struct HurPassChains {
    int32_t count;
    HurPassChain paths[kHurChainMaxPaths];
};
// The direct path, extended breadth-first through free slots up to
// maxPlayers on a path.
void Hur_BuildPassChains(HurPassChains* out, int32_t maxPlayers, int32_t holderIndex, int32_t targetIndex,
                         int homeTeam);
// The risk of a chain of n passes (their cells); *outTop = 1.0.
float Hur_EvalChainRisk(float* outTop, PairCell* const* cells, int n);
// What the ball would be worth in p's hands; *outTop = 3.9.
float Hur_EvalOptionValue(float* outTop, HurOptionCache* cache, SimPlayer* holder, SimPlayer* player);
// Seconds left to shoot: the game clock, with the shot-clock rule the
// smaller of it and the shot clock (itself capped at the clock's length).
float Hur_GetTimeToShoot();
// 1.0 when someone holds the ball and p stands in his post-up stance, or the
// holder has been in the post with the ball over 4 s; else 0.
float Hur_IsOutletReady(const SimPlayer* player);
float Hur_ScoreOption(float risk, float top, float value, float m);
