// What the recruiting screens show of a prospect: the scouting report and
// the scout's summary, the list filters and the by-state order.
#include <algorithm>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/screens/ScreenServices.h"

// Two kinds of output are made here, text and lists. The report formatters empty one shared
// buffer, g_CareerText, add to it piece by piece through Career_AppendText and return it, so a
// result lasts until the next formatter runs. The filter walks the class order, gives each
// prospect bits for the groups asked for, tests them against the chosen bits and writes the
// matches to the class's display array. The state comparison ranks two prospects around the
// selected state and shares its neighbour test, InRegion, with the filter.
char g_CareerText[kCareerTextSize];

namespace {

struct PlayerType {
    const char* name;
    const char* topComment;      // a prospect in the top quarter of the class
    const char* comment;
};

constexpr const char* kAllAroundPg = "All Around";
constexpr const char* kTalent = "All Around Talent";
constexpr const char* kOffThreat = "Offensive Threat";
constexpr const char* kDefSpec = "Defensive Specialist";
constexpr const char* kSlasher = "Slasher";
constexpr const char* kPowerPlayer = "Power Player";
constexpr const char* kShotBlocker = "Shot Blocker";

constexpr const char* kGuardThreatTop = "Can put up big offensive numbers, but needs to focus more on defense.";
constexpr const char* kGuardThreat = "Consistent scoring, but needs to work on his D";
constexpr const char* kGuardDefTop = "Great defensive awareness and skill.  Needs to improve his offense.";
constexpr const char* kGuardDef = "Good defender, but will be a liability on offense.";
constexpr const char* kSlasherTop = "Great in the open floor or going to the rim.  Needs to work on his outside shot.";
constexpr const char* kWingTalentTop = "Great all around talent, can shoot, play defense and rebound.";
constexpr const char* kWingTalent = "Decent player who will be good in any role you ask him to take on. ";
constexpr const char* kBigOffense = "Good offensive player, always in good rebounding position, needs work on defense.";
constexpr const char* kBlocker = "Good shot blocking ability, needs to develop more offensive skills.";
constexpr const char* kCenterDefTop = "Great defender, will need some coaching to get his offensive game to the same level.";
constexpr const char* kCenterDef =
    "Good defensive skills and instincts, will need some coaching to get his offensive game to the same level.";

// Row order is the index: six rows to a position, in position order, reached as position * 6 +
// playerType. Position 2 with type 3 gives row 15, the "Offensive Rebounder". Some rows repeat
// within a position so that each of the six types has text; removing a duplicate would shift all
// the rows after it.
constexpr PlayerType kTypes[kRecruitPlayerTypes] = {
    // Point guards
    {kAllAroundPg, "This guy can do it all, pass, shoot, defend.  No weaknesses here.",
     "Good all around player, not flashy.  Will have limited growth at the next level."},
    {"Floor General",
     "The book on him is that his court vision and ball handling are unparalleled.  Could work on his shooting, "
     "though.",
     "Good passer and dribbler, not much of an offensive threat otherwise, though."},
    {kOffThreat, kGuardThreatTop, kGuardThreat},
    {kDefSpec, kGuardDefTop, kGuardDef},
    {kOffThreat, kGuardThreatTop, kGuardThreat},
    {kDefSpec, kGuardDefTop, kGuardDef},
    // Shooting guards
    {kAllAroundPg, kWingTalentTop, kWingTalent},
    {"Spot Up Shooter",
     "Don't leave him open, he will nail every shot.  Could improve his moves to the basket, though.",
     "Good outside shot, not much else here."},
    {kSlasher, kSlasherTop, "Plays loose and can get to the basket.  Not much of an outside game."},
    {kDefSpec, kGuardDefTop, kGuardDef},
    {kSlasher, kSlasherTop, "Plays loose and can get to the basket.  Not much of an outside game."},
    {kDefSpec, kGuardDefTop, kGuardDef},
    // Small forwards
    {kTalent, kWingTalentTop, kWingTalent},
    {"Shooter", "Very good outside shot.  Could improve his moves to the basket, though.",
     "Decent outside shot, but needs to improve his driving ability."},
    {kSlasher, kSlasherTop, "Good at getting to the basket, but has no jumper"},
    {"Offensive Rebounder",
     "Has a knack for being where the ball will land.  The rest of his skills could use some work.",
     "Gets many offensive boards and garbage points.  Raw talent that needs honing."},
    {kDefSpec, "Great defender, quick and smart.", "Good defender, needs major work on his offensive game."},
    {kPowerPlayer, "Extremely powerful for a SF.  Very difficult to play against.",
     "His strength is his best asset, but his game needs work."},
    // Power forwards
    {kTalent, "Plays either back to the basket of face up, can rebound and plays great defense",
     "Pretty good low post player, that can play defense and rebound well."},
    {"Offensive Threat, good rebounding", "Awesome offensive threat, needs some work on defense.", kBigOffense},
    {"Defensive Specialist, good offensive rebounding",
     "Raw talent, with great defensive instincts and ability.  A force on the offensive boards.",
     "Needs to develop an offensive game, but will play good hard defense and provide much needed rebounding."},
    {kShotBlocker, "Amazing shot blocker with good defensive talent.", kBlocker},
    {"Low Post Game", "Extremely strong post game.  Excels with his back to the basket.",
     "Very effective in the low post.  Should work on his mid range shooting and defense, though."},
    {"Low Post Defender", "Great low post defense.  Extremely hard to get around.",
     "Good low post defense.  Extremely hard to get around."},
    // Centers
    {kTalent, "Can play outside or in, back to the basket or face up, and is a great defender",
     "Can play outside or in, back to the basket or face up, and is a solid defender"},
    {"Offensive Skills", "This guy can flat out score, but needs to focus more on defense.", kBigOffense},
    {kPowerPlayer, "His strength is his best asset.  Once he gets the ball inside, he is hard to stop.",
     "Very strong body, but hasn't played enough basketball to have developed an all around game."},
    {kShotBlocker, "Amazing shot blocker with good defensive talent", kBlocker},
    {kDefSpec, kCenterDefTop, kCenterDef},
    {kDefSpec, kCenterDefTop, kCenterDef},
};

constexpr const char* kBiasNames[kRecruitBiasCount] = {
    "Close to home", "A good coach", "A reputable school", "A winning program", "A lot of playing time",
    "Visits and calls",
};

constexpr int kReportSchools = 6;

// A damaged record's type names nothing rather than another position's type.
int TypeOf(const Prospect* p) { return p->playerType < 6 ? int(p->position) * 6 + p->playerType : -1; }

int CurrentUser() { return FrontEnd_GetCurrentUser(); }

bool ScoutedByCurrentUser(const Prospect* p)
{
    const int user = CurrentUser();
    // The shift binds tighter than the mask, so this reads bit number user of the scouted byte.
    // The range test comes first because a negative shift count is undefined; with no valid user
    // the answer is false.
    return user >= 0 && user < 8 && (p->scouted >> user & 1);
}

// The names of the three largest biases; of equal ones the earlier first.
void AppendBiases(const Prospect* p)
{
    int order[kRecruitBiasCount];
    for (int i = 0; i < kRecruitBiasCount; ++i)
        order[i] = i;
    // Sorts bias indices, not the biases, so the names can be looked up afterwards. With biases
    // 10, 30, 5, 30, 20, 5 the order starts 1, 3, 4: the stable sort keeps index 1 ahead of its
    // equal, 3.
    std::stable_sort(order, order + kRecruitBiasCount, [p](int a, int b) { return p->biases[a] > p->biases[b]; });
    Career_AppendText("%s, %s, %s", kBiasNames[order[0]], kBiasNames[order[1]], kBiasNames[order[2]]);
}

const char* SchoolName(int team)
{
    // An unknown team or one without a short name yields an empty string, so callers can pass the
    // result straight to a %s.
    const TeamRecord* t = Roster_GetTeam(team);
    return t && t->shortName ? static_cast<const char*>(t->shortName) : "";
}

const char* CityName(const Prospect* p)
{
    // homeCity is used as an array index, so both the table and the bound are checked before the
    // lookup.
    if (!g_RecruitCities || p->homeCity >= g_RecruitCityCount)
        return "";
    return g_RecruitCities[p->homeCity].name;
}

// Turns a rating fraction into a whole number by cutting, not rounding: 0.875 gives 87. A rating
// above 1.0 shows as 100.
int Scaled(float rating) { return std::min(100, int(rating * 100.0f)); }

} // namespace

