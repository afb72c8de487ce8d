// What the game asks of the host besides its devices: the start-up requests
// of the command line, the host's warnings and the lockstep log of a network
// game. The game reads these through calls named for what it needs and never
// sees the host options themselves.
#pragma once

#include <cstdint>

// --profile: the main loop's sections are timed and reported at exit.
bool Host_IsProfileRequested();
// --play HOME AWAY: answers true with the two team ids.
bool Host_GetRequestedGame(int* homeTeamId, int* awayTeamId);

// --half-length MIN: answers true with the minutes of a half for the game
// --play starts.
bool Host_GetRequestedHalfLength(int* minutes);
// --volumes LIST: answers true with the eight volume levels (0..1, in the
// options screen's order) the game --play starts plays at.
bool Host_GetRequestedVolumes(float levels[8]);
// --camera NAME: the name of the gameplay camera the game --play starts
// shows its user ("High", "Iso", "Side", "Press" or "Follow"), or null.
const char* Host_GetRequestedCamera();
// The report of the game --play started, once it is over: the table goes to
// stdout, the JSON text (null when there is none) to --report FILE.
void Host_WriteGameReport(const char* table, const char* json);
// --report FILE: a game the front end finishes is reported too.
bool Host_IsReportRequested();
// The run ends with this frame and the program exits with exitCode: 0 once
// the game --play started is over and unloaded, else what went wrong.
void Host_EndRun(int exitCode);

// --fast-forward: the game --play starts asks for the game's fast-forward.
bool Host_IsFastForwardRequested();

// --seed N: answers true with N, the seed of the game's random generators
// in place of the time.
bool Host_GetRequestedSeed(uint32_t* seed);

// The game's note on the frame it draws (one line per thing on the court
// and where it stands on the screen); --dump-frames writes the note of each
// dumped frame beside its picture, as frameNNNNNN.txt.
void Host_SetFrameNote(const char* text);
// Whether any frame of the run is dumped or --screen-log is written, so that
// a note is worth making. A note's first line names the screens shown
// ("screens ID ..."); --screen-log gets it, after the frame's number, each
// time it changes.
bool Host_WantsFrameNote();

// A network game asked for with --net-start.
struct HostNetGame {
    uint32_t peerAddr;
    uint16_t peerPort;
    uint32_t bank;          // this console's controller bank, 0 or 1
    const char* peerName;   // the peer as the user wrote it
};
// Answers false when no network game was asked for, and false with a warning
// when its peer (--net-peer HOST[:PORT], the port defaulting to defaultPort)
// is missing or malformed.
bool Host_GetRequestedNetGame(uint16_t defaultPort, HostNetGame* out);

// Whether anyone can answer a question on the screen: a window (its keyboard
// and the game controllers) or a pad script moves the pads. Without either
// a question that waits for a button waits for ever.
bool Host_CanPadsAnswer();
// Whether a pad script (--input) moves the pads.
bool Host_IsPadScriptPlaying();

// Formats a host diagnostic and prints it on stderr, once per distinct text.
void Host_Warnf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A fault of the game's data (a package or data file missing, cut short,
// damaged or refused): printed as Host_Warnf prints, and counted.
void Host_ReportDataFault(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The distinct data faults reported since the program began.
unsigned Host_GetDataFaultCount();

// --lockstep-log FILE: opens the log anew. False when none was asked for, or
// with a warning when the file cannot be written.
bool Host_OpenLockstepLog();
// Writes one line of the log (the text and a line end) at once; nothing while
// no log is open.
void Host_WriteLockstepLine(const char* text);

// --trace FILE: opens the game trace anew. False when none was asked for, or
// with a warning when the file cannot be written.
bool Host_OpenTrace();
// Appends the bytes to the trace; nothing while no trace is open.
void Host_WriteTrace(const void* bytes, uint32_t count);
void Host_CloseTrace();
