// Special lines and the public-address announcer: the variants computed
// from the game for given scores and situations, the lines the director's
// announcer commands choose with their fallbacks, and the introductions'
// line queue.
#include "audio/speech_fixture.h"
#include "presentation/sitvar_fixture.h"

#include "Game/audio/PaAnnouncer.h"
#include "Game/audio/SpecialLines.h"
#include "Game/data/NameGen.h"
#include "Game/audio/SpeechSituation.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/PresentationServices.h"

using namespace speech_test;

namespace {

// Fixture for the variant handlers: a game in its second period with 300 seconds on the clock,
// whose events and box scores a test writes itself.
class SpecialLines : public SitVarGame {
protected:
    void SetUp() override
    {
        SitVarGame::SetUp();
        if (HasFatalFailure())
            return;
        // The period is also the index of the per-period statistics, so the tests write to
        // `Shooting[2]` and `TeamFouls[2]` while index 0 holds the whole game.
        g_SimPeriod = 2;
        g_GameClock = 300.0f;
        // Without the director's table the speech code knows neither leads nor events, and the
        // handlers would answer with their defaults.
        Director_RegisterHooks();
    }

    // Opens a possession with the given score at its start, from which the leads are taken. Its
    // period has to match `g_SimPeriod`.
    PossessionPlay& Possession(SimTeam* team, int home, int away, float at)
    {
        PossessionPlay& p = Open(team, at);
        p.homeScoreAtStart = home;
        p.awayScoreAtStart = away;
        p.period = 2;
        return p;
    }

    // Looks the line up in the given table, the commentary's by default, and runs its handler. A
    // line without a row fails the check and gives -999, a value no test expects, so a null row
    // isn't followed.
    static int Variant(int line, const SpecialLine* (*find)(int) = Commentary_FindSpecialLine)
    {
        const SpecialLine* row = find(line);
        EXPECT_NE(row, nullptr) << line;
        return row ? row->handler(line, 0, 0) : -999;
    }
};

} // namespace

TEST_F(SpecialLines, PointsAndCountsOfThePlayersOfTheNewestEvents)
{
    Possession(&g_HomeTeam, 40, 40, 10.0f);
    // No event of the kind yet: 1.
    EXPECT_EQ(Variant(141), 1);
    EXPECT_EQ(Variant(247), 1);
    EXPECT_EQ(Variant(3047, PaAnnouncer_FindSpecialLine), 1);
    EXPECT_EQ(Variant(3065, PaAnnouncer_FindSpecialLine), 1);
    Box(h[0]).Shooting[0].FreeThrowsMade = 3;
    Box(h[0]).Shooting[0].TwoPointMade = 4;
    Box(h[0]).Shooting[0].ThreePointMade = 2;
    Box(h[0]).Shooting[2].TwoPointMade = 3; // this half
    Box(h[1]).Other[0].Assists = 6;
    // The handlers look for the player of the newest event, so the statistics written above have
    // no effect on the variants until these events are logged.
    Log(kEvtMadeShot, 11.0f, h[0], nullptr, 2);
    Log(kEvtAssist, 11.1f, h[1], h[0]);
    EXPECT_EQ(Variant(141), 17);
    EXPECT_EQ(Variant(244), 17);
    EXPECT_EQ(Variant(147), 2);
    EXPECT_EQ(Variant(243), 6) << "the second half's points";
    EXPECT_EQ(Variant(187), 6);
    EXPECT_EQ(Variant(180), 1);
    EXPECT_EQ(Variant(592), 300);
    // A line can be missing from a special table, and the finder then returns null. The
    // commentary, the announcer and the chatter have a table each.
    EXPECT_EQ(Commentary_FindSpecialLine(142), nullptr);
    EXPECT_EQ(PaAnnouncer_FindSpecialLine(3048), nullptr);
    ASSERT_NE(Chatter_FindSpecialLine(42), nullptr);
}

