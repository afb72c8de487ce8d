// The services of the audio subsystem that the rest of the game calls: the
// game's sound effects and cues, the crowd state, commentary and the
// public-address announcer.
#pragma once

#include <cstdint>


struct PlayerRecord;
struct SimBall;
struct SimEntity;
struct SimPlayer;
struct SimTeam;

// ---------------------------------------------------------------------------
// The game's audio

// Non-zero while the audio output is mono.
int Audio_IsMonoOutput();

// Unloads the game's sound packages.
void Audio_UnloadGameBanks();
// Plays a one-shot sound event at a level 0..1 through its volume chain;
// 0 when the event has no sample.
int Snd_PlayEvent(int32_t soundEvent, float level);

// A sound event of the arena at a speed (cm/s) that scales its level and
// pitch; 0 when the event has no sample.
int Snd_PlaySpeedEvent(int32_t soundEvent, float speed);
// One jump in four plays the effort sound with the body's speed.
void Snd_PlayJumpEffort(const SimEntity* entity);

// The court's sound triggers (Game/audio/SndTriggers.h): at the ball's speed
// (the ball velocity the simulation keeps) or the player's (his body's).
void Snd_PlayCollisionGrunts(const SimEntity* entity);
// The dribble sound while the ball has a handler, else the loose bounce.
void Snd_PlayBallBounce(const SimBall* ball);
// One in four: the effort grunt.
void Snd_PlayGruntEffortQuarter(const SimEntity* entity);
// The release grunt; a three-point attempt also grunts, one in three.
void Snd_PlayShotRelease(const SimEntity* shooter);
void Snd_PlayBlockContact(const SimEntity* entity);
void Snd_PlayPassRelease(const SimEntity* passer);
// One in two: the effort grunt (two names, the same).
void Snd_PlayGruntEffortRandomA(const SimEntity* entity);
void Snd_PlayGruntEffortRandomB(const SimEntity* entity);
// Back, front or inside of the rim of the ball's basket.
void Snd_PlayRimHit();
void Snd_PlayCatch();
void Snd_PlaySubstitutionHorn();
void Snd_PlayShoeSqueakStop(const SimEntity* entity);
void Snd_PlayShoeSqueakCut(const SimEntity* entity);
void Snd_PlayShoeSqueakSpin(const SimEntity* entity);
void Snd_PlayFall(const SimEntity* entity);
void Snd_PlayLand(const SimEntity* entity);
void Snd_PlayGruntDunk(const SimEntity* entity);
void Snd_PlayTip(const SimEntity* entity);
void Snd_PlayRimRelease(const SimEntity* entity);
void Snd_PlayHandFive(const SimEntity* entity);
void Snd_PlayBallSlap();
void Snd_PlayRimDunk();
void Snd_PlayBlock();
// The net sound after a made basket (its own for a three-point attempt).
void Snd_PlayNet();
void Snd_PlayBackboard();
void Snd_PlayPeriodHorn();
// Not in practice nor gym rat.
void Snd_PlayShotClockHorn();
// The tick of a clock's seconds 1..4: not in practice nor gym rat, and in
// every game type.
void Snd_PlayShotClockTick(int32_t seconds);
void Snd_PlayShotClockTickAny(int32_t seconds);

// The game's audio cues (40 the game start, 43 game over).
void Audio_PlayCue(int32_t cue);
// The referee's whistle (not in practice).
void Snd_PlayRefWhistle();
// A crowd event for side 0 home, 1 away.
void Snd_PostCrowdEvent(int32_t crowdEvent, int32_t side);
// The event log has fired the missed-shot commentary cue: the colour
// commentary may follow the miss up.
void ColorCommentary_AllowMissed();
// The timeout cue for side 0 home, 1 away.
void Snd_PlayTimeoutCue(int32_t side);
// The substitution cue: sound event 34 without a volume of its own (-1).
void Snd_PlaySubstitutionCue();

// ---------------------------------------------------------------------------
// The crowd's state during a game (Game/audio/CrowdState.h)

// Game start: the crowd timer, the run tracker and the crowd state (which
// starts the arena ambience).
void Cwd_Init();
void Cwd_Update(float dt);
void Cwd_PostUpdate();
// Game reset and shutdown: the ambience stops.
void Cwd_Shutdown();
void Cwd_ClearCues();
// 0: a cheer impulse and the scripted crowd; non-zero: a quiet crowd.
void Cwd_SetCrowdPaused(int paused);
// The introductions are over: the crowd follows its input.
void Cwd_SetIntroDone();
// 0 while the crowd is quiet.
int Cwd_IsCrowdActive();
float Cwd_GetInput();
float Cwd_GetStomp();
float Cwd_GetRunExcitement();
// Points of excitement of the margin at this time of the game.
float Cwd_GetGameSituation();
// 0..1: how lively the sideline figures are.
float Cwd_GetVisualLevel();

