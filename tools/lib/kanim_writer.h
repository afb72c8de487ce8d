// Writer of the three animation packages the game loads at start-up:
// "KAnimFat.iff" (the allocation table), "KAnimHdr.iff" (the 68-byte headers
// and 36-byte pair directories) and "KAnimDat.iff" (each entry's data block,
// packed). An entry holds one animation, two (a second header after the first)
// or the members of one or two pair directories; all clips of an entry share
// its data block. Every package is one "DATA" item.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Game/anim/AnimTypes.h"
#include "Game/anim/KAnim.h"

// A root key: cm, and the yaw in 65536ths of a turn (unwrapped).
struct KAnimRootKey {
    float x, y, z;
    int32_t yaw;
};

// A marker at a time of play (seconds), or at an exact count of 1/2048
// animation seconds when units is 0 or more.
struct KAnimMarker {
    float time;
    uint16_t kind;
    int32_t units = -1;
};

// A key of the ball track: rotation and the ball's offset from the root (cm).
struct KAnimBallKey {
    AnimQuat q;
    float x, y, z;
};

struct KAnimClip {
    uint32_t flags = 0;                 // kKAnimLoops, kKAnimCarriesYaw, kKAnimMirrored, ...
    uint32_t properties = 0;
    float framesPerSecond = 30.0f;
    float timeScale = 1.0f;
    float duration = -1.0f;             // < 0: the frames' length, (F - 1) / (fps x scale)
    // The root's travel; left negative (speed) or NaN (displacement) they
    // are worked out from the root keys.
    float rootSpeed = -1.0f;
    float rootDisplacementX = std::numeric_limits<float>::quiet_NaN();
    float rootDisplacementZ = std::numeric_limits<float>::quiet_NaN();
    int32_t strideCount = 0;
    float strideAmplitude = 0.0f;
    uint32_t jointCount = kPlayerJointCount;
    std::vector<AnimQuat> rotations;    // F x jointCount, frame after frame
    std::vector<KAnimRootKey> root;     // F keys, or none for a root that stays at 0
    std::vector<KAnimMarker> markers;   // ascending
    std::vector<KAnimBallKey> ballTrack;   // F keys, or none
    // An earlier clip of the same entry whose data this clip's header points
    // at (a mirrored copy): its frames, curve, markers and track are not
    // written again; flags, properties and the set speed and displacement
    // fields are this clip's own.
    int sharesDataOf = -1;
};

// The words of a pair directory the cache does not read (the scenes' own).
struct KAnimDirectoryWords {
    uint32_t member0[3] = {0, 0, 0};    // words 0, 2, 3 of the first member record
    uint32_t member1[3] = {0, 0, 0};
    uint32_t last = 0;
};

struct KAnimWriterEntry {
    uint32_t id;
    uint16_t kind;                      // kKAnimKind...
    std::vector<KAnimClip> clips;       // 1, 2, 2 or 4 of them
    std::array<KAnimDirectoryWords, 2> directories;
};

struct KAnimWriter {
    std::vector<KAnimWriterEntry> entries;
    uint32_t lowMemoryThreshold = 0;
};

void KAnimWriter_AddSingle(KAnimWriter* w, uint32_t id, const KAnimClip& clip);
void KAnimWriter_AddDouble(KAnimWriter* w, uint32_t id, const KAnimClip& first, const KAnimClip& second);
// A pair: its members are taken by the rows of variants 3 and 1.
void KAnimWriter_AddPair(KAnimWriter* w, uint32_t id, const KAnimClip& a, const KAnimClip& b);
// Two pairs: members of variants 3, 1 (first directory), 2, 0 (second).
void KAnimWriter_AddPairs(KAnimWriter* w, uint32_t id, const KAnimClip& a, const KAnimClip& b,
                          const KAnimClip& c, const KAnimClip& d);

// The identifier the program's table gives an animation number.
uint32_t KAnimWriter_IdOf(int number);

// The bodies of the three packages, for tests that damage them.
struct KAnimBodies {
    std::vector<uint8_t> fat;
    std::vector<uint8_t> hdr;
    std::vector<uint8_t> dat;
};
bool KAnimWriter_BuildBodies(const KAnimWriter& w, KAnimBodies* out, std::string* error);
// A package of one "DATA" item with the body.
std::vector<uint8_t> KAnimWriter_WrapPackage(const std::vector<uint8_t>& body, const std::string& itemName);

struct KAnimPackages {
    std::vector<uint8_t> fat;           // KAnimFat.iff
    std::vector<uint8_t> hdr;           // KAnimHdr.iff
    std::vector<uint8_t> dat;           // KAnimDat.iff
};
bool KAnimWriter_BuildPackages(const KAnimWriter& w, KAnimPackages* out, std::string* error);
void KAnimWriter_WrapBodies(const KAnimBodies& bodies, KAnimPackages* out);
// Writes the three files into a folder.
bool KAnimWriter_Save(const KAnimWriter& w, const std::string& dir, std::string* error);
// The body of a package's first item (a package of this writer or a user's
// own), checked against the file's size; and the three bodies of a folder.
bool KAnimWriter_UnwrapPackage(const std::vector<uint8_t>& package, std::vector<uint8_t>* body, std::string* error);
bool KAnimWriter_Load(const std::string& dir, KAnimBodies* out, std::string* error);

// A packed rotation (the inverse of Anim_DecodeRotation, to its precision).
uint32_t KAnimWriter_PackRotation(const AnimQuat& q);
// The decompressed data block of one entry, the header offsets into it
// filled in, as the cache holds it.
bool KAnimWriter_BuildBlock(const KAnimWriterEntry& entry, std::vector<uint8_t>* block,
                            std::vector<KAnimHeader>* headers, std::string* error);
