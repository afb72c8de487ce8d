/*
 * Builds play definitions from an archive held in a resource package, and animates a chosen one as
 * a diagram of moving dots and a ball. The package is loaded first; building then finds a member
 * by name, checks its layout and copies header, role scripts and branches to the heap, so a built
 * play outlives the archive. Finished plays hang on one list, which the diagram searches by name
 * and Playbook_FreePlays empties. There is a single diagram state: selecting a play resets it, and
 * each update call advances one dot or the ball by at most one step.
 */
#include "Game/data/PlayData.h"

#include <cmath>
#include <cstring>

#include "Game/core/GameServices.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/shell/ShellServices.h"

int32_t g_PlaybookEditActive = 0;

namespace {

constexpr char kPackageName[] = "PLIMPLAYS";
constexpr char kPackageFile[] = "PlimPB.iff";
constexpr char kMemberSuffix[] = ".kpl";
// ReadU32 takes the lowest byte first, so the letter H, last in the data, ends up in the top byte.
constexpr uint32_t kBranchTag = 0x48435242u;   // "BRCH"
// Four 32-bit words: key, value, kind and argument.
constexpr uint32_t kBranchRecordSize = 16;

ZkResPackage s_package;
bool s_packageLoaded = false;
const uint8_t* s_archive = nullptr;
uint32_t s_archiveSize = 0;

PlayDefinition* s_head = nullptr;
PlayDefinition* s_tail = nullptr;
int s_count = 0;
// Where Play_FindNextBranch goes on. One cursor serves all plays, and freeing the branch it points
// at clears it.
PlayBranch* s_lastBranch = nullptr;
PlayBallHolderRoleQuery s_holderRole = nullptr;

void* Alloc(uint32_t size) { return ZkHeap_Alloc(ZkLib_GetMainHeap(), size); }

void Free(void* p)
{
    if (p)
        ZkHeap_Free(p);
}

uint32_t ReadU32(const uint8_t* p)
{
    // Read byte by byte, because names and scripts of any length put these words at unaligned
    // addresses.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The member name equals name + ".kpl", the case of letters aside.
bool IsMember(const char* member, const char* name)
{
    const int n = ZkString_GetLength(name);
    // The first comparison also proves that the member has at least n characters, so member + n
    // stays inside its text. "Motion" matches "motion.kpl" but not "motion2.kpl".
    return ZkString_CompareInsensitiveMax(member, name, n) == 0 &&
           ZkString_CompareInsensitive(member + n, kMemberSuffix) == 0;
}

// A member's data checked whole before anything is built from it: the
// script strings and the branch records lie inside it.
struct MemberLayout {
    uint32_t scriptCount;
    uint32_t scriptsAt;         // the first string's length field
    uint32_t branchCount;
    uint32_t branchesAt;        // the first branch record
};

// Walks a member in stored order: header, script count, each script as a length and its bytes,
// then an optional branch section. It answers false as soon as something would reach past the end,
// so Playbook_BuildPlay can read with these offsets without testing again.
bool ReadLayout(const uint8_t* data, uint32_t size, MemberLayout* out)
{
    if (size < kPlayHeaderSize + 4)
        return false;
    out->scriptCount = ReadU32(data + kPlayHeaderSize);
    out->scriptsAt = kPlayHeaderSize + 4;
    // Held in 64 bits so that at + 4 cannot wrap around and pass the size test.
    uint64_t at = out->scriptsAt;
    for (uint32_t i = 0; i < out->scriptCount; ++i) {
        if (at + 4 > size)
            return false;
        const uint32_t length = ReadU32(data + at);
        at += 4;
        // The offset is no larger than the size here, so the subtraction cannot wrap.
        if (length > size - at)
            return false;
        at += length;
    }
    out->branchCount = 0;
    out->branchesAt = uint32_t(at);
    // A member without the tag is valid and simply has no branches. The section size after the tag
    // is not used; the count decides.
    if (at + 4 <= size && ReadU32(data + at) == kBranchTag) {
        // Tag, section size, count; the records follow the count.
        if (at + 12 > size)
            return false;
        out->branchCount = ReadU32(data + at + 8);
        out->branchesAt = uint32_t(at + 12);
        // Multiplied in 64 bits: a count of 0x10000000 times 16 would be 0 in 32 bits and slip
        // through.
        if (uint64_t(out->branchCount) * kBranchRecordSize > size - out->branchesAt)
            return false;
    }
    return true;
}

// A heap copy of a role script that ends with the token "04".
char* CopyScript(const uint8_t* text, uint32_t length)
{
    // The stored length counts a closing byte, so the last character is at length - 2. "0104" has
    // length 5 and is copied as it is; "0111", also 5, keeps four characters and grows to "011104"
    // in 7 bytes. An empty script becomes "04".
    const bool endsWith4 = length >= 2 && text[length - 2] == '4';
    const uint32_t kept = endsWith4 ? length : (length > 0 ? length - 1 : 0);
    const uint32_t total = endsWith4 ? length : kept + 3;
    auto* copy = static_cast<char*>(Alloc(total));
    if (!copy)
        return nullptr;
    ZkMem_Copy(copy, text, kept);
    if (!endsWith4) {
        copy[kept] = '0';
        copy[kept + 1] = '4';
    }
    // Set in both cases, so the copy is terminated whatever the stored last byte was.
    copy[total - 1] = 0;
    return copy;
}

// Also serves half-built plays, since null parts are passed over. It does not unlink the play, so
// the play must not be on the list, or the whole list must be going.
void FreeDefinition(PlayDefinition* d)
{
    Free(d->name.Get());
    for (auto& role : d->roles)
        Free(role.Get());
    Play_FreeBranches(d);
    Free(d);
}

void Append(PlayDefinition* d)
{
    ZkList_PushBack<PlayDefinitionList>(s_head, s_tail, d);
    ++s_count;
}

// ---------------------------------------------------------------------------
// The diagram

constexpr float kDiagramSpeedScale = 0.005f;
// Speeds are scaled by 0.005 to units per update: the ball covers 0.65 units and a dot at the
// default 200 covers 1.
constexpr float kBallSpeed = 130.0f;
constexpr float kBallLift = 3.0f;
constexpr float kDefaultSpeed = 200.0f;
constexpr PlayDiagramPoint kBasket = {0.0f, 44.0f};
// Handed out for unknown slots, and for a ball at exactly (0, 3), its place above a holder who is
// still at the origin.
constexpr PlayDiagramPoint kOffDiagram = {10000.0f, 10000.0f};

// One role's progress: the points of the segment read last, visited in order, and the place in the
// script where the next segment begins. The script pointer is borrowed from the play.
struct DiagramDot {
    const char* script;         // read position, null when the script is done
    int pointCount;             // the segment's last point index + 1
    // Index of the point the dot is heading for.
    int current;
    int segment;                // segments read
    int finished;
    PlayDiagramPoint points[kPlayDiagramPoints];
    float third[kPlayDiagramPoints];
    float speeds[kPlayDiagramPoints];
};

struct DiagramState {
    const PlayDefinition* play;
    DiagramDot dots[kPlayRoleCount];
    PlayDiagramPoint position[kPlayDiagramSlots];
    PlayDiagramPoint target[kPlayDiagramSlots];
    PlayDiagramPoint velocity[kPlayDiagramSlots];
    int holder;
    // The role the ball last set off to. A different holder means that a pass is due.
    int previousHolder;
    // 0 while the play runs, 1 once all dots have finished, 2 from the moment the ball leaves for
    // the basket. The restart sets it back to 0.
    int endState;
    int ballMoving;
};

DiagramState s_diagram;

// Gives the movement per update. From (0, 0) to (30, 40) at speed 200 the length is 50 and the
// scale 0.02, so the step is (0.6, 0.8), one unit long. Equal points would divide by zero and give
// no movement instead.
PlayDiagramPoint VelocityToward(const PlayDiagramPoint& from, const PlayDiagramPoint& to, float speed)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.0f)
        return {0.0f, 0.0f};
    const float scale = kDiagramSpeedScale * speed / length;
    return {dx * scale, dy * scale};
}

