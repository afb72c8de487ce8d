/*
 * Steps and shows the looks and ratings of one player record through tables of rows, where a row
 * joins a name to a step down, a step up and a getter. CreatePlayer_SetPlayer must come first,
 * since these functions take no arguments and reach the record through gs_player. A press goes
 * through CreatePlayer_StepNext or CreatePlayer_StepPrevious, which test the row's limit against
 * its getter before calling the row's function. Most rows address a byte of the record by offset,
 * with templates turning offset, range and label list into plain functions; names, jersey and
 * height use the record's members.
 */
#include "Game/screens/CreatePlayer.h"

#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ShRosterMenu.h"
#include "Game/shell/ShellServices.h"

namespace {

// Borrowed, not owned: the record must stay alive until another one, or null, is set.
PlayerRecord* gs_player = nullptr;
// Shared by JerseyGet and HeightGet, whose results point into it. Such a text holds only until the
// next call of either, so it must be used or copied before then.
ZkWChar gs_text[16];

// ---------------------------------------------------------------------------
// The record's fields by their byte offsets

uint8_t* FieldByte(int offset) { return gs_player ? reinterpret_cast<uint8_t*>(gs_player) + offset : nullptr; }

// The offset has to match the layout of PlayerRecord; the compiler cannot notice when a field
// moves. Signed decides how a byte above 127 reads: 0xFF gives -1 when signed and 255 when not.
template <int Offset, bool Signed>
int ReadByte()
{
    const uint8_t* b = FieldByte(Offset);
    if (!b)
        return 0;
    return Signed ? int(int8_t(*b)) : int(*b);
}

// Keeps the low 8 bits, so -1 is stored as 0xFF and comes back as -1 only through a signed read.
template <int Offset>
void WriteByte(int value)
{
    if (uint8_t* b = FieldByte(Offset))
        *b = uint8_t(value);
}

// A wrapping choice lo..hi. A value from elsewhere outside the range steps
// onto its ends: up from below gives lo, down from above gives hi.
int WrapUp(int v, int lo, int hi) { return v >= hi || v < lo ? lo : v + 1; }
// Values on the far side wrap too: in 0..4, 9 stepped up gives 0 and -3 stepped down gives 4. One
// step in either direction therefore always lands inside the range.
int WrapDown(int v, int lo, int hi) { return v <= lo || v > hi ? hi : v - 1; }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// ---------------------------------------------------------------------------
// Labels

struct LabelList {
    // Points at one of the static label arrays below, so a list can be copied freely.
    const ZkWChar* const* labels;
    int count;
};

// Deduces the count from the array itself, so adding a label cannot leave the count behind.
template <int N>
constexpr LabelList Labels(const ZkWChar* const (&labels)[N])
{
    return {labels, N};
}

// The list's label for the index; a roster byte beyond the list shows the
// unknown label rather than whatever lies past it.
const ZkWChar* LabelAt(const LabelList& list, int index)
{
    return index >= 0 && index < list.count ? list.labels[index] : kCreatePlayerUnknownLabel;
}

// Replaces null by an empty text, so a text row never hands the screen a null pointer.
CreatePlayerValue Text(const ZkWChar* text) { return {text ? text : u"", 0, 0.0f}; }

// In all these arrays the position is the stored value less the row's Lo. Reordering or inserting
// labels changes what existing records show.
constexpr const ZkWChar* kPositionLabels[] = {u"PG", u"SG", u"SF", u"PF", u"C"};
constexpr const ZkWChar* kHandLabels[] = {u"Left", u"Right"};
constexpr const ZkWChar* kFaceLabels[] = {u"Face 1", u"Face 2", u"Face 3",  u"Face 4",  u"Face 5",  u"Face 6",
                                          u"Face 7", u"Face 8", u"Face 9", u"Face 10", u"Face 11", u"Face 12"};
constexpr const ZkWChar* kSkinLabels[] = {u"Skin 1", u"Skin 2", u"Skin 3", u"Skin 4",
                                          u"Skin 5", u"Skin 6", u"Skin 7", u"Skin 8"};
constexpr const ZkWChar* kMuscleLabels[] = {u"Ripped", u"Buff", u"Normal"};
constexpr const ZkWChar* kHairStyleLabels[] = {
    u"Hair Style 1",  u"Hair Style 2",  u"Hair Style 3",  u"Hair Style 4",  u"Hair Style 5",
    u"Hair Style 6",  u"Hair Style 7",  u"Hair Style 8",  u"Hair Style 9",  u"Hair Style 10",
    u"Hair Style 11", u"Hair Style 12", u"Hair Style 13", u"Hair Style 14", u"Hair Style 15",
    u"Hair Style 16", u"Hair Style 17", u"Hair Style 18", u"Hair Style 19", u"Hair Style 20"};
constexpr const ZkWChar* kHairColorLabels[] = {u"Black", u"Brown", u"Red", u"Blond"};
constexpr const ZkWChar* kHairCutLabels[] = {
    u"None",        u"Hair Cut 1",  u"Hair Cut 2",  u"Hair Cut 3",  u"Hair Cut 4",  u"Hair Cut 5",
    u"Hair Cut 6",  u"Hair Cut 7",  u"Hair Cut 8",  u"Hair Cut 9",  u"Hair Cut 10", u"Hair Cut 11",
    u"Hair Cut 12", u"Hair Cut 13", u"Hair Cut 14", u"Hair Cut 15"};
constexpr const ZkWChar* kBeardLabels[] = {
    u"None",           u"Beard Style 1",  u"Beard Style 2",  u"Beard Style 3",  u"Beard Style 4",
    u"Beard Style 5",  u"Beard Style 6",  u"Beard Style 7",  u"Beard Style 8",  u"Beard Style 9",
    u"Beard Style 10", u"Beard Style 11", u"Beard Style 12", u"Beard Style 13", u"Beard Style 14",
    u"Beard Style 15"};
constexpr const ZkWChar* kMoustacheLabels[] = {
    u"None",         u"Moustache 1",  u"Moustache 2",  u"Moustache 3",  u"Moustache 4",  u"Moustache 5",
    u"Moustache 6",  u"Moustache 7",  u"Moustache 8",  u"Moustache 9",  u"Moustache 10", u"Moustache 11",
    u"Moustache 12", u"Moustache 13", u"Moustache 14", u"Moustache 15"};
constexpr const ZkWChar* kGoateeLabels[] = {
    u"None",      u"Goatee 1",  u"Goatee 2",  u"Goatee 3",  u"Goatee 4",  u"Goatee 5",
    u"Goatee 6",  u"Goatee 7",  u"Goatee 8",  u"Goatee 9",  u"Goatee 10", u"Goatee 11",
    u"Goatee 12", u"Goatee 13", u"Goatee 14", u"Goatee 15"};
constexpr const ZkWChar* kYesLabels[] = {u"None", u"Yes"};
// The shades row starts at -1, so "None" at index 0 stands for the stored -1 and "Shades 1" for 0.
constexpr const ZkWChar* kShadesLabels[] = {u"None",     u"Shades 1", u"Shades 2", u"Shades 3", u"Shades 4",
                                            u"Shades 5", u"Shades 6", u"Shades 7", u"Shades 8"};
constexpr const ZkWChar* kBandLabels[] = {u"None", u"Band"};
constexpr const ZkWChar* kPadLabels[] = {u"None", u"Pad"};
constexpr const ZkWChar* kSocksLabels[] = {u"None", u"Short", u"Medium", u"Long"};
constexpr const ZkWChar* kShirtLabels[] = {u"None", u"Short", u"Long"};

// Named objects rather than temporaries, because ChoiceGet takes its list as a template reference
// argument, which needs an object with static storage.
constexpr LabelList kPositions = Labels(kPositionLabels);
constexpr LabelList kHands = Labels(kHandLabels);
constexpr LabelList kFaces = Labels(kFaceLabels);
constexpr LabelList kSkins = Labels(kSkinLabels);
constexpr LabelList kMuscles = Labels(kMuscleLabels);
constexpr LabelList kHairStyles = Labels(kHairStyleLabels);
constexpr LabelList kHairColors = Labels(kHairColorLabels);
constexpr LabelList kHairCuts = Labels(kHairCutLabels);
constexpr LabelList kBeards = Labels(kBeardLabels);
constexpr LabelList kMoustaches = Labels(kMoustacheLabels);
constexpr LabelList kGoatees = Labels(kGoateeLabels);
constexpr LabelList kYes = Labels(kYesLabels);
constexpr LabelList kShades = Labels(kShadesLabels);
constexpr LabelList kBands = Labels(kBandLabels);
constexpr LabelList kPads = Labels(kPadLabels);
constexpr LabelList kSocks = Labels(kSocksLabels);
constexpr LabelList kShirts = Labels(kShirtLabels);

// ---------------------------------------------------------------------------
// Row functions

// A byte choice Lo..Hi shown by the list at value - Lo.
template <int Offset, bool Signed, int Lo, int Hi>
void ChoiceUp()
{
    // Needs no check for a player: without one the read gives 0 and the write does nothing.
    WriteByte<Offset>(WrapUp(ReadByte<Offset, Signed>(), Lo, Hi));
}
template <int Offset, bool Signed, int Lo, int Hi>
void ChoiceDown()
{
    WriteByte<Offset>(WrapDown(ReadByte<Offset, Signed>(), Lo, Hi));
}
template <int Offset, bool Signed, int Lo, const LabelList& List>
CreatePlayerValue ChoiceGet()
{
    // Checked here because ReadByte gives 0 without a player, which would show as a real choice
    // such as "PG".
    if (!gs_player)
        return Text(kCreatePlayerUnknownLabel);
    return Text(LabelAt(List, ReadByte<Offset, Signed>() - Lo));
}

// The face sliders, -20..20, stopping at the ends.
constexpr int kSliderLow = -20;
constexpr int kSliderHigh = 20;

template <int Offset>
void SliderUp()
{
    // Read as signed, since the lower half of the slider is stored as negative bytes.
    if (gs_player)
        WriteByte<Offset>(Clamp(ReadByte<Offset, true>() + 1, kSliderLow, kSliderHigh));
}
template <int Offset>
void SliderDown()
{
    if (gs_player)
        WriteByte<Offset>(Clamp(ReadByte<Offset, true>() - 1, kSliderLow, kSliderHigh));
}
template <int Offset>
CreatePlayerValue SliderGet()
{
    const int v = Clamp(ReadByte<Offset, true>(), kSliderLow, kSliderHigh);
    // The range spans 40 steps and 0.025 is 1/40, so -20 gives 0, 0 gives 0.5 and 20 gives 1.
    return {nullptr, 0, float(v - kSliderLow) * 0.025f};
}

// A rating byte, one up or down inside the row's bounds; a value from
// elsewhere outside them steps onto the nearer bound.

template <int Offset, int Min, int Max>
void RatingUp()
{
    if (!gs_player)
        return;
    // On a 60..95 row, 30 becomes 31 and is clamped to 60, while 95 stays at 95.
    WriteByte<Offset>(Clamp(ReadByte<Offset, true>() + 1, Min, Max));
}
template <int Offset, int Min, int Max>
void RatingDown()
{
    if (!gs_player)
        return;
    // Anything below 2, negative bytes included, counts as 0 before the clamp, so it ends on Min
    // for the rows here, whose minimums are 0 or more.
    const int v = ReadByte<Offset, true>();
    WriteByte<Offset>(Clamp(v < 2 ? 0 : v - 1, Min, Max));
}
template <int Offset>
CreatePlayerValue RatingGet()
{
    // Gives the raw byte, not a clamped one, so the step checks see a stray value as it is. On a
    // 60..95 row a 99 refuses a step up, but a step down brings it to 95.
    return {nullptr, ReadByte<Offset, true>(), 0.0f};
}

// The names open the name edit for the player, without its question.
void EditName()
{
    // Both name rows use this function for both steps, so a press either way opens the edit. The
    // player is handed over before the screen is entered.
    if (!gs_player)
        return;
    ShNameEdit_SetPlayer(gs_player, 0);
    ShNameEdit_EditFirstName();
    Shell_GotoScreen(Shell_GetShell(), SCREEN_PLAYER_NAME_EDIT);
}
CreatePlayerValue FirstNameGet() { return Text(gs_player ? gs_player->firstName.Get() : nullptr); }
CreatePlayerValue LastNameGet() { return Text(gs_player ? gs_player->lastName.Get() : nullptr); }

// Jersey numbers 0-5, 10-15, ..., 50-55: no digit above 5.
constexpr int kJerseyHigh = 55;

void JerseyUp()
{
    if (!gs_player)
        return;
    // A last digit of 6 or more moves on to the next ten: 5 becomes 6 and then 10, 15 becomes 16
    // and then 20. Past 55 it starts again at 0.
    const int v = gs_player->jersey + 1;
    gs_player->jersey = uint8_t(v > kJerseyHigh ? 0 : v % 10 >= 6 ? v / 10 * 10 + 10 : v);
}
void JerseyDown()
{
    if (!gs_player)
        return;
    // A last digit of 6 or more drops to 5 in the same ten: 10 becomes 9 and then 5, 20 becomes 19
    // and then 15. Below 0 it goes round to 55.
    const int v = gs_player->jersey - 1;
    // A roster number above 55 comes down to 55 rather than to a number the
    // editor never gives.
    gs_player->jersey = uint8_t(v < 0 || v > kJerseyHigh ? kJerseyHigh : v % 10 >= 6 ? v / 10 * 10 + 5 : v);
}
CreatePlayerValue JerseyGet()
{
    const int v = gs_player ? gs_player->jersey : 0;
    // One digit is shown without a leading zero. From 100 up only the last two digits are kept,
    // with the zero, so 105 would show as "05".
    if (v < 10)
        ZkWString_Printf(gs_text, u"%d", v);
    else
        ZkWString_Printf(gs_text, u"%02d", v % 100);
    return Text(gs_text);
}

// Heights are in inches: 54 is 4'6" and 90 is 7'6". Stepping past either end wraps to the other.
constexpr int kHeightLow = 54;
constexpr int kHeightHigh = 90;

void HeightUp()
{
    if (gs_player)
        gs_player->height = uint16_t(WrapUp(gs_player->height, kHeightLow, kHeightHigh));
}
void HeightDown()
{
    if (gs_player)
        gs_player->height = uint16_t(WrapDown(gs_player->height, kHeightLow, kHeightHigh));
}
CreatePlayerValue HeightGet()
{
    // Unsigned to match "%u"; 78 gives 78 / 12 = 6 and 78 % 12 = 6, shown as 6'6".
    const unsigned v = gs_player ? gs_player->height : 0;
    ZkWString_Printf(gs_text, u"%u'%u\"", v / 12, v % 12);
    return Text(gs_text);
}

// ---------------------------------------------------------------------------
// The pages

#define CHOICE(name, offset, isSigned, lo, hi, list, view)                                                          \
    {                                                                                                               \
        name, CREATE_PLAYER_TEXT, ChoiceDown<offset, isSigned, lo, hi>, ChoiceUp<offset, isSigned, lo, hi>,        \
            ChoiceGet<offset, isSigned, lo, list>, view, -1, -1                                                     \
    }
// Limits stay at -1 because SliderUp and SliderDown clamp for themselves; a press at an end still
// runs the function and rewrites the same value.
#define SLIDER(name, offset, view)                                                                                  \
    {                                                                                                               \
        name, CREATE_PLAYER_SLIDER, SliderDown<offset>, SliderUp<offset>, SliderGet<offset>, view, -1, -1          \
    }
// The bounds go both to the functions, which clamp to them, and to the row, where the step
// functions test them. Passing them once keeps the two in agreement.
#define RATING(name, offset, lo, hi)                                                                                \
    {                                                                                                               \
        name, CREATE_PLAYER_NUMBER, RatingDown<offset, lo, hi>, RatingUp<offset, lo, hi>, RatingGet<offset>, 0, lo, \
            hi                                                                                                      \
    }
// Every page must finish with this row, since CreatePlayer_CountRows has no other way to know
// where the array stops.
#define END_OF_PAGE                                                                                                 \
    {                                                                                                               \
        nullptr, CREATE_PLAYER_END, nullptr, nullptr, nullptr, 0, -1, -1                                            \
    }

const CreatePlayerAttribute kEditPage[] = {
    {"First Name", CREATE_PLAYER_TEXT, EditName, EditName, FirstNameGet, 0, -1, -1},
    {"Last Name", CREATE_PLAYER_TEXT, EditName, EditName, LastNameGet, 0, -1, -1},
    CHOICE("Position", 38, true, 0, 4, kPositions, 0),
    {"Jersey Number", CREATE_PLAYER_TEXT, JerseyDown, JerseyUp, JerseyGet, 1, -1, -1},
    {"Height", CREATE_PLAYER_TEXT, HeightDown, HeightUp, HeightGet, 0, -1, -1},
    CHOICE("Best Hand", 41, false, 0, 1, kHands, 0),
    END_OF_PAGE,
};

// Hair cut, beard, moustache and goatee step through 0..7 though their lists hold 16 labels. A
// record with 12 still shows its own label, and its next step up gives 0, its next step down 7.
const CreatePlayerAttribute kAppearancePage[] = {
    CHOICE("Face", 91, false, 0, 11, kFaces, 2),
    CHOICE("Skin Color", 90, false, 0, 7, kSkins, 2),
    CHOICE("Muscle Tone", 97, false, 0, 2, kMuscles, 3),
    CHOICE("Hair Style", 81, true, 0, 19, kHairStyles, 2),
    CHOICE("Hair Color", 92, false, 0, 3, kHairColors, 2),
    CHOICE("Hair Cut", 93, false, 0, 7, kHairCuts, 2),
    CHOICE("Beard", 94, true, 0, 7, kBeards, 2),
    CHOICE("Moustache", 95, true, 0, 7, kMoustaches, 2),
    CHOICE("Goatee", 96, true, 0, 7, kGoatees, 2),
    SLIDER("Ears", 112, 2),
    SLIDER("Nose", 113, 2),
    SLIDER("Mouth", 114, 2),
    SLIDER("Chin", 115, 2),
    SLIDER("Head Shape", 116, 2),
    SLIDER("Neck", 117, 2),
    SLIDER("Waist", 118, 0),
    SLIDER("Thighs", 119, 0),
    SLIDER("Calves", 120, 0),
    SLIDER("Arms", 122, 0),
    SLIDER("Forearms", 123, 0),
    SLIDER("Hands", 99, 0),
    END_OF_PAGE,
};

// Shades is the row here that depends on the signed read, because its range begins at -1. For the
// ranges from 0 a stray byte ends the same either way: 200 reads as 200 or -56, shows the unknown
// label and steps onto an end.
const CreatePlayerAttribute kAccessoriesPage[] = {
    CHOICE("Headband", 89, true, 0, 1, kYes, 2),
    CHOICE("Shades", 86, true, -1, 7, kShades, 2),
    CHOICE("Left Wrist", 103, false, 0, 1, kBands, 3),
    CHOICE("Left Forearm", 110, true, 0, 1, kPads, 3),
    CHOICE("Left Elbow", 106, true, 0, 1, kPads, 3),
    CHOICE("Left Upper Arm", 100, true, 0, 1, kPads, 3),
    CHOICE("Right Wrist", 105, false, 0, 1, kBands, 4),
    CHOICE("Right Forearm", 111, true, 0, 1, kPads, 4),
    CHOICE("Right Elbow", 107, true, 0, 1, kPads, 4),
    CHOICE("Right Upper Arm", 101, true, 0, 1, kPads, 4),
    CHOICE("Socks Height", 98, false, 0, 3, kSocks, 0),
    CHOICE("T-Shirt Type", 84, true, 0, 2, kShirts, 0),
    END_OF_PAGE,
};

// All bounds lie below 128, so they survive the signed read, and none is -1, which would switch
// the row's limit off.
const CreatePlayerAttribute kAttributesPage[] = {
    RATING("Shooting (Close)", 55, 60, 95), RATING("Shooting (Med.)", 56, 40, 95),
    RATING("Shooting (3 Pt.)", 57, 5, 45),  RATING("Free Throws", 58, 40, 95),
    RATING("Layups", 59, 0, 95),            RATING("Dunking", 60, 5, 95),
    RATING("Ballhandling", 63, 50, 95),     RATING("Passing", 64, 5, 95),
    RATING("Low Post Off.", 67, 50, 95),    RATING("Low Post Def.", 68, 50, 95),
    RATING("Defense", 69, 35, 95),          RATING("Blocking", 70, 35, 95),
    RATING("Stealing", 71, 10, 95),         RATING("Off. Rebounding", 73, 45, 95),
    RATING("Def. Rebounding", 74, 50, 95),  RATING("Speed", 75, 40, 95),
    RATING("Stamina", 76, 65, 95),          RATING("Durability", 78, 50, 95),
    END_OF_PAGE,
};

#undef CHOICE
#undef SLIDER
#undef RATING
#undef END_OF_PAGE

} // namespace

