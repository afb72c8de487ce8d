// The commentator and the colour commentary.
#include "Game/audio/Commentary.h"

#include "Game/audio/AudioServices.h"
#include "Game/audio/CrowdState.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/PaAnnouncer.h"
#include "Game/audio/SpecialLines.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

namespace {

constexpr float kStartDeadline = 2.5f;
// Seconds after the latest cue during which it is still worth talking about.
constexpr float kCueLifetime = 5.0f;
constexpr int32_t kChannelCommentary = 1;
constexpr int32_t kFoulOutOfBounds = 10;
constexpr int32_t kOutOfBoundsBlock = 4;
constexpr uint32_t kFoulTypeMask = 0x1Fu;
constexpr int kVariantFallback = 999;

// Lines of the game's introduction.
enum : int32_t {
    kLineConferenceTournament = 55606,
    kLineArena = 598,
    kLineExhibition = 687,
};

Commentary s_commentary;
ColorCommentary s_color;
// Outside the zeroed records: the event log links it while it is listed.
EventListener s_listener = {ColorCommentary_Collect, nullptr};

// Game types without a commentator. The second one still runs the colour commentary's event
// collection; see Commentary_Init.
bool Silenced()
{
    const int32_t type = g_GameSettings.GameType;
    return type == kGameTypePractice || type == kGameTypeRidOva;
}

// Also guarantees that the banks pointer was set by Commentary_Init, on condition that the caller
// passed one.
bool Ready() { return s_commentary.started && !Silenced() && Speech_GetStatus() == kSpeechLoaded; }

SpeechPlayer* Player() { return &s_commentary.player; }

int Draw(int count) { return count > 0 ? int(ZkRandom_NextGlobal() % uint64_t(count)) : 0; }

// ---- the speech player's hooks ----

int ChooseMood(int) { return Cwd_GetGameSituation() > 0.5f ? 1 : 0; }

int ChooseVariant(int line, int category, int)
{
    // Margin lines take their variant from the score margin's class and skip the played marks.
    if (line >= kMarginLinesFirst && line <= kMarginLinesLast)
        return SpecialLine_MarginClass(line);
    if (const SpecialLine* special = Commentary_FindSpecialLine(line))
        return special->handler(line, 0, category);
    SpeechBank* lines = s_commentary.banks ? s_commentary.banks[kSpeechBankLines] : nullptr;
    int count = 0;
    const uint16_t* list = nullptr;
    if (!SpeechBank_GetVariants(lines, line, category, &count, &list) || count <= 0) {
        // Nothing recorded in this category: the other one is tried. The marks below are then kept
        // under the category that was found.
        category = category == 0 ? 1 : 0;
        if (!SpeechBank_GetVariants(lines, line, category, &count, &list) || count <= 0)
            return 1;
    }
    // Without a list the variants are numbered from 1.
    auto variantAt = [list](int i) { return list ? int(list[i]) : i + 1; };
    // Each variant once before any repeats.
    for (int i = 0; i < count; ++i) {
        const int v = variantAt(i);
        if (!SpeechBank_IsPlayed(lines, line, category, v)) {
            SpeechBank_MarkPlayed(lines, line, category, v);
            return v;
        }
    }
    // All have been said, so the marks are cleared and the round begins again. With variants 1, 2
    // and 3, four calls give 1, 2, 3 and 1, and the fifth gives 2 because 1 was marked again here.
    for (int i = 0; i < count; ++i)
        SpeechBank_ClearPlayed(lines, line, category, variantAt(i));
    SpeechBank_MarkPlayed(lines, line, category, variantAt(0));
    return variantAt(0);
}

// Lines after which a name may get one of the rarer emphasis variants. Apart from the listed
// ranges and numbers, odd lines from 1 to 177 and from 211 to 225 count: 101 does, 100 does not.
bool IsEmphasisLine(int line)
{
    if ((line >= 47 && line <= 63) || (line >= 519 && line <= 521) || (line >= 182 && line <= 186) ||
        (line >= 156 && line <= 172) || line == 228)
        return true;
    switch (line) {
    case 227: case 189: case 191: case 193: case 199: case 201: case 209: case 231:
        return true;
    default:
        break;
    }
    return (line % 2 == 1) && ((line >= 1 && line <= 177) || (line >= 211 && line <= 225));
}

constexpr int kNameNormal = 2;
constexpr int kNameExcited = 12;
constexpr int kNameEmphasisFirst = 13;
constexpr int kNameEmphasisLast = 16;
constexpr int kTeamExcited = 11;
constexpr int kTeamVariants = 3;

// The name's variant minus one.
int NameVariant(int nameBank, int line, int category)
{
    if (nameBank == kSpeechBankPlayers) {
        // Category 1 is the excited mood; any other takes the normal reading, variant 2, returned
        // as 1.
        if (category != 1)
            return kNameNormal - 1;
        // Even on an emphasis line, only one draw in five goes on to the emphasis variants.
        if (!IsEmphasisLine(line) || Draw(5) != 0)
            return kNameExcited - 1;
        const SpeechBank* names = s_commentary.banks ? s_commentary.banks[kSpeechBankPlayers] : nullptr;
        int found[kNameEmphasisLast - kNameEmphasisFirst + 1];
        int count = 0;
        // Collects the emphasis variants recorded for the name set last, so the draw can't pick a
        // missing one. With 13 and 15 found, a draw of 1 takes 15 and returns 14; with none found
        // the excited reading is used.
        for (int v = kNameEmphasisFirst; v <= kNameEmphasisLast; ++v)
            if (SpeechBank_ResolveSample(names, s_commentary.nameLine, 0, v) >= 0)
                found[count++] = v;
        return (count ? found[Draw(count)] : kNameExcited) - 1;
    }
    if (nameBank == kSpeechBankTeams)
        return category == 1 ? kTeamExcited - 1 : Draw(kTeamVariants);
    return -1;
}

// As asked; else variant 999; else the other category as asked, then 999.
int Filter(const SpeechBank* bank, int* line, int* category, int* variant)
{
    // Categories 0 and 1 stand in for each other. Any other has no counterpart, so its last two
    // tries repeat the first two.
    const int other = *category == 0 ? 1 : *category == 1 ? 0 : *category;
    const int tries[4][2] = {
        {*category, *variant}, {*category, kVariantFallback}, {other, *variant}, {other, kVariantFallback}};
    for (const auto& t : tries)
        if (SpeechBank_ResolveSample(bank, *line, t[0], t[1]) >= 0) {
            *category = t[0];
            *variant = t[1];
            return 1;
        }
    return 0;
}

// ---- colour commentary ----

void ForgetCues()
{
    s_color.count = 0;
    s_color.cues[0] = {};
    s_color.cues[1] = {};
}

bool CueStillLogged(const ColorCue& cue)
{
    // The cue keeps a bare pointer into the event log, so the log is asked first whether it still
    // holds the event. Type and time are then compared with the copies in the cue, in case the
    // entry now holds another event.
    return cue.event && EvtLog_GetPossessionOfEvent(cue.event) >= 0 && cue.event->type == cue.type &&
           cue.event->time == cue.time;
}

void TakeSlot()
{
    // Holds the commentary channel until the commentator falls idle. The notification makes the
    // player report that, through OnIdle, even if it is idle already.
    s_color.pending = 1;
    Director_HoldChannel(kChannelCommentary);
    if (s_commentary.started)
        SpeechPlayer_RequestNotify(Player());
}

void DropSlot()
{
    // Without a pending slot the channel isn't held, so releasing it here would not match a hold.
    if (!s_color.pending)
        return;
    s_color.pending = 0;
    ForgetCues();
    Director_ReleaseChannel(kChannelCommentary);
}

void Collect(int32_t id, const GameEvent* event)
{
    // Cues past their lifetime are dropped first, so that an old miss isn't paired with a new
    // rebound.
    if (s_color.timer > kCueLifetime)
        ForgetCues();
    const ColorCue cue = {id, event, event->type, event->time};
    // A missed shot followed by its rebound or its going out of bounds.
    if (s_color.count == 1 && s_color.cues[0].directorEvent == kEvtMissedShotColorCommentary &&
        id >= kEvtOOBColorCommentary) {
        s_color.cues[1] = cue;
        // Two cues are the most that are kept; a third starts over with a single one.
        s_color.count = 2;
    } else {
        ForgetCues();
        s_color.cues[0] = cue;
        s_color.count = 1;
    }
    s_color.timer = 0.0f;
}

void OfferSlot()
{
    // Does nothing when colour is disabled or a slot is already held.
    if (s_color.enabled && !s_color.pending)
        TakeSlot();
}

// 1 when a cue was fired.
int GiveSlot()
{
    if (!s_color.pending)
        return 0;
    // The slot is given up whether or not there is a cue, and before the cue fires, so the channel
    // is free for the rule that answers.
    s_color.pending = 0;
    Director_ReleaseChannel(kChannelCommentary);
    const ColorCue* cue = ColorCommentary_PickCue(&s_color, s_commentary.missedCue);
    if (!cue)
        return 0;
    // Copied out first, because cue points into the array that ForgetCues clears.
    const int32_t id = cue->directorEvent;
    const GameEvent* event = cue->event;
    ForgetCues();
    Director_FireEvents(&id, &event, 1);
    return 1;
}

void OnIdle(SpeechPlayer*)
{
    // When a colour cue fires, the priority stays as it was, so commands asking for the lowest
    // priority can still be kept out while the colour line follows.
    if (!GiveSlot())
        s_commentary.priority = kCommentaryPriorityNone;
    s_commentary.waiting = 0;
}

void StartColor()
{
    // Clears everything from an earlier game, including an ignored event, before the listener can
    // deliver new ones.
    s_color = ColorCommentary{};
    s_color.enabled = 1;
    s_color.started = 1;
    EvtLog_AddListener(&s_listener);
}

// ---- lines and names ----

int PostEventOnceSaid(int, void*)
{
    EvtLog_AddEvent(kEvtPass, nullptr, nullptr, 0);
    return 1;
}

void NoteCue()
{
    // A line said outside any cue leaves the flag as it was. ColorCommentary_PickCue uses it to
    // choose between a miss and its rebound.
    if (const int32_t cue = Director_GetCueId())
        s_commentary.missedCue = cue == kEvtMissedShotCommentary ? 1 : 0;
}

void Say(int line, bool delayed)
{
    if (!Ready())
        return;
    NoteCue();
    // This one line posts a pass event when it has been said. Line and callback go into one
    // sequence so that the event follows the line.
    const bool followUp = line == kLinePostsEvent;
    if (followUp)
        SpeechPlayer_BeginSequence(Player());
    if (delayed)
        SpeechPlayer_AddDelayedLine(Player(), kSpeechBankLines, line, -1, -1);
    else
        SpeechPlayer_AddLine(Player(), kSpeechBankLines, line, -1, -1);
    if (followUp)
        SpeechPlayer_AddCallback(Player(), PostEventOnceSaid, nullptr);
    // The line must begin within this time.
    SpeechPlayer_SetDeadline(Player(), kStartDeadline);
    if (followUp)
        SpeechPlayer_EndSequence(Player());
    SpeechPlayer_RequestNotify(Player());
}

bool HasRecording(int bank, int line)
{
    // Reads the banks without a null check, so callers test Ready first. Only category 0 is looked
    // at.
    int count = 0;
    const uint16_t* list = nullptr;
    return SpeechBank_GetVariants(s_commentary.banks[bank], line, 0, &count, &list) && count > 0;
}

void SetName(int32_t reference, bool delayed)
{
    if (!Ready())
        return;
    const PlayerRecord* player = nullptr;
    const TeamRecord* team = nullptr;
    int home = 0;
    // The resolver gives 0 for a player and 1 for a team; anything else names nobody and is
    // ignored.
    const int kind = Director_ResolveSpeaker(reference, &player, &team, &home);
    int bank, line;
    if (kind == 0 && player) {
        bank = kSpeechBankPlayers;
        line = Names_GetLastNameSpeechId(player->id);
        // A name left pending that has no recording would hold back every
        // line after it: the player's jersey number is said instead.
        if (!HasRecording(bank, line))
            line = kNamesDefaultSpeechId + player->jersey;
    } else if (kind == 1 && team) {
        bank = kSpeechBankTeams;
        line = PaAnnouncer_TeamLine(team, home);
        // A team without a recording falls back to the announcer's line for no particular team.
        if (!HasRecording(bank, line))
            line = PaAnnouncer_TeamLine(nullptr, home);
    } else {
        return;
    }
    if (line < 0)
        return;
    if (delayed) {
        SpeechPlayer_SetDelayedName(Player(), bank, line);
    } else {
        SpeechPlayer_SetPendingName(Player(), bank, line);
        // NameVariant looks up the emphasis variants under this line. A delayed name leaves it
        // alone.
        s_commentary.nameLine = line;
    }
}

// Whether a command asking so may speak, raising the priority as it does.
bool Admit(int ask)
{
    // A refusal here leaves the priority untouched.
    if (!Ready())
        return false;
    switch (ask) {
    case kCommentaryAskLowest:
        // Speaks only when nothing has claimed the commentator, and claims nothing itself.
        return s_commentary.priority <= kCommentaryPriorityNone;
    case kCommentaryAskNormal:
        // Normal lines give way to a high one until OnIdle or Speech_StopCommentary lowers the
        // priority.
        if (s_commentary.priority == kCommentaryPriorityHigh)
            return false;
        s_commentary.priority = kCommentaryPriorityNormal;
        return true;
    default:
        // High is admitted even over another high line.
        s_commentary.priority = kCommentaryPriorityHigh;
        return true;
    }
}

void AddScore(int below, int hundred, const SimTeam& team)
{
    // A team without game state counts as 0 points.
    const int score = team.gameState ? team.gameState->Score : 0;
    if (score < 0)
        return;
    // The score is passed as the line's category. 87 uses the line for scores below a hundred with
    // category 87; 112 uses the hundred line with category 12.
    if (score < 100)
        SpeechPlayer_AddLine(Player(), kSpeechBankLines, below, score, -1);
    else
        SpeechPlayer_AddLine(Player(), kSpeechBankLines, hundred, score - 100, -1);
}

// Reports 0 while a replay runs and 1 once it is over, so the delayed lines behind this callback
// are held until then.
int SyncReached(int, void*) { return Replay_IsActive() ? 0 : 1; }

// An introduction line with the category to say it in.
struct IntroLine {
    int32_t line;
    int32_t category; // -1: the mood's
};

IntroLine OccasionLine(int32_t occasion)
{
    switch (occasion) {
    case 0: return {kLineExhibition, -1};
    case 1: return {600, -1};
    case 2: return {606, -1};
    case 3: return {55607, -1};
    case 4: return {55608, -1};
    case 5: return {55603, -1};
    case 6: case 7: case 8: case 9: return {601 + occasion - 6, Settings_GetOccasionRound() + 1};
    case 10: return {605, 1};
    case 11: return {605, 2};
    case 12: return {607, 1};
    case 13: return {55614, -1};
    default: return {kLineExhibition, -1};
    }
}

} // namespace

