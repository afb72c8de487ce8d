#include "Game/physics/Collision.h"

// The screen, post-up, spin and planted-player contacts are not built yet:
// their pairs take the default handler.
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
