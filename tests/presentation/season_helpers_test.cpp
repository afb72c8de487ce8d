// The mode's option bytes, whose index is checked against their 28 bytes,
// and the conference tiers.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/data/DataTypes.h"
#include "Game/presentation/SeasonHelpers.h"

namespace {

TEST(SeasonHelpers, OptionBytesBeyondTheTwentyEightAreRefusedAndNothingIsWritten)
{
    std::memset(g_ModeOptionBytes, 0, sizeof g_ModeOptionBytes);
    EXPECT_EQ(Mode_SetOptionByte(0, 3), 1);
    EXPECT_EQ(Mode_SetOptionByte(27, 0x1FF), 1);   // the value's low byte
    EXPECT_EQ(Mode_GetOptionByte(0), 3);
    EXPECT_EQ(Mode_GetOptionByte(27), 0xFF);
    EXPECT_EQ(Mode_SetOptionByte(256 + 1, 9), 1) << "the index's low 8 bits";
    EXPECT_EQ(Mode_GetOptionByte(1), 9);
    uint8_t before[kModeOptionBytes];
    std::memcpy(before, g_ModeOptionBytes, sizeof before);
    for (int index : {28, 200, 255, -1})
        EXPECT_EQ(Mode_SetOptionByte(index, 0x55), 0) << index;
    EXPECT_EQ(std::memcmp(before, g_ModeOptionBytes, sizeof before), 0);
    EXPECT_EQ(Mode_GetOptionByte(28), 0);
}

TEST(SeasonHelpers, ConferenceBytesGiveTheirTiers)
{
    const int tiers[] = {1, 1, 0, 0, 2, 2, 2};
    for (int c = 0; c < 7; ++c) {
        TeamRecord team{};
        team.conference = uint8_t(c);
        EXPECT_EQ(Team_GetConferenceTier(&team), tiers[c]) << c;
    }
    TeamRecord team{};
    team.conference = 31;
    EXPECT_EQ(Team_GetConferenceTier(&team), 2);
}

} // namespace
