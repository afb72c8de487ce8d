// The set-play system's role scripts, as the playbooks and the play data
// hand them over: a play of five scripts (any bytes, each ended by a NUL as
// the loaders end them), a header and a branch list is checked, read by the
// play caller's readers (role spots and key roles of every step), started
// for the home team of a game on the court and run frame by frame, with a
// user on one player and behaviours owning others as the header asks.
//
// The input holds seven parts (length-prefixed, see fuzz::SplitParts): the
// five scripts (an empty part is a missing script), the header (steps,
// flags, starting role, mirror, the user's player, owned roles, frames) and
// the branch records (four little-endian u32 each: from, to, kind, value).
//
// What must hold: no read outside a script, every role's read position stays
// inside its text, a play is run only when every script is in the language,
// and the running step stays inside the play.
#include "fuzz_support.h"

#include <cstring>

#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/PlayData.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr size_t kMaxScript = 4096;
constexpr int kMaxBranches = 16;
constexpr int kMaxFrames = 240;

struct Storage {
    PlayDefinition definition;
    char name[8];
    char texts[kPlayRoleCount][kMaxScript + 1];
    PlayBranch branches[kMaxBranches];
};
Storage s_play;

bool Setup()
{
    ZkTime_Init();
    Settings_ResetGameSettings();
    g_GameSettings.PlayersPerSide = 5;
    g_GameSettings.OptPlayerIntros = 0;
    Sim_InitGame(1);
    Ply_SetLogFunction(nullptr);
    return true;
}

uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= uint32_t(at + i < b.size() ? b[at + i] : 0) << (8 * i);
    return v;
}

uint8_t Byte(const std::vector<uint8_t>& b, size_t at) { return at < b.size() ? b[at] : 0; }

void CheckCursors(const PlayState* ps)
{
    for (int r = 1; r <= kPlayRoleCount; ++r) {
        const char* c = ps->slots[r].cursor;
        if (!c)
            continue;
        const char* text = s_play.texts[r - 1];
        if (c < text || c > text + std::strlen(text))
            fuzz::Fail("a role's read position left its script");
    }
    const int32_t last = ps->stepCount > 1 ? ps->stepCount : 1;
    if (ps->step < 1 || ps->step > last)
        fuzz::Fail("the running step is outside the play");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size > (64u << 10))
        return 0;
    const std::vector<std::vector<uint8_t>> parts = fuzz::SplitParts(data, size, kPlayRoleCount + 2);

    s_play = Storage{};
    std::memcpy(s_play.name, "fuzz", 5);
    PlayDefinition* play = &s_play.definition;
    play->name = s_play.name;
    bool inLanguage = true;
    for (int r = 0; r < kPlayRoleCount; ++r) {
        const std::vector<uint8_t>& p = parts[size_t(r)];
        if (p.empty())
            continue;
        const size_t n = p.size() < kMaxScript ? p.size() : kMaxScript;
        std::memcpy(s_play.texts[r], p.data(), n);
        s_play.texts[r][n] = 0;
        play->roles[r] = s_play.texts[r];
        inLanguage = inLanguage && Ply_CheckScript(s_play.texts[r]) == 1;
    }
    const std::vector<uint8_t>& header = parts[kPlayRoleCount];
    play->header[0] = Byte(header, 0);
    play->header[1] = uint32_t(Byte(header, 1)) | uint32_t(Byte(header, 2)) << 8;
    play->header[4] = Byte(header, 3);
    const float mirror = (Byte(header, 4) & 1) ? -1.0f : 1.0f;
    const int userRole = Byte(header, 5) % 8;
    const uint8_t owned = Byte(header, 6);
    const int frames = Byte(header, 7) % kMaxFrames + 1;

    const std::vector<uint8_t>& branchPart = parts[kPlayRoleCount + 1];
    const int branches = int(branchPart.size() / 16) < kMaxBranches ? int(branchPart.size() / 16) : kMaxBranches;
    for (int b = 0; b < branches; ++b) {
        const size_t at = size_t(b) * 16;
        s_play.branches[b] = {ReadU32(branchPart, at), ReadU32(branchPart, at + 4), ReadU32(branchPart, at + 8),
                              ReadU32(branchPart, at + 12), nullptr};
        if (b > 0)
            s_play.branches[b - 1].next = &s_play.branches[b];
        play->branchTail = &s_play.branches[b];
    }
    if (branches > 0)
        play->branchHead = &s_play.branches[0];

    // The play caller's readers of a candidate play.
    float spot[3];
    int32_t a = 0, b = 0;
    for (int step = 0; step <= 8; ++step) {
        for (int role = 0; role <= kPlayRoleCount + 1; ++role)
            Ply_ScanScript(play, role, step, spot, mirror);
        Ply_FindKeyRoles(&g_HomeTeam, play, step, &a, &b, 1.0f);
    }

    g_OffenseTeam = &g_HomeTeam;
    g_DefenseTeam = &g_AwayTeam;
    for (SimPlayer* p = g_HomeTeam.firstPlayer; p; p = p->nextTeammate)
        if (p->ent.control)
            p->ent.control->port = p->slot == userRole ? 0 : -1;
    const int started = Ply_StartPlay(play, &g_HomeTeam, mirror);
    if (started != (inLanguage ? 1 : 0))
        fuzz::Fail(started ? "a play outside the script language was started" : "a play in the language was refused");
    PlayState* ps = g_HomeTeam.playState;
    if (started) {
        for (int f = 0; f < frames; ++f) {
            for (int r = 1; r <= kPlayRoleCount; ++r) {
                if (owned & (1u << r))
                    ps->slots[r].flags |= kPlaySlotOwned;
                else
                    ps->slots[r].flags &= ~kPlaySlotOwned;
            }
            if ((owned & 1) && f % 7 == 3)
                Ply_ForceNextStep(&g_HomeTeam);
            g_SimFrameDt = 1.0f / 60.0f;
            g_SimTime += g_SimFrameDt;
            Ply_Update();
            CheckCursors(ps);
            for (SimPlayer* p = g_HomeTeam.firstPlayer; p; p = p->nextTeammate) {
                Ply_GetPlayerStatus(p);
                Ply_GetPassReceiver(p);
            }
            Tac_StarterNeedsBall(&g_HomeTeam);
            Tac_GetNextStepKeyPlayer(&g_HomeTeam);
        }
    }
    Tac_ClearPlayCall(&g_HomeTeam);
    for (int r = 1; r <= kPlayRoleCount; ++r) {
        ps->slots[r].flags = 0;
        ps->slots[r].cursor = nullptr;
    }
    for (SimPlayer* p = g_HomeTeam.firstPlayer; p; p = p->nextTeammate)
        if (p->ent.control)
            p->ent.control->port = -1;
    return 0;
}
