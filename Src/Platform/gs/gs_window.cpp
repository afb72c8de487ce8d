#include "Platform/gs/gs_window.h"

#include "Platform/gs/gs_display.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

int GsWindow_ChooseScale(int scale, int width, int height, int desktopW, int desktopH)
{
    if (scale > 0)
        return scale;
    if (width <= 0 || height <= 0 || desktopW <= 0 || desktopH <= 0)
        return 1;
    return std::max(1, std::min((desktopW * 9 / 10) / width, (desktopH * 9 / 10) / height));
}

GsWindowRect GsWindow_FitPicture(int outW, int outH, int picW, int picH)
{
    GsWindowRect r;
    if (outW <= 0 || outH <= 0 || picW <= 0 || picH <= 0)
        return r;
    // Compared as cross products: no rounding decides which side gets bars.
    int64_t wide = int64_t(outW) * picH, tall = int64_t(outH) * picW;
    if (wide == tall) {
        r.w = outW;
        r.h = outH;
    } else if (wide < tall) { // output narrower than the picture: bars above and below
        r.w = outW;
        r.h = int(int64_t(picH) * outW / picW);
        r.y = (outH - r.h) / 2;
    } else { // bars left and right
        r.h = outH;
        r.w = int(int64_t(picW) * outH / picH);
        r.x = (outW - r.w) / 2;
    }
    return r;
}

namespace {

// One RGB pixel as a texel word.
inline uint32_t Texel(const uint8_t* s, bool xrgb)
{
    return xrgb ? 0xFF000000u | uint32_t(s[2]) | uint32_t(s[1]) << 8 | uint32_t(s[0]) << 16
                : 0xFF000000u | uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16;
}

// R | G << 8 | B << 16 into B | G << 8 | R << 16.
inline uint32_t SwapRedBlue(uint32_t v) { return __builtin_bswap32(v) >> 8; }

template <bool Xrgb>
void ConvertRow(const uint8_t* s, uint32_t* d, int w)
{
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Four pixels from three words: the loads and shifts cost a third
        // of the byte-at-a-time loop's.
        for (; x + 4 <= w; x += 4, s += 12) {
            uint32_t w0, w1, w2;
            std::memcpy(&w0, s, 4);
            std::memcpy(&w1, s + 4, 4);
            std::memcpy(&w2, s + 8, 4);
            uint32_t p[4] = {w0 & 0xFFFFFF, w0 >> 24 | (w1 & 0xFFFF) << 8, w1 >> 16 | (w2 & 0xFF) << 16, w2 >> 8};
            for (int k = 0; k < 4; ++k)
                d[x + k] = 0xFF000000u | (Xrgb ? SwapRedBlue(p[k]) : p[k]);
        }
    }
    for (; x < w; ++x, s += 3)
        d[x] = Texel(s, Xrgb);
}

} // namespace

void GsWindow_ConvertPicture(const GsPicture& picture, GsWindowTexels order, void* pixels, int pitch)
{
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || picture.rgb.size() < size_t(w) * h * 3)
        return;
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = &picture.rgb[size_t(y) * w * 3];
        uint32_t* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * pitch);
        if (order == kGsWindowTexelsXrgb)
            ConvertRow<true>(s, d, w);
        else
            ConvertRow<false>(s, d, w);
    }
}

#if defined(ZK_HAVE_SDL2)

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "Platform/host/host.h"
#include "Platform/host/host_sdl.h"

namespace {

struct Window {
    const HostSdl* lib = nullptr; // while open
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888; // the texture's
    GsWindowTexels texels = kGsWindowTexelsXrgb;
    char rendererName[32] = {};
    bool shot = false;
    bool fullscreen = false;
};

Window s_win;

bool HaveDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A driver named outright (dummy, offscreen, kmsdrm) needs no display server.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (wl && *wl) || (driver && *driver);
}

