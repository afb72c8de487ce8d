// The director's replay commands (category 3): they open the broadcast
// replay viewer and steer it, each a start step and, for the lasting ones, a
// per-frame step. An event argument of -1 names the replay event, any other
// value the newest event of that type in the cue's possession.
#pragma once

#include <cstdint>

#include "Game/presentation/Director.h"

// The look-ahead scans test the category before the id, so an equal id in another category is not
// mistaken for a replay command.
constexpr uint32_t kDirectorReplayCategory = 3;

// Starts: 1 still running, 3 finished, 4 failed.
int32_t ReplayCmd_StartSession(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                               const DirectorCommand* row);
int32_t ReplayCmd_UpdateSession(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                const DirectorCommand* row, float dt);
// Needs the runner because it reads the commands that follow in the script. A null runner counts
// as having none, so nothing is checked in advance.
int32_t ReplayCmd_Start(DirectorScriptRunner* runner, const DirectorCommandWord* command, const DirectorCommand* row);
// Has to be stepped until it finishes, since that last step restores the rate held by
// ReplayCmd_Start.
int32_t ReplayCmd_UpdateStart(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                              const DirectorCommand* row, float dt);
int32_t ReplayCmd_StartWaitForBookmark(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                       const DirectorCommand* row);
// Ends the script if the viewer stops showing, instead of waiting for a position that may not be
// reached.
int32_t ReplayCmd_UpdateWaitForBookmark(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                        const DirectorCommand* row, float dt);
// Comes before the setup, which plans from this event's offset when there is no bookmark. An
// argument of -2 takes the cue's event.
int32_t ReplayCmd_StartSyncEvent(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                 const DirectorCommand* row);
// Takes the current rate and bookmark as its starting values, so commands that set them for the
// plan must run first. A nonzero argument makes the sync waits last until playback reaches the
// event, rather than for the planned time.
int32_t ReplayCmd_StartSyncSetup(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                 const DirectorCommand* row);
// The command's id matters here: only a sync end marks the end as reached.
int32_t ReplayCmd_StartSyncWait(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                const DirectorCommand* row);
int32_t ReplayCmd_UpdateSyncCommentary(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                       const DirectorCommand* row, float dt);
// Advances like ReplayCmd_UpdateSyncCommentary, but also marks the end as reached on finishing.
int32_t ReplayCmd_UpdateSyncEnd(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                const DirectorCommand* row, float dt);
int32_t ReplayCmd_StartMatrix(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                              const DirectorCommand* row);
int32_t ReplayCmd_UpdateMatrix(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                               const DirectorCommand* row, float dt);
// A nonzero argument sets the viewer's autoEnd flag and zero clears it, so each flash decides
// afresh.
int32_t ReplayCmd_StartFlash(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                             const DirectorCommand* row);
int32_t ReplayCmd_UpdateFlash(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                              const DirectorCommand* row, float dt);
// Holds the rate; ReplayCmd_UpdateWaitForCommentary restores it when the wait finishes.
int32_t ReplayCmd_StartWaitForCommentary(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                         const DirectorCommand* row);
int32_t ReplayCmd_UpdateWaitForCommentary(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                          const DirectorCommand* row, float dt);

// The instantaneous ones take the command's 16-bit argument.
void ReplayCmd_End(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
// The argument counts steps of kActionReplayRateUnit and is signed.
void ReplayCmd_SetRate(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
// The argument counts steps of kActionReplayTimeUnit; a negative one goes back.
void ReplayCmd_DeltaSeek(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_DeltaSeekCompensated(uint32_t parameter, const DirectorCommandWord* command,
                                    const DirectorCommand* row);
// Playback stays where it is when the event isn't found.
void ReplayCmd_EventSeek(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_FocusPrimary(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_FocusSecondary(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_FocusBall(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_StartTelestration(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_EndTelestration(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_CirclePrimary(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_CircleSecondary(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_CrossPrimary(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_CrossSecondary(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_BookmarkAtEvent(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
// Has no effect without a bookmark, so ReplayCmd_BookmarkAtEvent must have succeeded first.
void ReplayCmd_MoveBookmark(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_SeekBookmark(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_SetCamera(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
// Seeks to the start that ReplayCmd_StartSyncSetup worked out, so the setup must come earlier in
// the script.
void ReplayCmd_SyncBegin(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_BackgroundPrimary(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);
void ReplayCmd_BackgroundSecondary(uint32_t parameter, const DirectorCommandWord* command,
                                   const DirectorCommand* row);
void ReplayCmd_BackgroundType(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);

// The sync plan of the script's commands after `from` (count of them), at
// the rate, from the sync start, against the commentary's remaining time.
struct ReplaySyncPlan {
    // Adds up pauses, the wipe and half of each flash as far as the sync end; other commands count
    // as taking no time.
    float scriptTime;             // s the commands will take
    // A position in the recording, unlike the other fields, which are durations. It equals the
    // given start when nothing moves it.
    float start;                  // where the sync begins
    // Commentary time the script doesn't fill: 4 s remaining and 1.5 s of script give 2.5.
    float wait;                   // the planned extra wait, or 0
    // The opposite case: 1 s remaining and 1.5 s of script give 0.5. At most one of wait and delay
    // is above zero.
    float delay;                  // the delayed commentary line's delay, or 0
};
// Works from its arguments alone and changes no viewer state. A null from counts as an empty
// script, so any remaining commentary time becomes the wait.
ReplaySyncPlan ReplayCmd_PlanSync(const DirectorCommandWord* from, uint32_t count, float rate, float start,
                                  float remaining, float wipeToCover);
