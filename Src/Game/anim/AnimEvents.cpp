/*
 * Turns the timed markers of an animation into calls on the move, sound, controller and arena
 * code. Anim_DispatchEvent looks the marker's kind up in g_AnimEventTable and runs its handler,
 * which typically reads the property bits of the firing animation, or asks a query slot, and then
 * calls a slot of g_AnimEventCallbacks. That global is the state most handlers share. Where
 * property bits overlap, the order of the tests inside a handler decides, so reordering them
 * changes which move operation runs. A few handlers write the entity's move state themselves, for
 * the rim hold, one flag and the hand poses.
 */
#include "Game/anim/AnimEvents.h"

#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/arena/ArenaServices.h"
#include "Game/moves/BallReach.h"
#include "Game/moves/BlockMoves.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/CollisionReactions.h"
#include "Game/moves/DefenceMoves.h"
#include "Game/moves/DribbleMoves.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/JumpBall.h"
#include "Game/moves/LungeMoves.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassMoves.h"
#include "Game/moves/PostMoves.h"
#include "Game/moves/Rebound.h"
#include "Game/moves/RimFinish.h"
#include "Game/moves/ScreenMoves.h"
#include "Game/moves/ShotMoves.h"
#include "Game/moves/StealMoves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Game/teamai/UserControl.h"

namespace {

// The arena call takes a fourth argument that the slot has no place for, so this adapter passes
// null for it.
void BasketReact(int event, int direction, PlayerRecord* player) { Arena_BasketReact(event, direction, player, nullptr); }
// These six adapters fit rebound functions that take the entity alone into slots that also pass
// the animation and, in five of them, the time. The function type has to match the slot's, so the
// extra arguments are accepted and dropped here.
void ReboundReach(SimEntity* e, AnimRef) { Rbd_OnReachStart(e); }
void ReboundContact(SimEntity* e, AnimRef, float) { Rbd_OnContactEvent(e); }
void ReboundLand(SimEntity* e, AnimRef, float) { Rbd_OnReachEnd(e); }
void TipReach(SimEntity* e, AnimRef, float) { Rbd_OnTipReachStart(e); }
void TipContact(SimEntity* e, AnimRef, float) { Rbd_OnTipContactEvent(e); }
void TipLand(SimEntity* e, AnimRef, float) { Rbd_OnTipReachEnd(e); }

// The operations the program has from the start.
constexpr AnimEventCallbacks DefaultCallbacks()
{
    // Value-initialised, so a slot that is not assigned below stays empty. Sound slots such as
    // playLand and playFall are among these and stay silent until something fills them.
    AnimEventCallbacks c{};
    c.isLungingForBall = Mvs_IsLungingForBall;
    c.isStealAttempt = Mvs_IsStealAttempt;
    c.ballHitFloor = EVT_BallHitFloor;
    c.setBodyCollisionAnim = Phy_RecordBodyAnim;
    c.releasePass = Mvs_ReleasePass;
    c.passLand = Mvs_JumpPassLand;
    c.catchBall = Mvs_CatchContact;
    c.tossJumpBall = Mvs_TossJumpBall;
    c.jumpBallTakeOff = Mvs_JumpBallTakeOff;
    c.jumpBallTip = Mvs_JumpBallReachTop;
    c.jumpBallLand = Mvs_JumpBallLand;
    c.collisionLand = Mvs_CollisionLand;
    c.rumbleLight = Con_RumbleLight;
    c.rumbleHeavy = Con_RumbleHeavy;
    c.releaseFreeThrow = Mvs_OnFreeThrowRelease;
    // AnimEvt_ReleaseShot calls this slot for the two heave numbers alone, not for every jump
    // shot.
    c.releaseJumpShot = Mvs_HeaveRelease;
    c.jumpShotTakeOff = Mvs_JumpshotTakeOff;
    c.postUpSetRate = Mvs_OnDropStepRateEvent;
    c.postUpSetFlag = Mvs_OnDropStepContactEvent;
    c.screenContact = Mvs_OnScreenReleaseEvent;
    c.isHeldByScreen = Mvs_IsHeldByScreen;
    c.handFlagsLeft = Mvs_SetBallHandLeft;
    c.handFlagsRight = Mvs_SetBallHandRight;
    c.handFlagsBoth = Mvs_SetBallHandBoth;
    c.setDribbleFlag = Mvs_EnableMoveSteering;
    c.dribbleTimingA = Mvs_XOverSetExitRate;
    c.dribbleContinue = Mvs_XOverDecideDirection;
    c.dribbleTimingB = Mvs_XOverStartSideStep;
    c.resetMotionModifier = Mvs_ResetRootMotionAdjust;
    c.genericLand = Mvs_OnReachAnimEnd;
    c.blockTakeOff = Mvs_OnBlockTakeoff;
    c.blockSetJump = Mvs_OnBlockReachEvent;
    c.blockLand = Mvs_OnBlockLandEvent;
    c.blockPeak = Mvs_OnBlockEvent29;
    c.stealTakeOff = Mvs_StealCorrectReach;
    c.stealContact = Mvs_StealContactEvent;
    c.stealLand = Mvs_StealRecover;
    c.isInBallReachJump = Mvs_IsInBallReachJump;
    c.grabBallInReachJump = Mvs_OnBallReachContact;
    c.grabLooseBall = Mvs_LungeContact;
    c.lungeKnockBall = Mvs_LungeRelease;
    c.shotTakeOff = Mvs_RimFinishTakeOff;
    c.shotLand = Mvs_RimFinishLanding;
    c.releaseLayup = Mvs_LayupRelease;
    c.releaseDunk = Mvs_DunkRelease;
    c.setShotFlag = Mvs_OpenFinishPassWindow;
    c.shotFollowUp = Mvs_DunkFollowThrough;
    c.catchAlleyOop = Mvs_RimFinishCatch;
    // A non-zero answer here stops the whole rim grab: no basket reaction, no move flag and no
    // hold.
    c.rimGrabRefused = Mvs_IsBallAwayFromRim;
    c.basketReact = BasketReact;
    c.setRimHold = Arena_SetRimHold;
    c.reboundTakeOff = ReboundReach;
    c.reboundContact = ReboundContact;
    c.reboundLand = ReboundLand;
    c.reboundTipTakeOff = TipReach;
    c.reboundTipContact = TipContact;
    c.reboundTipLand = TipLand;
    return c;
}

} // namespace