const char* Recruit_GetPlayerTypeName(int type)
{
    return type >= 0 && type < kRecruitPlayerTypes ? kTypes[type].name : "";
}

// Shares the row index of Recruit_GetPlayerTypeName. The -1 that TypeOf gives for a bad type ends
// here as an empty string.
const char* Recruit_GetCoachComment(int type, int topQuarter)
{
    if (type < 0 || type >= kRecruitPlayerTypes)
        return "";
    return topQuarter ? kTypes[type].topComment : kTypes[type].comment;
}

const char* Recruit_FormatScoutingReport(const Prospect* p)
{
    // The level grows with scouting and logged contacts for the current user's team. The null test
    // keeps this call to level 0, and the formatter then returns empty text.
    return Recruit_FormatReportForLevel(p, p ? Recruit_KnowledgeLevel(p, FrontEnd_GetCurrentUserTeam()) : 0);
}

// The text grows with known: the hometown is shown at any level, type and biases from 1, the top
// schools from 2, ratings and the coach's comment from 3. A prospect committed or pending to the
// user's team shows type and biases even at level 0.
const char* Recruit_FormatReportForLevel(const Prospect* p, int known)
{
    g_CareerText[0] = 0;
    if (!p)
        return g_CareerText;
    const int team = FrontEnd_GetCurrentUserTeam();
    // The state code is handled as two bare characters, so it is copied beside a closing zero
    // before it goes to a %s.
    char code[3] = {p->homeStateCode[0], p->homeStateCode[1], 0};
    Career_AppendText("> Hometown:  %s, %s\n\n", CityName(p), code);
    // The team test matters because -1 is also the value of "no school": without it a user with no
    // team would match each uncommitted prospect.
    const bool ours = team >= 0 && (p->pendingSchool == team || p->committedSchool == team);
    if (known < 1 && !ours)
        return g_CareerText;

    Career_AppendText("> Player Type:  %s\n", Recruit_GetPlayerTypeName(TypeOf(p)));
    Career_AppendText("\n> Biases:  ");
    AppendBiases(p);
    Career_AppendText("\n");
    if (known >= 2) {
        Career_AppendText("\n> Top Schools:  ");
        // Committing overwrites all of a prospect's school entries with the one he chose, so
        // listing six would print the same name six times.
        const int shown = p->committedSchool >= 0 ? 1 : kReportSchools;
        for (int i = 0; i < shown; ++i)
            Career_AppendText(i ? ", %s" : "%s", SchoolName(p->schools[i].school));
        Career_AppendText("\n");
    }
    if (known >= 3) {
        // The rating functions take a player record, so the prospect is first written into a
        // temporary one on the stack; nothing is added to a roster here.
        PlayerRecord player;
        Recruit_FillRatingPlayer(p, &player);
        Career_AppendText("\n");
        Career_AppendText("> Overall:  %d    ", Scaled(Player_GetOverallRating(&player)));
        Career_AppendText("> Offense:  %d    ", Scaled(Player_GetOffenseRating(&player)));
        Career_AppendText("> Defense:  %d\n", Scaled(Player_GetDefenseRating(&player)));
        // Rank counts from 0 and the division is whole: in a class of 300 the ranks 0 to 74 get
        // the top comment, and 75 gets the ordinary one.
        const int top = p->rank < g_RecruitClass.size / 4 ? 1 : 0;
        Career_AppendText("\n> H.S. Coach Comments:  %s\n", Recruit_GetCoachComment(TypeOf(p), top));
    }
    return g_CareerText;
}

