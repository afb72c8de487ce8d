// Ten players on the court in live play, the home team attacking: everyone
// parked at the far end until a test places him, standing still, driven by
// the computer, with no screen contact to react to. Positions are given by
// their distance out from the attacked basket.
#pragma once

#include <cmath>

#include "Game/behaviours/Behaviours.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Referees.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"
#include "sim/records_fixture.h"

class TenPlayerCourt : public RecordsGame {
protected:
    static constexpr float kBasketZ = 1272.54f;

    void SetUp() override
    {
        RecordsGame::SetUp();
        BindClips();
        StartLive();
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        dir = float(Direction(home[0]));
        g_GameSettings.SkillLevel = 1;
        g_AssistPasser = nullptr;
        g_HomeTeam.tactics->userControlled = 0;
        g_AwayTeam.tactics->userControlled = 0;
        for (size_t k = 0; k < home.size(); ++k) {
            Park(home[k], k, 1.0f);
            Park(away[k], k, -1.0f);
        }
        for (SimPlayer* p : Players()) {
            p->ent.ai->lastScreenContact = -100.0f;
            p->ent.control->port = -1;
            p->ent.control->desiredSpeed = 0.0f;
            p->ent.move->contactPenalty = 0.0f;
            for (float& v : p->ent.body->velocity)
                v = 0.0f;
        }
    }

    // Fixtures whose players play animations bind them here, before the game
    // starts and measures them.
    virtual void BindClips() {}

    // Along the far baseline, well away from anything near the attacked basket.
    void Park(SimPlayer* p, size_t k, float side) { Place(p, side * (150.0f + 120.0f * float(k)), -dir * 1350.0f); }

    // d cm straight out from the attacked basket, x across.
    void Out(SimPlayer* p, float d, float x = 0.0f) { Place(p, x, dir * (kBasketZ - d)); }

    // The effective rating: the roster byte chosen to give it.
    static void SetRating(SimPlayer* p, int32_t rating, int32_t want)
    {
        const int index = rating < kRatingDunkStanding ? rating : rating + 1;
        for (int b = -128; b <= 127; ++b) {
            p->record->ratings[index] = int8_t(b);
            if (Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), rating, b) == want)
                return;
        }
        ADD_FAILURE() << "no byte gives rating " << rating << " the value " << want;
    }

    static void SetShooting(SimPlayer* p, int32_t close, int32_t medium, int32_t three)
    {
        SetRating(p, kRstShotClose, close);
        SetRating(p, kRstShotMedium, medium);
        SetRating(p, kRstThree, three);
    }

    float dir = 1.0f;
};
