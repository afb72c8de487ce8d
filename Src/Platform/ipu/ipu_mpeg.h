// The platform MPEG library on the image-processing unit: an MPEG-1/2 video
// elementary stream decoded picture by picture into 16 x 16 RGBA macroblocks
// (1,024 bytes each, 16 rows of 16 pixels, the blocks row by row), the form
// the GS takes in one 16 x 16 image transfer.
//
// The stream is the caller's and is not copied: it must stay while the
// decoder lives. Any bytes may be given: a stream that is not MPEG video, or
// whose pictures are larger than the caller allows, ends in an error, never
// in a read outside the buffers.
#pragma once

#include <cstdint>

// The decoder record. Its first two words are the last decoded picture's
// width and height in pixels (0 before the first picture).
struct IpuMpeg {
    int32_t width, height;
    int32_t pictures;          // decoded so far
    int32_t state;             // IpuMpegState
    void* decoder;             // the host decoder, null when none
};

enum IpuMpegState : int32_t { kIpuMpegIdle = 0, kIpuMpegDecoding = 1, kIpuMpegEnded = 2, kIpuMpegFailed = 3 };

// Answers of IpuMpeg_GetPicture.
enum : int { kIpuMpegError = -1, kIpuMpegEnd = 0, kIpuMpegPicture = 1 };

// Once, before the first decoder: fixes the decoder's arithmetic to its
// portable form, so that every host decodes the same pixels.
int IpuMpeg_Init();

// 1, or 0 when no decoder could be made (the record is then idle).
int IpuMpeg_Create(IpuMpeg* mpeg, const void* stream, uint32_t bytes);
// The next picture in display order into `macroblocks` (`bytes` long), at
// most maxWidth x maxHeight pixels: kIpuMpegPicture, kIpuMpegEnd at the end
// of the stream, kIpuMpegError for a stream that is not video or a picture
// larger than allowed or than the buffer. After an end or an error every
// call answers the same.
int IpuMpeg_GetPicture(IpuMpeg* mpeg, void* macroblocks, uint32_t bytes, int maxWidth, int maxHeight);
// Back to the stream's start.
void IpuMpeg_Reset(IpuMpeg* mpeg);
void IpuMpeg_Delete(IpuMpeg* mpeg);

// The IPU's own reset (IPU_CTRL RST): nothing is left on the host.
void IpuMpeg_ResetUnit();