// The initialiser is a constant expression, so the defaults are in place before any run-time
// static initialiser runs. An owner that fills a slot during start-up is therefore not
// overwritten.
AnimEventCallbacks g_AnimEventCallbacks = DefaultCallbacks();

namespace {

constexpr uint32_t I = kAnimEventInterrupts;
constexpr uint32_t A = kAnimEventChannelA;
constexpr uint32_t B = kAnimEventChannelB;

// Property bits that route the handlers.
enum : uint32_t {
    kPropPass = 0x400,
    kPropCatch = 0x800,
    kPropJumpShot = 0x1000,
    kPropDunk = 0x4000,
    kPropGeneric = 0x10000,
    kPropRebound = 0x20000,
    kPropTossJumpBall = 0x40000,
    kPropBlock = 0x80000,
    kPropNoTakeOff = 0x100000,
    kPropJumpBall = 0x200000,
    kPropCollision = 0x400000,
    kPropFreeThrow = 0x8000000,
    kPropTip = 0x10000000,
    // Two bits, 0x20000000 and 0x8000. The handlers test with a plain &, so either bit alone is
    // enough to match.
    kPropAlleyOop = 0x20008000,
    // Four bits: the two of kPropAlleyOop, kPropDunk (0x4000) and 0x2000. A dunk or an alley-oop
    // therefore also matches here, which is how both reach the shot's take-off and landing.
    kPropShot = 0x2000E000,
};

// These are animation numbers as KAnim_GetNumber answers them, not event kinds.
constexpr int kHeaveA = 1873;
constexpr int kHeaveB = 1874;
constexpr int kBasketGrab = 4;
constexpr int kBasketRelease = 5;

// Read afresh at each use, so a slot that is replaced takes effect at the next marker.
AnimEventCallbacks& Cb() { return g_AnimEventCallbacks; }

// An animation without a header yields no bits at all, so a handler then goes on to its query
// branches or does nothing.
uint32_t Props(AnimRef ref)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 0);
    return h ? h->properties : 0;
}

bool Mirrored(AnimRef ref)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 0);
    return h && (h->flags & kKAnimMirrored);
}

