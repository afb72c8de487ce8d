// The MPEG library over libmpeg2: the host decodes what the IPU would, and
// the colour conversion (ITU-R BT.601, studio range) is done here in integer
// arithmetic, so that a picture's bytes are the same on every host.
#include "Platform/ipu/ipu_mpeg.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

extern "C" {
#include <mpeg2.h>
}

namespace {

// A frame buffer given to the decoder, with the sizes it was made for: a
// picture is read through the sizes of its own buffer, never through a
// sequence header that came after it.
struct FrameBuffer {
    std::unique_ptr<uint8_t[]> planes[3];
    int width, height, chromaWidth, chromaHeight;
};

// The decoder's three buffers, of the stream's one sequence.
constexpr size_t kMaxFrameBuffers = 3;

struct HostDecoder {
    mpeg2dec_t* dec;
    const uint8_t* begin;
    const uint8_t* end;
    bool fed;
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
};

// Three buffers of this sequence's sizes for the decoder; false when the
// stream has asked for too many or memory ran out.
bool GiveBuffers(HostDecoder* host, const mpeg2_sequence_t* s)
{
    for (int i = 0; i < 3; ++i) {
        if (host->buffers.size() >= kMaxFrameBuffers)
            return false;
        auto fb = std::unique_ptr<FrameBuffer>(new (std::nothrow) FrameBuffer{});
        if (!fb)
            return false;
        fb->width = int(s->width);
        fb->height = int(s->height);
        fb->chromaWidth = int(s->chroma_width);
        fb->chromaHeight = int(s->chroma_height);
        const size_t luma = size_t(fb->width) * size_t(fb->height);
        const size_t chroma = size_t(fb->chromaWidth) * size_t(fb->chromaHeight);
        fb->planes[0].reset(new (std::nothrow) uint8_t[luma]());
        fb->planes[1].reset(new (std::nothrow) uint8_t[chroma]());
        fb->planes[2].reset(new (std::nothrow) uint8_t[chroma]());
        if (!fb->planes[0] || !fb->planes[1] || !fb->planes[2])
            return false;
        uint8_t* planes[3] = {fb->planes[0].get(), fb->planes[1].get(), fb->planes[2].get()};
        mpeg2_set_buf(host->dec, planes, fb.get());
        host->buffers.push_back(std::move(fb));
    }
    return true;
}

// Bounds the parse of one picture: every call consumes input, so a stream
// ends long before this.
constexpr int kMaxParseSteps = 1 << 22;

uint8_t Clamp8(int v) { return uint8_t(std::clamp(v, 0, 255)); }

void ConvertPicture(const FrameBuffer& fb, int width, int height, uint8_t* out)
{
    const int cols = (width + 15) / 16, rows = (height + 15) / 16;
    const int cw = fb.chromaWidth, ch = fb.chromaHeight;
    const int w = fb.width, h = fb.height;
    const uint8_t* const luma = fb.planes[0].get();
    const uint8_t* const cb = fb.planes[1].get();
    const uint8_t* const cr = fb.planes[2].get();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            uint8_t* block = out + (size_t(row) * cols + col) * 1024;
            for (int py = 0; py < 16; ++py) {
                const int y = std::min(row * 16 + py, h - 1);
                const int cy = y * ch / h;
                for (int px = 0; px < 16; ++px) {
                    const int x = std::min(col * 16 + px, w - 1);
                    const int cx = x * cw / w;
                    const int c = int(luma[size_t(y) * w + x]) - 16;
                    const int d = int(cb[size_t(cy) * cw + cx]) - 128;
                    const int e = int(cr[size_t(cy) * cw + cx]) - 128;
                    uint8_t* p = block + (py * 16 + px) * 4;
                    p[0] = Clamp8((298 * c + 409 * e + 128) >> 8);
                    p[1] = Clamp8((298 * c - 100 * d - 208 * e + 128) >> 8);
                    p[2] = Clamp8((298 * c + 516 * d + 128) >> 8);
                    p[3] = 0x80;
                }
            }
        }
}

// A sequence the caller can show: coded sizes of whole macroblocks within
// the limits, chroma no larger than luma.
bool SequenceFits(const mpeg2_sequence_t* s, int maxWidth, int maxHeight, uint32_t bytes)
{
    if (s->width == 0 || s->height == 0 || s->chroma_width == 0 || s->chroma_height == 0)
        return false;
    if (s->chroma_width > s->width || s->chroma_height > s->height)
        return false;
    if (s->picture_width == 0 || s->picture_height == 0 || s->picture_width > s->width ||
        s->picture_height > s->height)
        return false;
    if (int64_t(s->picture_width) > maxWidth || int64_t(s->picture_height) > maxHeight)
        return false;
    // The coded sizes are the picture's rounded up to whole macroblocks
    // (pairs of them in height for field pictures), no more.
    if (int64_t(s->width) > (int64_t(maxWidth) + 15) / 16 * 16 ||
        int64_t(s->height) > (int64_t(maxHeight) + 31) / 32 * 32)
        return false;
    const uint64_t need = uint64_t((s->picture_width + 15) / 16) * ((s->picture_height + 15) / 16) * 1024;
    return need <= bytes;
}

} // namespace

