// The public-address announcer: its speech player, the line queue of the
// introductions that feeds it and the chatter voice in turn, the director's
// announcer commands, and the ownership of its stream, which chants and
// stadium music borrow.
#pragma once

#include <cstdint>

#include "Game/audio/Speech.h"

struct PlayerRecord;
struct TeamRecord;

constexpr int kPaQueueSize = 16;

struct PaLine {
    int32_t line, bank, category, variant;
    int32_t quick; // the next line may start closer to its end
};

struct PaLineQueue {
    PaLine lines[kPaQueueSize];
    int32_t write, read;
    int32_t channel; // 0 the announcer, 1 the chatter voice
};

enum PaStreamOwner : int32_t {
    kPaStreamSpeech = 0,
    kPaStreamChant = 1,
    kPaStreamMusic = 2,
};

void PaAnnouncer_Init(SpeechBank* const* banks);
void PaAnnouncer_Shutdown();
void PaAnnouncer_Update(float seconds);
int PaAnnouncer_IsSpeaking();
void PaAnnouncer_Stop();
SpeechPlayer* PaAnnouncer_GetPlayer();

// The director's commands: a pause and the line; the player's first and
// last name (or, with a null player, the team's name); the wait for silence.
void PaAnnouncer_SayLine(int line);
void PaAnnouncer_SayPlayerName(const PlayerRecord* player);
void PaAnnouncer_SayTeamName(const TeamRecord* team, int home);
// 1 while the wait runs; the start sets it.
void PaAnnouncer_StartWait();
int PaAnnouncer_IsWaiting();

const PaLineQueue* PaAnnouncer_GetQueue();

// The team's spoken line in the "teams" bank.
int PaAnnouncer_TeamLine(const TeamRecord* team, int home);

int PaStream_Handover(int from, int to);
int PaStream_GetOwner();
void PaStream_SetOwner(int owner);
