// Stand-ins for the animation and model modules not built yet, under the
// names their own modules will give them: what the player pass calls in the
// arena.
#include <cstring>

#include "Game/anim/AnimServices.h"
#include "Game/anim/Model.h"
#include "Game/anim/ModelBuild.h"
#include "Game/anim/PlayerModels.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"

// ---------------------------------------------------------------------------
// PlayerModelStandIns
// Stand-ins for what the player pass calls in the arena (light sets, sphere
// map, shadows) until those modules exist: no light sets, no shine, no
// shadows. The uniform texture is tinted with each team's colours.

int g_LightEditorActive = 0;

int Light_GetEditorChoice() { return 0; }

namespace {

uint32_t Darker(uint32_t c, uint32_t num, uint32_t den)
{
    uint32_t out = c & 0xFF000000u;
    for (int s = 0; s < 24; s += 8)
        out |= (((c >> s) & 0xFFu) * num / den) << s;
    return out;
}

// Every texel of the package's "unif" in one of the data set's greys takes
// the team's colour of its kind.
void TintUniform(const char* package, const TeamRecord* team)
{
    auto* t = static_cast<ZkTexture*>(ZkRes_FindItem(package, ZkRes_FourCC("TXTR"), "unif"));
    if (!team || !t || !t->pixels || t->bitsPerPixel != 32)
        return;
    const uint32_t primary = TeamColors_GetColor(team->id, 3, 0, 0) | 0x80000000u;
    const uint32_t secondary = TeamColors_GetColor(team->id, 3, 0, 1) | 0x80000000u;
    const uint32_t colours[4] = {primary, secondary, Darker(primary, 3, 4), kModelUniformGreys[3]};
    const uint32_t count = t->pixelBytes / 4;
    uint8_t* pixels = t->pixels.Get();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t v;
        std::memcpy(&v, pixels + 4 * i, 4);
        for (int k = 0; k < 4; ++k)
            if (v == kModelUniformGreys[k]) {
                std::memcpy(pixels + 4 * i, &colours[k], 4);
                break;
            }
    }
}

} // namespace

void Model_TintTeamUniforms()
{
    TintUniform("HOME", Game_GetHomeTeam());
    TintUniform("AWAY", Game_GetAwayTeam());
}

void Model_DrawFigure(ZkSceneNode* node, const ZkMatrix* joints)
{
    if (!node || !node->mesh || !joints)
        return;
    node->jointMatrices = const_cast<float*>(joints->m);
    if (ZkSceneNode_IsVisible(node, ZkView_GetCurrent()))
        ZkMesh_Draw(node->mesh, node->jointMatrices, node->materials, node->shapeWeights, node->orMask,
                    node->andMask);
}
