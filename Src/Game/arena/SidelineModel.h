// What the cheerleaders' and coaches' figures share: finding a mesh of a
// scene, a material of a figure by name, and reading a stored palette.
#pragma once

#include <cstdint>

struct ZkMaterial;
struct ZkMatrix;
struct ZkMesh;
struct ZkMeshCache;
struct ZkScene;
struct ZkSceneNode;
struct ZkTexture;

// The scene's first node, or null without one.
ZkSceneNode* Sideline_FirstNode(ZkScene* scene);
// The mesh of the named node of a scene found by name in any package.
ZkMesh* Sideline_FindSceneMesh(const char* scene, const char* node);
// The material a batch of the node's mesh names, or null.
ZkMaterial* Sideline_FindMaterial(ZkSceneNode* node, const char* name);
// The texture the named material has, or null.
ZkTexture* Sideline_GetTexture(ZkSceneNode* node, const char* material);
// Binds the look to the named material, or the fallback (the model's own
// texture) when the look was never made; nothing without the material.
void Sideline_BindTexture(ZkSceneNode* node, const char* material, ZkTexture* look, ZkTexture* fallback);
// 256 colours from a stored palette of little-endian 32-bit words; 0 (and
// the palette left as it is) when the bytes are too few.
int Sideline_ReadPalette(const uint8_t* bytes, uint32_t size, uint32_t* palette, int first, int last);
// As many whole colours as the bytes hold, from entry 0 (at most 256);
// the number read.
int Sideline_ReadPaletteEntries(const uint8_t* bytes, uint32_t size, uint32_t* palette);
struct ZkClut;
// The 256 colours as a palette the graphics memory takes its colours from;
// 0 when the heap has no room (the palette then has no entries).
int Sideline_FillPalette(ZkClut* clut, const uint32_t* palette);
void Sideline_FreePalette(ZkClut* clut);
// The texture shown through the palette; without either the look stays
// empty and binds nothing.
void Sideline_MakeLook(ZkTexture* look, ZkTexture* texture, ZkClut* clut);
struct ZkResPackage;
// Loads the package when its file exists: the sideline looks are optional.
void Sideline_LoadPackage(const char* group, const char* file, ZkResPackage* package);
// Bakes `count` draw packets of the node's mesh with the textures bound to
// its materials now, in main-heap blocks; 0 (and none kept) without room or
// a mesh.
int Sideline_BakePackets(ZkSceneNode* node, ZkMeshCache* packets, int count);
void Sideline_FreePackets(ZkMeshCache* packets, int count);
// The figure at its joints, from the baked packet or (without one) live;
// 1 when it was in view.
int Sideline_DrawFigure(ZkSceneNode* node, const ZkMatrix* joints, ZkMeshCache* packet);