// The three overloads are picked by the slot's type, so a handler must pass exactly the arguments
// that type carries. The null test is what allows a slot to stay empty.
void Call(AnimEntityOp op, SimEntity* e)
{
    if (op)
        op(e);
}

void Call(AnimEntityAnimOp op, SimEntity* e, AnimRef ref)
{
    if (op)
        op(e, ref);
}

void Call(AnimEntityAnimTimeOp op, SimEntity* e, AnimRef ref, float time)
{
    if (op)
        op(e, ref, time);
}

// An empty query counts as no, so the branch it guards is passed over and the next test in the
// handler gets its turn.
bool Ask(AnimEntityQuery q, const SimEntity* e) { return q && q(e) != 0; }

// The operation receives e->control as it stands; no null test is made on it here.
void Rumble(void (*op)(ControlRecord*), SimEntity* e)
{
    if (op)
        op(e->control);
}

// The mask must be 64 bits wide. With a 32-bit value, ~bit would be widened with zeros, and
// clearing one flag would wipe bits 32 to 63 too, where kMoveFlagOnRim (bit 36) lives. An entity
// without a move state is left alone.
void SetMoveFlag(SimEntity* e, uint64_t bit, bool on)
{
    if (!e->move)
        return;
    if (on)
        e->move->stateFlags |= bit;
    else
        e->move->stateFlags &= ~bit;
}

// ---- the handlers ----

void AnimEvt_PostUpA(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().postUpSetRate, e); }
void AnimEvt_PostUpB(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().postUpSetFlag, e); }

// The contact counts only while the query says a screen holds the entity, so with that slot empty
// nothing is called.
void AnimEvt_ScreenContact(uint32_t, AnimRef ref, SimEntity* e, float)
{
    if (Ask(Cb().isHeldByScreen, e))
        Call(Cb().screenContact, e, ref);
}

// One marker serves three releases. The jump-ball toss is tested first and is told nothing about
// the entity; a pass also gets the marker's time; with neither bit, a lunging entity knocks the
// ball. The bit alone picks the branch, so an empty toss slot does not fall back to the pass.
void AnimEvt_ReleasePass(uint32_t, AnimRef ref, SimEntity* e, float time)
{
    const uint32_t p = Props(ref);
    if (p & kPropTossJumpBall) {
        if (Cb().tossJumpBall)
            Cb().tossJumpBall();
    } else if (p & kPropPass) {
        if (Cb().releasePass)
            Cb().releasePass(e, time);
    } else if (Ask(Cb().isLungingForBall, e)) {
        Call(Cb().lungeKnockBall, e);
    }
}

// A jump shot is released here only if its animation number is 1873 or 1874. Number 1900 with
// kPropJumpShot set passes through without a call, and a free throw is taken whatever its number.
void AnimEvt_ReleaseShot(uint32_t, AnimRef ref, SimEntity* e, float)
{
    const uint32_t p = Props(ref);
    const int32_t n = KAnim_GetNumber(ref);
    if (p & kPropFreeThrow)
        Call(Cb().releaseFreeThrow, e);
    else if ((p & kPropJumpShot) && (n == kHeaveA || n == kHeaveB))
        Call(Cb().releaseJumpShot, e);
}

// The first matching bit wins. With 0x84000, block and dunk both match, and only blockSetJump
// runs.
void AnimEvt_ReleaseSecondary(uint32_t, AnimRef ref, SimEntity* e, float)
{
    const uint32_t p = Props(ref);
    if (p & kPropJumpBall)
        Call(Cb().jumpBallTip, e);
    else if (p & kPropBlock)
        Call(Cb().blockSetJump, e);
    else if (p & kPropDunk)
        Call(Cb().shotFollowUp, e);
}

