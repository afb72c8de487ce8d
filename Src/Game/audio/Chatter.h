// Player chatter: the players' calls on the court in ten voices, five per
// team. Every one to five seconds of live play the director is asked with a
// trigger; a rule that wants a call names the speaker and says the line.
#pragma once

#include <cstdint>

#include "Game/audio/Speech.h"

// A trigger the director leaves unanswered for this long is given up and
// the next one scheduled.
constexpr float kChatterAnswerSeconds = 6.0f;

struct Chatter {
    int32_t started;
    SpeechPlayer player;
    SpeechBank* const* banks;
    int32_t speaker;    // a speaker reference of the director's name commands
    float clock;        // seconds of chatter updates since the start
    float nextTrigger;  // on the clock; 0 none scheduled
    float answerBy;     // a fired trigger's deadline for its line; 0 none
};

// The director's chatter commands.
void Chatter_SayLine(int line);
void Chatter_SetSpeaker(int32_t reference);

const Chatter* Chatter_Get();
// The chatter voice (0 to 9) of a line, for the speaker set now.
int Chatter_ChooseVoice(int line);
// Puts the voice's stream back on the chatter's mixer category.
void Chatter_RestoreMixerChannel();