void ToggleFullscreen()
{
    s_win.fullscreen = !s_win.fullscreen;
    s_win.lib->SetWindowFullscreen(s_win.window, s_win.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool IsConvertible(Uint32 f)
{
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ABGR8888 ||
           f == SDL_PIXELFORMAT_BGR888;
}

// The texture's format: the window's own where the renderer takes it (a
// software renderer then scales with a plain copy, no conversion), else the
// first one the renderer lists that the picture converts to.
void ChooseFormat()
{
    SDL_RendererInfo info;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (s_win.lib->GetRendererInfo(s_win.renderer, &info) == 0) {
        std::snprintf(s_win.rendererName, sizeof s_win.rendererName, "%s", info.name ? info.name : "");
        auto takes = [&](Uint32 f) {
            for (Uint32 i = 0; i < info.num_texture_formats; ++i)
                if (info.texture_formats[i] == f)
                    return true;
            return false;
        };
        Uint32 own = s_win.lib->GetWindowPixelFormat(s_win.window);
        if (IsConvertible(own) && takes(own)) {
            format = own;
        } else {
            for (Uint32 i = 0; i < info.num_texture_formats; ++i)
                if (IsConvertible(info.texture_formats[i])) {
                    format = info.texture_formats[i];
                    break;
                }
        }
    }
    s_win.format = format;
    s_win.texels = format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGR888 ? kGsWindowTexelsXbgr
                                                                                          : kGsWindowTexelsXrgb;
}

// A renderer the user chose by name (SDL_RENDER_DRIVER) is kept whatever it is.
bool RendererNamed()
{
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    return named && *named;
}

// An accelerated renderer whose GL rasterises on the processor (Mesa's
// llvmpipe or softpipe, as under a virtual X server) scales and uploads the
// picture through a second software pipeline: the software renderer's one
// scaling blit costs a fifth of it.
bool DrawsInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (s_win.lib->GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(s_win.lib->GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name)
        return false;
    const char* n = reinterpret_cast<const char*>(name);
    return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") || std::strstr(n, "Software Rasterizer");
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
    // SDL's software renderer draws into the window's own surface; left to
    // itself SDL would hand that surface to a GL texture every frame (chosen
    // as the video starts, hence set here).
    s_win.lib->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (s_win.lib->InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Host_WarnOnce(std::string("gs: no window: ") + s_win.lib->GetError());
        s_win.lib = nullptr;
        return false;
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (scale <= 0 && s_win.lib->GetDisplayUsableBounds(0, &usable) != 0)
        usable = SDL_Rect{0, 0, 0, 0};
    scale = GsWindow_ChooseScale(scale, width, height, usable.w, usable.h);
    s_win.window = s_win.lib->CreateWindow("cbgame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                           height * scale, SDL_WINDOW_RESIZABLE);
    if (!s_win.window) {
        Host_WarnOnce(std::string("gs: no window: ") + s_win.lib->GetError());
        s_win.lib->QuitSubSystem(SDL_INIT_VIDEO);
        s_win.lib = nullptr;
        return false;
    }
    // No vertical-blank wait here: the game paces itself on its own 60 Hz.
    s_win.renderer = s_win.lib->CreateRenderer(s_win.window, -1, SDL_RENDERER_ACCELERATED);
    if (s_win.renderer && !RendererNamed() && DrawsInSoftware(s_win.renderer)) {
        s_win.lib->DestroyRenderer(s_win.renderer);
        s_win.renderer = nullptr;
    }
    if (!s_win.renderer) {
        s_win.renderer = s_win.lib->CreateRenderer(s_win.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s_win.renderer) {
        Host_WarnOnce(std::string("gs: no window renderer: ") + s_win.lib->GetError());
        GsWindow_Close();
        return false;
    }
    ChooseFormat();
    // A console pixel stays a sharp square at any scale.
    s_win.lib->SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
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
    if (!s_win.renderer || picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() < size_t(picture.width) * picture.height * 3)
        return;
    if (!s_win.texture || s_win.texW != picture.width || s_win.texH != picture.height) {
        if (s_win.texture)
            s_win.lib->DestroyTexture(s_win.texture);
        s_win.texture = s_win.lib->CreateTexture(s_win.renderer, s_win.format, SDL_TEXTUREACCESS_STREAMING,
                                                 picture.width, picture.height);
        s_win.texW = picture.width;
        s_win.texH = picture.height;
        if (!s_win.texture) {
            Host_WarnOnce(std::string("gs: no window texture: ") + s_win.lib->GetError());
            return;
        }
        // The picture is opaque: its fourth byte must not blend.
        s_win.lib->SetTextureBlendMode(s_win.texture, SDL_BLENDMODE_NONE);
    }
    if (!s_win.texture)
        return;
    void* pixels = nullptr;
    int pitch = 0;
    if (s_win.lib->LockTexture(s_win.texture, nullptr, &pixels, &pitch) != 0 || !pixels ||
        pitch < picture.width * 4)
        return;
    GsWindow_ConvertPicture(picture, s_win.texels, pixels, pitch);
    s_win.lib->UnlockTexture(s_win.texture);

    int outW = 0, outH = 0;
    if (s_win.lib->GetRendererOutputSize(s_win.renderer, &outW, &outH) != 0)
        return;
    GsWindowRect fit = GsWindow_FitPicture(outW, outH, picture.width, picture.height);
    if (fit.w <= 0 || fit.h <= 0)
        return;
    // The bars are cleared only where there are bars.
    if (fit.w != outW || fit.h != outH) {
        s_win.lib->SetRenderDrawColor(s_win.renderer, 0, 0, 0, 255);
        s_win.lib->RenderClear(s_win.renderer);
    }
    SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
    s_win.lib->RenderCopy(s_win.renderer, s_win.texture, nullptr, &dst);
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

const char* GsWindow_GetRendererName() { return s_win.renderer ? s_win.rendererName : ""; }

bool GsWindow_ReadOutput(GsPicture* out)
{
    int w = 0, h = 0;
    if (!s_win.renderer || s_win.lib->GetRendererOutputSize(s_win.renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return false;
    out->width = w;
    out->height = h;
    out->rgb.assign(size_t(w) * h * 3, 0);
    return s_win.lib->RenderReadPixels(s_win.renderer, nullptr, SDL_PIXELFORMAT_RGB24, out->rgb.data(), w * 3) == 0;
}

#else // no SDL2: headless only

bool GsWindow_Open(int, int, int, bool) { return false; }
void GsWindow_Close() {}
void GsWindow_Show(const GsPicture&) {}
bool GsWindow_Poll() { return true; }
bool GsWindow_TakeScreenshotRequest() { return false; }
const char* GsWindow_GetRendererName() { return ""; }
bool GsWindow_ReadOutput(GsPicture*) { return false; }

#endif