const char* Recruit_FormatScoutSummary(const Prospect* p)
{
    g_CareerText[0] = 0;
    if (!p || !ScoutedByCurrentUser(p))
        return g_CareerText;
    // Six zeroed characters hold at most five stars and a closing zero. The cap of 5 in the loop
    // keeps that zero in place when the caliber is larger.
    char stars[6] = {};
    for (int i = 0; i < std::min<int>(p->caliber, 5); ++i)
        stars[i] = '*';
    Career_AppendText("> Player Caliber: %s\n", stars);
    Career_AppendText("\n> Player Type: %s\n", Recruit_GetPlayerTypeName(TypeOf(p)));
    Career_AppendText("\n> Biases:  ");
    AppendBiases(p);
    return g_CareerText;
}

// ---------------------------------------------------------------------------
// Filters

namespace {

bool InRegion(int state, int selected)
{
    if (state == selected)
        return true;
    // The neighbour list is a run of state numbers closed by 255. A state with no list matches
    // itself alone.
    if (const uint8_t* n = Recruit_GetNeighbourStates(selected))
        for (; *n != 255; ++n)
            if (*n == state)
                return true;
    return false;
}

// The bits of a group the prospect matches.
uint32_t StatusBits(const Prospect* p, int team, int user)
{
    // This bit is set for each prospect, so a selection that includes it lets the whole group
    // pass. The position, caliber, state and standing groups each have such a bit too: 0x80,
    // 0x8000, 0x20000 and 0x80000.
    uint32_t bits = 0x1;
    bits |= Recruit_SchoolPointsFor(p, team) > 0 ? 0x2u : 0;
    bits |= p->committedSchool < 0 ? 0x4u : 0x8u;
    bits |= team >= 0 && p->committedSchool == team ? 0x10u : 0;
    bits |= user >= 0 && user < 8 && (p->scouted >> user & 1) ? 0x20u : 0;
    // The team check again keeps a missing team, -1, from matching prospects whose pendingSchool
    // is -1.
    bits |= team >= 0 && p->pendingSchool == team ? 0x40u : 0;
    return bits;
}

uint32_t PositionBits(const Prospect* p)
{
    // Positions 0 and 1 share one kind bit, 2 and 3 another, and position 4 has a kind bit alone,
    // hence the 0 in kSingle. Position 1 gives 0x80 | 0x100 | 0x1000. A position outside the table
    // gets just the group's common bit.
    constexpr uint32_t kSingle[5] = {0x800, 0x1000, 0x2000, 0x4000, 0};
    constexpr uint32_t kKind[5] = {0x100, 0x100, 0x400, 0x400, 0x200};
    return p->position < 5 ? 0x80u | kKind[p->position] | kSingle[p->position] : 0x80u;
}

uint32_t CaliberBits(const Prospect* p)
{
    uint32_t bits = 0x8000;
    bits |= p->rank < 100 ? 0x10000u : 0;
    // The shift runs downward in caliber: 5 gives 0x2000000, 4 gives 0x4000000 and 1 gives
    // 0x20000000. The range test keeps the shift count from going negative and the bits inside
    // this group's mask.
    if (p->caliber >= 1 && p->caliber <= 5)
        bits |= 0x2000000u << (5 - p->caliber);
    return bits;
}

uint32_t StandingBits(const Prospect* p, int user)
{
    const int s = user >= 0 && user < 4 ? p->standings[user] : 0;
    // One of four bands is set, plus two "at least" bits that overlap them. A standing of 75 sets
    // the 70 to 89 band, 0x400000, and both 0x40000000 and 0x80000000.
    uint32_t bits = 0x80000;
    if (s >= 90)
        bits |= 0x200000;
    else if (s >= 70)
        bits |= 0x400000;
    else if (s >= 45)
        bits |= 0x800000;
    else
        bits |= 0x1000000;
    bits |= s >= 70 ? 0x40000000u : 0;
    bits |= s >= 45 ? 0x80000000u : 0;
    return bits;
}

} // namespace

