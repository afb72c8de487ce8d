// Host options and the host's side of the frame loop: where the disc and the
// development host live, how many frames a headless run lasts, and pacing.
// The options come from the command line (Host_ParseArgs) over the host's
// settings file (Host_LoadSettings); the game's own options are its settings
// save on the memory card.
#pragma once

#include <string>
#include <vector>

struct HostOptions {
    long frames = -1;       // --frames N: quit after N presented frames; -1 runs on
    std::string discDir;    // --disc DIR: the disc folder
    std::string hostDir;    // --host DIR: the development-host folder ("host:")
    bool paced = true;      // --unpaced: do not wait for the 60 Hz vertical blank
    bool profile = false;   // --profile: time the main loop's sections and report them at exit
    int playHome = -1;      // --play HOME AWAY: start a game between the two teams (ids)
    int playAway = -1;
    int halfLength = 0;     // --half-length MIN: the minutes of a half of the --play game; 0 the settings'
    // --volumes LIST: the eight volume options of the --play game (0..1), empty the settings'
    std::vector<float> volumes;
    std::string camera;     // --camera NAME: the user's gameplay camera of the --play game; empty the game's
    std::string reportFile; // --report FILE: the report of the --play game, or of each game the front end finishes, as JSON
    std::string screenLog;  // --screen-log FILE: each change of the screens shown, with its frame
    long seed = -1;         // --seed N: the random generators start from N and the clock counts
                            // whole 60 Hz fields, so a run repeats exactly; -1 seeds from the time
    std::string traceFile;  // --trace FILE: write every game frame and counted shot to FILE
    bool fastForward = false; // --fast-forward: the --play game runs its ticks without drawing
    std::string memcardsDir; // --memcards DIR: the memory-card folder (one folder per card slot)
    // Network play between two instances (one host or two):
    int netLocalPort = 0;     // --net-local PORT: bind the game's UDP link here instead of its own port
    std::string netPeer;      // --net-peer HOST[:PORT]: the other console (PORT defaults to 32006)
    bool netStart = false;    // --net-start: start lockstep play with the peer at start-up
    int netBank = 0;          // --net-bank 0|1: this console's controller bank (the two must differ)
    std::string lockstepLog;  // --lockstep-log FILE: write every agreed lockstep frame and random draw
    std::string inputFile;    // --input FILE: the pad script, played from the first frame
    bool multitap[2] = {};    // --multitap PORT: a multitap on console port 0 or 1
    // The picture: a window where a display is, PNG files on request.
    bool headless = false;     // --headless: no window even where a display is
    bool fullscreen = false;   // --fullscreen (settings window.fullscreen)
    int windowScale = 0;       // --window-scale N: N x N screen pixels per console pixel; 0 fits the window
    int windowWidth = 1280;    // settings window.width, window.height: the window's size when it opens
    int windowHeight = 896;
    std::string screenshotDir; // --screenshot-dir DIR: where the screenshot key writes the shown frame
    long dumpFirst = -1;       // --dump-frames FIRST:LAST DIR: every presented frame FIRST..LAST
    long dumpLast = -1;        // (0 is the first) as a PNG file in DIR; -1 dumps none
    std::string dumpDir;
    int rasterThreads = 0;     // --raster-threads N (settings graphics.threads): threads that draw; 0 the machine's cores
    // Game controllers through SDL2 (settings file only).
    std::string controllerMappings; // a controller mapping database loaded at start
    float stickDeadZone = 0.15f;    // fraction of a stick's travel that reads centred
    float triggerDeadZone = 0.05f;  // fraction of a trigger's travel that reads released
    bool rumble = true;             // drive the controllers' motors
    std::string configFile;   // --config FILE: the settings file instead of the default one
    // The sound: a device where the window is, a WAV file on request.
    bool mute = false;         // --mute: no sound device (a WAV file is still written)
    std::string audioWav;      // --audio-wav FILE: the mix as a 48 kHz stereo 16-bit WAV file
    int audioVolume = 100;     // settings audio.volume: what the device plays, 0-100 % of the mix
    std::string audioDevice;   // settings audio.device: SDL's name of the device; "" the default
    int audioLatencyMs = 25;   // settings audio.latency_ms: the depth of the device's queue
};

// Reads the host options out of the argument vector over the current ones.
// Answers true when the program should run. Otherwise *exitCode (when given)
// is what the program exits with: 0 after --help or --version (printed on
// stdout), 2 after an unknown option or a malformed value (what was wrong and
// the usage printed on stderr); the options are then left as they were.
bool Host_ParseArgs(int argc, char** argv, int* exitCode = nullptr);
HostOptions& Host_GetOptions();
// The note the game gave with the frame it drew last (Host_SetFrameNote).
const std::string& Host_GetFrameNote();

// The settings file of the host: --config FILE, else
// $XDG_CONFIG_HOME/cbgame/settings.toml (~/.config without it), written with
// the defaults and their comments when it does not exist yet, and never
// rewritten. Its values apply under the options the last Host_ParseArgs was
// given. A line that cannot be read or a value that is wrong is reported on
// stderr with its line and skipped; the rest applies. Answers false (after
// saying why) only when --config names a file that cannot be read.
bool Host_LoadSettings();
std::string Host_DefaultSettingsPath(); // "" when neither XDG_CONFIG_HOME nor HOME is set
// $VARIABLE/cbgame/LEAF when the variable holds an absolute path, else
// $HOME/HOME_FALLBACK/cbgame/LEAF, else "".
std::string Host_XdgPath(const char* variable, const char* homeFallback, const char* leaf);
// A whole file of at most maxBytes; false with "cannot open: why", "larger
// than N MiB" or "cannot read" in *error.
bool Host_ReadTextFile(const std::string& path, size_t maxBytes, std::string* text, std::string* error);
// The text a first run writes: every setting at its default, with comments.
std::string Host_DefaultSettingsText();
// Applies a settings text (`name` labels its messages) over the current
// options and key bindings, keeping the options the command line gave; the
// faults found go to *faults, one "NAME:LINE: what" each.
void Host_ApplySettingsText(const std::string& text, const std::string& name,
                            std::vector<std::string>* faults);
// What `game --help` prints.
std::string Host_HelpText();

// The disc folder, resolved: --disc, else ZK_DISC in the environment, else the
// default data set beside the executable.
const std::string& Host_GetDiscDir();
const std::string& Host_GetHostDir();

// The quit request the host raises (window closed, --frames reached, the
// --play game over).
bool Host_IsQuitRequested();
void Host_RequestQuit();
// What the program exits with when the game returns normally: 0 unless
// something asked of the run failed (a report that could not be written).
void Host_SetExitCode(int code);
int Host_GetExitCode();
// A run begins afresh: no quit request, exit code 0, no frame presented yet
// (the parsing of the command line does it; so may a test after a run).
void Host_BeginRun();

// Called once per frame handed to the display (the pad script moves on too).
void Host_OnFramePresented();
long Host_GetPresentedFrames();

// Prints a host diagnostic on stderr, once per distinct text; true when it
// was printed (the text is new).
bool Host_WarnOnce(const std::string& text);
