// Speech players: lists of up to ten phrases (samples, pauses, callbacks)
// queued whole on the player's stream and released one run of samples at a
// time, and the busy handshake through the frame input that keeps the
// players of both consoles of a network game in step.
#include "Game/audio/Speech.h"

#include "Game/audio/Mixer.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"

namespace {

struct SpeechRegistry {
    SpeechPlayer* first; // newest first
    uint32_t count;
    uint32_t serial;
};
SpeechRegistry s_registry;

void ClearList(SpeechPhraseList* list)
{
    // Only the count empties the list; old phrases stay in the array and are overwritten by later
    // appends.
    list->count = 0;
    list->totalSeconds = 0.0f;
    list->deadline = kSpeechNoDeadline;
    list->age = 0.0f;
}

void Append(SpeechPhraseList* list, const SpeechPhrase& phrase)
{
    // Phrases beyond the limit are dropped without a report to the caller.
    if (list->count >= kSpeechMaxPhrases)
        return;
    list->phrases[list->count++] = phrase;
    // Callbacks add no time: a 2.5 second sample, a 0.5 second pause and a callback total 3.0.
    if (phrase.kind == kSpeechPhraseSample)
        list->totalSeconds += ZkStreamBank_GetDuration(&phrase.sample);
    else if (phrase.kind == kSpeechPhrasePause)
        list->totalSeconds += phrase.pauseSeconds;
}

void AppendCallback(SpeechPhraseList* list, SpeechCallbackFn function, void* argument)
{
    SpeechPhrase p{};
    p.kind = kSpeechPhraseCallback;
    p.callback = function;
    p.argument = argument;
    Append(list, p);
}

void Register(SpeechPlayer* player)
{
    // The low three bits of the id choose the player's bit in the busy mask, so ids 0 and 8 share
    // bit 0.
    player->id = s_registry.serial++;
    player->next = s_registry.first;
    s_registry.first = player;
    ++s_registry.count;
    player->registered = 1;
}

void Unregister(SpeechPlayer* player)
{
    if (!player->registered)
        return;
    for (SpeechPlayer** p = &s_registry.first; *p; p = &(*p)->next)
        if (*p == player) {
            *p = player->next;
            --s_registry.count;
            if (s_registry.serial)
                --s_registry.serial;
            break;
        }
    player->next = nullptr;
    player->registered = 0;
}

// Resolves one line and puts it, after any waiting name, on the main or the delayed list. On the
// main list outside a Begin/End sequence, the line forms a list of its own and is submitted at
// once; the delayed list is never submitted from here.
void AddLineTo(SpeechPlayer* player, bool delayed, int bankIndex, int line, int category, int variant)
{
    if (!player->banks || g_GameFastForward || bankIndex < 0 || bankIndex >= kSpeechBankCount)
        return;
    const SpeechBank* bank = player->banks[bankIndex];
    SpeechPhraseList* list = delayed ? &player->delayed : &player->main;
    SpeechName* name = delayed ? &player->delayedName : &player->pendingName;
    const bool building = delayed || player->building;
    // The category is settled first because the variant chooser receives it.
    if (category == -1)
        category = player->chooseCategory ? player->chooseCategory(line) : 0;
    // Variant -1 asks the chooser, or takes 1 if there is none; -2 repeats the last variant
    // accepted by this player.
    if (variant == -1)
        variant = player->chooseVariant ? player->chooseVariant(line, category, bankIndex) : 1;
    else if (variant == -2)
        variant = player->lastVariant;
    if (variant >= 1000) {
        line += variant / 1000;
        variant %= 1000;
    }
    // The filter gets pointers, so it can replace the line, category or variant as well as veto
    // them.
    if (player->filter && !player->filter(bank, &line, &category, &variant))
        return;
    player->lastVariant = variant;
    SpeechPhrase phrase;
    if (!SpeechBank_ResolvePhrase(bank, line, category, variant, &phrase))
        return;
    // Copied first because the implicit case below clears pendingName, and a failed name lookup
    // has to put it back.
    const SpeechName taken = *name;
    const bool implicit = !building;
    if (implicit) {
        player->building = 1;
        // An implicit line starts from an empty list, so pauses, callbacks or a deadline left on
        // the main list are discarded.
        ClearList(&player->main);
        player->pendingName.line = -1;
    }
    if (taken.line >= 0) {
        // The callback's choice counts from 0 while recorded variants count from 1, hence the
        // added one.
        const int nameVariant = (player->nameVariant ? player->nameVariant(taken.bank, line, category) : 0) + 1;
        // A bank index out of range becomes a null bank, which the phrase lookup below answers
        // with failure.
        const SpeechBank* names =
            taken.bank >= 0 && taken.bank < kSpeechBankCount ? player->banks[taken.bank] : nullptr;
        SpeechPhrase namePhrase;
        if (!SpeechBank_ResolvePhrase(names, taken.line, 0, nameVariant, &namePhrase)) {
            // The name waits for the next line; a single line leaves no list.
            if (implicit)
                player->building = 0;
            *name = taken;
            return;
        }
        Append(list, namePhrase);
    }
    Append(list, phrase);
    if (implicit) {
        player->building = 0;
        SpeechPlayer_Submit(player, &player->main);
    }
    name->line = -1;
}

void SpeechPlayer_StartNextPhrase(SpeechPlayer* player)
{
    SpeechPhraseList& list = player->active;
    // Past the end nothing is started and currentKind is left as it is, so the caller has to set
    // it for an empty list.
    if (player->index >= list.count)
        return;
    const SpeechPhrase& phrase = list.phrases[player->index];
    switch (phrase.kind) {
    case kSpeechPhraseSample:
        player->currentKind = kSpeechPhraseSample;
        // A run of samples plays without gaps: release each, wait for the last.
        player->pauseLength = 0.0f;
        player->pauseTime = 0.0f;
        // Each signal releases one of the samples that SpeechPlayer_Step queued in list order. For
        // samples of 1.0 and 2.0 seconds followed by a pause, the loop leaves index on the second
        // sample and pauseLength at 3.0.
        for (;;) {
            StreamPlayer_Signal(&player->stream);
            player->currentHandle = list.phrases[player->index].handle;
            player->pauseLength += ZkStreamBank_GetDuration(&list.phrases[player->index].sample);
            if (player->index + 1 >= list.count || list.phrases[player->index + 1].kind != kSpeechPhraseSample)
                break;
            ++player->index;
        }
        break;
    case kSpeechPhrasePause:
        player->currentKind = kSpeechPhrasePause;
        player->pauseLength = phrase.pauseSeconds;
        player->pauseTime = 0.0f;
        break;
    case kSpeechPhraseCallback:
        player->currentKind = kSpeechPhraseCallback;
        // The callback is only stored here; CurrentDone calls it once the player's state has
        // fallen idle.
        player->callback = phrase.callback;
        player->callbackArgument = phrase.argument;
        break;
    default:
        player->currentKind = kSpeechPhraseNone;
        break;
    }
}

bool CurrentDone(SpeechPlayer* player, float seconds)
{
    switch (player->currentKind) {
    case kSpeechPhraseNone:
        return true;
    case kSpeechPhraseSample:
        // A run lasts its samples' playing time. The game's flow waits on
        // speech, so it keeps the game's clock rather than the sound
        // processor's progress, which only a sound output drives.
        player->pauseTime += seconds;
        return player->pauseTime >= player->pauseLength;
    case kSpeechPhrasePause:
        player->pauseTime += seconds;
        // Strictly greater, so even a pause of 0 seconds holds until an update brings some time. A
        // sample run ends as soon as its time is reached.
        return player->pauseTime > player->pauseLength;
    case kSpeechPhraseCallback:
        if (player->state != kSpeechIdle)
            return false;
        // A callback returning 0 is not finished: it is kept and called again on the next step.
        if (player->callback && !player->callback(1, player->callbackArgument))
            return false;
        // Started again: the rest of the list (or its end) is held until
        // the busy mask has been taken once more, else a list that ends
        // here would wait in state 1 for a bit that never comes.
        if (player->callback) {
            player->state = kSpeechStarted;
            player->reported = 0;
        }
        player->callback = nullptr;
        return true;
    default:
        return true;
    }
}

// One step; true when it made progress.
bool SpeechPlayer_Step(SpeechPlayer* player)
{
    // The time is taken out on the first step, so further steps of the same update count none of
    // it again.
    const float seconds = player->stepSeconds;
    player->stepSeconds = 0.0f;
    if (!CurrentDone(player, seconds))
        return false;
    // index stops at count, so a step repeated while the end waits for the mask does not run past
    // the list.
    if (player->index < player->active.count)
        ++player->index;
    if (player->currentKind != kSpeechPhraseNone && player->index >= player->active.count) {
        // The end waits until the busy mask has been taken once.
        if (!player->reported)
            return false;
        player->currentKind = kSpeechPhraseNone;
    }
    // A busy player goes on with its own list; a pending one is looked at only after the state is
    // idle and no callback is outstanding. With currentKind already none, nothing is left to play
    // and it just waits for the state.
    if (SpeechPlayer_IsBusy(player)) {
        if (player->currentKind == kSpeechPhraseNone)
            return false;
        SpeechPlayer_StartNextPhrase(player);
        return true;
    }
    if (!player->hasPending)
        return false;
    player->index = 0;
    // The list is copied, so a new Submit can overwrite pending while this one plays.
    player->active = player->pending;
    player->hasPending = 0;
    player->state = kSpeechStarted;
    player->reported = 0;
    player->sinceStart = 0.0f;
    bool anySample = false;
    for (int i = 0; i < player->active.count; ++i) {
        SpeechPhrase& p = player->active.phrases[i];
        if (p.kind != kSpeechPhraseSample)
            continue;
        anySample = true;
        const ZkAudioStreamFile file = {SpeechBank_GetStreamFile(p.sample.bank), p.sample.start, p.sample.end};
        p.handle = 0;
        // Every sample is queued before the first is released, and each waits for its own signal.
        // This lets pauses and callbacks hold back samples that are already on the stream.
        StreamPlayer_QueueFileWaitSignal(&player->stream, &file, 0, &p.handle);
    }
    // A list without samples skips the wait for its bit to appear in the agreed mask. It can fall
    // idle as soon as the bit is clear, which a leading callback needs before it is called.
    if (!anySample)
        player->state = kSpeechSeenBusy;
    if (player->active.count == 0)
        player->currentKind = kSpeechPhraseNone;
    SpeechPlayer_StartNextPhrase(player);
    return true;
}

} // namespace

