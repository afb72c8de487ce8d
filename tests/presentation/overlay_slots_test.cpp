// The overlay slots and their transitions, without a template scene: which
// slot an open takes, the clock through intro, hold and extro with the
// effect of each phase, closing, pausing, the director's overlay channel and
// the panel class's steps; and the eight named effects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/core/zkmath.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/Overlay.h"
#include "Game/presentation/OverlayDesc.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"

namespace {

// Drives the overlay slots by hand, with fixed time steps and no template, and checks their phase,
// times, alpha and matrices after each stretch. Panels are opened or started directly in a slot,
// Overlay_UpdateAll moves the clock and Overlay_DrawAll draws; stub panel classes log the steps
// they receive. Slots, director channel, pause count and game clock are globals, so the fixture
// resets them around each test. Expected alphas come from Smooth, which maps a progress of 0.25 to
// 0.15625, 0.5 to 0.5 and 0.75 to 0.84375. The second fixture calls the effects directly, without
// the clock.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Whole descriptions: opening a panel evaluates its description in place.
OverlayDesc s_descs[4];
// The address is what matters: a slot remembers its owner by this pointer, and the same index has
// to give the same description when it is opened again.
OverlayDesc* Desc(int i) { return &s_descs[i]; }

// A panel class that answers a fixed match and records its steps.
struct Recorder {
    std::vector<std::string> calls;
};
// The panel steps are plain function pointers and cannot reach the fixture, so they log through
// this. It must point at a recorder whenever one of the stub classes is entered, drawn or left.
Recorder* s_rec = nullptr;
int s_answer[3] = {};

// The template number gives each class a function of its own, reading its own entry of s_answer.
// The description is not looked at, so a test decides the match entirely.
template <int N>
int Match(OverlayDesc*) { return s_answer[N]; }
template <int N>
void Enter(OverlayInstance*) { s_rec->calls.push_back("enter" + std::to_string(N)); }
template <int N>
void Draw(OverlayInstance*) { s_rec->calls.push_back("draw" + std::to_string(N)); }
template <int N>
void Leave(OverlayInstance*, OverlayPanelClass* next)
{
    // The ">" marks a leave that hands over to another class, as in "leave0>"; a panel that simply
    // ends logs "leave0".
    s_rec->calls.push_back("leave" + std::to_string(N) + (next ? ">" : ""));
}

// Registering links these very objects into the module's list through next, so they have static
// storage. The third step stays null, and panels of these classes are updated and drawn that way.
OverlayPanelClass s_classes[3] = {
    {Match<0>, Enter<0>, nullptr, Draw<0>, Leave<0>, nullptr},
    {Match<1>, Enter<1>, nullptr, Draw<1>, Leave<1>, nullptr},
    {Match<2>, Enter<2>, nullptr, Draw<2>, Leave<2>, nullptr},
};

class OverlaySlots : public testing::Test {
protected:
    void SetUp() override
    {
        // Released in a loop because an earlier test may have left more than one hold, and the
        // channel tests start from a free channel.
        while (Director_IsChannelBusy(kDirectorChannelOverlay))
            Director_ReleaseChannel(kDirectorChannelOverlay);
        Overlay_InitModule();
        Overlay_SetDefaultStyle(&g_OverlayStyleDefault);   // the fade in and out
        s_rec = &rec;
        for (int& a : s_answer)
            a = 0;
        // In period 2 with the clock at 0 and unequal scores nothing is drawn; period 1 keeps that
        // rule out of tests that do not set it up.
        g_SimPeriod = 1;
    }
    void TearDown() override
    {
        // Reset here and not only in the tests, since a failed assertion leaves a test early. A
        // pause count left at 1 would stop the clock for whatever runs next.
        g_PauseCount = 0;
        g_SimPeriod = 1;
        g_GameClock = 0.0f;
        Overlay_SetDefaultStyle(nullptr);
        s_rec = nullptr;
        while (Director_IsChannelBusy(kDirectorChannelOverlay))
            Director_ReleaseChannel(kDirectorChannelOverlay);
    }
    // Valid only for pointers into g_OverlayBlock.slots, as the slot number is a pointer
    // difference.
    static int Index(const OverlayInstance* s) { return int(s - g_OverlayBlock.slots); }
    static void Run(float seconds, float dt = 0.125f)
    {
        // The default step of 0.125 is exact in binary, so the times add up without error: 1.0
        // takes 8 steps. The small margin stops rounding with other steps from adding one more.
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt)
            Overlay_UpdateAll(dt);
    }
    Recorder rec;
};

