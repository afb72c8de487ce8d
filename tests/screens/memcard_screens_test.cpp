// The memory-card screens' own rules: the save type of a game-data save by
// the front end's game mode, and the characters a typed save name keeps.
#include <gtest/gtest.h>

#include "Game/data/MemCardFlow.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ShMemCard.h"

namespace {

TEST(MemCardScreens, GameDataIsSavedAsTheFrontEndsModeSaves)
{
    struct Case {
        int mode;
        int type;
    } cases[] = {
        {kFrontEndModeNone, kSaveTypeRoster},        {kFrontEndModeExhibition, kSaveTypeRoster},
        {kFrontEndModeSeason, kSaveTypeSeason},      {kFrontEndModeLegacy, kSaveTypeLegacy},
        {kFrontEndModeLegacyB, kSaveTypeLegacy},     {kFrontEndModeTournament, kSaveTypeTournament},
        {kFrontEndModeNetwork, kSaveTypeRoster},     {kFrontEndModePractice, kSaveTypeRoster},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShMemCard_GameDataSaveType(c.mode), c.type) << c.mode;
}

TEST(MemCardScreens, TheSaveNameFilterIsTheFlowsOwn)
{
    for (uint32_t c = 0; c <= 0xFFFF; ++c)
        ASSERT_EQ(ShMemCard_IsSaveNameChar(ZkWChar(c)), MemCard_IsSaveNameChar(ZkWChar(c))) << c;
    EXPECT_EQ(ShMemCard_IsSaveNameChar(u'/'), 1);
    EXPECT_EQ(ShMemCard_IsSaveNameChar(u'*'), 0);
}

// Opening a list screen sets its operation and create row and waits for
// the device re-scan before taking input.
TEST(MemCardScreens, EachListScreenKnowsItsOperationAndCreateRow)
{
    struct Case {
        int operation;
        int createRow;
    } cases[] = {{kShMemCardLoad, 0},         {kShMemCardDelete, 0},        {kShMemCardSaveSettings, 1},
                 {kShMemCardPlayerExport, 1}, {kShMemCardSaveGameData, 1}, {7, 0}};
    for (const Case& c : cases) {
        ShMemCard_Open(c.operation);
        EXPECT_EQ(ShMemCard_GetOperation(), c.operation == 7 ? kShMemCardLoad : c.operation);
        EXPECT_EQ(ShMemCard_GetCreateRow(), c.createRow) << c.operation;
        EXPECT_EQ(ShMemCard_IsReady(), 0);
    }
}

} // namespace