void SpeechPlayer_Init(SpeechPlayer* player, SpeechBank* const* banks, SpeechChooseVariantFn chooseVariant,
                       SpeechChooseCategoryFn chooseCategory, SpeechNameVariantFn nameVariant,
                       SpeechFilterFn filter, SpeechCompletionFn completion, void*, int32_t mixerCategory)
{
    // This also wipes the registry link, so a player still registered must go through
    // SpeechPlayer_Shutdown before it is initialised again.
    ZkMem_Set(player, 0, sizeof *player);
    player->banks = banks;
    player->chooseVariant = chooseVariant;
    player->chooseCategory = chooseCategory;
    player->nameVariant = nameVariant;
    player->filter = filter;
    player->completion = completion;
    // Zero is a valid line number, so the cleared names must be set to -1 to mean none.
    player->pendingName.line = -1;
    player->delayedName.line = -1;
    player->gain = 1.0f;
    ClearList(&player->pending);
    ClearList(&player->active);
    ClearList(&player->main);
    ClearList(&player->delayed);
    const SpeechBank* lines = banks ? banks[kSpeechBankLines] : nullptr;
    // The stream takes its channels and rate from the lines bank alone. Without that bank's
    // samples no stream is created.
    if (lines && lines->samples) {
        ZkAudioStreamDescription d;
        SpeechBank_GetStreamDescription(lines->samples, &d);
        StreamPlayer_Create(&player->stream, &d, Mixer_GetCategoryNode(mixerCategory));
    }
    Register(player);
}

