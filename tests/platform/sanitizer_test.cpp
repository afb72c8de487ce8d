// The sanitizer build reports every undefined conversion of a float to an
// integer it cannot hold, which GCC's undefined-behaviour checks leave out
// unless asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

#ifdef ZK_SANITIZE
// The value passes through memory, so that no conversion is folded away.
uint32_t ToUnsigned(float value)
{
    volatile float v = value;
    return uint32_t(v);
}

TEST(SanitizerBuildDeathTest, AFloatBeyondAnIntegersRangeIsReported)
{
    EXPECT_DEATH(ToUnsigned(std::numeric_limits<float>::infinity()), "outside the range of representable values");
    EXPECT_DEATH(ToUnsigned(5.0e9f), "outside the range of representable values");
    EXPECT_EQ(ToUnsigned(4.0e9f), 4000000000u);
}
#endif

} // namespace
