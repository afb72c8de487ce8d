// The memory-card flows on host cards: the boxes a user sees, the files on
// the card and the time the progress boxes stay up.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Game/core/GameLifecycle.h"
#include "Game/core/Input.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmemcard.h"
#include "Game/core/zkmultitap.h"
#include "Game/core/zkport.h"
#include "Game/shell/ShellKeyboard.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/MemCardFlow.h"
#include "Game/data/SaveImage.h"
#include "Game/online/GameOnline.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"
#include "Platform/mc/mc.h"
#include "Platform/pad/pad.h"

namespace fs = std::filesystem;

namespace {

constexpr char kDir[] = "ZOVIVO-24680";
constexpr uint64_t kFrameTicks = kEeTimerHz / 60;
alignas(128) uint8_t s_heap[6u << 20];
uint8_t s_icon[2000];

std::u16string Str(const ZkWChar* s) { return s ? std::u16string(s) : u"<null>"; }

// ---- The user in front of the boxes ----

struct Shown {
    std::u16string text;
    int answer;
    int frames;       // frames the box stayed up
};

std::vector<Shown> g_shown;
std::deque<int> g_answers;                  // the user's choices, in order
// Run every frame of every box: the box's number (from 0) and the frame.
std::function<void(size_t, int)> g_onFrame;

// Each frame advances the clock 1/60 s and runs the services. A box with
// buttons gives its update callback a few frames to close it, then the user
// answers (the next queued choice, else the first button); a box without
// buttons stays until its callback closes it.
int ScriptedBox(const ShellDialogLayout*, const ZkWChar* text, const ShellButton* buttons,
                ShellMessageBoxUpdate update, int, int, int, float)
{
    ShellMessageBox box{};
    ZkWString_CopyMax(box.text, text, kShellMessageLength - 1);
    box.buttons = buttons;
    const bool hasButtons = buttons && buttons[0].label && buttons[0].label[0];
    int frames = 0;
    bool closed = !update;
    while (update && frames < 100000) {
        if (!update(&box)) {
            closed = true;
            break;
        }
        if (hasButtons && frames >= 3)
            break;
        if (g_onFrame)
            g_onFrame(g_shown.size(), frames);
        Ee_AdvanceTimer(kFrameTicks);
        ZkLib_Service();
        ++frames;
    }
    int answer = -1;
    if (hasButtons) {
        int count = 0;
        while (buttons[count].label && buttons[count].label[0])
            ++count;
        if (update && closed)
            answer = buttons[box.selected >= 0 && box.selected < count ? box.selected : 0].value;
        else if (!g_answers.empty()) {
            answer = g_answers.front();
            g_answers.pop_front();
        } else {
            answer = buttons[0].value;
        }
    }
    g_shown.push_back({Str(text), answer, frames});
    return answer;
}

std::vector<std::u16string> Texts()
{
    std::vector<std::u16string> t;
    for (const Shown& s : g_shown)
        t.push_back(s.text);
    return t;
}

// The user takes the name the keyboard opens with: START at once.
int KeyboardGoesOn() { return 0; }
float KeyboardFrame() { return 1.0f / 60.0f; }
void KeyboardStep(float) {}
uint32_t KeyboardPad(int c) { return c == 0; }
uint32_t KeyboardStart(int c) { return c == 0 ? 1u << 3 : 0u; }
uint32_t KeyboardNone(int) { return 0; }
void KeyboardConsume(int, uint32_t) {}
void KeyboardShow() {}
const KeyboardServices kKeyboardAccepts = {KeyboardGoesOn, KeyboardFrame, KeyboardStep,    KeyboardPad, KeyboardNone,
                                           KeyboardStart,  KeyboardNone,  KeyboardConsume, KeyboardShow};

class MemCardFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "memcardflow_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        McHost_SetRoot(base + "/memcards");
        ASSERT_TRUE(McHost_InsertCard(0, 0));
        Ee_SetManualTimer(true);
        ZkTime_Init();
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkPort_Init();
        Pad_ResetHost();
        ZkMultitap_Init();
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        ZkMemCard_SetSaveDirectory(kDir);
        ZkMemCard_SetGameTitle("ICBL CB Q77");
        for (int i = 0; i < 3; ++i)
            ZkMemCard_SetIconFile(i, "MemCardIcon0.ico", s_icon, sizeof s_icon);
        ASSERT_EQ(ZkMemCard_Init(), 1);
        MemCard_Init();
        MemCard_SetMessageBoxFunction(ScriptedBox);
        Keyboard_SetServices(&kKeyboardAccepts);
        Settings_ResetGameSettings();
        Game_ResetSideStrategySettings();
        FrontEnd_SetGameMode(0);
        g_shown.clear();
        g_answers.clear();
        g_onFrame = nullptr;
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
        Frames(10);   // the card comes in
    }
    void TearDown() override
    {
        MemCard_Shutdown();
        Keyboard_SetServices(nullptr);
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree) << "the flows gave back what they took";
        ZkMemCard_Shutdown();
        ZkMultitap_Shutdown();
        Pad_ResetHost();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        Ee_SetManualTimer(false);
        McHost_Reset();
        fs::remove_all(base);
    }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Ee_AdvanceTimer(kFrameTicks);
            ZkLib_Service();
        }
    }

    // The card chosen and listed, as the memory-card screen does.
    void List()
    {
        MemCard_SelectFirstDevice();
        MemCard_ListSaves();
    }

    // The save row of a listed save (row r is entry r - 1).
    int FindRow(const std::u16string& name)
    {
        for (int i = 0; i < MemCard_GetSaveCount(); ++i)
            if (Str(MemCard_GetSaveEntry(i)->name) == name)
                return i + 1;
        return 0;
    }

    std::vector<std::u16string> Names()
    {
        std::vector<std::u16string> names;
        for (int i = 0; i < MemCard_GetSaveCount(); ++i)
            names.push_back(Str(MemCard_GetSaveEntry(i)->name));
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string OnCard(const std::string& save, int port = 0, int slot = 0)
    {
        std::ifstream in(McHost_GetCardDir(port, slot) + "/" + kDir + save + "/" + kDir + save,
                         std::ios::binary);
        if (!in)
            return "<missing>";
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // A save of the given size put straight onto the card folder.
    void PutSave(const std::string& save, const std::string& data, int port = 0, int slot = 0)
    {
        const std::string dir = McHost_GetCardDir(port, slot) + "/" + kDir + save;
        fs::create_directories(dir);
        std::ofstream(dir + "/" + kDir + save, std::ios::binary) << data;
        std::ofstream(dir + "/icon.sys", std::ios::binary) << std::string(964, 'i');
        McHost_Reset();
        ASSERT_TRUE(McHost_InsertCard(0, 0));
        Frames(12);
    }

    // A save's folder as a kill may leave it: the data file with these
    // contents, or none at all (nullptr), beside its icon description.
    void PutSaveFolder(const std::string& save, const std::string* data)
    {
        const std::string dir = McHost_GetCardDir(0, 0) + "/" + kDir + save;
        fs::create_directories(dir);
        if (data)
            std::ofstream(dir + "/" + kDir + save, std::ios::binary) << *data;
        std::ofstream(dir + "/icon.sys", std::ios::binary) << std::string(964, 'i');
        McHost_Reset();
        ASSERT_TRUE(McHost_InsertCard(0, 0));
        Frames(12);
    }

    std::string SettingsImage()
    {
        std::string image(kSaveSettingsImageSize, '\0');
        Save_PrepareSave(reinterpret_cast<uint8_t*>(image.data()), kSaveTypeSettings);
        return image;
    }

    std::string base;
    uint32_t heapFree = 0;
};

// ---- The list ----

TEST_F(MemCardFlow, TheListShowsTheGamesSavesWithTheirTypes)
{
    PutSave("Roster1", std::string(478198, 'r'));
    PutSave("Mine", SettingsImage());
    PutSave("Odd", std::string(1000, 'o'));
    List();
    ASSERT_EQ(MemCard_HasSaves(), 1);
    EXPECT_STREQ(MemCard_GetDeviceName(), "P0:");
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Mine", u"Odd", u"Roster1"}));
    const std::u16string title = Str(MemCard_GetTitleText());
    EXPECT_EQ(title.rfind(u"MEMORY CARD slot 1 [", 0), 0u) << std::string(title.begin(), title.end());
    for (int row = 0; row < 3; ++row) {
        const SaveListEntry* e = MemCard_GetSaveEntry(row);
        const std::u16string type = Str(e->typeText);
        const std::u16string name = Str(e->name);
        EXPECT_EQ(type, name == u"Roster1" ? u"Roster" : name == u"Mine" ? u"Settings" : u"Damaged") << row;
    }
    // The save screen's grid has the create row first.
    EXPECT_EQ(Str(MemCard_GetNameText(0, 1)), u"<create new save>");
    EXPECT_EQ(Str(MemCard_GetSizeText(0, 1)), u"");
    EXPECT_EQ(Str(MemCard_GetNameText(1, 1)), Str(MemCard_GetNameText(0, 0)));
    EXPECT_EQ(Str(MemCard_GetSizeText(0, 0)).find(u" KB"), Str(MemCard_GetSizeText(0, 0)).size() - 3);
    EXPECT_EQ(Str(MemCard_GetTypeText(3, 0)), u"");

    McHost_RemoveCard(0, 0);
    Frames(12);
    EXPECT_EQ(MemCard_HasSaves(), 0) << "a card pulled is forgotten";
    EXPECT_EQ(Str(MemCard_GetNameText(0, 0)), u"");
    MemCard_ListSaves();
    EXPECT_EQ(Str(MemCard_GetTitleText()), u"No Memory Card (PS2) inserted");
}

// The screens refresh their list when the counter moves: it starts at 0 (no
// card state taken yet) and moves with every device change and list taken,
// a card pulled included.
TEST_F(MemCardFlow, TheChangeCountMovesWithTheDeviceAndItsList)
{
    MemCard_Init();
    EXPECT_EQ(MemCard_GetChangeCount(), 0);
    List();
    const int listed = MemCard_GetChangeCount();
    EXPECT_GT(listed, 0);
    MemCard_ListSaves();
    const int again = MemCard_GetChangeCount();
    EXPECT_NE(again, listed) << "a list taken again";
    McHost_RemoveCard(0, 0);
    Frames(12);
    EXPECT_NE(MemCard_GetChangeCount(), again) << "a card pulled";
}

TEST(MemCardNames, EightySixCharactersMayNameASave)
{
    int allowed = 0;
    for (uint32_t c = 0; c <= 0xFFFF; ++c)
        allowed += MemCard_IsSaveNameChar(ZkWChar(c));
    EXPECT_EQ(allowed, 86);
    for (ZkWChar c : std::u16string(u"Az09 ()&_%\\/@#[]$;:'\"?!-+=,."))
        EXPECT_EQ(MemCard_IsSaveNameChar(c), 1) << char(c);
    for (ZkWChar c : std::u16string(u"*<>|~^`{}\t\u00e9"))
        EXPECT_EQ(MemCard_IsSaveNameChar(c), 0) << int(c);
}

TEST_F(MemCardFlow, DefaultNamesTakeTheSmallestFreeNumberAndFitTheCard)
{
    PutSave("Roster1", std::string(10, 'r'));
    PutSave("roster3", std::string(10, 'r'));
    List();
    ZkWChar name[32];
    MemCard_MakeDefaultName(name, u"Roster");
    EXPECT_EQ(Str(name), u"Roster2");
    // The card's names have at most 8 characters: the base gives way.
    MemCard_MakeDefaultName(name, u"Tournament");
    EXPECT_EQ(Str(name), u"Tournam1");
    PutSave("Tournam1", std::string(10, 't'));
    List();
    MemCard_MakeDefaultName(name, u"Tournament");
    EXPECT_EQ(Str(name), u"Tournam2");
}

// ---- Saving ----

TEST_F(MemCardFlow, ANewSaveIsNamedConfirmedWrittenAndListed)
{
    List();
    g_answers = {kMemCardButtonYes};
    MemCard_SaveGame(0, kSaveTypeSettings);
    ASSERT_EQ(g_shown.size(), 4u) << "question, two progress boxes, done";
    EXPECT_NE(g_shown[0].text.find(u"You are about to save Setting1 to memory card (PS2) in MEMORY CARD slot 1."),
              std::u16string::npos);
    EXPECT_EQ(g_shown[1].text, u"Saving Settings Setting1 to memory card (PS2) in MEMORY CARD slot 1. "
                               u"Do not remove memory card, reset, or power off.");
    EXPECT_GE(g_shown[1].frames + g_shown[2].frames, 180) << "the progress box stays at least 3 seconds";
    EXPECT_LT(g_shown[1].frames + g_shown[2].frames, 190) << "and then only until the card is done";
    EXPECT_EQ(g_shown[3].text, u"Successfully saved Settings Setting1 to memory card (PS2) in MEMORY CARD slot 1.");
    EXPECT_EQ(OnCard("Setting1").size(), kSaveSettingsImageSize);
    List();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Setting1"});
    EXPECT_GT(MemCardScreen_GetRefreshCount(), 0);

    // Declining makes nothing.
    g_shown.clear();
    g_answers = {kMemCardButtonNo};
    MemCard_SaveGame(0, kSaveTypeSettings);
    EXPECT_EQ(g_shown.size(), 1u);
    List();
    EXPECT_EQ(MemCard_GetSaveCount(), 1);
}

TEST_F(MemCardFlow, ATypedNameThatIsTakenInAnotherCaseIsRefused)
{
    PutSave("Mine", SettingsImage());
    List();
    Keyboard_SetNextEntry(u"mINE", 1);
    g_answers = {kMemCardButtonYes};
    MemCard_SaveGame(0, kSaveTypeSettings);
    ASSERT_EQ(g_shown.size(), 2u);
    EXPECT_EQ(g_shown[1].text, u"mINE already exists on memory card (PS2) in MEMORY CARD slot 1, Save failed.\n"
                               u"Press |CROSS| to continue.");
    // An entry the user leaves empty or cancels saves nothing.
    g_shown.clear();
    Keyboard_SetNextEntry(u"", 1);
    MemCard_SaveGame(0, kSaveTypeSettings);
    Keyboard_SetNextEntry(u"Other", 0);
    MemCard_SaveGame(0, kSaveTypeSettings);
    EXPECT_TRUE(g_shown.empty());
}

TEST_F(MemCardFlow, OverwritingWritesTheNewSaveBeforeTheOldOneGoes)
{
    const std::string old = SettingsImage();
    PutSave("Mine", old);
    List();
    g_GameSettings.SkillLevel = 2;
    const std::string fresh = SettingsImage();
    ASSERT_NE(fresh, old);

    // Another type is refused.
    MemCard_SaveGame(1, kSaveTypeSeason);
    EXPECT_EQ(Texts(), std::vector<std::u16string>{
                           u"Mine on memory card (PS2) in MEMORY CARD slot 1 is not a Season."});

    g_shown.clear();
    g_answers = {kMemCardButtonYes};
    MemCard_SaveGame(1, kSaveTypeSettings);
    ASSERT_FALSE(g_shown.empty());
    EXPECT_EQ(g_shown[0].text, u"Overwrite Mine on memory card (PS2) in MEMORY CARD slot 1?");
    EXPECT_EQ(g_shown.back().text, u"Successfully saved Settings Mine to memory card (PS2) in MEMORY CARD slot 1.");
    EXPECT_EQ(OnCard("Mine"), fresh);
    List();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Mine"}) << "the save written first is gone again";
}

// A leftover of an earlier interrupted overwrite of the same save (on a
// card that was not in at start-up) gives way to the new one.
TEST_F(MemCardFlow, AnOverwriteClearsWhatAnEarlierOneLeft)
{
    const std::string old = SettingsImage();
    PutSave("Mine", old);
    const std::string empty;
    PutSaveFolder("Mine~", &empty);
    List();
    g_GameSettings.SkillLevel = 2;
    const std::string fresh = SettingsImage();
    g_answers = {kMemCardButtonYes};
    MemCard_SaveGame(FindRow(u"Mine"), kSaveTypeSettings);
    ASSERT_FALSE(g_shown.empty());
    EXPECT_EQ(g_shown.back().text, u"Successfully saved Settings Mine to memory card (PS2) in MEMORY CARD slot 1.");
    EXPECT_EQ(OnCard("Mine"), fresh);
    List();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Mine"});
}

TEST_F(MemCardFlow, AnOverwriteWhoseWriteFailsKeepsTheOldSave)
{
    const std::string old = SettingsImage();
    PutSave("Mine", old);
    List();
    g_GameSettings.SkillLevel = 2;
    McHost_FailWritesAfter(0, 0, 3000);
    g_answers = {kMemCardButtonYes};
    MemCard_SaveGame(1, kSaveTypeSettings);
    EXPECT_EQ(g_shown.back().text,
              u"The memory card (PS2) in MEMORY CARD slot 1 was removed during use. Save failed.\n"
              u"Press |CROSS| to continue.");
    EXPECT_EQ(OnCard("Mine"), old);
    McHost_FailWritesAfter(0, 0, -1);
    List();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Mine"});

    // A card that fills up under the new save: told so, the old save kept.
    g_shown.clear();
    g_answers = {kMemCardButtonYes};
    g_onFrame = [](size_t box, int frame) {
        if (box == 1 && frame == 0)
            McHost_SetFull(0, 0, true);
    };
    MemCard_SaveGame(1, kSaveTypeSettings);
    g_onFrame = nullptr;
    McHost_SetFull(0, 0, false);
    EXPECT_EQ(g_shown.back().text, u"memory card (PS2) in MEMORY CARD slot 1 is full. Save failed.\n"
                                   u"Press |CROSS| to continue.");
    EXPECT_EQ(OnCard("Mine"), old);
}

TEST_F(MemCardFlow, ASaveThatDoesNotFitIsRefusedWithWhatIsMissing)
{
    List();
    McHost_SetFull(0, 0, true);
    Frames(12);
    List();
    MemCard_SaveGame(0, kSaveTypeLegacy);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].text.rfind(u"There is less than 4", 0), 0u);
    EXPECT_NE(g_shown[0].text.find(u"you need an additional 4"), std::u16string::npos);
}

