/*
 * Keeps the constant tables of the shared skeleton and ties them together in one record that only
 * points at them. The tables run in parallel: one index is the same joint in each, so a joint
 * can't be added or moved in one table alone.
 */
#include "Game/anim/PlayerSkeleton.h"

const char* const g_PlayerSkeletonNames[kPlayerJointCount] = {
    "root",      "lfemur",   "ltibia",    "lfoot",  "ltoes",    "rfemur",   "rtibia",  "rfoot",
    "rtoes",     "lowerback", "midback",  "upperback", "thorax", "neck",    "head",    "rcollar",
    "rhumerus",  "rroll",    "rradius",   "rwrist", "rhand",    "rfingers", "lcollar", "lhumerus",
    "lroll",     "lradius",  "lwrist",    "lhand",  "lfingers",
};

// Three chains leave the thorax (12): the neck at 13 and the collars at 15 and 22. From lfoot the
// walk to the root goes 3, 2, 1, 0.
const int32_t g_PlayerSkeletonParents[kPlayerJointCount] = {
    0, 0, 1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 12, 13, 12, 15, 16, 17, 18, 19, 20, 12, 22, 23, 24, 25, 26, 27,
};

// Added up unrotated, the left leg puts lfoot 4.3 + 47.6 + 44.9 = 96.8 cm below the root. The
// sides aren't exact mirrors: the tibias have 9.01 and -9.46.
const float g_PlayerBoneOffsets[kPlayerJointCount][3] = {
    {0.0f, 0.0f, 0.0f},
    {9.328208f, -4.295008f, 0.000019f},
    {9.012295f, -47.616512f, 3.888488f},
    {6.323721f, -44.868397f, -5.005689f},
    {3.132433f, -10.394426f, 13.58568f},
    {-9.328227f, -4.29501f, 0.00002f},
    {-9.463591f, -47.539791f, 3.841054f},
    {-5.474758f, -45.008011f, -4.894214f},
    {-3.588896f, -10.320967f, 13.528651f},
    {0.0f, 4.5849f, 0.047558f},
    {-0.000028f, 11.129665f, -0.047491f},
    {0.0f, 10.382f, -2.162612f},
    {-0.000043f, 16.530899f, -0.702395f},
    {-0.000005f, 10.591535f, 2.263235f},
    {0.008436f, 8.829954f, 1.664261f},
    {-8.231432f, 11.087635f, 6.877835f},
    {-10.395002f, -0.67388f, -2.310225f},
    {-15.467213f, -0.0579f, -0.119465f},
    {-12.689668f, 0.531956f, -0.668946f},
    {-17.337086f, 0.260588f, 1.413715f},
    {-14.7064f, 0.393825f, 1.292319f},
    {-10.651292f, -1.103944f, 0.442033f},
    {8.31456f, 11.087535f, 7.390208f},
    {10.309711f, -0.67392f, -2.833536f},
    {15.467143f, -0.053759f, -0.135607f},
    {12.689127f, 0.542072f, -0.68211f},
    {17.341309f, 0.257825f, 1.305492f},
    {14.708881f, 0.388729f, 1.20045f},
    {10.65409f, -1.101418f, 0.375994f},
};

// Legs swap four places apart, arms seven: 17 gives 24 and 24 gives 17.
const int32_t g_PlayerSkeletonMirror[kPlayerJointCount] = {
    0, 5, 6, 7, 8, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 22, 23, 24, 25, 26, 27, 28, 15, 16, 17, 18, 19, 20, 21,
};

const PlayerSkeleton g_PlayerSkeleton = {
    kPlayerJointCount, g_PlayerSkeletonNames, g_PlayerSkeletonParents, g_PlayerBoneOffsets,
    g_PlayerSkeletonMirror,
};