// The ball-reach query comes before the property tests, so a reach jump takes the ball even in an
// animation marked as a rebound or a catch. After it the bits decide, in order: with 0x20800,
// rebound and catch, only reboundContact runs. The steal and lunge queries are asked only when no
// bit matched.
void AnimEvt_BallContact(uint32_t, AnimRef ref, SimEntity* e, float time)
{
    const uint32_t p = Props(ref);
    if (Ask(Cb().isInBallReachJump, e))
        Call(Cb().grabBallInReachJump, e);
    else if (p & kPropRebound)
        Call(Cb().reboundContact, e, ref, time);
    else if (p & kPropCatch)
        Call(Cb().catchBall, e);
    else if (p & kPropTip)
        Call(Cb().reboundTipContact, e, ref, time);
    else if (p & kPropAlleyOop)
        Call(Cb().catchAlleyOop, e);
    else if (Ask(Cb().isStealAttempt, e))
        Call(Cb().stealContact, e, ref, time);
    else if (Ask(Cb().isLungingForBall, e))
        Call(Cb().grabLooseBall, e);
}

// The marker names the hand of the unmirrored animation. Mirroring swaps the body's sides, so the
// other hand's slot has to be called, here and in the right-hand handler alike.
void AnimEvt_BallToLeftHand(uint32_t, AnimRef ref, SimEntity* e, float)
{
    Call(Mirrored(ref) ? Cb().handFlagsRight : Cb().handFlagsLeft, e);
}

void AnimEvt_BallToRightHand(uint32_t, AnimRef ref, SimEntity* e, float)
{
    Call(Mirrored(ref) ? Cb().handFlagsLeft : Cb().handFlagsRight, e);
}

void AnimEvt_BallToBothHands(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().handFlagsBoth, e); }
void AnimEvt_FlagShotB(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().setShotFlag, e); }
// Layup and dunk releases have kinds of their own, so these two need no property test.
void AnimEvt_ReleaseLayup(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().releaseLayup, e); }
void AnimEvt_ReleaseDunk(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().releaseDunk, e); }

// The basket the player's team attacks: > 0 one, else the other.
int AttackDirection(const SimEntity* e)
{
    // This test has to come before the cast, since only a player entity may be read as a
    // SimPlayer. Other entities, and players without a team or game state, get direction 1.
    if (e->type != kSimEntityPlayer)
        return 1;
    const auto* p = reinterpret_cast<const SimPlayer*>(e);
    return p->team && p->team->gameState ? p->team->gameState->Direction : 1;
}

// Null for anything but a player, so the basket reaction may be told of no player at all.
PlayerRecord* RosterRecord(SimEntity* e)
{
    return e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e)->record : nullptr;
}

// Grab and release share this path and differ in the event number and the held value. The
// direction picks the rim: above 0 gives 1, anything else 0. Both calls must therefore see the
// same direction to act on the same rim.
void RimHold(SimEntity* e, int event, bool held)
{
    const int direction = AttackDirection(e);
    if (Cb().basketReact)
        Cb().basketReact(event, direction, RosterRecord(e));
    SetMoveFlag(e, kMoveFlagOnRim, held);
    if (Cb().setRimHold)
        Cb().setRimHold(direction > 0 ? 1 : 0, held ? 1 : 0);
}

// An empty query slot does not refuse, so the grab then goes ahead.
void AnimEvt_RimGrab(uint32_t, AnimRef, SimEntity* e, float)
{
    if (!Ask(Cb().rimGrabRefused, e))
        RimHold(e, kBasketGrab, true);
}

// The release asks no query, so the flag and the hold are cleared whether or not the grab was
// accepted.
void AnimEvt_RimRelease(uint32_t, AnimRef, SimEntity* e, float)
{
    Call(Cb().playRimRelease, e);
    RimHold(e, kBasketRelease, false);
}

// Tells Anim_OnAnimEnd which channels hold this animation at the moment. If both do, one call ends
// both, with 1 and 1. Without an animation state the call is still made, with 0 and 0.
void AnimEvt_EndNow(uint32_t, AnimRef ref, SimEntity* e, float)
{
    const AnimState* s = e->anim;
    const int a = s && s->chanA.anim.Get() == ref ? 1 : 0;
    const int b = s && s->chanB.anim.Get() == ref ? 1 : 0;
    Anim_OnAnimEnd(e, ref, a, b);
}