// Script fields: they never run past the script's terminating NUL.
bool AtEnd(const char* s) { return !s || !s[0]; }

bool Peek(const char* s, const char* token) { return s && s[0] == token[0] && s[0] && s[1] == token[1]; }

void Skip(const char*& s, int n)
{
    while (n-- > 0 && *s)
        ++s;
}

// Consumes the full width, digits or not, unless the script ends first, so the fields after it
// stay aligned. "-12" gives -12, "07" gives 7, and "1x3" gives 1 because conversion stops at the
// first other character.
int Field(const char*& s, int width)
{
    char digits[8] = {};
    int n = 0;
    while (n < width && *s) {
        if (n < int(sizeof digits) - 1)
            digits[n] = *s;
        ++n;
        ++s;
    }
    int i = 0;
    bool negative = false;
    if (digits[0] == '-') {
        negative = true;
        i = 1;
    }
    int value = 0;
    for (; digits[i] >= '0' && digits[i] <= '9'; ++i)
        value = value * 10 + (digits[i] - '0');
    return negative ? -value : value;
}

// Skips two-character tokens up to and including "11"; answers whether a
// "09" was among them.
bool SkipBlock(const char*& s)
{
    bool ballMark = false;
    // On "07091105" this passes 07, 09 and 11, answers true and leaves the script at "05".
    while (!AtEnd(s) && s[1]) {
        const bool end = Peek(s, "11");
        ballMark |= Peek(s, "09");
        Skip(s, 2);
        if (end)
            break;
    }
    // A single character left over is half a token; eating it lets the callers see the end of the
    // script.
    if (!AtEnd(s) && !s[1])
        Skip(s, 1);
    return ballMark;
}

