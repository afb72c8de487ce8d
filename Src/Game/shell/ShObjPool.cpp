/*
 * Hands out widget records from fixed arrays and notes, per entry, which asset mode took it. A
 * successful take stamps its entry with the current loading mode, so that mode must be set before
 * a mode's widgets are taken; releasing the mode later frees just the entries with that stamp.
 * Records are neither cleared nor constructed on the way, so a reused one still holds what its
 * last user left in it.
 */
#include "Game/shell/ShObjPool.h"

#include "Game/audio/Music.h"
#include "Game/core/zkprofiler.h"

namespace {

constexpr int kFree = 0;

// One pool: the records and, per entry, 0 when free or the holding mode + 1.
template <class T, int N>
struct Pool {
    T records[N];
    int holder[N];
};

template <class T, int N>
void FreeAll(Pool<T, N>& pool)
{
    for (int& h : pool.holder)
        h = kFree;
}

template <class T, int N>
void FreeMode(Pool<T, N>& pool, int mode)
{
    for (int& h : pool.holder)
        if (h == mode + 1)
            h = kFree;
}

// Static storage starts zeroed, and 0 is kFree, so the pools can be taken from before any
// ShObjPool_Reset.
Pool<ShellGrid, kShObjPoolGrids> gs_grids;
Pool<ShellSlider, kShObjPoolSliders> gs_sliders;
Pool<ShellTextBox, kShObjPoolTextBoxes> gs_textBoxes;
Pool<ShellEditBox, kShObjPoolEditBoxes> gs_editBoxes;
Pool<ShellTextBar, kShObjPoolTextBars> gs_textBars;
int gs_loadingMode = 0;
ShObjPoolLogFn gs_log = Game_DebugPrintf;
ShObjPoolSoundFn gs_play = Snd_PlayMenuSound;

template <class T, int N>
T* Take(Pool<T, N>& pool, const char* name, const char* plural)
{
    for (int i = 0; i < N; ++i)
        if (pool.holder[i] == kFree) {
            // The + 1 keeps mode 0 apart from a free entry: mode 0 is stored as 1, mode 2 as 3.
            pool.holder[i] = gs_loadingMode + 1;
            return &pool.records[i];
        }
    gs_log("ShObjPool error: %s pool is full!\n", name);
    gs_log("Increase the number of %s!\n", plural);
    return nullptr;
}

} // namespace

void ShObjPool_Reset()
{
    FreeAll(gs_grids);
    FreeAll(gs_sliders);
    FreeAll(gs_textBoxes);
    FreeAll(gs_editBoxes);
    FreeAll(gs_textBars);
}

void ShObjPool_ReleaseMode(int mode)
{
    FreeMode(gs_grids, mode);
    FreeMode(gs_sliders, mode);
    FreeMode(gs_textBoxes, mode);
    FreeMode(gs_editBoxes, mode);
    FreeMode(gs_textBars, mode);
}

// A mode of -1 would be stamped as 0, which reads as free, and the same record would be handed out
// twice; negatives therefore count as mode 0.
void ShObjPool_SetLoadingMode(int mode) { gs_loadingMode = mode < 0 ? 0 : mode; }

ShellGrid* ShObjPool_TakeGrid() { return Take(gs_grids, "Grid", "Grids"); }
ShellSlider* ShObjPool_TakeSlider() { return Take(gs_sliders, "Slider", "Sliders"); }
ShellTextBox* ShObjPool_TakeTextBox() { return Take(gs_textBoxes, "TextBox", "TextBoxes"); }
ShellEditBox* ShObjPool_TakeEditBox() { return Take(gs_editBoxes, "EditBox", "EditBoxes"); }
ShellTextBar* ShObjPool_TakeTextBar() { return Take(gs_textBars, "TextBar", "TextBars"); }

void ShObjPool_SetLogFunction(ShObjPoolLogFn log) { gs_log = log ? log : Game_DebugPrintf; }

ShObjPoolLogFn ShObjPool_GetLogFunction() { return gs_log; }

void ShObjPool_SetSoundFunction(ShObjPoolSoundFn play) { gs_play = play ? play : Snd_PlayMenuSound; }
void ShObjPool_PlaySound(int event) { gs_play(event); }