void Commentary_Init(SpeechBank* const* banks)
{
    s_commentary = Commentary{};
    // Stops ColorCommentary_Collect from acting on events until StartColor runs. In practice it
    // stays off.
    s_color.started = 0;
    const int32_t type = g_GameSettings.GameType;
    if (type == kGameTypePractice)
        return;
    // This game type has no commentator, yet StartColor below still runs for it, since its events
    // drive the replay cues.
    if (type != kGameTypeRidOva) {
        s_commentary.banks = banks;
        s_commentary.priority = kCommentaryPriorityNone;
        // No name has been set yet.
        s_commentary.nameLine = -1;
        SpeechPlayer_Init(&s_commentary.player, banks, ChooseVariant, ChooseMood, NameVariant, Filter, OnIdle,
                          nullptr, kMixerCommentator);
        s_commentary.started = 1;
    }
    StartColor();
}

void Commentary_Shutdown()
{
    // A held channel is released first, while the pending flag still tells that it is held.
    DropSlot();
    if (s_commentary.started)
        SpeechPlayer_Shutdown(&s_commentary.player);
    s_commentary = Commentary{};
    s_color.started = 0;
}

void Commentary_Update(float seconds)
{
    if (Silenced() || !s_commentary.started)
        return;
    // Ages the cues; Collect sets it back to 0 with each new one.
    s_color.timer += seconds;
    // The script that opened the sequence has ended without closing it:
    // an empty list drops the unfinished lines and any list still waiting.
    if (!Director_IsChannelBusy(kChannelCommentary) && SpeechPlayer_IsBuilding(Player())) {
        SpeechPlayer_BeginSequence(Player());
        SpeechPlayer_EndSequence(Player());
    }
    // The countdown runs before the player's update, so delayed lines released in this frame are
    // taken up in the same frame.
    if (s_commentary.delayedArmed) {
        s_commentary.delayedStart -= seconds;
        if (s_commentary.delayedStart <= 0.0f) {
            SpeechPlayer_StartDelayed(Player());
            s_commentary.delayedArmed = 0;
        }
    }
    SpeechPlayer_Update(Player(), seconds);
    // Told on every update, so the crowd's level comes back once the commentator is silent.
    Ambient_SetDucking(SpeechPlayer_IsBusy(Player()));
}

