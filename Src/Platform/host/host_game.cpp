#include "Platform/host/host_game.h"

#include "Platform/gs/gs_display.h"
#include "Platform/host/host.h"
#include "Platform/pad/pad.h"
#include "Platform/net/net.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

FILE* s_lockstepLog = nullptr;
FILE* s_trace = nullptr;
FILE* s_screenLog = nullptr;
bool s_screenLogTried = false;
std::string s_frameNote;
std::string s_screensLogged;

// Closes the output and opens the file an option names anew: false when the
// option names none, or with a warning when it cannot be written.
bool Reopen(FILE** file, const std::string& path, const char* mode, const char* failure)
{
    if (*file) {
        std::fclose(*file);
        *file = nullptr;
    }
    if (path.empty())
        return false;
    *file = std::fopen(path.c_str(), mode);
    if (!*file)
        Host_Warnf("%s '%s'", failure, path.c_str());
    return *file != nullptr;
}

} // namespace

bool Host_IsProfileRequested() { return Host_GetOptions().profile; }

bool Host_GetRequestedGame(int* homeTeamId, int* awayTeamId)
{
    const HostOptions& o = Host_GetOptions();
    if (o.playHome < 0)
        return false;
    *homeTeamId = o.playHome;
    *awayTeamId = o.playAway;
    return true;
}

bool Host_IsFastForwardRequested() { return Host_GetOptions().fastForward; }

bool Host_GetRequestedHalfLength(int* minutes)
{
    const HostOptions& o = Host_GetOptions();
    if (o.halfLength <= 0)
        return false;
    *minutes = o.halfLength;
    return true;
}

const char* Host_GetRequestedCamera()
{
    const std::string& c = Host_GetOptions().camera;
    return c.empty() ? nullptr : c.c_str();
}

void Host_WriteGameReport(const char* table, const char* json)
{
    std::fputs(table ? table : "", stdout);
    std::fflush(stdout);
    const std::string& path = Host_GetOptions().reportFile;
    if (path.empty())
        return;
    FILE* f = json ? std::fopen(path.c_str(), "w") : nullptr;
    bool ok = f && std::fputs(json, f) >= 0;
    if (f)
        ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        Host_Warnf("game: cannot write the report '%s'", path.c_str());
        Host_SetExitCode(1);
    }
}

void Host_EndRun(int exitCode)
{
    if (exitCode) {
        Host_SetExitCode(exitCode);
        // What the trace holds of a failed run is written before anything
        // else can go wrong. Only flushed: the run may end from the audio's
        // thread while the game's writes the trace (the stream locks itself);
        // a failure shows at the close.
        if (s_trace)
            std::fflush(s_trace);
    }
    Host_RequestQuit();
}


const std::string& Host_GetFrameNote() { return s_frameNote; }

bool Host_WantsFrameNote() { return !Host_GetOptions().dumpDir.empty() || !Host_GetOptions().screenLog.empty(); }

bool Host_IsReportRequested() { return !Host_GetOptions().reportFile.empty(); }

bool Host_GetRequestedVolumes(float levels[8])
{
    const HostOptions& o = Host_GetOptions();
    if (o.volumes.size() != 8)
        return false;
    for (int i = 0; i < 8; ++i)
        levels[i] = o.volumes[size_t(i)];
    return true;
}

bool Host_GetRequestedSeed(uint32_t* seed)
{
    const HostOptions& o = Host_GetOptions();
    if (o.seed < 0)
        return false;
    *seed = uint32_t(o.seed);
    return true;
}

bool Host_GetRequestedNetGame(uint16_t defaultPort, HostNetGame* out)
{
    const HostOptions& o = Host_GetOptions();
    if (!o.netStart)
        return false;
    std::string host = o.netPeer;
    uint16_t port = defaultPort;
    if (size_t colon = host.rfind(':'); colon != std::string::npos) {
        std::string p = host.substr(colon + 1);
        char* end = nullptr;
        long n = std::strtol(p.c_str(), &end, 10);
        if (p.empty() || *end || n < 1 || n > 65535) {
            Host_Warnf("online: --net-peer wants HOST[:PORT], not '%s'", o.netPeer.c_str());
            return false;
        }
        port = uint16_t(n);
        host.resize(colon);
    }
    uint32_t addr = 0;
    if (host.empty() || !Net_ParseAddress(host, &addr)) {
        Host_Warnf("online: --net-start needs a peer --net-peer HOST[:PORT]");
        return false;
    }
    *out = {addr, port, uint32_t(o.netBank), o.netPeer.c_str()};
    return true;
}

