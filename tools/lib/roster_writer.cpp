/*
 * Builds a relocatable roster block in memory, wraps it as a package item and writes it to disk.
 * The block's size for all records is worked out first, then records are copied in and their
 * pointer fields overwritten, and last the texts are appended and the fields waiting for them
 * patched. BlockBuilder holds the growing bytes and the queue of pending texts. Validation
 * failures come back as an empty block, which the package writer takes as the signal to stop.
 */
#include "lib/roster_writer.h"

#include "lib/package_writer.h"

#include <cstddef>
#include <cstring>
#include <fstream>

namespace {

// Copies in host byte order, as PutRecord does, so the stored layout is the in-memory layout of
// the records. The four bytes must already exist.
void Put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

template <class T>
void PutRecord(std::vector<uint8_t>& b, uint32_t at, const T& record)
{
    std::memcpy(&b[at], &record, sizeof(T));
}

// Texts are laid out after all records; their fields are patched then.
struct TextRef {
    // An offset into the block rather than a pointer, because the bytes may be reallocated while
    // texts are appended.
    uint32_t field;
    std::u16string wide;
    std::string narrow;
    bool isWide;
};

// Expects a fixed order of calls: fill the records, queue texts with Wide and Narrow, then call
// PlaceTexts once at the end. A second call would append all the texts again.
class BlockBuilder {
public:
    explicit BlockBuilder(uint32_t recordBytes) : m_bytes(recordBytes, 0) {}

    // The reference is to the vector itself, so it stays usable while the vector grows. References
    // to single bytes would not.
    std::vector<uint8_t>& Bytes() { return m_bytes; }

    void Wide(uint32_t field, const std::optional<std::u16string>& s)
    {
        // A text that is present but empty is still queued and gets a non-null pointer to a lone
        // terminator. Only a missing one becomes null, and that zero is written out because the
        // copied record may have held something else there.
        if (s)
            m_texts.push_back({field, *s, {}, true});
        else
            Put32(m_bytes, field, 0);
    }
    void Narrow(uint32_t field, const std::optional<std::string>& s)
    {
        if (s)
            m_texts.push_back({field, {}, *s, false});
        else
            Put32(m_bytes, field, 0);
    }
    void Pointer(uint32_t field, uint32_t target) { RosterWriter_PutOffset(m_bytes, field, target); }
    void Null(uint32_t field) { Put32(m_bytes, field, 0); }

