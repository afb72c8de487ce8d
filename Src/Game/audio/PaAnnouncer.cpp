// The public-address announcer and its line queue.
#include "Game/audio/PaAnnouncer.h"

#include "Game/audio/Chatter.h"
#include "Game/audio/GameAudio.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/SpecialLines.h"
#include "Game/audio/SpeechSituation.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/SimEntities.h"

namespace {

// Speaks public-address lines by two routes. The Say functions hand a sequence straight to the
// announcer's own player, while the Speech_QueuePa functions push lines into a ring that
// ServeQueue empties from PaAnnouncer_Update, alternating between the announcer's and the chatter
// voice so that one line can begin before the last has ended. ChooseCategory, ChooseVariant and
// Filter settle which recording is heard on the queued route and are also given to the player at
// init. Init must come before the rest, and in silenced game types it leaves the announcer
// unstarted. The player's stream can be lent out through PaStream_Handover and must return to
// speech before another borrower takes it.
constexpr float kQueueThreshold = 0.4f;
// Used for lines pushed with quick set, such as a last name, which follow the line before almost
// without a gap.
constexpr float kQuickThreshold = 0.08f;
constexpr float kSayLinePause = 0.5f;
// Seconds a pending sequence may have aged while the stream was lent out; anything older is
// dropped on return instead of being spoken late.
constexpr float kStaleListSeconds = 2.0f;
// Name speech ids from this value up count as having no recording of their own.
constexpr int kNameNoRecording = 9000;

// Announcer lines of the introductions.
enum : int32_t {
    kLineVisitorsWelcome = 3000,
    kLinePositionCentre = 3001,
    kLinePositionGuard = 3002,
    kLinePositionForward = 3003,
    kLinePositionPointGuard = 3004,
    kLinePositionSmallForward = 3005,
    kLineCoach = 3006,
    kLineTeam = 3007,
    kLineHeight = 3011,
    kLineJersey = 3012,
};

struct PaAnnouncer {
    // 1 from PaAnnouncer_StartWait until the player reports idle through OnIdle.
    int32_t waiting;
    int32_t started;
    SpeechPlayer player;
    // Borrowed from the caller of PaAnnouncer_Init, so the array must stay alive until the
    // shutdown.
    SpeechBank* const* banks;
};

PaAnnouncer s_pa;
PaLineQueue s_queue;
int32_t s_owner = kPaStreamSpeech;

// In these game types nothing is started, queued or spoken; the entry points test this first.
bool Silenced()
{
    const int32_t type = g_GameSettings.GameType;
    return type == kGameTypePractice || type == kGameTypeRidOva;
}

// Being started is not enough: the speech data must have finished loading, so requests made
// earlier are dropped and not kept for later.
bool Ready() { return s_pa.started && Speech_GetStatus() == kSpeechLoaded; }

// Draws from the game's shared random state, so each call advances it. The mask keeps 31 bits,
// which makes the result non-negative and fit for a remainder.
int32_t DrawGame() { return int32_t(ZkRandom_Next(&g_GameRandom) & 0x7FFFFFFF); }

int ChooseCategory(int line)
{
    if (line < 3000)
        return 0;
    const GameEvent* newest = EvtLog_GetNewestEvent();
    switch (line) {
    case 3013: case 3014: case 3024: case 3036: case 3039:
        return Speech_GetSituation().teamBallPossession(newest) == 0 ? 1 : 0;
    case 3020: case 3021: case 3023: case 3035: case 3065: case 3066: case 3067:
        return Speech_GetSituation().teamBallPossession(newest) != 0 ? 1 : 0;
    case 3029:
        return Speech_GetSituation().foulingTeam(newest) != 0 ? 1 : 0;
    case 3062:
        return 0;
    default:
        return DrawGame() % 2;
    }
}

// Picks the variant of a line asked with -1. Name-like ranges use fixed variants, special lines
// ask their own handler, and the rest draw evenly from the variants listed in the lines bank.
int ChooseVariant(int line, int category, int)
{
    if (line < 2999 || (line >= 9000 && line <= 9100))
        return category == -1 || category == 0 ? 1 : 11;
    if (const SpecialLine* special = PaAnnouncer_FindSpecialLine(line))
        return special->handler(line, 0, category);
    int count = 0;
    const uint16_t* list = nullptr;
    const SpeechBank* lines = s_pa.banks ? s_pa.banks[kSpeechBankLines] : nullptr;
    // Variant 1 is the answer when the bank knows no variants; Filter still checks later whether
    // it exists.
    if (!SpeechBank_GetVariants(lines, line, category, &count, &list) || count <= 0)
        return 1;
    // With 3 variants and a draw of 7 the pick is 1, which gives list[1], or variant 2 when the
    // bank has a count but no list.
    const int pick = DrawGame() % count;
    return list ? list[pick] : pick + 1;
}

int NameVariant(int, int, int category) { return category == 1 ? 13 : 3; }

// As asked; else the other category; else variant 999 in the asked, then
// the other category.
int Filter(const SpeechBank* bank, int* line, int* category, int* variant)
{
    // Only 0 and 1 swap. A category such as 11, or a team id above 1, stays as it is, so its tries
    // differ only in the variant.
    const int other = *category == 0 ? 1 : *category == 1 ? 0 : *category;
    // For category 1 and variant 4 the order is (1,4), (0,4), (1,999), (0,999).
    const int tries[4][2] = {{*category, *variant}, {other, *variant}, {*category, 999}, {other, 999}};
    for (const auto& t : tries) {
        *category = t[0];
        *variant = t[1];
        // The caller's category and variant are overwritten by each try, so on success they name
        // the recording found and on failure they hold the last try.
        if (SpeechBank_ResolveSample(bank, *line, *category, *variant) >= 0)
            return 1;
    }
    return 0;
}

void OnIdle(SpeechPlayer*) { s_pa.waiting = 0; }

int MixerCategoryOf(int owner)
{
    return owner == kPaStreamChant ? kMixerCrowd : owner == kPaStreamMusic ? kMixerBandMusic : kMixerPa;
}

// Channel 0 is the announcer and 1 the chatter voice; callers test the result for null.
SpeechPlayer* Voice(int channel) { return channel == 0 ? &s_pa.player : Chatter_GetPlayer(); }

// Appends one line to the ring. A category or variant of -1 is left open until ServeQueue takes
// the line, so it is chosen from the state of the game at that time.
void Push(int line, int bank, int category, int variant, int quick)
{
    if (Silenced() || !Ready())
        return;
    // One slot stays empty so that read == write can only mean an empty queue. The 16 slots
    // therefore hold 15 lines, and with write at 15 and read at 0 a further line is dropped.
    const int next = (s_queue.write + 1) % kPaQueueSize;
    if (next == s_queue.read)
        return;
    s_queue.lines[s_queue.write] = {line, bank, category, variant, quick};
    s_queue.write = next;
}

// Starts at most one queued line per call, on the voice that did not speak last, once the current
// voice is near its end.
void ServeQueue()
{
    if (!Ready() || s_queue.read == s_queue.write)
        return;
    const PaLine& next = s_queue.lines[s_queue.read];
    // The quick flag belongs to the line about to start and shortens its wait for the one before
    // it.
    const float threshold = next.quick ? kQuickThreshold : kQueueThreshold;
    SpeechPlayer* current = Voice(s_queue.channel);
    if (current && SpeechPlayer_GetRemainingTime(current) >= threshold)
        return;
    SpeechPlayer* chatter = Chatter_GetPlayer();
    // The chatter voice is moved to the announcer's mixer node, so both voices of the queue follow
    // the same volume. Speech_FlushPaQueue undoes this.
    if (chatter)
        StreamPlayer_SetVolumeChain(SpeechPlayer_GetStream(chatter), Mixer_GetCategoryNode(kMixerPa));
    s_queue.channel ^= 1;
    SpeechPlayer* voice = Voice(s_queue.channel);
    if (!voice || SpeechPlayer_IsBusy(voice)) {
        // The turn is handed back and the line stays queued, so the next update tries again from
        // the same state.
        s_queue.channel ^= 1;
        return;
    }
    // Copied before the read index moves on, because the slot then becomes free and the choices
    // below write into the line.
    PaLine line = next;
    s_queue.read = (s_queue.read + 1) % kPaQueueSize;
    // Every queued line is the announcer's, whichever voice says it: his
    // choices and fallbacks pick the recording, so that the chatter voice's
    // own rules do not drop the visitors' lines (asked as variant 0).
    if (line.category == -1)
        line.category = ChooseCategory(line.line);
    if (line.variant == -1)
        line.variant = ChooseVariant(line.line, line.category, line.bank);
    const SpeechBank* bank = line.bank >= 0 && line.bank < kSpeechBankCount ? s_pa.banks[line.bank] : nullptr;
    // The line has already left the queue here, so one without any recording is skipped and cannot
    // block those behind it.
    if (!Filter(bank, &line.line, &line.category, &line.variant))
        return;
    StreamPlayer_SetPan(SpeechPlayer_GetStream(voice), 0.5f);
    SpeechPlayer_BeginSequence(voice);
    SpeechPlayer_AddLine(voice, line.bank, line.line, line.category, line.variant);
    SpeechPlayer_EndSequence(voice);
}

const TeamRecord* RecordOfSide(int side) { return side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

// The speech line of a coach's name in a name list, or -1.
int NameLine(const NameList& list, const char* name)
{
    if (!name || !list.entries)
        return -1;
    for (int i = 0; i < list.count; ++i) {
        const ZkWChar* w = list.entries[i].name;
        int k = 0;
        while (w[k] && name[k] && (w[k] | 0x20) == (ZkWChar(uint8_t(name[k])) | 0x20))
            ++k;
        // Both texts must end together, so a name that is only the beginning of another does not
        // match.
        if (!w[k] && !name[k])
            return list.entries[i].speechId;
    }
    return -1;
}

} // namespace

void PaAnnouncer_Init(SpeechBank* const* banks)
{
    // Cleared before the game type is tested, so a silenced game leaves the announcer off even if
    // an earlier one had started it.
    s_pa.started = 0;
    if (Silenced())
        return;
    s_pa.banks = banks;
    s_pa.waiting = 0;
    SpeechPlayer_Init(&s_pa.player, banks, ChooseVariant, ChooseCategory, NameVariant, Filter, OnIdle, nullptr,
                      kMixerPa);
    s_pa.started = 1;
    Chants_Init();
    s_queue.read = s_queue.write = 0;
    s_queue.channel = 0;
    Music_Init();
    s_owner = kPaStreamSpeech;
}

void PaAnnouncer_Shutdown()
{
    if (!s_pa.started)
        return;
    Chants_Shutdown();
    Music_Shutdown();
    SpeechPlayer_Shutdown(&s_pa.player);
    s_pa.started = 0;
    s_pa.banks = nullptr;
    s_queue.read = s_queue.write = 0;
}

void PaAnnouncer_Update(float seconds)
{
    if (Silenced() || !s_pa.started)
        return;
    // Served before the player's update, so a line begun on the announcer's own voice is already
    // part of this update.
    ServeQueue();
    SpeechPlayer_Update(&s_pa.player, seconds);
    Chants_Update();
}

int PaAnnouncer_IsSpeaking() { return s_pa.started && SpeechPlayer_IsBusy(&s_pa.player) ? 1 : 0; }

void PaAnnouncer_Stop()
{
    if (s_pa.started)
        SpeechPlayer_Stop(&s_pa.player);
}

SpeechPlayer* PaAnnouncer_GetPlayer() { return s_pa.started ? &s_pa.player : nullptr; }

void PaAnnouncer_SayLine(int line)
{
    if (Silenced() || !Ready())
        return;
    // The chants are stopped first so that they do not sound over the line.
    PA_Stop_Chant(0);
    PA_Stop_Chant(1);
    PA_Stop_Chant(2);
    SpeechPlayer_BeginSequence(&s_pa.player);
    SpeechPlayer_AddPause(&s_pa.player, kSayLinePause);
    SpeechPlayer_AddLine(&s_pa.player, kSpeechBankLines, line, -1, -1);
    SpeechPlayer_EndSequence(&s_pa.player);
}

void PaAnnouncer_SayPlayerName(const PlayerRecord* player)
{
    if (Silenced() || !Ready() || !player)
        return;
    // 1 for a player on the home team, 0 for the away team, and -1 when he is not found on the
    // court list. Records are matched by id, not by address. The value is passed as the variant of
    // both names.
    int home = -1;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->record && p->record->id == player->id)
            home = p->team == &g_HomeTeam ? 1 : p->team == &g_AwayTeam ? 0 : -1;
    SpeechPlayer_BeginSequence(&s_pa.player);
    const int first = Names_GetFirstNameSpeechId(player->id);
    SpeechPlayer_AddLine(&s_pa.player, kSpeechBankPaPlayers, first, -1, home);
    const int last = Names_GetLastNameSpeechId(player->id);
    // The last name is added only when both names have recordings, so a first name at 9000 or
    // above stands alone.
    if (first < kNameNoRecording && last < kNameNoRecording)
        SpeechPlayer_AddLine(&s_pa.player, kSpeechBankPaPlayers, last, -1, home);
    SpeechPlayer_EndSequence(&s_pa.player);
}