// A zero field stands for the default, so it does not leave a dot without movement.
float Speed(int field) { return field == 0 ? kDefaultSpeed : float(field); }

// The fields come as speed (if present), x, y: "50-12030" is speed 50 and point (-12, 30). They
// are consumed even when the index is past the arrays, so the read position stays right.
void ReadPoint(const char*& s, DiagramDot& d, int index, bool withSpeed)
{
    const float speed = withSpeed ? Speed(Field(s, 2)) : kDefaultSpeed;
    const int x = Field(s, 3);
    const int y = Field(s, 3);
    if (index < kPlayDiagramPoints) {
        d.points[index] = {float(x), float(y)};
        d.speeds[index] = speed;
        d.third[index] = 0.0f;
    }
}

// After a two-digit count, each point takes 11 characters: speed, x, y and three that are passed
// over. The list starts at index 0 and so replaces the segment's opening point. Points beyond the
// array are read and dropped.
void ReadPointList(const char*& s, DiagramDot& d)
{
    const int n = Field(s, 2);
    for (int i = 0; i < n && !AtEnd(s); ++i) {
        ReadPoint(s, d, i, true);
        Skip(s, 3);
    }
    if (n > 0)
        d.pointCount = n < kPlayDiagramPoints ? n : kPlayDiagramPoints;
}

