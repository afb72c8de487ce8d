#include "Platform/gs/gs_window.h"

#include "Platform/gs/gs_display.h"

#if defined(ZK_HAVE_SDL2)

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "Platform/host/host.h"

namespace {

struct Window {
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
    SDL_SetWindowFullscreen(s_win.window, s_win.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace

bool GsWindow_Open(int width, int height, int scale, bool fullscreen)
{
    if (s_win.window)
        return true;
    if (!HaveDisplay())
        return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Host_WarnOnce(std::string("gs: no window: ") + SDL_GetError());
        return false;
    }
    if (scale <= 0) {
        // Fit: the largest whole multiple that leaves room on the desktop.
        SDL_Rect usable;
        scale = 1;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            scale = std::max(1, std::min((usable.w * 9 / 10) / width, (usable.h * 9 / 10) / height));
    }
    s_win.window = SDL_CreateWindow("cbgame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                    height * scale, SDL_WINDOW_RESIZABLE);
    if (!s_win.window) {
        Host_WarnOnce(std::string("gs: no window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    s_win.renderer = SDL_CreateRenderer(s_win.window, -1, 0);
    if (!s_win.renderer) {
        Host_WarnOnce(std::string("gs: no window renderer: ") + SDL_GetError());
        GsWindow_Close();
        return false;
    }
    SDL_RenderSetLogicalSize(s_win.renderer, width, height); // letterboxed, aspect kept
    if (fullscreen)
        ToggleFullscreen();
    return true;
}

void GsWindow_Close()
{
    if (s_win.texture)
        SDL_DestroyTexture(s_win.texture);
    if (s_win.renderer)
        SDL_DestroyRenderer(s_win.renderer);
    if (s_win.window) {
        SDL_DestroyWindow(s_win.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    s_win = Window{};
}

void GsWindow_Show(const GsPicture& picture)
{
    if (!s_win.renderer || picture.width <= 0 || picture.height <= 0)
        return;
    if (!s_win.texture || s_win.texW != picture.width || s_win.texH != picture.height) {
        if (s_win.texture)
            SDL_DestroyTexture(s_win.texture);
        s_win.texture = SDL_CreateTexture(s_win.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                          picture.width, picture.height);
        s_win.texW = picture.width;
        s_win.texH = picture.height;
        SDL_RenderSetLogicalSize(s_win.renderer, picture.width, picture.height);
    }
    if (!s_win.texture)
        return;
    SDL_UpdateTexture(s_win.texture, nullptr, picture.rgb.data(), picture.width * 3);
    SDL_SetRenderDrawColor(s_win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s_win.renderer);
    SDL_RenderCopy(s_win.renderer, s_win.texture, nullptr, nullptr);
    SDL_RenderPresent(s_win.renderer);
}

bool GsWindow_Poll()
{
    if (!s_win.window)
        return true;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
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