void PaAnnouncer_SayTeamName(const TeamRecord* team, int home)
{
    if (Silenced() || !Ready() || !team)
        return;
    SpeechPlayer_BeginSequence(&s_pa.player);
    SpeechPlayer_AddLine(&s_pa.player, kSpeechBankTeams, PaAnnouncer_TeamLine(team, home), -1, -1);
    SpeechPlayer_EndSequence(&s_pa.player);
}

void PaAnnouncer_StartWait()
{
    // Set before the request, so a notification that came at once would still clear it.
    s_pa.waiting = 1;
    SpeechPlayer_RequestNotify(&s_pa.player);
}

int PaAnnouncer_IsWaiting() { return s_pa.started && s_pa.waiting ? 1 : 0; }

int PaAnnouncer_TeamLine(const TeamRecord* team, int home)
{
    if (team && team->id >= 0 && team->id < 800 && team->id != 502)
        return team->id;
    return home ? 998 : 999;
}

void Speech_QueuePaVisitorIntro()
{
    const TeamRecord* away = Game_GetAwayTeam();
    Push(kLineVisitorsWelcome, kSpeechBankLines, -1, 0, 0);
    // For this line the team id travels as the category; the line number is the same for each
    // team.
    Push(kLineTeam, kSpeechBankLines, away ? away->id : 0, 0, 0);
}

