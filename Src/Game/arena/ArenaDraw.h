// Drawing and posing the scene nodes of the arena's object groups.
#pragma once

struct ZkSceneNode;

// What draws one scene node's mesh (ZkMesh_Draw with the node's joint
// matrices, materials, shape weights and draw masks). A table of one entry,
// so that the stadium's draw order can be watched without a renderer.
struct ArenaNodeDrawer {
    void (*draw)(ZkSceneNode* node);
};
extern ArenaNodeDrawer g_ArenaNodeDrawer;

// Draws the node's mesh; a node without a mesh draws nothing.
void Arena_DrawSceneNode(ZkSceneNode* node);
// Poses the node's mesh at rest: every joint's local matrix the identity,
// the joint matrices computed from them with an identity root.
void Arena_PoseNodeAtRest(ZkSceneNode* node);
