// Host options and the host's side of the frame loop: where the disc and the
// development host live, how many frames a headless run lasts, and pacing.
#pragma once

#include <string>

struct HostOptions {
    long frames = -1;       // --frames N: quit after N presented frames; -1 runs on
    std::string discDir;    // --disc DIR: the disc folder
    std::string hostDir;    // --host DIR: the development-host folder ("host:")
    bool paced = true;      // --unpaced: do not wait for the 60 Hz vertical blank
    bool profile = false;   // --profile: time the main loop's sections and report them at exit
    int playHome = -1;      // --play HOME AWAY: start a game between the two teams (ids)
    int playAway = -1;
    std::string memcardsDir; // --memcards DIR: the memory-card folder (one folder per card slot)
    // Network play between two instances (one host or two):
    int netLocalPort = 0;     // --net-local PORT: bind the game's UDP link here instead of its own port
    std::string netPeer;      // --net-peer HOST[:PORT]: the other console (PORT defaults to 32006)
    bool netStart = false;    // --net-start: start lockstep play with the peer at start-up
    int netBank = 0;          // --net-bank 0|1: this console's controller bank (the two must differ)
    std::string lockstepLog;  // --lockstep-log FILE: write every agreed lockstep frame and random draw
    std::string inputFile;    // --input FILE: the pad script, played from the first frame
    bool multitap[2] = {};    // --multitap PORT: a multitap on console port 0 or 1
    // The picture (graphics machine):
    bool headless = false;     // --headless: no window even with a display
    bool fullscreen = false;   // --fullscreen: the window starts fullscreen
    int windowScale = 0;       // --window-scale N: window size as N x the picture; 0 fits the desktop
    std::string screenshotDir; // --screenshot-dir DIR: F12 writes the shown frame there as PNG
    long dumpFirst = -1, dumpLast = -1; // --dump-frames FIRST:LAST DIR: presented frames FIRST..LAST as PNG
    std::string dumpDir;
};

// Reads the host options out of the argument vector (unknown arguments are
// left for the game). Answers false and prints why on a malformed option.
bool Host_ParseArgs(int argc, char** argv);
HostOptions& Host_GetOptions();

// The disc folder, resolved: --disc, else ZK_DISC in the environment, else the
// default data set beside the executable.
const std::string& Host_GetDiscDir();
const std::string& Host_GetHostDir();

// The quit request the host raises (window closed, --frames reached).
bool Host_IsQuitRequested();
void Host_RequestQuit();

// Called once per frame handed to the display (the pad script moves on too).
void Host_OnFramePresented();
long Host_GetPresentedFrames();

// Prints a host diagnostic on stderr, once per distinct text.
void Host_WarnOnce(const std::string& text);