TEST_F(MemCardFlow, ACardOfTheMostSavesWithoutRoomSaysSo)
{
    for (int i = 0; i < kMemCardMaxSaves; ++i) {
        const std::string save = "S" + std::to_string(i);
        const std::string dir = McHost_GetCardDir(0, 0) + "/" + kDir + save;
        fs::create_directories(dir);
        std::ofstream(dir + "/" + kDir + save, std::ios::binary) << "x";
    }
    McHost_Reset();
    ASSERT_TRUE(McHost_InsertCard(0, 0));
    McHost_SetFull(0, 0, true);
    Frames(12);
    List();
    ASSERT_EQ(MemCard_GetSaveCount(), kMemCardMaxSaves);
    MemCard_SaveGame(0, kSaveTypeSettings);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].text.rfind(u"You've reached the maximum number of saves.\n", 0), 0u);
}

TEST_F(MemCardFlow, ACardThatFillsUpWhileSavingIsReportedFull)
{
    List();
    g_answers = {kMemCardButtonYes};
    // Full from the first frame of the progress box on.
    g_onFrame = [](size_t box, int frame) {
        if (box == 1 && frame == 0)
            McHost_SetFull(0, 0, true);
    };
    MemCard_SaveGame(0, kSaveTypeRoster);
    g_onFrame = nullptr;
    EXPECT_EQ(g_shown.back().text, u"memory card (PS2) in MEMORY CARD slot 1 is full. Save failed.\n"
                                   u"Press |CROSS| to continue.");
}

