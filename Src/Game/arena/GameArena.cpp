#include "Game/arena/GameArena.h"

#include "Game/arena/LightGroup.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"

namespace {

ZkScene* StadiumScene(const char* name)
{
    return static_cast<ZkScene*>(ZkRes_FindItem("STADIUM", ZkRes_FourCC("SCNE"), name));
}

} // namespace

void Arena_LoadLightInfo() {}
void Light_CreateSphereMap() {}
void Light_FreeSphereMap() {}
void Light_UpdateSphereMap() {}
void Light_ApplyStadiumLights(ZkView*) {}
// Stand-in until the arena lighting exists: the world lights are the
// stadium's "lights" scene (its ambient light and up to four directional
// ones); without it they stay as they were.
void Arena_SetupLighting()
{
    const ZkScene* scene = StadiumScene("lights");
    LIGHT_GROUP* group = Game_GetArenaLightRecord();
    if (!scene || !scene->lights || !group)
        return;
    int count = 0;
    for (uint32_t i = 0; i < scene->lightCount; ++i) {
        const ZkSceneLight& l = scene->lights[i];
        if (l.type == 0) {
            for (int k = 0; k < 4; ++k)
                group->ambientColor[k] = l.color[k];
            group->ambientIntensity = l.intensity;
        } else if (l.type == 1 && count < 4) {
            LIGHT_GROUP_LIGHT& out = group->lights[count++];
            out = {};
            for (int k = 0; k < 4; ++k)
                out.color[k] = l.color[k];
            for (int k = 0; k < 3; ++k)
                out.direction[k] = ZkSceneLight_GetDirection(&l)[k];
            out.intensity = l.intensity;
        }
    }
    group->lightCount = count;
}
void Arena_ShutdownLighting() {}

void Coach_Init() {}
void Coach_InitSideline() {}
void Coach_Setup() {}
void Coach_Shutdown() {}
void Coach_FreeFaces() {}
void Cheer_Init() {}
void Cheer_Setup() {}
void Cheer_Free() {}
void Cheer_FreeFaces() {}
void Crowd_UpdateSeasonState() {}

void Markers_Init() {}
void Markers_Update(float) {}
void Markers_Draw() {}
void Markers_DrawOverlay() {}
void Markers_Shutdown() {}

void Stadium_InitObjects() {}
void Stadium_UpdateObjects(float) {}
void Stadium_DrawObjects() {}
void Stadium_ShutdownObjects() {}

void Arena_InitShadows() {}
void Arena_DrawShadows() {}
void Arena_ShutdownShadows() {}

void ScoreWire_Init() {}
void ScoreWire_Update(float) {}
void ScoreWire_Draw() {}
void ScoreWire_Stop() {}
