// The season score ticker. Armed by the referees at each restart and change
// of possession, it starts at a random moment of the next two minutes of the
// period, shows the day's other played games one after another (4 s each),
// then the first promotional line and up to two more (8 s each), and goes
// after 30 s. It shows in the period it was armed in.
#include "Game/arena/ScoreWire.h"

#include <algorithm>
#include <cmath>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Mode.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/Referees.h"

ScoreWireState g_ScoreWire;

namespace {

constexpr float kGameItemSeconds = 4.0f;
constexpr float kMessageSeconds = 8.0f;
constexpr float kSlideStep = 2.0f;
constexpr float kSlideHide = 16.0f;
constexpr int kMinutesPerPeriod = 45;
constexpr int kOvertimeSlot = 2;

const ZkWChar* const kMessages[kScoreWireMessages] = {
    u"Around the nation: scores from today's schedule",
    u"Stay with us for the second half",
    u"Conference standings after the game",
    u"Tonight: highlights from every game of the day",
    u"Vote for the player of the week",
    u"Next week: the rivalry games",
    u"The polls are out on Monday",
    u"Tournament bids are on the line",
    u"Catch the post-game show after the final buzzer",
    u"Coaches' corner at the half",
    u"The freshman of the year race heats up",
    u"Check your brackets",
    u"More college basketball coming up",
};

// The slots' places: x, and the row (0 the upper line, 1 the lower, 2 the
// name line under the statistics).
struct SlotPlace {
    float x;
    int row;
};
constexpr SlotPlace kSlotPlaces[kScoreWireSlots] = {{90, 0}, {90, 1}, {180, 0}, {180, 1},
                                                    {330, 0}, {330, 1}, {400, 0}, {400, 2}};
constexpr int kRowOffsets[3] = {4, 21, 24};

ScoreWireState& S() { return g_ScoreWire; }

bool IsSeasonGame() { return g_GameSettings.GameType == kGameTypeSeason; }

uint32_t NextRandom() { return uint32_t(ZkRandom_Next(&g_GameRandom)); }

int DayGameCount()
{
    const int n = Mode_GetDayGameCount(Mode_GetCurrentDay());
    return n < 0 ? 0 : (n > kScoreWireMaxDayGames ? kScoreWireMaxDayGames : n);
}

int Year(uint8_t stored) { return stored < 99 ? 2000 + stored : 1900 + stored; }

// The date as one number: the year, then the two other bytes in their
// stored order.
int32_t DateKey(const uint8_t* e) { return Year(e[5]) * 65536 + e[3] * 256 + e[4]; }

int StartMinutes(const uint8_t* e) { return e[6] * 60 + e[7]; }

// A record, three numbers only with ties.
void PrintRecord(ZkWChar* out, int wins, int losses, int ties)
{
    if (ties > 0)
        ZkWString_PrintfMax(out, kScoreWireSlotChars, u"(%d-%d-%d)", wins, losses, ties);
    else
        ZkWString_PrintfMax(out, kScoreWireSlotChars, u"(%d-%d)   ", wins, losses);
}

void PrintName(ZkWChar* out, int slot)
{
    const TeamRecord* team = Mode_GetTeam(slot);
    const ZkWChar* name = team && team->selectName ? team->selectName.Get() : u"";
    ZkWString_PrintfMax(out, kScoreWireSlotChars, u"%s", name);
}

// The star player's statistics line and his initial and name.
void PrintStar(ZkWChar* line, ZkWChar* name, int game)
{
    line[0] = name[0] = 0;
    const QuickResultStarLine* star = Mode_GetGameStarLine(game, 0);
    const PlayerRecord* p = star ? star->player.Get() : nullptr;
    if (!p)
        return;
    ZkWString_PrintfMax(line, kScoreWireSlotChars, u"%d PTS  %d-%d FG", star->points, star->fieldGoalsMade,
                        star->fieldGoalsAttempted);
    const ZkWChar* first = p->firstName ? p->firstName.Get() : u"";
    const ZkWChar* last = p->lastName ? p->lastName.Get() : u"";
    if (first[0])
        ZkWString_PrintfMax(name, kScoreWireSlotChars, u"%c. %s", first[0], last);
    else
        ZkWString_PrintfMax(name, kScoreWireSlotChars, u"%s", last);
}

void DrawStrip(float top, float bottom, uint32_t color, int blend)
{
    ZkMaterial m;
    ZkMaterial_Init(&m);
    ZkMaterial_SetBlendMode(&m, blend);
    ZkMaterial_SetDepthTest(&m, 0);
    ZkPrim_Begin(&m);
    ZkPrim_SetColor(color);
    ZkPrim_Vertex(0.0f, top, 1.0f);
    ZkPrim_Vertex(640.0f, top, 1.0f);
    ZkPrim_Vertex(0.0f, bottom, 1.0f);
    ZkPrim_LastVertex(640.0f, bottom, 1.0f);
    ZkPrim_End();
}

// The logo: the texture's upper half at x 0..128, its lower half beside it.
void DrawLogo(float barTop)
{
    ScoreWireState& s = S();
    if (!s.logo)
        return;
    ZkMaterial m;
    ZkMaterial_Init(&m);
    ZkMaterial_SetTexture(&m, s.logo);
    ZkMaterial_SetBlendMode(&m, 2);
    ZkMaterial_SetDepthTest(&m, 0);
    ZkPrim_Begin(&m);
    ZkPrim_SetColor(0x80808080u);
    for (int half = 0; half < 2; ++half) {
        const float x0 = 128.0f * float(half), v0 = 0.5f * float(half);
        ZkPrim_SetTexCoord(0.0f, v0);
        ZkPrim_Vertex(x0, barTop - 28.0f, 1.0f);
        ZkPrim_SetTexCoord(1.0f, v0);
        ZkPrim_Vertex(x0 + 128.0f, barTop - 28.0f, 1.0f);
        ZkPrim_SetTexCoord(0.0f, v0 + 0.5f);
        ZkPrim_Vertex(x0, barTop + 4.0f, 1.0f);
        ZkPrim_SetTexCoord(1.0f, v0 + 0.5f);
        ZkPrim_LastVertex(x0 + 128.0f, barTop + 4.0f, 1.0f);
    }
    ZkPrim_End();
}

} // namespace

