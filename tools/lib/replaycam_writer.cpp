/*
 * Serialises replay cameras by appending fields one by one, low byte first, so the result does not
 * depend on struct padding or host byte order.
 */
#include "lib/replaycam_writer.h"

#include <cstring>

namespace {

void Put32(std::vector<uint8_t>* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out->push_back(uint8_t(v >> (8 * i)));
}

void PutFloat(std::vector<uint8_t>* out, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    Put32(out, v);
}

} // namespace

std::vector<uint8_t> ReplayCam_Write(const std::vector<SReplayCameraData>& cameras, uint32_t recordSize, int64_t count)
{
    std::vector<uint8_t> out;
    Put32(&out, recordSize);
    // A negative count means the real number of cameras. Another count changes just this header
    // word; every camera is still written.
    Put32(&out, uint32_t(count < 0 ? int64_t(cameras.size()) : count));
    for (const SReplayCameraData& c : cameras) {
        Put32(&out, c.type);
        Put32(&out, c.keepOffset);
        Put32(&out, 0);
        for (float f : c.lookOffset)
            PutFloat(&out, f);
        PutFloat(&out, c.zoom);
        for (float f : c.eyeOffset)
            PutFloat(&out, f);
        Put32(&out, 0);
    }
    return out;
}
