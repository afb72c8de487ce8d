/*
 * Plays scripted animations on entities as moves: scene, first-layer and full-body clips, idle and
 * wait variations, and the reaction to a whistle. Most starters store their choice in file-level
 * state and then start a move, whose start function reads that state back, so the state must be
 * written first. The whistle reaction instead carries its choice in the move's parameter block,
 * because its update needs the values while the clip plays. Start functions lock the move; an
 * update function, where the descriptor has one, drops the lock when its condition ends. Idle
 * variations also keep claims, taken at the start and given back at the end.
 */
#include "Game/moves/SceneMoves.h"

#include "Game/anim/AnimServices.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/AnimMoves.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

// Measured inwards from both lines, this leaves a middle area of |z| up to 998.22 and |x| up to
// 249.936 that does not count as near the edge.
constexpr float kEdgeDistance = 609.6f;     // 20 feet
constexpr float kEndLineZ = 1607.82f;
constexpr float kSideLineX = 859.536f;
constexpr float kStandingPace = 182.88f;    // cm/s
constexpr float kStandingRunTime = 0.3333f;
constexpr float kRunRateMin = 0.75f;
constexpr float kRunRateMax = 1.5f;
constexpr float kMaxEase = 1.0f;
constexpr uint32_t kAnimPropReacting = 1u << 22;
constexpr uint32_t kAnimPropPostUp = 1u << 26;
// These three are indices into g_WhistleReactionLists, so reordering that table means changing
// them and the numbers in WhistleList together.
constexpr int kHolderIdleList = 27;
constexpr int kIdleList = 28;
constexpr int kFallbackList = 7;
constexpr uint32_t kStartBothAtTime = kAnimStartA | kAnimStartB | kAnimStartAtTime;
// The direction the scene animations' roots are aligned to.
constexpr float kSceneAlign[3] = {0.0f, -1.0f, 0.0f};

// One family of idle variations: its table, the last choice and the claims
// that keep its first two entries to one entity each.
struct IdleFamily {
    const int32_t* anims;
    AnimRef last;
    // Entry k is 1 while variation k is taken; only indices 0 and 1 of the table are ever claimed,
    // the rest can be shared freely.
    int32_t claim[2];
};

// The two families list the same animation numbers but keep separate claims, so a claim in one
// does not block the same clip in the other.
IdleFamily s_idle = {g_IdleVariationAnims, nullptr, {0, 0}};
IdleFamily s_idleB = {g_IdleVariationAnimsB, nullptr, {0, 0}};
AnimRef s_lastWait = nullptr;

// One slot per kind of request, not per entity: a new request overwrites the last. s_sceneRate
// serves both the scene and the first-layer starter and holds the rate of whichever was called
// last.
AnimRef s_sceneAnim = nullptr;
int32_t s_sceneAlign = 0;
float s_sceneRate = 1.0f;
AnimRef s_firstLayerAnim = nullptr;
AnimRef s_fullBodyAnim = nullptr;
float s_fullBodyRate = 1.0f;
int32_t s_stoppageHold = 0;
AnimRef s_reactionAnim = nullptr;

// Gives 0 to n - 1 from the shared game random state; n must not be 0. Each call advances that
// state, so adding or removing a draw shifts the later ones.
uint32_t Draw(uint32_t n) { return uint32_t(ZkRandom_Next(&g_GameRandom) % n); }

// Views the move's raw parameter words as the reaction's parameters; valid only while the whistle
// reaction is the running move.
WhistleReactionParams* Params(MoveState* m) { return reinterpret_cast<WhistleReactionParams*>(m->params.words); }

uint32_t Props(const SimEntity* e) { return e->anim ? e->anim->properties : 0; }

void PlayHeld(SimEntity* e, AnimRef ref, float rate) { Anim_Start(e, ref, 1, 1, -1.0f, 0.0f, rate); }

// Turns a wished index into one to play. An index outside the table, such as -1, asks for a random
// one.
int32_t Choose(IdleFamily& f, const SimEntity* e, int32_t i)
{
    if (i < 0 || i >= kIdleVariations)
        i = int32_t(Draw(kIdleVariations));
    const AnimRef current = e && e->move ? e->move->scriptedAnim : nullptr;
    // Steps on by one when the entity already plays this clip or when entry 1 is taken. With 8
    // entries, index 7 wraps to 0, which is why the claim on entry 0 is tested afterwards.
    if (current == Anim_Ref(f.anims[i]) || (i == 1 && f.claim[1]))
        i = (i + 1) % kIdleVariations;
    // A taken entry 0 is replaced by a draw from index 2 upwards, past both claimable entries:
    // with 8 entries, 2 + (0 to 5).
    if (i == 0 && f.claim[0])
        i = 2 + int32_t(Draw(kIdleVariations - 2));
    return i;
}

