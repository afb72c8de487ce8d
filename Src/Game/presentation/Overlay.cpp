// The three overlay slots: choosing and starting a slot, its clock through
// intro, hold and extro, the transitions of the phases, the panel class's
// steps, and the director's overlay channel held while any slot shows.
#include "Game/presentation/Overlay.h"

#include <cstring>

#include "Game/core/zkstring.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/OverlayDesc.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"

// Runs overlay instances from opening to finish, each on its own clock. Overlay_Open picks a slot,
// matches a panel class to the description and runs the class's enter function; Overlay_UpdateAll
// then advances clocks, phases and layouts, and Overlay_DrawAll draws what is still open. The
// slots, the class list and the channel flag live in g_OverlayBlock. An instance is open while
// endTime is greater than time, and closing or finishing works by moving those values.
OverlayBlock g_OverlayBlock;
// Any nonzero count stops instance clocks and drawing, though Overlay_UpdateAll still finishes
// slots that have already ended.
int32_t g_PauseCount = 0;

namespace {

bool IsListed(const OverlayPanelClass* c)
{
    for (const OverlayPanelClass* it = g_OverlayBlock.classes; it; it = it->next)
        if (it == c)
            return true;
    return false;
}

// The first class that asks for the description, else the first that can show it.
OverlayPanelClass* MatchClass(OverlayDesc* owner)
{
    OverlayPanelClass* able = nullptr;
    for (OverlayPanelClass* c = g_OverlayBlock.classes; c; c = c->next) {
        const int answer = c->match ? c->match(owner) : 0;
        if (answer == 2)
            return c;
        if (answer == 1 && !able)
            able = c;
    }
    return able;
}

// The visible flag keeps holds and releases paired, however many slots are open.
void ReleaseChannel()
{
    if (!g_OverlayBlock.visible)
        return;
    Director_ReleaseChannel(kDirectorChannelOverlay);
    g_OverlayBlock.visible = 0;
}

bool IsClosing(const OverlayInstance& s) { return s.endTime <= s.time + s.fadeTime; }

// The phase's transition: the instance's own name, else the style's.
const ZkWChar* PhaseTransitionName(const OverlayInstance* instance, int phase)
{
    if (instance->transitionNames[phase])
        return instance->transitionNames[phase];
    const OverlayStyle* style = instance->scene.style;
    if (!style)
        return nullptr;
    return phase == OVERLAY_PHASE_INTRO ? style->introName : style->extroName;
}

void ChangePhase(OverlayInstance* instance, int32_t phase, float t)
{
    instance->phase = phase;
    OverlayTransition* old = instance->transition;
    instance->transition = nullptr;
    if (phase == OVERLAY_PHASE_INTRO || phase == OVERLAY_PHASE_EXTRO) {
        if (const ZkWChar* name = PhaseTransitionName(instance, phase)) {
            if (old && old->name && ZkWString_CompareSensitive(old->name, name) == 0)
                instance->transition = old;
            else
                instance->transition = Overlay_FindTransition(name);
        }
    }
    if (instance->transition) {
        instance->transition->fn(instance, t);
        return;
    }
    // No effect: a matrix a transition left behind goes back to identity;
    // the alpha stays as it was.
    OverlayScene& scene = instance->scene;
    if (scene.flags & kOverlayBaseMatrix) {
        scene.flags |= kOverlayLayoutDirty;
        std::memset(scene.baseMatrix, 0, sizeof scene.baseMatrix);
        scene.baseMatrix[0] = scene.baseMatrix[5] = scene.baseMatrix[10] = scene.baseMatrix[15] = 1.0f;
    }
    scene.flags &= ~kOverlayBaseMatrix;
}

} // namespace

void Overlay_InitModule()
{
    // This empties the class list too, so panel classes have to be registered after it.
    std::memset(static_cast<void*>(&g_OverlayBlock), 0, sizeof g_OverlayBlock);
    Overlay_RegisterTransitions();
    g_PauseCount = 0;
}