// The extern declaration in the header gives this constant and the two tables below external
// linkage; const objects would otherwise be local to this source.
const ZkWChar* const kCreatePlayerUnknownLabel = u"Other";

// The position here is the page number that CreatePlayer_GetPage takes, and the titles below
// follow the same order.
const CreatePlayerAttribute* const g_CreatePlayerPages[kCreatePlayerPageCount] = {kEditPage, kAppearancePage,
                                                                                  kAccessoriesPage, kAttributesPage};
const char* const g_CreatePlayerPageTitles[kCreatePlayerPageCount + 1] = {"Edit", "Appearance", "Accessories",
                                                                          "Attributes", nullptr};

// Null is allowed and detaches the editor from its record.
void CreatePlayer_SetPlayer(PlayerRecord* player) { gs_player = player; }
PlayerRecord* CreatePlayer_GetPlayer() { return gs_player; }

const CreatePlayerAttribute* CreatePlayer_GetPage(int page)
{
    return page >= 0 && page < kCreatePlayerPageCount ? g_CreatePlayerPages[page] : nullptr;
}

// Accepts the null that CreatePlayer_GetPage gives for a bad page number. The edit page counts 6
// rows.
int CreatePlayer_CountRows(const CreatePlayerAttribute* page)
{
    int n = 0;
    while (page && page[n].kind != CREATE_PLAYER_END && page[n].name)
        ++n;
    return n;
}

int CreatePlayer_StepNext(const CreatePlayerAttribute* row)
{
    // A maximum of -1 skips the test, so wrapping rows always step. With a maximum, a row lacking
    // a getter is refused, as is a value at or above it: three-point shooting at 44 steps to 45,
    // and at 45 returns 0. An end row has no function and also gives 0.
    if (!row || !row->next || (row->maximum != -1 && !(row->get && row->get().number < row->maximum)))
        return 0;
    // The 1 returned after this means the function was called, not that the record changed;
    // without a player a choice row still reports 1.
    row->next();
    return 1;
}

int CreatePlayer_StepPrevious(const CreatePlayerAttribute* row)
{
    // Mirrors the check for the maximum: layups, with a minimum of 0, step from 1 to 0 and are
    // then refused.
    if (!row || !row->previous || (row->minimum != -1 && !(row->get && row->get().number > row->minimum)))
        return 0;
    row->previous();
    return 1;
}
