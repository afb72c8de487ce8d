#include "Game/physics/Collision.h"

#include "Game/anim/AnimCurve.h"
#include "Game/data/RosterData.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimEntities.h"

// The shooter and jumper, screen, post-up, spin and planted-player contacts
// and the contests for the held ball are not built yet: their pairs take the
// default handler, and nobody contests the holder.
void Col_ShooterContact(SimEntity* a, SimEntity* b, uint32_t ma, uint32_t mb, int ka, int kb, uint32_t f)
{
    Col_DefaultPairHandler(a, b, ma, mb, ka, kb, f);
}
void Col_JumpersContact(SimEntity* a, SimEntity* b, uint32_t ma, uint32_t mb, int ka, int kb, uint32_t f)
{
    Col_DefaultPairHandler(a, b, ma, mb, ka, kb, f);
}
void Col_ScreenContact(SimEntity* a, SimEntity* b, uint32_t ma, uint32_t mb, int ka, int kb, uint32_t f)
{
    Col_DefaultPairHandler(a, b, ma, mb, ka, kb, f);
}
void Col_PostUpContact(SimEntity* a, SimEntity* b, uint32_t ma, uint32_t mb, int ka, int kb, uint32_t f)
{
    Col_DefaultPairHandler(a, b, ma, mb, ka, kb, f);
}
void Col_SpinContact(SimEntity* a, SimEntity* b, uint32_t ma, uint32_t mb, int ka, int kb, uint32_t f)
{
    Col_DefaultPairHandler(a, b, ma, mb, ka, kb, f);
}
void Col_PlantedContact(SimEntity* a, SimEntity* b, uint32_t ma, uint32_t mb, int ka, int kb, uint32_t f)
{
    Col_DefaultPairHandler(a, b, ma, mb, ka, kb, f);
}

int Col_RunHeldBallContests(SimEntity*, SimEntity*, SimBall*) { return 0; }

// The spin contact handler is not built yet; its fixed window is, since the
// spin move's exit points read it.
float Col_GetSpinWindowFixed(const SimEntity* spinner)
{
    static constexpr float kWindow[] = {0.0f, 0.03f, 0.5f, 0.04f, 0.85f, 0.05f, 1.0f, 0.06f};
    const SimPlayer* p = spinner && spinner->type == kSimEntityPlayer ? reinterpret_cast<const SimPlayer*>(spinner)
                                                                      : nullptr;
    const int32_t r = p && p->record ? Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), kRstHandleBall,
                                                              Rst_GetRatingByte(p->record, kRstHandleBall))
                                     : 0;
    return 4.8f * Anim_EvalCurveClamped(kWindow, 4, float(r) * 0.01f);
}