void SpeechPlayer_Shutdown(SpeechPlayer* player)
{
    if (!player)
        return;
    StreamPlayer_Destroy(&player->stream);
    Unregister(player);
    // With no banks, AddLineTo returns at once, so lines added after shutdown are ignored.
    player->banks = nullptr;
    player->state = kSpeechIdle;
    player->currentKind = kSpeechPhraseNone;
    player->hasPending = 0;
}

void SpeechPlayer_BeginSequence(SpeechPlayer* player)
{
    player->building = 1;
    ClearList(&player->main);
    // Beginning a sequence forgets a waiting name, so SpeechPlayer_SetPendingName has to be called
    // after it.
    player->pendingName.line = -1;
}

void SpeechPlayer_EndSequence(SpeechPlayer* player)
{
    player->building = 0;
    SpeechPlayer_Submit(player, &player->main);
}

void SpeechPlayer_AddLine(SpeechPlayer* player, int bankIndex, int line, int category, int variant)
{
    AddLineTo(player, false, bankIndex, line, category, variant);
}

void SpeechPlayer_AddDelayedLine(SpeechPlayer* player, int bankIndex, int line, int category, int variant)
{
    AddLineTo(player, true, bankIndex, line, category, variant);
}

void SpeechPlayer_SetPendingName(SpeechPlayer* player, int bankIndex, int nameLine)
{
    player->pendingName = {nameLine, bankIndex};
}