// kPropNoTakeOff sits after the move bits and before the query: it does not stop a block or a
// rebound marked with it, but it keeps the steal take-off from running for an animation with none
// of those bits.
void AnimEvt_TakeOff(uint32_t, AnimRef ref, SimEntity* e, float time)
{
    const uint32_t p = Props(ref);
    if (p & kPropRebound)
        Call(Cb().reboundTakeOff, e, ref);
    else if (p & kPropBlock)
        Call(Cb().blockTakeOff, e, ref);
    else if (p & kPropJumpShot)
        Call(Cb().jumpShotTakeOff, e, ref);
    else if (p & kPropShot)
        Call(Cb().shotTakeOff, e, ref, time);
    else if (p & kPropJumpBall)
        Call(Cb().jumpBallTakeOff, e, ref, time);
    else if (p & kPropTip)
        Call(Cb().reboundTipTakeOff, e, ref, time);
    else if (p & kPropNoTakeOff)
        return;
    else if (Ask(Cb().isStealAttempt, e))
        Call(Cb().stealTakeOff, e, ref, time);
}

// The order matters for sound as well as for the move. kPropNoTakeOff is tested before
// kPropJumpShot, so 0x101000 skips the move operation yet reaches playLand, while 0x1000 alone
// returns before it.
void AnimEvt_Land(uint32_t, AnimRef ref, SimEntity* e, float time)
{
    const uint32_t p = Props(ref);
    if (p & kPropRebound)
        Call(Cb().reboundLand, e, ref, time);
    else if (p & kPropCollision)
        Call(Cb().collisionLand, e, ref, time);
    else if (p & kPropJumpBall)
        Call(Cb().jumpBallLand, e, ref, time);
    else if (p & kPropTip)
        Call(Cb().reboundTipLand, e, ref, time);
    else if (p & kPropBlock)
        Call(Cb().blockLand, e, ref, time);
    else if (p & kPropNoTakeOff) {
        // no move operation
    } else if (p & kPropJumpShot)
        return;   // the jump shot lands silently
    else if (p & kPropPass)
        Call(Cb().passLand, e, ref, time);
    else if (p & kPropShot)
        Call(Cb().shotLand, e, ref, time);
    else if (Ask(Cb().isStealAttempt, e))
        Call(Cb().stealLand, e, ref, time);
    else if (p & kPropGeneric)
        Call(Cb().genericLand, e);
    // Reached by every branch except the jump shot's return, including the case where no bit or
    // query matched.
    Call(Cb().playLand, e);
}

void AnimEvt_DribbleFlag(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().setDribbleFlag, e); }
void AnimEvt_DribbleA(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().dribbleTimingA, e); }
void AnimEvt_DribbleB(uint32_t, AnimRef, SimEntity* e, float time)
{
    // This slot takes a time but no animation, which fits none of the Call overloads, so the null
    // test is written out.
    if (Cb().dribbleContinue)
        Cb().dribbleContinue(e, time);
}
void AnimEvt_DribbleC(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().dribbleTimingB, e); }
void AnimEvt_DribbleReset(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().resetMotionModifier, e); }

// The marker is ignored in animations that are not blocks.
void AnimEvt_BlockPeak(uint32_t, AnimRef ref, SimEntity* e, float)
{
    if (Props(ref) & kPropBlock)
        Call(Cb().blockPeak, e);
}

// The mode is 0 for on and 1 for off, the reverse of an ordinary flag.
void BodyCollision(SimEntity* e, int mode)
{
    if (Cb().setBodyCollisionAnim)
        Cb().setBodyCollisionAnim(e, mode);
}

void AnimEvt_BodyCollisionOn(uint32_t, AnimRef, SimEntity* e, float) { BodyCollision(e, 0); }
void AnimEvt_BodyCollisionOff(uint32_t, AnimRef, SimEntity* e, float) { BodyCollision(e, 1); }

// A dribble bounce.
void AnimEvt_BallBounce(uint32_t, AnimRef, SimEntity*, float)
{
    // The bounce is reported for the one global ball, not for the entity whose animation fired, so
    // a missing ball has to be ruled out first.
    if (Cb().ballHitFloor && g_SimBall)
        Cb().ballHitFloor(g_SimBall);
}

// Kinds 36 and 37 end in the same floor-hit event as kind 35.
void AnimEvt_BallBounceSwapped(uint32_t kind, AnimRef ref, SimEntity* e, float time)
{
    AnimEvt_BallBounce(kind, ref, e, time);
}

// The three tip handlers differ only in the sound: this one uses playTip, the B handler playTipB
// and the C handler playTipA. The rumble follows even when the sound slot is empty.
void AnimEvt_TipSound(uint32_t, AnimRef, SimEntity* e, float)
{
    Call(Cb().playTip, e);
    Rumble(Cb().rumbleLight, e);
}