TEST_F(SpecialLines, FoulCountsSayThePlayersAndTheTeamsFouls)
{
    const struct {
        int teamFouls, fouls, ftAwarded;
        int line3065, line3067;
    } cases[] = {
        {4, 3, 2, 34, 32},
        {0, 3, 1, 63, 31},
        {12, 3, 3, 30, 33},
        {4, 7, 0, 54, 1}, // fouls capped at 5; no free throws
    };
    float t = 10.0f;
    for (const auto& c : cases) {
        Possession(&g_HomeTeam, 40, 40, t);
        // Each case lies ten seconds after the last, so its foul is the newest. The first
        // possession opens at 10, `t` becomes 20, and the foul falls at 12 and the free throws at
        // 13.
        t += 10.0f;
        g_HomeTeamGameRecord.TeamFouls[2] = 0;
        g_AwayTeamGameRecord.TeamFouls[2] = c.teamFouls;
        Box(a[0]).Other[0].Fouls = c.fouls;
        Log(kEvtFoul, t - 8.0f, a[0], h[0]);
        if (c.ftAwarded)
            Log(kEvtFreeThrowStart, t - 7.0f, h[0], nullptr, uint32_t(c.ftAwarded));
        EXPECT_EQ(Variant(3065, PaAnnouncer_FindSpecialLine), c.line3065) << c.teamFouls << "/" << c.fouls;
        EXPECT_EQ(Variant(3067, PaAnnouncer_FindSpecialLine), c.line3067) << c.teamFouls << "/" << c.fouls;
        EXPECT_EQ(Variant(3047, PaAnnouncer_FindSpecialLine), c.fouls);
    }
}

TEST_F(SpecialLines, LeadsAndMarginClassesFollowTheTeamInQuestion)
{
    // The lead is counted for the team with the ball: 70-62 is 8 for the home team and -8 for the
    // away team. Class 27000 follows that team, with 1 well ahead, 2 close and 3 well behind.
    // Class 27057 is 3 in both 70-62 cases, whoever has the ball, as an away player fouls in each.
    const struct {
        bool homeBall;
        int home, away;
        int lead, margin27000, margin27057;
    } cases[] = {
        {true, 70, 62, 8, 1, 3},   // the away team fouls while the home team leads by 8
        {true, 70, 67, 3, 2, 2},
        {false, 70, 62, -8, 3, 3},
        {false, 50, 50, 0, 2, 2},
    };
    float t = 10.0f;
    for (const auto& c : cases) {
        Possession(c.homeBall ? &g_HomeTeam : &g_AwayTeam, c.home, c.away, t);
        Log(kEvtFoul, t + 0.5f, a[1], h[1]);
        t += 10.0f;
        EXPECT_EQ(Variant(173), c.lead) << c.home << "-" << c.away;
        EXPECT_EQ(Variant(619), c.lead < 0 ? -c.lead : c.lead);
        EXPECT_EQ(SpecialLine_MarginClass(27000), c.margin27000);
        EXPECT_EQ(SpecialLine_MarginClass(27057), c.margin27057);
    }
}

// The speech reads the situation through the table the director registers:
// without one every lead is 0; registering it again gives the director's.
TEST_F(SpecialLines, TheLinesAskTheSituationTheDirectorRegistered)
{
    Possession(&g_HomeTeam, 70, 62, 10.0f);
    Log(kEvtFoul, 10.5f, a[1], h[1]);
    Speech_SetSituationTable(nullptr);
    EXPECT_EQ(Variant(173), 0);
    // With no table registered, `Speech_GetSituation` still returns something that can be called,
    // and its cue event is null.
    EXPECT_EQ(Speech_GetSituation().getCueEvent(), nullptr);
    Director_RegisterHooks();
    EXPECT_EQ(Variant(173), 8);
    EXPECT_EQ(Speech_GetSituation().getCueEvent(), Director_GetCueEvent());
}

// ---- the announcer ----