SpeechPlayer* Commentary_GetPlayer() { return s_commentary.started ? &s_commentary.player : nullptr; }
const Commentary* Commentary_Get() { return &s_commentary; }
const ColorCommentary* ColorCommentary_Get() { return &s_color; }

void Commentary_SayLine(int line, int ask)
{
    if (Admit(ask))
        Say(line, false);
}

void Commentary_SayName(int32_t reference, int ask)
{
    if (Admit(ask))
        SetName(reference, false);
}

void Commentary_SayScoreLine(int line)
{
    if (!Ready())
        return;
    // If a script already has a sequence open, the score joins it and the script closes it. Only a
    // sequence opened here is closed here.
    const bool opened = !SpeechPlayer_IsBuilding(Player());
    if (opened)
        SpeechPlayer_BeginSequence(Player());
    SpeechPlayer_AddLine(Player(), kSpeechBankLines, line, -1, -1);
    // The away score comes first, then the home score.
    AddScore(kLineAwayScore, kLineAwayScoreHundred, g_AwayTeam);
    AddScore(kLineHomeScore, kLineHomeScoreHundred, g_HomeTeam);
    if (opened)
        SpeechPlayer_EndSequence(Player());
}

void Commentary_BeginSequence()
{
    if (s_commentary.started)
        SpeechPlayer_BeginSequence(Player());
}

