// The free-throw routine tables: parsed from the built-in lines once per
// game, one routine picked per shot.
#include "Game/behaviours/FreeThrows.h"

#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/sim/SimEntities.h"

FTRoutine g_FTRoutinesByPlayer[kFTRoutinesByPlayerMax];
FTRoutine g_FTRoutinesDefault[kFTRoutinesGenericMax];
FTRoutine g_FTRoutinesAlt[kFTRoutinesGenericMax];
int32_t g_FTRoutinesByPlayerCount = 0;
int32_t g_FTRoutinesDefaultCount = 0;
int32_t g_FTRoutinesAltCount = 0;

// A line holds an id, a colon, up to nine routine letters, the set letter and the shot letter, so
// the first one is routine d, set a, shot A.
const char* const g_FTRoutineLines[kFTRoutineLineCount] = {
    "9999 : d a A", "9999 : f b C", "9999 : l c E", "9999 : h a G", "9999 : j b I", "9998 : e a B",
    "9998 : g b D", "9998 : i c F", "9998 : k a H", "9998 : m b J", "9998 : o c K", "9998 : q a K",
};

const FTRoutineLetter g_FTRoutineLetters[kFTRoutineLetterCount] = {
    {'a', 1485}, {'b', 1917}, {'c', 137},  {'d', 1138}, {'e', 1139}, {'f', 276},  {'g', 277},  {'h', 1930},
    {'i', 1931}, {'j', 1663}, {'k', 1664}, {'l', 138},  {'m', 139},  {'n', 2170}, {'o', 2171}, {'p', 1957},
    {'q', 1958}, {'r', 1195}, {'s', 1196}, {'t', 636},  {'u', 637},  {'A', 1439}, {'C', 1955}, {'E', 97},
    {'G', 1595}, {'I', 1595}, {'B', 1440}, {'D', 1956}, {'F', 98},   {'H', 1596}, {'J', 1596}, {'K', 1176},
};

namespace {

int (*s_log)(const char* format, ...) = Game_DebugPrintf;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Stops at the terminator too, which is not a blank, so the parser can call it at the end of a
// line.
const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

const char* TokenEnd(const char* p)
{
    while (*p && !IsBlank(*p))
        ++p;
    return p;
}

// The leading decimal digits at p; false without a digit or beyond 32 bits.
bool ReadId(const char*& p, uint32_t* id)
{
    // Summed in 64 bits so that a value past 32 bits is seen before it is cut: 4294967295 is read,
    // while 4294967296 gives false and leaves the id unwritten.
    uint64_t v = 0;
    const char* start = p;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + uint64_t(*p - '0');
        if (v > 0xFFFFFFFFu)
            return false;
        ++p;
    }
    *id = uint32_t(v);
    return p != start;
}

bool IsOnRoster(const SimTeam& team, uint32_t id)
{
    if (!team.firstPlayerOf || !team.nextPlayerOf)
        return false;
    // Bounds the walk, so a list that loops back on itself still ends.
    int guard = 0;
    for (PlayerRecord* r = team.firstPlayerOf(); r && guard < kRosterMaxRoster; r = team.nextPlayerOf(r), ++guard)
        if (r->id == id)
            return true;
    return false;
}

int Refuse(const char* why, const char* line)
{
    s_log("FreeThrows warning: routine line \"%.40s\" refused: %s\n", line, why);
    return 0;
}

// A random index below the count (one draw), -1 without a draw for none.
int32_t DrawIndex(int32_t count)
{
    return count > 0 ? int32_t(ZkRandom_Next(&g_GameRandom) % uint64_t(count)) : -1;
}

const FTRoutine* DrawFromTable(const FTRoutine* table, int32_t count)
{
    const int32_t i = DrawIndex(count);
    return i < 0 ? nullptr : &table[i];
}

} // namespace

void FT_SetLogFunction(int (*log)(const char* format, ...)) { s_log = log ? log : Game_DebugPrintf; }

