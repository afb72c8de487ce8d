// The IOP console and the built-in modules that the host IOP starts by file name.
#include "Platform/iop/iop.h"
#include "Platform/iop/iop_internal.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

// The modules' entry points (each module's start).
namespace iop::zkioplib {
int start(int argc, char** argv);
}
namespace iop::zkiopfile {
int start(int argc, char** argv);
}
namespace iop::zkaudio {
int start(int argc, char** argv);
}

namespace {

// Upper bound on the text kept between two calls of Iop_TakeConsoleText, in bytes: 262,144.
constexpr size_t kConsoleKeep = 256u << 10;

std::mutex s_consoleLock;
std::string s_console;
int s_echo = -1; // -1: not decided yet (the environment decides)
// Ids count up from 1 and are never handed out twice, so a positive id can't be confused with the
// -1 of Iop_StartModule.
int s_nextModuleId = 1;

// File names must be in upper case here: the lookup folds only the caller's letters.
const IopBuiltinModule kModules[] = {
    {"ZKIOPLIB.IRX", "zkioplib", &iop::zkioplib::start},
    {"ZKFILE.IRX", "zkiopfile", &iop::zkiopfile::start},
    {"ZKAUDIO.IRX", "zkaudio", &iop::zkaudio::start},
};

} // namespace

void IopConsole_Write(const char* text, int length)
{
    if (!text || length <= 0)
        return;
    std::lock_guard<std::mutex> lock(s_consoleLock);
    // The environment is read once, at the first write, unless Iop_SetConsoleEcho has already
    // decided. An unset or empty value, or one starting with 0, means no echo.
    if (s_echo < 0) {
        const char* env = std::getenv("ZK_IOP_CONSOLE");
        s_echo = env && *env && *env != '0';
    }
    s_console.append(text, size_t(length));
    // Trimming goes down to half the bound, so a full console is not shifted on every write: at
    // 262,145 bytes the oldest 131,073 go and 131,072 stay.
    if (s_console.size() > kConsoleKeep)
        s_console.erase(0, s_console.size() - kConsoleKeep / 2);
    if (s_echo) {
        std::fwrite(text, 1, size_t(length), stderr);
        std::fflush(stderr);
    }
}

std::string Iop_TakeConsoleText()
{
    std::lock_guard<std::mutex> lock(s_consoleLock);
    std::string out;
    out.swap(s_console);
    return out;
}

void Iop_SetConsoleEcho(bool on)
{
    std::lock_guard<std::mutex> lock(s_consoleLock);
    s_echo = on ? 1 : 0;
}

int iop::printf(const char* format, ...)
{
    char small[512];
    va_list ap;
    va_start(ap, format);
    va_list again;
    // The first vsnprintf uses up ap, so the second pass for long text needs its own copy.
    va_copy(again, ap);
    if (!format) {
        va_end(ap);
        va_end(again);
        return 0;
    }
    int n = std::vsnprintf(small, sizeof small, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(again);
        return n;
    }
    // n leaves out the terminating NUL: 511 characters still fit in small, 512 take the second
    // pass.
    if (size_t(n) < sizeof small) {
        IopConsole_Write(small, n);
    } else {
        std::string big(size_t(n) + 1, '\0');
        std::vsnprintf(big.data(), big.size(), format, again);
        IopConsole_Write(big.data(), n);
    }
    va_end(again);
    return n;
}

const IopBuiltinModule* Iop_FindBuiltinModule(const char* path)
{
    if (!path)
        return nullptr;
    // For "cdrom0:\DIR\zkfile.irx;1" name ends up at "zkfile.irx;1" and len is 10, which leaves
    // out the version.
    const char* name = path;
    for (const char* p = path; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':')
            name = p + 1;
    size_t len = std::strlen(name);
    if (const char* semi = std::strchr(name, ';'))
        len = size_t(semi - name);
    for (const IopBuiltinModule& m : kModules) {
        if (std::strlen(m.fileName) != len)
            continue;
        bool same = true;
        for (size_t i = 0; i < len && same; i++)
            same = std::toupper((unsigned char)name[i]) == m.fileName[i];
        if (same)
            return &m;
    }
    return nullptr;
}

int Iop_StartModule(const char* path, int argc, char** argv, int* startResult)
{
    const IopBuiltinModule* m = Iop_FindBuiltinModule(path);
    if (!m)
        return -1;
    // The module loader's thread outranks the modules' own threads, so a
    // module's threads first run when its start has returned.
    int r = Iop_RunInThread([&] { return m->start(argc, argv); }, 8);
    Iop_WaitIdle();
    if (startResult)
        *startResult = r;
    // A module gets its id whatever its start answered; that answer reaches the caller only
    // through startResult.
    return s_nextModuleId++;
}
