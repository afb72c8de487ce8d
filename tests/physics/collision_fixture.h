// The court with every player standing upright far from the others, and the
// collision step's outgoing calls (reaction moves, events, rumbles) recorded
// instead of made.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/behaviours/Behaviours.h"
#include "Game/physics/Collision.h"
#include "physics/court_fixture.h"

struct ColCallRecord {
    std::string what;
    SimEntity* first = nullptr;
    SimEntity* second = nullptr;
    int32_t value = 0;
    int32_t extra = 0;
};

inline std::vector<ColCallRecord>& ColCallLog()
{
    static std::vector<ColCallRecord> log;
    return log;
}

inline void RecordCall(const char* what, SimEntity* a, SimEntity* b = nullptr, int32_t value = 0, int32_t extra = 0)
{
    ColCallLog().push_back({what, a, b, value, extra});
}

inline ColCalls RecordingColCalls()
{
    ColCalls c{};
    c.startCollisionHit = [](SimEntity* e, int32_t d) { RecordCall("hit", e, nullptr, d); };
    c.startCollisionShove = [](SimEntity* e, int32_t d) { RecordCall("shove", e, nullptr, d); };
    c.startCollisionReaction = [](SimEntity* e, int32_t d, int32_t i) { RecordCall("reaction", e, nullptr, d, i); };
    c.startDribbleStumble = [](SimEntity* e) { RecordCall("stumble", e); };
    c.onPostContact = [](SimEntity* a, SimEntity* b) { RecordCall("post", a, b); };
    c.playersBumped = [](SimEntity* a, SimEntity* b) { RecordCall("bump", a, b); };
    c.chargingFoul = [](SimEntity* a, SimEntity* b) { RecordCall("charge", a, b); };
    c.ballTouched = [](SimBall*, SimEntity* e, uint32_t mask) { RecordCall("touched", e, nullptr, int32_t(mask)); };
    c.ballToReferee = [](SimBall*, SimEntity* e) { RecordCall("referee", e); };
    c.ballDeflected = [](SimBall*, SimEntity* e) { RecordCall("deflected", e); };
    c.goaltending = [](SimEntity* a, SimEntity* b) { RecordCall("goaltending", a, b); };
    c.rumbleHeavy = [](SimEntity* e) { RecordCall("rumble", e); };
    c.grunt = [](SimEntity* e) { RecordCall("grunt", e); };
    return c;
}

class CollisionFixture : public CourtFixture {
protected:
    static constexpr int kUpright = 600;   // stands still, root 95 cm up, for ten seconds
    static constexpr float kFootHalfWidth = 30.48f;
    static constexpr float kFootHalfLength = 15.24f;

    void AddClips() override { Add(kUpright, Standing(11, 1.0f, kKAnimLoops)); }

    void SetUp() override
    {
        CourtFixture::SetUp();
        ColCallLog().clear();
        g_ColCalls = RecordingColCalls();
        all = Players();
        // Spread over the court, every player 400 cm from the next.
        for (size_t i = 0; i < all.size(); ++i)
            Stand(&all[i]->ent, -600.0f + 400.0f * float(i % 4), -600.0f + 400.0f * float(i / 4), 0);
    }

    void TearDown() override
    {
        g_ColCalls = g_ColGameCalls;
        CourtFixture::TearDown();
    }

    // Upright at (x, z), posed with its spheres, no movement this frame; a
    // player's footprint is the fixed one below.
    void Stand(SimEntity* who, float x, float z, int32_t facing)
    {
        Play(who, kUpright);
        PutAt(who, x, 95.0f, z, facing);
        Pose();
        if (who->type == kSimEntityPlayer)
            Footprint(who);
    }

    // A footprint of half-width w across and half-length l along the facing,
    // centred on the body: its capsule's segment is w - l long each way, its
    // radius l. The body extent follows the pose from here on.
    static void Footprint(SimEntity* who, float w = kFootHalfWidth, float l = kFootHalfLength)
    {
        AiRecord* ai = who->ai;
        ai->footHalfWidth = ai->footHalfWidthTarget = w;
        ai->footHalfLength = ai->footHalfLengthTarget = l;
        for (int k = 0; k < 3; ++k)
            ai->footCentre[k] = ai->footCentreTarget[k] = 0.0f;
        const float dt = g_SimFrameDt;
        g_SimFrameDt = 0.0f;
        Bhv_FinishBodyExtent(ai, PlayerOf(who));
        g_SimFrameDt = dt;
    }

    // The bodies and their spheres where they stand, as a frame leaves them.
    static void Pose()
    {
        Phy_SavePreviousTransforms();
        Phy_Update();
    }

    static void SetAnimFlags(SimEntity* who, uint32_t flags) { who->anim->properties = flags; }

    // The on-court player an entity of the player list is.
    static SimPlayer* PlayerOf(SimEntity* who) { return reinterpret_cast<SimPlayer*>(who); }

    static int Count(const std::string& what)
    {
        int n = 0;
        for (const ColCallRecord& r : ColCallLog())
            n += r.what == what;
        return n;
    }

    static const ColCallRecord* Find(const std::string& what)
    {
        for (const ColCallRecord& r : ColCallLog())
            if (r.what == what)
                return &r;
        return nullptr;
    }

    static float Dist(const SimEntity* a, const SimEntity* b)
    {
        const float dx = a->body->position[0] - b->body->position[0];
        const float dz = a->body->position[2] - b->body->position[2];
        return std::sqrt(dx * dx + dz * dz);
    }

    std::vector<SimPlayer*> all;
};
