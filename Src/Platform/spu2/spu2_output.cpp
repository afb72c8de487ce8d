/*
 * Pulls mixed sound from Spu2_Mix at each vertical blank and passes the same frames to a WAV file,
 * an SDL audio queue, or both. Everything lives in the one s_out record: Spu2_StartOutput fills
 * it, Spu2_OnFields works from it and Spu2_StopOutput winds it up. The batch size comes either
 * from the blanks that passed or from how far the device's queue has drained. Stopping matters for
 * the file, whose header holds zero sizes until CloseWav rewrites it.
 */
#include "Platform/spu2/spu2.h"
#include "Platform/spu2/spu2_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Platform/gs/gs_display.h"
#include "Platform/host/host.h"
#include "Platform/host/host_game.h"
#include "Platform/host/host_sdl.h"

namespace {

// The device's own buffer: 256 frames (5.3 ms) behind the queue.
constexpr int kDeviceBufferFrames = 256;
// On the frames' clock a run faster than real time would grow the queue
// without end: beyond this many latencies the frames are not queued.
constexpr uint32_t kMaxQueueLatencies = 4;
// On the device's clock, at most this much is mixed at one blank.
constexpr int kMaxTopUpFrames = kSpu2SampleRate / 10;
// The header's first size field stores 36 plus the data bytes in 32 bits, so 4294967259 data bytes
// are the most it can express without wrapping.
constexpr uint32_t kMaxWavData = 0xFFFFFFFFu - 36;

// wavBytes counts sample bytes only, without the header, and stays at or below kMaxWavData. A
// device of 0 means none is open. The two vectors persist between blanks so that their storage is
// reused.
struct Output {
    bool running = false;
    Spu2OutputConfig config;
    FILE* wav = nullptr;
    uint32_t wavBytes = 0;
    uint64_t mixed = 0;
    std::vector<int16_t> buffer, scaled;
#if defined(ZK_HAVE_SDL2)
    const HostSdl* sdl = nullptr;
    SDL_AudioDeviceID device = 0;
#endif
};

Output s_out;

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// Does nothing without an open file, so repeated calls are harmless. Pass patch as true to put the
// final sizes in the header; the failed-write path passes false and leaves the header as it was.
void CloseWav(bool patch)
{
    if (!s_out.wav)
        return;
    bool ok = true;
    if (patch) {
        uint8_t header[kSpu2WavHeaderBytes];
        Spu2_MakeWavHeader(s_out.wavBytes, header);
        ok = std::fseek(s_out.wav, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, s_out.wav) == sizeof header;
    }
    // fclose stands before the && ok so that the file is closed even when patching failed. Its
    // result counts too, because buffered bytes may only reach the disk here.
    ok = std::fclose(s_out.wav) == 0 && ok;
    s_out.wav = nullptr;
    if (!ok) {
        Host_Warnf("audio: cannot write '%s'", s_out.config.wavPath.c_str());
        Host_SetExitCode(1);
    }
}

void WriteWav(const int16_t* samples, int frames)
{
    if (!s_out.wav)
        return;
    uint32_t bytes = uint32_t(frames) * 4;
    // Subtracting from the limit, rather than adding to wavBytes, keeps the test from wrapping. A
    // batch that does not fit is dropped whole, and the file is finished with what it already
    // holds.
    if (bytes > kMaxWavData - s_out.wavBytes) {
        Host_Warnf("audio: '%s' is full (4 GiB); the rest is not written", s_out.config.wavPath.c_str());
        CloseWav(true);
        return;
    }
    // Little-endian, whatever the host.
    std::vector<uint8_t> le(bytes);
    for (int i = 0; i < frames * 2; ++i)
        Put16(&le[size_t(i) * 2], uint16_t(samples[i]));
    if (std::fwrite(le.data(), 1, le.size(), s_out.wav) != le.size()) {
        Host_Warnf("audio: cannot write '%s'; the run ends here", s_out.config.wavPath.c_str());
        CloseWav(false);
        Host_EndRun(1);
        return;
    }
    s_out.wavBytes += bytes;
}

#if defined(ZK_HAVE_SDL2)

bool OpenDevice()
{
    s_out.sdl = HostSdl_Open();
    if (!s_out.sdl)
        return false;
    const HostSdl* sdl = s_out.sdl;
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Host_Warnf("audio: no sound: %s", sdl->GetError());
        s_out.sdl = nullptr;
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSpu2SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceBufferFrames;
    SDL_AudioSpec have{};
    const char* name = s_out.config.deviceName.empty() ? nullptr : s_out.config.deviceName.c_str();
    // No changes allowed: SDL converts to what the device takes.
    s_out.device = sdl->OpenAudioDevice(name, 0, &want, &have, 0);
    if (!s_out.device) {
        Host_Warnf("audio: cannot open the sound device%s%s: %s", name ? " " : "", name ? name : "", sdl->GetError());
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        s_out.sdl = nullptr;
        return false;
    }
    // SDL opens a device paused, so queued samples would stay unheard without this call.
    sdl->PauseAudioDevice(s_out.device, 0);
    return true;
}

void CloseDevice()
{
    if (!s_out.device)
        return;
    s_out.sdl->CloseAudioDevice(s_out.device);
    s_out.sdl->QuitSubSystem(SDL_INIT_AUDIO);
    s_out.device = 0;
    s_out.sdl = nullptr;
}

// SDL answers in bytes and a stereo 16-bit frame takes four: 4800 bytes are 1200 frames.
uint32_t QueuedFrames() { return s_out.device ? s_out.sdl->GetQueuedAudioSize(s_out.device) / 4 : 0; }

void QueueFrames(const int16_t* samples, int frames)
{
    if (!s_out.device)
        return;
    const int16_t* play = samples;
    // Full volume queues the mix untouched. Below it the product is computed as int, so even
    // -32768 * 99 fits, and the division brings it back into 16 bits: -32768 at 50 % gives -16384.
    if (s_out.config.volumePercent < 100) {
        s_out.scaled.resize(size_t(frames) * 2);
        for (int i = 0; i < frames * 2; ++i)
            s_out.scaled[size_t(i)] = int16_t(samples[i] * s_out.config.volumePercent / 100);
        play = s_out.scaled.data();
    }
    if (s_out.sdl->QueueAudio(s_out.device, play, uint32_t(frames) * 4) != 0)
        Host_Warnf("audio: the sound device refused its samples: %s", s_out.sdl->GetError());
}

#else

bool OpenDevice()
{
    Host_Warnf("audio: no sound device (built without SDL2)");
    return false;
}
void CloseDevice() {}
uint32_t QueuedFrames() { return 0; }
void QueueFrames(const int16_t*, int) {}

#endif

// 48 frames per millisecond: the default 25 ms gives 1200, and the clamped range of 5 to 500 ms
// gives 240 to 24000.
uint32_t LatencyFrames() { return uint32_t(s_out.config.latencyMs) * (kSpu2SampleRate / 1000); }

} // namespace