// ---- What interrupted overwrites leave ----

// An overwrite of "Mine" writes the new save as "Mine~" first, then deletes
// "Mine", writes it again and deletes "Mine~". Whatever point a kill stops
// it at, the tidy-up leaves one good "Mine": the new one when it was written
// whole, else the old one. Saves no overwrite names are left alone, damaged
// or not.
TEST_F(MemCardFlow, TheTidyUpLeavesOneGoodSaveUnderItsOwnName)
{
    const std::string old = SettingsImage();
    g_GameSettings.SkillLevel = 2;
    const std::string fresh = SettingsImage();
    ASSERT_NE(old, fresh);
    const std::string empty;
    const std::string* none = nullptr;
    struct Case {
        const char* what;
        const std::string* mine;   // "Mine": its data, or no data file (none), or no save (missing)
        bool mineMissing;
        const std::string* temp;   // "Mine~"
        const std::string* expect;
    } cases[] = {
        {"the new save's folder made, no data yet", &old, false, none, &old},
        {"the new save's data file made, nothing in it", &old, false, &empty, &old},
        {"the new save written, the old one still there", &old, false, &fresh, &fresh},
        {"the old save's data gone", none, false, &fresh, &fresh},
        {"the old save gone", none, true, &fresh, &fresh},
        {"the old save's folder made again, nothing in it", &empty, false, &fresh, &fresh},
        {"the old save written again", &fresh, false, &fresh, &fresh},
        {"the new save's data deleted", &fresh, false, none, &fresh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        McHost_Reset();
        fs::remove_all(McHost_GetCardDir(0, 0));
        ASSERT_TRUE(McHost_InsertCard(0, 0));
        if (!c.mineMissing)
            PutSaveFolder("Mine", c.mine);
        PutSaveFolder("Mine~", c.temp);
        PutSave("Mine1", old);                                     // the user's own, by its default name
        PutSave("Odd", std::string(100, 'o'));                     // damaged, not an overwrite's
        PutSaveFolder("Empty", none);                              // damaged, not an overwrite's
        List();
        g_shown.clear();
        MemCard_TidyInterruptedOverwrites();
        List();
        EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Empty", u"Mine", u"Mine1", u"Odd"}));
        EXPECT_EQ(OnCard("Mine"), *c.expect);
        EXPECT_EQ(OnCard("Mine1"), old);
        for (const Shown& b : g_shown)
            EXPECT_EQ(b.text, u"Checking Memory Card (PS2) Devices") << "only the check's own text";
    }
}

// What the card folder holds: every path with its size, in order.
std::string CardSignature()
{
    std::vector<std::string> items;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(McHost_GetCardDir(0, 0), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code sizeError;
        const auto size = it->is_regular_file(sizeError) ? fs::file_size(it->path(), sizeError) : 0;
        items.push_back(it->path().string() + ":" + std::to_string(size));
    }
    std::sort(items.begin(), items.end());
    std::string out;
    for (const std::string& i : items)
        out += i + "\n";
    return out;
}

long g_serviceCalls = 0;
long g_killAtCall = -1;
std::vector<long> g_cardChanges;
std::string g_lastSignature;

void CountServiceCall()
{
    ++g_serviceCalls;
    if (g_killAtCall >= 0 && g_serviceCalls == g_killAtCall)
        kill(getpid(), SIGKILL);
    if (g_killAtCall < 0) {
        std::string now = CardSignature();
        if (now != g_lastSignature) {
            g_cardChanges.push_back(g_serviceCalls);
            g_lastSignature = std::move(now);
        }
    }
}

// A process killed at any step of an overwrite (in every frame that changes
// the card), then started again: after the
// start-up tidy-up the card holds one good save under its own name, the old
// or the new one.
TEST_F(MemCardFlow, AfterAKillAnywhereInAnOverwriteTheSaveKeepsItsName)
{
    const std::string old = SettingsImage();
    g_GameSettings.SkillLevel = 2;
    const std::string fresh = SettingsImage();
    auto start = [&] {
        McHost_Reset();
        fs::remove_all(McHost_GetCardDir(0, 0));
        ASSERT_TRUE(McHost_InsertCard(0, 0));
        PutSave("Mine", old);
        List();
        g_answers = {kMemCardButtonYes};
        g_serviceCalls = 0;
    };
    // A whole overwrite, noting the frames after which the card changed.
    start();
    g_killAtCall = -1;
    g_cardChanges.clear();
    g_lastSignature = CardSignature();
    ZkLib_AddFrameCallback(CountServiceCall);
    MemCard_SaveGame(1, kSaveTypeSettings);
    ZkLib_RemoveFrameCallback(CountServiceCall);
    ASSERT_EQ(OnCard("Mine"), fresh);
    ASSERT_GE(g_cardChanges.size(), 4u);
    // A kill in the frame of a change leaves the card as that frame made
    // it: one kill per change covers every state the card goes through.
    std::vector<long> kills = {1};
    kills.insert(kills.end(), g_cardChanges.begin(), g_cardChanges.end());
    int sawNew = 0, sawOld = 0;
    for (long at : kills) {
        start();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAtCall = at;
            ZkLib_AddFrameCallback(CountServiceCall);
            MemCard_SaveGame(1, kSaveTypeSettings);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "killed at frame " << at;
        McHost_Reset();
        ASSERT_TRUE(McHost_InsertCard(0, 0));
        Frames(12);
        List();
        MemCard_TidyInterruptedOverwrites();
        List();
        ASSERT_EQ(Names(), std::vector<std::u16string>{u"Mine"}) << "killed at frame " << at;
        const std::string mine = OnCard("Mine");
        ASSERT_TRUE(mine == old || mine == fresh) << "killed at frame " << at;
        (mine == fresh ? sawNew : sawOld)++;
    }
    EXPECT_GT(sawOld, 0) << "some kills came before the new save was whole";
    EXPECT_GT(sawNew, 0) << "and some after";
}

// ---- Loading ----

TEST_F(MemCardFlow, ASettingsSaveLoadsFromTheMainMenuOnly)
{
    g_GameSettings.SkillLevel = 2;
    g_GameSettings.OptVibration = 0;
    PutSave("Mine", SettingsImage());
    Settings_ResetGameSettings();
    g_ChallengeEnabled = 1;
    List();

    FrontEnd_SetGameMode(2);
    MemCard_LoadSave(0);
    EXPECT_EQ(Texts(), std::vector<std::u16string>{u"Cannot load Settings. Settings may only be loaded from the "
                                                   u"Main Menu Save/Load screen."});
    EXPECT_NE(g_GameSettings.SkillLevel, 2);

    g_shown.clear();
    FrontEnd_SetGameMode(0);
    MemCard_LoadSave(0);
    ASSERT_EQ(g_shown.size(), 2u);
    EXPECT_EQ(g_shown[0].text, u"Loading Settings Mine from memory card (PS2) in MEMORY CARD slot 1. "
                               u"Do not remove memory card, reset, or power off.");
    EXPECT_GE(g_shown[0].frames, 180);
    EXPECT_EQ(g_shown[1].text, u"Successfully loaded Settings Mine from memory card (PS2) in MEMORY CARD slot 1.");
    EXPECT_EQ(g_GameSettings.SkillLevel, 2);
    EXPECT_EQ(g_ChallengeEnabled, 0);
}

TEST_F(MemCardFlow, SavesThatCannotBeLoadedAreToldApart)
{
    std::string bad = SettingsImage();
    // A game speed past its table: the image is damaged.
    bad[4304 + 320] = 9;
    PutSave("Bad", bad);
    PutSave("Export", std::string(7030, 'e'));
    PutSave("Odd", std::string(100, 'o'));
    List();
    const GameSettings before = g_GameSettings;
    for (int i = 0; i < MemCard_GetSaveCount(); ++i)
        MemCard_LoadSave(i);
    std::vector<std::u16string> t = Texts();
    std::sort(t.begin(), t.end());
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], u"Bad on memory card (PS2) in MEMORY CARD slot 1 is damaged and cannot be loaded.");
    EXPECT_EQ(t[1], u"Export is a Player Export List and can only be loaded by PBL Q77.");
    EXPECT_EQ(t[2].rfind(u"Loading Settings Bad", 0), 0u);
    EXPECT_EQ(t[3], u"Odd on memory card (PS2) in MEMORY CARD slot 1 is damaged and cannot be loaded.");
    EXPECT_EQ(std::memcmp(&before, &g_GameSettings, sizeof before), 0) << "a damaged save changes nothing";
}