int IpuMpeg_Init()
{
    // The plain C code paths: no host-specific SIMD with its own rounding.
    mpeg2_accel(0);
    return 1;
}

int IpuMpeg_Create(IpuMpeg* mpeg, const void* stream, uint32_t bytes)
{
    if (!mpeg)
        return 0;
    *mpeg = IpuMpeg{};
    if (!stream || bytes == 0)
        return 0;
    auto* host = new (std::nothrow) HostDecoder{};
    if (!host)
        return 0;
    host->dec = mpeg2_init();
    if (!host->dec) {
        delete host;
        return 0;
    }
    host->begin = static_cast<const uint8_t*>(stream);
    host->end = host->begin + bytes;
    mpeg->decoder = host;
    mpeg->state = kIpuMpegDecoding;
    return 1;
}

int IpuMpeg_GetPicture(IpuMpeg* mpeg, void* macroblocks, uint32_t bytes, int maxWidth, int maxHeight)
{
    if (!mpeg || !mpeg->decoder || mpeg->state == kIpuMpegFailed || !macroblocks)
        return kIpuMpegError;
    if (mpeg->state == kIpuMpegEnded)
        return kIpuMpegEnd;
    auto* host = static_cast<HostDecoder*>(mpeg->decoder);
    for (int step = 0; step < kMaxParseSteps; ++step) {
        const mpeg2_state_t state = mpeg2_parse(host->dec);
        const mpeg2_info_t* info = mpeg2_info(host->dec);
        switch (state) {
        case STATE_BUFFER:
            if (host->fed) {
                mpeg->state = kIpuMpegEnded;
                return kIpuMpegEnd;
            }
            // libmpeg2 only reads the buffer it is given.
            mpeg2_buffer(host->dec, const_cast<uint8_t*>(host->begin), const_cast<uint8_t*>(host->end));
            host->fed = true;
            break;
        case STATE_SEQUENCE:
        case STATE_SEQUENCE_MODIFIED:
        case STATE_SEQUENCE_REPEATED:
            // One sequence a stream: its headers may repeat, but a stream
            // whose sizes change, or that starts a second sequence, is not
            // one movie (the decoder's buffers are made once, for the first).
            if (!info->sequence || !SequenceFits(info->sequence, maxWidth, maxHeight, bytes) ||
                (state != STATE_SEQUENCE_REPEATED && (!host->buffers.empty() || !GiveBuffers(host, info->sequence)))) {
                mpeg->state = kIpuMpegFailed;
                return kIpuMpegError;
            }
            break;
        case STATE_PICTURE:
        case STATE_SLICE_1ST:
        case STATE_PICTURE_2ND:
            // A picture with no sequence header before it has no buffers to
            // be decoded into.
            if (host->buffers.empty() || !info->sequence) {
                mpeg->state = kIpuMpegFailed;
                return kIpuMpegError;
            }
            break;
        case STATE_SLICE:
        case STATE_END:
        case STATE_INVALID_END:
            // Only a picture in one of the buffers given above is shown: its
            // sizes are known.
            if (info->display_fbuf && info->sequence && info->display_fbuf->id) {
                const mpeg2_sequence_t* s = info->sequence;
                const auto* fb = static_cast<const FrameBuffer*>(info->display_fbuf->id);
                if (!SequenceFits(s, maxWidth, maxHeight, bytes) || int64_t(s->picture_width) > fb->width ||
                    int64_t(s->picture_height) > fb->height) {
                    mpeg->state = kIpuMpegFailed;
                    return kIpuMpegError;
                }
                mpeg->width = int32_t(s->picture_width);
                mpeg->height = int32_t(s->picture_height);
                ConvertPicture(*fb, mpeg->width, mpeg->height, static_cast<uint8_t*>(macroblocks));
                ++mpeg->pictures;
                return kIpuMpegPicture;
            }
            break;
        default:
            break;
        }
    }
    mpeg->state = kIpuMpegFailed;
    return kIpuMpegError;
}

void IpuMpeg_Reset(IpuMpeg* mpeg)
{
    if (!mpeg || !mpeg->decoder)
        return;
    auto* host = static_cast<HostDecoder*>(mpeg->decoder);
    // A decoder of its own again, so that the buffers of the last pass can go.
    mpeg2dec_t* fresh = mpeg2_init();
    if (!fresh) {
        mpeg->state = kIpuMpegFailed;
        return;
    }
    mpeg2_close(host->dec);
    host->dec = fresh;
    host->buffers.clear();
    host->fed = false;
    mpeg->width = mpeg->height = mpeg->pictures = 0;
    mpeg->state = kIpuMpegDecoding;
}

void IpuMpeg_Delete(IpuMpeg* mpeg)
{
    if (!mpeg)
        return;
    if (auto* host = static_cast<HostDecoder*>(mpeg->decoder)) {
        mpeg2_close(host->dec);
        delete host;
    }
    *mpeg = IpuMpeg{};
}

void IpuMpeg_ResetUnit() {}
