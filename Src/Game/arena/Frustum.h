// The frustum of a view, built once a frame: sphere and 8-corner box tests
// against its side and near planes.
#pragma once

#include "Game/arena/ArenaTypes.h"

struct ZkSceneNode;
struct ZkView;

// The five planes of the view (camera x projection); unit normals.
void Frustum_Build(StadiumFrustum* frustum, const ZkView* view);
// 1 when the sphere lies inside or touches every plane, else 0.
int Frustum_TestSphere(const StadiumFrustum* frustum, const float centre[3], float radius);
// -1 when all eight corners lie outside one plane; else `mask` with the bit
// of every further plane that holds the whole box inside (planes already in
// the mask are not tested again; kFrustumAllInside: inside all five).
int Frustum_TestBox(const StadiumFrustum* frustum, const float corners[8][3], int mask);
// Draws the node's mesh unless its box lies wholly outside one plane.
void Frustum_DrawNodeInBox(const StadiumFrustum* frustum, ZkSceneNode* node, const float corners[8][3]);

// Corner k of the box at `origin` with `size`: x from bit 0 of k, z from
// bit 1, y from bit 2.
void Frustum_BoxCorners(const float origin[3], const float size[3], float corners[8][3]);