namespace {

// Adds speech banks to the game situation. They hold a few chosen recordings, so the tests can
// tell an exact match from a fallback and from a line that has none.
class Announcer : public SpecialLines {
protected:
    void SetUp() override
    {
        SpecialLines::SetUp();
        if (HasFatalFailure())
            return;
        Memory().used = 0;
        StartHeap();
        g_Input.waitingMask = 0;
        const int homeId = Game_GetHomeTeam()->id, awayId = Game_GetAwayTeam()->id;
        std::vector<SpeechSample> lines = {
            Sample(3047, 0, 1), Sample(3047, 0, 2), Sample(3047, 0, 3),
            Sample(3047, 1, 1), Sample(3047, 1, 2), Sample(3047, 1, 3),
            Sample(3030, 0, 1), Sample(3030, 0, 2), Sample(3030, 1, 1), Sample(3030, 1, 2),
            Sample(3007, homeId, 1), Sample(3007, awayId, 999),
            Sample(3000, 0, 999), Sample(3000, 1, 999),
            Sample(3006, 999, 1), Sample(3006, 999, 999),
            Sample(3011, h[0]->height, 1), Sample(3012, h[0]->jersey, 1),
        };
        // The two players may be equally tall, and the same key must not go into the bank twice.
        // The team bank below takes the same care with the two ids.
        if (a[0]->height != h[0]->height)
            lines.push_back(Sample(3011, a[0]->height, 1));
        for (int pos = 3001; pos <= 3005; ++pos)
            for (int cat = 0; cat < 2; ++cat) {
                lines.push_back(Sample(pos, cat, 1));
                lines.push_back(Sample(pos, cat, 999));
            }
        std::vector<SpeechSample> names;
        for (int j = 0; j <= 100; ++j) {
            names.push_back(Sample(9000 + j, 0, 1));
            names.push_back(Sample(9000 + j, 1, 999));
        }
        SpeechBankItems items[kSpeechBankCount];
        items[kSpeechBankLines] = MakeBank(lines);
        // The players' and chatter banks are not what these tests examine, but they get one sample
        // each so that none of the five banks is left empty.
        items[kSpeechBankPlayers] = MakeBank({Sample(1, 0, 1)});
        std::vector<SpeechSample> teams = {Sample(homeId, 0, 1), Sample(998, 0, 1)};
        if (awayId != homeId)
            teams.push_back(Sample(awayId, 0, 1));
        items[kSpeechBankTeams] = MakeBank(teams);
        items[kSpeechBankPaPlayers] = MakeBank(names);
        items[kSpeechBankChatter] = MakeBank({Sample(1, 0, 1)});
        Speech_OpenBanks(items);
        ASSERT_EQ(Speech_GetStatus(), kSpeechLoaded);
    }
    void TearDown() override
    {
        Speech_UnloadBanks();
        SpecialLines::TearDown();
    }

    static SpeechPlayer* Pa() { return PaAnnouncer_GetPlayer(); }

    // A shorter frame than a game's, without mixing or an audio update. The busy mask is still
    // renewed before the speech update.
    static void Frame()
    {
        g_Input.waitingMask = Speech_GetBusyMask();
        Speech_Update(1.0f / 60);
    }
};

} // namespace

TEST_F(Announcer, SayLinePausesThenSpeaksTheVariantTheGameCallsFor)
{
    Possession(&g_HomeTeam, 40, 40, 10.0f);
    Box(a[0]).Other[0].Fouls = 2;
    Log(kEvtFoul, 11.0f, a[0], h[0]);
    PaAnnouncer_SayLine(3047);
    // Two phrases are queued: half a second of pause and then the line, with the variant worked
    // out from the newest foul.
    ASSERT_EQ(Pa()->active.count, 2);
    EXPECT_EQ(Pa()->active.phrases[0].kind, kSpeechPhrasePause);
    EXPECT_FLOAT_EQ(Pa()->active.phrases[0].pauseSeconds, 0.5f);
    EXPECT_EQ(Pa()->active.phrases[1].line, 3047);
    EXPECT_EQ(Pa()->active.phrases[1].variant, 2) << "his second foul";
    // The stopped player gets three frames to fall silent, so that the next line starts afresh and
    // isn't queued behind this one.
    SpeechPlayer_Stop(Pa());
    for (int f = 0; f < 3; ++f)
        Frame();

    // Two free throws awarded: the line's variant 2.
    Log(kEvtFreeThrowStart, 12.0f, h[0], nullptr, 2);
    PaAnnouncer_SayLine(3030);
    ASSERT_EQ(Pa()->active.count, 2);
    EXPECT_EQ(Pa()->active.phrases[1].variant, 2);
    SpeechPlayer_Stop(Pa());
    for (int f = 0; f < 3; ++f)
        Frame();

    // A fifth foul has no recording: the line falls back to 999 and, with
    // none there either, is not said at all.
    Box(a[0]).Other[0].Fouls = 5;
    Log(kEvtFoul, 13.0f, a[0], h[0]);
    PaAnnouncer_SayLine(3047);
    EXPECT_EQ(Pa()->active.count, 1) << "the pause alone";
}

