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

// Called once per frame handed to the display.
void Host_OnFramePresented();
long Host_GetPresentedFrames();

// Prints a host diagnostic on stderr, once per distinct text.
void Host_WarnOnce(const std::string& text);
