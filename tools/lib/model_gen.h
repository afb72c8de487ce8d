// Generator of the default data set's look: the court (floor with its lines,
// the two baskets with boards, rims and nets, a plain arena and its lights),
// the player parts at three levels of detail skinned to the 29-joint player
// skeleton, the uniforms and their team-coloured texture, the ball, and the
// referee and coach bodies. Everything is built from a few boxes, prisms and
// spheres, so the same sources always give the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lib/scene_writer.h"
#include "lib/crowd_writer.h"
#include "lib/stadium_writer.h"

// The colours (0-255 RGB) and sizes (cm) the looks read, by name, from a
// "name|value[|value|value]" table (data/models/looks.txt). A name the
// table lacks reads as the generator's default.
struct ModelLooks {
    std::map<std::string, std::array<uint8_t, 3>> colors;
    std::map<std::string, float> sizes;
    std::array<uint8_t, 3> Color(const std::string& name) const;
    float Size(const std::string& name, float fallback) const;
};
bool ModelGen_ReadLooks(const std::string& path, ModelLooks* out, std::string* error);

constexpr int kModelGenLevels = 3;

// The uniform texture "unif" is painted in the four greys of
// kModelUniformGreys (primary, secondary, a darker primary for seams, white
// trim), which the team's colours replace at game load.
enum : uint8_t {
    kUniformIndexPrimary = 0,
    kUniformIndexSecondary = 1,
    kUniformIndexShade = 2,
    kUniformIndexTrim = 3,
};

// Player parts of one level of detail (0 high .. 2 low): "headhands<level>",
// "body<level>", "uni<level>".
SceneDesc ModelGen_HeadHands(const ModelLooks& looks, int level);
SceneDesc ModelGen_Body(const ModelLooks& looks, int level);
SceneDesc ModelGen_Uniform(const ModelLooks& looks, int level);
// The head's optional pieces ("Accessories"): headband, goggles, afro.
SceneDesc ModelGen_Accessories(const ModelLooks& looks);
// The textures the player looks bind by name: the undershirt (8-bit, through
// its palette), headband, socks, pads, and goggles00..goggles03.
std::vector<TextureImage> ModelGen_LookTextures(const ModelLooks& looks);
// "Skeleton": one mesh whose 29 joints are the player skeleton (no batches).
SceneDesc ModelGen_Skeleton();
SceneDesc ModelGen_Ball(const ModelLooks& looks);
// "refball": the ball's floor reflection, unlit.
SceneDesc ModelGen_BallReflection(const ModelLooks& looks);
SceneDesc ModelGen_Referee(const ModelLooks& looks);
SceneDesc ModelGen_Coach(const ModelLooks& looks);
SceneDesc ModelGen_CoachReflection(const ModelLooks& looks);
// The team's uniform texture: 64 x 64, 32 bits, in the greys above.
TextureImage ModelGen_UniformTexture(const ModelLooks& looks);
// The team package's jersey digit font: "numbers", 8 bits with a 256-entry
// palette (fill in green shades, outline in blue), 256 x 64, one 24-column
// cell per digit; and its glyph table {first column, width} per digit.
constexpr int kJerseyFontCell = 24;
struct JerseyFont {
    TextureImage texture;
    std::array<std::array<uint16_t, 2>, 10> glyphs{};
};
JerseyFont ModelGen_JerseyFont();

// The stadium: "floor" (its layers "floor", "paint", "lines" and
// "centerlogo", out of draw order), "arena" (four sides of stands, the
// octree boxes over them and the bench markers), "baskets" ("basketh" and
// "basketa", with their boxes), "lights", "sideline" and "CrowdQuad".
SceneDesc ModelGen_Floor(const ModelLooks& looks);
SceneDesc ModelGen_Arena(const ModelLooks& looks, std::vector<OctreeBoxDesc>* octree = nullptr);
// The cloth net of the baskets, scene "net" with its node "net_poly".
SceneDesc ModelGen_Net(const ModelLooks& looks);
SceneDesc ModelGen_Baskets(const ModelLooks& looks, std::array<BasketBox, 4>* boxes = nullptr);
SceneDesc ModelGen_Lights(const ModelLooks& looks);
// The broadcast replay's wipe "hxtvReplayWipe": a panel that sweeps across
// the screen in 0.6 s, covering it at 0.3 s.
SceneDesc ModelGen_ReplayWipe(const ModelLooks& looks);
// A championship cinematic: a board with the named logo materials (hidden
// until the game shows them) rising before the named camera in 3 s.
SceneDesc ModelGen_ChampionScene(const std::string& name, const std::string& camera,
                                 const std::vector<std::string>& logos);
