/*
 * Keeps track of loaded OCTR node data and turns it into trees that cut a scene draw down to what
 * the frustum keeps. The resource handler records where an item's nodes lie and how long they are;
 * Octree_Load looks that length up, and Octree_Setup checks the tree and allocates one run-time
 * record per node. Octree_Bind must follow before a walk visits anything, since it fills in the
 * scene nodes and box corners. The nodes stay in the resource item's memory and are edited in
 * place, while the records belong to the tree until Octree_Free.
 */
#include "Game/arena/Octree.h"

#include "Game/arena/ArenaDraw.h"
#include "Game/arena/Frustum.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkscene.h"

namespace {

constexpr uint32_t kTypeOctr = ZkRes_FourCC("OCTR");

// The loaded OCTR items: where their nodes start and how many bytes they have.
struct OctreeItemEntry {
    void* data;
    uint32_t bytes;
};
// A third octree still loads as a resource but gets no entry, so FindItemBytes gives 0 for it and
// Octree_Setup refuses it.
constexpr int kOctreeItems = 2;
OctreeItemEntry s_items[kOctreeItems];
int s_itemCount = 0;
ZkResTypeHandler s_handler;
bool s_registered = false;

uint32_t FindItemBytes(const void* data)
{
    for (int i = 0; i < s_itemCount; ++i)
        if (s_items[i].data == data)
            return s_items[i].bytes;
    return 0;
}

// The item is relocated by now: its nodes run from its data to the end of
// its chunk.
int LoadItem(ZkResItem* item)
{
    if (!item->data)
        return 0;
    if (s_itemCount < kOctreeItems)
        s_items[s_itemCount++] = {item->data.Get(), Data_GetItemSize(item)};
    else
        Game_DebugPrintf("Octree warning: more than %d octrees loaded\n", kOctreeItems);
    return 1;
}

void FreeItem(ZkResItem* item)
{
    for (int i = 0; i < s_itemCount; ++i)
        if (item->data && s_items[i].data == item->data.Get()) {
            // The last entry fills the gap, so the table stays packed but its order can change.
            s_items[i] = s_items[--s_itemCount];
            break;
        }
    ZkRes_FreeHeldItem(item);
}

const ZkResHeldItemKind s_kind = {LoadItem, FreeItem};

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_kind); }

OctreeFileNode* Nodes(const StadiumOctree* octree) { return octree->root.Get(); }

// The walk of set-up: depths, cuts of children past the last node, and the
// refusal of anything that is not a tree of whole nodes.
bool Sync(StadiumOctree* octree, int index, int depth, uint8_t* reached)
{
    // The root has depth 0, so depths 0 to 31 pass and 32 is refused. This also bounds the
    // recursion, here and in Walk.
    if (depth >= kOctreeMaxDepth) {
        Game_DebugPrintf("Octree error: deeper than %d levels\n", kOctreeMaxDepth);
        return false;
    }
    reached[index] = 1;
    OctreeFileNode& node = Nodes(octree)[index];
    octree->runtime[index].depth = depth;
    for (uint32_t& offset : node.children) {
        // Offset 0 would be the root, which can be nobody's child, so it marks an empty slot.
        if (offset == 0)
            continue;
        const uint32_t child = offset / kOctreeNodeBytes;
        if (child >= uint32_t(octree->nodeCount)) {
            Game_DebugPrintf("  Octree Node Sync Issue:%d\n", int(child));
            // The cut is written into the node itself, so Walk can follow offsets without a range
            // check. With 10 nodes, an offset of 10 * kOctreeNodeBytes gives child 10 and is cut.
            offset = 0;
            continue;
        }
        // Going only forward and reaching a node once rules out loops and shared subtrees, which
        // would make a walk endless or visit a scene node twice.
        if (offset % kOctreeNodeBytes != 0 || int(child) <= index || reached[child]) {
            Game_DebugPrintf("Octree error: node %d has a bad child offset %u\n", index, offset);
            return false;
        }
        if (!Sync(octree, int(child), depth + 1, reached))
            return false;
    }
    return true;
}

struct WalkContext {
    const StadiumOctree* octree;
    const StadiumFrustum* frustum;
    void (*visit)(ZkSceneNode*, void*);
    void* user;
};

// Visits a node before its children. A node without a scene node is neither tested nor visited,
// but its children are still walked with the mask it was given.
void Walk(const WalkContext& c, int index, int mask, bool tested)
{
    const OctreeFileNode& node = Nodes(c.octree)[index];
    const OctreeNodeRuntime* record = &c.octree->runtime[index];
    if (record->sceneNode) {
        if (tested) {
            const int result = Frustum_TestBox(c.frustum, record->corners, mask);
            // A miss drops the whole subtree, so a parent's box has to enclose the boxes below it.
            // Once a box is wholly inside, its descendants are visited with no further tests.
            if (result == -1)
                return;
            mask = result;
            if (mask == kFrustumAllInside)
                tested = false;
        }
        c.visit(record->sceneNode, c.user);
    }
    for (uint32_t offset : node.children)
        if (offset != 0)
            Walk(c, int(offset / kOctreeNodeBytes), mask, tested);
}

