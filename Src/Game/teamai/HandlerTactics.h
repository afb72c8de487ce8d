// The team AI's choices for a ball handler inside a set play: his situation
// class, the hand-off and post-pass targets, and the end of a ball advance
// (how he goes on is Tac_RunBallHandlerInPlay, PlayPassing.h). The Parts of
// the team AI name these only by what they answer; this is the least that
// answers it from the tactics' own queries.
#pragma once

struct SimPlayer;
struct SimTeam;

// 8 for a handler who is not trusted with the ball (Handle Ball below 65),
// else 9: the classes of the ball-handler style.
int Tac_GetHandlerSituation(const SimPlayer* player);
// The team-mate inside the court and the 120-degree view cone with the best
// openness, or null.
SimPlayer* Tac_ChooseHandoffMate(const SimPlayer* player);
// The best team-mate to pass to out of the post (the best pass score), or
// null; the score goes to out when given.
SimPlayer* Tac_FindPostPassTarget(const SimPlayer* player, float* outScore);
// 1 when the team AI wants the ball handler to drive (live play only).
int Tac_ShouldDrive(const SimPlayer* player);
// The tactics' early end of a ball advance (never, for now) and their
// follow-up when one ends early: the handler goes on as in a play.
int Tac_ShouldStopBallAdvance(const SimTeam* team);
void Tac_AfterBallAdvance(const SimTeam* team);