void Speech_QueuePaHomeIntro()
{
    const TeamRecord* home = Game_GetHomeTeam();
    Push(kLineTeam, kSpeechBankLines, home ? home->id : 0, 1, 0);
}

void Speech_QueuePaPlayerIntro(int teamSide, const PlayerRecord* player, int slot)
{
    if (!player)
        return;
    // Slots 2 to 5 have their own position line, and any other slot is announced as centre.
    const int position = slot == 2   ? kLinePositionGuard
                         : slot == 3 ? kLinePositionPointGuard
                         : slot == 4 ? kLinePositionSmallForward
                         : slot == 5 ? kLinePositionForward
                                     : kLinePositionCentre;
    const bool home = teamSide == 0;
    Push(position, kSpeechBankLines, -1, home ? 1 : 0, 0);
    // The height itself is the category that selects the recording, as is the jersey number below.
    Push(kLineHeight, kSpeechBankLines, player->height, 1, 0);
    if (home)
        Push(kLineJersey, kSpeechBankLines, player->jersey, 1, 0);
}

void Speech_QueuePaPlayerName(int teamSide, const PlayerRecord* player)
{
    if (!player)
        return;
    const int c = teamSide == 0 ? 11 : 1;
    const int first = Names_GetFirstNameSpeechId(player->id);
    const int last = Names_GetLastNameSpeechId(player->id);
    if (first >= kNameNoRecording) {
        // Without a first-name recording the last name is not spoken either. A visitor still gets
        // the line his first-name id points at, a home player gets nothing.
        if (teamSide != 0)
            Push(first, kSpeechBankPaPlayers, c, 0, 0);
        return;
    }
    Push(first, kSpeechBankPaPlayers, c, 0, 0);
    // Queued as quick, so it may start within 0.08 seconds of the first name's end and the two
    // sound like one name.
    if (last < kNameNoRecording)
        Push(last, kSpeechBankPaPlayers, c, 0, 1);
}

