#include "Game/anim/Model.h"

#include "Game/data/RosterData.h"
#include "Game/sim/SimEntities.h"

void Model_LoadRefereePackages()
{
}

void Model_UnloadRefereePackages()
{
}

float Model_GetSizeScale(const PlayerRecord* record)
{
    return record ? float(record->height) / 72.0f : 1.0f;
}

float Model_GetRefereeScale(int) { return 1.0f; }

// Until the face animations are loaded every clip lasts the same.
float Model_GetEmotionClipLength(int32_t emotion)
{
    return emotion >= 0 && emotion <= 20 ? 2.0f : 0.0f;
}

// Without a skeleton every joint stands at the pose itself.
void Model_SetPlayerPose(const ZkMatrix* pose, ZkMatrix* joints)
{
    if (!pose || !joints)
        return;
    for (int i = 0; i < kSimJointCount; ++i)
        joints[i] = *pose;
}

void Model_BuildPlayerJoints(const PlayerRecord*, ZkMatrix*) {}
void Model_SwapPlayerModels(const PlayerRecord*, const PlayerRecord*) {}

void Model_SubmitPlayer(const PlayerRecord*, const ZkMatrix*, int, int, float, const int32_t*,
                        const int32_t*, int32_t, int)
{
}

void Model_DrawReferee(int, const ZkMatrix*) {}
void Model_DrawBall(const ZkMatrix*, int) {}
int Model_DrawPlayerRing(const SimEntity*, int, int, float, float) { return 0; }
void Model_DrawPlayerIndicator(int, const float*, int, const PlayerRecord*, int, float) {}
void Model_EndIndicatorPass() {}
void Model_DrawPassIcon(const float*, int, int) {}