void Commentary_EndSequence()
{
    if (!s_commentary.started)
        return;
    SpeechPlayer_EndSequence(Player());
    // Closing a sequence also turns colour commentary back on after ColorCommentary_Disable.
    s_color.enabled = 1;
}

void Commentary_Sync()
{
    if (!s_commentary.started)
        return;
    // Taken before the callback is added: the length of the delayed lines up to this point.
    s_commentary.syncTime = SpeechPlayer_GetDelayedDuration(Player());
    SpeechPlayer_AddDelayedCallback(Player(), SyncReached, nullptr);
}

void Commentary_StartWait()
{
    if (!s_commentary.started)
        return;
    // Cleared by OnIdle. The notification is requested so that a player with nothing to say ends
    // the wait too.
    s_commentary.waiting = 1;
    SpeechPlayer_RequestNotify(Player());
}

int Commentary_IsWaiting() { return s_commentary.started && s_commentary.waiting ? 1 : 0; }

void Commentary_SayDelayedLine(int line) { Say(line, true); }
void Commentary_SayDelayedName(int32_t reference) { SetName(reference, true); }

void Commentary_ClearDelayed()
{
    if (s_commentary.started)
        SpeechPlayer_ClearDelayed(Player());
}

void ColorCommentary_Disable()
{
    s_color.enabled = 0;
    // A slot already held must go as well, or the channel would stay held for a cue nobody wants.
    DropSlot();
}