// A settings save changed on the card outside the program, by one bit that
// the image format would take as a different setting, is reported damaged
// and changes nothing: the card's error-detecting code no longer matches.
TEST_F(MemCardFlow, ASettingsSaveChangedOutsideTheProgramIsReportedDamaged)
{
    g_GameSettings.SkillLevel = 2;
    g_GameSettings.OptVibration = 0;
    List();
    g_answers = {kMemCardButtonYes};
    MemCard_SaveGame(0, kSaveTypeSettings);
    std::string image = OnCard("Setting1");
    ASSERT_EQ(image.size(), kSaveSettingsImageSize);

    // The first bit whose flip still loads, as other settings.
    auto loaded = [](const std::string& bytes) {
        Settings_ResetGameSettings();
        const bool ok = Save_LoadImage(reinterpret_cast<const uint8_t*>(bytes.data()), kSaveTypeSettings) != 0;
        return std::make_pair(ok, g_GameSettings);
    };
    const GameSettings saved = loaded(image).second;
    size_t bit = 0;
    for (; bit < image.size() * 8; ++bit) {
        std::string flipped = image;
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
        const auto [ok, settings] = loaded(flipped);
        if (ok && std::memcmp(&settings, &saved, sizeof saved) != 0)
            break;
    }
    ASSERT_LT(bit, image.size() * 8);
    {
        std::fstream f(McHost_GetCardDir(0, 0) + "/" + kDir + "Setting1/" + kDir + "Setting1",
                       std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(bit / 8));
        f.put(char(image[bit / 8] ^ (1 << (bit % 8))));
    }
    Settings_ResetGameSettings();
    const GameSettings before = g_GameSettings;
    McHost_Reset();
    ASSERT_TRUE(McHost_InsertCard(0, 0));
    Frames(12);
    List();
    g_shown.clear();
    MemCard_LoadSave(0);
    ASSERT_FALSE(g_shown.empty());
    EXPECT_EQ(g_shown.back().text, u"Setting1 on memory card (PS2) in MEMORY CARD slot 1 is damaged and cannot be loaded.");
    EXPECT_EQ(std::memcmp(&before, &g_GameSettings, sizeof before), 0) << "nothing of the changed save is taken";
}