// Both rosters have to be in place first, because a player's own routine is kept only when his id
// is found there. Clearing the counts makes a reload start over instead of adding to the old
// entries. A running shooter's stack entry points into these tables, so a reload under him changes
// his letters.
void FT_LoadRoutines()
{
    ZkMem_Set(g_FTRoutinesByPlayer, 0, sizeof g_FTRoutinesByPlayer);
    ZkMem_Set(g_FTRoutinesDefault, 0, sizeof g_FTRoutinesDefault);
    ZkMem_Set(g_FTRoutinesAlt, 0, sizeof g_FTRoutinesAlt);
    g_FTRoutinesByPlayerCount = 0;
    g_FTRoutinesDefaultCount = 0;
    g_FTRoutinesAltCount = 0;
    for (const char* line : g_FTRoutineLines)
        FT_ParseRoutineLine(line);
}

// Returns 1 for a line that was stored or belongs to nobody in this game, and 0 for one that is
// null or refused.
int FT_ParseRoutineLine(const char* line)
{
    if (!line)
        return 0;
    FTRoutine r = {};
    const char* p = SkipBlanks(line);
    if (!ReadId(p, &r.id))
        return Refuse("no id", line);
    while (*p && *p != ':')
        ++p;
    if (*p != ':')
        return Refuse("no ':'", line);
    const char* letters = SkipBlanks(p + 1);
    p = TokenEnd(letters);
    const size_t length = size_t(p - letters);
    // Tested before the copy, as the letters go into a fixed array. The zeroed struct ends a
    // shorter run with a zero, at which FT_NextRoutineAnim stops.
    if (length > size_t(kFTRoutineLettersMax))
        return Refuse("more than 9 routine letters", line);
    ZkMem_Copy(r.letters, letters, length);
    p = SkipBlanks(p);
    r.setLetter = uint8_t(*p);
    // A line that ends here leaves p on the terminator, so the shot letter reads as 0 as well and
    // the line is refused below.
    if (*p)
        p = SkipBlanks(p + 1);
    r.shotLetter = uint8_t(*p);
    if (length == 0 || !r.setLetter || !r.shotLetter)
        return Refuse("set or shot letter missing", line);

    FTRoutine* table = g_FTRoutinesByPlayer;
    int32_t* count = &g_FTRoutinesByPlayerCount;
    int32_t capacity = kFTRoutinesByPlayerMax;
    if (r.id == kFTRoutineIdAlt) {
        table = g_FTRoutinesAlt;
        count = &g_FTRoutinesAltCount;
        capacity = kFTRoutinesGenericMax;
    } else if (r.id == kFTRoutineIdDefault) {
        table = g_FTRoutinesDefault;
        count = &g_FTRoutinesDefaultCount;
        capacity = kFTRoutinesGenericMax;
    } else if (!IsOnRoster(g_HomeTeam, r.id) && !IsOnRoster(g_AwayTeam, r.id)) {
        // Routines of players who are not in this game are not kept.
        return 1;
    }
    if (*count >= capacity)
        return Refuse("its table is full", line);
    table[(*count)++] = r;
    return 1;
}

// A player's own routines come first, with one draw among the first kFTRoutinePickMax of them.
// Without any, one of the two generic tables is drawn from, and an empty table gives null.
const FTRoutine* FT_PickRoutine(const SimPlayer* shooter)
{
    const PlayerRecord* record = shooter ? shooter->record : nullptr;
    if (!record)
        return nullptr;
    const FTRoutine* own[kFTRoutinePickMax];
    int32_t n = 0;
    for (int32_t i = 0; i < g_FTRoutinesByPlayerCount && n < kFTRoutinePickMax; ++i)
        if (g_FTRoutinesByPlayer[i].id == record->id)
            own[n++] = &g_FTRoutinesByPlayer[i];
    if (n > 0)
        return own[DrawIndex(n)];
    // Byte 41 picks the alternate generic set.
    if (record->bestHand == 1)
        return DrawFromTable(g_FTRoutinesAlt, g_FTRoutinesAltCount);
    return DrawFromTable(g_FTRoutinesDefault, g_FTRoutinesDefaultCount);
}

AnimRef FT_LetterAnim(char letter)
{
    if (!letter)
        return nullptr;
    for (const FTRoutineLetter& l : g_FTRoutineLetters)
        if (l.letter == letter)
            return Anim_Ref(l.animation);
    return nullptr;
}
