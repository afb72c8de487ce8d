/*
 * Runs one collision step. Col_Update gathers the players into a Frame, resets their per-frame
 * contact state, sorts them by priority and gives each a turn against the players sorted after
 * him, so a pair is met at most once. A turn tests distance, cylinders, reach and, for some kinds,
 * joints, and hands a pair that passes to Col_DispatchPair, which picks the handler from
 * g_ColPairHandlers by the two kinds. Handlers may push bodies, so the turn then carries shapes
 * and joints along, lets the player touch the ball and empties his callback lists. Referees come
 * last.
 */
#include <cmath>
#include <utility>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/physics/Ball.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CollisionInternal.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

using namespace col;

namespace {

constexpr float kCourtHalfWidth = 762.0f;
constexpr float kCourtHalfLength = 1432.56f;
constexpr double kWallMarginFeet = 2.8;
constexpr double kFootCm = 30.48;
// The arena's walls.
constexpr float kWallX = 859.536f;
constexpr float kWallZ = 1607.82f;
constexpr float kPairRange = 300.0f;
// Compared with squared distances, so the range test needs no square root: 300 squared is 90000.
constexpr float kPairRangeSq = kPairRange * kPairRange;
constexpr float kCylinderSlack = 0.01f;
constexpr float kPasserGrace = 1.0f;            // s after the release the passer does not touch the ball
constexpr float kRefereeCatchDistSq = 8361.27441f;   // three feet
constexpr uint32_t kLastHolderShooting = AnimBit(9) | AnimBit(12) | AnimBit(13) | AnimBit(14) | AnimBit(15) |
                                         AnimBit(29);

// The working state of one collision frame.
struct Frame {
    // Centre in the first three values and radius in the fourth, the form Col_GetBallContactJoints
    // takes.
    float ball[4];
    int n;
    SimPlayer* players[kSimMaxPlayers];
    // Index into players, not a sorted place, so it is compared with order[i] and never with i.
    int holderIndex;
    int priorities[kSimMaxPlayers];
    // Maps a sorted place to an index in players; priorities is indexed by player.
    int order[kSimMaxPlayers];
    // Indexed by sorted place, unlike priorities and players, so it can only be filled after the
    // sort.
    float saved[kSimMaxPlayers][3];
    ColMovementRecord records[kSimMaxPlayers];
    // Zero skips the pair tests alone; ball contact, list handling and the wall limit still run.
    int active;
};

bool Finite(const float* p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// A player near the court's edge whom the referees kept inside last frame
// does not step further out.
void ClampToWalls(SimPlayer* p)
{
    ColBody* c = p->ent.collision;
    PhysBody* b = p->ent.body;
    if (!c || !b || !(c->flags & kColFlagBoundary))
        return;
    // At scale 1 the margin is 2.8 * 30.48 = 85.344, which leaves limits of 676.656 in x and
    // 1347.216 in z.
    const float margin = float(kWallMarginFeet * kFootCm * double(p->ent.scale));
    const float limitX = kCourtHalfWidth - margin;
    const float limitZ = kCourtHalfLength - margin;
    // Only an outward step is undone, and each axis by itself, so a player can still slide along
    // the edge or come back in. At scale 1, x going from 680 to 690 returns to 680, while 690 to
    // 680 stands.
    if (std::fabs(b->position[0]) > limitX && std::fabs(b->previous.position[0]) < std::fabs(b->position[0]))
        b->position[0] = b->previous.position[0];
    if (std::fabs(b->position[2]) > limitZ && std::fabs(b->previous.position[2]) < std::fabs(b->position[2]))
        b->position[2] = b->previous.position[2];
}

// Bounds, posed spheres and reach shape follow the body by (dx, dz).
void MoveDerivedShapes(ColBody* c, ColReachShape* shape, float dx, float dz)
{
    if (c) {
        c->bounds.minX += dx;
        c->bounds.maxX += dx;
        c->bounds.minZ += dz;
        c->bounds.maxZ += dz;
        // The count is bounded by both the set and kColPlayerSpheres, and a set without spheres is
        // passed over. Heights stay as they are, since only x and z are shifted.
        if (ColShapeSet* set = c->shapeSet)
            for (uint32_t i = 0; set->spheres && i < set->count && i < uint32_t(kColPlayerSpheres); ++i) {
                set->spheres[i].x += dx;
                set->spheres[i].z += dz;
            }
    }
    // Done even when there is no collision body, because the shape belongs to the caller.
    Col_MoveReachShape(shape, dx, dz);
}

// How far a body cylinder's centre can lie from the body's position: its
// offset turned by the facing moves no coordinate by more than the offset's
// horizontal parts together (a margin for the table sine and cosine).
float CylinderReach(const SimEntity* e)
{
    const AiRecord* ai = e->ai;
    // Offsets of 10 and 20 give 1.01 * 30 = 30.3, whatever the facing. Without an AI record the
    // reach is zero.
    return ai ? 1.01f * (std::fabs(ai->bodyOffset[0]) + std::fabs(ai->bodyOffset[2])) : 0.0f;
}

// True when the positions alone put the pair's cylinder centres past the pair
// range, with a centimetre to spare for rounding, so that the centres need not
// be found. Anything not finite is left to the exact test.
bool SurelyOutOfRange(const float* positionA, float reachA, const SimEntity* b)
{
    const float* p = Sim_GetEntityPosition(b);
    // With a reach of 30.3 for both players the gap is 300 + 30.3 + 30.3 + 1 = 361.6.
    const float gap = kPairRange + reachA + CylinderReach(b) + 1.0f;
    const float dx = positionA[0] - p[0];
    const float dz = positionA[2] - p[2];
    // One axis beyond the gap is enough, as the full distance cannot be shorter than either part.
    // A NaN or infinity gives false, which sends the pair on to the exact test.
    return std::isfinite(gap) && std::isfinite(dx) && std::isfinite(dz) &&
           (std::fabs(dx) > gap || std::fabs(dz) > gap);
}

bool BoundsOverlap(const ColBody* a, const ColBody* b)
{
    // Edges that just meet count as overlap. Height plays no part.
    return a->bounds.minX <= b->bounds.maxX && b->bounds.minX <= a->bounds.maxX && a->bounds.minZ <= b->bounds.maxZ &&
           b->bounds.minZ <= a->bounds.maxZ;
}

void Dispatch(SimEntity* a, SimEntity* b, int kindA, int kindB, uint32_t flags)
{
    // Announced before the handler runs, so the listener sees the pair before this contact moves
    // it.
    if (Calls().playersBumped)
        Calls().playersBumped(a, b);
    // The contact arrays are passed in every case, but are read only when flags holds
    // kColPairJoints.
    Col_DispatchPair(a->collision, b->collision, a->collision->jointContacts, b->collision->jointContacts, kindA,
                     kindB, flags);
}

// Runs the list to its end; false when it was empty.
bool RunList(ColBody* body, uint32_t mask, SimEntity* e, SimBall* ball, int list)
{
    ColCallbackList& l = list ? body->heldBall : body->looseBall;
    if (l.count <= 0)
        return false;
    float scratch[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The count is read anew through the reference, so the loop ends only because
    // Col_RunContactCallback uses up entries. A change there that leaves the count alone would
    // hang the step.
    while (l.count > 0)
        Col_RunContactCallback(body, mask, e, ball, scratch, list);
    return true;
}

void TouchBall(ColBody* body, SimEntity* e, SimBall* ball, const float* sphere, int list)
{
    const uint32_t mask = Col_GetBallContactJoints(body, sphere);
    // ballTouched is the fallback for a contact that found the list empty; when callbacks ran, it
    // is not called.
    if (mask && !RunList(body, mask, e, ball, list) && Calls().ballTouched)
        Calls().ballTouched(ball, e, mask);
}

// Who may touch the ball: a loose ball goes to list 0 (unless the player just
// let it go), a held one to the contests and then list 1.
void BallContact(const Frame& f, SimEntity* a)
{
    SimBall* ball = g_SimBall;
    ColBody* body = a->collision;
    if (!ball || !body)
        return;
    SimEntity* holder = ball->holder;
    // A holder that is not a player, such as a referee, leaves the ball open to the loose-ball
    // branch.
    const bool playerHolds = holder && holder->type == kSimEntityPlayer;
    if (!playerHolds && body->ballContactEnabled) {
        // Only the last holder is held off: after a release at 10.0 he is ignored up to and
        // including 11.0, while others may touch the ball at once.
        if (ball->lastHolder == a && g_SimTime - ball->releaseTime <= kPasserGrace)
            return;
        TouchBall(body, a, ball, f.ball, 0);
        return;
    }
    // A nonzero result ends the ball contact here, so list 1 does not run on top of a contest that
    // already changed something.
    const int changed = holder ? Col_RunHeldBallContests(a, holder, ball) : 0;
    if (!changed)
        TouchBall(body, a, ball, f.ball, 1);
}

void EmptyLists(ColBody* c)
{
    c->looseBall.count = 0;
    c->heldBall.count = 0;
}

// The player's turn of the pair pass: every later player in sorted order.
void ResolvePlayer(Frame& f, int i)
{
    SimEntity* a = &f.players[f.order[i]]->ent;
    ColBody* ca = a->collision;
    PhysBody* ba = a->body;
    // Leaves before the ball contact and the list handling too, so a player without both records
    // has no turn at all.
    if (!ca || !ba)
        return;
    // Found once, before any handler runs, and used for all of this turn's pairs. The other
    // player's kind is found afresh for each pair.
    const int kindA = Col_GetPlayerKind(a);
    if (f.active) {
        float centreA[3], radiusA;
        Col_GetBodyCylinder(centreA, nullptr, &radiusA, a);
        ColReachShape shapeA;
        Col_BuildReachShape(&shapeA, a);
        // The position that the bounds, spheres and reach shape currently match. It is brought up
        // to date after each push, so that the next push shifts them by the new part only.
        float placed[3] = {ba->position[0], ba->position[1], ba->position[2]};
        // A's centre stays where it was found, though A may move on: so does
        // the position the pre-test measures from.
        const float found[3] = {placed[0], placed[1], placed[2]};
        // Taken once, like centreA, because the pre-test has to agree with the exact distance test
        // below.
        const float reachA = CylinderReach(a);
        for (int k = i + 1; k < f.n; ++k) {
            SimEntity* b = &f.players[f.order[k]]->ent;
            if (!b->collision || !b->body)
                continue;
            // Must measure from found, not from A's present position: centreA is not recomputed
            // after a push, and a mismatch could drop a pair the exact test would keep.
            if (SurelyOutOfRange(found, reachA, b))
                continue;
            float centreB[3], radiusB;
            Col_GetBodyCylinder(centreB, nullptr, &radiusB, b);
            const float d2 = HorizontalDistSq(centreA, centreB);
            if (d2 > kPairRangeSq)
                continue;
            uint32_t flags = 0;
            // Radii of 30 and 40 give 70.01, so the flag is set while d2 is under about 4901.4.
            const float reach = radiusA + radiusB + kCylinderSlack;
            if (d2 < reach * reach)
                flags |= kColPairCylinders;
            const int kindB = Col_GetPlayerKind(b);
            // B's shape is built only when the bases come within reach.
            if (Col_PlayersReachTouch(&shapeA, nullptr, a, b))
                flags |= kColPairReach;
            // Kinds without a joint test are dispatched on cylinders or reach alone, and their
            // handlers get no joint or bounds flag.
            if (!Col_PairUsesJointTest(kindA, kindB)) {
                if (!(flags & (kColPairCylinders | kColPairReach)))
                    continue;
            } else {
                // A post-up contact holds the pair together while it lasts.
                const bool forced = g_SimTime < ca->contactTime && g_SimTime < b->collision->contactTime &&
                                    (HoldsBall(a) || HoldsBall(b));
                const bool bounds = BoundsOverlap(ca, b->collision);
                if (bounds)
                    flags |= kColPairBounds;
                if (!forced && !(flags & (kColPairReach | kColPairBounds)))
                    continue;
                // Overlapping bounds gate the sphere test, which is the costlier one, and it fills
                // the contact arrays that Col_DispatchPair turns into masks.
                if (bounds && Anim_OverlapJointSpheres(ca->shapeSet, b->collision->shapeSet, ca->jointContacts,
                                                       b->collision->jointContacts))
                    flags |= kColPairJoints;
                // Overlapping bounds alone do not make a contact; without reach or joints the pair
                // is dropped here.
                if (!forced && !(flags & (kColPairReach | kColPairJoints)))
                    continue;
            }
            Dispatch(a, b, kindA, kindB, flags);
            // A push that ends in NaN or infinity is replaced by the position saved before the
            // pair pass, which also discards the good pushes made since.
            if (!Finite(ba->position))
                for (int c = 0; c < 3; ++c)
                    ba->position[c] = f.saved[i][c];
            // If x goes from 100 to 103 and the next handler takes it to 101, the shapes move by 3
            // and then by -2.
            const float dx = ba->position[0] - placed[0];
            const float dz = ba->position[2] - placed[2];
            if (dx != 0.0f || dz != 0.0f) {
                MoveDerivedShapes(ca, &shapeA, dx, dz);
                for (int c = 0; c < 3; ++c)
                    placed[c] = ba->position[c];
            }
        }
    }
    // Checked again outside the loop because an earlier player's turn may have pushed this one,
    // even when he had no pair of his own.
    if (!Finite(ba->position))
        for (int c = 0; c < 3; ++c)
            ba->position[c] = f.saved[i][c];
    float d[3];
    // Measured from the position before the whole pair pass, so it includes pushes received during
    // earlier players' turns as well as this one.
    for (int c = 0; c < 3; ++c)
        d[c] = ba->position[c] - f.saved[i][c];
    // Elements 12 to 14 are the translation of each joint matrix. Adding the total once, at the
    // end of the turn, keeps the pose with the body.
    if ((d[0] != 0.0f || d[1] != 0.0f || d[2] != 0.0f) && a->joints)
        for (int j = 0; j < kSimJointCount; ++j)
            for (int c = 0; c < 3; ++c)
                a->joints[j].m[12 + c] += d[c];
    // Waits until the holder's body and joints carry their corrections, and comes before his own
    // ball contact.
    if (f.order[i] == f.holderIndex)
        Phy_UpdateBall(1);
    BallContact(f, a);
    // Emptying has to follow the ball contact, which uses the lists, and precede the default entry
    // below, which would otherwise be lost. That entry gives the next step one loose-ball callback
    // to start from.
    EmptyLists(ca);
    Col_AddContactCallback(ca, Col_BallContact, kColMaskLooseBall, 0);
    // Applies whatever the boundary flag says: x = 900 becomes 859.536. While the end-game
    // sequence is running, players may pass the walls.
    if (g_EndGameSeqState == kEndGameIdle) {
        auto clamp = [](float v, float limit) { return v < -limit ? -limit : (v > limit ? limit : v); };
        ba->position[0] = clamp(ba->position[0], kWallX);
        ba->position[2] = clamp(ba->position[2], kWallZ);
    }
}

void UpdateReferees(const Frame& f)
{
    SimBall* ball = g_SimBall;
    if (!ball)
        return;
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee) {
        SimEntity* e = &r->ent;
        ColBody* c = e->collision;
        if (!c)
            continue;
        // Looked up for each referee in turn, since a callback run for the previous one may have
        // changed the holder.
        const bool playerHolds = ball->holder && ball->holder->type == kSimEntityPlayer;
        // The last holder is shut out without a time limit here, unlike the one-second grace for
        // players.
        if (!playerHolds && c->ballContactEnabled && ball->lastHolder != e) {
            const uint32_t mask = Col_GetBallContactJoints(c, f.ball);
            // The result is ignored: with an empty list a referee's touch has no ballTouched
            // fallback.
            if (mask)
                RunList(c, mask, e, ball, 0);
            // Read after the callbacks, so that a state they set decides whether the ball goes to
            // the referee.
            const int32_t s = ball->state;
            const bool dead = s == kBallStateFree || s == kBallStateRolling || s == kBallStateLoose ||
                              s == kBallStateDead;
            // Needs no joint contact, just a ball in one of the states above within three feet
            // horizontally, at whatever height.
            if (e->ai && Bhv_GetAiFlagBit0(e->ai) && dead && ball->physics &&
                HorizontalDistSq(Sim_GetEntityPosition(e), ball->physics->position) < kRefereeCatchDistSq && Calls().ballToReferee)
                Calls().ballToReferee(ball, e);
        }
        EmptyLists(c);
    }
}

bool LastHolderShooting()
{
    const SimEntity* l = g_SimBall ? g_SimBall->lastHolder : nullptr;
    return l && HasAnim(l, kLastHolderShooting);
}

} // namespace

// Decides whether the pair tests run this step. Introductions switch them off, and stopped play
// allows them only while the last holder's shooting animation runs. An inbound follows that same
// rule until a holder has the ball out of bounds; then, as in other states, the update mode and
// the pair scene decide.
int Col_IsCollisionActive()
{
    switch (g_SimGameState) {
    case kGameStateIntroductions:
        return 0;
    case kGameStateJumpBall:
    case kGameStateFreeThrows:
    case kGameStateTimeout:
        return LastHolderShooting() ? 1 : 0;
    case kGameStateInbound: {
        const bool inside = g_SimBall && g_SimBall->physics && Court_IsPointInBounds(g_SimBall->physics->position, 0.0f);
        if (inside || !g_SimBall || !g_SimBall->holder)
            return LastHolderShooting() ? 1 : 0;
        break;
    }
    default:
        break;
    }
    if (g_SimUpdateMode != kSimModeNormal)
        return 0;
    return Anim_IsPairSceneDone() ? 1 : 0;
}

void Col_DispatchPair(ColBody* bodyA, ColBody* bodyB, const uint32_t* contactsA, const uint32_t* contactsB,
                      int kindA, int kindB, uint32_t flags)
{
    // Kinds count from 1, since the table is indexed with kind minus one; a kind of 0 would read
    // before it.
    if (!bodyA || !bodyB || kindA < 1 || kindB < 1 || kindA > kColKindCount || kindB > kColKindCount)
        return;
    uint32_t maskA = 0;
    uint32_t maskB = 0;
    // Without the joint flag both masks stay zero, whatever the arrays hold. With it, contact at
    // joint 5 sets bit 0x20.
    if ((flags & kColPairJoints) && contactsA && contactsB)
        for (int j = 0; j < kColJointCount; ++j) {
            if (contactsA[j])
                maskA |= JointBit(j);
            if (contactsB[j])
                maskB |= JointBit(j);
        }
    SimEntity* a = bodyA->entity;
    SimEntity* b = bodyB->entity;
    // Entity, mask and kind must change places together. Kinds 4 and 9 become 9 and 4 and use row
    // 3, column 8, so the handler gets the higher kind first; equal kinds keep their order.
    if (kindA < kindB) {
        std::swap(a, b);
        std::swap(maskA, maskB);
        std::swap(kindA, kindB);
    }
    const ColPairHandler handler = g_ColPairHandlers[kindB - 1][kindA - 1];
    if (handler && a && b)
        handler(a, b, maskA, maskB, kindA, kindB, flags);
}

void Col_Update()
{
    Frame f;
    ZkMem_Set(&f, 0, sizeof f);
    f.ball[3] = kBallRadius;
    // Copied once: contact tests for all players and referees use this position, even after
    // Phy_UpdateBall has run for the holder.
    if (g_SimBall && g_SimBall->physics)
        for (int k = 0; k < 3; ++k)
            f.ball[k] = g_SimBall->physics->position[k];
    for (SimPlayer* p = g_SimPlayerList; p && f.n < kSimMaxPlayers; p = p->nextPlayer)
        f.players[f.n++] = p;

    for (int i = 0; i < f.n; ++i)
        ClampToWalls(f.players[i]);
    // Begins the measurement that the second call, with 0, completes after the pair pass. Both
    // need the same records, which then go to Col_UpdateBlockedRatio.
    Col_SnapshotMovement(f.records, 1);
    for (int i = 0; i < f.n; ++i)
        if (ColBody* c = f.players[i]->ent.collision) {
            // Must be copied before the mask below clears bits: the pair handlers read last
            // frame's planted and cut-off contacts from it. ClampToWalls has already used the
            // unmasked flags by now.
            c->previousFlags = c->flags;
            c->flags &= kColFlagsKeptEachFrame;
        }
    for (int i = 0; i < f.n; ++i) {
        SimPlayer* p = f.players[i];
        SimEntity* e = &p->ent;
        Bhv_UpdateBodyExtent(p);
        if (HoldsBall(e))
            f.holderIndex = i;
        f.priorities[i] = Col_GetPriority(e);
        if (ColBody* c = e->collision) {
            c->motionLength = Col_UpdateMotionPoint(c->motionPoint, e);
            // The overlap test is skipped for many pairs, so contacts from the last frame would
            // linger without this.
            ZkMem_Set(c->jointContacts, 0, sizeof c->jointContacts);
        }
        if (e->ai)
            e->ai->contactCount = 0;
    }
    for (int i = 0; i < f.n; ++i)
        f.order[i] = i;
    // Adjacent swaps from the start again after each: equal priorities keep
    // their list order.
    for (int i = 0; i + 1 < f.n;) {
        // The lower number goes first, and the strict comparison leaves equal ones alone.
        // Priorities 3, 1, 2 end as the order 1, 2, 0.
        if (f.priorities[f.order[i + 1]] < f.priorities[f.order[i]]) {
            std::swap(f.order[i], f.order[i + 1]);
            i = 0;
        } else {
            ++i;
        }
    }
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        if (ColBody* c = r->ent.collision)
            ZkMem_Set(c->jointContacts, 0, sizeof c->jointContacts);
    f.active = Col_IsCollisionActive();
    for (int i = 0; i < f.n; ++i) {
        const float* p = Sim_GetEntityPosition(&f.players[f.order[i]]->ent);
        // Taken after sorting and before the first turn, because ResolvePlayer looks it up by
        // sorted place.
        for (int k = 0; k < 3; ++k)
            f.saved[i][k] = p[k];
    }

    for (int i = 0; i < f.n; ++i)
        ResolvePlayer(f, i);

    Col_SnapshotMovement(f.records, 0);
    Col_UpdateBlockedRatio(f.records);
    UpdateReferees(f);
}
