#include "Platform/host/host.h"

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
long s_presented = 0;

std::string ExecutableDir()
{
    char buf[4096];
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
    return s_options.frames >= 0 && s_presented + 1 >= s_options.frames;
}

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool Host_ParseArgs(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "game: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--frames") {
            const char* v = value("--frames");
            if (!v)
                return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (!*v || *end || n < 1) {
                std::fprintf(stderr, "game: --frames wants a count of at least 1, not '%s'\n", v);
                return false;
            }
            s_options.frames = n;
        } else if (a == "--disc") {
            const char* v = value("--disc");
            if (!v)
                return false;
            s_options.discDir = v;
        } else if (a == "--host") {
            const char* v = value("--host");
            if (!v)
                return false;
            s_options.hostDir = v;
        } else if (a == "--unpaced") {
            s_options.paced = false;
        } else if (a == "--profile") {
            s_options.profile = true;
        } else if (a == "--play") {
            if (i + 2 >= argc) {
                std::fprintf(stderr, "game: --play needs a home and an away team id\n");
                return false;
            }
            int ids[2];
            for (int& id : ids) {
                const char* v = argv[++i];
                char* end = nullptr;
                long n = std::strtol(v, &end, 10);
                if (!*v || *end || n < 0 || n > 65535) {
                    std::fprintf(stderr, "game: --play wants team ids, not '%s'\n", v);
                    return false;
                }
                id = int(n);
            }
            s_options.playHome = ids[0];
            s_options.playAway = ids[1];
        } else if (a == "--input") {
            const char* v = value("--input");
            if (!v)
                return false;
            std::string error;
            if (!Pad_LoadScriptFile(v, &error)) {
                std::fprintf(stderr, "game: --input %s: %s\n", v, error.c_str());
                return false;
            }
            s_options.inputFile = v;
        } else if (a == "--multitap") {
            const char* v = value("--multitap");
            if (!v)
                return false;
            if (std::strcmp(v, "0") != 0 && std::strcmp(v, "1") != 0) {
                std::fprintf(stderr, "game: --multitap wants port 0 or 1, not '%s'\n", v);
                return false;
            }
            s_options.multitap[*v - '0'] = true;
            Pad_SetMultitap(*v - '0', true);
        } else if (a == "--memcards") {
            const char* v = value("--memcards");
            if (!v)
                return false;
            s_options.memcardsDir = v;
        } else if (a == "--net-local" || a == "--net-bank") {
            const char* v = value(a.c_str());
            if (!v)
                return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            bool bank = a == "--net-bank";
            if (!*v || *end || n < (bank ? 0 : 1) || n > (bank ? 1 : 65535)) {
                std::fprintf(stderr, "game: %s wants %s, not '%s'\n", a.c_str(),
                             bank ? "0 or 1" : "a port 1-65535", v);
                return false;
            }
            (bank ? s_options.netBank : s_options.netLocalPort) = int(n);
        } else if (a == "--net-peer") {
            const char* v = value("--net-peer");
            if (!v)
                return false;
            if (!*v) {
                std::fprintf(stderr, "game: --net-peer wants HOST[:PORT]\n");
                return false;
            }
            s_options.netPeer = v;
        } else if (a == "--net-start") {
            s_options.netStart = true;
        } else if (a == "--headless") {
            s_options.headless = true;
        } else if (a == "--fullscreen") {
            s_options.fullscreen = true;
        } else if (a == "--window-scale") {
            const char* v = value("--window-scale");
            if (!v)
                return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (!*v || *end || n < 0 || n > 16) {
                std::fprintf(stderr, "game: --window-scale wants 0 (fit) to 16, not '%s'\n", v);
                return false;
            }
            s_options.windowScale = int(n);
        } else if (a == "--screenshot-dir") {
            const char* v = value("--screenshot-dir");
            if (!v)
                return false;
            s_options.screenshotDir = v;
        } else if (a == "--dump-frames") {
            if (i + 2 >= argc) {
                std::fprintf(stderr, "game: --dump-frames needs FIRST:LAST and a folder\n");
                return false;
            }
            const char* range = argv[++i];
            char* end = nullptr;
            long first = std::strtol(range, &end, 10);
            long last = -1;
            bool ok = end != range && *end == ':' && first >= 0;
            if (ok) {
                const char* l = end + 1;
                last = std::strtol(l, &end, 10);
                ok = end != l && !*end && last >= first;
            }
            if (!ok) {
                std::fprintf(stderr, "game: --dump-frames wants FIRST:LAST with 0 <= FIRST <= LAST, not '%s'\n", range);
                return false;
            }
            s_options.dumpFirst = first;
            s_options.dumpLast = last;
            s_options.dumpDir = argv[++i];
        } else if (a == "--lockstep-log") {
            const char* v = value("--lockstep-log");
            if (!v)
                return false;
            s_options.lockstepLog = v;
        }
    }
    s_discDir.clear();
    s_hostDir.clear();
    if (LastFrameIsNext())
        s_quit = true;
    return true;
}

HostOptions& Host_GetOptions() { return s_options; }

const std::string& Host_GetDiscDir()
{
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

void Host_OnFramePresented()
{
    ++s_presented;
    Pad_OnFramePresented();
    if (LastFrameIsNext())
        s_quit = true;
}

long Host_GetPresentedFrames() { return s_presented; }

void Host_WarnOnce(const std::string& text)
{
    static std::mutex m;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> lock(m);
    if (said.insert(text).second)
        std::fprintf(stderr, "%s\n", text.c_str());
}