void Spu2_MakeWavHeader(uint32_t dataBytes, uint8_t out[kSpu2WavHeaderBytes])
{
    std::memcpy(out, "RIFF", 4);
    // This size leaves out the eight bytes of the tag and the field itself: 44 - 8 = 36, plus the
    // samples.
    Put32(out + 4, 36 + dataBytes);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    Put32(out + 16, 16);
    Put16(out + 20, 1); // PCM
    Put16(out + 22, 2);
    Put32(out + 24, kSpu2SampleRate);
    Put32(out + 28, kSpu2SampleRate * 4);
    Put16(out + 32, 4);
    Put16(out + 34, 16);
    std::memcpy(out + 36, "data", 4);
    Put32(out + 40, dataBytes);
}

bool Spu2_StartOutput(const Spu2OutputConfig& config)
{
    // Must precede the new config, since closing an earlier file may still warn with the old path.
    Spu2_StopOutput();
    s_out.config = config;
    s_out.config.volumePercent = std::clamp(config.volumePercent, 0, 100);
    s_out.config.latencyMs = std::clamp(config.latencyMs, 5, 500);
    s_out.mixed = 0;
    s_out.wavBytes = 0;
    if (!config.wavPath.empty()) {
        s_out.wav = std::fopen(config.wavPath.c_str(), "wb");
        uint8_t header[kSpu2WavHeaderBytes];
        // Reserves the header's 44 bytes so that samples can be appended straight after it.
        Spu2_MakeWavHeader(0, header);
        if (!s_out.wav || std::fwrite(header, 1, sizeof header, s_out.wav) != sizeof header) {
            Host_Warnf("audio: cannot write '%s'", config.wavPath.c_str());
            if (s_out.wav)
                std::fclose(s_out.wav);
            s_out.wav = nullptr;
            return false;
        }
    }
    bool device = config.device && OpenDevice();
    // Without a device the queue always reads 0, so the device's clock would mix a full latency at
    // each call, 1200 frames at 25 ms, instead of 800 per blank.
    if (!device)
        s_out.config.frameClock = true;
    // With neither output this stays false, yet the start still counts as a success.
    s_out.running = s_out.wav || device;
    return true;
}

void Spu2_StopOutput()
{
    CloseWav(true);
    CloseDevice();
    s_out.running = false;
}

void Spu2_StartOutputs()
{
    const HostOptions& o = Host_GetOptions();
    Spu2OutputConfig c;
    c.wavPath = o.audioWav;
    c.device = Gs_HasWindow() && !o.mute;
    c.deviceName = o.audioDevice;
    c.volumePercent = o.audioVolume;
    c.latencyMs = o.audioLatencyMs;
    c.frameClock = o.seed >= 0;
    if (!Spu2_StartOutput(c))
        Host_EndRun(1);
}

void Spu2_OnFields(int fields)
{
    if (!s_out.running || fields <= 0)
        return;
    uint32_t target = LatencyFrames();
    int frames;
    if (s_out.config.frameClock) {
        // The cap of 600 blanks limits one batch to 480000 frames, ten seconds of sound.
        frames = std::min(fields, 600) * kSpu2FramesPerField;
    } else {
        uint32_t queued = QueuedFrames();
        // Testing queued against target first keeps the unsigned difference from wrapping. With
        // 900 of 1200 frames queued, 300 are mixed, however many blanks passed.
        frames = queued >= target ? 0 : int(std::min<uint32_t>(target - queued, kMaxTopUpFrames));
    }
    if (frames == 0)
        return;
    s_out.buffer.resize(size_t(frames) * 2);
    Spu2_Mix(s_out.buffer.data(), frames);
    s_out.mixed += uint64_t(frames);
    WriteWav(s_out.buffer.data(), frames);
    // The file has its frames by now, so skipping the queue loses them for the device only. At 25
    // ms the limit is 4800 queued frames.
    if (!s_out.config.frameClock || QueuedFrames() <= kMaxQueueLatencies * target)
        QueueFrames(s_out.buffer.data(), frames);
}

bool Spu2_HasDevice()
{
#if defined(ZK_HAVE_SDL2)
    return s_out.device != 0;
#else
    return false;
#endif
}

uint32_t Spu2_GetQueuedFrames() { return QueuedFrames(); }

uint64_t Spu2_GetMixedFrames() { return s_out.mixed; }