// The team's logo "%03d" of its id: 8 x 8, two colours the id picks.
TextureImage ModelGen_TeamLogo(int team);
// The roster's teams (ids 0 to 339) have logos; custom teams have none.
constexpr int kModelGenLogoTeams = 340;
// The player's shadow mesh "player_shadow" of the scene "playshad".
SceneDesc ModelGen_PlayerShadow();
// The lights scene's markers: lamps and their reflections ("lgt",
// "rfl_lgt"), photographers ("campos"), the team cameras and exits.
std::vector<SceneMarker> ModelGen_LightMarkers();
// A round glow, its colour and alpha falling off from the centre.
TextureImage ModelGen_GlowTexture(const std::string& name, int size, std::array<uint8_t, 3> c, float falloff);
// The "lightinfo" entries of the arenas and street courts, and the court
// lightmap of the generic arena.
std::vector<LIGHT_GROUP> ModelGen_LightInfo();
// The flip banners' strip "flp_banner": four boards, a quarter each.
TextureImage ModelGen_BannerTexture();
std::vector<uint8_t> ModelGen_Lightmap();
SceneDesc ModelGen_Sideline(const ModelLooks& looks);
// The spectators: quads on the stands' tiers, each showing one 16 x 64 cell
// of the crowd texture "crowdcells" (256 x 256 palette indices) through the
// materials "regular", "home_fans", "away_fans" and "band"; one node a side
// and the boxes of its octree "crowd".
SceneDesc ModelGen_CrowdQuad(const ModelLooks& looks, std::vector<OctreeBoxDesc>* octree = nullptr);
// The card-stunt rows of the stands ("CardData"): the brand text and the
// home team's name in the end stands, the free-throw boards behind the
// baskets, a band row; and the two brick boards.
std::vector<CardRow> ModelGen_CardRows(const ModelLooks& looks);
std::vector<TextureImage> ModelGen_BrickBoards();
SceneDesc ModelGen_FreeThrowArrow();
// The dot display's animations: the body of a "JMBO" set and its count.
std::vector<uint8_t> ModelGen_JumbotronAnimations(uint32_t* count);
// "homeShape0".."homeShape8" and "awayShape0".."awayShape8".
std::vector<SceneMarker> ModelGen_BenchMarkers();

// A sideline figure type's model: scene name, figure node, the skin and
// cloth materials its variants dress, a looks colour for the cloth and a
// skin tone.
struct SidelineFigureDesc {
    const char* scene;
    const char* node;
    const char* skinMaterial;
    const char* clothMaterial;
    const char* clothColour;
    int tone;
};
// A skinned figure whose root joint rises 20 between its down pose (0 to
// 0.5 s) and its up pose (1.0 to 1.5 s).
SceneDesc ModelGen_SidelineFigure(const ModelLooks& looks, const SidelineFigureDesc& desc);
// The figure types of the generic stadium, and the markers placing them.
const std::vector<SidelineFigureDesc>& ModelGen_SidelineFigures();
std::vector<SceneMarker> ModelGen_FigureMarkers();

// The cheerleaders' model, uniforms, skins and faces, and the coaches'
// faces, skins and suits; the referees' looks below.
bool ModelGen_BuildSidelinePackages(const ModelLooks& looks, std::map<std::string, std::vector<uint8_t>>* packages,
                                    std::string* error);
// The referees' looks: the streamed "RefFaces" (face textures) and
// "RefSkins" (skin palettes), each an index with its item file
// ("RefFaces_items", "RefSkins_items"); items "0001" to "0009".
constexpr int kModelGenRefereeLooks = 9;
bool ModelGen_BuildRefereeLooks(std::map<std::string, std::vector<uint8_t>>* packages, std::string* error);
// The packages of the data set, each as its bytes: "lods" (player parts,
// skeleton, ball, referee, coach), "uni0".."uni2" (the uniform scenes),
// "team" (the generic team package: its "unif" texture), "stadium",
// "cinematics" (the championship scenes and their music), the streamed
// logos "cinelogo" (the index) with "cinelogo_items" (its item file), and
// the sideline packages above.
bool ModelGen_BuildPackages(const ModelLooks& looks, std::map<std::string, std::vector<uint8_t>>* packages,
                            std::string* error);