// ---- Deleting ----

TEST_F(MemCardFlow, DeletingAsksShowsItsProgressAndTellsTheOutcome)
{
    PutSave("Mine", SettingsImage());
    List();
    g_answers = {kMemCardButtonYes};
    MemCard_DeleteSave(0);
    ASSERT_EQ(g_shown.size(), 3u);
    EXPECT_EQ(g_shown[0].text, u"Delete Mine from memory card (PS2) in MEMORY CARD slot 1?");
    EXPECT_EQ(g_shown[1].text, u"Deleting Mine from memory card (PS2) in MEMORY CARD slot 1. Do not remove "
                               u"memory card, reset, or power off.");
    EXPECT_GE(g_shown[1].frames, 180);
    EXPECT_EQ(g_shown[2].text, u"Deleted Mine from memory card (PS2) in MEMORY CARD slot 1 successfully.");
    EXPECT_EQ(OnCard("Mine"), "<missing>");

    // A card pulled while the question is open answers "No".
    PutSave("Two", SettingsImage());
    List();
    g_shown.clear();
    g_answers = {kMemCardButtonYes};
    g_onFrame = [](size_t box, int frame) {
        if (box == 0 && frame == 0)
            McHost_RemoveCard(0, 0);
    };
    MemCard_DeleteSave(0);
    g_onFrame = nullptr;
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].answer, kMemCardButtonNo);
    McHost_InsertCard(0, 0);
    Frames(12);
    EXPECT_EQ(OnCard("Two").size(), kSaveSettingsImageSize);
}