void SpeechPlayer_SetDelayedName(SpeechPlayer* player, int bankIndex, int nameLine)
{
    player->delayedName = {nameLine, bankIndex};
}

SpeechName SpeechPlayer_GetPendingName(const SpeechPlayer* player) { return player->pendingName; }

void SpeechPlayer_AddPause(SpeechPlayer* player, float seconds)
{
    SpeechPhrase p{};
    p.kind = kSpeechPhrasePause;
    p.pauseSeconds = seconds;
    // Only appends: the pause goes out with SpeechPlayer_EndSequence and is lost if a sequence or
    // a single line is begun first.
    Append(&player->main, p);
}

void SpeechPlayer_AddCallback(SpeechPlayer* player, SpeechCallbackFn function, void* argument)
{
    AppendCallback(&player->main, function, argument);
}

void SpeechPlayer_AddDelayedCallback(SpeechPlayer* player, SpeechCallbackFn function, void* argument)
{
    AppendCallback(&player->delayed, function, argument);
}

// Clearing the main list resets the deadline, so it must be set between beginning and ending a
// sequence to reach the submitted copy.
void SpeechPlayer_SetDeadline(SpeechPlayer* player, float seconds) { player->main.deadline = seconds; }

void SpeechPlayer_ClearDelayed(SpeechPlayer* player)
{
    ClearList(&player->delayed);
    player->delayedName.line = -1;
}

// The delayed list is copied, not emptied, so it can be started again until
// SpeechPlayer_ClearDelayed is called.
void SpeechPlayer_StartDelayed(SpeechPlayer* player) { SpeechPlayer_Submit(player, &player->delayed); }

float SpeechPlayer_GetDelayedDuration(const SpeechPlayer* player) { return player->delayed.totalSeconds; }

void SpeechPlayer_Submit(SpeechPlayer* player, const SpeechPhraseList* list)
{
    // Only one list can wait; a newer one replaces it. The zero-second update starts it at once if
    // the player is free. When called from a speech callback or the completion, that update
    // returns immediately and the list stays pending.
    player->pending = *list;
    player->pending.age = 0.0f;
    player->hasPending = 1;
    SpeechPlayer_Update(player, 0.0f);
}