void StartIdle(SimEntity* e, IdleFamily& f, const MoveDescriptor* move, int32_t index)
{
    // The choice travels to the start function through f.last, so it has to be set before the move
    // is started.
    f.last = Anim_Ref(f.anims[Choose(f, e, index)]);
    Mvs_StartMove(e, move, nullptr);
}

// The variation's start: held, played on both layers and remembered.
void BeginVariation(SimEntity* e, AnimRef ref)
{
    MoveState* m = e->move;
    Mvs_SetLocked(m, true);
    // Mvs_ScriptedAnimUpdateFunction keeps the move locked for as long as this flag stays set.
    m->stateFlags |= kMoveFlagScene;
    // Kept per entity because f.last and s_lastWait change with the next request; Choose and
    // EndIdle need to know what this entity itself plays.
    m->scriptedAnim = ref;
    PlayHeld(e, ref, 1.0f);
}

void BeginIdle(SimEntity* e, IdleFamily& f)
{
    BeginVariation(e, f.last);
    // The claim is taken when the clip starts, not when it is chosen.
    for (int k = 0; k < 2; ++k)
        if (f.last == Anim_Ref(f.anims[k]))
            f.claim[k] = 1;
}

void EndIdle(SimEntity* e, IdleFamily& f, AnimRef ref, int first, int second)
{
    // Looks at the entity's own clip rather than f.last, which may by now name another entity's
    // choice. Clips from index 2 upwards match nothing here and leave the claims alone.
    for (int k = 0; k < 2; ++k)
        if (e->move->scriptedAnim == Anim_Ref(f.anims[k]))
            f.claim[k] = 0;
    Anim_StartRequestedMove(e, ref, first, second);
}

// Either axis is enough: a player at x = 300, z = 0 is near the edge, one at x = 200, z = 900 is
// not. Without a body the answer is false.
bool NearEdge(const SimEntity* e)
{
    if (!e->body)
        return false;
    const float x = e->body->position[0];
    const float z = e->body->position[2];
    return (z < 0 ? -z : z) > kEndLineZ - kEdgeDistance || (x < 0 ? -x : x) > kSideLineX - kEdgeDistance;
}

// What the whistle finds the player doing.
struct Situation {
    float pace;
    bool running;
    bool postUp;
    bool holder;
    bool left;
    bool edge;
};

// Needs a valid entity->move, which Mvs_StartWhistleReaction checks before calling.
Situation Observe(SimEntity* e)
{
    const MoveState* m = e->move;
    const uint32_t props = Props(e);
    Situation s;
    s.pace = Mvs_GetEntityPace(e);
    // A start time of -1 counts as no running time, which makes the player standing whatever his
    // pace.
    const float run = m->moveStartTime == -1.0f ? 0.0f : g_SimTime - m->moveStartTime;
    // Any one of these makes him standing: a recent shot, a pace under 182.88 cm/s, or a move no
    // older than a third of a second.
    const bool standing = Mvs_WasRecentShooter(e) || s.pace < kStandingPace || run <= kStandingRunTime;
    const uint32_t input = e->control ? e->control->inputFlags : 0;
    s.postUp = (props & kAnimPropPostUp) || Mvs_IsDefendingPost(e);
    // Posting up rules out running, so the two are never both set; the running property of the
    // animation is needed as well as the pace.
    s.running = !s.postUp && !standing && !(props & kAnimPropReacting) && !(input & kConInputTurnInPlace) &&
                (props & kAnimPropRunning);
    s.holder = g_SimBall && g_SimBall->holder == e;
    s.left = m->stateFlags & kStateBallLeft;
    s.edge = NearEdge(e);
    return s;
}