// ---- Formatting and the start-up check ----

TEST_F(MemCardFlow, AnUnformattedCardIsFormattedWhenTheUserAgrees)
{
    McHost_UnformatCard(0, 0);
    Frames(12);
    MemCard_SelectFirstDevice();
    g_answers = {kMemCardButtonNo};
    MemCard_ListSaves();
    EXPECT_EQ(MemCard_WasFormatDeclined(), 1);
    EXPECT_EQ(MemCardScreen_GetLeaveFlag(), 1);
    EXPECT_EQ(MemCard_GetDevice(), nullptr);
    MemCardScreen_SetLeaveFlag(0);

    g_shown.clear();
    MemCard_SelectFirstDevice();
    g_answers = {kMemCardButtonYes};
    MemCard_ListSaves();
    ASSERT_EQ(g_shown.size(), 3u);
    EXPECT_EQ(g_shown[0].text, u"memory card (PS2) in MEMORY CARD slot 1 is unformatted. Do you want to format?");
    EXPECT_EQ(g_shown[1].text.rfind(u"Formatting memory card (PS2) in MEMORY CARD slot 1.", 0), 0u);
    EXPECT_EQ(g_shown[2].text, u"Formatted memory card (PS2) in MEMORY CARD slot 1 successfully.");
    EXPECT_EQ(MemCard_HasSaves(), 1);
    EXPECT_EQ(MemCard_WasFormatDeclined(), 0);
}