void ScoreWire_Init()
{
    ScoreWireState& s = S();
    ZkMem_Set(&s, 0, sizeof s);
    s.font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    s.logo = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "sswire"));
    s.barTop = kScoreWireScreenBottom;
    Anim_TimerInit(&s.timer);
    Anim_TimerLink(&s.timer, nullptr);
    s.armingCounter = kScoreWireUnarmed;
}

void ScoreWire_Arm()
{
    ScoreWireState& s = S();
    // The second half only; the update shows it in the same half. Other
    // games never show it, and draw nothing from the game's generator.
    if (g_SimPeriod != 2 || !IsSeasonGame())
        return;
    s.startTime = s.timer.time + ZkRandom_NextFloat(&g_GameRandom) * kScoreWireStartDelay;
    s.visibleTime = 0.0f;
    s.armingCounter = kScoreWireArmed;
}

int ScoreWire_GameStatus(int game)
{
    const int day = Mode_GetCurrentDay();
    const uint8_t* e = Mode_GetScheduleGame(day, game);
    const uint8_t* own = Mode_GetScheduleGame(day, Mode_GetCurrentGame());
    if (!e || !own)
        return kScoreWireNotBegun;
    const int32_t date = DateKey(e), ownDate = DateKey(own);
    if (date < ownDate)
        return kScoreWireFinal;
    if (date > ownDate)
        return kScoreWireNotBegun;
    const int clock = StartMinutes(own) + g_SimPeriod * kMinutesPerPeriod;
    const int d = clock - StartMinutes(e);
    if (d < 0)
        return kScoreWireNotBegun;
    if (d <= 180)
        return d <= 45 ? 1 : (d + 44) / 45;
    if (d <= 225)
        return Mode_GetHomePeriodScore(day, game, kOvertimeSlot) > 0 ||
                       Mode_GetAwayPeriodScore(day, game, kOvertimeSlot) > 0
                   ? 5
                   : kScoreWireFinal;
    return kScoreWireFinal;
}