// The game's happenings, with the player concerned (none: the home team's).
void Cwd_OnBasketScored(const SimPlayer* scorer, int32_t points);
void Cwd_OnTimeout();
void Cwd_OnPossessionChange(const SimTeam* newOffence, const SimTeam* oldOffence);
void Cwd_OnFirstHalfStart();
void Cwd_OnFirstHalfEnd();
void Cwd_OnSecondHalfStart();
void Cwd_OnSecondHalfEnd();
void Cwd_OnBallReleased();
void Cwd_OnShotAttempt(const SimPlayer* shooter, int32_t isThree);
void Cwd_OnThreeScored(const SimPlayer* scorer);
void Cwd_OnTwoScored(const SimPlayer* scorer);
void Cwd_OnDunkScored(const SimPlayer* player);
void Cwd_OnShotMissed(const SimPlayer* shooter);
void Cwd_OnDunkAttempt(const SimPlayer* player);
void Cwd_OnDunkMiss(SimPlayer* player);
void Cwd_OnTipOffWon(const SimPlayer* player);
void Cwd_OnSteal(const SimPlayer* player);
void Cwd_OnPassDeflected(const SimPlayer* player);
void Cwd_OnRebound(const SimPlayer* player);
void Cwd_OnLooseBallRecovered(const SimPlayer* player);
void Cwd_OnShootingFoul(const SimPlayer* player);
void Cwd_OnFoul(const SimPlayer* player);
// The free-throw shooter (the designated one) reaches the line, starts his
// shooting animation, lets go; his free throw goes in.
void Cwd_OnFreeThrowStand();
void Cwd_OnFreeThrowShootStart();
void Cwd_OnFreeThrowRelease(const SimPlayer* shooter);
void Cwd_OnFreeThrowScored();

// The director's crowd commands: a cheer impulse of level 0..100, and a
// photographer's flash.
void Crowd_Cheer(int32_t level);
void Crowd_Awww();
void Crowd_Boo();
void Crowd_Boo_Short();
void Camera_Flash();

// ---------------------------------------------------------------------------
// The audio of a game

// Drops a pending colour-commentary line at the end of a period.
void Speech_CancelPendingColor();

// ---------------------------------------------------------------------------
// Commentary and public-address speech

// Stops the commentary at once.
void Speech_StopCommentary();
// Fades the current song out over half a second; with any parameter but -1
// only a song of the announcer's.
void PA_Stop_Music(int parameter);

// 1 while the commentary speaks.
int Speech_IsCommentarySpeaking();
// Drops the armed delayed start of the commentary's replay lines.
void Commentary_DisarmDelayedStart();
// The speech's frame: its players, queues and delayed starts.
void Speech_Update(float seconds);
// The crowd ambience, also stepped by every replay playback frame.
void Ambience_Update(float seconds);
// The commentator's introduction of the game (nothing in practice and the
// gym-rat game).
void Commentary_SayGameIntro();
// The public address's line queue of the introductions (teamSide 0 home,
// 1 away): the visitors' and the home team's introductions, a starting
// player's position, height and jersey, his name, and a team's coach.
void Speech_QueuePaVisitorIntro();
void Speech_QueuePaHomeIntro();
void Speech_QueuePaPlayerIntro(int teamSide, const PlayerRecord* player, int slot);
void Speech_QueuePaPlayerName(int teamSide, const PlayerRecord* player);
void Speech_QueuePaCoachIntro(int teamSide);
// The introductions are skipped: the voice stops and the queue empties.
void Speech_FlushPaQueue();
// 1 while the queue holds lines or the voice has 0.4 s or more to say.
int Speech_IsPaBusy();

// ---------------------------------------------------------------------------
// Sounds played on voice groups of their own (Game/audio/zkvoicegroup.h)

struct AudioSound;
uint32_t VoiceGroup_Prepare(const AudioSound* sound);
void VoiceGroup_Start(uint32_t handle);
void VoiceGroup_Stop(uint32_t handle);
// volume 0..65535
void VoiceGroup_SetVolume(uint32_t handle, uint32_t volume);
// The audio tuning block (Game/audio/SoundEvents.h); slot 2 scales the
// cinematics' music.
extern float g_AudioTuning[];