// The list of the first row of the table that applies; columns by mood.
int WhistleList(const SimEntity* e, const Situation& s, int32_t mood)
{
    // Only the sign of the mood counts: negative is column 0, zero column 1, positive column 2.
    const int col = mood < 0 ? 0 : (mood == 0 ? 1 : 2);
    // The order of the tests matters, since the later ones rely on the earlier having failed. A
    // holder running in the open with the ball in his left hand and mood 0 gets list 19; the same
    // player near the edge gets 26.
    if (s.holder && s.running && !s.edge) {
        static constexpr int kLeft[3] = {23, 19, 21}, kRight[3] = {22, 18, 20};
        return s.left ? kLeft[col] : kRight[col];
    }
    if (s.holder && s.running)
        return col == 0 ? 25 : 26;
    if (s.holder) {
        static constexpr int kLeft[3] = {14, 16, 12}, kRight[3] = {15, 17, 13};
        return s.left ? kLeft[col] : kRight[col];
    }
    if (s.postUp) {
        static constexpr int kPost[3] = {1, 0, 2};
        return kPost[col];
    }
    if (s.running)
        return s.edge ? 24 : 9;
    // From here the player neither holds the ball, posts up nor runs. Only a negative mood goes on
    // to the test for the last fouler.
    if (col != 0)
        return col == 1 ? 7 : 6;
    const SimPlayer* p = Mvs_AsPlayer(e);
    // The null test on the record keeps a player without one from matching an unset g_LastFouler.
    if (p && p->record && p->record == g_LastFouler)
        return p->team == g_OffenseTeam ? 4 : 3;
    return 5;
}

// Takes the count from the array's size, so it cannot drift from the contents. The list only
// points at the array, which therefore must have static storage.
template <size_t N>
constexpr MoveAnimList List(const int32_t (&ids)[N])
{
    return {int32_t(N), ids};
}

constexpr int32_t kW0[] = {2338, 2123, 124};
constexpr int32_t kW1[] = {2374, 2455, 179, 2307};
constexpr int32_t kW2[] = {2495};
constexpr int32_t kW3[] = {2084, 2085, 595};
constexpr int32_t kW4[] = {618, 816, 1762};
constexpr int32_t kW5[] = {2058, 2021};
constexpr int32_t kW6[] = {654, 1499};
// Repeated numbers weight the draw: 2458 fills 2 of the 18 places and so comes up about once in 9.
// The first entry is also the clip used when a drawn reference is null.
constexpr int32_t kW7[] = {2458, 2458, 981, 981, 441, 442, 1922, 1922, 1798, 2456, 814, 815, 1631, 1632, 191, 191, 243, 243};
constexpr int32_t kW8[] = {125, 544, 545, 1402, 1403, 1964, 2217, 2218, 1703, 1704};
constexpr int32_t kW9[] = {1964, 2217, 2218, 1703, 1704};
constexpr int32_t kW11[] = {2133, 1216, 1217, 554};
constexpr int32_t kW12[] = {193};
constexpr int32_t kW13[] = {192};
constexpr int32_t kW14[] = {2309};
constexpr int32_t kW15[] = {2308};
constexpr int32_t kW16[] = {1214, 1608};
constexpr int32_t kW17[] = {1215, 1609};
constexpr int32_t kW18[] = {1553, 195};
constexpr int32_t kW19[] = {1554, 196};
constexpr int32_t kW20[] = {1840, 2515};
constexpr int32_t kW21[] = {1841, 2516};
constexpr int32_t kW22[] = {1212, 2086, 488};
constexpr int32_t kW23[] = {2087, 1213};
constexpr int32_t kW25[] = {1601};
constexpr int32_t kW26[] = {2122};
constexpr int32_t kW27[] = {1852};
// Mvs_WhistleReactionEndFunction draws from the first two entries, so this list must keep at least
// two.
constexpr int32_t kW28[] = {2021, 456};

} // namespace

// Position has meaning here: the first two entries are the ones held to one entity each, so moving
// a clip into or out of them changes whether it can be shared.
const int32_t g_IdleVariationAnims[kIdleVariations] = {2457, 1070, 1507, 652, 1758, 849, 562, 112};
const int32_t g_IdleVariationAnimsB[kIdleVariations] = {2457, 1070, 1507, 652, 1758, 849, 562, 112};
const int32_t g_WaitVariationAnims[kWaitVariations] = {978, 1512, 260, 1741, 1073, 1604};
const int32_t g_WaitVariationAnimsShort[kWaitVariationsShort] = {978, 75, 260};

// WhistleList returns positions in this table, so the order is fixed. Several positions may share
// one array, as 8, 10 and 24 do.
const MoveAnimList g_WhistleReactionLists[kWhistleReactionLists] = {
    List(kW0),  List(kW1),  List(kW2),  List(kW3),  List(kW4),  List(kW5),  List(kW6),  List(kW7),
    List(kW8),  List(kW9),  List(kW8),  List(kW11), List(kW12), List(kW13), List(kW14), List(kW15),
    List(kW16), List(kW17), List(kW18), List(kW19), List(kW20), List(kW21), List(kW22), List(kW23),
    List(kW8),  List(kW25), List(kW26), List(kW27), List(kW28),
};