void ScoreWire_FillGame(int game, int status)
{
    ScoreWireState& s = S();
    const int day = Mode_GetCurrentDay();
    const int first = Mode_GetGameHomeSlot(day, game), second = Mode_GetGameAwaySlot(day, game);
    const int firstScore = Mode_GetHomeScore(day, game), secondScore = Mode_GetAwayScore(day, game);
    int rec[2][3] = {{Mode_CountWins(first), Mode_CountLosses(first), Mode_CountTies(first)},
                     {Mode_CountWins(second), Mode_CountLosses(second), Mode_CountTies(second)}};
    // Still under way on the ticker: its result is not in the records yet.
    if (status != kScoreWireFinal) {
        if (firstScore == secondScore) {
            --rec[0][2];
            --rec[1][2];
        } else {
            const int winner = firstScore > secondScore ? 0 : 1;
            --rec[winner][0];
            --rec[1 - winner][1];
        }
    }
    PrintRecord(s.slots[0], rec[1][0], rec[1][1], rec[1][2]);
    PrintRecord(s.slots[1], rec[0][0], rec[0][1], rec[0][2]);
    PrintName(s.slots[2], second);
    PrintName(s.slots[3], first);
    ZkWString_PrintfMax(s.slots[4], kScoreWireSlotChars, u"%d", secondScore);
    ZkWString_PrintfMax(s.slots[5], kScoreWireSlotChars, u"%d", firstScore);
    PrintStar(s.slots[6], s.slots[7], game);
}

void ScoreWire_NextItem()
{
    ScoreWireState& s = S();
    s.itemKind = kScoreWireItemGame;
    const int day = Mode_GetCurrentDay(), count = DayGameCount();
    while (s.gamesLeft > 0) {
        int r = int(NextRandom() % uint32_t(s.gamesLeft));
        int game = -1;
        for (int g = 0; g < count; ++g)
            if (!s.gameShown[g] && r-- == 0) {
                game = g;
                break;
            }
        if (game < 0) {
            s.gamesLeft = 0;
            break;
        }
        s.gameShown[game] = 1;
        --s.gamesLeft;
        const int status = ScoreWire_GameStatus(game);
        const uint8_t* e = Mode_GetScheduleGame(day, game);
        if (status != kScoreWireNotBegun && e && e[0] == kModeGamePlayed) {
            ScoreWire_FillGame(game, status);
            s.itemTimer = kGameItemSeconds;
            return;
        }
    }
    if (!s.firstLineShown) {
        s.itemKind = kScoreWireItemMessage;
        s.messageIndex = 0;
        s.itemTimer = kGameItemSeconds;
        s.firstLineShown = 1;
        return;
    }
    if (s.messagesAllowed > 0 && s.messagesLeft > 0) {
        int r = int(NextRandom() % uint32_t(s.messagesLeft));
        for (int m = 1; m < kScoreWireMessages; ++m)
            if (!s.messageShown[m] && r-- == 0) {
                s.messageShown[m] = 1;
                s.messageIndex = m;
                s.itemKind = kScoreWireItemMessage;
                --s.messagesLeft;
                --s.messagesAllowed;
                s.itemTimer = kMessageSeconds;
                return;
            }
    }
    s.itemTimer = 0.0f;
    s.active = 0;
}

