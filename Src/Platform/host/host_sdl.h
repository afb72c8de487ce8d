// SDL2, opened with dlopen on first use rather than linked: a run that opens
// no window and starts no keyboard or controller source never maps it, nor the
// many libraries (display servers, sound servers) it pulls in.
#pragma once

#if defined(ZK_HAVE_SDL2)

#include <SDL.h>

// The functions the window, the pad sources and the sound device call, by their names without
// the prefix.
#define ZK_HOST_SDL_FUNCTIONS(X)                                                                              \
    X(InitSubSystem) X(QuitSubSystem) X(GetError) X(SetHint) X(GetDisplayUsableBounds) X(CreateWindow)        \
    X(DestroyWindow) X(SetWindowFullscreen) X(GetWindowPixelFormat) X(CreateRenderer) X(DestroyRenderer)       \
    X(GetRendererInfo) X(GetRendererOutputSize) X(CreateTexture) X(DestroyTexture) X(SetTextureBlendMode)      \
    X(LockTexture) X(UnlockTexture) X(SetRenderDrawColor) X(RenderClear) X(RenderCopy) X(RenderPresent)        \
    X(RenderReadPixels) X(GL_GetProcAddress)                                                                   \
    X(PollEvent) X(AddEventWatch) X(DelEventWatch) X(RWFromFile) X(GameControllerAddMappingsFromRW)            \
    X(GameControllerOpen) X(GameControllerClose) X(GameControllerGetAttached) X(GameControllerGetAxis)         \
    X(GameControllerGetButton) X(GameControllerGetJoystick) X(GameControllerRumble) X(GameControllerUpdate)    \
    X(GetScancodeFromName) X(IsGameController) X(JoystickGetDeviceInstanceID) X(JoystickInstanceID)           \
    X(NumJoysticks)                                                                                           \
    X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(QueueAudio) X(GetQueuedAudioSize)

struct HostSdl {
#define ZK_HOST_SDL_FIELD(name) decltype(&SDL_##name) name;
    ZK_HOST_SDL_FUNCTIONS(ZK_HOST_SDL_FIELD)
#undef ZK_HOST_SDL_FIELD
};

// The library's functions, opened on the first call; null when it is not
// there or lacks one of them (warned once).
const HostSdl* HostSdl_Open();

#endif