// Each case must consume exactly its command's arguments, because the next command number is read
// right behind them; one character off garbles the rest of the segment. Single points go to index
// 0, so a later one replaces an earlier one. Unknown numbers consume nothing further.
void RunCommand(const char*& s, DiagramDot& d, int command)
{
    switch (command) {
    case 5:
        ReadPoint(s, d, 0, true);
        Skip(s, 3);
        break;
    case 6:
        ReadPoint(s, d, 0, false);
        Skip(s, 3);
        break;
    case 7:
        // 20 characters in all: nine passed over, x and y, then five more.
        Skip(s, 9);
        ReadPoint(s, d, 0, false);
        Skip(s, 5);
        break;
    case 8:
        ReadPoint(s, d, 0, false);
        Skip(s, 5);
        break;
    case 9:
    case 23:
    case 24:
        Skip(s, 1);
        ReadPoint(s, d, 0, false);
        Skip(s, 6);
        break;
    case 10:
    case 22:
        Skip(s, 1);
        break;
    case 11:
        Skip(s, 1);
        ReadPoint(s, d, 0, false);
        Skip(s, 3);
        break;
    case 12:
        Skip(s, 4);
        ReadPoint(s, d, 0, false);
        Skip(s, 3);
        break;
    case 13:
    case 14:
        // The list is the same as for 15 and 17, but four characters stand before it.
        Skip(s, 4);
        ReadPointList(s, d);
        break;
    case 15:
    case 17:
        ReadPointList(s, d);
        break;
    case 18:
    case 19:
        Skip(s, 3);
        break;
    case 20:
        Skip(s, 4);
        break;
    default:
        break;
    }
}

// Reads the next segment of one role's script and turns it into a target and a velocity. An
// optional "03" block comes first, then a section from "01" to "02" whose commands supply the
// points. With no script left, the dot is marked finished instead.
void ReadSegment(int p)
{
    DiagramDot& d = s_diagram.dots[p];
    const char* s = d.script;
    if (!s) {
        d.finished = 1;
        return;
    }
    // The segment starts where the dot stands, at the default speed.
    d.points[0] = s_diagram.position[p];
    d.speeds[0] = kDefaultSpeed;
    d.third[0] = 0.0f;
    d.pointCount = 1;
    d.current = 0;

    if (Peek(s, "03")) {
        Skip(s, 2);
        SkipBlock(s);
    }
    // Example: in "010009110550-120300000204" the 09 block gives this role the ball, command 05
    // sets point (-12, 30) at speed 50, 02 closes the section, and the 04 behind it ends the
    // script.
    if (Peek(s, "01")) {
        Skip(s, 2);
        if (Peek(s, "00")) {
            Skip(s, 2);
            if (SkipBlock(s))
                s_diagram.holder = p;
        }
        while (!AtEnd(s)) {
            if (Peek(s, "02")) {
                Skip(s, 2);
                break;
            }
            RunCommand(s, d, Field(s, 2));
        }
    } else {
        // Any other token is passed over, so each call moves on in the script and reading cannot
        // stall.
        Skip(s, 2);
    }
    d.script = AtEnd(s) || Peek(s, "04") ? nullptr : s;

    // The first segment places the dot at its point without movement. If the role holds the ball,
    // the ball is put there as well and need not fly to him.
    if (d.segment == 0) {
        s_diagram.position[p] = d.points[0];
        s_diagram.target[p] = d.points[0];
        s_diagram.velocity[p] = {0.0f, 0.0f};
        if (s_diagram.holder == p)
            s_diagram.position[kPlayDiagramBall] = {d.points[0].x, d.points[0].y + kBallLift};
    } else {
        s_diagram.target[p] = d.points[0];
        s_diagram.velocity[p] = VelocityToward(s_diagram.position[p], d.points[0], d.speeds[0]);
    }
    ++d.segment;
}

// A role without a script counts as finished only after its own update has run, so the play cannot
// end unless the caller updates all role slots.
bool AllFinished()
{
    for (const DiagramDot& d : s_diagram.dots)
        if (!d.finished)
            return false;
    return true;
}

