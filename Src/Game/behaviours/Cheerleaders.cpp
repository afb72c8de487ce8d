/*
 * Gives each cheerleader a playlist of dance animations and switches it on crowd events. Starting
 * one pushes the idle behaviour and fills the playlist fields of her move state; the idle update
 * then asks the animation code for the next clip and starts it. A crowd event only queues another
 * list in the move state, leaving the current one in place. Lists are handed around as pointers
 * into one static table, so a list is recognised by its address, and g_CheerleaderTable holds a
 * flag per cheerleader for the update.
 */
#include "Game/behaviours/Cheerleaders.h"

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/AnimMoves.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/sim/SimEntities.h"

namespace {

// Longest list without its terminator; arrays have one more element, so even the 17-id list ends
// in 0.
constexpr int kMaxListLength = 17;

// A routine list: ids, 0 ends it.
using Ids = int32_t[kMaxListLength + 1];

constexpr int32_t kBig[kMaxListLength + 1] = {2317, 1621, 1813, 2464, 2164, 2109, 723, 988, 1500,
                                              1350, 927,  1655, 520,  2367, 1854, 1592, 1433, 0};

// Variants 0 and 1 share their lists.
const Ids kLists[kCheerVariants][kCheerListsPerVariant] = {
    {{2367, 2367, 2367}, {1354, 896, 896}, {731, 731, 896}, {690, 690, 690}, {2333, 2333, 2333},
     {2464, 2464, 2464}, {2317, 2317, 2317}},
    {{2367, 2367, 2367}, {1354, 896, 896}, {731, 731, 896}, {690, 690, 690}, {2333, 2333, 2333},
     {2464, 2464, 2464}, {2317, 2317, 2317}},
    {{2248}, {2075}, {2164}, {1433}, {2109}, {2075}, {2248}},
    {{1972}, {1972}, {1972}, {1972}, {1972}, {1972}, {1972}},
    {{1365, 284}, {1365, 284}, {1365, 284}, {1365, 284}, {1365, 284}, {1365, 284}, {1365, 284}},
    {{}, {}, {}, {}, {}, {}, {}},
    {{2164}, {1433}, {2109}, {2164}, {1433}, {2109}, {2164}},
};

// The lists as references, built once.
struct Refs {
    // Move states keep pointers into this array, so it must outlive them and stay in place.
    AnimRef lists[kCheerVariants][kCheerListsPerVariant][kMaxListLength + 1];
    Refs()
    {
        for (int v = 0; v < kCheerVariants; ++v)
            for (int k = 0; k < kCheerListsPerVariant; ++k) {
                // Variant 5 is empty in kLists; all seven of its indices get the long list
                // instead.
                const int32_t* ids = v == 5 ? kBig : kLists[v][k];
                for (int i = 0; i <= kMaxListLength; ++i)
                    lists[v][k][i] = ids[i] ? Anim_Ref(ids[i]) : nullptr;
            }
    }
};
// The function-local static delays the Anim_Ref calls until a list is first asked for, rather than
// making them at program start.
const Refs& AllLists()
{
    static const Refs refs;
    return refs;
}

struct RoutineRow {
    int32_t code;
    int32_t variant;
    int32_t mode;
};

// The routine selection rows in their order; the first row of a code wins
// (code 44 has two rows; the second never plays).
constexpr RoutineRow kRoutines[] = {
    {1, 1, 1},  {2, 2, 1},  {3, 1, 1},  {4, 1, 1},  {5, 2, 1},  {6, 6, 0},  {7, 1, 1},  {8, 2, 1},
    {9, 6, 0},  {10, 1, 1}, {11, 1, 1}, {12, 2, 1}, {13, 6, 0}, {14, 1, 0}, {15, 1, 0}, {16, 1, 1},
    {17, 1, 1}, {18, 1, 1}, {19, 1, 1}, {20, 1, 1}, {21, 1, 1}, {22, 1, 1}, {23, 1, 1}, {24, 1, 1},
    {25, 1, 1}, {26, 1, 1}, {27, 1, 0}, {28, 1, 1}, {29, 1, 1}, {30, 1, 1}, {31, 1, 1}, {32, 1, 1},
    {33, 1, 1}, {34, 6, 0}, {35, 6, 0}, {36, 1, 1}, {37, 6, 0}, {38, 1, 1}, {39, 1, 1}, {40, 3, 1},
    {41, 1, 1}, {42, 3, 1}, {43, 1, 1}, {44, 1, 1}, {44, 1, 0}, {50, 1, 1}, {51, 1, 1}, {52, 1, 1},
    {53, 2, 1}, {54, 6, 0}, {55, 1, 1}, {56, 1, 1}, {57, 1, 1}, {58, 1, 1}, {59, 1, 1}, {60, 1, 1},
    {61, 1, 1}, {62, 1, 1}, {63, 1, 1}, {64, 1, 1}, {65, 1, 1}, {66, 1, 1}, {67, 1, 1}, {68, 5, 1},
};

// Gives 0 to 6 and advances the shared game random stream, so adding or removing a draw shifts the
// results of later users.
int32_t DrawList() { return int32_t(ZkRandom_Next(&g_GameRandom) % uint64_t(kCheerListsPerVariant)); }

int32_t CountOf(const AnimRef* list)
{
    int32_t n = 0;
    while (list && list[n])
        ++n;
    return n;
}

// A null or unlisted entity gives -1; empty slots are skipped, so null does not match them.
int TableIndex(const SimEntity* e)
{
    for (int i = 0; i < kCheerTableSize; ++i)
        if (g_CheerleaderTable.entities[i] && g_CheerleaderTable.entities[i] == e)
            return i;
    return -1;
}

// The cast relies on the entity being the first member of SimCheerleader; the type check guards
// it.
SimCheerleader* AsCheerleader(SimEntity* e)
{
    return e && e->type == kSimEntityCheerleader ? reinterpret_cast<SimCheerleader*>(e) : nullptr;
}

} // namespace