void DrawVisit(ZkSceneNode* node, void*) { Arena_DrawSceneNode(node); }

} // namespace

void Octree_RegisterChunks()
{
    if (s_registered)
        return;
    s_itemCount = 0;
    ZkRes_RegisterTypeHandler(&s_handler, kTypeOctr, ReadChunk);
    s_registered = true;
}

void Octree_UnregisterChunks()
{
    if (!s_registered)
        return;
    ZkRes_UnregisterTypeHandler(&s_handler);
    s_registered = false;
}

// Clears the tree without freeing, so one that already owns records must go through Octree_Free
// first.
int Octree_Setup(StadiumOctree* octree, ZkScene* scene, void* nodes, uint32_t bytes)
{
    ZkMem_Set(octree, 0, sizeof *octree);
    const uint32_t count = bytes / kOctreeNodeBytes;
    // The limit on the count keeps the record size computed below from wrapping at 32 bits. The
    // nodes are used in place as structs, hence the alignment test.
    if (!nodes || count == 0 || count > 0xFFFFFFFFu / sizeof(OctreeNodeRuntime) ||
        reinterpret_cast<uintptr_t>(nodes) % 4 != 0) {
        Game_DebugPrintf("  Octree Node Sync Issue:%d\n", 0);
        return 0;
    }
    auto* records = static_cast<OctreeNodeRuntime*>(
        ZkHeap_Alloc(ZkLib_GetMainHeap(), count * uint32_t(sizeof(OctreeNodeRuntime))));
    auto* reached = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), count));
    if (!records || !reached) {
        Game_DebugPrintf("Octree error: no memory for %u nodes\n", count);
        if (records)
            ZkHeap_Free(records);
        if (reached)
            ZkHeap_Free(reached);
        return 0;
    }
    ZkMem_Set(records, 0, count * sizeof(OctreeNodeRuntime));
    ZkMem_Set(reached, 0, count);
    octree->nodeCount = int32_t(count);
    octree->sceneNodeCount = scene ? int32_t(scene->nodeCount) : 0;
    octree->root = static_cast<OctreeFileNode*>(nodes);
    // Handed over before the check, because Sync writes the depths through the tree and
    // Octree_Free can then release the records if it fails.
    octree->runtime = records;
    OctreeFileNode* file = Nodes(octree);
    for (uint32_t i = 0; i < count; ++i) {
        file[i].runtime = &records[i];
        records[i].fileNode = &file[i];
    }
    const bool ok = Sync(octree, 0, 0, reached);
    ZkHeap_Free(reached);
    if (!ok) {
        Octree_Free(octree);
        return 0;
    }
    octree->scene = scene;
    octree->loaded = 1;
    return 1;
}

int Octree_Load(StadiumOctree* octree, ZkScene* scene, const char* itemName)
{
    // Cleared first, so a missing item leaves a tree that Octree_Walk ignores.
    octree->loaded = 0;
    void* data = ZkRes_FindItem("STADIUM", kTypeOctr, itemName);
    if (!data)
        return 0;
    return Octree_Setup(octree, scene, data, FindItemBytes(data));
}

// May be called again for another scene. The records keep pointers into the scene's node array, so
// bind again if that array moves or goes away.
void Octree_Bind(StadiumOctree* octree, ZkScene* scene)
{
    if (!octree->loaded || !octree->runtime)
        return;
    octree->scene = scene;
    octree->sceneNodeCount = scene ? int32_t(scene->nodeCount) : 0;
    for (int i = 0; i < octree->nodeCount; ++i) {
        const OctreeFileNode& node = Nodes(octree)[i];
        OctreeNodeRuntime& record = octree->runtime[i];
        // Stays null for a null scene or an index outside the scene, which makes Walk pass through
        // to the children.
        record.sceneNode = nullptr;
        if (!scene || !scene->nodes || node.sceneNode < 0 || node.sceneNode >= octree->sceneNodeCount)
            continue;
        record.sceneNode = &scene->nodes[node.sceneNode];
        Frustum_BoxCorners(node.origin, node.size, record.corners);
        Arena_PoseNodeAtRest(record.sceneNode);
    }
}

// Releases the records only; the nodes belong to the resource item. A second call finds no records
// and frees nothing.
void Octree_Free(StadiumOctree* octree)
{
    if (octree->runtime)
        ZkHeap_Free(octree->runtime.Get());
    ZkMem_Set(octree, 0, sizeof *octree);
}

void Octree_Walk(const StadiumOctree* octree, const StadiumFrustum* frustum, void (*visit)(ZkSceneNode*, void*),
                 void* user)
{
    if (!octree->loaded || !octree->runtime || !visit)
        return;
    Walk(WalkContext{octree, frustum, visit, user}, 0, 0, true);
}

void Octree_Draw(const StadiumOctree* octree, const StadiumFrustum* frustum)
{
    Octree_Walk(octree, frustum, DrawVisit, nullptr);
}
