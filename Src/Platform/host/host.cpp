/*
 * Holds the state of a run beside the host options: the resolved folders, the quit request, the
 * exit code and the presented frame count. Parsing the command line or loading settings drops the
 * cached folders, because the options they come from may have changed, and the getters resolve
 * them again on next use. A good parse also begins a new run, and each presented frame may raise
 * the quit request.
 */
#include "Platform/host/host.h"

#include "Platform/host/host_internal.h"
#include "Platform/pad/pad.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace {

HostOptions s_options;
std::string s_discDir;
std::string s_hostDir;
bool s_quit = false;
int s_exitCode = 0;
long s_presented = 0;

std::string ExecutableDir()
{
    char buf[4096];
    // readlink writes no terminator, so one byte is kept back for the one added below.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    buf[n] = 0;
    char* slash = std::strrchr(buf, '/');
    if (!slash)
        return ".";
    *slash = 0;
    return buf;
}

// The main loop reads the quit request at the start of a frame and still
// finishes that frame, so the request goes up once the frame about to run is
// the last one the run may hand to the display.
bool LastFrameIsNext()
{
    // With frames at 3 this turns true after the second presented frame; with 1 it is already true
    // when the run begins. A negative count never ends the run.
    return s_options.frames >= 0 && s_presented + 1 >= s_options.frames;
}

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool Host_ParseArgs(int argc, char** argv, int* exitCode)
{
    int code = 0;
    bool run = HostCli_Parse(argc, argv, &s_options, &code);
    if (exitCode)
        *exitCode = code;
    if (!run)
        return false;
    s_discDir.clear();
    s_hostDir.clear();
    Host_BeginRun();
    return true;
}

void Host_BeginRun()
{
    s_quit = false;
    s_exitCode = 0;
    s_presented = 0;
    if (LastFrameIsNext())
        s_quit = true;
}

bool Host_LoadSettings()
{
    bool ok = HostSettings_Load(&s_options);
    s_discDir.clear();
    s_hostDir.clear();
    return ok;
}

HostOptions& Host_GetOptions() { return s_options; }

const std::string& Host_GetDiscDir()
{
    // Empty means not resolved yet. The result is kept, so a later change of the option or of
    // ZK_DISC has no effect until the cache is cleared.
    if (s_discDir.empty()) {
        if (!s_options.discDir.empty())
            s_discDir = s_options.discDir;
        else if (const char* env = std::getenv("ZK_DISC"); env && *env)
            s_discDir = env;
        else
            s_discDir = ExecutableDir() + "/disc";
        if (!IsDirectory(s_discDir))
            Host_WarnOnce("host: disc folder '" + s_discDir +
                          "' not found; the game runs without its data");
    }
    return s_discDir;
}

const std::string& Host_GetHostDir()
{
    if (s_hostDir.empty())
        s_hostDir = s_options.hostDir.empty() ? std::string(".") : s_options.hostDir;
    return s_hostDir;
}

bool Host_IsQuitRequested() { return s_quit; }
void Host_RequestQuit() { s_quit = true; }
void Host_SetExitCode(int code) { s_exitCode = code; }
int Host_GetExitCode() { return s_exitCode; }

void Host_OnFramePresented()
{
    ++s_presented;
    Pad_OnFramePresented();
    if (LastFrameIsNext())
        s_quit = true;
}

long Host_GetPresentedFrames() { return s_presented; }

bool Host_WarnOnce(const std::string& text)
{
    // The lock covers both the set and the printing, so threads warning at once neither corrupt
    // the set nor print a text twice.
    static std::mutex m;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> lock(m);
    if (!said.insert(text).second)
        return false;
    std::fprintf(stderr, "%s\n", text.c_str());
    return true;
}