void ScoreWire_Start()
{
    ScoreWireState& s = S();
    if (s.active || !IsSeasonGame())
        return;
    ZkMem_Set(s.messageShown, 0, sizeof s.messageShown);
    // Message 0 is shown first on its own: the others are drawn from 12.
    s.messagesLeft = kScoreWireMessages - 1;
    s.messagesAllowed = kScoreWireMessagesPerShowing;
    s.firstLineShown = 0;
    ZkMem_Set(s.gameShown, 0, sizeof s.gameShown);
    const int count = DayGameCount(), own = Mode_GetCurrentGame();
    s.gamesLeft = count;
    if (own >= 0 && own < count) {
        s.gameShown[own] = 1;
        --s.gamesLeft;
    }
    s.itemTimer = 0.0f;
    ScoreWire_NextItem();
    s.active = s.itemTimer != 0.0f ? 1 : 0;
    if (s.active)
        Overlay_CloseAll();
}

void ScoreWire_Update(float seconds)
{
    ScoreWireState& s = S();
    if (!IsSeasonGame())
        return;
    if (s.armingCounter == kScoreWireArmed && s.timer.time >= s.startTime) {
        ScoreWire_Start();
        ++s.armingCounter;
    }
    // The ticker shows in the half it is armed in: past it, it goes.
    if (g_SimPeriod > 2)
        s.active = 0;
    if (s.active) {
        s.visibleTime += seconds;
        if (s.visibleTime >= kScoreWireShowSeconds)
            s.active = 0;
    }
    s.slide = s.active ? std::min(s.slide + kSlideStep, kScoreWireSlideMax) : std::max(s.slide - kSlideStep, 0.0f);
    if (s.active) {
        const bool may = g_GameSettings.SettingsScoreWire && !g_GameFrozen && Overlay_CountOpen() == 0 &&
                         g_SimPeriod == 2 && Game_GetRunState() == kGameRunRunning;
        if (may) {
            s.itemTimer -= seconds;
            if (s.itemTimer < 0.0f)
                ScoreWire_NextItem();
        } else {
            s.slide = std::max(s.slide - kSlideHide, 0.0f);
        }
    }
    s.barTop = int32_t(std::floor(float(kScoreWireScreenBottom) - s.slide));
}

void ScoreWire_Draw()
{
    ScoreWireState& s = S();
    if (!IsSeasonGame() || s.slide == 0.0f || Game_GetRunState() != kGameRunRunning)
        return;
    ZkView saved, view;
    ZkView_CopyCurrent(&saved);
    ZkView_InitScreen(&view, 640.0f, 448.0f, 1.0f, 1000.0f);
    ZkView_Apply(&view);
    const float top = float(s.barTop);
    DrawStrip(top - 3.0f, top, 0x40FFEA75u, 2);
    DrawStrip(top, 448.0f, 0x80000000u, 0);
    DrawLogo(top);
    if (s.font) {
        ZkTextState t;
        ZkText_Init(&t);
        ZkText_SetFont(&t, s.font);
        ZkText_SetColor(&t, kScoreWireTextColor);
        ZkText_SetClipRect(&t, 0, 640, int16_t(s.barTop), 448);
        if (s.itemKind == kScoreWireItemGame) {
            for (int i = 0; i < kScoreWireSlots; ++i) {
                ZkText_SetPosition(&t, kSlotPlaces[i].x, top + float(kRowOffsets[kSlotPlaces[i].row]), 1.0f);
                ZkText_DrawW(&t, s.slots[i]);
            }
        } else {
            ZkText_SetClipRect(&t, 24, 616, int16_t(s.barTop), 448);
            ZkText_SetJustify(&t, kZkJustifyCentreOnPen);
            ZkText_SetPosition(&t, 320.0f, top + 4.0f, 1.0f);
            ZkText_DrawWrappedW(&t, ScoreWire_GetMessage(s.messageIndex));
        }
    }
    ZkView_Apply(&saved);
}

int ScoreWire_IsShown() { return S().active; }

void ScoreWire_Stop()
{
    ScoreWireState& s = S();
    s.active = 0;
    if (s.timer.flags & kAnimTimerValid)
        Anim_TimerUnlink(&s.timer);
}

const ZkWChar* ScoreWire_GetMessage(int index)
{
    return index >= 0 && index < kScoreWireMessages ? kMessages[index] : u"";
}
