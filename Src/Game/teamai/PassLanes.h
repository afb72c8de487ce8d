// Pass lanes: how likely a pass from one player to another is picked off by
// the players it passes, the three-leg route risk of a pass of a kind, the
// pass-to-me evaluations of heuristic slots 13, 14, 15 and 17, and the
// per-team pair grid that caches them per passer and receiver.
#pragma once

#include <cstdint>

#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;
struct SimPlayer;
struct SimTeam;

// Pass kinds.
enum : int32_t {
    kPassKindNone = 0,
    kPassKindDirect = 1,
    kPassKindBounce = 2,
    kPassKindLob = 3,
    kPassKindLob4 = 4,       // never chosen
    kPassKindAlleyOop = 5,
};
constexpr int kPassKinds = 6;

// The catch of each kind (index = kind).
struct HurPassKindCatch {
    float speed;             // cm/s
    float height;            // cm, times the receiver's scale
    float reach;             // cm
};
extern const HurPassKindCatch g_HurPassKindCatch[kPassKinds];

struct HurPassLane;

// The segment tables.
extern const Curve2D<6> g_HurRiskDirectStart, g_HurRiskDirectEnd;
extern const Curve2D<6> g_HurRiskBounceStart, g_HurRiskBounceEnd;
extern const Curve2D<6> g_HurRiskLobStart, g_HurRiskLobEnd;
extern const Curve2D<6> g_HurRiskRunnerStart, g_HurRiskRunnerEnd;
extern const Curve2D<6> g_HurRiskSafetyStart, g_HurRiskSafetyEnd;

// The three legs of a pass of a kind; a leg without tables is not rated.
struct HurPassRoute {
    HurRiskPair flight;
    HurRiskPair passer;
    HurRiskPair receiver;
};
extern const HurPassRoute g_HurRouteDirect;
extern const HurPassRoute g_HurRouteBounce;
extern const HurPassRoute g_HurRouteLob;

float Hur_EvalSegmentRisk(const Curve2D<6>* start, const Curve2D<6>* end, float along, float lateral, float length,
                          float invLength);
float Hur_EvalSegmentRiskMax(const Curve2D<6>* start, const Curve2D<6>* end, float along, float lateral,
                             float length, float invLength);

// The offsets of x at the moment the ball passes him.
void Hur_GetReactingOffset(float* forward, float* lateral, const SimEntity* x, const float* origin,
                           const float* direction, float length, const HurReactParams* params);
// The receiver's run into space: a player whose predicted position lies
// behind the run's start carries no risk.
void Hur_GetChaserOffset(float* forward, float* lateral, const SimEntity* x, const float* origin,
                         const float* direction, float length, const HurReactParams* params);

// The route risk of a pass thrown from the release point to the catch point,
// t the pass time.
float Hur_EvalPassRouteRisk(float t, const SimEntity* passer, const SimEntity* receiver, const float* catchPoint,
                            const float* releasePoint, const HurPassRoute* route, const HurPassLists* lists);

// 0..1: the share of a pass from passer to receiver that nobody picks off.
// Mode 0 a pass being thrown (players followed to the moment the ball passes
// them), any other mode players where they stand. Null lists: everybody.
float Hur_EvalDirectPassSafety(const SimEntity* passer, const SimEntity* receiver, const HurPassLists* lists,
                               int32_t mode);
// The same from the passer's position plus passerOffset to the receiver's
// plus receiverOffset, both turned by the passer's facing.
float Hur_EvalSidePassSafety(const SimEntity* passer, const SimEntity* receiver, const float* passerOffset,
                             const float* receiverOffset, const HurPassLists* lists, int32_t mode);

// What a pass-to-me evaluation found.
struct HurPassEval {
    float target[3];
    int32_t catchMode;          // 0 static, 1 meeting his run, 2 leading him to the basket
    float flightTime;           // s
    int32_t kind;
    int32_t clamped;            // the court clamp moved the led target
};