void Speech_CancelPendingColor() { ColorCommentary_Disable(); }

void ColorCommentary_Enable() { s_color.enabled = 1; }

// Only the pointer is kept; ColorCommentary_Collect skips the event that matches it.
void ColorCommentary_IgnoreCueEvent() { s_color.ignored = Director_GetCueEvent(); }

void ColorCommentary_ClearCues() { ForgetCues(); }

// Lasts until the next missed shot, which withdraws the permission.
void ColorCommentary_AllowMissed() { s_color.allowMissed = 1; }

const ColorCue* ColorCommentary_PickCue(const ColorCommentary* color, int missedCue)
{
    // A miss in the first place blocks the pair, rebound included, until
    // ColorCommentary_AllowMissed has been called.
    if (color->count <= 0 || color->timer > kCueLifetime ||
        (color->cues[0].directorEvent == kEvtMissedShotColorCommentary && !color->allowMissed))
        return nullptr;
    // One stale event is enough to drop the pair.
    for (int i = 0; i < color->count && i < 2; ++i)
        if (!CueStillLogged(color->cues[i]))
            return nullptr;
    // A miss and its rebound: the miss when the last line was the missed
    // shot's own commentary, else the rebound alone.
    return color->count == 1 || missedCue ? &color->cues[0] : &color->cues[1];
}

