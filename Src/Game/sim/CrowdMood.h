// The crowd's mood as the folders below the audio's crowd state read it: the
// crowd state registers how its visual level (0 to 1) is worked out when it
// starts, and the sideline figures rise and sit with it.
#pragma once

struct CrowdMoodView {
    float (*visualLevel)();   // null while the crowd state is not running
};

extern CrowdMoodView g_CrowdMood;

// The crowd's visual level; 0 while no crowd state is running.
inline float CrowdMood_GetVisualLevel() { return g_CrowdMood.visualLevel ? g_CrowdMood.visualLevel() : 0.0f; }