void SpeechPlayer_Update(SpeechPlayer* player, float seconds)
{
    // Callbacks and the completion run inside this function and may submit lists, which calls it
    // again; the flag stops that nesting.
    if (player->inUpdate)
        return;
    player->sinceStart += seconds;
    if (SpeechPlayer_IsBusy(player) && player->sinceStart >= kSpeechListLimit)
        SpeechPlayer_Stop(player);
    const uint8_t agreed = Input_GetWaitingMask();
    // Player 10 uses bit 2, mask 4. Its state goes from started to seen busy when the agreed mask
    // shows the bit, then to idle when the bit is gone, at most one move per update.
    const uint8_t bit = uint8_t(1u << (player->id & 7));
    if (player->state == kSpeechStarted && (agreed & bit))
        player->state = kSpeechSeenBusy;
    else if (player->state == kSpeechSeenBusy && !(agreed & bit))
        player->state = kSpeechIdle;
    player->inUpdate = 1;
    if (player->hasPending) {
        player->pending.age += seconds;
        // Tested before stepping, so an expired list is not started even if the player has just
        // become free. With a deadline of 2.0 and updates of 0.5 seconds, a waiting list is
        // dropped on the fourth.
        if (player->pending.deadline != kSpeechNoDeadline && player->pending.age >= player->pending.deadline)
            player->hasPending = 0;
    }
    // Holding stops phrases and pauses from advancing, but the pending list still ages and
    // sinceStart still runs towards the time limit.
    if (!player->held) {
        player->stepSeconds = seconds;
        while (SpeechPlayer_Step(player)) {
        }
        player->stepSeconds = 0.0f;
        if (!SpeechPlayer_IsBusy(player) && player->notify) {
            // Cleared before the call, so the completion can request another notification for
            // itself.
            player->notify = 0;
            if (player->completion)
                player->completion(player);
        }
    }
    player->inUpdate = 0;
}

void SpeechPlayer_Stop(SpeechPlayer* player)
{
    player->hasPending = 0;
    // The state is not forced to idle: the player stays busy until the agreed mask no longer holds
    // its bit, so a list submitted right after a stop waits for that.
    player->reported = 0;
    player->currentKind = kSpeechPhraseNone;
    player->index = 0;
    // Started but not yet seen busy: its bit will never be published now,
    // so it counts as seen and falls idle once the agreed mask is clear.
    if (player->state == kSpeechStarted)
        player->state = kSpeechSeenBusy;
    StreamPlayer_Stop(&player->stream);
}

int SpeechPlayer_IsBusy(const SpeechPlayer* player)
{
    // A callback phrase counts as busy even with an idle state, because idle is the condition for
    // calling it; otherwise a pending list could start before it ran.
    return player->state != kSpeechIdle || player->currentKind == kSpeechPhraseCallback ? 1 : 0;
}

int SpeechPlayer_IsBuilding(const SpeechPlayer* player) { return player->building; }

float SpeechPlayer_GetRemainingTime(const SpeechPlayer* player)
{
    // The result can go below zero, since the player stays busy past the list's playing time while
    // the mask or a callback is awaited.
    if (player->state != kSpeechIdle || player->currentKind == kSpeechPhraseCallback)
        return player->active.totalSeconds - player->sinceStart;
    return 0.0f;
}

void SpeechPlayer_RequestNotify(SpeechPlayer* player) { player->notify = 1; }
void SpeechPlayer_Hold(SpeechPlayer* player) { player->held = 1; }
void SpeechPlayer_Release(SpeechPlayer* player) { player->held = 0; }

float SpeechPlayer_GetPendingAge(const SpeechPlayer* player)
{
    return player->hasPending ? player->pending.age : 0.0f;
}

StreamPlayer* SpeechPlayer_GetStream(SpeechPlayer* player) { return &player->stream; }

uint8_t Speech_GetBusyMask()
{
    uint8_t mask = 0;
    for (SpeechPlayer* p = s_registry.first; p; p = p->next) {
        // A callback shows as busy only until it has been reported once. Its bit then clears,
        // which lets the state fall idle and the callback run.
        const bool busy = p->currentKind == kSpeechPhraseSample || p->currentKind == kSpeechPhrasePause ||
                          (p->currentKind == kSpeechPhraseCallback && !p->reported);
        if (busy)
            mask = uint8_t(mask | (1u << (p->id & 7)));
    }
    // Reading the mask therefore changes state: every registered player is marked, busy or not,
    // and SpeechPlayer_Step lets a list end only after that mark.
    for (SpeechPlayer* p = s_registry.first; p; p = p->next)
        p->reported = 1;
    return mask;
}

void Speech_ClearPlayers()
{
    while (s_registry.first)
        Unregister(s_registry.first);
    // Resets the serial too, so the next player registered gets id 0 again.
    s_registry = {};
}
