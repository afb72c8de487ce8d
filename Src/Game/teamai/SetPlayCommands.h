// The commands of the set-play script language (reached through
// g_PlyOpcodes) and its settings codes (through g_PlySettingHandlers).
//
// Every command reads its arguments in either mode. The step and settings
// commands 01-04 act in full. The commands that start a behaviour (05-24)
// are STAND-INS until the set-play commands are built: they record the
// command word, the mate and the spots as the commands do, and report the
// command done at once (Ply_ContinueScript) instead of starting the
// behaviour that would.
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
