// The player-model builder: its queue as the loading waits see it, and what
// the players' looks ask of it.
#pragma once

#include <cstdint>

// 1 when no player build is pending.
int Model_IsPlayerBuildIdle();

struct HeadBuildRecord;
struct MorphEntry;
struct PlayerRecord;
struct ZkMaterial;
struct ZkScene;
struct ZkTexture;

// A player's head build: its record prepared, its sources (a roster
// player's stock head with that head's hair and masks, or a created
// player's appearance), then queued.
void Model_BuildPlayerInitRecord(HeadBuildRecord* build);
void Model_BuildPlayerSetRosterHead(HeadBuildRecord* build, int head, int noHairText);
void Model_BuildPlayerReadLooks(HeadBuildRecord* build, const PlayerRecord* player);
void Model_BuildPlayerSetKeepMorphs(int flag);
void Model_BuildPlayerSetAtOnce(HeadBuildRecord* build, int flag);
void Model_BuildPlayerEnqueue(HeadBuildRecord* build);
// What a finished build gives the looks: the head texture, the arm-and-leg
// skin texture in the head's palette, and the head's morph list (each none
// until built).
ZkTexture* Model_BuildPlayerGetHeadTexture(HeadBuildRecord* build);
ZkTexture* Model_BuildPlayerGetSkinTexture(HeadBuildRecord* build);
const MorphEntry* Model_BuildPlayerGetMorphList(const HeadBuildRecord* build);
// The alpha of the vertices drawn with the material, from the texture of
// the parameters {texture, mip level, scale, bias}.
void Model_BakeVertexAlpha(ZkScene* instance, ZkMaterial* material, const uint32_t parameters[4]);
