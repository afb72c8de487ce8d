// Between the host layer's own files: the command line and the settings file.
#pragma once

#include <string>

#include "Platform/host/host.h"

// Parses the command line over a copy of *options and, when it is good,
// stores the copy and remembers which options were given. Answers true when
// the program should run, else sets *exitCode (0 after --help or --version).
bool HostCli_Parse(int argc, char** argv, HostOptions* options, int* exitCode);
// True when the last good command line gave the option ("--disc", ...).
bool HostCli_WasGiven(const std::string& option);
// Reads the settings into *options (see Host_LoadSettings).
bool HostSettings_Load(HostOptions* options);
