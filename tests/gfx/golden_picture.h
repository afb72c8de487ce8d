// Pictures of the display compared with the golden ones beside the tests:
// the picture is written to the test's temporary folder, and a golden that
// is missing is written from it (the test is then skipped and says so).
#pragma once

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/gs/gs_display.h"

namespace goldentest {

inline uint64_t PixelHash(const std::vector<uint8_t>& rgb)
{
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : rgb)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

inline bool ReadPngPixels(const std::string& path, std::vector<uint8_t>* rgb)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    rgb->resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr) != 0;
}

// golden/ beside this header.
inline std::string GoldenDir()
{
    const std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/golden/";
}

// Compares the display's picture with golden/NAME.
#define EXPECT_GOLDEN_PICTURE(pic, name)                                                                     \
    do {                                                                                                     \
        const std::string golden_ = goldentest::GoldenDir() + (name);                                         \
        const std::string out_ = testing::TempDir() + (name);                                                \
        std::string error_;                                                                                  \
        ASSERT_TRUE(Gs_WritePng((pic), out_, &error_)) << error_;                                            \
        std::vector<uint8_t> want_;                                                                          \
        if (!goldentest::ReadPngPixels(golden_, &want_)) {                                                   \
            ASSERT_TRUE(Gs_WritePng((pic), golden_, &error_)) << error_;                                     \
            GTEST_SKIP() << "wrote the golden picture " << golden_;                                          \
        }                                                                                                    \
        EXPECT_EQ(goldentest::PixelHash((pic).rgb), goldentest::PixelHash(want_))                            \
            << "the picture is no longer " << golden_ << " (new one in " << out_ << ")";                    \
    } while (0)

} // namespace goldentest
