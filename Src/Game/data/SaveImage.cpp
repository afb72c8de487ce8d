/*
 * Turns the running game's state into a byte image for a save, and turns such an image back into
 * game state. Save_PrepareSave clears the buffer and picks a writer by save type; Save_LoadImage
 * has Save_ValidateImage examine the image first, so a rejected one changes nothing. Beneath them,
 * pack and unpack pairs for players, statistics, schedule, tournament, front-end state and name
 * pools share the bit functions and fixed offsets, which compile-time checks tie together. Reading
 * a game image follows a strict order: prospects and names, then players, then statistics, teams
 * and front-end state that refer to them.
 */
#include "Game/data/SaveImage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/anim/AnimServices.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/CareerScreenTypes.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/online/OnlineServices.h"
#include "Game/online/OnlineTypes.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ScreenTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTypes.h"

namespace {

// A shift by the full 32 bits is undefined in C++, so that width gets its own constant. For width
// 7 the result is 0x7F.
uint32_t Mask(int width) { return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u; }

// The one bounds test behind both bit functions. A 47-byte body has 376 bits, so a 2-bit field at
// bit 370 ends at 372 and fits, while a 7-bit field there would end at 377 and is refused.
bool FieldFits(uint32_t bufferSize, uint32_t bitOffset, int width)
{
    if (width < 1 || width > kSaveMaxFieldWidth)
        return false;
    // The sum is taken in 64 bits because an offset near the top of the 32-bit range would
    // otherwise wrap round to a small number and pass the test.
    const uint64_t end = uint64_t(bitOffset) + uint64_t(width);
    return end <= uint64_t(bufferSize) * 8u;
}

// How a record byte (or word) becomes a field and back.
enum FieldKind : uint8_t {
    // Read without sign extension. A signed byte survives only through its bias or a full 8-bit
    // width, as the mask cuts off its high bits.
    kByte,       // a u8 (or i8) at the offset
    // Copied in the machine's own byte order from the record, but packed into the image from the
    // lowest bit up.
    kWord,       // a u16 at the offset
    // Normalising before packing matters: masking a 3 to one bit would give 1, though the byte is
    // not 1. After a load the record byte is therefore 0 or 1.
    kBestHand,   // 1 when the byte is 1, else 0
};

// One row ties a run of bits in the packed body to a place in PlayerRecord. Packing and unpacking
// walk the same rows, so a change to a row alters both directions at once and also the format of
// existing saves.
struct BodyField {
    // Counted from bit 0 of the body's first byte. It needs 16 bits because the rows run up to bit
    // 370.
    uint16_t bit;
    uint8_t width;
    // A byte offset into PlayerRecord, so moving a member of that struct silently redirects the
    // row. BodyFieldsChain only checks that the offset lies inside the record.
    uint8_t recordOffset;
    uint8_t kind;
    // Added on packing and subtracted on unpacking, which lets a field without a sign hold small
    // negative values. With bias 20 and 6 bits the range is -20 to 43; with bias 1, a -1 is stored
    // as 0.
    uint8_t bias;
};

// The packed player body, in increasing bit order. Record offsets are those
// of PlayerRecord.
constexpr BodyField kBodyFields[] = {
    {0, 9, 50, kWord, 0},     // weight
    {9, 7, 48, kWord, 0},     // height
    {16, 3, 38, kByte, 0},    // position
    {19, 1, 41, kBestHand, 0},
    {20, 7, 37, kByte, 0},    // jersey code
    {27, 6, 53, kByte, 0},    // injury type
    {33, 8, 54, kByte, 0},    // injury duration
    {41, 1, 83, kByte, 0},
    {42, 4, 0, kByte, 0},     // class year
    {46, 13, 18, kWord, 0},   // portrait number
    // The 26 ratings, in the format's order.
    {59, 7, 55, kByte, 0},
    {66, 7, 56, kByte, 0},
    {73, 7, 57, kByte, 0},
    {80, 7, 58, kByte, 0},
    {87, 7, 59, kByte, 0},
    {94, 7, 60, kByte, 0},
    {101, 7, 63, kByte, 0},
    {108, 7, 64, kByte, 0},
    {115, 7, 67, kByte, 0},
    {122, 7, 68, kByte, 0},
    {129, 7, 69, kByte, 0},
    {136, 7, 70, kByte, 0},
    {143, 7, 71, kByte, 0},
    {150, 7, 73, kByte, 0},
    {157, 7, 74, kByte, 0},
    {164, 7, 75, kByte, 0},
    {171, 7, 76, kByte, 0},
    {178, 7, 78, kByte, 0},
    {185, 7, 77, kByte, 0},
    {192, 7, 66, kByte, 0},
    {199, 7, 61, kByte, 0},
    {206, 7, 65, kByte, 0},
    {213, 7, 72, kByte, 0},
    {220, 7, 79, kByte, 0},
    {227, 7, 80, kByte, 0},
    {234, 7, 62, kByte, 0},
    {241, 3, 90, kByte, 0},   // skin colour
    {244, 4, 91, kByte, 0},   // face
    {248, 2, 82, kByte, 0},
    {250, 2, 97, kByte, 0},   // muscle tone
    {252, 5, 81, kByte, 1},   // hair style
    {257, 2, 92, kByte, 0},   // hair colour
    {259, 3, 93, kByte, 0},   // hair cut
    {262, 3, 94, kByte, 0},   // beard
    {265, 3, 95, kByte, 0},   // moustache
    {268, 3, 96, kByte, 0},   // goatee
    // Ears to forearms.
    {271, 6, 112, kByte, 20},
    {277, 6, 113, kByte, 20},
    {283, 6, 114, kByte, 20},
    {289, 6, 115, kByte, 20},
    {295, 6, 116, kByte, 20},
    {301, 6, 117, kByte, 20},
    {307, 6, 118, kByte, 20},
    {313, 6, 119, kByte, 20},
    {319, 6, 120, kByte, 20},
    {325, 6, 121, kByte, 20},
    {331, 6, 122, kByte, 20},
    {337, 6, 123, kByte, 20},
    {343, 6, 99, kByte, 20},  // hands
    {349, 6, 124, kByte, 20},
    {355, 1, 89, kByte, 0},   // headband
    {356, 4, 86, kByte, 1},   // shades
    {360, 1, 103, kByte, 0},  // left wrist
    {361, 1, 110, kByte, 0},  // left forearm
    {362, 1, 106, kByte, 0},  // left elbow
    {363, 1, 100, kByte, 0},  // left upper arm
    {364, 1, 105, kByte, 0},  // right wrist
    {365, 1, 111, kByte, 0},  // right forearm
    {366, 1, 107, kByte, 0},  // right elbow
    {367, 1, 101, kByte, 0},  // right upper arm
    {368, 2, 98, kByte, 0},   // socks height
    {370, 2, 84, kByte, 0},   // T-shirt type
};
// A dropped or doubled row shows up here first. The count has to be changed along with the table.
static_assert(sizeof(kBodyFields) / sizeof(kBodyFields[0]) == 72);

// Evaluated at compile time. It fails on a gap, an overlap or a record offset past the end of
// PlayerRecord: weight starts at 0 and takes 9 bits, so height must start at 9, and its 7 bits put
// the position at 16.
constexpr bool BodyFieldsChain()
{
    uint32_t next = 0;
    for (const BodyField& f : kBodyFields) {
        if (f.bit != next || size_t(f.recordOffset) + (f.kind == kWord ? 2u : 1u) > sizeof(PlayerRecord))
            return false;
        next = f.bit + f.width;
    }
    // 372 bits round up to (372 + 7) / 8 = 47 bytes, which leaves the top four bits of the last
    // byte unused.
    return next == 372 && (next + 7) / 8 == kSavePlayerBodySize;
}
static_assert(BodyFieldsChain(), "the body fields follow one another up to bit 372");

// No bit position is kept here: the pack and unpack loops add up the widths as they go, so the
// order of the rows is part of the format. Word 13 comes last for that reason and must stay there.
struct StatField {
    uint8_t word;
    uint8_t width;
};

// 16 of the 17 words of the season line; word 1 is not kept.
constexpr StatField kStatFields[] = {
    {0, 8}, {2, 11}, {3, 11}, {4, 11}, {5, 9}, {6, 9}, {7, 11}, {8, 11},
    {9, 10}, {10, 10}, {11, 9}, {12, 9}, {14, 10}, {15, 9}, {16, 11}, {13, 8},
};

// The widths add up to 157 bits, which round up to 20 bytes with three bits to spare. Widening one
// counter by more than three bits would lengthen the line and shift the blocks behind it.
constexpr uint32_t StatBits()
{
    uint32_t bits = 0;
    for (const StatField& f : kStatFields)
        bits += f.width;
    return bits;
}
static_assert(StatBits() == 157 && (StatBits() + 7) / 8 == kSaveStatLineSize);

// Gives the raw field value before the bias is added. The result may have more bits than the
// field; Save_WriteBits masks it.
uint32_t ReadRecord(const uint8_t* record, const BodyField& f)
{
    if (f.kind == kWord) {
        uint16_t w;
        // memcpy reads the two bytes without asking for alignment and without viewing the record
        // through a foreign pointer type.
        std::memcpy(&w, record + f.recordOffset, 2);
        return w;
    }
    const uint8_t b = record[f.recordOffset];
    if (f.kind == kBestHand)
        return b == 1 ? 1u : 0u;
    return b;
}

// Narrowing to the record's width completes the bias arithmetic: 0 - 1 arrives as 0xFFFFFFFF and
// is stored as the byte 0xFF, which a signed member reads as -1.
void WriteRecord(uint8_t* record, const BodyField& f, uint32_t value)
{
    if (f.kind == kWord) {
        const uint16_t w = uint16_t(value);
        std::memcpy(record + f.recordOffset, &w, 2);
        return;
    }
    record[f.recordOffset] = uint8_t(value);
}

} // namespace