CheerleaderTable g_CheerleaderTable = {};

const BehaviorDescriptor g_BhvCheerleaderIdleDesc = {Bhv_CheerleaderIdleUpdate, nullptr, 0};

const AnimRef* Bhv_GetCheerList(int32_t variant, int32_t index)
{
    if (variant < 0 || variant >= kCheerVariants || index < 0 || index >= kCheerListsPerVariant)
        return nullptr;
    return AllLists().lists[variant][index];
}

void Bhv_InitCheerleaders(int32_t variant)
{
    // Clearing first leaves unused slots null, which TableIndex depends on.
    ZkMem_Set(&g_CheerleaderTable, 0, sizeof g_CheerleaderTable);
    int i = 0;
    for (SimCheerleader* c = g_SimCheerleaderList; c && i < kCheerTableSize; c = c->nextCheerleader, ++i) {
        g_CheerleaderTable.entities[i] = &c->ent;
        g_CheerleaderTable.others[i] = &c->ent;
        g_CheerleaderTable.listFlags[i] = 1;
    }
    // Starts the whole list, even past the eight table slots. A cheerleader without a slot gets
    // her first routine, but the idle update returns early for her.
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        Bhv_StartCheerleaderIdle(c, variant);
}

void Bhv_StartCheerleaderIdle(SimCheerleader* cheerleader, int32_t variant)
{
    SimEntity* e = cheerleader ? &cheerleader->ent : nullptr;
    if (!e || !e->move)
        return;
    // A variant outside 0-6 yields null, and the function leaves before changing the stack or the
    // playlist.
    const AnimRef* list = Bhv_GetCheerList(variant, DrawList());
    if (!list)
        return;
    // The search keeps a restart from stacking a second copy of the behaviour.
    if (e->ai && !Bhv_Find(e->ai, &g_BhvCheerleaderIdleDesc))
        Bhv_Push(e, &g_BhvCheerleaderIdleDesc);
    MoveState* m = e->move;
    // The count must match the list, and the index restarts at 0 because the first clip is started
    // directly below. Clearing the queue drops a switch still waiting from before.
    m->playlist = list;
    m->playlistCount = CountOf(list);
    m->playlistMode = variant;
    m->playlistIndex = 0;
    m->playlistQueued = nullptr;
    if (list[0])
        Mvs_StartScriptedAnimation(e, list[0], 1.0f);
}

uint32_t Bhv_CheerleaderIdleUpdate(SimEntity* entity, BhvWord*)
{
    const int i = TableIndex(entity);
    // Returning 0 sets no pop bit, so the behaviour stays on the stack on every path.
    if (i < 0)
        return 0;
    // The replacement is drawn from variant 0 on each update, whether or not it ends up being
    // used.
    const AnimRef* candidate = Bhv_GetCheerList(0, DrawList());
    const AnimRef next = Anim_PlaylistAdvanceOrReplace(entity, g_CheerleaderTable.listFlags[i], candidate);
    if (!next)
        return 0;
    // Compared after the advance call, so the flag says whether the playlist now in the move state
    // is the candidate just offered.
    g_CheerleaderTable.listFlags[i] = candidate == entity->move->playlist ? 1 : 0;
    Mvs_StartScriptedAnimation(entity, next, 1.0f);
    // Placed again once the new clip has been started.
    if (SimCheerleader* c = AsCheerleader(entity))
        Sim_PlaceCheerleader(c);
    return 0;
}

void Bhv_SetCheerleaderRoutine(int32_t code, int32_t mode)
{
    const RoutineRow* row = nullptr;
    for (const RoutineRow& r : kRoutines)
        if (r.code == code) {
            row = &r;
            break;
        }
    if (!row)
        return;
    // Rows of mode 1 answer caller mode 0, and the others answer mode 1. Code 1 with mode 0 queues
    // variant 1, code 6 needs mode 1 to queue variant 6, and mode 2 matches no row.
    if (!((row->mode == 1 && mode == 0) || (row->mode != 1 && mode == 1)))
        return;
    // No index equals -1, so the first cheerleader takes whatever is drawn.
    int32_t previous = -1;
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader) {
        int32_t k = DrawList();
        // Redraws until the index differs from the one before; the first and third may still
        // agree. Different indices can also hold the same ids, as in variant 3, where every list
        // is 1972.
        while (k == previous)
            k = DrawList();
        previous = k;
        if (c->ent.move)
            c->ent.move->playlistQueued = Bhv_GetCheerList(row->variant, k);
    }
}

// The routine table's mode is the team rule: its rows answer the home team's
// events (mode 1) or the visitors' (the others); a local event none.
void Cheer_OnCrowdEvent(int32_t crowdEvent, int32_t team) { Bhv_SetCheerleaderRoutine(crowdEvent, team); }
