#include "Game/arena/Coach.h"

#include "Game/anim/Model.h"
#include "Game/anim/PlayerModels.h"
#include "Game/core/zkres.h"

void Coach_LoadPackages()
{
}

void Coach_UnloadPackages()
{
}


float Coach_GetModelScale(int) { return 1.0f; }

// Stand-in until the sideline coach models exist: every coach is drawn from
// the data set's one "coach" scene.
void Arena_DrawCoach(int, const ZkMatrix* joints)
{
    auto* scene = static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "coach"));
    if (scene && scene->nodeCount)
        Model_DrawFigure(&scene->nodes[0], joints);
}

void Arena_ScaleCoachMatrix(int teamIndex, ZkMatrix* matrix) { Model_ScaleMatrix(matrix, Coach_GetModelScale(teamIndex)); }

void Arena_SetCoachPose(int, const ZkMatrix* pose, ZkMatrix* joints) { Model_SetPlayerPose(pose, joints); }