// Fills c.display in the sequence of c.order and returns the number listed. Groups not named in
// groups place no condition on a prospect.
int Recruit_FilterProspects(uint32_t groups, uint32_t bits, int maximum)
{
    RecruitClass& c = g_RecruitClass;
    if (!c.display)
        return 0;
    const int team = FrontEnd_GetCurrentUserTeam();
    const int user = CurrentUser();
    const int selected = Recruit_GetSelectedState();
    // The list can't exceed the class or the caller's maximum. The display array also needs room
    // for a closing null after the last match.
    const int limit = std::min(maximum, c.size);
    int listed = 0;
    for (int i = 0; c.order && i < c.size && listed < limit; ++i) {
        Prospect* p = c.order[i];
        if (!p)
            continue;
        uint32_t match = 0;
        if (groups & kFilterGroupStatus)
            match |= StatusBits(p, team, user);
        if (groups & kFilterGroupPosition)
            match |= PositionBits(p);
        if (groups & kFilterGroupCaliber)
            match |= CaliberBits(p);
        if (groups & kFilterGroupState)
            match |= 0x20000u | (InRegion(p->homeState, selected) ? 0x40000u : 0);
        if (groups & kFilterGroupStanding)
            match |= StandingBits(p, user);
        // The masks don't overlap, so one word can carry the bits of all five groups. Within a
        // group any chosen bit is enough, while each requested group has to match: bits 0x4 | 0x10
        // with both status and position requested lists nobody, since no position bit was chosen.
        constexpr struct {
            uint32_t group;
            uint32_t mask;
        } kGroups[] = {
            {kFilterGroupStatus, 0x7F},
            {kFilterGroupPosition, 0x7F80},
            {kFilterGroupCaliber, 0x3E018000},
            {kFilterGroupState, 0x60000},
            {kFilterGroupStanding, 0xC1E80000},
        };
        bool listedHere = true;
        for (const auto& g : kGroups)
            if ((groups & g.group) && !(match & bits & g.mask))
                listedHere = false;
        if (listedHere)
            c.display[listed++] = p;
    }
    // Recruit_GetListedProspect finds the end of the list by this null, so it is written even when
    // nothing matched.
    c.display[listed] = nullptr;
    return listed;
}

