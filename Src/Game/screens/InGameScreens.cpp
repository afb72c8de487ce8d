#include "Game/screens/InGameScreens.h"

#include "Game/audio/AudioServices.h"
#include "Game/audio/Commentary.h"
#include "Game/audio/Speech.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimSequences.h"
#include "Game/sim/SimView.h"

namespace {

// The match-up introduction: the screen stays up for as long as the
// commentary's opening runs (at least 8 s when it speaks at all).
constexpr float kIntroMinSeconds = 8.0f;
float s_introClock = 0.0f;
float s_introDuration = 0.0f;
int s_introShown = 0;

} // namespace

void FrontEnd_UpdateMatchupIntro(float seconds)
{
    const SimPregamePhase phase = g_PregameSeqPhase;
    const bool introduction = g_GameSettings.GameType != kGameTypePractice &&
                              ((phase >= kPregamePhasePlaceTeams && phase <= kPregamePhaseEndIntroductions) ||
                               phase > kPregamePhaseAwaitBarrier);
    if (!introduction) {
        s_introClock = 0.0f;
        s_introDuration = 0.0f;
        return;
    }
    // A new introduction: nothing of an earlier one (a game left in the
    // middle of it) carries over.
    if (phase <= kPregamePhaseStartIntroductions) {
        s_introDuration = 0.0f;
        s_introShown = 0;
    }
    if (s_introDuration == 0.0f) {
        s_introClock = 0.0f;
        s_introDuration = Commentary_GetRemainingTime();
        if (s_introDuration > 0.0f && s_introDuration < kIntroMinSeconds)
            s_introDuration = kIntroMinSeconds;
    }
    s_introClock += seconds;
    if (s_introShown) {
        const bool over = !Speech_IsCommentarySpeaking() &&
                          (phase != kPregamePhaseIntroductions || s_introClock >= s_introDuration);
        if (over) {
            if (phase == kPregamePhaseIntroductions)
                g_PregameSeqPhase = kPregamePhaseEndIntroductions;
            s_introShown = 0;
        }
    } else {
        // There is no match-up overlay to wait for yet.
        s_introShown = 1;
    }
    if (phase == 3)
        Sim_SetIntroCamera(s_introClock, s_introDuration);
}

void FrontEnd_SetVersusMatchup(const TeamRecord*, const TeamRecord*, const ArenaRecord*) {}

// The shown flag lives in the simulation's view record, where the camera
// states and the players' drawing below the screens reach it.
int FrontEnd_IsFullScreenEffectShown() { return g_SimView.fullScreenEffectShown; }
void FrontEnd_ShowFullScreenEffect() { g_SimView.fullScreenEffectShown = 1; }
void FrontEnd_HideFullScreenEffect() { g_SimView.fullScreenEffectShown = 0; }
void Screens_PopIntroScreen() { s_introShown = 0; }
int Screens_IsIntroScreenShown() { return s_introShown; }