void UpdateBall(PlayDiagramPoint* out)
{
    DiagramState& g = s_diagram;
    PlayDiagramPoint& ball = g.position[kPlayDiagramBall];
    if (g.endState == 1) {
        g.target[kPlayDiagramBall] = kBasket;
        g.endState = 2;
        g.ballMoving = 1;
        g.velocity[kPlayDiagramBall] = VelocityToward(ball, kBasket, kBallSpeed);
    } else if (g.holder >= 0 && g.holder != g.previousHolder) {
        // The pass aims at where the receiver stands now. If he moves on during the flight, the
        // ball is set above him once it has arrived.
        const PlayDiagramPoint& at = g.position[g.holder];
        g.target[kPlayDiagramBall] = {at.x, at.y + kBallLift};
        g.previousHolder = g.holder;
        g.ballMoving = 1;
        g.velocity[kPlayDiagramBall] = VelocityToward(ball, g.target[kPlayDiagramBall], kBallSpeed);
    }
    if (g.ballMoving &&
        !PlayDiagram_StepTowardTarget(&ball, &g.target[kPlayDiagramBall], &g.velocity[kPlayDiagramBall]))
        g.ballMoving = 0;
    // Only while the play runs: after the shot the ball has to stay at the basket until the
    // restart.
    if (!g.ballMoving && g.endState == 0 && g.holder >= 0) {
        const PlayDiagramPoint& at = g.position[g.holder];
        ball = {at.x, at.y + kBallLift};
    }
    *out = ball.x == 0.0f && ball.y == kBallLift ? kOffDiagram : ball;
}

