/*
 * Loads SDL2 at run time and fills one table with a pointer for each name in
 * ZK_HOST_SDL_FUNCTIONS. HostSdl_Open keeps the outcome of its first call, table or null, for the
 * rest of the run, so a failed load is not tried again.
 */
#include "Platform/host/host_sdl.h"

#if defined(ZK_HAVE_SDL2)

#include <dlfcn.h>

#include <string>

#include "Platform/host/host.h"

namespace {

constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

const HostSdl* OpenOnce()
{
    static HostSdl s_sdl;
    void* lib = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        Host_WarnOnce(std::string("host: no window, keyboard or game controllers: ") + (why ? why : kSdlLibrary));
        return nullptr;
    }
    // A missing name does not end the lookups, so each absent function gets its own warning before
    // null is returned.
    bool complete = true;
#define ZK_HOST_SDL_LOOKUP(name)                                                          \
    s_sdl.name = reinterpret_cast<decltype(&SDL_##name)>(dlsym(lib, "SDL_" #name));       \
    if (!s_sdl.name) {                                                                    \
        Host_WarnOnce(std::string("host: ") + kSdlLibrary + " has no SDL_" #name);        \
        complete = false;                                                                 \
    }
    ZK_HOST_SDL_FUNCTIONS(ZK_HOST_SDL_LOOKUP)
#undef ZK_HOST_SDL_LOOKUP
    return complete ? &s_sdl : nullptr;
}

} // namespace

const HostSdl* HostSdl_Open()
{
    static const HostSdl* const s_open = OpenOnce();
    return s_open;
}

#endif