const MoveDescriptor g_SceneAnimMove = {0, Mvs_SceneAnimStartFunction, Mvs_SceneAnimUpdateFunction,
                                        Mvs_SceneAnimEndFunction};
const MoveDescriptor g_FirstLayerAnimMove = {0, Mvs_FirstLayerAnimStartFunction, Mvs_ScriptedAnimUpdateFunction,
                                             Mvs_FirstLayerAnimEndFunction};
const MoveDescriptor g_IdleVariationMove = {0, Mvs_IdleVariationStartFunction, Mvs_ScriptedAnimUpdateFunction,
                                            Mvs_IdleVariationEndFunction};
const MoveDescriptor g_WaitVariationMove = {0, Mvs_WaitVariationStartFunction, Mvs_ScriptedAnimUpdateFunction,
                                            Anim_StartRequestedMove};
const MoveDescriptor g_IdleVariationMoveB = {0, Mvs_IdleVariationBStartFunction, Mvs_IdleVariationBUpdateFunction,
                                             Mvs_IdleVariationBEndFunction};
// With no update function, the lock taken at the start is not dropped from frame to frame as in
// the other moves.
const MoveDescriptor g_FullBodyAnimMove = {0, Mvs_FullBodyAnimStartFunction, nullptr, Anim_StartRequestedMove};
const MoveDescriptor g_WhistleReactionMove = {0, Mvs_WhistleReactionStartFunction, Mvs_WhistleReactionUpdateFunction,
                                              Mvs_WhistleReactionEndFunction};

// ---------------------------------------------------------------------------
// Scene, first-layer and full-body animations

int Mvs_StartAnimationMove(SimEntity* entity, AnimRef animation, int32_t flags, float rate)
{
    // The request is stored even when the entity turns out to have no move and 0 is returned.
    s_sceneAnim = animation;
    s_sceneAlign = flags;
    s_sceneRate = rate;
    if (!entity || !entity->move)
        return 0;
    // The current move's lock is dropped before the new start, which the first-layer and full-body
    // starters do not do.
    Mvs_SetLocked(entity->move, false);
    return Mvs_StartMove(entity, &g_SceneAnimMove, nullptr);
}

void Mvs_SceneAnimStartFunction(SimEntity* entity)
{
    if (s_sceneAlign)
        Anim_AlignRootYaw(entity, kSceneAlign);
    Mvs_SetLocked(entity->move, true);
    PlayHeld(entity, s_sceneAnim, s_sceneRate);
}

void Mvs_SceneAnimUpdateFunction(SimEntity* entity)
{
    // The end is decided by the pair scene as a whole, not by this entity's own clip, so its
    // actors stay locked until the scene is done.
    if (Anim_IsPairSceneDone())
        Mvs_SetLocked(entity->move, false);
}

void Mvs_SceneAnimEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    s_sceneAnim = nullptr;
    Anim_StartRequestedMove(entity, ref, first, second);
    // Reported last, after this actor's requested animation has been started.
    Anim_OnPairSceneActorDone(entity);
}

void Mvs_StartFirstLayerAnim(SimEntity* entity, AnimRef animation, float rate)
{
    s_firstLayerAnim = animation;
    s_sceneRate = rate;
    Mvs_StartMove(entity, &g_FirstLayerAnimMove, nullptr);
}

void Mvs_FirstLayerAnimStartFunction(SimEntity* entity)
{
    Mvs_SetLocked(entity->move, true);
    // The fourth argument is 0 here where PlayHeld passes 1: that keeps the clip to the first
    // layer.
    Anim_Start(entity, s_firstLayerAnim, 1, 0, -1.0f, 0.0f, s_sceneRate);
}

void Mvs_ScriptedAnimUpdateFunction(SimEntity* entity)
{
    if (!(entity->move->stateFlags & kMoveFlagScene))
        Mvs_SetLocked(entity->move, false);
}

void Mvs_FirstLayerAnimEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    s_firstLayerAnim = nullptr;
    Anim_StartRequestedMove(entity, ref, first, second);
    const SimPlayer* p = Mvs_AsPlayer(entity);
    // Follows the clip with an idle chosen by the player's slot, which spreads players over the
    // table; an entity that is not a player passes -1 and gets a random one.
    Mvs_StartIdleVariation(entity, p ? p->slot : -1);
}