bool Host_CanPadsAnswer() { return Gs_HasWindow() || Pad_GetScriptFrame() >= 0; }
bool Host_IsPadScriptPlaying() { return Pad_GetScriptFrame() >= 0; }

namespace {
std::string FormatLine(const char* format, va_list args)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    return text;
}
} // namespace

void Host_Warnf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = FormatLine(format, args);
    va_end(args);
    Host_WarnOnce(text);
}

namespace {
std::atomic<unsigned> s_dataFaults{0};
}

void Host_ReportDataFault(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = FormatLine(format, args);
    va_end(args);
    if (Host_WarnOnce(text))
        ++s_dataFaults;
}

unsigned Host_GetDataFaultCount() { return s_dataFaults.load(); }

namespace {

// An output asked for and not written ends the run, failed, as frames that
// cannot be dumped do: a run that goes on would look whole.
bool OpenOrEnd(FILE** file, const std::string& path, const char* mode, const char* failure)
{
    if (Reopen(file, path, mode, failure))
        return true;
    if (!path.empty())
        Host_EndRun(1);
    return false;
}

// Fails the run over an output that cannot be written: a run that goes on
// would look whole.
void EndWriteFailed(FILE** file, const std::string& path, const char* what)
{
    Host_Warnf("%s: cannot write '%s'; the run ends here", what, path.c_str());
    std::fclose(*file);
    *file = nullptr;
    Host_EndRun(1);
}

// The lockstep log is written through at once: it is most wanted when the
// game goes wrong. A full disk shows only at the flush.
void WriteThrough(FILE** file, const void* bytes, size_t count, const std::string& path, const char* what)
{
    if (!*file || !count)
        return;
    if (std::fwrite(bytes, 1, count, *file) == count && std::fflush(*file) == 0)
        return;
    EndWriteFailed(file, path, what);
}

// The trace takes thousands of small records a second; a flush after each
// cost a tenth of a fast game. It is buffered, flushed when its buffer fills,
// when the run ends failed and at its close, each failure reported.
constexpr size_t kTraceBufferBytes = size_t(1) << 18;

void WriteBuffered(FILE** file, const void* bytes, size_t count, const std::string& path, const char* what)
{
    if (!*file || !count)
        return;
    if (std::fwrite(bytes, 1, count, *file) != count)
        EndWriteFailed(file, path, what);
}

// A failed flush leaves the stream's error set: the close reports it.
void FlushTrace()
{
    if (s_trace && (std::fflush(s_trace) != 0 || std::ferror(s_trace)))
        EndWriteFailed(&s_trace, Host_GetOptions().traceFile, "trace");
}

} // namespace

bool Host_OpenLockstepLog()
{
    return OpenOrEnd(&s_lockstepLog, Host_GetOptions().lockstepLog, "w", "online: cannot write the lockstep log");
}

void Host_WriteLockstepLine(const char* text)
{
    std::string line = std::string(text) + "\n";
    WriteThrough(&s_lockstepLog, line.data(), line.size(), Host_GetOptions().lockstepLog, "online: the lockstep log");
}

bool Host_OpenTrace()
{
    if (!OpenOrEnd(&s_trace, Host_GetOptions().traceFile, "wb", "trace: cannot write"))
        return false;
    std::setvbuf(s_trace, nullptr, _IOFBF, kTraceBufferBytes);
    return true;
}

void Host_WriteTrace(const void* bytes, uint32_t count)
{
    WriteBuffered(&s_trace, bytes, count, Host_GetOptions().traceFile, "trace");
}

void Host_CloseTrace()
{
    FlushTrace();
    if (s_trace && std::fclose(s_trace) != 0) {
        Host_Warnf("trace: cannot write '%s'", Host_GetOptions().traceFile.c_str());
        Host_SetExitCode(1);
    }
    s_trace = nullptr;
}

void Host_SetFrameNote(const char* text)
{
    s_frameNote = text ? text : "";
    const std::string& path = Host_GetOptions().screenLog;
    if (path.empty())
        return;
    if (!s_screenLogTried) {
        s_screenLogTried = true;
        OpenOrEnd(&s_screenLog, path, "w", "game: cannot write the screen log");
    }
    const size_t end = s_frameNote.find('\n');
    std::string screens = s_frameNote.substr(0, end);
    if (!s_screenLog || screens.rfind("screens", 0) != 0 || screens == s_screensLogged)
        return;
    s_screensLogged = screens;
    // The frame the note is drawn for: the next one handed to the display.
    const std::string line = std::to_string(Host_GetPresentedFrames()) + " " + screens + "\n";
    WriteThrough(&s_screenLog, line.data(), line.size(), path, "the screen log");
}