void ColorCommentary_Collect(int32_t, const GameEvent* event)
{
    // The listener stays registered after Shutdown clears started, so events may still arrive and
    // are ignored here.
    if (!s_color.started || !event || event == s_color.ignored)
        return;
    switch (event->type) {
    case kEvtMadeShot:
        if (event->flags == 1 && g_GameSettings.GameType != kGameTypeRidOva)
            return;
        // When the director has a replay rule for the basket, that rule does the talking and no
        // cue is kept. Otherwise the generic replay event fires and the basket becomes a cue.
        if (Director_FireReplayCommentary(event)) {
            MadeShotHook_SetReplayFollows(1);
            return;
        }
        Director_FireGameEvent(kEvtReplayGeneric, event);
        MadeShotHook_SetReplayFollows(0);
        Collect(kEvtMadeShotColorCommentary, event);
        return;
    case kEvtMissedShot:
        Collect(kEvtMissedShotColorCommentary, event);
        // Each miss needs its own permission before it can be talked about.
        s_color.allowMissed = 0;
        return;
    case kEvtBlock:
        Collect(kEvtBlockColorCommentary, event);
        return;
    case kEvtOffenseRebound:
        Collect(kEvtOffenseReboundColorCommentary, event);
        // An offensive rebound offers the slot at once. The other cues wait for a change of
        // possession or a free throw.
        OfferSlot();
        return;
    case kEvtDefenseRebound:
        Collect(kEvtDefenseReboundColorCommentary, event);
        return;
    case kEvtFoul:
        // The low five bits of the flags hold the foul type. Out of bounds has its own cue, except
        // after a block for which the director finds a replay rule.
        if (int32_t(event->flags & kFoulTypeMask) != kFoulOutOfBounds)
            Collect(kEvtFoulColorCommentary, event);
        else if (SitVar_OOBType(event) != kOutOfBoundsBlock || !Director_FireReplayCommentaryOOB(event))
            Collect(kEvtOOBColorCommentary, event);
        return;
    case kEvtSteal:
        Collect(kEvtStealColorCommentary, event);
        return;
    case kEvtChangeOfPossession:
    // Breaks in play: any cue collected by now may be spoken once the commentator is idle.
    case kEvtFreeThrowStart:
        OfferSlot();
        return;
    default:
        return;
    }
}