TEST_F(Announcer, NamesAndTeamsAreSpokenFromTheirBanks)
{
    PaAnnouncer_SayTeamName(Game_GetHomeTeam(), 1);
    // A team name has no pause in front of it, unlike a line from `PaAnnouncer_SayLine`.
    ASSERT_EQ(Pa()->active.count, 1);
    EXPECT_EQ(Pa()->active.phrases[0].line, Game_GetHomeTeam()->id);
    SpeechPlayer_Stop(Pa());
    Frame();
    Frame();
    // A team without a recorded name: 998 for the home team.
    TeamRecord custom = *Game_GetHomeTeam();
    custom.id = 502;
    EXPECT_EQ(PaAnnouncer_TeamLine(&custom, 1), 998);
    EXPECT_EQ(PaAnnouncer_TeamLine(&custom, 0), 999);
    custom.id = 800;
    EXPECT_EQ(PaAnnouncer_TeamLine(&custom, 0), 999);
    // Director references: 257 the home team, 256 the away team, 300 no one.
    const PlayerRecord* player = nullptr;
    const TeamRecord* team = nullptr;
    int home = -1;
    // The result is 1 when the reference names someone, with the team and the home flag filled in,
    // and -1 when it names no one.
    EXPECT_EQ(Director_ResolveSpeaker(257, &player, &team, &home), 1);
    EXPECT_EQ(team, Game_GetHomeTeam());
    EXPECT_EQ(home, 1);
    EXPECT_EQ(Director_ResolveSpeaker(256, &player, &team, &home), 1);
    EXPECT_EQ(home, 0);
    EXPECT_EQ(Director_ResolveSpeaker(300, &player, &team, &home), -1);
    // A player whose name has no recording: his jersey (9000 + number).
    const int first = Names_GetFirstNameSpeechId(h[0]->id);
    // The test rests on this player having no recorded name. If he had one, the id would be below
    // the jersey lines and the single phrase expected below would be wrong.
    ASSERT_GE(first, 9000);
    PaAnnouncer_SayPlayerName(h[0]);
    ASSERT_EQ(Pa()->active.count, 1) << "no last name after a jersey";
    EXPECT_EQ(Pa()->active.phrases[0].line, first);
}

TEST_F(Announcer, TheIntroductionsAlternateVoicesAndFallBackToTheVisitorsVariant)
{
    Speech_QueuePaVisitorIntro();
    Speech_QueuePaPlayerIntro(1, a[0], 2);
    Speech_QueuePaPlayerIntro(0, h[0], 5);
    const PaLineQueue* q = PaAnnouncer_GetQueue();
    // The queue is a ring, so `write` can be behind `read` after a wrap. Adding the size before
    // taking the remainder keeps the count from going negative.
    EXPECT_EQ((q->write - q->read + kPaQueueSize) % kPaQueueSize, 2 + 2 + 3) << "an away player two, a home one three";
    EXPECT_EQ(q->lines[q->read + 3].line, 3011);
    EXPECT_EQ(q->lines[q->read + 3].category, a[0]->height);
    EXPECT_EQ(q->lines[q->read + 4].line, 3003) << "slot 5";
    EXPECT_EQ(Speech_IsPaBusy(), 1);
    SpeechPlayer* chatter = Chatter_GetPlayer();
    ASSERT_NE(chatter, nullptr);
    std::vector<std::pair<int, int>> spoken; // voice, line
    std::vector<int> variants;
    for (int f = 0; f < 600 && Speech_IsPaBusy(); ++f) {
        // A change of `read` during a frame means that a line was handed to a voice, and `channel`
        // then tells which of the two got it. Its first phrase is noted in the same frame, before
        // it can finish.
        const int before = q->read;
        Frame();
        if (q->read != before) {
            SpeechPlayer* voice = q->channel == 0 ? Pa() : chatter;
            ASSERT_GE(voice->active.count, 1);
            spoken.push_back({q->channel, voice->active.phrases[0].line});
            variants.push_back(voice->active.phrases[0].variant);
        }
    }
    ASSERT_EQ(spoken.size(), 7u);
    for (size_t i = 1; i < spoken.size(); ++i)
        EXPECT_NE(spoken[i].first, spoken[i - 1].first) << "the voices take turns";
    EXPECT_EQ(spoken[0].second, 3000);
    EXPECT_EQ(variants[0], 999) << "the visitors' lines are asked as variant 0 and fall back";
    EXPECT_EQ(spoken[1].second, 3007);
    EXPECT_EQ(spoken[2].second, 3002);
    EXPECT_EQ(variants[2], 999);
    EXPECT_EQ(spoken[4].second, 3003);
    EXPECT_EQ(variants[4], 1) << "a home player's position";
    EXPECT_EQ(spoken[6].second, 3012);
}