// ---------------------------------------------------------------------------
// The by-state order

const uint8_t* Recruit_GetNeighbourStates(int state) { return Recruit_GetNeighbours(state); }

namespace {

int CompareCodes(const Prospect* a, const Prospect* b)
{
    // The limit of 2 keeps the comparison inside the two-character codes.
    return ZkString_CompareSensitiveMax(a->homeStateCode, b->homeStateCode, 2);
}

} // namespace

// A negative answer puts a first.
int Recruit_CompareByState(const Prospect* a, const Prospect* b)
{
    const int selected = Recruit_GetSelectedState();
    const auto byOverall = [&] { return int(b->overall) - int(a->overall); };
    // With no single state chosen, or a number out of range, the order is alphabetical by state
    // code, then by higher overall within a state.
    if (selected == kRecruitAllStates || selected < 0 || selected > kRecruitAllStates) {
        const int codes = CompareCodes(a, b);
        return codes ? codes : byOverall();
    }
    // Three tiers: the selected state, its neighbours, then the rest. The lower tier number comes
    // first, so ra - rb is negative when a belongs nearer the top.
    const auto rankOf = [&](const Prospect* p) { return p->homeState == selected ? 0 : InRegion(p->homeState, selected) ? 1 : 2; };
    const int ra = rankOf(a);
    const int rb = rankOf(b);
    if (ra != rb)
        return ra - rb;
    if (ra == 0)
        return byOverall();
    if (ra == 1) {
        const int codes = CompareCodes(a, b);
        return codes ? codes : byOverall();
    }
    // Two prospects outside the region compare as equal, so their relative order is whatever the
    // sort makes of ties.
    return 0;
}

void Career_AppendText(const char* format, ...)
{
    // Text is added after what the buffer already holds, so a formatter must set g_CareerText[0]
    // to 0 before its first append. The room passed on shrinks by the same length: with 100
    // characters used, kCareerTextSize - 100 remain.
    const int used = ZkString_GetLength(g_CareerText);
    va_list args;
    va_start(args, format);
    ZkString_PrintfVALMax(g_CareerText + used, kCareerTextSize - used, format, args);
    va_end(args);
}
