// A shooter meeting another player, and two players meeting in the air: who
// gives way, knock-downs, shooting fouls and how strongly the shot counts as
// contested.
#include <cfloat>
#include <cmath>

#include "Game/core/zkmath.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/BlockMoves.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/CollisionInternal.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/teamai/Tactics.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/PlayerContacts.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/ContactOutcome.h"
#include "Game/teamai/HeuristicHelpers.h"

using namespace col;

namespace {

// Leaves out joints 2, 3, 4, 6, 7, 8, 19, 20, 26 and 27. kHandsFeet names the same joints except 2
// and 6, so a test against its complement still accepts the lower legs, while a test against this
// mask does not.
constexpr uint32_t kBodyJoints = 0xF3E7FE23u;      // all but the lower legs, the feet and the hands
constexpr uint32_t kHandsFeet = 0x0C180198u;       // joints 3, 4, 7, 8, 19, 20, 26, 27
constexpr int32_t kContactCone = 6371;             // 35 degrees
constexpr int32_t kBlockCone = 24576;              // 135 degrees
constexpr int32_t kRunningShotCone = 16384;        // 90 degrees
constexpr float kAngleDivisor = 8192.0f;           // 45 degrees
constexpr float kContestFloor = 0.4f;
constexpr float kBiggerDefender = 0.15f;
constexpr float kSmallerShooter = 0.09f;
constexpr float kChargeMargin = 0.08f;
constexpr float kJumperChargeMargin = -0.02f;
constexpr float kReleaseTimingLimit = 1.5f;
constexpr float kBallContactWindow = 0.3f;
constexpr float kStrongBlockFactor = 3.0f;
constexpr float kShotPenaltyStep = 0.1f;
constexpr int32_t kTakeChargeAnim = 1157;
constexpr int kBlockContactWordA = 21;
constexpr int kBlockContactWordB = 22;
constexpr int kBlockHandWordX = 14;
constexpr int kBlockHandWordZ = 16;

// The shooter's distance to his basket against the share of the foul chance.
constexpr float kFoulDistanceCurve[5][2] = {
    {0.0f, 1.0f}, {152.4f, 1.0f}, {548.64f, 1.0f}, {609.6f, 0.33f}, {FLT_MAX, 0.33f}};

bool LivePlay() { return g_SimGameState == kGameStateLive; }
bool DefendsLive(const SimEntity* e) { return OnDefence(e) && LivePlay(); }

// Reads through the collision pointer without a test, so the caller must know the entity has a
// collision body. HasColFlag makes that test itself and answers false without one.
uint32_t& ColFlags(SimEntity* e) { return e->collision->flags; }
bool HasColFlag(const SimEntity* e, uint32_t bit) { return e->collision && (e->collision->flags & bit); }

void Rumble(void (*rumble)(ControlRecord*), SimEntity* e)
{
    if (e && e->control)
        rumble(e->control);
}

// O takes the whole separation.
void OtherMoves(SimEntity* o, SimEntity* s, int kO, int kS, uint32_t flags)
{
    // The share belongs to the entity passed first. O goes first with 1, so S keeps his place and
    // his shot motion is not pushed aside.
    Col_ResolvePair(o, s, kO, kS, flags, 0, 1.0f, 0.0f);
}

int32_t Bearing(const SimEntity* from, const SimEntity* to) { return BearingTo(Position(from), Position(to)); }

const ShotParams* Shot(const SimEntity* e)
{
    return e->move && Mvs_IsShooting(e->move) ? Mvs_GetShotParams(e->move) : nullptr;
}

SimPlayer* Player(SimEntity* e) { return AsPlayer(e); }

int32_t Rating(const SimEntity* e, int32_t rating) { return Tac_GetRating(AsPlayer(e), rating); }

int32_t Slot(const SimEntity* e)
{
    const SimPlayer* p = AsPlayer(e);
    return p ? p->slot : 0;
}

// The contest factor of O against S's shot: 1 for a finisher in the air or a
// much bigger defender, else by how squarely O stands between S and the
// basket (with the size test only when asked).
float ContestFactor(const SimEntity* s, const SimEntity* o, bool sizeTest)
{
    // The scale difference is defender minus shooter: 1.10 against 0.90 is 0.20, above 0.15, and
    // gives the full factor whatever the angle.
    if (HasAnim(s, AnimBit(15)) || o->scale - s->scale > kBiggerDefender)
        return 1.0f;
    // With the size test a factor needs both the shooter's animation bit 13 and a shooter less
    // than 0.09 larger in scale than the defender. Anything else gives 0, which leaves an entry
    // already recorded as it was.
    if (sizeTest && !(HasAnim(s, AnimBit(13)) && s->scale - o->scale < kSmallerShooter))
        return 0.0f;
    // The angle between the shooter's line to the basket and his line to the defender, wrapped to
    // a signed half turn so that either side counts alike. At 2048 (11.25 degrees) the factor is 1
    // - 2048 / 8192 = 0.75; from about 4915 (27 degrees) on, the floor of 0.4 holds.
    const int32_t d = ZkMath_Signed16(Sim_GetAngleToOffenseBasket(s) - Bearing(s, o));
    return std::fmax(1.0f - std::fabs(float(d)) / kAngleDivisor, kContestFloor);
}

void RecordContest(SimEntity* s, const SimEntity* o, float f)
{
    // Slots 1 to 5 fill entries 0 to 4; an entity that is no player gives slot 0 and is dropped
    // here. The larger value is kept, so a later, weaker contact cannot lower the contest of the
    // same defender.
    const int32_t slot = Slot(o);
    if (!s->collision || slot < 1 || slot > 5)
        return;
    float& entry = s->collision->contest[slot - 1];
    entry = std::fmax(entry, f);
}

int32_t Word(const SimEntity* e, int w) { return e->move ? int32_t(e->move->params.words[w]) : 0; }

bool Pinned(const SimEntity* e)
{
    // Held in place either by the animation's bit 29 or by move words 14 and 16 both being
    // nonzero; one word alone is not enough.
    return HasAnim(e, AnimBit(29)) || (Word(e, kBlockHandWordX) != 0 && Word(e, kBlockHandWordZ) != 0);
}

bool HoldsAnyBall(const SimEntity* e)
{
    for (SimBall* b = g_SimBallList; b; b = b->nextBall)
        if (b->holder == e)
            return true;
    return false;
}

int32_t StoredReboundRating(const SimEntity* e)
{
    const SimPlayer* p = AsPlayer(e);
    // Without a record the rating is 0, so such a player loses the rebounding comparison to anyone
    // rated above 0. The team on offence is judged by its offensive rating, any other by its
    // defensive one.
    if (!p || !p->record)
        return 0;
    const bool offence = p->team && p->team == g_OffenseTeam;
    return Rst_GetRatingByte(p->record, offence ? kRstRebOff : kRstRebDef);
}

float DistToOffenceBasket(const SimEntity* e)
{
    const float basket[3] = {0.0f, 0.0f, float(Phy_GetTeamDirection(g_OffenseTeam)) * kBasketZ};
    return std::sqrt(HorizontalDistSq(Position(e), basket));
}

void Yield(SimEntity* e)
{
    // The stamp is the current simulation time, written after the pair has been separated. An
    // entity without a move has nothing to stamp.
    if (e->move)
        e->move->stopDrift = g_SimTime;
}

} // namespace

