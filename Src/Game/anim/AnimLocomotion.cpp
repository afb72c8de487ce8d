// The locomotion driver's side of the animation layer.
#include "Game/anim/Anim.h"

// No move listens to the end of its animation yet: the locomotion driver and
// the move descriptors' end functions take it from here.
void Anim_OnMoveAnimEnd(MoveState*, SimEntity*, AnimRef, int, int) {}