void Commentary_SayGameIntro()
{
    if (!Ready())
        return;
    SpeechPlayer* p = Player();
    SpeechPlayer_BeginSequence(p);
    const int32_t occasion = Settings_GetGameOccasion();
    const TeamRecord* home = Game_GetHomeTeam();
    // The conference line is added for occasions 2 to 5, with the home team's conference as its
    // category. The arena follows when known, then the occasion's own line.
    if (occasion >= 2 && occasion <= 5 && home)
        SpeechPlayer_AddLine(p, kSpeechBankLines, kLineConferenceTournament, home->conference, 0);
    if (const ArenaRecord* arena = Settings_GetArena())
        SpeechPlayer_AddLine(p, kSpeechBankLines, kLineArena, int(arena->id), 0);
    const IntroLine intro = OccasionLine(occasion);
    SpeechPlayer_AddLine(p, kSpeechBankLines, intro.line, intro.category, 0);
    SpeechPlayer_EndSequence(p);
}

void Speech_StopCommentary()
{
    if (s_commentary.started)
        SpeechPlayer_Stop(Player());
    // Lowered here as well, so that a stopped high line doesn't go on refusing the normal ones.
    s_commentary.priority = kCommentaryPriorityNone;
}

int Speech_IsCommentarySpeaking() { return s_commentary.started && SpeechPlayer_IsBusy(Player()) ? 1 : 0; }

float Commentary_GetRemainingTime()
{
    return s_commentary.started ? SpeechPlayer_GetRemainingTime(&s_commentary.player) : 0.0f;
}

void Commentary_CloseSequence()
{
    if (!Ready())
        return;
    // An empty sequence replaces whatever was being built, as in Commentary_Update.
    SpeechPlayer_BeginSequence(Player());
    SpeechPlayer_EndSequence(Player());
}

int Commentary_GetPriority() { return s_commentary.priority; }

void Commentary_ArmDelayedStart(float seconds)
{
    // Counted down by Commentary_Update; 0 or less starts the delayed lines on the next update.
    s_commentary.delayedStart = seconds;
    s_commentary.delayedArmed = 1;
}

void Commentary_DisarmDelayedStart() { s_commentary.delayedArmed = 0; }

float Commentary_GetSyncTime() { return s_commentary.syncTime; }

PlayerRecord* Speech_PickOtherTeammate(const SimTeam* team, const PlayerRecord* excluded)
{
    if (!team)
        return nullptr;
    PlayerRecord* chosen = nullptr;
    uint32_t eligible = 0;
    for (int slot = 1; slot <= 5; ++slot) {
        const SimPlayer* p = Sim_FindPlayerBySlot(team, slot);
        PlayerRecord* record = p ? p->record : nullptr;
        if (!record || record == excluded)
            continue;
        eligible += 1;
        // Picks evenly in one pass without knowing the number of candidates: the first is taken
        // for certain, the second replaces it with chance 1/2, the third with 1/3. With four
        // eligible, the first remains with 1/2 x 2/3 x 3/4 = 1/4, like the rest. With nobody
        // eligible the result is null.
        if (uint32_t(ZkRandom_NextGlobal()) % eligible == 0)
            chosen = record;
    }
    return chosen;
}
