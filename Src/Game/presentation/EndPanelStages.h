#pragma once
// Which panel of the half-time walk is current, shared by the end-of-period
// panels' screens (which set a stage when they open, draw only while it is
// set and write the heartbeat, 1 at half time, from every panel drawing) and
// the director's wait-for-input command (which moves the walk on).
#include <cstdint>

extern int32_t g_EndPanelStageScore;
extern int32_t g_EndPanelStagePlayerComp;
extern int32_t g_EndPanelStageTeamComp;
extern int32_t g_EndPanelHeartbeat;