TEST_F(OverlaySlots, AnOpenTakesAFinishedSlotItsOwnSlotOrTheOneNearestItsEnd)
{
    // Slots are handed out in order while they are finished, which the indices 0, 1 and 2 below
    // show.
    OverlayInstance* a = Overlay_Open(Desc(0));
    OverlayInstance* b = Overlay_Open(Desc(1));
    OverlayInstance* c = Overlay_Open(Desc(2));
    EXPECT_EQ(Index(a), 0);
    EXPECT_EQ(Index(b), 1);
    EXPECT_EQ(Index(c), 2);
    EXPECT_EQ(Overlay_CountOpen(), 3);

    // The same description comes back to its own slot.
    Run(1.0f);
    EXPECT_EQ(Overlay_Open(Desc(1)), b);
    EXPECT_FLOAT_EQ(b->time, 0.0f);

    // A fourth takes the slot with the least time left: slot 0 or 2 ran
    // 1 s, slot 1 was restarted; slot 2 was given a longer life.
    c->endTime = 20.0f;
    OverlayInstance* d = Overlay_Open(Desc(3));
    EXPECT_EQ(d, a);
    EXPECT_EQ(d->owner, Desc(3));
    EXPECT_EQ(Overlay_CountOpen(), 3);

    // A finished slot ahead of the description's own slot wins the tie.
    Overlay_Finish(a);
    EXPECT_EQ(Overlay_Open(Desc(2)), a);
}

TEST_F(OverlaySlots, APanelKindThatAsksWinsOverTheFirstThatCan)
{
    // Registration puts a class at the head of the list, so going backwards leaves them in the
    // order 0, 1, 2.
    for (int i = 2; i >= 0; --i)
        Overlay_RegisterPanelClass(&s_classes[i]);
    Overlay_RegisterPanelClass(&s_classes[1]);   // listed once only
    ASSERT_EQ(g_OverlayBlock.classes, &s_classes[0]);
    ASSERT_EQ(s_classes[0].next, &s_classes[1]);
    ASSERT_EQ(s_classes[1].next, &s_classes[2]);
    ASSERT_EQ(s_classes[2].next, nullptr);

    // An answer of 2 asks for the panel, 1 accepts it and 0 declines. In the first row class 1
    // comes earlier in the list, but class 2 asked and is taken; among equal answers of 1 the
    // earlier class wins.
    const struct {
        int answers[3];
        OverlayPanelClass* taken;
    } cases[] = {
        {{0, 1, 2}, &s_classes[2]},
        {{1, 0, 1}, &s_classes[0]},
        {{0, 1, 1}, &s_classes[1]},
        {{0, 0, 0}, nullptr},
    };
    for (const auto& k : cases) {
        for (int i = 0; i < 3; ++i)
            s_answer[i] = k.answers[i];
        OverlayInstance* s = Overlay_Open(Desc(0));
        EXPECT_EQ(s->panelClass, k.taken) << k.answers[0] << k.answers[1] << k.answers[2];
    }
    // Without a description nothing is asked.
    s_answer[0] = 2;
    EXPECT_EQ(Overlay_Open(nullptr)->panelClass, nullptr);
}

TEST_F(OverlaySlots, PanelStepsRunOnStartSwitchAndFinish)
{
    OverlayInstance* s = &g_OverlayBlock.slots[1];
    // Starts the slot with a given class, past the matching that Overlay_Open does.
    Overlay_StartWithClass(s, nullptr, &s_classes[0]);
    Overlay_SetPanel(s, &s_classes[1]);
    Overlay_UpdateAll(0.125f);
    Overlay_DrawAll();
    // Finishing leaves the class at once, without waiting for an update, so the second draw adds
    // nothing to the log.
    Overlay_Finish(s);
    Overlay_DrawAll();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"enter0", "leave0>", "enter1", "draw1", "leave1"}));
    EXPECT_EQ(s->panelClass, nullptr);
    EXPECT_EQ(Overlay_CountOpen(), 0);
}

