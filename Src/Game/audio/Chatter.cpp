// The chatter voice, its trigger cycle and its choice of voice and variant.
#include "Game/audio/Chatter.h"

#include "Game/audio/Mixer.h"
#include "Game/audio/SpecialLines.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

namespace {

// Voices 0 to 4 are the home team's and 5 to 9 the away team's.
constexpr int kVoicesPerTeam = 5;

Chatter s_chatter;

bool Practice() { return g_GameSettings.GameType == kGameTypePractice; }

// A count of 0 or less gives 0, which avoids a modulo by zero.
int Draw(int count) { return count > 0 ? int(ZkRandom_NextGlobal() % uint64_t(count)) : 0; }

// 1.0 to 5.0 seconds from now in steps of 0.1. The chatter keeps the time of
// its own updates, so that a seeded game's calls come at the same frames.
void Schedule()
{
    // 41 values from 10 to 50 tenths: a draw of 7 gives 17, a trigger 1.7 seconds from now.
    const int tenths = Draw(41) + 10;
    s_chatter.nextTrigger = s_chatter.clock + float(tenths) * 0.1f;
    // A new trigger settles the old one, so its deadline must not fire as well.
    s_chatter.answerBy = 0.0f;
}

void OnIdle(SpeechPlayer*) { Schedule(); }

bool InboundInProgress()
{
    const int32_t phase = REF_GetInboundPhase();
    return phase == kInboundToSpot || phase == kInboundAtSpot;
}

// Finds the speaker on the court by record id and turns slots 1 to 5 into 0 to 4. A speaker who is
// a team, is not on the court or has another slot gives 0.
int SpeakerSlotBase()
{
    const PlayerRecord* player = nullptr;
    const TeamRecord* team = nullptr;
    int home = 0;
    if (Director_ResolveSpeaker(s_chatter.speaker, &player, &team, &home) != 0 || !player)
        return 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->record && p->record->id == player->id)
            return p->slot >= 1 && p->slot <= kVoicesPerTeam ? p->slot - 1 : 0;
    return 0;
}

int ChooseVariant(int line, int category, int)
{
    // A special line's handler decides alone; other lines draw from the recorded variants. A null
    // list means they are numbered 1 to count, so pick 0 is variant 1.
    if (const SpecialLine* special = Chatter_FindSpecialLine(line))
        return special->handler(line, 0, category);
    const SpeechBank* bank = s_chatter.banks ? s_chatter.banks[kSpeechBankChatter] : nullptr;
    int count = 0;
    const uint16_t* list = nullptr;
    if (!SpeechBank_GetVariants(bank, line, category, &count, &list) || count <= 0)
        return 1;
    const int pick = Draw(count);
    return list ? list[pick] : pick + 1;
}

int NameVariant(int, int, int) { return 0; }

// Accepts the sample as asked or refuses it; no substitute is tried.
int Filter(const SpeechBank* bank, int* line, int* category, int* variant)
{
    return SpeechBank_ResolveSample(bank, *line, *category, *variant) >= 0 ? 1 : 0;
}

} // namespace

int Chatter_ChooseVoice(int line)
{
    if (line < 0)
        return 0;
    const int units = line % 10;
    const int base = units == 0 ? SpeakerSlotBase() : units == 1 ? 1 : 0;
    const int tens = (line % 100) / 10;
    const SimTeam* side = tens == 0 ? g_OffenseTeam : tens == 1 ? g_DefenseTeam : nullptr;
    return side == &g_HomeTeam ? base : base + kVoicesPerTeam;
}

void Chatter_Init(SpeechBank* const* banks)
{
    s_chatter = Chatter{};
    // Practice leaves started at 0, which keeps the voice out of the other functions.
    if (Practice())
        return;
    s_chatter.banks = banks;
    SpeechPlayer_Init(&s_chatter.player, banks, ChooseVariant, Chatter_ChooseVoice, NameVariant, Filter, OnIdle,
                      nullptr, kMixerSmack);
    s_chatter.started = 1;
    // The first update finds the voice idle and schedules the first trigger.
    SpeechPlayer_RequestNotify(&s_chatter.player);
}

void Chatter_Shutdown()
{
    if (s_chatter.started)
        SpeechPlayer_Shutdown(&s_chatter.player);
    s_chatter = Chatter{};
}

void Chatter_Update(float seconds)
{
    if (Practice() || !s_chatter.started)
        return;
    s_chatter.clock += seconds;
    // A trigger that comes due outside live play waits and fires on the first live update.
    if (s_chatter.nextTrigger != 0.0f && s_chatter.clock >= s_chatter.nextTrigger &&
        g_SimGameState == kGameStateLive) {
        if (InboundInProgress()) {
            // During an inbound the trigger is put off by a fresh random delay.
            Schedule();
        } else {
            // Cleared so that the trigger fires once; from here a line's end or the deadline
            // schedules the next.
            s_chatter.nextTrigger = 0.0f;
            s_chatter.answerBy = s_chatter.clock + kChatterAnswerSeconds;
            Director_FireEvent(kEvtChatterGenericTrigger);
        }
    }
    // No rule answered the trigger: only a line's end would schedule the
    // next one, so chatter would fall silent for the rest of the game.
    if (s_chatter.answerBy != 0.0f && s_chatter.clock >= s_chatter.answerBy &&
        !SpeechPlayer_IsBusy(&s_chatter.player))
        Schedule();
    SpeechPlayer_Update(&s_chatter.player, seconds);
}

SpeechPlayer* Chatter_GetPlayer() { return s_chatter.started ? &s_chatter.player : nullptr; }
const Chatter* Chatter_Get() { return &s_chatter; }

void Chatter_SayLine(int line)
{
    if (Practice() || !s_chatter.started || Speech_GetStatus() != kSpeechLoaded)
        return;
    SpeechPlayer* p = &s_chatter.player;
    SpeechPlayer_BeginSequence(p);
    SpeechPlayer_AddLine(p, kSpeechBankChatter, line, -1, -1);
    SpeechPlayer_EndSequence(p);
    SpeechPlayer_RequestNotify(p);
    // The line answers the trigger. Both times are cleared, and OnIdle schedules the next trigger
    // once the voice is idle.
    s_chatter.nextTrigger = 0.0f;
    s_chatter.answerBy = 0.0f;
}

void Chatter_SetSpeaker(int32_t reference)
{
    // Read later, when the voice of a line with units digit 0 is chosen.
    if (!Practice())
        s_chatter.speaker = reference;
}

void Chatter_RestoreMixerChannel()
{
    if (s_chatter.started)
        StreamPlayer_SetVolumeChain(SpeechPlayer_GetStream(&s_chatter.player), Mixer_GetCategoryNode(kMixerSmack));
}