// ---- The start-up check with the Shell's boxes ----

// The start-up check runs the Shell's own boxes on the real clock, with the
// user's pad (controller 0) pressing a pattern of buttons, one entry per box
// frame, over and over. The display is unpaced: the boxes pace themselves.
struct BootRun {
    long frames = 0;        // frames the boxes handed to the display
    float seconds = 0.0f;
    bool rescued = false;   // the card had to be freed for the check to end
};

std::vector<uint32_t> g_pattern;
size_t g_patternAt = 0;
long g_quitAtFrame = -1;
float g_rescueAt = 0.0f;
bool g_rescued = false;
long g_bootFrames0 = 0;

constexpr uint32_t kPadRight = 1u << 5;
constexpr uint32_t kPadCross = 1u << 14;
// RIGHT moves a No/Yes question to "Yes" and CROSS, in the same frame,
// picks it; an OK box takes the CROSS.
const std::vector<uint32_t> kAnswerYes = {0, kPadRight | kPadCross};

void PlayPattern()
{
    if (!g_pattern.empty())
        Input_SetLocalButtons(0, 1, g_pattern[g_patternAt++ % g_pattern.size()]);
    if (g_quitAtFrame >= 0 && Host_GetPresentedFrames() - g_bootFrames0 >= g_quitAtFrame)
        g_ZkLibState.quitRequest = 1;
    // A check that never ends on its own is ended here, by a card with room:
    // the test then fails, but does not hang.
    if (!g_rescued && ZkTime_GetSeconds() > g_rescueAt) {
        g_rescued = true;
        McHost_SetFull(0, 0, false);
        McHost_Reset();
        fs::remove_all(McHost_GetCardDir(0, 0));
        McHost_InsertCard(0, 0);
    }
}

// With `padsAnswer` a pad script plays (one that drives no pad: the pattern
// stands for its buttons), so that the questions are put to the pads;
// without it nobody is at the pads, as in a headless run without a script.
BootRun RunBootCheck(std::vector<uint32_t> pattern, long quitAtFrame = -1, bool padsAnswer = true)
{
    Input_Init();
    if (padsAnswer)
        Pad_PlayScript(PadScript{});
    g_pattern = std::move(pattern);
    g_patternAt = 0;
    g_quitAtFrame = quitAtFrame;
    g_rescued = false;
    const bool paced = Host_GetOptions().paced;
    Host_GetOptions().paced = false;
    // The clock carries on forward from the manual one: the card driver's
    // poll times stay in order.
    Ee_SetManualTimer(false);
    g_rescueAt = ZkTime_GetSeconds() + 20.0f;
    ZkLib_AddFrameCallback(PlayPattern);
    g_bootFrames0 = Host_GetPresentedFrames();
    const float start = ZkTime_GetSeconds();
    MemCard_CheckAtBoot();
    BootRun run;
    run.seconds = ZkTime_GetSeconds() - start;
    run.frames = Host_GetPresentedFrames() - g_bootFrames0;
    run.rescued = g_rescued;
    ZkLib_RemoveFrameCallback(PlayPattern);
    Pad_ClearScript();
    g_ZkLibState.quitRequest = 0;
    Ee_SetManualTimer(true);
    Host_GetOptions().paced = paced;
    Input_Init();
    return run;
}

// The settings save comes in at start-up, after the card is tidied: here
// an overwrite of it was killed once its new save was whole and the old one
// gone, and the new save takes its name again first.
TEST_F(MemCardFlow, AtStartUpTheFirstSettingsSaveIsLoaded)
{
    g_GameSettings.SkillLevel = 2;
    const std::string empty;
    PutSaveFolder("Mine", &empty);
    PutSave("Mine~", SettingsImage());
    Settings_ResetGameSettings();
    const BootRun run = RunBootCheck({0, kPadCross});
    EXPECT_EQ(g_GameSettings.SkillLevel, 2);
    EXPECT_GE(run.seconds, 3.0f) << "the load's progress box";
    EXPECT_LT(run.frames, 6 * 60);
    EXPECT_FALSE(run.rescued);
    EXPECT_EQ(MemCard_GetDevice(), nullptr) << "released after the check";
    Frames(12);
    List();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Mine"});
}