void Speech_QueuePaCoachIntro(int teamSide)
{
    const TeamRecord* team = RecordOfSide(teamSide);
    if (!team)
        return;
    const int c = teamSide == 0 ? 11 : 1;
    Push(kLineCoach, kSpeechBankLines, 999, teamSide == 0 ? 1 : 0, 0);
    // Coaches are named by their texts; one without a recording goes unnamed.
    const int first = NameLine(g_FirstNameList, team->coachFirstName.Get());
    const int last = NameLine(g_LastNameList, team->coachLastName.Get());
    // Both names must be found, otherwise neither is queued and only the coach line is heard.
    if (first >= 0 && last >= 0) {
        Push(first, kSpeechBankPaPlayers, c, 0, 0);
        Push(last, kSpeechBankPaPlayers, c, 0, 1);
    }
}

// Stops the voice that has the turn, empties the ring and gives the chatter and commentary streams
// back to their own mixer nodes. The turn itself is kept.
void Speech_FlushPaQueue()
{
    if (Silenced() || !s_pa.started)
        return;
    if (SpeechPlayer* voice = Voice(s_queue.channel))
        SpeechPlayer_Stop(voice);
    s_queue.read = s_queue.write = 0;
    Chatter_RestoreMixerChannel();
    if (SpeechPlayer* commentary = Commentary_GetPlayer())
        StreamPlayer_SetVolumeChain(SpeechPlayer_GetStream(commentary), Mixer_GetCategoryNode(kMixerCommentator));
}