TEST_F(Announcer, TheQueueKeepsFifteenLinesAndAFlushEmptiesIt)
{
    // More is queued than fits. One slot of the ring stays free, because `write` equal to `read`
    // already means an empty queue, and lines beyond the fifteenth are dropped without disturbing
    // those waiting.
    for (int i = 0; i < 16; ++i)
        Speech_QueuePaHomeIntro();
    const PaLineQueue* q = PaAnnouncer_GetQueue();
    EXPECT_EQ((q->write - q->read + kPaQueueSize) % kPaQueueSize, 15);
    Speech_FlushPaQueue();
    EXPECT_EQ(q->write, q->read);
    EXPECT_EQ(Speech_IsPaBusy(), 0);
    // Silenced in the gym-rat game.
    g_GameSettings.GameType = kGameTypeRidOva;
    Speech_QueuePaHomeIntro();
    EXPECT_EQ(q->write, q->read);
    g_GameSettings.GameType = kGameTypeExhibition;
}

TEST_F(Announcer, TheStreamIsLentOnlyWhileTheAnnouncerIsSilent)
{
    PaAnnouncer_SayLine(3030);
    ASSERT_TRUE(PaAnnouncer_IsSpeaking());
    // The hand-over takes the present owner and the new one. It is refused while the announcer
    // speaks, when the first isn't the owner, and when a chant tries to pass the stream on to
    // anyone but the speech.
    EXPECT_EQ(PaStream_Handover(kPaStreamSpeech, kPaStreamChant), 0) << "refused while he speaks";
    SpeechPlayer_Stop(Pa());
    for (int f = 0; f < 3; ++f)
        Frame();
    ASSERT_FALSE(PaAnnouncer_IsSpeaking());
    EXPECT_EQ(PaStream_Handover(kPaStreamMusic, kPaStreamSpeech), 0) << "not the owner";
    ASSERT_EQ(PaStream_Handover(kPaStreamSpeech, kPaStreamChant), 1);
    EXPECT_EQ(PaStream_GetOwner(), kPaStreamChant);
    EXPECT_EQ(PaStream_Handover(kPaStreamChant, kPaStreamMusic), 0) << "only back to speech";
    // A line said meanwhile waits; more than 2 s later it is dropped.
    PaAnnouncer_SayLine(3030);
    EXPECT_FALSE(PaAnnouncer_IsSpeaking());
    // 130 frames are about 2.17 seconds, just past the two-second limit, so the waiting line is
    // too old when the stream comes back and isn't spoken late.
    for (int f = 0; f < 130; ++f)
        Frame();
    ASSERT_EQ(PaStream_Handover(kPaStreamChant, kPaStreamSpeech), 1);
    EXPECT_FALSE(Pa()->hasPending);
    EXPECT_FALSE(PaAnnouncer_IsSpeaking());
    // A wait ends when he falls silent.
    PaAnnouncer_SayLine(3030);
    PaAnnouncer_StartWait();
    EXPECT_EQ(PaAnnouncer_IsWaiting(), 1);
    // The wait is expected to end by itself within a second, as the frames run, without a call to
    // end it.
    for (int f = 0; f < 60 && PaAnnouncer_IsWaiting(); ++f)
        Frame();
    EXPECT_EQ(PaAnnouncer_IsWaiting(), 0);
}
