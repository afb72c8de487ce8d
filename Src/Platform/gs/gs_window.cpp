#include "Platform/gs/gs_window.h"

#include "Platform/gs/gs_display.h"

#if defined(ZK_HAVE_SDL2)

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "Platform/host/host.h"
#include "Platform/host/host_sdl.h"

namespace {

struct Window {
    const HostSdl* lib = nullptr; // while open
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    bool shot = false;
    bool fullscreen = false;
};

Window s_win;

bool HaveDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

void ToggleFullscreen()
{
    s_win.fullscreen = !s_win.fullscreen;
    s_win.lib->SetWindowFullscreen(s_win.window, s_win.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace

bool GsWindow_Open(int width, int height, int scale, bool fullscreen)
{
    if (s_win.window)
        return true;
    if (!HaveDisplay())
        return false;
    s_win.lib = HostSdl_Open();
    if (!s_win.lib)
        return false;
    if (s_win.lib->InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Host_WarnOnce(std::string("gs: no window: ") + s_win.lib->GetError());
        return false;
    }
    if (scale <= 0) {
        // Fit: the largest whole multiple that leaves room on the desktop.
        SDL_Rect usable;
        scale = 1;
        if (s_win.lib->GetDisplayUsableBounds(0, &usable) == 0)
            scale = std::max(1, std::min((usable.w * 9 / 10) / width, (usable.h * 9 / 10) / height));
    }
    s_win.window = s_win.lib->CreateWindow("cbgame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                    height * scale, SDL_WINDOW_RESIZABLE);
    if (!s_win.window) {
        Host_WarnOnce(std::string("gs: no window: ") + s_win.lib->GetError());
        s_win.lib->QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    s_win.renderer = s_win.lib->CreateRenderer(s_win.window, -1, 0);
    if (!s_win.renderer) {
        Host_WarnOnce(std::string("gs: no window renderer: ") + s_win.lib->GetError());
        GsWindow_Close();
        return false;
    }
    s_win.lib->RenderSetLogicalSize(s_win.renderer, width, height); // letterboxed, aspect kept
    if (fullscreen)
        ToggleFullscreen();
    return true;
}

void GsWindow_Close()
{
    if (s_win.texture)
        s_win.lib->DestroyTexture(s_win.texture);
    if (s_win.renderer)
        s_win.lib->DestroyRenderer(s_win.renderer);
    if (s_win.window) {
        s_win.lib->DestroyWindow(s_win.window);
        s_win.lib->QuitSubSystem(SDL_INIT_VIDEO);
    }
    s_win = Window{};
}

void GsWindow_Show(const GsPicture& picture)
{
    if (!s_win.renderer || picture.width <= 0 || picture.height <= 0)
        return;
    if (!s_win.texture || s_win.texW != picture.width || s_win.texH != picture.height) {
        if (s_win.texture)
            s_win.lib->DestroyTexture(s_win.texture);
        s_win.texture = s_win.lib->CreateTexture(s_win.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                          picture.width, picture.height);
        s_win.texW = picture.width;
        s_win.texH = picture.height;
        s_win.lib->RenderSetLogicalSize(s_win.renderer, picture.width, picture.height);
    }
    if (!s_win.texture)
        return;
    s_win.lib->UpdateTexture(s_win.texture, nullptr, picture.rgb.data(), picture.width * 3);
    s_win.lib->SetRenderDrawColor(s_win.renderer, 0, 0, 0, 255);
    s_win.lib->RenderClear(s_win.renderer);
    s_win.lib->RenderCopy(s_win.renderer, s_win.texture, nullptr, nullptr);
    s_win.lib->RenderPresent(s_win.renderer);
}

bool GsWindow_Poll()
{
    if (!s_win.window)
        return true;
    bool open = true;
    SDL_Event e;
    while (s_win.lib->PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            open = false;
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                ToggleFullscreen();
            else if (k == SDLK_F12)
                s_win.shot = true;
        }
    }
    return open;
}

bool GsWindow_TakeScreenshotRequest()
{
    bool s = s_win.shot;
    s_win.shot = false;
    return s;
}

#else // no SDL2: headless only

bool GsWindow_Open(int, int, int, bool) { return false; }
void GsWindow_Close() {}
void GsWindow_Show(const GsPicture&) {}
bool GsWindow_Poll() { return true; }
bool GsWindow_TakeScreenshotRequest() { return false; }

#endif