    void PlaceTexts()
    {
        for (const TextRef& t : m_texts) {
            if (t.isWide) {
                // UTF-16 texts start at even offsets. A narrow text before one can leave the size
                // odd, for example 101, and one zero byte then moves the start to 102.
                if (m_bytes.size() % 2)
                    m_bytes.push_back(0);
                uint32_t at = uint32_t(m_bytes.size());
                for (char16_t c : t.wide) {
                    // The low byte goes first, whatever the host's byte order.
                    m_bytes.push_back(uint8_t(c & 0xFF));
                    m_bytes.push_back(uint8_t(c >> 8));
                }
                m_bytes.push_back(0);
                m_bytes.push_back(0);
                Pointer(t.field, at);
            } else {
                uint32_t at = uint32_t(m_bytes.size());
                m_bytes.insert(m_bytes.end(), t.narrow.begin(), t.narrow.end());
                m_bytes.push_back(0);
                Pointer(t.field, at);
            }
        }
        // Pads the block's end to a multiple of four after the last text.
        while (m_bytes.size() % 4)
            m_bytes.push_back(0);
    }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<TextRef> m_texts;
};

// The record is copied first, and then each pointer field named here is replaced. In the reverse
// order the copy would wipe out the nulls. Players and templates share this path.
void WritePlayer(BlockBuilder& b, uint32_t at, const RosterWriterPlayer& p)
{
    PutRecord(b.Bytes(), at, p.record);
    b.Wide(at + offsetof(PlayerRecord, lastName), p.lastName);
    b.Wide(at + offsetof(PlayerRecord, firstName), p.firstName);
    b.Null(at + offsetof(PlayerRecord, pointer28));
    b.Null(at + offsetof(PlayerRecord, pointer32));
    // A runtime pointer: always stored empty.
    b.Null(at + offsetof(PlayerRecord, gameRecord));
}

bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

void RosterWriter_PutOffset(std::vector<uint8_t>& buffer, uint32_t field, uint32_t target)
{
    // Unsigned wrap-around makes backward references work. A field at 2000 pointing to 500 stores
    // 500 - 2000 + 1, which is -1499 modulo 2^32; adding the field and taking one off gives 500
    // again.
    Put32(buffer, field, target - field + 1);
}

// On success the result is never empty, even for empty lists, because it starts with the
// RosterBlock header. Callers can therefore tell failure by emptiness alone.
std::vector<uint8_t> RosterWriter_BuildBlock(const RosterWriterContent& c, std::string* error)
{
    // The pools are fixed arrays inside the block header, so a longer list would be written over
    // the fields or records behind them.
    if (c.poolCurrent.size() > size_t(kPlayerPoolCapacity) ||
        c.poolSaved.size() > size_t(kPlayerPoolCapacity)) {
        Fail(error, "player pool holds more than 2500 players");
        return {};
    }
    for (uint32_t i : c.poolCurrent)
        if (i >= c.players.size()) {
            Fail(error, "player pool names a player out of range");
            return {};
        }
    for (uint32_t i : c.poolSaved)
        if (i >= c.players.size()) {
            Fail(error, "player pool names a player out of range");
            return {};
        }

    // Each table starts where the one before it ends, in the order arenas, players, templates,
    // teams, dates, texts. Every start is known before anything is written, so a team can point at
    // players and arenas by index arithmetic. A new table has to be added to this chain and to
    // `end`.
    const uint32_t arenasAt = sizeof(RosterBlock);
    const uint32_t playersAt = arenasAt + uint32_t(c.arenas.size() * sizeof(ArenaRecord));
    const uint32_t templatesAt = playersAt + uint32_t(c.players.size() * sizeof(PlayerRecord));
    const uint32_t teamsAt = templatesAt + uint32_t(c.templates.size() * sizeof(PlayerRecord));
    const uint32_t datesAt = teamsAt + uint32_t(c.teams.size() * sizeof(TeamRecord));
    const uint32_t textsAt = datesAt + uint32_t(c.dates.size() * sizeof(SeasonDateRecord));
    const uint32_t end = textsAt + uint32_t(c.texts.size() * sizeof(PlayerTextRecord));
    BlockBuilder b(end);
    std::vector<uint8_t>& bytes = b.Bytes();

    auto array = [&](uint32_t countField, uint32_t pointerField, size_t count, uint32_t at) {
        Put32(bytes, countField, uint32_t(count));
        // An empty table keeps the null pointer from the zeroed block. Its computed start is also
        // the start of whatever comes next, so a pointer there would lead to foreign data.
        if (count)
            b.Pointer(pointerField, at);
    };
    array(offsetof(RosterBlock, playerCount), offsetof(RosterBlock, players), c.players.size(),
          playersAt);
    array(offsetof(RosterBlock, templateCount), offsetof(RosterBlock, templates),
          c.templates.size(), templatesAt);
    array(offsetof(RosterBlock, teamCount), offsetof(RosterBlock, teams), c.teams.size(), teamsAt);
    array(offsetof(RosterBlock, dateCount), offsetof(RosterBlock, dates), c.dates.size(), datesAt);
    array(offsetof(RosterBlock, arenaCount), offsetof(RosterBlock, arenas), c.arenas.size(),
          arenasAt);
    array(offsetof(RosterBlock, textCount), offsetof(RosterBlock, texts), c.texts.size(), textsAt);

    const uint32_t pool = offsetof(RosterBlock, pool);
    Put32(bytes, pool + offsetof(PlayerPool, count), uint32_t(c.poolCurrent.size()));
    Put32(bytes, pool + offsetof(PlayerPool, savedCount), uint32_t(c.poolSaved.size()));
    // Pool slots hold plain player indexes, not self-relative offsets. Slots past the count stay
    // zero, which is also a valid index, so the count decides which slots are in use.
    for (size_t i = 0; i < c.poolCurrent.size(); ++i)
        Put32(bytes, uint32_t(pool + offsetof(PlayerPool, current) + 4 * i), c.poolCurrent[i]);
    for (size_t i = 0; i < c.poolSaved.size(); ++i)
        Put32(bytes, uint32_t(pool + offsetof(PlayerPool, saved) + 4 * i), c.poolSaved[i]);

    for (size_t i = 0; i < c.arenas.size(); ++i) {
        const RosterWriterArena& a = c.arenas[i];
        uint32_t at = uint32_t(arenasAt + i * sizeof(ArenaRecord));
        // Copied before the pointer fields are set, because the copy covers the whole record
        // including those fields.
        PutRecord(bytes, at, a.record);
        b.Wide(at + offsetof(ArenaRecord, name), a.name);
        b.Null(at + offsetof(ArenaRecord, pointer8));
        b.Narrow(at + offsetof(ArenaRecord, stadiumPackage), a.stadiumPackage);
        b.Null(at + offsetof(ArenaRecord, pointer16));
        b.Wide(at + offsetof(ArenaRecord, subtitle), a.subtitle);
        b.Null(at + offsetof(ArenaRecord, pointer24));
    }
    for (size_t i = 0; i < c.players.size(); ++i)
        WritePlayer(b, uint32_t(playersAt + i * sizeof(PlayerRecord)), c.players[i]);
    for (size_t i = 0; i < c.templates.size(); ++i)
        WritePlayer(b, uint32_t(templatesAt + i * sizeof(PlayerRecord)), c.templates[i]);

    for (size_t i = 0; i < c.teams.size(); ++i) {
        const RosterWriterTeam& t = c.teams[i];
        if (t.roster.size() > size_t(kRosterMaxRoster) ||
            t.savedRoster.size() > size_t(kRosterMaxRoster)) {
            Fail(error, "a team lists more than 18 players");
            return {};
        }
        // Only the upper bound is an error. A negative index means no arena and becomes a null
        // pointer further down.
        if (t.arena >= int(c.arenas.size())) {
            Fail(error, "a team names an arena out of range");
            return {};
        }
        uint32_t at = uint32_t(teamsAt + i * sizeof(TeamRecord));
        // A local copy takes the counts from the lists, so whatever counts the caller left in
        // `record` do not reach the block. Both fit in 16 bits after the length check above.
        TeamRecord r = t.record;
        r.rosterCount = uint16_t(t.roster.size());
        r.savedRosterCount = uint16_t(t.savedRoster.size());
        PutRecord(bytes, at, r);
        b.Wide(at + offsetof(TeamRecord, name), t.name);
        b.Wide(at + offsetof(TeamRecord, selectName), t.selectName);
        b.Wide(at + offsetof(TeamRecord, name2), t.name2);
        if (t.arena >= 0)
            b.Pointer(at + offsetof(TeamRecord, arena),
                      uint32_t(arenasAt + t.arena * sizeof(ArenaRecord)));
        else
            b.Null(at + offsetof(TeamRecord, arena));
        b.Null(at + offsetof(TeamRecord, pointer24));
        b.Narrow(at + offsetof(TeamRecord, playbookFile), t.playbookFile);
        auto list = [&](uint32_t field, const std::vector<int>& ids) {
            // Goes through all slots, not just the used ones, so nothing copied from the record
            // survives at the end. A roster of two players gives two pointers and nulls in the
            // rest.
            for (int k = 0; k < kRosterMaxRoster; ++k) {
                uint32_t f = field + 4 * k;
                if (k < int(ids.size()) && ids[k] >= 0 && ids[k] < int(c.players.size()))
                    b.Pointer(f, uint32_t(playersAt + ids[k] * sizeof(PlayerRecord)));
                else
                    b.Null(f);
            }
        };
        // Both lists are checked before `list` runs, because it would turn an index out of range
        // into a null slot instead of an error.
        for (int k : t.roster)
            if (k < 0 || k >= int(c.players.size())) {
                Fail(error, "a team lists a player out of range");
                return {};
            }
        for (int k : t.savedRoster)
            if (k < 0 || k >= int(c.players.size())) {
                Fail(error, "a team lists a player out of range");
                return {};
            }
        list(at + offsetof(TeamRecord, roster), t.roster);
        list(at + offsetof(TeamRecord, savedRoster), t.savedRoster);
        b.Narrow(at + offsetof(TeamRecord, shortName), t.shortName);
        b.Narrow(at + offsetof(TeamRecord, coachFirstName), t.coachFirstName);
        b.Narrow(at + offsetof(TeamRecord, coachLastName), t.coachLastName);
        b.Null(at + offsetof(TeamRecord, pointer208));
    }
    // Dates are copied whole, with no field patched afterwards.
    for (size_t i = 0; i < c.dates.size(); ++i)
        PutRecord(bytes, uint32_t(datesAt + i * sizeof(SeasonDateRecord)), c.dates[i]);
    for (size_t i = 0; i < c.texts.size(); ++i) {
        uint32_t at = uint32_t(textsAt + i * sizeof(PlayerTextRecord));
        Put32(bytes, at, c.texts[i].word0);
        b.Wide(at + offsetof(PlayerTextRecord, text1), c.texts[i].text1);
        b.Wide(at + offsetof(PlayerTextRecord, text2), c.texts[i].text2);
    }
    // Must follow the last Wide or Narrow call, since a text queued later would never be placed
    // and its field would keep the copied value.
    b.PlaceTexts();
    return bytes;
}

uint32_t RosterWriter_BlockOffsetInChunk(const std::vector<uint8_t>& chunk)
{
    // The data field of the first item, which directly follows the chunk header. The chunk has to
    // be long enough to contain it.
    constexpr uint32_t field = sizeof(ZkResChunkHeader) + offsetof(ZkResItem, data);
    uint32_t v;
    std::memcpy(&v, &chunk[field], 4);
    // Undoes the stored form: a field at 40 holding 25 leads to 64.
    return field + v - 1;
}

std::vector<uint8_t> RosterWriter_BuildChunk(const std::vector<uint8_t>& block, const char* itemName)
{
    PackageWriter w;
    PackageWriter_AddItem(&w, ZkRes_FourCC("ROST"), itemName, block.data(), uint32_t(block.size()));
    return w.bytes;
}

bool RosterWriter_WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                             std::string* error)
{
    // Truncation empties an existing file as soon as it is opened. Binary mode keeps bytes equal
    // to a newline from being translated on Windows.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return Fail(error, "cannot create " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        return Fail(error, "cannot write " + path);
    return true;
}

bool RosterWriter_WritePackage(const std::string& path, const RosterWriterContent& content,
                               std::string* error)
{
    std::vector<uint8_t> block = RosterWriter_BuildBlock(content, error);
    // The block is built before the file is opened, so content that fails validation leaves an
    // existing file as it was. The message has been set by then.
    if (block.empty())
        return false;
    return RosterWriter_WriteBytes(path, RosterWriter_BuildChunk(block), error);
}