void Mvs_StartFullBodyAnim(SimEntity* entity, AnimRef animation, float rate)
{
    s_fullBodyAnim = animation;
    s_fullBodyRate = rate;
    Mvs_StartMove(entity, &g_FullBodyAnimMove, nullptr);
}

void Mvs_FullBodyAnimStartFunction(SimEntity* entity)
{
    Mvs_SetLocked(entity->move, true);
    PlayHeld(entity, s_fullBodyAnim, s_fullBodyRate);
}

// ---------------------------------------------------------------------------
// Idle and wait variations

void Mvs_StartIdleVariation(SimEntity* entity, int32_t index) { StartIdle(entity, s_idle, &g_IdleVariationMove, index); }

void Mvs_IdleVariationStartFunction(SimEntity* entity) { BeginIdle(entity, s_idle); }

void Mvs_IdleVariationEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    EndIdle(entity, s_idle, ref, first, second);
}

void Mvs_StartIdleVariationB(SimEntity* entity, int32_t index)
{
    StartIdle(entity, s_idleB, &g_IdleVariationMoveB, index);
}

void Mvs_IdleVariationBStartFunction(SimEntity* entity) { BeginIdle(entity, s_idleB); }

void Mvs_IdleVariationBUpdateFunction(SimEntity* entity) { Mvs_ScriptedAnimUpdateFunction(entity); }

void Mvs_IdleVariationBEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    EndIdle(entity, s_idleB, ref, first, second);
}

// Frees both claims without looking at who holds them; entities already playing those clips carry
// on.
void Mvs_ResetIdleVariationClaims()
{
    s_idle.claim[0] = 0;
    s_idle.claim[1] = 0;
}

void Mvs_ResetIdleVariationClaimsB()
{
    s_idleB.claim[0] = 0;
    s_idleB.claim[1] = 0;
}

// An entity still playing the last wait variation moves on by one, over the
// whole table it draws from.
void Mvs_StartWaitVariation(SimEntity* entity, int32_t shortTable)
{
    const int32_t* table = shortTable ? g_WaitVariationAnimsShort : g_WaitVariationAnims;
    const int32_t n = shortTable ? kWaitVariationsShort : kWaitVariations;
    int32_t i = int32_t(Draw(uint32_t(n)));
    const AnimRef current = entity && entity->move ? entity->move->scriptedAnim : nullptr;
    // s_lastWait is shared by both tables and all entities, so the step applies only to an entity
    // whose clip is the latest one chosen.
    if (current && current == s_lastWait)
        i = (i + 1) % n;
    s_lastWait = Anim_Ref(table[i]);
    Mvs_StartMove(entity, &g_WaitVariationMove, nullptr);
}

void Mvs_WaitVariationStartFunction(SimEntity* entity) { BeginVariation(entity, s_lastWait); }

// The post-game idles are the wait variations: the winners draw from the
// short table.
void Mvs_StartPostGameIdle(SimEntity* entity, int won) { Mvs_StartWaitVariation(entity, won ? 1 : 0); }

int Mvs_IsInPostGameIdle(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_WaitVariationMove ? 1 : 0;
}

int Mvs_IsInIdleVariation(const SimEntity* entity)
{
    // Wait variations count as idle here, while the B family's move does not.
    const MoveDescriptor* d = entity && entity->move ? entity->move->descriptor : nullptr;
    return d == &g_IdleVariationMove || d == &g_WaitVariationMove ? 1 : 0;
}

AnimRef Mvs_GetLastIdleVariation() { return s_idle.last; }
AnimRef Mvs_GetLastWaitVariation() { return s_lastWait; }
AnimRef Mvs_GetWhistleReactionAnim() { return s_reactionAnim; }

// ---------------------------------------------------------------------------
// The whistle reaction