// One kind for the pair at `time` seconds from now; the route risk.
float Hur_EvalChestPass(float time, SimPlayer* passer, SimPlayer* receiver, int32_t mode, HurPassEval* out,
                        const HurPassLists* lists);
float Hur_EvalBouncePass(float time, SimPlayer* passer, SimPlayer* receiver, int32_t mode, HurPassEval* out,
                         const HurPassLists* lists);
float Hur_EvalLobPass(float time, SimPlayer* passer, SimPlayer* receiver, int32_t mode, HurPassEval* out,
                      const HurPassLists* lists);
float Hur_EvalAlleyOopPass(float time, SimPlayer* passer, SimPlayer* receiver, int32_t mode, HurPassEval* out,
                           const HurPassLists* lists);
// The best kind for the pair, cached for 0.01 s: the weighted value, -0.5
// (kind 0) when no kind rates.
float Hur_EvalPassToMe(float time, SimPlayer* passer, SimPlayer* receiver, int32_t mode, HurPassEval* out,
                       const HurPassLists* lists, const HurLaneList* extra);

// The slot tasks: -1.0 while nobody holds the ball.
float Hur_EvalPassToMeChest(SimPlayer* receiver);
float Hur_EvalPassToMeBounce(SimPlayer* receiver);
float Hur_EvalPassToMeLob(SimPlayer* receiver);
float Hur_EvalPassToMeAlleyOop(SimPlayer* receiver);
// 0..1 blocking of the pass lane from the holder to the receiver: the route
// risk of their pair cell, evaluated now when nobody did this frame; 1.0
// without a holder, for a pair outside the holder's team or with no pass.
float Hur_GetPassLaneBlocking(const SimPlayer* holder, const SimPlayer* receiver);
// The evaluation mode of a pass from the holder.
int32_t Hur_GetPassEvalMode(const SimPlayer* holder);

// ---------------------------------------------------------------------------
// The pair grid

struct PairCell {
    uint32_t valid;
    int32_t kind;
    int32_t catchMode;
    float directChainRisk;
    float time;                 // simulation seconds computed
    float bestChainRisk;
    float optionValue;
    float chainScore;
    float passStart;
    float passTime;
    float routeRisk;
    float passerBearing;
    float receiverBearing;
    float passLength;
    float releasePoint[3];
    float bestTarget[3];
    Ptr32<SimPlayer> chainPasser;
    Ptr32<SimPlayer> chainReceiver;
    float routePoint[3];
    float targetPoint[3];
};
static_assert(sizeof(PairCell) == 28 * 4);

// The best-option task's values of the player with a row's index.
struct HurOptionCache {
    uint32_t valid;
    float time;
    float total;
    float shotDesire;
    float outlet;
    float goTo;
    float createShot;
    float clock;
    float holderState;
    float backcourt;
    float reaction;
};
static_assert(sizeof(HurOptionCache) == 11 * 4);

struct PairGridRow {
    PairCell cells[5];          // by receiver index
    HurOptionCache options;
};

struct PairGrid {
    Ptr32<SimPlayer> players[5];   // by team index
    PairGridRow rows[5];           // by passer index
};

extern PairGrid g_HurHomePairGrid;
extern PairGrid g_HurAwayPairGrid;

void Hur_ClearPairGrids();
// Team indexes -1, player slots empty.
void Hur_ResetPairGridPlayers();
// Each on-court player to his team's grid slot; a slot that changes player
// has its row and column cleared.
void Hur_SyncPairGrids();
// The player's team grid and his index in it, or null and -1.
PairGrid* Hur_GetPairGrid(const SimPlayer* player, int32_t* index);
// The cell passer -> receiver of their team's grid, or null.
PairCell* Hur_GetPairCell(const SimPlayer* passer, const SimPlayer* receiver);
// The valid word of every cell in the player's row and column and his option cache.
void Hur_InvalidatePairCells(const SimPlayer* player);
