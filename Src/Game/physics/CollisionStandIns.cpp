#include "Game/physics/Collision.h"

// The shooter and jumper contacts and the contests for the held ball are not
// built yet: their pairs take the default handler, and nobody contests the
// holder.
void Col_ShooterContact(SimEntity* a, SimEntity* b, uint32_t ma, uint32_t mb, int ka, int kb, uint32_t f)
{
    Col_DefaultPairHandler(a, b, ma, mb, ka, kb, f);
}
void Col_JumpersContact(SimEntity* a, SimEntity* b, uint32_t ma, uint32_t mb, int ka, int kb, uint32_t f)
{
    Col_DefaultPairHandler(a, b, ma, mb, ka, kb, f);
}

int Col_RunHeldBallContests(SimEntity*, SimEntity*, SimBall*) { return 0; }