void AnimEvt_TipSoundB(uint32_t, AnimRef, SimEntity* e, float)
{
    Call(Cb().playTipB, e);
    Rumble(Cb().rumbleLight, e);
}

void AnimEvt_TipSoundC(uint32_t, AnimRef, SimEntity* e, float)
{
    Call(Cb().playTipA, e);
    Rumble(Cb().rumbleLight, e);
}

void AnimEvt_SqueakStop(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().playShoeSqueakStop, e); }
void AnimEvt_SqueakCut(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().playShoeSqueakCut, e); }
void AnimEvt_SqueakSpin(uint32_t, AnimRef, SimEntity* e, float) { Call(Cb().playShoeSqueakSpin, e); }

// In a dunk animation playGruntDunk replaces the caller's slot. If it is empty the dunk stays
// silent, with no fallback to the other grunt.
void Grunt(AnimRef ref, SimEntity* e, AnimEntityOp otherwise)
{
    Call(Props(ref) & kPropDunk ? Cb().playGruntDunk : otherwise, e);
}

void AnimEvt_GruntB(uint32_t, AnimRef ref, SimEntity* e, float) { Grunt(ref, e, Cb().playGruntEffortRandomB); }
void AnimEvt_GruntAnims(uint32_t, AnimRef ref, SimEntity* e, float) { Grunt(ref, e, Cb().playGruntEffortForAnims); }
void AnimEvt_GruntA(uint32_t, AnimRef ref, SimEntity* e, float) { Grunt(ref, e, Cb().playGruntEffortRandomA); }

void AnimEvt_Fall(uint32_t, AnimRef, SimEntity* e, float)
{
    Call(Cb().playFall, e);
    Rumble(Cb().rumbleHeavy, e);
}

// Sets bit 24 of the state flags; no handler in the table clears it again.
void AnimEvt_FlagMove24(uint32_t, AnimRef, SimEntity* e, float) { SetMoveFlag(e, kMoveFlagEvent50, true); }

// Kinds 54-65 in pairs: even the right hand, odd the left (the other way
// round in a mirrored animation).
void AnimEvt_HandShape(uint32_t kind, AnimRef ref, SimEntity* e, float)
{
    // One pose for each pair of kinds, in kind order; this order is not that of the pose values,
    // so the lookup is needed.
    static constexpr int32_t kPoseOfPair[6] = {kHandPoseRelaxed, kHandPoseDefend,     kHandPoseFist,
                                               kHandPoseOneFinger, kHandPoseTwoFingers, kHandPoseDunk};
    // Keeps the pair index within 0 to 5 even if the handler is put on another kind in the table.
    if (!e->move || kind < 54 || kind > 65)
        return;
    bool right = kind % 2 == 0;
    if (Mirrored(ref))
        right = !right;
    // Kind 57 is odd, so it means the left hand, and (57 - 54) / 2 = 1 gives kHandPoseDefend in
    // handPose[0]. In a mirrored animation the same marker writes handPose[1].
    e->move->handPose[right ? 1 : 0] = kPoseOfPair[(kind - 54) / 2];
}

// A row without a handler still carries its channel and interrupt flags.
constexpr AnimEventKindEntry Kind(uint32_t flags, AnimEventHandler handler = nullptr) { return {flags, handler}; }

} // namespace

