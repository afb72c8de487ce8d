// The image-processing unit's MPEG decoding, as the movie player calls it:
// any bytes as a video stream, its pictures decoded one after another into
// a macroblock buffer of exactly the player's size (640 x 448), and then
// from the start again after a reset. Every answer is a picture, the end or
// an error; a picture's sizes lie within the limits.
#include "fuzz_support.h"

#include <cstdlib>

#include "Platform/ipu/ipu_mpeg.h"

namespace {

constexpr int kMaxWidth = 640, kMaxHeight = 448;
constexpr uint32_t kBufferBytes = (kMaxWidth / 16) * (kMaxHeight / 16) * 1024;
// A stream's pictures followed per input: enough to reach the later ones of
// a short seed, few enough to keep an input quick.
constexpr int kMaxPictures = 8;

void DecodeAll(IpuMpeg* mpeg, uint8_t* buffer)
{
    for (int i = 0; i < kMaxPictures; ++i) {
        const int got = IpuMpeg_GetPicture(mpeg, buffer, kBufferBytes, kMaxWidth, kMaxHeight);
        if (got != kIpuMpegPicture) {
            if (got != kIpuMpegEnd && got != kIpuMpegError)
                fuzz::Fail("the decoder answered neither a picture, the end nor an error");
            if (IpuMpeg_GetPicture(mpeg, buffer, kBufferBytes, kMaxWidth, kMaxHeight) != got)
                fuzz::Fail("the decoder went on after its end or error");
            return;
        }
        if (mpeg->width <= 0 || mpeg->height <= 0 || mpeg->width > kMaxWidth || mpeg->height > kMaxHeight)
            fuzz::Fail("a picture's sizes lie outside the limits");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    static bool ready = IpuMpeg_Init() != 0;
    (void)ready;
    // Exactly the bytes given, so that a read past them is a finding.
    auto* stream = static_cast<uint8_t*>(std::malloc(size));
    auto* buffer = static_cast<uint8_t*>(std::malloc(kBufferBytes));
    for (size_t i = 0; i < size; ++i)
        stream[i] = data[i];
    IpuMpeg mpeg;
    if (IpuMpeg_Create(&mpeg, stream, uint32_t(size))) {
        DecodeAll(&mpeg, buffer);
        IpuMpeg_Reset(&mpeg);
        DecodeAll(&mpeg, buffer);
        IpuMpeg_Delete(&mpeg);
    }
    std::free(buffer);
    std::free(stream);
    return 0;
}