void Overlay_ShutdownModule() {}

void Overlay_RegisterPanelClass(OverlayPanelClass* panelClass)
{
    // A class already listed must be refused: linking the head again would point it at itself, and
    // MatchClass might never reach the end. New classes go to the head, so the latest is asked
    // first.
    if (!panelClass || IsListed(panelClass))
        return;
    panelClass->next = g_OverlayBlock.classes;
    g_OverlayBlock.classes = panelClass;
}

OverlayInstance* Overlay_Open(OverlayDesc* owner)
{
    float best = -kOverlayHuge;
    OverlayInstance* chosen = nullptr;
    for (OverlayInstance& slot : g_OverlayBlock.slots) {
        // Minus the time left: at time 3 an end time of 4 gives -1 and one of 10 gives -7, so the
        // slot nearer its end is preferred. A slot already showing the same description gets the
        // top key instead.
        float key = slot.time - slot.endTime;
        if (owner && slot.owner == owner)
            key = kOverlayHuge;
        if (best < key) {
            best = key;
            chosen = &slot;
        }
        // The slot chosen so far ends at once when this one is leaving.
        if (IsClosing(slot) && chosen)
            Overlay_Finish(chosen);
    }
    // A slot at time 0 with an end time of kOverlayHuge has the key -kOverlayHuge, which does not
    // beat the starting value. If all the slots are like that, the first one gives way.
    if (!chosen) {
        chosen = &g_OverlayBlock.slots[0];
        Overlay_Finish(chosen);
    }
    Overlay_Start(chosen, owner);
    if (!g_OverlayBlock.visible) {
        Director_HoldChannel(kDirectorChannelOverlay);
        g_OverlayBlock.visible = 1;
    }
    return chosen;
}

void Overlay_Start(OverlayInstance* instance, OverlayDesc* owner)
{
    if (!instance)
        return;
    OverlayPanelClass* chosen = nullptr;
    if (owner) {
        // Evaluated first so that the match functions see a current description.
        OverlayDesc_Evaluate(owner, 0);
        chosen = MatchClass(owner);
    }
    Overlay_StartWithClass(instance, owner, chosen);
}

void Overlay_StartWithClass(OverlayInstance* instance, OverlayDesc* owner, OverlayPanelClass* panelClass)
{
    if (!instance)
        return;
    std::memset(static_cast<void*>(instance), 0, sizeof *instance);
    // Starts in hold so that the first update inside the fade time sees a change of phase and
    // looks up the intro transition.
    instance->phase = OVERLAY_PHASE_HOLD;
    instance->endTime = kOverlayStartEndTime;
    instance->owner = owner;
    instance->fadeTime = kOverlayStartFadeTime;
    instance->panelClass = panelClass;
    instance->time = 0.0f;
    Overlay_InitScene(&instance->scene, nullptr);
    // Comes last so that enter can replace the defaults set above, such as the end time.
    if (panelClass && panelClass->enter)
        panelClass->enter(instance);
}

// A time above endTime marks the slot as ended and gives it a top key in Overlay_Open. The class
// is cleared before its leave function runs, so finishing again does not call leave twice.
void Overlay_Finish(OverlayInstance* instance)
{
    if (!instance)
        return;
    instance->time = kOverlayHuge;
    OverlayPanelClass* old = instance->panelClass;
    instance->panelClass = nullptr;
    instance->endTime = 0.0f;
    if (old && old->leave)
        old->leave(instance, nullptr);
}

void Overlay_SetPanel(OverlayInstance* instance, OverlayPanelClass* panelClass)
{
    if (!instance)
        return;
    OverlayPanelClass* old = instance->panelClass;
    if (old && old->leave)
        old->leave(instance, panelClass);
    instance->panelClass = panelClass;
    if (panelClass && panelClass->enter)
        panelClass->enter(instance);
}