// Fields lie with their lowest bit first and may cross byte borders. A null buffer or a field
// outside it gives 0, which a caller cannot tell from a stored 0, so callers have to pass the
// right size.
uint32_t Save_ReadBits(const uint8_t* buffer, uint32_t bufferSize, uint32_t bitOffset, int width)
{
    if (!buffer || !FieldFits(bufferSize, bitOffset, width))
        return 0;
    uint32_t value = 0;
    int got = 0;
    uint32_t byte = bitOffset >> 3;
    int shift = int(bitOffset & 7);
    // For the 7-bit jersey code at bit 20, byte 2 with shift 4 supplies the low four bits, then
    // byte 3 is placed at bit 4. By then 12 bits have been gathered, and the mask below drops the
    // five that belong to the next field.
    while (got < width) {
        value |= uint32_t(buffer[byte] >> shift) << got;
        got += 8 - shift;
        shift = 0;
        ++byte;
    }
    return value & Mask(width);
}

// Neighbouring fields must be written in increasing bit order, because the first byte of a write
// loses its bits above the field. Writing the position at bit 16 clears bits 19 to 23, which the
// two rows after it then fill. A field that does not fit is left unwritten, with no sign to the
// caller.
void Save_WriteBits(uint8_t* buffer, uint32_t bufferSize, uint32_t bitOffset, int width,
                    uint32_t value)
{
    if (!buffer || !FieldFits(bufferSize, bitOffset, width))
        return;
    // Bits above the width are dropped, so an oversized value wraps instead of spilling into the
    // next field: 130 in a 7-bit field is kept as 2.
    uint32_t v = value & Mask(width);
    uint32_t byte = bitOffset >> 3;
    const int shift = int(bitOffset & 7);
    // The first byte keeps the bits below the field; those above it go.
    buffer[byte] = uint8_t((buffer[byte] & ((1u << shift) - 1u)) | (v << shift));
    // Zero or negative when the field ends inside its first byte, and then the loop does not run.
    int remaining = width - (8 - shift);
    v >>= 8 - shift;
    while (remaining > 0) {
        ++byte;
        // The 13-bit portrait number at bit 46 puts two bits in byte 5, eight in byte 6 and the
        // last three in byte 7. In that last byte the five bits above the field are kept, unlike
        // in the first byte.
        if (remaining >= 8) {
            buffer[byte] = uint8_t(v);
        } else {
            const uint32_t low = (1u << remaining) - 1u;
            buffer[byte] = uint8_t((buffer[byte] & ~low) | (v & low));
        }
        v >>= 8;
        remaining -= 8;
    }
}

// The returned pointer leads into the roster's own table, so it must not be freed and lasts only
// as long as that table. The index functions below depend on its null result for a roster that is
// not loaded or an index out of range.
PlayerRecord* Save_GetSlotPlayer(int index)
{
    // The sign is tested before the cast, since a negative index would become a huge unsigned
    // number.
    if (!g_RosterData || !g_RosterData->players || index < 0 ||
        uint32_t(index) >= g_RosterData->playerCount)
        return nullptr;
    return &g_RosterData->players[index];
}

// Neither pointer is tested; Save_PackPlayerBody and Save_PackPlayer do that before they call. The
// body must have room for kSavePlayerBodySize bytes, and its spare top bits are not set to a
// chosen value.
void Save_PackPlayerBodyFrom(const PlayerRecord* player, uint8_t* body)
{
    const auto* record = reinterpret_cast<const uint8_t*>(player);
    // A hair style of -1 reads as 255, the bias makes it 256, and the 5-bit mask leaves 0.
    // Unpacking takes 1 from that 0 and gets 255 back, which is -1 again.
    for (const BodyField& f : kBodyFields)
        Save_WriteBits(body, kSavePlayerBodySize, f.bit, f.width, ReadRecord(record, f) + f.bias);
}

// Only the record bytes named in the table change. Names, id, statistics and other members keep
// what they held, so the caller has to set those itself.
void Save_UnpackPlayerBodyInto(PlayerRecord* player, const uint8_t* body)
{
    auto* record = reinterpret_cast<uint8_t*>(player);
    for (const BodyField& f : kBodyFields)
        WriteRecord(record, f, Save_ReadBits(body, kSavePlayerBodySize, f.bit, f.width) - f.bias);
}

// The counters are cut to their widths: an 8-bit one holds up to 255, and 256 would come back as
// 0.
void Save_PackStatLineFrom(const PlayerRecord* player, uint8_t* line)
{
    uint32_t bit = 0;
    for (const StatField& f : kStatFields) {
        Save_WriteBits(line, kSaveStatLineSize, bit, f.width, player->seasonStats.counters[f.word]);
        bit += f.width;
    }
}

void Save_UnpackStatLineInto(PlayerRecord* player, const uint8_t* line)
{
    uint32_t bit = 0;
    // Word 1 has no row, so it keeps whatever the record held before the load.
    for (const StatField& f : kStatFields) {
        player->seasonStats.counters[f.word] =
            uint16_t(Save_ReadBits(line, kSaveStatLineSize, bit, f.width));
        bit += f.width;
    }
}

int Save_PackPlayerBody(int index, uint8_t* body)
{
    // Returns 0 and leaves the body untouched when there is no such player, so a caller that
    // ignores the result must have cleared the body beforehand.
    const PlayerRecord* player = Save_GetSlotPlayer(index);
    if (!player || !body)
        return 0;
    Save_PackPlayerBodyFrom(player, body);
    return 1;
}

int Save_UnpackPlayerBody(int index, const uint8_t* body)
{
    PlayerRecord* player = Save_GetSlotPlayer(index);
    if (!player || !body)
        return 0;
    // The body alone is restored here. Save_UnpackPlayer is the variant that also puts back the id
    // and the names.
    Save_UnpackPlayerBodyInto(player, body);
    return 1;
}

int Save_PackStatLine(int index, uint8_t* line)
{
    const PlayerRecord* player = Save_GetSlotPlayer(index);
    if (!player || !line)
        return 0;
    Save_PackStatLineFrom(player, line);
    return 1;
}

int Save_UnpackStatLine(int index, const uint8_t* line)
{
    PlayerRecord* player = Save_GetSlotPlayer(index);
    if (!player || !line)
        return 0;
    Save_UnpackStatLineInto(player, line);
    return 1;
}

// ===========================================================================
// Whole images