TEST_F(OverlaySlots, TheSlotFadesInHoldsAndFadesOut)
{
    OverlayInstance* s = Overlay_Open(nullptr);
    // The phase reads as hold until the first update; the intro begins there.
    EXPECT_EQ(s->phase, OVERLAY_PHASE_HOLD);
    EXPECT_FLOAT_EQ(s->endTime, 6.5f);
    EXPECT_FLOAT_EQ(s->fadeTime, 0.5f);
    // The style's default is the fade; the intro's progress is time / fade.
    std::vector<float> alphas;
    // Times 0.125 to 0.625 over a fade of 0.5 give a progress of 0.25, 0.5, 0.75 and 1, after
    // which the hold leaves the alpha alone.
    for (int i = 0; i < 5; ++i) {
        Overlay_UpdateAll(0.125f);
        alphas.push_back(s->scene.alpha);
    }
    EXPECT_EQ(s->phase, OVERLAY_PHASE_HOLD);
    const std::vector<float> expected = {Smooth(0.25f), Smooth(0.5f), Smooth(0.75f), 1.0f, 1.0f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(alphas[i], expected[i]) << i;
    EXPECT_EQ(s->transition, nullptr);

    Run(2.375f);   // 3.0 s in
    Overlay_Close(s);
    // Closing moves the end to now plus the fade, 3.0 + 0.5. The extro's progress is the time left
    // over the fade: at 3.125 that is 0.375 / 0.5 = 0.75.
    EXPECT_FLOAT_EQ(s->endTime, 3.5f);
    alphas.clear();
    for (int i = 0; i < 3; ++i) {
        Overlay_UpdateAll(0.125f);
        alphas.push_back(s->scene.alpha);
    }
    EXPECT_EQ(s->phase, OVERLAY_PHASE_EXTRO);
    EXPECT_FLOAT_EQ(alphas[0], Smooth(0.75f));
    EXPECT_FLOAT_EQ(alphas[1], Smooth(0.5f));
    EXPECT_FLOAT_EQ(alphas[2], Smooth(0.25f));
    EXPECT_EQ(Overlay_CountOpen(), 1);
    // At 3.5 the slot no longer counts as open, but its time and end are put to their finished
    // values by the update after this one.
    Overlay_UpdateAll(0.125f);
    EXPECT_EQ(Overlay_CountOpen(), 0);
    Overlay_UpdateAll(0.125f);
    EXPECT_FLOAT_EQ(s->time, kOverlayHuge) << "finished";
    EXPECT_FLOAT_EQ(s->endTime, 0.0f);
}

TEST_F(OverlaySlots, ClosingInTheIntroHoldAndExtro)
{
    OverlayInstance* s = Overlay_Open(nullptr);
    Overlay_StartWithClass(s, nullptr, &s_classes[0]);
    Overlay_UpdateAll(0.25f);
    Overlay_Close(s);   // still coming on: gone at once, no extro
    EXPECT_FLOAT_EQ(s->endTime, 0.0f);
    EXPECT_EQ(Overlay_CountOpen(), 0);
    rec.calls.clear();
    Overlay_DrawAll();
    EXPECT_TRUE(rec.calls.empty());
    // The slot stopped counting and drawing as soon as it was closed; its class is told to leave
    // at the next update.
    Overlay_UpdateAll(0.125f);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"leave0"});

    s = Overlay_Open(nullptr);
    Run(2.0f);
    Overlay_Close(s);
    EXPECT_FLOAT_EQ(s->endTime, 2.5f);
    Run(0.25f);
    // Now at 2.25, so a fresh extro would end at 2.75. Closing takes the earlier of that and the
    // present end, and the 2.3 set below is kept for the same reason.
    Overlay_Close(s);   // the extro is not made longer
    EXPECT_FLOAT_EQ(s->endTime, 2.5f);
    s->endTime = 2.3f;
    Overlay_Close(s);
    EXPECT_FLOAT_EQ(s->endTime, 2.3f);
}