int Mvs_StartWhistleReaction(SimEntity* entity, int32_t mood)
{
    if (!entity || !entity->move)
        return 0;
    const Situation s = Observe(entity);
    const MoveAnimList& list = g_WhistleReactionLists[WhistleList(entity, s, mood)];
    AnimRef anim = list.count > 0 ? Anim_Ref(list.animations[Draw(uint32_t(list.count))]) : nullptr;
    if (!anim)
        anim = Anim_Ref(g_WhistleReactionLists[kFallbackList].animations[0]);
    s_reactionAnim = anim;
    MoveParamBlock block;
    // Fills the whole block first, so that words this move does not set hold the common fill value
    // instead of stack contents.
    ZkMem_Set(&block, kMoveParamFill, sizeof block);
    WhistleReactionParams* p = reinterpret_cast<WhistleReactionParams*>(block.words);
    p->anim = anim;
    p->startTime = 0.0f;
    if (s.running) {
        const float own = Mvs_GetAnimOpeningPace(anim);
        // Matches the clip's opening pace to the player's, so his speed does not jump. At 300 cm/s
        // against a clip's 250 the rate is 1.2; 200 against 400 gives 0.5, raised to 0.75. A clip
        // with no opening pace plays at 1.
        float rate = own > 0.0f ? s.pace / own : 1.0f;
        p->startRate = rate < kRunRateMin ? kRunRateMin : (rate > kRunRateMax ? kRunRateMax : rate);
        const KAnimHeader* h = KAnim_GetHeader(anim, 0);
        const float length = h ? h->duration : 0.0f;
        // Eases over the clip's length but at most 1; without a header the length is 0 and the
        // update goes straight to rate 1.
        p->easeDuration = length <= kMaxEase ? length : kMaxEase;
        p->easeFlag = 1;
    } else {
        // Varies the rate around 1 so that standing players with the same clip drift apart: a draw
        // of 0.25 gives 0.95.
        p->startRate = 1.0f + 0.2f * ZkRandom_NextFloat(&g_GameRandom) - 0.1f;
        p->easeDuration = 0.0f;
        p->easeFlag = 0;
    }
    return Mvs_StartMove(entity, &g_WhistleReactionMove, &block);
}

void Mvs_WhistleReactionStartFunction(SimEntity* entity)
{
    const WhistleReactionParams* p = Params(entity->move);
    Anim_StartBlended(entity, p->anim.Get(), kStartBothAtTime, p->startTime, p->startRate);
    Mvs_SetLocked(entity->move, true);
}

// Eases the rates from the start rate to 1 over the ease duration.
void Mvs_WhistleReactionUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity->move;
    // The hold must be on before the reaction's first update, or the move is unlocked at once. The
    // rates then stay as last set.
    if (!s_stoppageHold) {
        Mvs_SetLocked(m, false);
        return;
    }
    const WhistleReactionParams* p = Params(m);
    if (!p->easeFlag || !entity->anim)
        return;
    AnimState* s = entity->anim;
    const float t = s->chanA.time;
    float rate = 1.0f;
    if (t < p->easeDuration) {
        const float u = t / p->easeDuration;
        const float r = p->startRate;
        // A smooth step from r to 1, flat at both ends. With r = 1.5 and an ease of 1, time 0.5
        // gives u = 0.5, a weight of 0.5 and a rate of 1.25.
        rate = r - (r - 1.0f) * (3.0f - 2.0f * u) * u * u;
    }
    // Both channels get the same rate so that the two layers stay in step.
    s->chanA.rate = rate;
    s->chanB.rate = rate;
}

// Ignores the requested animation and blends into an idle of its own, locking the move again: the
// holder gets the single clip of list 27, others one of the first two in list 28.
void Mvs_WhistleReactionEndFunction(SimEntity* entity, AnimRef, int, int)
{
    const bool holder = g_SimBall && g_SimBall->holder == entity;
    const MoveAnimList& list = g_WhistleReactionLists[holder ? kHolderIdleList : kIdleList];
    const int32_t anim = holder ? list.animations[0] : list.animations[Draw(2)];
    Anim_Start(entity, Anim_Ref(anim), 1, 1, 0.0f, kAnimBlendTime, 1.0f);
    Mvs_SetLocked(entity->move, true);
}

int Mvs_IsInWhistleReaction(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_WhistleReactionMove ? 1 : 0;
}

void Mvs_SetStoppageHold(int32_t hold) { s_stoppageHold = hold; }
int32_t Mvs_IsStoppageHold() { return s_stoppageHold; }

// The stoppage's names for the reaction and its hold.
void Mvs_SetRestartMode(int on) { Mvs_SetStoppageHold(on ? 1 : 0); }
int Mvs_IsRestartFlagSet() { return Mvs_IsStoppageHold(); }
int Mvs_StartWalkToRestartSpot(SimEntity* player, int32_t side, int)
{
    // Reduces the side to its sign and passes it on as the mood: -5 becomes -1. The last argument
    // is not used.
    return Mvs_StartWhistleReaction(player, side < 0 ? -1 : side > 0 ? 1 : 0);
}
int Mvs_IsWalkingToRestartSpot(const SimEntity* entity) { return Mvs_IsInWhistleReaction(entity); }