namespace {

// The slots from 3912 to 4055 belong to the prospects; they are packed as players but have no
// growth record.
constexpr int kRosterSlots = 4056;             // the colleges' and the prospects' players
constexpr int kCollegeSlots = 3912;
// The created players sit at roster indices 5500 to 5521 but follow directly in the image as
// packed players 4056 to 4077. PackedSlot converts between the two.
constexpr int kCreatedFirst = 5500;
constexpr int kCreatedCount = 22;
constexpr int kPackedPlayers = kRosterSlots + kCreatedCount;
constexpr int kSaveTeams = 326;
constexpr int kProspectRecordSize = 58;
// Two bytes for wins and losses, then twelve 16-bit player ids: 2 + 12 x 2 = 26.
constexpr int kTeamRecordSize = 26;
constexpr int kRpiSaveSize = 12;
constexpr int kTourneyTeamsSaved = 65;
constexpr int kFrontEndUserSize = 376;
constexpr int kLineupsSaved = 6;
constexpr int kNamePoolChars = 20000;          // per pool, in groups of four
// Four 6-bit characters fill exactly three bytes, so 20,000 characters take 15,000 bytes per pool.
constexpr int kNamePoolBytes = kNamePoolChars / 4 * 3;
// Marks an empty created-player slot in the first-name word. It must differ from -1, which
// ValidNameIndex accepts as an index in its own right.
constexpr int16_t kNoFirstName = -2;

// These checks pin each block to the end of the one before it. If a record size or count changes,
// compilation stops here instead of letting two blocks overlap.
static_assert(kSaveOffGrowth == kPackedPlayers * kSavePackedPlayerSize);
static_assert(kSaveOffCreated == kSaveOffGrowth + kCollegeSlots * kSaveGrowthSize);
static_assert(kSaveOffStatLines == kSaveOffCreated + sizeof(CreatedPlayerBlock));
static_assert(kSaveOffProspectFlag == kSaveOffStatLines + kPackedPlayers * kSaveStatLineSize);
static_assert(kSaveOffTeams == kSaveOffProspects + kRecruitProspectCount * kProspectRecordSize);
static_assert(kSaveOffCoachTeams == kSaveOffTeams + kSaveTeams * kTeamRecordSize);
static_assert(kSaveOffCoaches == kSaveOffCoachTeams + kSaveTeams * kCoachTeamRecordSize);
static_assert(kSaveOffSchedule == kSaveOffCoaches + kSaveTeams * kCoachRecordSize);
// Ten header bytes, then for each team one game-count byte and room for the largest number of
// games at six bytes each. Teams with fewer games still take the full stride.
static_assert(kSaveScheduleSize == 10 + kSaveTeams * (1 + kSeasonMaxGames * 6));
static_assert(kSaveOffRpi == kSaveOffSchedule + kSaveScheduleSize);
static_assert(kSaveOffTourneyTeams == kSaveOffTourney + kSaveTourneySize);
static_assert(kSaveOffCareer == kSaveOffTourneyTeams + kTourneyTeamsSaved * kSaveTourneyTeamSize);
static_assert(kSaveOffFrontEnd == kSaveOffCareer + kCareerDataBlockSize);
static_assert(kSaveOffNames == kSaveOffFrontEnd + kSaveFrontEndSize);
static_assert(kSaveGameDataSize == kSaveOffNames + kSaveNamePoolsSize);
static_assert(kSaveNamePoolsSize == 4 + 2 * kNamePoolBytes);
// The bracket starts 144 bytes into its block and needs two to the power of the round count slots,
// so the block has to hold the largest bracket.
static_assert(kSaveTourneySize >= 144 + (1u << kTourneyMaxRounds) * sizeof(BracketSlot));

// Plain little-endian values.
void PutU16(uint8_t* p, uint32_t v)
{
    // Bytes are stored one by one, so neither alignment nor the machine's byte order matters. Only
    // the low 16 bits are kept.
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v)
{
    PutU16(p, v);
    PutU16(p + 2, v >> 16);
}
uint32_t GetU16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
// The step through int16_t restores the sign: 0xFFFF reads as -1 and 0xFFFE as -2, which the name
// indices rely on.
int32_t GetS16(const uint8_t* p) { return int16_t(uint16_t(GetU16(p))); }
uint32_t GetU32(const uint8_t* p) { return GetU16(p) | GetU16(p + 2) << 16; }

// Packed player k of the image: the roster slots, then the created players.
int PackedSlot(int k) { return k < kRosterSlots ? k : kCreatedFirst + (k - kRosterSlots); }

// ---- Front-end state block offsets ----
constexpr uint32_t kFeGameMode = 0;
constexpr uint32_t kFeCareerPhase = 2;
constexpr uint32_t kFeSeasons = 4;
constexpr uint32_t kFeWordA = 6;
// Holds the week plus one, so that week -1 fits as 0. Save_ReadGameImage reads it;
// Save_ReadFrontEndState does not.
constexpr uint32_t kFeRpiWeek = 8;
constexpr uint32_t kFeWordB = 10;
constexpr uint32_t kFeRecruitSearch = 12;
constexpr uint32_t kFeSpecialPlayed = 14;
constexpr uint32_t kFePowerRecruit = 16;
constexpr uint32_t kFeTourneyStart = 18;
constexpr uint32_t kFeWordC = 20;
constexpr uint32_t kFeTourneyIndex = 22;
constexpr uint32_t kFeTourneyScreen = 24;
constexpr uint32_t kFeSeasonWeek = 26;
constexpr uint32_t kFePlayerOfGame = 28;
constexpr uint32_t kFeTourneyMvp = 30;
constexpr uint32_t kFeLegacyWelcome = 32;
constexpr uint32_t kFeRecruitWelcome = 34;
constexpr uint32_t kFeMenu = 36;
constexpr uint32_t kFeNoRecord = 44;
// Four words: the two teams, then the two scores with one added, so that a score of -1 is kept as
// 0.
constexpr uint32_t kFePlayIn = 46;
constexpr uint32_t kFePlayInPlayed = 54;
constexpr uint32_t kFeUserCount = 55;
constexpr uint32_t kFeUsers = 56;
// Lineups lie outside the user records, sixty bytes for each user: six lineups of ten bytes.
constexpr uint32_t kFeLineups = 1560;
// One byte per roster team slot, 340 of them, as the settings begin at 2140.
constexpr uint32_t kFeEditPoints = 1800;
constexpr uint32_t kFeSettings = 2140;
constexpr uint32_t kFeBracket = 2464;
static_assert(kFeLineups == kFeUsers + kFrontEndUserCount * kFrontEndUserSize);
static_assert(kFeEditPoints == kFeLineups + kFrontEndUserCount * kLineupsSaved * 10);
static_assert(kFeSettings == kFeEditPoints + kRosterTeamSlots);
static_assert(kFeBracket == kFeSettings + sizeof(GameSettings));
static_assert(kSaveFrontEndSize == kFeBracket + kTournamentBracketStateSize);

// ---- Settings image offsets ----
constexpr uint32_t kSetChallenge = 4;
constexpr uint32_t kSetSettings = 4304;
constexpr uint32_t kSetStrategy = 4628;
constexpr uint32_t kSetMenu = 4708;
static_assert(kSetSettings == kSetChallenge + kChallengeUserCount * kChallengeUserSize);
static_assert(kSetStrategy == kSetSettings + sizeof(GameSettings));
static_assert(kSetMenu == kSetStrategy + sizeof(SideStrategySettings));
static_assert(kSaveSettingsImageSize == kSetMenu + 8);

// The four main-menu words in the order both images keep them.
int32_t* const kMenuWords[4] = {&g_MainMenuSel4, &g_MainMenuSel3, &g_MainMenuSel1, &g_MainMenuSel2};

// ---- Validation of what a card gave ----

// The settings words that select a text or a table row lie in their ranges.
bool ValidSettings(const uint8_t* bytes)
{
    // The image carries no alignment promise for a GameSettings, so the bytes are copied into a
    // real object before its members are read.
    GameSettings s;
    ZkMem_Copy(&s, bytes, sizeof s);
    for (int o = 0; o < kSettingsOptCount; ++o) {
        const SettingsOptionDomain* d = Settings_GetOptionDomain(o);
        // The table names the member through a pointer to member, so one loop can test the options
        // against their own limits. A single value outside its limits rejects the settings.
        const int32_t v = s.*(d->field);
        if (v < d->lo || v > d->hi)
            return false;
    }
    return s.PlayersPerSide >= 2 && s.PlayersPerSide <= 5;
}

// The seven strategy choices of a side (timeout, substitution, zone press,
// zone press defence, offence, defence, late-game fouling).
bool ValidStrategyValue(int k, int32_t v) { return v >= 0 && v < kStrategyChoiceCounts[k]; }

bool ValidStrategy(const uint8_t* bytes)
{
    SideStrategySettings s;
    ZkMem_Copy(&s, bytes, sizeof s);
    // Each choice exists once per side, and both must lie below the number of choices the table
    // gives for it.
    for (int k = 0; k < 7; ++k)
        for (int side = 0; side < 2; ++side)
            if (!ValidStrategyValue(k, s.ints[k][side]))
                return false;
    return true;
}

// A user's record A: seven strategy choices, then three floats.
bool ValidProfile(const uint8_t* record)
{
    // The choices are 32-bit little-endian words in the first 28 bytes. A value with its top bit
    // set turns negative in the cast and is refused.
    for (int k = 0; k < 7; ++k)
        if (!ValidStrategyValue(k, int32_t(GetU32(record + 4 * k))))
            return false;
    return true;
}

bool ValidNameIndex(int32_t index, int listCapacity, int poolBase, uint32_t poolCount)
{
    // Accepts -1, an index into the built-in list, or one of the pool names in use. With three
    // names in a pool, the indices from poolBase to poolBase + 2 pass. The lower limit is tested
    // first so that the unsigned subtraction cannot wrap.
    return index == -1 || (index >= 0 && index < listCapacity) ||
           (index >= poolBase && uint32_t(index - poolBase) < poolCount);
}

bool ValidGameImage(const uint8_t* image)
{
    // Only reads the image and its own locals, which is what lets Save_LoadImage refuse a save
    // before any game state has changed.
    const uint8_t* fe = image + kSaveOffFrontEnd;
    const uint32_t users = fe[kFeUserCount];
    // The user count bounds the loop below as well as the state arrays, and the career phase has
    // to be one of 0 to 4.
    if (users > uint32_t(kFrontEndUserCount) || GetU16(fe + kFeCareerPhase) > 4 ||
        !ValidSettings(fe + kFeSettings))
        return false;
    // Only the records of users counted in the image are tested; those past the count hold zeros
    // or leftovers. Record A starts 48 bytes into a user record.
    for (uint32_t u = 0; u < users; ++u)
        if (!ValidProfile(fe + kFeUsers + u * kFrontEndUserSize + 48))
            return false;

    const uint8_t* names = image + kSaveOffNames;
    const uint32_t firstCount = GetU16(names);
    const uint32_t lastCount = GetU16(names + 2);
    // The counts must be checked before the players, because ValidNameIndex uses them as the upper
    // limit for pool names.
    if (firstCount > uint32_t(kNamesPoolCapacity) || lastCount > uint32_t(kNamesPoolCapacity))
        return false;
    for (int k = 0; k < kPackedPlayers; ++k) {
        const uint8_t* r = image + kSaveOffPlayers + uint32_t(k) * kSavePackedPlayerSize;
        const int32_t first = GetS16(r + 2);
        // An empty created slot has no meaningful last name, and its -2 would fail the index test,
        // so it is passed over.
        if (first == kNoFirstName)
            continue;
        if (!ValidNameIndex(first, kNamesFirstListCapacity, kNamesFirstPoolBase, firstCount) ||
            !ValidNameIndex(GetS16(r), kNamesLastListCapacity, kNamesLastPoolBase, lastCount))
            return false;
    }

    const uint8_t* schedule = image + kSaveOffSchedule;
    // The team blocks are looked at only when the flag says a season is present. The byte tested
    // is the game count that leads each team's block.
    if (schedule[0])
        for (int t = 0; t < kSaveTeams; ++t)
            if (schedule[10 + t * (1 + kSeasonMaxGames * 6)] > kSeasonMaxGames)
                return false;

    const uint8_t* tourney = image + kSaveOffTourney;
    if (tourney[0]) {
        const uint32_t teams = GetU16(tourney + 2);
        const uint32_t round = GetU16(tourney + 4);
        const uint32_t rounds = GetU16(tourney + 6);
        // The round count later decides how many slots are read, as 1 << rounds, so it has to stay
        // within what the block can hold. The current round may equal the round count but not
        // exceed it.
        if (rounds > uint32_t(kTourneyMaxRounds) || round > rounds || teams > uint32_t(kTourneyTeamEntries))
            return false;
    }
    return true;
}

bool ValidSettingsImage(const uint8_t* image)
{
    // Strategy is tested for both sides here, while a game image keeps its strategy choices per
    // user and has them tested by ValidProfile.
    return ValidSettings(image + kSetSettings) && ValidStrategy(image + kSetStrategy);
}

// ---- Statistics lines of the tournament entries ----

constexpr uint8_t kTourneyLineWidths[16] = {8, 11, 11, 11, 9, 9, 11, 11, 10, 10, 9, 9, 10, 9, 11, 8};

// ---- The pieces of the game-data image ----

void WriteProspects(uint8_t* image)
{
    image[kSaveOffProspectFlag] = 0;
    // The first prospect stands for the whole set: without it the flag stays 0 and ReadProspects
    // builds none.
    if (!Recruit_GetProspect(0))
        return;
    image[kSaveOffProspectFlag] = 1;
    for (int i = 0; i < kRecruitProspectCount; ++i) {
        const uint8_t* p = Recruit_GetProspect(i);
        uint8_t* r = image + kSaveOffProspects + uint32_t(i) * kProspectRecordSize;
        if (!p)
            continue;
        // Bytes 6 to 56 of the prospect move down by six as a block, and bytes 4, 60 and 61 are
        // gathered at the end of the record. Prospect bytes 0 to 3, 5 and 57 are not kept.
        // ReadProspects must mirror each of these copies exactly.
        ZkMem_Copy(r + 0, p + 6, 2);
        ZkMem_Copy(r + 2, p + 8, 2);
        ZkMem_Copy(r + 4, p + 10, 4);
        ZkMem_Copy(r + 8, p + 14, 8);
        ZkMem_Copy(r + 16, p + 22, 8);
        ZkMem_Copy(r + 24, p + 30, 2);
        ZkMem_Copy(r + 26, p + 32, 25);
        ZkMem_Copy(r + 52, p + 58, 2);
        r[54] = p[60];
        r[55] = p[4];
        r[56] = p[61];
    }
}

void ReadProspects(const uint8_t* image)
{
    // The present prospects are released before the flag is looked at, so loading a save without
    // prospects leaves none over from the game in progress.
    Recruit_OnLoad();
    Recruit_FreeData();
    if (!image[kSaveOffProspectFlag])
        return;
    // Must come before the loop, which asks for the prospect records and fills the ones it gets.
    Recruit_BuildProspectTeams();
    for (int i = 0; i < kRecruitProspectCount; ++i) {
        uint8_t* p = Recruit_GetProspect(i);
        const uint8_t* r = image + kSaveOffProspects + uint32_t(i) * kProspectRecordSize;
        if (!p)
            continue;
        // Clears the bytes that the image does not carry, so they do not keep values from the
        // freshly built class.
        ZkMem_Set(p, 0, kRecruitProspectSize);
        ZkMem_Copy(p + 6, r + 0, 2);
        ZkMem_Copy(p + 8, r + 2, 2);
        ZkMem_Copy(p + 10, r + 4, 4);
        ZkMem_Copy(p + 14, r + 8, 8);
        ZkMem_Copy(p + 22, r + 16, 8);
        ZkMem_Copy(p + 30, r + 24, 2);
        ZkMem_Copy(p + 32, r + 26, 25);
        ZkMem_Copy(p + 58, r + 52, 2);
        p[60] = r[54];
        p[4] = r[55];
        p[61] = r[56];
    }
    // Called once the last record is in place, so it works on saved values and not on the built
    // ones.
    Recruit_FinishLoad();
}

void WriteTeams(uint8_t* image)
{
    for (int t = 0; t < kSaveTeams; ++t) {
        if (const TeamRecord* team = Roster_GetTeam(t)) {
            uint8_t* r = image + kSaveOffTeams + uint32_t(t) * kTeamRecordSize;
            // Wins and losses are cut to one byte each, so they come back right up to 255.
            r[0] = uint8_t(team->seasonStats.counters[TeamStatLine::kWins]);
            r[1] = uint8_t(team->seasonStats.counters[TeamStatLine::kLosses]);
            for (int i = 0; i < 12; ++i) {
                // Rosters are saved as ids because pointers mean nothing in a later session. An
                // empty place is written as 0xFFFF.
                const PlayerRecord* p = team->roster[i];
                PutU16(r + 2 + 2 * i, p ? p->id : 0xFFFFu);
            }
        }
        if (const uint8_t* c = Coach_GetTeamRecord(t))
            ZkMem_Copy(image + kSaveOffCoachTeams + uint32_t(t) * kCoachTeamRecordSize, c, kCoachTeamRecordSize);
        if (const uint8_t* c = Coach_GetRecord(t)) {
            uint8_t* r = image + kSaveOffCoaches + uint32_t(t) * kCoachRecordSize;
            // The coach's first two bytes change places in the image, and ReadTeams changes them
            // back. Byte 17 is not copied in either direction, so after a load it holds what was
            // in memory.
            r[0] = c[1];
            r[1] = c[0];
            ZkMem_Copy(r + 2, c + 2, 15);
            ZkMem_Copy(r + 18, c + 18, 12);
        }
    }
}

void ReadTeams(const uint8_t* image)
{
    for (int t = 0; t < kSaveTeams; ++t) {
        if (TeamRecord* team = Roster_GetTeam(t)) {
            const uint8_t* r = image + kSaveOffTeams + uint32_t(t) * kTeamRecordSize;
            team->seasonStats.counters[TeamStatLine::kWins] = r[0];
            team->seasonStats.counters[TeamStatLine::kLosses] = r[1];
            // The ids become pointers again through a search of the roster, so the players must
            // already have been unpacked: Save_UnpackPlayer is what gives them their ids.
            for (int i = 0; i < 12; ++i)
                team->roster[i] = Roster_FindPlayerById(int(GetU16(r + 2 + 2 * i)));
        }
        if (uint8_t* c = Coach_GetTeamRecord(t))
            ZkMem_Copy(c, image + kSaveOffCoachTeams + uint32_t(t) * kCoachTeamRecordSize, kCoachTeamRecordSize);
        if (uint8_t* c = Coach_GetRecord(t)) {
            const uint8_t* r = image + kSaveOffCoaches + uint32_t(t) * kCoachRecordSize;
            c[0] = r[1];
            c[1] = r[0];
            ZkMem_Copy(c + 2, r + 2, 15);
            ZkMem_Copy(c + 18, r + 18, 12);
        }
    }
}

void WriteRpi(uint8_t* image)
{
    // Previous ranks are kept as bytes, 255 for any beyond.
    auto clampByte = [](int16_t rank) { return uint8_t(std::min<uint32_t>(uint16_t(rank), 255)); };
    // Teams without a record are skipped, which leaves their twelve bytes as the cleared buffer
    // had them.
    for (int t = 0; t < kSaveTeams; ++t) {
        const RpiRecord* rec = Rpi_GetTeamRecord(t);
        if (!rec)
            continue;
        uint8_t* r = image + kSaveOffRpi + uint32_t(t) * kRpiSaveSize;
        r[0] = rec->worstRank;
        // The three earlier ranks and scores are stored in reverse index order. Taking a rank as
        // unsigned before the limit turns a negative one into 255 as well: -1 becomes 65535, then
        // 255.
        r[1] = clampByte(rec->previousRank[2]);
        r[2] = clampByte(rec->previousRank[1]);
        r[3] = clampByte(rec->previousRank[0]);
        PutU16(r + 4, uint16_t(rec->score[2]));
        PutU16(r + 6, uint16_t(rec->score[1]));
        PutU16(r + 8, uint16_t(rec->score[0]));
        PutU16(r + 10, uint32_t(Rpi_GetTeamValue(t)));
    }
}

void ReadRpi(const uint8_t* image)
{
    for (int t = 0; t < kSaveTeams; ++t) {
        RpiRecord* rec = Rpi_GetTeamRecord(t);
        if (!rec)
            continue;
        const uint8_t* r = image + kSaveOffRpi + uint32_t(t) * kRpiSaveSize;
        rec->worstRank = r[0];
        // Ranks come back as 0 to 255, so one that was beyond 255 when saved now reads 255. The
        // scores go through int16_t and keep their sign.
        rec->previousRank[2] = r[1];
        rec->previousRank[1] = r[2];
        rec->previousRank[0] = r[3];
        rec->score[2] = int16_t(GetU16(r + 4));
        rec->score[1] = int16_t(GetU16(r + 6));
        rec->score[0] = int16_t(GetU16(r + 8));
        Rpi_SetTeamValue(t, int(GetU16(r + 10)));
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Sizes, types and texts

uint32_t Save_GetImageSize(int type)
{
    // The size doubles as the save's type tag: adding the type number gives the four game saves
    // different lengths, though their contents have the same layout. The extra bytes at the end
    // are zero padding.
    switch (type) {
    case kSaveTypeSettings:
        return kSaveSettingsImageSize;
    case kSaveTypePlayerExport:
        return DraftClass_GetBlockSize();
    case kSaveTypeRoster:
    case kSaveTypeSeason:
    case kSaveTypeTournament:
    case kSaveTypeLegacy:
        return kSaveGameDataSize + uint32_t(type);
    default:
        return 0;
    }
}

int Save_GetTypeFromSize(uint32_t size)
{
    // The inverse of Save_GetImageSize, found by trying the types in order. The first match wins,
    // so the sizes have to differ for the answer to be right; a size that fits none is reported as
    // damaged.
    for (int type = kSaveTypeSettings; type <= kSaveTypeLegacy; ++type)
        if (Save_GetImageSize(type) == size)
            return type;
    return kSaveTypeDamaged;
}

namespace {
const ZkWChar* const kTypeNames[7] = {u"Settings", u"Player Export", u"Roster", u"Season",
                                      u"Tournament", u"Legacy", u"Damaged"};
const ZkWChar* const kTypeListNames[7] = {u"Settings", u"Player Export List", u"Roster", u"Season",
                                          u"Tournament", u"Legacy", u"Bug!"};
const ZkWChar* const kTypeArticleNames[7] = {u"Settings", u"a Player Export List", u"a Roster",
                                             u"a Season", u"a Tournament", u"a Legacy", u"Bug!"};

// Taking the array by reference with its length in the type makes a table of another size fail to
// compile. An index outside it gives an empty text, not a null pointer.
const ZkWChar* TypeText(const ZkWChar* const (&texts)[7], int type)
{
    return type >= 0 && type < 7 ? texts[type] : u"";
}
} // namespace

const ZkWChar* Save_GetTypeName(int type) { return TypeText(kTypeNames, type); }
const ZkWChar* Save_GetTypeListName(int type) { return TypeText(kTypeListNames, type); }
const ZkWChar* Save_GetTypeArticleName(int type) { return TypeText(kTypeArticleNames, type); }

// ---------------------------------------------------------------------------
// Whole images

int Save_PrepareSave(uint8_t* image, int type)
{
    // The buffer must hold Save_GetImageSize(type) bytes. Clearing it also serves the writers
    // below, since several skip records that do not exist and count on zeros being there.
    if (!image || type < kSaveTypeSettings || type > kSaveTypeLegacy)
        return 0;
    // Nothing of the buffer's past goes onto the card.
    ZkMem_Set(image, 0, Save_GetImageSize(type));
    if (type == kSaveTypeSettings)
        return Save_WriteSettingsImage(image);
    if (type == kSaveTypePlayerExport) {
        DraftClass_WriteBlock(image);
        return 1;
    }
    return Save_WriteGameImage(image);
}

int Save_ValidateImage(const uint8_t* image, int type)
{
    if (!image)
        return 0;
    // The player export has no test of its own here and passes as soon as the image is not null.
    // Unknown types fail.
    switch (type) {
    case kSaveTypeSettings:
        return ValidSettingsImage(image) ? 1 : 0;
    case kSaveTypePlayerExport:
        return 1;
    case kSaveTypeRoster:
    case kSaveTypeSeason:
    case kSaveTypeTournament:
    case kSaveTypeLegacy:
        return ValidGameImage(image) ? 1 : 0;
    default:
        return 0;
    }
}

int Save_LoadImage(const uint8_t* image, int type)
{
    // Testing comes first because the readers overwrite live state step by step and have no way
    // back. A 0 therefore means that the game is still as it was.
    if (!Save_ValidateImage(image, type))
        return 0;
    if (type == kSaveTypeSettings)
        return Save_ReadSettingsImage(image);
    // Accepts the export without applying it; this function changes no state for that type.
    if (type == kSaveTypePlayerExport)
        return 1;
    return Save_ReadGameImage(image);
}

void Save_PrepareLoad(int type)
{
    ShellObject* shell = Shell_GetShell();
    if (!shell || type < kSaveTypeRoster || type > kSaveTypeLegacy)
        return;
    // This is the phase now in memory, which Save_ReadFrontEndState restores from a game save. To
    // land on the screen that suits the save, call this after the image has been loaded.
    const int phase = FrontEnd_GetCareerPhase();
    constexpr int kTitleMenu = 0, kTourneyHub = 245, kSeasonOptions = 250, kPowerRecruit = 255;
    // A roster save stays with this default. A season save in phase 1 opens the season options and
    // in phase 2 or 3 the tourney hub; a legacy save adds phase 4 for power recruiting.
    int screen = kTitleMenu;
    if (type == kSaveTypeSeason)
        screen = phase == 1 ? kSeasonOptions : (phase == 2 || phase == 3) ? kTourneyHub : kTitleMenu;
    else if (type == kSaveTypeTournament)
        screen = kTourneyHub;
    else if (type == kSaveTypeLegacy)
        screen = phase == 1   ? kSeasonOptions
                 : phase == 2 || phase == 3 ? kTourneyHub
                 : phase == 4 ? kPowerRecruit
                              : kTitleMenu;
    // The old screens are dropped before the new one is entered, so none of them remains
    // underneath showing state from before the load.
    Shell_ClearScreens(shell);
    Shell_GotoScreen(shell, screen);
}

int Save_WriteGameImage(uint8_t* image)
{
    if (!image)
        return 0;
    // For the college slots the roster index and the packed index are the same, so no conversion
    // is needed. Only these slots have growth values.
    for (int k = 0; k < kCollegeSlots; ++k) {
        Save_PackPlayer(k, image + kSaveOffPlayers + uint32_t(k) * kSavePackedPlayerSize);
        Save_PackGrowth(k, image + kSaveOffGrowth + uint32_t(k) * kSaveGrowthSize);
    }
    for (int k = kCollegeSlots; k < kPackedPlayers; ++k)
        Save_PackPlayer(PackedSlot(k), image + kSaveOffPlayers + uint32_t(k) * kSavePackedPlayerSize);

    uint32_t size = 0;
    // The block belongs to the roster code and is released once it has been copied. The copy is
    // capped at the room set aside for it in the image.
    if (const CreatedPlayerBlock* block = Roster_WriteCreatedPlayersBlock(&size)) {
        ZkMem_Copy(image + kSaveOffCreated, block, std::min<uint32_t>(size, sizeof(CreatedPlayerBlock)));
        Roster_FreeCreatedPlayersBlock();
    }
    WriteProspects(image);
    for (int k = 0; k < kPackedPlayers; ++k)
        Save_PackStatLine(PackedSlot(k), image + kSaveOffStatLines + uint32_t(k) * kSaveStatLineSize);
    WriteTeams(image);
    Save_PackSchedule(image + kSaveOffSchedule);
    WriteRpi(image);
    Save_PackTourney(image + kSaveOffTourney);
    // Without a bracket the entries keep the cleared buffer's zeros, and the flag in the
    // tournament block tells the reader not to look at them.
    if (g_TourneyBracket)
        for (int e = 0; e < kTourneyTeamsSaved; ++e)
            Save_PackTourneyTeam(e, image + kSaveOffTourneyTeams + uint32_t(e) * kSaveTourneyTeamSize);
    ZkMem_Copy(image + kSaveOffCareer, Career_GetDataBlock(), kCareerDataBlockSize);
    Save_WriteFrontEndState(image + kSaveOffFrontEnd);
    Save_WriteNamePools(image + kSaveOffNames);
    return 1;
}

int Save_ReadGameImage(const uint8_t* image)
{
    if (!image)
        return 0;
    Names_OnNamesChanged();
    // Gives the lists a clean start before the image's pools and name indices are laid over them.
    Names_LoadAndGenerate(0);
    // The all-star class is built anew before the saved players and names
    // are put back: building it writes the prospects' roster slots.
    ReadProspects(image);
    Save_ReadNamePools(image + kSaveOffNames);

    for (int k = 0; k < kCollegeSlots; ++k) {
        Save_UnpackPlayer(k, image + kSaveOffPlayers + uint32_t(k) * kSavePackedPlayerSize);
        Save_UnpackGrowth(k, image + kSaveOffGrowth + uint32_t(k) * kSaveGrowthSize);
    }
    for (int k = kCollegeSlots; k < kPackedPlayers; ++k)
        Save_UnpackPlayer(PackedSlot(k), image + kSaveOffPlayers + uint32_t(k) * kSavePackedPlayerSize);

    // A real object on the stack gives the block the alignment its type needs, which an offset
    // within the image does not promise.
    CreatedPlayerBlock created;
    ZkMem_Copy(&created, image + kSaveOffCreated, sizeof created);
    Roster_ReadCreatedPlayersBlock(&created);
    // Has to wait until the pools and both name indices of the players are in, since these decide
    // which name a player is linked to.
    Names_RelinkAllPlayers();
    for (int k = 0; k < kPackedPlayers; ++k)
        Save_UnpackStatLine(PackedSlot(k), image + kSaveOffStatLines + uint32_t(k) * kSaveStatLineSize);

    // The teams' statistics start over from the save; the players' results
    // of the last game played were written back when it ended, and putting
    // them back now would overwrite the statistics just loaded.
    for (int t = 0; t < Roster_GetTeamCount(); ++t)
        Team_ClearStats(Roster_GetTeam(t));
    Awards_Compute();
    // Must follow the clearing above, or the wins and losses it restores would be wiped again. It
    // also needs the players' ids for the rosters.
    ReadTeams(image);
    Save_UnpackSchedule(image + kSaveOffSchedule);
    Save_UnpackTourney(image + kSaveOffTourney);
    if (g_TourneyBracket)
        for (int e = 0; e < kTourneyTeamsSaved; ++e)
            Save_UnpackTourneyTeam(e, image + kSaveOffTourneyTeams + uint32_t(e) * kSaveTourneyTeamSize);
    const uint8_t* fe = image + kSaveOffFrontEnd;
    const int mode = fe[kFeGameMode];
    // The records are taken from the image only for game modes 2 to 4. The rebuild after it runs
    // in the other modes too.
    if (mode >= 2 && mode <= 4)
        ReadRpi(image);
    // Undoes the plus one of the saved week: a stored 0 means week -1.
    Rpi_Rebuild(int(GetU16(fe + kFeRpiWeek)) - 1);
    ZkMem_Copy(Career_GetDataBlock(), image + kSaveOffCareer, kCareerDataBlockSize);
    // Comes last because it puts the saved lineups into teams that the steps before have already
    // restored.
    Save_ReadFrontEndState(fe);
    return 1;
}

int Save_WriteSettingsImage(uint8_t* image)
{
    if (!image)
        return 0;
    // Bytes 1 to 3 are left alone, as the challenge users start at byte 4.
    image[0] = uint8_t(FrontEnd_GetRosterState());
    for (int i = 0; i < kChallengeUserCount; ++i) {
        const ChallengeUser& u = g_ChallengeUsers[i];
        uint8_t* r = image + kSetChallenge + uint32_t(i) * kChallengeUserSize;
        // Unused entries are written as zeros, so whatever an old user left in memory does not
        // reach the save and the reader can recognise the entry as empty.
        if (u.inUse)
            ZkMem_Copy(r, &u, kChallengeUserSize);
        else
            ZkMem_Set(r, 0, kChallengeUserSize);
    }
    ZkMem_Copy(image + kSetSettings, &g_GameSettings, sizeof(GameSettings));
    ZkMem_Copy(image + kSetStrategy, &g_SideStrategySettings, sizeof(SideStrategySettings));
    for (int i = 0; i < 4; ++i)
        PutU16(image + kSetMenu + 2 * uint32_t(i), uint32_t(*kMenuWords[i]));
    return 1;
}

int Save_ReadSettingsImage(const uint8_t* image)
{
    if (!image)
        return 0;
    // The saved roster state is taken only while none is set. If a roster has already been chosen,
    // loading settings leaves it and the names as they are.
    if (FrontEnd_GetRosterState() == 0) {
        FrontEnd_SetRosterState(image[0]);
        Names_LoadAndGenerate(image[0] == 1 ? 1 : 0);
    }
    // Empties the list before the loop links the users anew; without it, users from before would
    // stay in the count.
    Challenge_ResetUsers();
    for (int i = 0; i < kChallengeUserCount; ++i) {
        ChallengeUser& u = g_ChallengeUsers[i];
        const uint8_t* r = image + kSetChallenge + uint32_t(i) * kChallengeUserSize;
        // The word at byte 8 tells a used entry from an empty one. Empty entries are cleared in
        // memory and not linked, so the list holds the used ones in array order.
        if (!GetU32(r + 8)) {
            ZkMem_Set(&u, 0, sizeof u);
            continue;
        }
        ZkMem_Copy(&u, r, kChallengeUserSize);
        ZkList_PushBack<ChallengeUserList>(g_ChallengeHead, g_ChallengeTail, &u);
        ++g_ChallengeUserCount;
    }
    g_ChallengeActive = g_ChallengeUserCount > 0 ? 1 : 0;
    ZkMem_Copy(&g_GameSettings, image + kSetSettings, sizeof(GameSettings));
    ZkMem_Copy(&g_SideStrategySettings, image + kSetStrategy, sizeof(SideStrategySettings));
    // This function can be called without Save_ValidateImage having run, so the values are brought
    // into range here as well.
    Settings_ClampOptionWords(&g_GameSettings);
    Settings_ClampStrategy(&g_SideStrategySettings);
    for (int i = 0; i < 4; ++i)
        *kMenuWords[i] = int32_t(GetU16(image + kSetMenu + 2 * uint32_t(i)));
    return 1;
}

// ---------------------------------------------------------------------------
// Records

int Save_PackPlayer(int index, uint8_t* record)
{
    const PlayerRecord* p = Save_GetSlotPlayer(index);
    if (!p || !record)
        return 0;
    // A created slot counts as empty when it has no first name. Only the marker word is written;
    // the last name and body bytes stay as the buffer had them, and the reader does not look at
    // them.
    if (index >= kCreatedFirst && (!p->firstName || !p->firstName.Get()[0])) {
        PutU16(record + 2, uint16_t(kNoFirstName));
        return 1;
    }
    // An index of -1 is stored as 0xFFFF and comes back as -1 through GetS16.
    PutU16(record + 0, uint32_t(Names_GetLastIndex(index)));
    PutU16(record + 2, uint32_t(Names_GetFirstIndex(index)));
    Save_PackPlayerBodyFrom(p, record + 4);
    return 1;
}

int Save_UnpackPlayer(int index, const uint8_t* record)
{
    PlayerRecord* p = Save_GetSlotPlayer(index);
    if (!p || !record)
        return 0;
    const int first = GetS16(record + 2);
    // Clearing the names and the id empties the slot, so a created player from before the load
    // does not live on. The body bytes in the record are left, as the slot counts as empty without
    // a name.
    if (first == kNoFirstName) {
        p->lastName = nullptr;
        p->firstName = nullptr;
        p->id = 0xFFFF;
        return 1;
    }
    const int last = GetS16(record);
    p->id = uint16_t(index);
    Names_SetLastIndex(index, last);
    Names_SetFirstIndex(index, first);
    // Roster players also get their saved indices as the generated ones, while created players get
    // 0 there.
    if (index < kCreatedFirst) {
        Names_InitGeneratedLastIndex(index, last);
        Names_InitGeneratedFirstIndex(index, first);
    } else {
        Names_InitGeneratedLastIndex(index, 0);
        Names_InitGeneratedFirstIndex(index, 0);
    }
    Save_UnpackPlayerBodyInto(p, record + 4);
    return 1;
}

int Save_PackGrowth(int index, uint8_t* record)
{
    const uint8_t* values = Growth_GetPlayerValues(index);
    if (!values || !record)
        return 0;
    // Three bits hold the steps 4..32: an undrawn 0 is kept as 4 (the same
    // yearly gain) and a larger value as 32, rather than wrapping.
    for (int k = 0; k < kCareerGrowthValues; ++k)
        Save_WriteBits(record, kSaveGrowthSize, uint32_t(3 * k), 3, uint32_t(std::clamp(values[k] / 4 - 1, 0, 7)));
    return 1;
}

int Save_UnpackGrowth(int index, const uint8_t* record)
{
    uint8_t* values = Growth_GetPlayerValues(index);
    if (!values || !record)
        return 0;
    // The result is a multiple of 4 from 4 to 32 for any three bits, so damaged data cannot give a
    // value outside the steps.
    for (int k = 0; k < kCareerGrowthValues; ++k)
        values[k] = uint8_t((Save_ReadBits(record, kSaveGrowthSize, uint32_t(3 * k), 3) + 1) * 4);
    return 1;
}

void Save_PackSchedule(uint8_t* block)
{
    const SeasonBlock* s = Season_GetBlock();
    // This flag alone tells the reader whether a season exists; a missing one ends the block here.
    block[0] = s ? 1 : 0;
    if (!s)
        return;
    block[1] = s->header.dayFilter;
    block[2] = s->header.currentWeek;
    PutU16(block + 4, s->header.teamFilter);
    PutU16(block + 6, s->header.conferenceFilter);
    PutU16(block + 8, s->header.weekCount);
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        const TeamSchedule& team = s->teams[t];
        uint8_t* r = block + 10 + t * (1 + kSeasonMaxGames * 6);
        // The count written is the capped one, so it agrees with the games that follow and stays
        // within the team's stride.
        const int count = std::min<int>(team.gameCount, kSeasonMaxGames);
        r[0] = uint8_t(count);
        for (int g = 0; g < count; ++g) {
            const SeasonGame& game = team.games[g];
            uint8_t* bits = r + 1 + 6 * g;
            // A game takes 46 of its 48 bits. The narrow fields set the limits: weeks 0 to 31,
            // days 0 to 7, hours 0 to 31 and opponents 0 to 511, enough for the 326 team numbers.
            Save_WriteBits(bits, 6, 0, 8, game.homeScore);
            Save_WriteBits(bits, 6, 8, 8, game.awayScore);
            Save_WriteBits(bits, 6, 16, 8, game.flags);
            Save_WriteBits(bits, 6, 24, 5, uint32_t(game.week));
            Save_WriteBits(bits, 6, 29, 3, uint32_t(game.day));
            Save_WriteBits(bits, 6, 32, 5, game.hour);
            Save_WriteBits(bits, 6, 37, 9, uint32_t(game.opponent));
        }
    }
}

void Save_UnpackSchedule(const uint8_t* block)
{
    // Runs before the flag is tested, so a save without a season also ends the one in memory.
    Season_Reset();
    if (!block[0])
        return;
    // Sets up the block that the saved values are then written over. If none is there afterwards,
    // the function leaves the season reset.
    Season_LoadSchedule(-1);
    SeasonBlock* s = Season_GetBlock();
    if (!s)
        return;
    s->header.dayFilter = block[1];
    s->header.currentWeek = block[2];
    s->header.teamFilter = uint16_t(GetU16(block + 4));
    s->header.conferenceFilter = uint16_t(GetU16(block + 6));
    s->header.weekCount = uint16_t(GetU16(block + 8));
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        TeamSchedule& team = s->teams[t];
        const uint8_t* r = block + 10 + t * (1 + kSeasonMaxGames * 6);
        const int count = std::min<int>(r[0], kSeasonMaxGames);
        team.gameCount = uint8_t(count);
        for (int g = 0; g < count; ++g) {
            SeasonGame& game = team.games[g];
            const uint8_t* bits = r + 1 + 6 * g;
            game.homeScore = uint8_t(Save_ReadBits(bits, 6, 0, 8));
            game.awayScore = uint8_t(Save_ReadBits(bits, 6, 8, 8));
            game.flags = uint8_t(Save_ReadBits(bits, 6, 16, 8));
            game.week = int8_t(Save_ReadBits(bits, 6, 24, 5));
            game.day = int8_t(Save_ReadBits(bits, 6, 29, 3));
            game.hour = uint8_t(Save_ReadBits(bits, 6, 32, 5));
            game.opponent = int16_t(Save_ReadBits(bits, 6, 37, 9));
            // Not in the image, since a game's own team follows from the block it stands in.
            game.team = int16_t(t);
        }
    }
}

void Save_PackTourney(uint8_t* block)
{
    block[0] = g_TourneyBracket ? 1 : 0;
    if (!g_TourneyBracket)
        return;
    PutU16(block + 2, uint32_t(g_TourneyTeamCount));
    PutU16(block + 4, uint32_t(g_TourneyRound));
    PutU16(block + 6, uint32_t(g_TourneyRounds));
    PutU16(block + 8, uint32_t(g_TourneyOption));
    PutU16(block + 10, uint32_t(g_TourneyIsNational));
    if (g_TourneyIsNational)
        for (int i = 0; i < kTourneyFieldSize; ++i)
            PutU16(block + 12 + 2 * i, g_TourneyField[i]);
    // Keeps the shift below in range and the slots inside the block. Six rounds give 64 slots of
    // 20 bytes, or 1,280 bytes after the 144-byte header.
    const int rounds = std::clamp<int>(g_TourneyRounds, 0, kTourneyMaxRounds);
    for (int i = 0; i < (1 << rounds); ++i) {
        const BracketSlot& slot = g_TourneyBracket[i];
        uint8_t* r = block + 144 + 20 * i;
        const int16_t words[6] = {slot.teamA, slot.seedA, slot.teamB, slot.seedB, int16_t(slot.scoreA),
                                  int16_t(slot.scoreB)};
        for (int w = 0; w < 6; ++w)
            PutU16(r + 2 * w, uint16_t(words[w]));
        // The last two members go into 32-bit words, which makes the slot 6 x 2 + 2 x 4 = 20 bytes
        // long whatever their size in memory.
        PutU32(r + 12, slot.unused12);
        PutU32(r + 16, slot.flags);
    }
}

void Save_UnpackTourney(const uint8_t* block)
{
    Tourney_FreeBracket();
    if (!block[0])
        return;
    const int national = int(GetU16(block + 10));
    // The national field is stored only for a national tournament, and it is put in place before
    // Tourney_Init is told to set one up.
    if (national)
        for (int i = 0; i < kTourneyFieldSize; ++i)
            g_TourneyField[i] = uint16_t(GetU16(block + 12 + 2 * i));
    // A damaged header must not size the team table or the bracket past
    // their ends, nor name a round the bracket does not hold.
    const int rounds = std::min<int>(int(GetU16(block + 6)), kTourneyMaxRounds);
    const int teams = std::min<int>(int(GetU16(block + 2)), kTourneyTeamEntries);
    Tourney_Init(teams, 0, rounds, int(GetU16(block + 8)), national);
    // Set after Tourney_Init so that the saved round is the one that stays, and held to the number
    // of rounds just used.
    g_TourneyRound = int32_t(std::min<int>(int(GetU16(block + 4)), rounds));
    if (!g_TourneyBracket)
        return;
    // Writes the saved slots over whatever Tourney_Init put in the new bracket, so results and
    // pairings are those of the save.
    for (int i = 0; i < (1 << rounds); ++i) {
        BracketSlot& slot = g_TourneyBracket[i];
        const uint8_t* r = block + 144 + 20 * i;
        slot.teamA = int16_t(GetU16(r + 0));
        slot.seedA = int16_t(GetU16(r + 2));
        slot.teamB = int16_t(GetU16(r + 4));
        slot.seedB = int16_t(GetU16(r + 6));
        slot.scoreA = uint16_t(GetU16(r + 8));
        slot.scoreB = uint16_t(GetU16(r + 10));
        slot.unused12 = GetU32(r + 12);
        slot.flags = uint8_t(GetU32(r + 16));
    }
}

int Save_PackTourneyTeam(int entry, uint8_t* record)
{
    const TourneyTeamEntry* e = Tourney_GetTeamEntry(entry);
    if (!e || !record)
        return 0;
    PutU16(record, uint16_t(e->team));
    record[2] = e->wins;
    record[3] = e->losses;
    for (int p = 0; p < kTourneyEntryPlayers; ++p) {
        // The widths add up to 157 bits like a season line, so each player fits in 20 bytes. Here
        // the sixteen counters are taken in plain index order, unlike the rows of kStatFields.
        uint8_t* line = record + 4 + 20 * p;
        uint32_t bit = 0;
        for (int c = 0; c < 16; ++c) {
            Save_WriteBits(line, kSaveStatLineSize, bit, kTourneyLineWidths[c], e->players[p][c]);
            bit += kTourneyLineWidths[c];
        }
    }
    return 1;
}

int Save_UnpackTourneyTeam(int entry, const uint8_t* record)
{
    TourneyTeamEntry* e = Tourney_GetTeamEntry(entry);
    if (!e || !record)
        return 0;
    e->team = int16_t(GetU16(record));
    e->wins = record[2];
    e->losses = record[3];
    // Each player's line starts on a fresh 20-byte step, so the bit count begins again at 0 for
    // each of them.
    for (int p = 0; p < kTourneyEntryPlayers; ++p) {
        const uint8_t* line = record + 4 + 20 * p;
        uint32_t bit = 0;
        for (int c = 0; c < 16; ++c) {
            e->players[p][c] = uint16_t(Save_ReadBits(line, kSaveStatLineSize, bit, kTourneyLineWidths[c]));
            bit += kTourneyLineWidths[c];
        }
    }
    return 1;
}

void Save_WriteFrontEndState(uint8_t* block)
{
    block[kFeGameMode] = uint8_t(FrontEnd_GetGameMode());
    PutU16(block + kFeCareerPhase, uint32_t(FrontEnd_GetCareerPhase()));
    PutU16(block + kFeSeasons, uint32_t(Season_GetYear()));
    PutU16(block + kFeWordA, uint32_t(FrontEnd_GetReservedA()));
    // The plus one lets week -1 be kept as 0 in a field read back without a sign. The play-in
    // scores below use the same trick.
    PutU16(block + kFeRpiWeek, uint32_t(Rpi_GetWeek() + 1));
    PutU16(block + kFeWordB, uint32_t(FrontEnd_GetReservedB()));
    PutU16(block + kFeRecruitSearch, uint32_t(FrontEnd_GetRecruitSearchDone()));
    PutU16(block + kFeSpecialPlayed, uint32_t(FrontEnd_GetSpecialGamePlayed()));
    PutU16(block + kFePowerRecruit, uint32_t(FrontEnd_GetPowerRecruitPending()));
    PutU16(block + kFeTourneyStart, uint32_t(FrontEnd_GetTourneyStartPending()));
    PutU16(block + kFeWordC, uint32_t(FrontEnd_GetPhaseStartFlag()));
    PutU16(block + kFeTourneyIndex, uint32_t(FrontEnd_GetTourneyIndex()));
    PutU16(block + kFeTourneyScreen, uint32_t(Tourney_GetScreenWord()));
    PutU16(block + kFeSeasonWeek, uint32_t(g_SeasonWeek));
    PutU16(block + kFePlayerOfGame, uint32_t(Awards_GetLastPlayerOfGame()));
    PutU16(block + kFeTourneyMvp, uint32_t(Awards_GetLastTournamentMvp()));
    PutU16(block + kFeLegacyWelcome, uint32_t(FrontEnd_GetLegacyWelcomeShown()));
    PutU16(block + kFeRecruitWelcome, uint32_t(FrontEnd_GetRecruitWelcomeShown()));
    for (int i = 0; i < 4; ++i)
        PutU16(block + kFeMenu + 2 * uint32_t(i), uint32_t(*kMenuWords[i]));
    PutU16(block + kFeNoRecord, uint32_t(g_TourneyNoRecord));
    PutU16(block + kFePlayIn + 0, uint32_t(g_PlayInGame.teams[0]));
    PutU16(block + kFePlayIn + 2, uint32_t(g_PlayInGame.teams[1]));
    PutU16(block + kFePlayIn + 4, uint32_t(g_PlayInGame.scores[0] + 1));
    PutU16(block + kFePlayIn + 6, uint32_t(g_PlayInGame.scores[1] + 1));
    block[kFePlayInPlayed] = uint8_t(g_PlayInGame.played);
    // The count is limited before it is written, so that it matches the number of user records
    // that follow and passes validation.
    const int users = std::clamp(FrontEnd_GetUserCount(), 0, kFrontEndUserCount);
    block[kFeUserCount] = uint8_t(users);
    for (int u = 0; u < users; ++u) {
        uint8_t* r = block + kFeUsers + uint32_t(u) * kFrontEndUserSize;
        ZkString_CopyMax(reinterpret_cast<char*>(r), FrontEnd_GetUserFirstName(u), kFrontEndUserNameLength - 1);
        ZkString_CopyMax(reinterpret_cast<char*>(r + 17), FrontEnd_GetUserLastName(u), kFrontEndUserNameLength - 1);
        // Terminates both names at the last byte of their 17-byte fields. The integers then start
        // at byte 36.
        r[16] = 0;
        r[33] = 0;
        PutU32(r + 36, uint32_t(FrontEnd_GetUserTeam(u)));
        PutU32(r + 40, uint32_t(FrontEnd_GetUserCoach(u)));
        PutU32(r + 44, uint32_t(FrontEnd_GetUserActionsLeft(u)));
        ZkMem_Copy(r + 48, FrontEnd_GetUserRecordA(u), kFrontEndUserRecordASize);
        ZkMem_Copy(r + 88, FrontEnd_GetUserRecordB(u), sizeof(PlaybookHotkeys));
        // The lineups come from the roster team that the user controls. Without such a team the
        // user's sixty lineup bytes are left as they are.
        if (const TeamRecord* team = Roster_FindTeamById(FrontEnd_GetUserTeam(u))) {
            uint8_t* lineups = block + kFeLineups + uint32_t(u) * kLineupsSaved * 10;
            for (int l = 0; l < kLineupsSaved; ++l)
                for (int i = 0; i < kRosterLineupSize; ++i)
                    PutU16(lineups + 10 * l + 2 * i, team->lineups[l][i]);
        }
    }
    for (int t = 0; t < kRosterTeamSlots; ++t)
        block[kFeEditPoints + uint32_t(t)] = uint8_t(Team_GetEditPoints(t));
    ZkMem_Copy(block + kFeSettings, &g_GameSettings, sizeof(GameSettings));
    ZkMem_Copy(block + kFeBracket, ShTournamentBracket_GetState(), kTournamentBracketStateSize);
}

void Save_ReadFrontEndState(const uint8_t* block)
{
    FrontEnd_SetGameMode(block[kFeGameMode]);
    FrontEnd_SetCareerPhase(int(GetU16(block + kFeCareerPhase)));
    Season_SetYear(int(GetU16(block + kFeSeasons)));
    FrontEnd_SetReservedA(int(GetU16(block + kFeWordA)));
    FrontEnd_SetReservedB(int(GetU16(block + kFeWordB)));
    FrontEnd_SetPhaseStartFlag(int(GetU16(block + kFeWordC)));
    FrontEnd_SetRecruitSearchDone(int(GetU16(block + kFeRecruitSearch)));
    FrontEnd_SetSpecialGamePlayed(int(GetU16(block + kFeSpecialPlayed)));
    FrontEnd_SetPowerRecruitPending(int(GetU16(block + kFePowerRecruit)));
    FrontEnd_SetTourneyStartPending(int(GetU16(block + kFeTourneyStart)));
    FrontEnd_SetTourneyIndex(int(GetU16(block + kFeTourneyIndex)));
    Tourney_SetScreenWord(int(GetU16(block + kFeTourneyScreen)));
    // The limit keeps the user loop inside the arrays even when the block did not pass through
    // validation.
    const int users = std::min<int>(block[kFeUserCount], kFrontEndUserCount);
    FrontEnd_SetUserCount(users);
    g_SeasonWeek = int32_t(GetU16(block + kFeSeasonWeek));
    Awards_RecordPlayerOfGame(int(GetU16(block + kFePlayerOfGame)));
    Awards_RecordTournamentMvp(int(GetU16(block + kFeTourneyMvp)));
    FrontEnd_SetLegacyWelcomeShown(int(GetU16(block + kFeLegacyWelcome)));
    FrontEnd_SetRecruitWelcomeShown(int(GetU16(block + kFeRecruitWelcome)));
    g_TourneyNoRecord = int32_t(GetU16(block + kFeNoRecord));
    g_PlayInGame.teams[0] = GetS16(block + kFePlayIn + 0);
    g_PlayInGame.teams[1] = GetS16(block + kFePlayIn + 2);
    g_PlayInGame.scores[0] = int32_t(GetU16(block + kFePlayIn + 4)) - 1;
    g_PlayInGame.scores[1] = int32_t(GetU16(block + kFePlayIn + 6)) - 1;
    g_PlayInGame.played = block[kFePlayInPlayed];
    // Not part of the image; it is cleared so that a result waiting from the game before the load
    // is not applied to the restored one.
    g_PlayInGame.resultPending = 0;

    for (int u = 0; u < users; ++u) {
        const uint8_t* r = block + kFeUsers + uint32_t(u) * kFrontEndUserSize;
        // The team has to be set before the lineups below, because they look the team up through
        // FrontEnd_GetUserTeam.
        FrontEnd_SetUserTeam(u, int32_t(GetU32(r + 36)));
        FrontEnd_SetUserCoach(u, int32_t(GetU32(r + 40)));
        FrontEnd_SetUserActionsLeft(u, int32_t(GetU32(r + 44)));
        // Names are taken bounded, whatever the card held.
        char* first = FrontEnd_GetUserFirstName(u);
        char* last = FrontEnd_GetUserLastName(u);
        ZkMem_Copy(first, r, kFrontEndUserNameLength);
        ZkMem_Copy(last, r + 17, kFrontEndUserNameLength);
        first[kFrontEndUserNameLength - 1] = 0;
        last[kFrontEndUserNameLength - 1] = 0;
        ZkMem_Copy(FrontEnd_GetUserRecordA(u), r + 48, kFrontEndUserRecordASize);
        PlaybookHotkeys* keys = FrontEnd_GetUserRecordB(u);
        ZkMem_Copy(keys, r + 88, sizeof(PlaybookHotkeys));
        // The names inside the hotkeys are ended by force before they are passed on as strings,
        // since the copied bytes may lack a terminator.
        keys->playbook[kPlaybookNameLength - 1] = 0;
        for (int s = 0; s < kPlaybookHotkeySlots; ++s) {
            keys->offense[s][kPlaybookNameLength - 1] = 0;
            keys->defense[s][kPlaybookNameLength - 1] = 0;
            Playbook_SetOffensePlayName(keys->playbook, s, keys->offense[s]);
            Playbook_SetDefenseSetName(keys->playbook, s, keys->defense[s]);
        }
        // A team that is not in the roster has no lineups to take them.
        if (TeamRecord* team = Roster_FindTeamById(FrontEnd_GetUserTeam(u))) {
            const uint8_t* lineups = block + kFeLineups + uint32_t(u) * kLineupsSaved * 10;
            for (int l = 0; l < kLineupsSaved; ++l)
                for (int i = 0; i < kRosterLineupSize; ++i)
                    team->lineups[l][i] = uint16_t(GetU16(lineups + 10 * l + 2 * i));
        }
    }
    for (int t = 0; t < kRosterTeamSlots; ++t)
        Team_SetEditPoints(t, block[kFeEditPoints + uint32_t(t)]);
    ZkMem_Copy(&g_GameSettings, block + kFeSettings, sizeof(GameSettings));
    // Values copied raw from the block are brought into range before the rest of the game uses
    // them.
    Settings_ClampOptionWords(&g_GameSettings);
    ZkMem_Copy(ShTournamentBracket_GetState(), block + kFeBracket, kTournamentBracketStateSize);
    // The three checks run after the bracket state and the tournament values have been restored,
    // so they see the loaded state.
    ShTournamentBracket_CheckRestoredState();
    ShTournamentHub_CheckRestoredState();
    ShOpeningRound_CheckRestoredState();
    for (int i = 0; i < 4; ++i)
        *kMenuWords[i] = int32_t(GetU16(block + kFeMenu + 2 * uint32_t(i)));
}

// ---- Custom names ----

uint32_t Save_EncodeNameChar(ZkWChar c)
{
    // Codes run from 0 to 56 and so fit in six bits: A is 1, Z is 26, a is 27 and z is 52. The end
    // of a name has its own code, 56, because 0 stands for characters outside the set.
    if (c >= u'A' && c <= u'Z')
        return uint32_t(c - u'A') + 1;
    if (c >= u'a' && c <= u'z')
        return uint32_t(c - u'a') + 27;
    switch (c) {
    case u'.':
        return 53;
    case u'-':
        return 54;
    case u'\'':
        return 55;
    case 0:
        return 56;
    default:
        return 0;
    }
}

ZkWChar Save_DecodeNameChar(uint32_t code)
{
    // The inverse of Save_EncodeNameChar for codes 1 to 56. Code 0 and codes 57 to 63 become a
    // question mark, so a character that could not be saved shows as one after loading.
    if (code >= 1 && code <= 26)
        return ZkWChar(u'A' + (code - 1));
    if (code >= 27 && code <= 52)
        return ZkWChar(u'a' + (code - 27));
    switch (code) {
    case 53:
        return u'.';
    case 54:
        return u'-';
    case 55:
        return u'\'';
    case 56:
        return 0;
    default:
        return u'?';
    }
}

namespace {

constexpr int kPoolSlotChars = kNamesMaxLength + 1;
constexpr int kPoolChars = kNamesPoolCapacity * kPoolSlotChars;   // 19,992 of the 20,000 saved

void WritePool(const NamePool& pool, uint8_t* bytes)
{
    // The slots are treated as one run of characters, slot after slot, so the reader must use the
    // same slot length. Without slots the pool is written as terminators.
    const ZkWChar* chars = pool.slots ? &pool.slots[0][0] : nullptr;
    for (int i = 0; i < kNamePoolChars; ++i) {
        // The saved characters past the pool's end are unused ones.
        const ZkWChar c = chars && i < kPoolChars ? chars[i] : 0;
        // Four characters share three bytes: the one with i = 3 takes bits 18 to 23. The
        // increasing order also meets the rule of Save_WriteBits about neighbouring fields.
        Save_WriteBits(bytes, kNamePoolBytes, uint32_t(6 * i), 6, Save_EncodeNameChar(c));
    }
}

void ReadPool(NamePool* pool, const uint8_t* bytes)
{
    if (!pool->slots)
        return;
    ZkWChar* chars = &pool->slots[0][0];
    // Stops at the pool's real size; the last 8 of the 20,000 saved characters are padding and
    // have no place in memory.
    for (int i = 0; i < kPoolChars; ++i)
        chars[i] = Save_DecodeNameChar(Save_ReadBits(bytes, kNamePoolBytes, uint32_t(6 * i), 6));
    // Every slot ends inside itself, whatever the card held.
    for (int s = 0; s < kNamesPoolCapacity; ++s)
        pool->slots[s][kNamesMaxLength] = 0;
}

} // namespace

void Save_WriteNamePools(uint8_t* block)
{
    // The counts travel apart from the characters and decide which pool names are valid indices.
    // The first-name pool follows at byte 4 and the last-name pool 15,000 bytes after it.
    PutU16(block, g_FirstNamePool.count);
    PutU16(block + 2, g_LastNamePool.count);
    WritePool(g_FirstNamePool, block + 4);
    WritePool(g_LastNamePool, block + 4 + kNamePoolBytes);
}

void Save_ReadNamePools(const uint8_t* block)
{
    // Limits the counts to the slots that exist, so later searches up to the count stay inside the
    // pool.
    g_FirstNamePool.count = uint16_t(std::min<uint32_t>(GetU16(block), kNamesPoolCapacity));
    g_LastNamePool.count = uint16_t(std::min<uint32_t>(GetU16(block + 2), kNamesPoolCapacity));
    ReadPool(&g_FirstNamePool, block + 4);
    ReadPool(&g_LastNamePool, block + 4 + kNamePoolBytes);
}
