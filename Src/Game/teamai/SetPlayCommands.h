// The commands of the set-play script language (reached through
// g_PlyOpcodes) and its settings codes (through g_PlySettingHandlers).
//
// Every command reads its arguments in either mode. With execute set, the
// commands that act (05-24) end the player's activity, put the
// run-the-set-play base under him and start their behaviour with the
// script's parameters; the behaviour hands the role back to the script when
// its part is played.
#pragma once

#include "Game/teamai/SetPlays.h"

// A settings code's handler: reads its argument; setStored writes the role's
// stored threshold, applyNow sets the player's heuristic threshold.
typedef int (*PlySettingHandler)(SimPlayer* player, const char** cursor, int setStored, int applyNow);
extern const PlySettingHandler g_PlySettingHandlers[kPlySettingsCount];

// Settings 01: the thresholds that follow the team's urgency.
void PlyCmd_ApplyAutoThresholds(SimPlayer* player, int setStored, int applyNow);

int PlyCmd_BeginStep(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_EndStep(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_Settings(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_EndScript(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_PostUpAtSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_DribbleToSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_ShootFromSpots(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_ShootFromSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_GetOpenForPass(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_SetScreen(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_RunToSpot(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_UseScreenWithBall(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_MatePathA(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_MatePathB(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_FollowPath(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_ShootHere(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_RunPath(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_WaitTime(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_WaitShotClock(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_WaitForMateBall(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_WaitForBall(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_PassToMate(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
int PlyCmd_UseScreenWithoutBall(SimPlayer* player, const char** cursor, int execute, float mirror,
                                float direction);
int PlyCmd_CutForPass(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);
