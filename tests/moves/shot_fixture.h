// The ten-player court of the move tests with the shot and free-throw clips:
// each carries the markers its moves time themselves by, at the times the
// default set puts them.
#pragma once

#include "Game/moves/FreeThrow.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/ShotOutcome.h"
#include "moves/moves_fixture.h"

namespace shot_test {

constexpr float kFps = 30.0f;

// A clip of the given length whose root rises by `rise` between take-off and
// landing (a parabola peaking at the middle), with markers and properties.
inline KAnimClip ShotClip(float seconds, float takeOff, float land, float rise, std::vector<KAnimMarker> markers,
                          uint32_t properties)
{
    KAnimClip c;
    c.framesPerSecond = kFps;
    c.properties = properties;
    const int frames = int(std::lround(seconds * kFps)) + 1;
    c.rotations.assign(size_t(frames) * kPlayerJointCount, AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    for (int i = 0; i < frames; ++i) {
        const float t = float(i) / kFps;
        float y = 0.0f;
        if (land > takeOff && t > takeOff && t < land) {
            const float u = (t - takeOff) / (land - takeOff);
            y = rise * 4.0f * u * (1.0f - u);
        }
        c.root.push_back({0.0f, y, 0.0f, 0});
    }
    c.markers = std::move(markers);
    return c;
}

constexpr uint32_t kPropJumpShot = 1u << 12;
constexpr uint32_t kPropFreeThrow = 1u << 27;
constexpr int kCarryAnim = 1126;

inline void AddShotClips(KAnimWriter* w)
{
    kanim_test::NumberedClips clips;
    const std::vector<KAnimMarker> jump = {{0.0f, 10}, {0.05f, 17}, {0.3f, 19}, {0.45f, 9}, {0.55f, 29},
                                           {0.57f, 30}, {0.65f, 5}, {0.95f, 20}};
    for (int n : {552, 553, 1787, 1788, 1807, 1808, 400, 2007, 2008, 753, 754, 1683, 1684, 1896, 1897})
        clips.Add(n, ShotClip(1.3f, 0.3f, 0.95f, 46.0f, jump, kPropJumpShot));
    for (int n : {2360, 2361})
        clips.Add(n, ShotClip(0.7f, 0.0f, 0.0f, 0.0f, {{0.0f, 10}, {0.2f, 20}}, 0));
    for (int n : {1873, 1874})
        clips.Add(n, ShotClip(1.1f, 0.0f, 0.0f, 0.0f, {{0.0f, 10}, {0.55f, 5}}, kPropJumpShot));
    clips.Add(1485, ShotClip(2.0f, 0.0f, 0.0f, 0.0f, {{0.0f, 10}}, kAnimPropStanding));
    clips.Add(1439, ShotClip(1.5f, 0.0f, 0.0f, 0.0f, {{0.0f, 10}, {0.7f, 5}}, kPropFreeThrow | kAnimPropStanding));
    for (int n : {1123, 1124, 1125})
        clips.Add(n, ShotClip(1.0f, 0.0f, 0.0f, 0.0f, {}, kAnimPropStanding));
    // A carry with a ball track: the ball swings from the right hip to the chest.
    KAnimClip carry = ShotClip(1.0f, 0.0f, 0.0f, 0.0f, {}, kAnimPropStanding | kAnimPropertyHold);
    for (size_t i = 0; i < carry.root.size(); ++i) {
        const float u = float(i) / float(carry.root.size() - 1);
        carry.ballTrack.push_back({{1.0f, 0.0f, 0.0f, 0.0f}, 30.0f * (1.0f - u), 90.0f + 40.0f * u, 20.0f + 10.0f * u});
    }
    clips.Add(kCarryAnim, carry);
    clips.Write(w);
}

} // namespace shot_test

class ShotGame : public MovesGame {
protected:
    void AddClips(KAnimWriter* writer) override { shot_test::AddShotClips(writer); }

    void SetUp() override
    {
        MovesGame::SetUp();
        StartCourt();
        Mvs_InitShotAnimRecords();
        g_GameClock = 600.0f;
        shooter = Team(g_HomeTeam)[0];
    }

    // The shooter alone at a spot with the ball, the others far away.
    void Alone(float x, float z)
    {
        float far = -1400.0f;
        for (SimPlayer* p : Players()) {
            if (p == shooter)
                continue;
            Face(p, -700.0f + float(p->slot) * 120.0f + (p->team == &g_AwayTeam ? 60.0f : 0.0f), far, 0);
        }
        (void)far;
        Face(shooter, x, z, Sim_GetAngleToOffenseBasket(&shooter->ent));
        if (g_SimBall->holder != &shooter->ent) {
            if (g_SimBall->holder)
                Sim_DetachBall(g_SimBall, kBallStateLoose);
            Sim_AttachBall(g_SimBall, shooter);
        }
    }

    SimEntity* S() { return &shooter->ent; }
    ShotParams* Shot() { return Mvs_GetShotParams(S()->move); }

    SimPlayer* shooter = nullptr;
};