TEST_F(OverlaySlots, TheOverlayChannelIsHeldUntilEverySlotLeaves)
{
    EXPECT_FALSE(Director_IsChannelBusy(kDirectorChannelOverlay));
    OverlayInstance* a = Overlay_Open(Desc(0));
    OverlayInstance* b = Overlay_Open(Desc(1));
    // Two panels are open but a single release frees the channel. The hold is put back below so
    // that the module's own release has something to release.
    Director_ReleaseChannel(kDirectorChannelOverlay);   // held once, for all slots
    EXPECT_FALSE(Director_IsChannelBusy(kDirectorChannelOverlay));
    Director_HoldChannel(kDirectorChannelOverlay);
    Run(1.0f);
    Overlay_Close(a);
    Overlay_UpdateAll(0.125f);
    EXPECT_TRUE(Director_IsChannelBusy(kDirectorChannelOverlay)) << "slot 1 still shows";
    Overlay_Close(b);
    Overlay_UpdateAll(0.125f);
    // The channel goes free when the last slot enters its extro, not when it has gone: both slots
    // still count as open.
    EXPECT_FALSE(Director_IsChannelBusy(kDirectorChannelOverlay)) << "both in their extro, slot 2 closed";
    EXPECT_EQ(g_OverlayBlock.visible, 0u);
    EXPECT_EQ(Overlay_CountOpen(), 2);

    Overlay_Open(Desc(2));
    EXPECT_TRUE(Director_IsChannelBusy(kDirectorChannelOverlay));
    Overlay_CloseAll();
    EXPECT_FALSE(Director_IsChannelBusy(kDirectorChannelOverlay));
    Overlay_CloseAll();   // released once only
    // One hold must be enough to make the channel busy again; had the second Overlay_CloseAll
    // released once more, a count below zero could have swallowed it.
    Director_HoldChannel(kDirectorChannelOverlay);
    EXPECT_TRUE(Director_IsChannelBusy(kDirectorChannelOverlay));
}

TEST_F(OverlaySlots, APauseStopsTheClockAndTheDraw)
{
    OverlayInstance* s = Overlay_Open(nullptr);
    Overlay_StartWithClass(s, nullptr, &s_classes[0]);
    Overlay_UpdateAll(0.25f);
    const float alpha = s->scene.alpha;
    g_PauseCount = 1;
    // Ten seconds is longer than the panel's whole life of 6.5, so a clock that ran during the
    // pause could not still read 0.25.
    Run(10.0f);
    rec.calls.clear();
    Overlay_DrawAll();
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_FLOAT_EQ(s->time, 0.25f);
    EXPECT_EQ(Overlay_CountOpen(), 1);
    g_PauseCount = 0;
    Overlay_UpdateAll(0.125f);
    EXPECT_FLOAT_EQ(s->time, 0.375f);
    EXPECT_GT(s->scene.alpha, alpha);
    Overlay_DrawAll();
    EXPECT_EQ(rec.calls, std::vector<std::string>{"draw0"});
}

TEST_F(OverlaySlots, NothingIsDrawnOnceTheGameIsOver)
{
    OverlayInstance* s = Overlay_Open(nullptr);
    Overlay_StartWithClass(s, nullptr, &s_classes[0]);
    Overlay_UpdateAll(0.125f);
    g_SimPeriod = 2;
    g_TeamGameStates[0].Score = 60;
    g_TeamGameStates[1].Score = 58;
    // Scores of 60 and 58 make the game decided once the clock of period 2 reads 0. With 0.5 left,
    // or with a tie, panels are still drawn.
    const struct {
        float clock;
        bool drawn;
    } cases[] = {{0.0f, false}, {0.5f, true}};
    for (const auto& k : cases) {
        g_GameClock = k.clock;
        rec.calls.clear();
        Overlay_DrawAll();
        EXPECT_EQ(!rec.calls.empty(), k.drawn) << k.clock;
    }
    g_TeamGameStates[1].Score = 60;   // tied: not decided
    g_GameClock = 0.0f;
    rec.calls.clear();
    Overlay_DrawAll();
    EXPECT_EQ(rec.calls, std::vector<std::string>{"draw0"});
    // TearDown does not touch the scores, so they are put back here.
    g_TeamGameStates[0].Score = g_TeamGameStates[1].Score = 0;
}

TEST_F(OverlaySlots, AFirstStepPastTheFadeSkipsTheIntro)
{
    OverlayInstance* s = Overlay_Open(nullptr);
    // Set by hand because no effect runs on this path: a step of 0.5 already covers the whole
    // fade, and the alpha stays as it was found.
    s->scene.alpha = 1.0f;
    Overlay_UpdateAll(0.5f);
    EXPECT_EQ(s->phase, OVERLAY_PHASE_HOLD);
    EXPECT_EQ(s->transition, nullptr);
    EXPECT_FLOAT_EQ(s->scene.alpha, 1.0f);
}

