// The season score ticker. Armed by the referees at each restart and change
// of possession, it starts at a random moment of the next two minutes of the
// period, shows the day's other played games one after another (4 s each),
// then the first promotional line and up to two more (8 s each), and goes
// after 30 s. It shows in the period it was armed in.
#include "Game/arena/ScoreWire.h"

#include <algorithm>
#include <cmath>

#include "Game/core/GameRandom.h"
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
#include "Game/sim/Referees.h"

// Runs the ticker as a small state machine on one shared record, which ScoreWire_Init must set up
// before the other calls. ScoreWire_Arm picks a start time; ScoreWire_Update compares it with the
// linked timer, calls ScoreWire_Start when it is reached, then counts the current item down and
// moves the bar. ScoreWire_NextItem chooses what comes next and leaves either filled text slots or
// a message index, which ScoreWire_Draw turns into picture without changing the state. The season
// and the running game are reached through two registered tables; without the game hooks the bar
// stays down.
ScoreWireState g_ScoreWire;

namespace {

constexpr float kGameItemSeconds = 4.0f;
constexpr float kMessageSeconds = 8.0f;
// Pixels per ScoreWire_Update call, not per second, so the bar's speed follows the call rate.
// Rising from 0 to 55 takes 28 calls: 27 steps reach 54 and the last is cut to 55.
constexpr float kSlideStep = 2.0f;
// Must stay larger than kSlideStep, because a suspended ticker first gains 2 and then loses 16 in
// the same call. From 55 the bar goes 39, 25, 11, 0.
constexpr float kSlideHide = 16.0f;
constexpr int kMinutesPerPeriod = 45;

// Entry 0 is the fixed opening line; the order of the rest does not matter, as they are drawn at
// random. A list shorter than kScoreWireMessages would compile and leave null entries at its end.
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
// Slots pair up as upper and lower line: 0 and 1 records, 2 and 3 names, 4 and 5 scores, 6 and 7
// the star. ScoreWire_FillGame relies on this order.
constexpr SlotPlace kSlotPlaces[kScoreWireSlots] = {{90, 0}, {90, 1}, {180, 0}, {180, 1},
                                                    {330, 0}, {330, 1}, {400, 0}, {400, 2}};
constexpr int kRowOffsets[3] = {4, 21, 24};

ScoreWireState& S() { return g_ScoreWire; }

bool IsSeasonGame() { return g_GameSettings.GameType == kGameTypeSeason; }

// Made unsigned so that the remainders taken from it cannot be negative. Each call advances the
// generator the game shares.
uint32_t NextRandom() { return uint32_t(ZkRandom_Next(&g_GameRandom)); }

// Only the pointers are kept, so a registered table must stay alive until it is replaced or set to
// null. Single entries may be null as well; the helpers below test each one.
const ScoreWireSeason* s_season;
const ScoreWireGameHooks* s_hooks;

int CurrentGame() { return s_season && s_season->currentGame ? s_season->currentGame() : -1; }

int DayGameCount()
{
    // The upper limit keeps every game index inside gameShown.
    const int n = s_season && s_season->dayGameCount ? s_season->dayGameCount() : 0;
    return n < 0 ? 0 : (n > kScoreWireMaxDayGames ? kScoreWireMaxDayGames : n);
}

bool ReadGame(int game, ScoreWireDayGame* out)
{
    // Cleared before the checks, so a failed read leaves zeros and null names rather than stack
    // contents. The -1 that CurrentGame gives without a season fails here too.
    ZkMem_Set(out, 0, sizeof *out);
    return s_season && s_season->readGame && game >= 0 && s_season->readGame(game, out) != 0;
}

bool GameRunning() { return s_hooks && s_hooks->running && s_hooks->running(); }
bool GameFrozen() { return s_hooks && s_hooks->frozen && s_hooks->frozen(); }
int OverlaysOpen() { return s_hooks && s_hooks->overlaysOpen ? s_hooks->overlaysOpen() : 0; }

// A record, three numbers only with ties.
void PrintRecord(ZkWChar* out, const int32_t* record)
{
    if (record[2] > 0)
        ZkWString_PrintfMax(out, kScoreWireSlotChars, u"(%d-%d-%d)", record[0], record[1], record[2]);
    else
        ZkWString_PrintfMax(out, kScoreWireSlotChars, u"(%d-%d)   ", record[0], record[1]);
}

void PrintName(ZkWChar* out, const ZkWChar* name)
{
    ZkWString_PrintfMax(out, kScoreWireSlotChars, u"%s", name ? name : u"");
}

// The star player's statistics line and his initial and name.
void PrintStar(ZkWChar* line, ZkWChar* name, const ScoreWireDayGame& g)
{
    // Emptied first, or the star of the game shown before would stay in the slots when this one
    // has none.
    line[0] = name[0] = 0;
    if (!g.hasStar)
        return;
    ZkWString_PrintfMax(line, kScoreWireSlotChars, u"%d PTS  %d-%d FG", g.starPoints, g.starMade, g.starAttempted);
    const ZkWChar* first = g.starFirst ? g.starFirst : u"";
    const ZkWChar* last = g.starLast ? g.starLast : u"";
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
    // The two halves join into a picture 256 wide and 32 high, standing 28 above the bar's top
    // edge and reaching 4 into it.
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
    // Needed after the clearing above: a zero counter means armed, and with a zero start time the
    // first season update would start the ticker.
    s.armingCounter = kScoreWireUnarmed;
}

void ScoreWire_Arm()
{
    ScoreWireState& s = S();
    // The second half only; the update shows it in the same half. Other
    // games never show it, and draw nothing from the game's generator.
    if (g_SimPeriod != 2 || !IsSeasonGame())
        return;
    // Arming again replaces an earlier start time. With the timer at 300 and a draw of 0.25 the
    // ticker is due at 330.
    s.startTime = s.timer.time + ZkRandom_NextFloat(&g_GameRandom) * kScoreWireStartDelay;
    s.visibleTime = 0.0f;
    s.armingCounter = kScoreWireArmed;
}

// Estimates how far another game has come by placing the own game on a clock of the day. Earlier
// dates are final and later ones not begun; on the same date the minutes since the other game's
// start decide. Values 1 to 5 lie between the two named states. A game that cannot be read counts
// as not begun.
int ScoreWire_GameStatus(int game)
{
    ScoreWireDayGame e, own;
    if (!ReadGame(game, &e) || !ReadGame(CurrentGame(), &own))
        return kScoreWireNotBegun;
    if (e.date < own.date)
        return kScoreWireFinal;
    if (e.date > own.date)
        return kScoreWireNotBegun;
    // An own start at 1200 minutes in period 2 gives 1290, so a game begun at 1170 is 120 minutes
    // old and gets status (120 + 44) / 45 = 3.
    const int clock = own.startMinutes + g_SimPeriod * kMinutesPerPeriod;
    const int d = clock - e.startMinutes;
    if (d < 0)
        return kScoreWireNotBegun;
    // The division rounds up, which would turn minute 0 into status 0, not begun; the first 45
    // minutes are therefore set to 1 directly. Minute 46 gives 2 and minute 180 gives 4.
    if (d <= 180)
        return d <= 45 ? 1 : (d + 44) / 45;
    if (d <= 225)
        return e.overtimeScored ? 5 : kScoreWireFinal;
    return kScoreWireFinal;
}

// Writes all eight slots for one game, the second side on the upper line and the first on the
// lower. If the game cannot be read, the slots keep their former text.
void ScoreWire_FillGame(int game, int status)
{
    ScoreWireState& s = S();
    ScoreWireDayGame g;
    if (!ReadGame(game, &g))
        return;
    int32_t rec[2][3];
    ZkMem_Copy(rec, g.record, sizeof rec);
    // Still under way on the ticker: its result is not in the records yet.
    if (status != kScoreWireFinal) {
        // The records read already count this game, so it is taken out again. At 70 to 60, records
        // of 12-3 and 8-6 become 11-3 and 8-5; a level score takes one tie from each side.
        if (g.score[0] == g.score[1]) {
            --rec[0][2];
            --rec[1][2];
        } else {
            const int winner = g.score[0] > g.score[1] ? 0 : 1;
            --rec[winner][0];
            --rec[1 - winner][1];
        }
    }
    PrintRecord(s.slots[0], rec[1]);
    PrintRecord(s.slots[1], rec[0]);
    PrintName(s.slots[2], g.name[1]);
    PrintName(s.slots[3], g.name[0]);
    ZkWString_PrintfMax(s.slots[4], kScoreWireSlotChars, u"%d", g.score[1]);
    ZkWString_PrintfMax(s.slots[5], kScoreWireSlotChars, u"%d", g.score[0]);
    PrintStar(s.slots[6], s.slots[7], g);
}

// Picks the next item in a fixed order of kinds: unshown games, the opening line, then the drawn
// messages. When nothing is left it clears both the timer and the active flag, and ScoreWire_Start
// reads the zero timer as nothing to show.
void ScoreWire_NextItem()
{
    ScoreWireState& s = S();
    s.itemKind = kScoreWireItemGame;
    const int count = DayGameCount();
    while (s.gamesLeft > 0) {
        // Picks the r-th game not yet shown. With games 0 to 2, game 1 marked and r = 1, game 0
        // lowers r to 0, game 1 is passed without counting, and game 2 is taken.
        int r = int(NextRandom() % uint32_t(s.gamesLeft));
        int game = -1;
        for (int g = 0; g < count; ++g)
            if (!s.gameShown[g] && r-- == 0) {
                game = g;
                break;
            }
        // Happens when gamesLeft exceeds the unmarked games, for instance after the day's count
        // shrank; ending the games here keeps the loop finite.
        if (game < 0) {
            s.gamesLeft = 0;
            break;
        }
        // Marked before it is tested, so a game that has not begun or was not played is used up
        // and the loop draws another.
        s.gameShown[game] = 1;
        --s.gamesLeft;
        const int status = ScoreWire_GameStatus(game);
        ScoreWireDayGame e;
        if (status != kScoreWireNotBegun && ReadGame(game, &e) && e.played) {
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
    // messagesLeft counts the unshown lines and is the divisor below, so it must be above zero;
    // messagesAllowed limits this showing.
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
    const int count = DayGameCount(), own = CurrentGame();
    s.gamesLeft = count;
    // The own game is marked as shown and left out of the count, which keeps gamesLeft equal to
    // the number of unmarked games.
    if (own >= 0 && own < count) {
        s.gameShown[own] = 1;
        --s.gamesLeft;
    }
    s.itemTimer = 0.0f;
    ScoreWire_NextItem();
    // Overlays are closed only when there is something to show. ScoreWire_Update holds the bar
    // down while one is open.
    s.active = s.itemTimer != 0.0f ? 1 : 0;
    if (s.active && s_hooks && s_hooks->closeOverlays)
        s_hooks->closeOverlays();
}

void ScoreWire_Update(float seconds)
{
    ScoreWireState& s = S();
    if (!IsSeasonGame())
        return;
    if (s.armingCounter == kScoreWireArmed && s.timer.time >= s.startTime) {
        ScoreWire_Start();
        // Moves the counter off the armed value even if nothing could be shown, so each arming
        // gives one attempt.
        ++s.armingCounter;
    }
    // The ticker shows in the half it is armed in: past it, it goes.
    if (g_SimPeriod > 2)
        s.active = 0;
    if (s.active) {
        // Runs on while the ticker is suspended, unlike the item timer below, so a pause uses up
        // showing time.
        s.visibleTime += seconds;
        if (s.visibleTime >= kScoreWireShowSeconds)
            s.active = 0;
    }
    s.slide = s.active ? std::min(s.slide + kSlideStep, kScoreWireSlideMax) : std::max(s.slide - kSlideStep, 0.0f);
    if (s.active) {
        const bool may = g_GameSettings.SettingsScoreWire && !GameFrozen() && OverlaysOpen() == 0 && g_SimPeriod == 2 &&
                         GameRunning();
        if (may) {
            s.itemTimer -= seconds;
            if (s.itemTimer < 0.0f)
                ScoreWire_NextItem();
        } else {
            s.slide = std::max(s.slide - kSlideHide, 0.0f);
        }
    }
    // Fully raised, the bar's top is 448 - 55 = 393; at rest it is the screen's bottom edge.
    s.barTop = int32_t(std::floor(float(kScoreWireScreenBottom) - s.slide));
}

void ScoreWire_Draw()
{
    ScoreWireState& s = S();
    // Tests the slide, not the active flag, so the bar is still drawn while it sinks after the
    // showing ends.
    if (!IsSeasonGame() || s.slide == 0.0f || !GameRunning())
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
        // Clipping at the bar's top and the screen's bottom lets the text come and go with the
        // bar.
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

void ScoreWire_SetSeason(const ScoreWireSeason* season) { s_season = season; }
void ScoreWire_SetGameHooks(const ScoreWireGameHooks* hooks) { s_hooks = hooks; }

int ScoreWire_IsShown() { return S().active; }

// Ends the showing at once and unlinks the timer; ScoreWire_Init links it again. The slide is left
// as it is.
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
