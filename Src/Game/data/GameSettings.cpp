/*
 * Holds the game settings and the match setup in two global blocks and offers get, set, next and
 * previous calls over them. Most numeric options go through kDomains, whose rows tie a field of
 * g_GameSettings to its range and texts; stepping, display and clamping read the same row. Game
 * speed steps through its own code because two speeds can be locked. Choosing a team also chooses
 * its playbook, and a full setup reset picks teams and an arena from the roster, so the roster has
 * to be loaded before it.
 */
#include "Game/data/GameSettings.h"

#include <array>

#include "Game/audio/AudioServices.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkmemcard.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/UserRecords.h"

GameSettings g_GameSettings;
GameSetup g_GameSetup;
GameSettingsFlags g_GameSettingsFlags = {0, 0, {-1, -1, -1, -1}, {0, 0, 0, 0}};

namespace {

// The single places that read roster records.
int32_t TeamId(const TeamRecord* team) { return team->id; }
ArenaRecord* TeamArena(const TeamRecord* team) { return team->arena; }

// Sets the count to 0 before it looks at the roster, so callers need to test only the count: above
// 0 means the returned table is not null.
ArenaRecord* ArenaTable(int32_t* count)
{
    *count = 0;
    if (!g_RosterData || !g_RosterData->arenas)
        return nullptr;
    *count = int32_t(g_RosterData->arenaCount);
    return g_RosterData->arenas;
}

// Guards the controller index for the accessors below: with a bad index a getter answers 0 or null
// and a setter does nothing.
bool ValidController(int c) { return c >= 0 && c < kSettingsControllerCount; }

constexpr int kColorCount = 16;

// Indicator colours 0xAABBGGRR; the alternate table is the controller-select
// screen's darker set.
constexpr std::array<uint32_t, kColorCount> kDefaultControllerColors = {
    0x802020ff, 0x80ff4020, 0x8020d020, 0x8000e0ff, 0x80e0e000, 0x80e020e0, 0x800080ff,
    0x80ff2090, 0x808080ff, 0x80ffa080, 0x8080ff80, 0x8080ffff, 0x80a0a000, 0x80ff80c0,
    0x80004080, 0x80c0c0c0,
};

constexpr std::array<uint32_t, kColorCount> kAltControllerColors = {
    0x80101080, 0x80802010, 0x80106810, 0x80007080, 0x80707000, 0x80701070, 0x80004080,
    0x80801048, 0x804040a0, 0x80a06040, 0x8040a040, 0x8040a0a0, 0x80505000, 0x80a04070,
    0x80002040, 0x80606060,
};

// The live colours, which Settings_SetControllerColor changes. The stock table stays as it is for
// Settings_GetDefaultControllerColor, and the resets below do not touch this copy.
std::array<uint32_t, kColorCount> s_controllerColors = kDefaultControllerColors;

// 0 is nothing to do, 1 pushes the replay viewer screen, 2 pops the flow stack and 3 asks for the
// pause state.
int32_t s_pendingAction = 0;

const ZkWChar kEmptyText[] = u"";

const ZkWChar* const kPortNamesTap1[4] = {
    u"controller port 1-A", u"controller port 1-B", u"controller port 1-C", u"controller port 1-D",
};
const ZkWChar* const kPortNamesTap2[4] = {
    u"controller port 2-A", u"controller port 2-B", u"controller port 2-C", u"controller port 2-D",
};

// Indexed by GameSpeed. Turbo (3) and Slomo (4) are the two that the unlock fields can hide.
const ZkWChar* const kGameSpeedNames[] = {u"Slow", u"Normal", u"Fast", u"Turbo", u"Slomo"};

// Steps up with wrap-around and calls itself again when it lands on a locked speed. With both
// extras locked, Fast (2) goes to 3, then 4, then 0. Speeds 0 to 2 have no lock, so the recursion
// ends.
void StepGameSpeedNext()
{
    // A reference, so after a nested call the check for 4 below sees the speed that call settled
    // on.
    int32_t& s = g_GameSettings.GameSpeed;
    s = (s >= 4 || s < 0) ? 0 : s + 1;
    if (s == 3 && g_GameSettings.UnlockTurbo == 0)
        StepGameSpeedNext();
    if (s == 4 && g_GameSettings.UnlockSlomo == 0)
        StepGameSpeedNext();
}

// The same walk downwards: with both extras locked, Slow (0) goes to 4, then 3, then 2. A value
// outside 0..4 restarts at 4.
void StepGameSpeedPrev()
{
    int32_t& s = g_GameSettings.GameSpeed;
    s = (s <= 0 || s > 4) ? 4 : s - 1;
    if (s == 3 && g_GameSettings.UnlockTurbo == 0)
        StepGameSpeedPrev();
    if (s == 4 && g_GameSettings.UnlockSlomo == 0)
        StepGameSpeedPrev();
}

// The asking controller is left out of the search, so its own current user does not count as
// taken.
bool UserHeldByOther(int controller, const UserRecord* user)
{
    for (int c = 0; c < kSettingsControllerCount; ++c)
        if (c != controller && g_GameSetup.Controllers[c].User.Get() == user)
            return true;
    return false;
}

// The user step: the next (or previous) record, passing over users that
// another controller holds; null ("<create new user>") ends it.
void StepControllerUser(int controller, UserRecord* (*first)(), UserRecord* (*step)(UserRecord*))
{
    if (!ValidController(controller))
        return;
    ControllerSetup& setup = g_GameSetup.Controllers[controller];
    // A well-formed user list ends in null; the bound only guards a broken one.
    for (int i = 0; i <= kUserRecordCount; ++i) {
        UserRecord* cur = setup.User;
        // With no user selected the walk enters the list at the end given by first; otherwise it
        // goes on from the current record.
        UserRecord* u = cur ? step(cur) : first();
        // Stored before the check so that the next pass steps on from this candidate. If this
        // controller holds A and another holds B, next tries B, finds it held and settles on C.
        setup.User = u;
        // Null is accepted without the check, so several controllers can be without a user at the
        // same time.
        if (!u || !UserHeldByOther(controller, u))
            return;
    }
    setup.User = nullptr;
}

// Team stepping for the team cyclers; the three extra teams stay hidden until
// they are unlocked.
TeamRecord* StepTeam(TeamRecord* team, TeamRecord* (*step)(const TeamRecord*))
{
    if (!team)
        return nullptr;
    // Bounds the skipping, so a step function that goes round in a circle cannot keep the loop
    // running.
    const int limit = Roster_GetTeamCount() + 1;
    TeamRecord* t = step(team);
    for (int i = 0; t && g_GameSettings.UnlockExtraTeams == 0 && i < limit; ++i) {
        const int32_t id = TeamId(t);
        // Ids 500 to 502 are the extra teams; the first team outside that range ends the skipping.
        if (id < 500 || id > 502)
            break;
        t = step(t);
    }
    // May be null; the callers then keep the team they have.
    return t;
}

// Finds a record's place in the arena table by address: with 40-byte records, one that lies 80
// bytes past the base has index 2. Null, a pointer between records or one outside the table gives
// -1, which the arena steppers turn into the first or last entry.
int32_t ArenaIndex(const ArenaRecord* arena, const ArenaRecord* base, int32_t count)
{
    if (!arena || !base)
        return -1;
    const uintptr_t a = reinterpret_cast<uintptr_t>(arena);
    const uintptr_t b = reinterpret_cast<uintptr_t>(base);
    if (a < b || (a - b) % sizeof(ArenaRecord) != 0)
        return -1;
    const uintptr_t i = (a - b) / sizeof(ArenaRecord);
    return i < uintptr_t(count) ? int32_t(i) : -1;
}

// Option texts.
const ZkWChar* const kOffOn[] = {u"Off", u"On"};
// The order is the reverse of kOffOn: a stored 0 reads "Yes" and 1 reads "No".
const ZkWChar* const kYesNo[] = {u"Yes", u"No"};
const ZkWChar* const kGameTypeNames[] = {
    u"EXHIBITION GAME", u"SEASON GAME", u"PLAYOFF GAME", u"SEASON PLAYOFF GAME", u"PRACTICE",
    u"DEMO",            u"TOURNAMENT GAME", u"FRANCHISE GAME", u"RID OVA",   u"INVALID",
};
const ZkWChar* const kSkillNames[] = {u"Starter", u"All Conference", u"All American"};
const ZkWChar* const kBallHolderNames[] = {u"Name", u"Number & Position", u"Name & Position",
                                           u"None"};
const ZkWChar* const kUniformNames[] = {u"Normal", u"Sunday"};
const ZkWChar* const kRosterNames[] = {u"Default", u"With Trades"};
const ZkWChar* const kAudioNames[] = {u"Mono", u"Stereo"};
// Starts at 0 minutes although the option's range starts at 1, so that the stored value can index
// the table directly.
const ZkWChar* const kHalfLengthNames[] = {
    u"0 Minutes",  u"1 Minute",   u"2 Minutes",  u"3 Minutes",  u"4 Minutes",  u"5 Minutes",
    u"6 Minutes",  u"7 Minutes",  u"8 Minutes",  u"9 Minutes",  u"10 Minutes", u"11 Minutes",
    u"12 Minutes", u"13 Minutes", u"14 Minutes", u"15 Minutes", u"16 Minutes", u"17 Minutes",
    u"18 Minutes", u"19 Minutes", u"20 Minutes",
};
const ZkWChar* const kPracticeNames[] = {u"Standard", u"Scrimmage", u"FreeThrow"};
const ZkWChar* const kStreetModeNames[] = {u"2 on 2", u"3 on 3", u"4 on 4", u"5 on 5"};
const ZkWChar* const kPlayModeNames[] = {u"Arcade", u"Simulation"};
// The middle entries stand for themselves, and "On" is value 5, the top of the option's range.
const ZkWChar* const kFoulOutNames[] = {u"Off", u"1", u"2", u"3", u"4", u"On"};
const ZkWChar* const kFoulLevelNames[] = {u"None", u"Most", u"All"};
// Has one text more than the option can reach by stepping: the range ends at 5, "Custom", while 6
// still has a text if the field holds it.
const ZkWChar* const kAudioPresentationNames[] = {
    u"Default", u"TV Broadcast", u"In Stands", u"On Floor", u"Off", u"Custom", u"SPECIAL",
};

// Takes the length from the array type at compile time, so a text added to a table is counted
// without further change.
template <size_t N>
constexpr int32_t Count(const ZkWChar* const (&)[N]) { return int32_t(N); }

// Fills the last two members of a row, the texts and their count, from one array.
#define ZK_TEXTS(t) t, Count(t)
// Null texts mark an option that Settings_GetOptionText prints as a number.
#define ZK_NUMBER nullptr, 0

using GS = GameSettings;

// The option number is the row index, so the rows must stay in the order of the option constants.
// After the label and the field come the lowest and highest value, the stop flag and the texts.
// Half Length is the one row with the stop flag set: it halts at 1 and 20 where the other rows
// wrap.
const SettingsOptionDomain kDomains[kSettingsOptCount] = {
    {nullptr, &GS::GameType, 0, 9, 0, ZK_TEXTS(kGameTypeNames)},
    {"Difficulty", &GS::SkillLevel, 0, 2, 0, ZK_TEXTS(kSkillNames)},
    {"Action Replay", &GS::OptActionReplay, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Vibration", &GS::OptVibration, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Ball Holder Text", &GS::OptBallHolderText, 0, 3, 0, ZK_TEXTS(kBallHolderNames)},
    {"Statistic Overlays", &GS::OptStatOverlays, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Injuries", &GS::OptInjuries, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Player Energy", &GS::OptPlayerEnergy, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {nullptr, &GS::OptHomeAltUniform, 0, 1, 0, ZK_TEXTS(kUniformNames)},
    {nullptr, &GS::OptAwayAltUniform, 0, 1, 0, ZK_TEXTS(kUniformNames)},
    {"Roster", &GS::OptHomeRosterTrades, 0, 1, 0, ZK_TEXTS(kRosterNames)},
    {"Roster", &GS::OptAwayRosterTrades, 0, 1, 0, ZK_TEXTS(kRosterNames)},
    {"Audio", &GS::OptAudioStereo, 0, 1, 0, ZK_TEXTS(kAudioNames)},
    {"Possession Switch / Action Freeze", &GS::OptPossessionSwitch, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Half Length", &GS::OptHalfLength, 1, 20, 1, ZK_TEXTS(kHalfLengthNames)},
    {nullptr, &GS::OptPracticeKind, 0, 2, 0, ZK_TEXTS(kPracticeNames)},
    {"Mode", &GS::OptStreetMode, 0, 3, 0, ZK_TEXTS(kStreetModeNames)},
    {nullptr, &GS::OptStreetCourt, 0, 8, 0, ZK_NUMBER},
    {"Game Point", &GS::OptStreetGamePoint, 7, 21, 0, ZK_NUMBER},
    {"Win By", &GS::OptStreetWinBy, 1, 2, 0, ZK_NUMBER},
    {"Play Mode", &GS::OptPlayMode, 0, 1, 0, ZK_TEXTS(kPlayModeNames)},
    {"Pass Tag Icon", &GS::OptPassTagIcon, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Defense Auto Guard On Inbounding", &GS::OptDefAutoGuardInbound, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Ball Handler Auto Switch", &GS::OptBallHandlerAutoSwitch, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Free Throw Routines", &GS::OptFreeThrowRoutines, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Shot Clock", &GS::RuleShotClock, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Out Of Bounds", &GS::RuleOutOfBounds, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Goaltending", &GS::RuleGoaltending, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"5 Seconds Inbounding", &GS::Rule5SecInbound, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"10 Seconds 1/2 Court", &GS::Rule10SecHalfCourt, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Closely Guarded", &GS::RuleCloselyGuarded, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Foul Out", &GS::RuleFoulOut, 0, 5, 0, ZK_TEXTS(kFoulOutNames)},
    {"Backcourt Violation", &GS::RuleBackcourt, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"3 Seconds In Key", &GS::Rule3SecInKey, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Charging/Blocking", &GS::RuleChargingBlocking, 0, 2, 0, ZK_TEXTS(kFoulLevelNames)},
    {"Pushing", &GS::RulePushing, 0, 2, 0, ZK_TEXTS(kFoulLevelNames)},
    {"Reaching Foul", &GS::RuleReachingFoul, 0, 2, 0, ZK_TEXTS(kFoulLevelNames)},
    {"Shooting Foul", &GS::RuleShootingFoul, 0, 2, 0, ZK_TEXTS(kFoulLevelNames)},
    {"Traveling", &GS::RuleTraveling, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Players Leaving Early for PBL", &GS::OptPlayersLeaveEarly, 0, 1, 0, ZK_TEXTS(kYesNo)},
    {"Player Intros", &GS::OptPlayerIntros, 0, 1, 0, ZK_TEXTS(kOffOn)},
    {"Audio Presentation", &GS::OptAudioPresentation, 0, 5, 0, ZK_TEXTS(kAudioPresentationNames)},
    {"Game Speed", &GS::GameSpeed, 0, 4, 0, ZK_TEXTS(kGameSpeedNames)},
};

#undef ZK_TEXTS
#undef ZK_NUMBER

// One buffer for all numeric options: the next numeric text overwrites the last, so a caller that
// needs two at once must copy the first. The longest 32-bit value takes 11 characters and a
// terminator.
ZkWChar s_numberText[16];

} // namespace

// ---------------------------------------------------------------------------
// Resets

void Settings_ResetGameSettings()
{
    GameSettings& s = g_GameSettings;
    // Whatever is not set below stays 0. That includes the unlock fields, so Turbo, Slomo and the
    // extra teams are locked again after a reset.
    ZkMem_Set(&s, 0, sizeof(s));
    s.GameType = kGameTypeExhibition;
    s.GameSpeed = 1;

    // Shows as "Name & Position".
    s.OptBallHolderText = 2;
    s.OptHalfLength = 10;
    s.VolCommentary = s.VolPA = s.VolSoundEffects = s.VolMusic = 0.5f;
    s.VolCrowd = s.VolChatter = s.VolBandMusic = s.VolChantMusic = 0.5f;
    s.Reserved92 = 72.0f;
    s.OptPossessionSwitch = 1;
    // The middle of the three skill levels, "All Conference".
    s.SkillLevel = 1;
    s.OptActionReplay = 1;
    s.OptVibration = 0;
    s.OptStatOverlays = s.SettingsScoreWire = s.OptInjuries = s.OptPlayerEnergy = 1;
    s.OptHomeAltUniform = s.OptAwayAltUniform = 0;
    // Follows the output mode the audio service reports instead of a fixed default.
    s.OptAudioStereo = Audio_IsMonoOutput() ? 0 : 1;

    // The controllers live in the setup block, which was not cleared above. Their users stay, as
    // do the teams, the playbooks and the arena.
    for (ControllerSetup& c : g_GameSetup.Controllers) {
        c.Side = 0;
        c.ButtonConfig = 5;
        c.Flag = 0;
    }
    g_GameSetup.Occasion = 0;

    // Has to come after the clear at the top, which would wipe any rule set before it.
    Game_ApplyRuleDefaults();
}

void Settings_ResetGameSetup()
{
    // Unlike Settings_ResetGameSettings alone, this also drops the teams, playbooks, arena and
    // controller users.
    ZkMem_Set(&g_GameSetup, 0, sizeof(g_GameSetup));
    ZkMem_Set(&g_GameSettings, 0, sizeof(g_GameSettings));
    Settings_ResetGameSettings();
    // Goes through the setter so that the playbook is looked up along with the team.
    Settings_SetHomeTeam(Roster_GetTeam(13));
    Settings_SetAwayTeam(Roster_GetTeam(73));
    TeamRecord* home = Settings_GetHomeTeam();
    // The match starts in the home team's own arena, or with none when there is no home team.
    Settings_SetArena(home ? TeamArena(home) : nullptr);
}

void Settings_MarkShutdown()
{
    // Overwrites just the first four bytes of each block, which then read as 0x4E4E4E4E; the rest
    // keeps its contents.
    ZkMem_Set(&g_GameSettings, 0x4E, 4);
    ZkMem_Set(&g_GameSetup, 0x4E, 4);
}

// ---------------------------------------------------------------------------
// Arena

ArenaRecord* Settings_GetArena() { return g_GameSetup.Arena; }
void Settings_SetArena(ArenaRecord* arena) { g_GameSetup.Arena = arena; }

int Settings_NextArena()
{
    int32_t count;
    ArenaRecord* base = ArenaTable(&count);
    if (count <= 0)
        return 1;
    // An arena outside the table has index -1, so the step lands on entry 0. From the last of
    // five, 4 becomes 5 and wraps to 0.
    int32_t i = ArenaIndex(Settings_GetArena(), base, count) + 1;
    if (i >= count)
        i = 0;
    Settings_SetArena(&base[i]);
    return 1;
}

int Settings_PrevArena()
{
    int32_t count;
    ArenaRecord* base = ArenaTable(&count);
    if (count <= 0)
        return 1;
    // Index 0 becomes -1 and an unknown arena becomes -2; both wrap to the last entry.
    int32_t i = ArenaIndex(Settings_GetArena(), base, count) - 1;
    if (i < 0)
        i = count - 1;
    Settings_SetArena(&base[i]);
    return 1;
}

// Dresses the current arena record up as the given team's home. It changes the record itself and
// not a copy, so whatever else points to that record sees the new name, subtitle and id. Without a
// current arena or a home arena nothing is changed.
void Settings_SetArenaFromTeam(int teamIndex)
{
    ArenaRecord* arena = Settings_GetArena();
    TeamRecord* team = Roster_GetTeam(teamIndex);
    ArenaRecord* home = team ? TeamArena(team) : nullptr;
    if (!arena || !home)
        return;
    if (char* package = arena->stadiumPackage) {
        // The name is rewritten in place: never past the text that is there.
        int room = 0;
        // Measures the present text, up to 15 characters. The limit passed on is one more, for the
        // terminator.
        while (room < 15 && package[room])
            ++room;
        // Team index 13 gives "s013" where the old name had at least four characters.
        ZkString_PrintfMax(package, room + 1, "s%03d", teamIndex);
    }
    // Only the pointers are taken over, so both records then share the home arena's texts.
    arena->name = home->name;
    arena->subtitle = home->subtitle;
    arena->id = uint16_t(teamIndex);
}

// ---------------------------------------------------------------------------
// Teams and playbooks

TeamRecord* Settings_GetHomeTeam() { return g_GameSetup.HomeTeam; }
TeamRecord* Settings_GetAwayTeam() { return g_GameSetup.AwayTeam; }

// Replaces the playbook together with the team, so a playbook picked by hand has to be set after
// the team. A null team clears both.
void Settings_SetHomeTeam(TeamRecord* team)
{
    g_GameSetup.HomeTeam = team;
    g_GameSetup.HomePlaybook = team ? Playbook_FindTeamEntry(team) : nullptr;
}

void Settings_SetAwayTeam(TeamRecord* team)
{
    g_GameSetup.AwayTeam = team;
    g_GameSetup.AwayPlaybook = team ? Playbook_FindTeamEntry(team) : nullptr;
}

int Settings_NextHomeTeam()
{
    // A null answer, from no current team or the end of the list, leaves the team and its playbook
    // as they were.
    if (TeamRecord* t = StepTeam(Settings_GetHomeTeam(), Roster_GetNextSelectableTeam))
        Settings_SetHomeTeam(t);
    return 1;
}

int Settings_PrevHomeTeam()
{
    if (TeamRecord* t = StepTeam(Settings_GetHomeTeam(), Roster_GetPrevSelectableTeam))
        Settings_SetHomeTeam(t);
    return 1;
}

int Settings_NextAwayTeam()
{
    if (TeamRecord* t = StepTeam(Settings_GetAwayTeam(), Roster_GetNextSelectableTeam))
        Settings_SetAwayTeam(t);
    return 1;
}

int Settings_PrevAwayTeam()
{
    if (TeamRecord* t = StepTeam(Settings_GetAwayTeam(), Roster_GetPrevSelectableTeam))
        Settings_SetAwayTeam(t);
    return 1;
}

PlaybookListEntry* Settings_GetHomePlaybook() { return g_GameSetup.HomePlaybook; }
void Settings_SetHomePlaybook(PlaybookListEntry* entry) { g_GameSetup.HomePlaybook = entry; }
PlaybookListEntry* Settings_GetAwayPlaybook() { return g_GameSetup.AwayPlaybook; }
void Settings_SetAwayPlaybook(PlaybookListEntry* entry) { g_GameSetup.AwayPlaybook = entry; }

int Settings_NextHomePlaybook()
{
    // Changes the playbook alone; the team stays. The entry is stored as answered, and the name
    // getter below copes with null.
    g_GameSetup.HomePlaybook = Playbook_NextEntry(Settings_GetHomePlaybook());
    return 1;
}

int Settings_PrevHomePlaybook()
{
    g_GameSetup.HomePlaybook = Playbook_PrevEntry(Settings_GetHomePlaybook());
    return 1;
}

int Settings_NextAwayPlaybook()
{
    g_GameSetup.AwayPlaybook = Playbook_NextEntry(Settings_GetAwayPlaybook());
    return 1;
}

int Settings_PrevAwayPlaybook()
{
    g_GameSetup.AwayPlaybook = Playbook_PrevEntry(Settings_GetAwayPlaybook());
    return 1;
}

const ZkWChar* Settings_GetHomePlaybookName()
{
    PlaybookListEntry* e = Settings_GetHomePlaybook();
    return e ? Playbook_GetEntryName(e) : kEmptyText;
}

const ZkWChar* Settings_GetAwayPlaybookName()
{
    PlaybookListEntry* e = Settings_GetAwayPlaybook();
    return e ? Playbook_GetEntryName(e) : kEmptyText;
}

// ---------------------------------------------------------------------------
// Occasion

int32_t Settings_GetGameOccasion() { return g_GameSetup.Occasion; }
void Settings_SetGameOccasion(int32_t occasion) { g_GameSetup.Occasion = occasion; }
int32_t Settings_GetOccasionRound() { return g_GameSetup.OccasionRound; }
void Settings_SetOccasionRound(int32_t round) { g_GameSetup.OccasionRound = round; }

// ---------------------------------------------------------------------------
// Controllers

int32_t Settings_GetControllerSide(int controller)
{
    // A bad index answers 0, which is also the side a reset stores, so the caller cannot tell the
    // two apart.
    return ValidController(controller) ? g_GameSetup.Controllers[controller].Side : 0;
}

void Settings_SetControllerSide(int controller, int32_t side)
{
    if (ValidController(controller))
        g_GameSetup.Controllers[controller].Side = side;
}

int32_t Settings_GetControllerConfig(int controller)
{
    return ValidController(controller) ? g_GameSetup.Controllers[controller].ButtonConfig : 0;
}

void Settings_SetControllerConfig(int controller, int32_t config)
{
    if (ValidController(controller))
        g_GameSetup.Controllers[controller].ButtonConfig = config;
}

void Settings_SetControllerFlag(int controller, int32_t value)
{
    if (ValidController(controller))
        g_GameSetup.Controllers[controller].Flag = value;
}

UserRecord* Settings_GetControllerUser(int controller)
{
    return ValidController(controller) ? g_GameSetup.Controllers[controller].User.Get() : nullptr;
}

void Settings_SetControllerUser(int controller, UserRecord* user)
{
    // Takes the user as given. The check that no other controller holds the same user is made only
    // when stepping.
    if (ValidController(controller))
        g_GameSetup.Controllers[controller].User = user;
}

void Settings_NextControllerUser(int controller)
{
    // From no user, next begins at the first record, while previous begins at the last.
    StepControllerUser(controller, User_GetFirst, User_GetNext);
}

void Settings_PrevControllerUser(int controller)
{
    StepControllerUser(controller, User_GetLast, User_GetPrev);
}

uint32_t Settings_GetControllerColor(int index)
{
    return (index >= 0 && index < kColorCount) ? s_controllerColors[index] : 0;
}

void Settings_SetControllerColor(int index, uint32_t color)
{
    // Changes the live table only; out-of-range indices are ignored.
    if (index >= 0 && index < kColorCount)
        s_controllerColors[index] = color;
}

uint32_t Settings_GetDefaultControllerColor(int index)
{
    return (index >= 0 && index < kColorCount) ? kDefaultControllerColors[index] : 0;
}

uint32_t Settings_GetControllerColorAlt(int index)
{
    return (index >= 0 && index < kColorCount) ? kAltControllerColors[index] : 0;
}

// Names the port behind a controller slot. Slots 0 to 3 belong to port 1 and 4 to 7 to port 2, and
// the letter appears only while a multitap is connected there. A slot outside 0..15 gives null.
const ZkWChar* Settings_GetControllerPortName(int slot)
{
    // Slots 8 to 15 repeat 0 to 7: 13 becomes 5, which is "controller port 2-B" with a multitap
    // and "controller port 2" without.
    if (slot >= 8 && slot < 16)
        slot -= 8;
    if (slot >= 0 && slot < 4)
        return ZkMemCard_IsMultitapConnected(0) ? kPortNamesTap1[slot] : u"controller port 1";
    if (slot >= 4 && slot < 8)
        return ZkMemCard_IsMultitapConnected(1) ? kPortNamesTap2[slot - 4] : u"controller port 2";
    return nullptr;
}

// ---------------------------------------------------------------------------
// Game speed

int32_t Settings_GetGameSpeed() { return g_GameSettings.GameSpeed; }
// Stores the value without testing its range or the locks. The steppers bring a stray value back:
// from 7, next gives 0 and previous starts at 4.
void Settings_SetGameSpeed(int32_t speed) { g_GameSettings.GameSpeed = speed; }

int Settings_NextGameSpeed()
{
    StepGameSpeedNext();
    return 1;
}

int Settings_PrevGameSpeed()
{
    StepGameSpeedPrev();
    return 1;
}

const ZkWChar* Settings_GetGameSpeedName()
{
    const int32_t s = g_GameSettings.GameSpeed;
    return (s >= 0 && s < Count(kGameSpeedNames)) ? kGameSpeedNames[s] : kEmptyText;
}

// ---------------------------------------------------------------------------
// Pending action

void Settings_SetPendingAction(int32_t action) { s_pendingAction = action; }
int32_t Settings_GetPendingAction() { return s_pendingAction; }

// Carries out the raised action once, except for the pause, which is asked for again on each call
// until something clears or replaces it.
void Settings_RunPendingAction(GameFlowStack* stack)
{
    const int32_t action = s_pendingAction;
    if (action == 3) {
        // Stays raised until the next game load clears it.
        Game_SetRunState(kGameRunPause);
        return;
    }
    // Cleared first, so an action raised by the work below is kept.
    s_pendingAction = 0;
    // A push or pop raised while there is no stack is already used up here and is not tried again.
    if (!stack)
        return;
    if (action == 1)
        Game_FlowPush(stack, &g_ReplayViewerFlowScreen);
    else if (action == 2)
        Game_FlowPop(stack);
}

void Settings_ClearPendingAction() { s_pendingAction = 0; }

void Settings_OnGameDeinit() {}

// ---------------------------------------------------------------------------
// Option domains

const SettingsOptionDomain* Settings_GetOptionDomain(int option)
{
    // Answers null for an unknown option; the functions below rely on that as their range check.
    return (option >= 0 && option < kSettingsOptCount) ? &kDomains[option] : nullptr;
}

int32_t Settings_GetOptionValue(int option)
{
    const SettingsOptionDomain* d = Settings_GetOptionDomain(option);
    // The row holds a pointer to a member, which is applied here to the global settings.
    return d ? g_GameSettings.*(d->field) : 0;
}

// Moves an option one value up. The answer is 1 when a value was stored and 0 for an unknown
// option or one that already stands at its stop.
int Settings_NextOption(int option)
{
    // The plain step below knows nothing of locked speeds, so game speed takes its own way.
    if (option == kSettingsOptGameSpeed)
        return Settings_NextGameSpeed();
    const SettingsOptionDomain* d = Settings_GetOptionDomain(option);
    if (!d)
        return 0;
    int32_t& v = g_GameSettings.*(d->field);
    // A value below the range is first brought to its lower end; that counts as the whole step.
    if (v < d->lo) {
        v = d->lo;
        return 1;
    }
    if (v >= d->hi) {
        if (d->stops) {
            // Half Length at 20 stays and answers 0, while a stray 25 is pulled back to 20 and
            // answers 1.
            if (v == d->hi)
                return 0;
            v = d->hi;
            return 1;
        }
        // The other options start over: Game Point goes from 21 to 7.
        v = d->lo;
        return 1;
    }
    ++v;
    return 1;
}

// Mirrors Settings_NextOption: a value above the range drops to the top, Half Length halts at 1,
// and the others wrap, as Win By does from 1 to 2.
int Settings_PrevOption(int option)
{
    if (option == kSettingsOptGameSpeed)
        return Settings_PrevGameSpeed();
    const SettingsOptionDomain* d = Settings_GetOptionDomain(option);
    if (!d)
        return 0;
    int32_t& v = g_GameSettings.*(d->field);
    if (v > d->hi) {
        v = d->hi;
        return 1;
    }
    if (v <= d->lo) {
        if (d->stops) {
            if (v == d->lo)
                return 0;
            v = d->lo;
            return 1;
        }
        v = d->hi;
        return 1;
    }
    --v;
    return 1;
}

// Answers the text for the option's current value, either from the row's table or printed as a
// number. A number is returned in the shared buffer and holds only until the next numeric option
// is asked for.
const ZkWChar* Settings_GetOptionText(int option)
{
    const SettingsOptionDomain* d = Settings_GetOptionDomain(option);
    if (!d)
        return kEmptyText;
    const int32_t v = g_GameSettings.*(d->field);
    if (!d->texts) {
        // Numbers are shown only inside the option's range.
        if (v < d->lo || v > d->hi)
            return kEmptyText;
        ZkWString_PrintfMax(s_numberText, int(sizeof(s_numberText) / sizeof(ZkWChar)), u"%d", v);
        return s_numberText;
    }
    // Tested against the number of texts and not the range, so a half length of 0 still reads "0
    // Minutes" although stepping does not reach it.
    return (v >= 0 && v < d->textCount) ? d->texts[v] : kEmptyText;
}

float Settings_ClampFraction(float value)
{
    if (!(value >= 0.0f))
        return 0.0f;   // below the range, or no number at all
    return value > 1.0f ? 1.0f : value;
}

// Forces a settings block back into the ranges of the table. It works on the block passed in,
// which need not be the global one, and stray values go to the nearest limit: a Half Length of 0
// becomes 1. Game speed is held to 0..4 without regard to the locks.
void Settings_ClampOptionWords(GameSettings* settings)
{
    for (const SettingsOptionDomain& d : kDomains) {
        int32_t& v = settings->*(d.field);
        v = v < d.lo ? d.lo : v > d.hi ? d.hi : v;
    }
    // The volumes are floats and have no rows in the table, so they are listed here and held to
    // 0..1.
    for (float GameSettings::*volume : {&GS::VolCommentary, &GS::VolPA, &GS::VolSoundEffects, &GS::VolMusic,
                                        &GS::VolCrowd, &GS::VolChatter, &GS::VolBandMusic, &GS::VolChantMusic})
        settings->*volume = Settings_ClampFraction(settings->*volume);
}

// Holds both sides' strategy values to their ranges: seven choices and three fractions per side.
void Settings_ClampStrategy(SideStrategySettings* strategy)
{
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 7; ++k) {
            int32_t& v = strategy->ints[k][side];
            // Choices count from 0, so the highest valid one is the count less 1: with four
            // choices, 9 becomes 3.
            v = v < 0 ? 0 : v >= kStrategyChoiceCounts[k] ? kStrategyChoiceCounts[k] - 1 : v;
        }
        for (int k = 0; k < 3; ++k)
            strategy->floats[k][side] = Settings_ClampFraction(strategy->floats[k][side]);
    }
}

uint32_t Settings_GetControllerIconColor(int index)
{
    // The icons keep the indicator's stock colour whatever the game sets.
    return Settings_GetDefaultControllerColor(index);
}