float Col_GetShootingFoulChance(const SimEntity* shooter)
{
    // Rule 0 switches shooting fouls off by giving chance 0, rule 1 gives 0.25 and any other value
    // 0.175. The distance curve leaves that whole up to 548.64 cm and cuts it to a third from
    // 609.6 cm: under rule 1 a long shot has 0.25 x 0.33 = 0.0825.
    const int32_t rule = g_GameSettings.RuleShootingFoul;
    const float base = rule == 0 ? 0.0f : rule == 1 ? 0.25f : 0.175f;
    return base * Anim_EvalCurveClamped(&kFoulDistanceCurve[0][0], 5, Sim_GetDistToOffenseBasket(shooter));
}

void Col_JumpersContact(SimEntity* a, SimEntity* b, uint32_t, uint32_t, int kindA, int kindB, uint32_t flags)
{
    // Decides who gives way in falling order of weight: animation bits 19 or 21, holding a ball,
    // being pinned, then rebounding and court position. Only the first step can make both yield;
    // the others end with exactly one, so there is no case in which nobody moves.
    bool yieldA = false;
    bool yieldB = false;
    const bool airA = HasAnim(a, AnimBit(19) | AnimBit(21));
    const bool airB = HasAnim(b, AnimBit(19) | AnimBit(21));
    if (airA || airB) {
        yieldA = airA;
        yieldB = airB;
    } else {
        bool pinA = Pinned(a);
        bool pinB = Pinned(b);
        // Holding a ball overrides both pins, including a pin on the opponent, so the holder
        // stands and the other yields. A is asked first.
        if (HoldsAnyBall(a)) {
            pinA = true;
            pinB = false;
        } else if (HoldsAnyBall(b)) {
            pinA = false;
            pinB = true;
        }
        if (pinA && !pinB) {
            yieldB = true;
        } else if (pinB && !pinA) {
            yieldA = true;
        } else {
            // A defender wins with an equal or better rating. A defender rated 60 against an
            // attacker rated 75 fails that, but still holds if he is nearer the basket; otherwise
            // he yields to the higher rating. With no defender in the pair the higher rating
            // holds, and a tie goes to A.
            const int32_t rA = StoredReboundRating(a);
            const int32_t rB = StoredReboundRating(b);
            const bool defA = OnDefence(a);
            const bool defB = OnDefence(b);
            if (rB <= rA && defA)
                yieldB = true;
            else if (rA <= rB && defB)
                yieldA = true;
            else if (defA && DistToOffenceBasket(a) < DistToOffenceBasket(b))
                yieldB = true;   // the lone defender nearer the basket holds
            else if (defB && DistToOffenceBasket(b) < DistToOffenceBasket(a))
                yieldA = true;
            else if (rB <= rA)
                yieldB = true;
            else
                yieldA = true;
        }
    }
    // The share is A's part of the separation: 0.5 when both yield, 1 when only A does. The 0 left
    // over means that B yields alone and takes all of it.
    const float share = yieldA && yieldB ? 0.5f : yieldA ? 1.0f : 0.0f;
    Col_ResolvePair(a, b, kindA, kindB, flags, 0, share, 0.0f);
    if (yieldA)
        Yield(a);
    if (yieldB)
        Yield(b);
}