void Overlay_SetTransition(OverlayInstance* instance, int phase, const ZkWChar* name)
{
    if (!instance || (phase != OVERLAY_PHASE_INTRO && phase != OVERLAY_PHASE_EXTRO))
        return;
    instance->transitionNames[phase] = name;
}

void Overlay_Close(OverlayInstance* instance)
{
    if (!instance)
        return;
    if (instance->time < instance->fadeTime) {
        instance->endTime = 0.0f;   // still coming on: gone at once, no extro
        return;
    }
    // This can only shorten the life. At time 10 with a fade of 0.5 the end becomes 10.5; a second
    // call at 10.2 would give 10.7 and is ignored.
    const float extroEnd = instance->time + instance->fadeTime;
    if (extroEnd < instance->endTime)
        instance->endTime = extroEnd;
}

void Overlay_CloseAll()
{
    for (OverlayInstance& slot : g_OverlayBlock.slots)
        Overlay_Close(&slot);
    ReleaseChannel();
}

int Overlay_CountOpen()
{
    int n = 0;
    for (const OverlayInstance& slot : g_OverlayBlock.slots)
        if (slot.endTime > slot.time)
            ++n;
    return n;
}

void Overlay_UpdateAll(float dt)
{
    int closing = 0;
    for (OverlayInstance& slot : g_OverlayBlock.slots) {
        if (IsClosing(slot))
            ++closing;
        if (slot.endTime <= slot.time)
            Overlay_Finish(&slot);
        Overlay_UpdateInstance(&slot, dt);
    }
    // Slots in their extro count too, so the channel can be freed before they have disappeared.
    if (closing == kOverlaySlotCount)
        ReleaseChannel();
}

void Overlay_UpdateInstance(OverlayInstance* instance, float dt)
{
    if (!instance || g_PauseCount != 0)
        return;
    instance->time += dt;
    if (instance->endTime <= instance->time)
        return;
    if (instance->owner)
        OverlayDesc_Evaluate(instance->owner, 1);
    float t = 1.0f;
    int32_t phase = OVERLAY_PHASE_HOLD;
    // A fade of 0 reaches neither division: time is not below 0, and the second test would need
    // endTime below time, which the early return rules out. With a fade of 0.5, time 0.2 gives t =
    // 0.4, and 0.1 before the end gives 0.2.
    if (instance->time < instance->fadeTime) {
        phase = OVERLAY_PHASE_INTRO;
        t = instance->time / instance->fadeTime;
    } else if (instance->endTime < instance->time + instance->fadeTime) {
        phase = OVERLAY_PHASE_EXTRO;
        t = (instance->endTime - instance->time) / instance->fadeTime;   // the extro runs backwards
    }
    // The ending phase's effect runs once more first, so an intro always
    // leaves the panel fully shown.
    if (instance->transition)
        instance->transition->fn(instance, t);
    if (phase != instance->phase)
        ChangePhase(instance, phase, t);
    if (instance->panelClass && instance->panelClass->update)
        instance->panelClass->update(instance);
    // Comes last so that changes made by the transition or the class are laid out in the same
    // step.
    OverlayScene_Layout(&instance->scene);
}

void Overlay_DrawAll()
{
    if (REF_IsGameDecided() && g_GameClock == 0.0f)
        return;   // the game is over
    for (OverlayInstance& slot : g_OverlayBlock.slots)
        Overlay_DrawInstance(&slot);
}

void Overlay_DrawInstance(OverlayInstance* instance)
{
    if (!instance || g_PauseCount != 0 || instance->endTime <= instance->time)
        return;
    // If the scene does not begin, neither the class's draw nor OverlayScene_EndDraw is called.
    if (!OverlayScene_BeginDraw(&instance->scene))
        return;
    if (instance->panelClass && instance->panelClass->draw)
        instance->panelClass->draw(instance);
    OverlayScene_EndDraw(&instance->scene);
}