TEST_F(OverlaySlots, PhasesTakeTheirOwnTransitionsAndForgetAnUnknownOne)
{
    OverlayInstance* s = Overlay_Open(nullptr);
    // A name given for a phase replaces the style's default there. An unknown name is accepted too
    // and leaves that phase without an effect.
    Overlay_SetTransition(s, OVERLAY_PHASE_INTRO, u"SLIDERIGHT");
    Overlay_SetTransition(s, OVERLAY_PHASE_EXTRO, u"NOSUCH");
    Overlay_UpdateAll(0.25f);
    ASSERT_NE(s->transition, nullptr);
    EXPECT_EQ(std::u16string(s->transition->name), u"SLIDERIGHT");
    // Half of the intro has passed, so half of the 300 is left.
    EXPECT_FLOAT_EQ(s->scene.baseMatrix[12], 150.0f);
    Overlay_UpdateAll(0.25f);
    // The intro's last call leaves the panel in place.
    EXPECT_FLOAT_EQ(s->scene.baseMatrix[12], 0.0f);
    EXPECT_FLOAT_EQ(s->scene.alpha, 1.0f);
    // Leaving the intro with a matrix in use puts the identity back.
    EXPECT_EQ(s->scene.flags & kOverlayBaseMatrix, 0u);

    // Leftovers are planted to show what entering the extro clears: the matrix goes back to
    // identity although no effect plays. At 0.5 the intro is over, so closing does start an extro.
    s->scene.baseMatrix[12] = 40.0f;
    s->scene.flags |= kOverlayBaseMatrix;
    s->scene.alpha = 0.7f;
    Overlay_Close(s);
    Overlay_UpdateAll(0.125f);
    EXPECT_EQ(s->transition, nullptr);
    EXPECT_FLOAT_EQ(s->scene.baseMatrix[12], 0.0f);
    EXPECT_FLOAT_EQ(s->scene.alpha, 0.7f) << "an unknown effect leaves the alpha";
}