// Each question the start-up check can ask is answered from the pads, and
// the boxes hand frames to the display at its rate (not as fast as the host
// can go) while they wait: a card that is full, unformatted, holds a huge
// file or a crowded folder. Huge and crowded folders are answered from
// sizes and counts, never by reading their contents.
TEST_F(MemCardFlow, StartUpQuestionsAreAnsweredFromThePads)
{
    const std::string card = McHost_GetCardDir(0, 0);
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"a full card", [] { McHost_SetFull(0, 0, true); }},
        {"an unformatted card", [] { McHost_UnformatCard(0, 0); }},
        {"a 64 MiB file", [&] {
             std::ofstream(card + "/big").put('b');
             fs::resize_file(fs::path(card) / "big", 64ull << 20);
         }},
        {"a 4 GiB file", [&] {
             std::ofstream(card + "/huge").put('h');
             fs::resize_file(fs::path(card) / "huge", 4ull << 30);
         }},
        {"20,000 files", [&] {
             for (int i = 0; i < 20000; ++i)
                 std::ofstream(card + "/f" + std::to_string(i)).put('x');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        McHost_Reset();
        fs::remove_all(card);
        ASSERT_TRUE(McHost_InsertCard(0, 0));
        c.arrange();
        ASSERT_TRUE(McHost_InsertCard(0, 0)); // seen anew as it now is
        Frames(30);
        const BootRun run = RunBootCheck(kAnswerYes);
        EXPECT_FALSE(run.rescued) << "the question was never answered";
        EXPECT_GT(run.frames, 0) << "the boxes hand frames to the display";
        if (std::string(c.what) != "an unformatted card") {
            EXPECT_GE(run.seconds, 1.9f) << "the check box waits its 2 seconds on the display";
        }
        EXPECT_LE(run.frames, long(run.seconds * 60.0f) + 10) << "no faster than the display's fields";
        EXPECT_LT(run.frames, 4 * 60) << "one check and one answer";
        EXPECT_EQ(MemCard_GetDevice(), nullptr);
    }
    // The unformatted card's question was "format it?", and the pad said yes.
    McHost_Reset();
    fs::remove_all(card);
    ASSERT_TRUE(McHost_InsertCard(0, 0));
    McHost_UnformatCard(0, 0);
    ASSERT_TRUE(McHost_InsertCard(0, 0));
    Frames(30);
    ASSERT_FALSE(RunBootCheck(kAnswerYes).rescued);
    Frames(30);
    MemCard_SelectFirstDevice();
    ASSERT_NE(MemCard_GetDevice(), nullptr);
    EXPECT_NE(ZkFile_GetDeviceStatus(MemCard_GetDevice()), 0u) << "formatted at the user's word";
    MemCard_ReleaseDevice();
}

// A question nobody answers ends with the run: the quit request (the
// window, or --frames reached) closes the box after its frame.
TEST_F(MemCardFlow, AnUnansweredStartUpQuestionEndsWithTheQuitRequest)
{
    McHost_SetFull(0, 0, true);
    Frames(12);
    const BootRun run = RunBootCheck({}, 150);
    EXPECT_FALSE(run.rescued);
    EXPECT_GE(run.frames, 150);
    EXPECT_LE(run.frames, 152);
}

// With nobody at the pads each start-up question takes its safe answer at
// once, the one that goes on without saving: a full card is used as it is,
// an unformatted one is not formatted, and no card is no reason to wait.
TEST_F(MemCardFlow, WithNobodyAtThePadsTheStartUpQuestionsTakeTheirSafeAnswers)
{
    const std::string card = McHost_GetCardDir(0, 0);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool formattedAfter;
    };
    const Case cases[] = {
        {"a full card", [] { McHost_SetFull(0, 0, true); }, true},
        {"an unformatted card", [] { McHost_UnformatCard(0, 0); }, false},
        {"no card", [] { McHost_RemoveCard(0, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        McHost_Reset();
        fs::remove_all(card);
        ASSERT_TRUE(McHost_InsertCard(0, 0));
        c.arrange();
        Frames(30);
        // A pattern that would say "Yes" to everything, were anyone asked.
        const BootRun run = RunBootCheck(kAnswerYes, -1, false);
        EXPECT_FALSE(run.rescued) << "a question waited for an answer";
        EXPECT_LT(run.frames, 3 * 60) << "the checking box, then no waiting";
        EXPECT_EQ(MemCard_GetDevice(), nullptr);
        McHost_SetFull(0, 0, false);
        Frames(30);
        MemCard_SelectFirstDevice();
        if (MemCard_GetDevice()) {
            EXPECT_EQ(ZkFile_GetDeviceStatus(MemCard_GetDevice()) != 0, c.formattedAfter);
        }
        MemCard_ReleaseDevice();
    }
}

// The start-up questions stay open until a card with room comes in, and then
// close as "Yes".
TEST_F(MemCardFlow, AStartUpQuestionClosesWhenACardWithRoomComesIn)
{
    McHost_RemoveCard(0, 0);
    Frames(20);
    MemCard_ReleaseDevice();
    ShellMessageBox box{};
    int frames = 0;
    while (MemCard_SpaceBoxUpdate(&box) && frames < 200) {
        if (frames == 30)
            McHost_InsertCard(0, 0);
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 60);
    EXPECT_EQ(box.selected, 1) << "closed as \"Yes\"";
}

} // namespace
