// Commentary and public-address speech.
#pragma once

#include <cstdint>

void Speech_RegisterChunkType();
void Speech_UnregisterChunkType();
uint8_t Speech_GetWaitingMask();

// Stops the commentary at once.
void Speech_StopCommentary();
// Stops the public-address song (-1: at once).
void PA_Stop_Music(int fade);
// The public address's end of the introductions.
void PA_EndIntroductions();

struct PlayerRecord;

// 1 while the commentary speaks.
int Speech_IsCommentarySpeaking();
// Seconds left of the phrase the commentary speaks, 0 when silent.
float Speech_GetCommentaryTimeLeft();
// Advances the commentary by the frame time.
void Speech_AdvanceCommentary(float dt);
// The commentary's opening of the game (nothing in practice and street games).
void Speech_StartGameOpening();
// 1 while the public address speaks.
int PA_IsBusy();
// The public address reads the player's name and line.
void PA_AnnouncePlayer(const PlayerRecord* player);
// Queues the public address's introduction of the team (0 home, 1 away).
void Speech_QueuePaTeamIntro(int team);