TEST_F(OverlaySlots, AnExtroPlaysItsEffectBackwards)
{
    OverlayInstance* s = Overlay_Open(nullptr);
    Overlay_SetTransition(s, OVERLAY_PHASE_EXTRO, u"SCALEUP");
    Run(2.0f);
    Overlay_Close(s);
    std::vector<float> scales, alphas;
    for (int i = 0; i < 3; ++i) {
        Overlay_UpdateAll(0.125f);
        scales.push_back(s->scene.baseMatrix[0]);
        alphas.push_back(s->scene.alpha);
    }
    // The effect gets the time left over the fade, which runs 0.75, 0.5, 0.25, so growing turns
    // into shrinking. These are exact binary fractions, so comparing with equality works.
    EXPECT_EQ(scales, (std::vector<float>{0.75f, 0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(alphas[2], Smooth(0.25f));
}

// ---- The effects --------------------------------------------------------------

class OverlayEffects : public OverlaySlots {
protected:
    OverlayInstance* At(const char16_t* name, float t)
    {
        // Slot 0 is restarted for each call, so a second call overwrites the state the first one
        // returned a pointer to.
        OverlayInstance* s = &g_OverlayBlock.slots[0];
        Overlay_StartWithClass(s, nullptr, nullptr);
        s->scene.flags = 0;
        for (float& v : s->scene.baseMatrix)
            v = 7.0f;   // nothing of an old matrix may remain
        OverlayTransition* tr = Overlay_FindTransition(name);
        EXPECT_NE(tr, nullptr) << std::string(name, name + std::char_traits<char16_t>::length(name));
        if (tr)
            tr->fn(s, t);
        return s;
    }
    static std::vector<float> Diagonal(float x, float y)
    {
        return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    }
    static std::vector<float> Rotation(int32_t angle)
    {
        // Built with the engine's own rotation so that the expected matrix carries the same
        // rounding as the effect's and can be compared exactly.
        std::vector<float> m(16);
        ZkMath_MatrixSetRotateZ(m.data(), angle);
        return m;
    }
    static std::vector<float> Matrix(const OverlayInstance* s)
    {
        return std::vector<float>(s->scene.baseMatrix, s->scene.baseMatrix + 16);
    }
};

TEST_F(OverlayEffects, EachEffectsMatrixAndAlphaAcrossItsProgress)
{
    std::vector<float> slid = Diagonal(1, 1);
    slid[12] = 300.0f;
    std::vector<float> halfSlid = Diagonal(1, 1);
    halfSlid[12] = 150.0f;
    // Both scales and the slide run straight towards identity: 2, 1.5, 1 for SCALEDOWN and 300,
    // 150, 0 for SLIDERIGHT. The width of TVZAP does not: 5, 5/3, 1, where a straight line would
    // have 3 in the middle.
    const struct {
        const char16_t* name;
        float t;
        std::vector<float> matrix;
    } cases[] = {
        {u"SCALEDOWN", 0.0f, Diagonal(2, 2)},
        {u"SCALEDOWN", 0.5f, Diagonal(1.5f, 1.5f)},
        {u"SCALEUP", 0.0f, Diagonal(0, 0)},
        {u"SCALEUP", 0.5f, Diagonal(0.5f, 0.5f)},
        {u"OPENUP", 0.0f, Diagonal(1, 0)},
        {u"OPENUP", 0.5f, Diagonal(1, 0.5f)},
        {u"TVZAP", 0.0f, Diagonal(5, 0)},
        {u"TVZAP", 0.5f, Diagonal(5.0f / 3.0f, 0.5f)},
        {u"SLIDERIGHT", 0.0f, slid},
        {u"SLIDERIGHT", 0.5f, halfSlid},
        {u"ROTATEIN", 0.0f, Rotation(-16384)},
        {u"ROTATEIN", 0.5f, Rotation(-8192)},
        {u"ROTATEOUT", 0.0f, Rotation(16384)},
        {u"ROTATEOUT", 0.5f, Rotation(8192)},
    };
    for (const auto& k : cases) {
        const std::string name(k.name, k.name + std::char_traits<char16_t>::length(k.name));
        OverlayInstance* s = At(k.name, k.t);
        EXPECT_EQ(Matrix(s), k.matrix) << name << " at " << k.t;
        EXPECT_FLOAT_EQ(s->scene.alpha, Smooth(k.t)) << name;
        // An effect changes the base matrix, so it must raise both flags for the next layout to
        // pick the matrix up.
        EXPECT_EQ(s->scene.flags & (kOverlayLayoutDirty | kOverlayBaseMatrix),
                  kOverlayLayoutDirty | kOverlayBaseMatrix)
            << name;
        // Fully shown at the end of every effect (the rotations: the
        // engine's rotation by angle 0, its table's cosine).
        s = At(k.name, 1.0f);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that covers both rotations.
        const bool turns = name.rfind("ROTATE", 0) == 0;
        EXPECT_EQ(Matrix(s), turns ? Rotation(0) : Diagonal(1, 1)) << name << " at 1";
        EXPECT_FLOAT_EQ(s->scene.alpha, 1.0f) << name;
    }
}

TEST_F(OverlayEffects, TheFadeTouchesOnlyTheAlpha)
{
    OverlayInstance* s = At(u"FADE", 0.5f);
    EXPECT_FLOAT_EQ(s->scene.alpha, 0.5f);
    // The planted sevens and the cleared flags both survive, so a fade causes no new layout.
    EXPECT_EQ(Matrix(s), std::vector<float>(16, 7.0f));
    EXPECT_EQ(s->scene.flags, 0u);
    EXPECT_FLOAT_EQ(At(u"FADE", 0.0f)->scene.alpha, 0.0f);
}

TEST_F(OverlayEffects, EightNamesListedOnceHoweverOftenTheyRegister)
{
    // SetUp has already registered the effects once. Linking a node a second time could make the
    // list point back at itself, and the count below would then never end.
    Overlay_RegisterTransitions();
    Overlay_InitModule();
    int n = 0;
    for (const OverlayTransition* t = g_OverlayBlock.transitions; t; t = t->next)
        ++n;
    EXPECT_EQ(n, 8);
    EXPECT_EQ(Overlay_FindTransition(u"fade"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(Overlay_FindTransition(nullptr), nullptr);
}

} // namespace