void Col_ShooterContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                        uint32_t flags)
{
    // The pair arrives in either order, so kinds and masks are sorted into shooter (S) and other
    // (O) here. If both are shooters, A is treated as the shooter. The later steps need both
    // collision bodies, because they write flags without testing the pointer.
    const bool aShoots = kindA == COL_KIND_SHOOTER;
    SimEntity* s = aShoots ? a : b;
    SimEntity* o = aShoots ? b : a;
    const int kS = aShoots ? kindA : kindB;
    const int kO = aShoots ? kindB : kindA;
    const uint32_t mS = aShoots ? maskA : maskB;
    const uint32_t mO = aShoots ? maskB : maskA;
    if (!s->collision || !o->collision)
        return;

    // Stands before the contact test on purpose: a planted defender who meets a shooter not yet
    // airborne is marked as contesting even if only hands or feet touched.
    if (kO == COL_KIND_PLANTED && s->move && Mvs_IsShooting(s->move) && !Mvs_IsJumpShotAirborne(s))
        ColFlags(o) |= kColFlagContested;

    // An empty joint mask on either side counts as contact. Otherwise body must meet body, with
    // two exceptions: against a planted defender the shooter's lower legs count too, and a reach
    // counts whatever joints it touched.
    const bool contact = maskA == 0 || maskB == 0 || ((maskA & kBodyJoints) && (maskB & kBodyJoints)) ||
                         (kO == COL_KIND_PLANTED && (mS & ~kHandsFeet) && (mO & kBodyJoints)) ||
                         (flags & kColPairReach);
    if (!contact) {
        Col_ResolvePair(a, b, kindA, kindB, flags, 0, Col_ComputeShare(a, b, kindA, kindB), 0.0f);
        return;
    }

    float p = Col_GetShootingFoulChance(s);
    // Taken before the pair is separated, so hits and reactions further down use the direction of
    // the meeting and not the one left after O was pushed away.
    const int32_t h = Bearing(o, s);
    // Until O's contact time has passed he is just moved out of the way, with no foul, contest or
    // reaction. Jumpers are exempt from this wait.
    if (g_SimTime < o->collision->contactTime && kO != COL_KIND_JUMPER) {
        OtherMoves(o, s, kO, kS, flags);
        return;
    }

    const ShotParams* shot = Shot(s);
    const int32_t shotKind = shot ? shot->shotKind : -1;
    // Animation bit 12 selects the jump shot path, which returns at its end; everything after it
    // handles finishes at the basket.
    if (HasAnim(s, AnimBit(12))) {
        if (kO == COL_KIND_JUMPER) {
            const bool blocker = HasAnim(o, AnimBit(19)) && Word(o, kBlockContactWordA) != 0;
            Col_JumpersContact(a, b, maskA, maskB, kindA, kindB, flags);
            // The foul chance before the distance share: a blocker has his block's own chance if
            // word 22 is set and 1 if not, any other jumper his fouling rating out of 99. A rating
            // of 33 with p at 0.25 gives 33 / 99 x 0.25, about 0.083.
            float c = blocker ? (Word(o, kBlockContactWordB) != 0 ? Mvs_GetBlockFoulChance(o) : 1.0f)
                              : float(Rating(o, kRstFouling)) / 99.0f;
            c *= p;
            // The contested flag doubles as the mark that this defender has had his foul draw.
            // Both branches below set it when they draw, so contact lasting several frames does
            // not draw again while the flag stands.
            const bool contested = HasColFlag(o, kColFlagContested);
            if (DefendsLive(o) && p != 0.0f && Contact_IsOverLimit(Player(s), Player(o))) {
                const bool roll = shotKind == SHOTKIND_PUMPFAKE ||
                                  (Player(s) == g_Shooter && g_SimTime > g_BallContactTime);
                if (roll && !contested) {
                    ColFlags(o) |= kColFlagContested;
                    if (ZkRandom_NextFloat(&g_GameRandom) < c) {
                        Rumble(Con_RumbleLight, o);
                        Rumble(Con_RumbleLight, s);
                        ColFlags(s) |= kColFlagFouledShooter;
                        EVT_ShootingFoul(Player(o), Player(s));
                    }
                }
            } else if (!(o->move && Mvs_IsPostBlock(o->move)) && DefendsLive(o) && !contested && shot &&
                       (shot->shotFlags & SHOTFLAG_AIRBORNE) && shotKind != SHOTKIND_PUMPFAKE &&
                       shotKind != SHOTKIND_SIDESTEP && shotKind != SHOTKIND_RUNNING &&
                       shot->shotState != SHOTSTATE_RISING && p != 0.0f &&
                       (HoldsBall(s) ||
                        (Player(s) == g_Shooter && g_SimTime - g_BallContactTime < kBallContactWindow))) {
                if (ZkRandom_NextFloat(&g_GameRandom) < c) {
                    ColFlags(s) |= kColFlagFouledShooter;
                    EVT_PostCrowdReaction(-5, 9, 0, s);
                    EVT_ShootingFoul(Player(o), Player(s));
                }
                ColFlags(o) |= kColFlagContested;
            }
        } else if (kO != COL_KIND_SCREEN) {
            // O is passed first, so share 0 makes the shooter take the whole separation from a
            // mover and share 1 makes O take it. A screener is not separated here.
            const float share = kO == COL_KIND_MOVER ? 0.0f : 1.0f;
            Col_ResolvePair(o, s, kO, kS, flags, 1, share, share);
        }
        // Outside the split by kind, so it applies to jumpers and screeners as well. Each pass
        // that meets the conditions adds 0.1 to the shot's penalty; two of them cost 0.2.
        if (s->move && Mvs_IsRunningJumpShot(s->move) && Sim_IsNearBasketLine(o, s, kRunningShotCone) &&
            Mvs_GetReleaseTiming(s->move) < kReleaseTimingLimit && !Teammates(s, o) && HasAnim(o, kAnimMoving)) {
            if (Calls().startCollisionHit)
                Calls().startCollisionHit(o, Bearing(o, s));
            s->move->contactPenalty += kShotPenaltyStep;
        }
        return;
    }

    // Layups, dunks and the other finishes.
    const bool rival = !Teammates(s, o);
    const bool inCone = Sim_IsNearBasketLine(o, s, kContactCone) != 0;
    const bool finisherInAir = HasAnim(s, AnimBit(15));
    const bool standingLayup = Mvs_IsStandingLayup(s) != 0;
    // A pass in the air stands in for holding the ball below, but only for a finisher already in
    // the air, who can have left the floor before the ball reaches him.
    const bool passInFlight = g_SimBall && g_SimBall->state == kBallStatePass;
    const bool throughContact = finisherInAir && Hur_DecideContactOutcome(Player(s), Player(o)) != 0;
    const bool finishContest = rival && (HoldsBall(s) || (finisherInAir && passInFlight)) &&
                               (!finisherInAir || !throughContact) && (inCone || standingLayup);
    const bool knockDown = inCone && ((!HasMove(o, 14) && !standingLayup) ||
                                      (finisherInAir && (HoldsBall(s) || passInFlight) && throughContact));
    if (finishContest && knockDown) {
        RecordContest(s, o, ContestFactor(s, o, true));
        // The margin is how much smaller than the shooter the defender must be to be sent down.
        // Against a shooter of scale 1.00 a defender of 0.95 stays up, as 0.95 is not below 0.92;
        // as a jumper in move 13 the limit is 1.02 and he goes down.
        const float margin = kO == COL_KIND_JUMPER && HasMove(o, 13) ? kJumperChargeMargin : kChargeMargin;
        const int32_t charge =
            (o->scale < s->scale - margin || CurrentAnimId(o) == kTakeChargeAnim || throughContact) ? 1 : 0;
        if (HoldsBall(s))
            EVT_PlayerContact(Player(s), Player(o), charge, maskA, maskB);
        if (charge) {
            if (Calls().startCollisionHit)
                Calls().startCollisionHit(o, h);
            RumbleHeavy(o);
            RumbleHeavy(s);
        } else if (!standingLayup && Calls().startCollisionReaction) {
            Calls().startCollisionReaction(o, h, 0);
        }
        OtherMoves(o, s, kO, kS, flags);
        Col_TakeBackConstraint(s);
        return;
    }

    OtherMoves(o, s, kO, kS, flags);
    Col_TakeBackConstraint(s);
    // Teammates get only a reaction, facing along the line between their predicted positions, and
    // no contest or foul. A standing layup goes on to the code below even with a teammate.
    if (!rival && !standingLayup) {
        float ps[3], po[3];
        Hur_PredictPosition(ps, s, 0.0f);
        Hur_PredictPosition(po, o, 0.0f);
        if (Calls().startCollisionReaction)
            Calls().startCollisionReaction(o, BearingTo(po, ps), 0);
        return;
    }
    const float f = ContestFactor(s, o, false);
    // The foul draw needs both men in move 14, the shooter still holding the ball and not in the
    // air, and a defender within 135 degrees of the basket line who has not been marked yet.
    const bool shooterFoulable = HasMove(s, 14) && HoldsBall(s) && !finisherInAir;
    const bool defenderInPath = HasMove(o, 14) && Sim_IsNearBasketLine(o, s, kBlockCone) &&
                                !HasColFlag(o, kColFlagContested);
    if (shooterFoulable && defenderInPath && LivePlay()) {
        // A strong block triples the chance, so 0.175 becomes 0.525.
        const float c = Mvs_IsStrongBlock(o) ? std::fmin(kStrongBlockFactor * p, 1.0f) : p;
        if (ZkRandom_NextFloat(&g_GameRandom) < c) {
            EVT_ShootingFoul(Player(o), Player(s));
            RecordContest(s, o, f);
        }
    }
    // Set whether or not a foul was drawn, which closes the draw above for this defender until the
    // flag is cleared.
    ColFlags(o) |= kColFlagContested;
}