// The position of a row is its kind, so a row inserted or removed shifts every kind after it. Too
// few rows would still compile, leaving empty entries at the end. The flags are not consulted by
// the dispatch itself, which is why kinds 15 and 16 have handlers with no flags set.
const AnimEventKindEntry g_AnimEventTable[kAnimEventKinds] = {
    Kind(0),                                   // 0
    Kind(A | B, AnimEvt_PostUpA),              // 1
    Kind(A | B, AnimEvt_PostUpB),              // 2
    Kind(A | B, AnimEvt_ScreenContact),        // 3
    Kind(I | A, AnimEvt_ReleasePass),          // 4
    Kind(I | A, AnimEvt_ReleaseShot),          // 5
    Kind(A, AnimEvt_ReleaseSecondary),         // 6
    Kind(I | A, AnimEvt_BallContact),          // 7
    Kind(A, AnimEvt_BallToLeftHand),           // 8
    Kind(A, AnimEvt_BallToRightHand),          // 9
    Kind(A, AnimEvt_BallToBothHands),          // 10
    Kind(A | B, AnimEvt_FlagShotB),            // 11
    Kind(I, AnimEvt_ReleaseLayup),             // 12
    Kind(I, AnimEvt_ReleaseDunk),              // 13
    Kind(A),                                   // 14
    Kind(0, AnimEvt_RimGrab),                  // 15
    Kind(0, AnimEvt_RimRelease),               // 16
    Kind(A | B),                               // 17: the blend-in point of Anim_StartBlended
    Kind(I | A | B, AnimEvt_EndNow),           // 18
    Kind(I | B, AnimEvt_TakeOff),              // 19
    Kind(I | B, AnimEvt_Land),                 // 20
    Kind(A),                                   // 21
    Kind(A),                                   // 22
    Kind(A, AnimEvt_DribbleFlag),              // 23
    Kind(A, AnimEvt_DribbleA),                 // 24
    Kind(A),                                   // 25
    Kind(A, AnimEvt_DribbleB),                 // 26
    Kind(A, AnimEvt_DribbleC),                 // 27
    Kind(A, AnimEvt_DribbleReset),             // 28
    Kind(A, AnimEvt_BlockPeak),                // 29
    Kind(A),                                   // 30
    Kind(A),                                   // 31
    Kind(A),                                   // 32
    Kind(A, AnimEvt_BodyCollisionOn),          // 33
    Kind(A, AnimEvt_BodyCollisionOff),         // 34
    Kind(A, AnimEvt_BallBounce),               // 35
    Kind(A, AnimEvt_BallBounceSwapped),        // 36
    Kind(A, AnimEvt_BallBounceSwapped),        // 37
    Kind(A, AnimEvt_TipSound),                 // 38
    Kind(A, AnimEvt_TipSoundB),                // 39
    Kind(A, AnimEvt_TipSoundC),                // 40
    Kind(B, AnimEvt_SqueakStop),               // 41
    Kind(B, AnimEvt_SqueakCut),                // 42
    Kind(B, AnimEvt_SqueakSpin),               // 43
    Kind(A, AnimEvt_GruntB),                   // 44
    Kind(A, AnimEvt_GruntAnims),               // 45
    Kind(A, AnimEvt_GruntA),                   // 46
    Kind(B, AnimEvt_Fall),                     // 47
    Kind(B, AnimEvt_Fall),                     // 48
    Kind(B, AnimEvt_Fall),                     // 49
    Kind(A | B, AnimEvt_FlagMove24),           // 50
    Kind(A | B),                               // 51
    Kind(A | B),                               // 52
    Kind(A | B),                               // 53
    Kind(A | B, AnimEvt_HandShape),            // 54
    Kind(A | B, AnimEvt_HandShape),            // 55
    Kind(A | B, AnimEvt_HandShape),            // 56
    Kind(A | B, AnimEvt_HandShape),            // 57
    Kind(A | B, AnimEvt_HandShape),            // 58
    Kind(A | B, AnimEvt_HandShape),            // 59
    Kind(A | B, AnimEvt_HandShape),            // 60
    Kind(A | B, AnimEvt_HandShape),            // 61
    Kind(A | B, AnimEvt_HandShape),            // 62
    Kind(A | B, AnimEvt_HandShape),            // 63
    Kind(A | B, AnimEvt_HandShape),            // 64
    Kind(A | B, AnimEvt_HandShape),            // 65
};

// The kind is unsigned, so one comparison covers the whole range: 65 is the last one accepted.
// Handlers use the entity without testing it, which makes the null test here their guarantee.
void Anim_DispatchEvent(uint32_t kind, AnimRef ref, SimEntity* entity, float time)
{
    if (kind >= uint32_t(kAnimEventKinds) || !entity)
        return;
    if (AnimEventHandler h = g_AnimEventTable[kind].handler)
        h(kind, ref, entity, time);
}

// Replaces the whole set at once, so slots filled from elsewhere, the sounds among them, are empty
// afterwards and must be filled again.
void Anim_ResetEventCallbacks() { g_AnimEventCallbacks = DefaultCallbacks(); }