// Starts the play over but keeps the positions, so dots and ball stay where they were until the
// first segments place them.
void ClearDiagram()
{
    const PlayDefinition* play = s_diagram.play;
    const PlayDiagramPoint ball = s_diagram.position[kPlayDiagramBall];
    PlayDiagramPoint positions[kPlayDiagramSlots];
    ZkMem_Copy(positions, s_diagram.position, sizeof positions);
    ZkMem_Set(&s_diagram, 0, sizeof s_diagram);
    s_diagram.play = play;
    ZkMem_Copy(s_diagram.position, positions, sizeof positions);
    s_diagram.position[kPlayDiagramBall] = ball;
    // Role 0 is a valid holder, so "nobody" has to be -1 after the zeroing.
    s_diagram.holder = -1;
    s_diagram.previousHolder = -1;
    for (int r = 0; r < kPlayRoleCount; ++r)
        s_diagram.dots[r].script = play ? play->roles[r].Get() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// The package

void Playbook_LoadPlayData(int withLoadingFrames)
{
    // Gives up an earlier load first, so that calling this again does not load the package on top
    // of itself.
    Playbook_UnloadPlayData();
    s_packageLoaded = ZkRes_LoadPackage(kPackageName, kPackageFile, &s_package, nullptr, nullptr) != 0;
    if (withLoadingFrames)
        Game_RunLoadingFrame();
    else
        Shell_RunLoadingScreen();
    // The items and their data are looked at only after this wait.
    ZkRes_WaitForLoads();
    // The items are listed newest first: the archive is the last of them.
    ZkResItem* first = s_packageLoaded ? s_package.items : nullptr;
    while (first && first->next)
        first = first->next;
    const uint32_t type = first ? first->type : 0;
    // If no item qualifies, the archive stays null and Playbook_BuildPlay answers null for any
    // name.
    if (first && (type == ZkRes_FourCC("DATA") || type == ZkRes_FourCC("DATh")) && first->data) {
        s_archive = static_cast<const uint8_t*>(first->data.Get());
        s_archiveSize = Data_GetItemSize(first);
    } else if (s_packageLoaded) {
        Game_DebugPrintf("PlayData warning: %s holds no play archive\n", kPackageFile);
    }
}

void Playbook_UnloadPlayData()
{
    if (s_packageLoaded)
        ZkRes_UnloadPackage(kPackageName);
    s_packageLoaded = false;
    // The pointer leads into the package's data, so it must go together with the package. Plays
    // already built own their copies and stay usable.
    s_archive = nullptr;
    s_archiveSize = 0;
}

const uint8_t* Playbook_GetPlayArchive(uint32_t* size)
{
    if (size)
        *size = s_archive ? s_archiveSize : 0;
    return s_archive;
}

// ---------------------------------------------------------------------------
// Building

PlayDefinition* Playbook_BuildPlay(const char* playName)
{
    if (!s_archive || !playName)
        return nullptr;
    const uint8_t* member = nullptr;
    uint32_t memberSize = 0;
    // An entry is a terminated name, a 4-byte size and the data. With "ab.kpl" at 0 the size is at
    // 7, the data at 11, and the next entry at 11 plus the size. The first match wins, and an
    // entry that would overrun the archive ends the search.
    for (uint32_t at = 0; at < s_archiveSize;) {
        const auto* name = reinterpret_cast<const char*>(s_archive + at);
        // Finding the terminator within the archive first lets IsMember treat the name as a
        // string.
        const void* end = std::memchr(name, 0, s_archiveSize - at);
        if (!end)
            break;
        const uint32_t sizeAt = uint32_t(static_cast<const uint8_t*>(end) - s_archive) + 1;
        if (s_archiveSize - sizeAt < 4)
            break;
        const uint32_t size = ReadU32(s_archive + sizeAt);
        const uint32_t dataAt = sizeAt + 4;
        if (size > s_archiveSize - dataAt)
            break;
        if (IsMember(name, playName)) {
            member = s_archive + dataAt;
            memberSize = size;
            break;
        }
        at = dataAt + size;
    }
    MemberLayout layout;
    if (!member || !ReadLayout(member, memberSize, &layout)) {
        if (member)
            Game_DebugPrintf("PlayData warning: the play \"%s\" is damaged\n", playName);
        return nullptr;
    }

    auto* d = static_cast<PlayDefinition*>(Alloc(sizeof(PlayDefinition)));
    if (!d)
        return nullptr;
    ZkMem_Set(d, 0, sizeof *d);
    ZkMem_Copy(d, member, kPlayHeaderSize);
    // Clears whatever the header copy put into the pointer fields. From here on each is null or a
    // heap block, which FreeDefinition relies on when building fails.
    d->name = nullptr;
    for (auto& role : d->roles)
        role = nullptr;
    d->branchHead = nullptr;
    d->branchTail = nullptr;
    ZkList_ClearLinks<PlayDefinitionList>(d);
    bool ok = true;
    const int nameLength = ZkString_GetLength(playName);
    if (char* copy = static_cast<char*>(Alloc(uint32_t(nameLength) + 1))) {
        ZkMem_Copy(copy, playName, uint32_t(nameLength) + 1);
        d->name = copy;
    } else {
        ok = false;
    }
    uint32_t at = layout.scriptsAt;
    for (uint32_t i = 0; ok && i < layout.scriptCount; ++i) {
        const uint32_t length = ReadU32(member + at);
        // Scripts beyond the known roles are stepped over; roles without a script keep null, and
        // their dots finish at once.
        if (i < kPlayRoleCount) {
            d->roles[i] = CopyScript(member + at + 4, length);
            ok = d->roles[i].Get() != nullptr;
        }
        at += 4 + length;
    }
    for (uint32_t b = 0; ok && b < layout.branchCount; ++b) {
        const uint8_t* r = member + layout.branchesAt + b * kBranchRecordSize;
        PlayBranch* tail = d->branchTail;
        Play_AddBranch(d, ReadU32(r), ReadU32(r + 4));
        // Play_AddBranch returns nothing, so a failed allocation shows only in an unchanged tail.
        ok = d->branchTail.Get() != tail;
        if (ok) {
            Play_SetBranchKind(d, ReadU32(r + 8));
            Play_SetBranchValue(d, ReadU32(r + 12));
        }
    }
    if (!ok) {
        FreeDefinition(d);
        return nullptr;
    }
    // Appended last, so the list holds only complete plays and the failure path has nothing to
    // unlink. Building a name twice gives two definitions.
    Append(d);
    return d;
}

void Playbook_ResetPlayList()
{
    // Forgetting the list here would leak its definitions while a playbook
    // still bound to them stays loaded; they are freed with the playbooks.
}

void Playbook_FreePlays()
{
    // While the flag is set the call is dropped, not postponed, and the plays stay on the list.
    if (g_PlaybookEditActive)
        return;
    for (PlayDefinition* d = s_head; d;) {
        PlayDefinition* next = d->next;
        FreeDefinition(d);
        d = next;
    }
    s_head = s_tail = nullptr;
    s_count = 0;
    s_lastBranch = nullptr;
    if (s_diagram.play) {
        // The dots point into role scripts that were just freed. The play must be null before
        // ClearDiagram, which then sets the script pointers to null as well.
        s_diagram.play = nullptr;
        ClearDiagram();
    }
}

int Playbook_GetBuiltPlayCount() { return s_count; }

// Compares addresses without reading through the argument, so a pointer to a play that has since
// been freed may be tested.
PlayDefinition* Play_IsValid(const PlayDefinition* definition)
{
    for (PlayDefinition* d = s_head; d && definition; d = d->next)
        if (d == definition)
            return d;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Branches

void Play_AddBranch(PlayDefinition* definition, uint32_t key, uint32_t value)
{
    if (!definition)
        return;
    auto* b = static_cast<PlayBranch*>(Alloc(sizeof(PlayBranch)));
    if (!b)
        return;
    *b = {key, value, 0, 0, nullptr};
    // Appending keeps the stored order and makes the new branch the tail, which Play_SetBranchKind
    // and Play_SetBranchValue then fill in.
    ZkList_PushBack<PlayBranchList>(definition->branchHead, definition->branchTail, b);
}

void Play_SetBranchKind(PlayDefinition* definition, uint32_t kind)
{
    if (definition && definition->branchTail)
        definition->branchTail->kind = kind;
}

void Play_SetBranchValue(PlayDefinition* definition, uint32_t argument)
{
    if (definition && definition->branchTail)
        definition->branchTail->argument = argument;
}

void Play_FreeBranches(PlayDefinition* definition)
{
    if (!definition)
        return;
    for (PlayBranch* b = definition->branchHead; b;) {
        PlayBranch* next = b->next;
        if (b == s_lastBranch)
            s_lastBranch = nullptr;
        Free(b);
        b = next;
    }
    definition->branchHead = nullptr;
    definition->branchTail = nullptr;
}

// An emptied list gives its branches back to the heap.
void Play_ClearBranches(PlayDefinition* definition) { Play_FreeBranches(definition); }

// Starts a search that Play_FindNextBranch continues; a miss leaves no cursor. Negative keys are
// refused because -1 would otherwise match the unsigned key 4294967295.
PlayBranch* Play_FindBranch(PlayDefinition* definition, int32_t key)
{
    s_lastBranch = nullptr;
    if (!definition || key < 0)
        return nullptr;
    for (PlayBranch* b = definition->branchHead; b; b = b->next) {
        if (b->key == uint32_t(key)) {
            s_lastBranch = b;
            break;
        }
    }
    return s_lastBranch;
}

// Takes the key from the branch found last, so it needs no argument. After the last match it
// answers null until Play_FindBranch starts a new search.
PlayBranch* Play_FindNextBranch()
{
    if (!s_lastBranch)
        return nullptr;
    const uint32_t key = s_lastBranch->key;
    PlayBranch* b = s_lastBranch->next;
    while (b && b->key != key)
        b = b->next;
    s_lastBranch = b;
    return b;
}

void Play_SetBallHolderRoleQuery(PlayBallHolderRoleQuery query) { s_holderRole = query; }

// Only kind 1 can be met: the query must report a ball holder's role, and that role must equal the
// branch's argument. Without a query the answer is 0.
int Play_IsBranchConditionMet(const PlayBranch* branch)
{
    if (!branch || branch->kind != 1 || !s_holderRole)
        return 0;
    uint32_t role = 0;
    return s_holderRole(&role) && role == branch->argument ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The diagram

void PlayDiagram_SelectPlay(const char* playName)
{
    // A null name keeps the present play and only restarts it, which is how PlayDiagram_Update
    // loops a play. An unknown name leaves none selected.
    if (playName) {
        s_diagram.play = nullptr;
        const int n = ZkString_GetLength(playName);
        for (PlayDefinition* d = s_head; d; d = d->next) {
            // Only the given length is compared, so "box" selects the first built play whose name
            // begins with it.
            if (d->name && ZkString_CompareInsensitiveMax(d->name, playName, n) == 0) {
                s_diagram.play = d;
                break;
            }
        }
    }
    ClearDiagram();
}

const PlayDefinition* PlayDiagram_GetSelectedPlay() { return s_diagram.play; }

int PlayDiagram_StepTowardTarget(PlayDiagramPoint* position, const PlayDiagramPoint* target,
                                 const PlayDiagramPoint* velocity)
{
    // Exact comparison works because a finishing step assigns the target itself. The arriving step
    // still answers 1, and the next call answers 0.
    if (position->x == target->x && position->y == target->y)
        return 0;
    auto step = [](float& at, float to, float v) {
        if (at == to)
            return;
        // From 9.5 toward 10 at 0.8, the value goes to 10.3, the sign of the distance flips, and
        // it is set to 10. Each axis lands on its own.
        const float before = at - to;
        at += v;
        const float after = at - to;
        // A crossing (or a step that cannot get there) lands on the target.
        if (v == 0.0f || (before > 0.0f) != (after > 0.0f) || after == 0.0f)
            at = to;
    };
    step(position->x, target->x, velocity->x);
    step(position->y, target->y, velocity->y);
    return 1;
}

// A dot's caller gets the position from before this call's step, while the ball's is taken after
// it. A null position still advances the slot.
void PlayDiagram_Update(int slot, PlayDiagramPoint* position)
{
    PlayDiagramPoint dummy;
    PlayDiagramPoint* out = position ? position : &dummy;
    if (slot == kPlayDiagramBall) {
        UpdateBall(out);
        return;
    }
    if (slot < 0 || slot >= kPlayRoleCount) {
        *out = kOffDiagram;
        return;
    }
    DiagramState& g = s_diagram;
    DiagramDot& d = g.dots[slot];
    *out = g.position[slot];

    // The end takes several calls: a dot's update sets state 1, the ball's update sends the shot
    // and sets 2, and the first dot update after the ball has landed restarts the play.
    if (!g.ballMoving && AllFinished()) {
        if (g.endState == 0)
            g.endState = 1;
        else if (g.endState == 2)
            PlayDiagram_SelectPlay(nullptr);
        return;
    }
    if (d.segment > 0) {
        // A dot in segment 2 stands still while another that still has script has read only 1.
        // Dots whose script is done are not waited for.
        for (int q = 0; q < kPlayRoleCount; ++q)
            if (q != slot && g.dots[q].script && g.dots[q].segment < d.segment)
                return;   // segments run in lockstep
        if (PlayDiagram_StepTowardTarget(&g.position[slot], &g.target[slot], &g.velocity[slot]))
            return;
        // The point is reached; a segment with three points goes on to indexes 1 and 2 before the
        // next is read.
        if (d.current + 1 < d.pointCount) {
            ++d.current;
            g.target[slot] = d.points[d.current];
            g.velocity[slot] = VelocityToward(g.position[slot], d.points[d.current], d.speeds[d.current]);
            return;
        }
        d.current = 0;
        d.pointCount = 0;
        if (!d.script) {
            d.finished = 1;
            return;
        }
    }
    // Reached at once on the first call, when no segment has been read, and later whenever the
    // last point is reached and script remains.
    ReadSegment(slot);
}

int PlayDiagram_GetEndState() { return s_diagram.endState; }
int PlayDiagram_GetBallHolder() { return s_diagram.holder; }