int Speech_IsPaBusy()
{
    if (s_queue.read != s_queue.write)
        return 1;
    SpeechPlayer* voice = s_pa.started ? Voice(s_queue.channel) : nullptr;
    // Uses the threshold of ordinary lines, so the answer turns to 0 as soon as such a line would
    // be allowed to start.
    return voice && SpeechPlayer_GetRemainingTime(voice) >= kQueueThreshold ? 1 : 0;
}

const PaLineQueue* PaAnnouncer_GetQueue() { return &s_queue; }

// Moves the stream from one owner to another and returns 1 on success. The caller must name the
// present owner, so a request based on an outdated owner changes nothing.
int PaStream_Handover(int from, int to)
{
    if (s_owner != from)
        return 0;
    if (from == to)
        return 1;
    if (from == kPaStreamSpeech) {
        // Speech is never cut off for a borrower; it has to ask again once the announcer is quiet.
        if (PaAnnouncer_IsSpeaking())
            return 0;
        SpeechPlayer_Hold(&s_pa.player);
        s_owner = to;
    } else {
        // A borrower can only give the stream back to speech, so going from chant to music takes
        // two handovers.
        if (to != kPaStreamSpeech)
            return 0;
        SpeechPlayer_Release(&s_pa.player);
        // Lines held back for more than two seconds no longer fit the moment and are discarded
        // after the release.
        if (SpeechPlayer_GetPendingAge(&s_pa.player) > kStaleListSeconds)
            SpeechPlayer_Stop(&s_pa.player);
        s_owner = kPaStreamSpeech;
    }
    // The volume chain follows the owner, so chants and music played on this stream obey their own
    // mixer categories.
    if (s_pa.started)
        StreamPlayer_SetVolumeChain(SpeechPlayer_GetStream(&s_pa.player), 
                                    Mixer_GetCategoryNode(MixerCategoryOf(s_owner)));
    return 1;
}

int PaStream_GetOwner() { return s_owner; }
// Changes the record of ownership alone: the player is neither held nor released and the mixer
// node stays as it was.
void PaStream_SetOwner(int owner) { s_owner = owner; }
