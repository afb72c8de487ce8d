/*
 * Turns play and playbook text into structs and serialises those structs into little-endian bytes.
 * A play takes one of two routes: into a member archive wrapped as a data item, or into the record
 * a playbook entry carries inside the chunk body. The parsers append to the caller's vectors, and
 * the builders take the results as plain values, so nothing is shared between calls. Builders grow
 * a byte vector and hold positions as offsets, never as pointers, since each append can move the
 * storage. References in the body are filled in once both the field and its target have a place.
 */
#include "lib/playbook_writer.h"

#include <cstring>
#include <sstream>

#include "Game/core/zkres.h"
#include "Game/data/PlayData.h"
#include "Game/data/Playbook.h"
#include "lib/package_writer.h"

namespace {

// Overwrites four bytes that must already exist; the vector is not grown here. Writing byte by
// byte fixes the order as little-endian and works at odd offsets, which occur in members because
// role scripts are not padded.
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at + 0] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
    out[at + 2] = uint8_t(v >> 16);
    out[at + 3] = uint8_t(v >> 24);
}

void AppendU32(std::vector<uint8_t>& out, uint32_t v)
{
    out.resize(out.size() + 4);
    PutU32(out, out.size() - 4, v);
}

void PutFloat(std::vector<uint8_t>& out, size_t at, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    PutU32(out, at, v);
}

// Rounds the size up to a multiple of four with zero bytes: 13 becomes 16, and 16 stays 16.
void Align4(std::vector<uint8_t>& out) { out.resize((out.size() + 3) & ~size_t(3), 0); }

// A self-relative reference: the target's distance from the field, plus one.
void PutRef(std::vector<uint8_t>& out, size_t field, size_t target)
{
    // The plus one keeps zero free to mean null, so a field that points at itself stores 1. A
    // field at 20 with its target at 100 stores 81. A target before its field gives a negative
    // distance, kept in two's complement.
    PutU32(out, field, uint32_t(int32_t(int64_t(target) - int64_t(field) + 1)));
}

// Returns where the text starts, so the call can be the target argument of PutRef. The append
// finishes before PutRef writes, and PutRef indexes the vector afresh, so a reallocation in
// between does no harm.
size_t AppendString(std::vector<uint8_t>& out, const std::string& s)
{
    const size_t at = out.size();
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
    return at;
}

// The first play of that name wins when names repeat. The result points into the caller's vector
// and is null for an unknown name.
const PlaySource* FindPlay(const std::vector<PlaySource>& plays, const std::string& name)
{
    for (const PlaySource& p : plays)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Dropping the carriage return as well lets text with CRLF line ends parse like text with plain
// LF.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Parts between two separators may be empty, but a separator at the very end adds no part: "a||b"
// gives three parts and "a|" gives one. Callers therefore check the number of parts before they
// index.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        parts.push_back(Trim(part));
    return parts;
}

bool Number(const std::string& s, double* out)
{
    // Without this test an empty text would pass as a number, because strtod would stop at once on
    // the closing NUL.
    if (s.empty())
        return false;
    char* end = nullptr;
    *out = std::strtod(s.c_str(), &end);
    // The whole text has to be consumed, so "0.5" passes and "0.5x" is refused.
    return end && *end == 0;
}

std::string Keyword(const std::string& line, std::string* rest)
{
    const size_t space = line.find(' ');
    *rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
    return line.substr(0, space);
}

// Returns false in every case, so that a parser can report and leave in one statement. A null
// error pointer just drops the message.
bool Fail(std::string* error, int line, const std::string& why)
{
    if (error)
        *error = "line " + std::to_string(line) + ": " + why;
    return false;
}

} // namespace

std::vector<uint8_t> PlayWriter_BuildMember(const PlaySource& play)
{
    // The header starts as zeros and its five words go to bytes 4 to 23; the first four bytes stay
    // zero.
    std::vector<uint8_t> data(kPlayHeaderSize, 0);
    for (int w = 0; w < 5; ++w)
        PutU32(data, 4 + 4 * size_t(w), play.header[w]);
    AppendU32(data, uint32_t(play.roles.size()));
    for (const std::string& role : play.roles) {
        // The stored length counts the closing NUL, so a script of 7 characters is stored as 8.
        AppendU32(data, uint32_t(role.size() + 1));
        AppendString(data, role);
    }
    if (!play.branches.empty()) {
        AppendU32(data, 0x48435242u);   // "BRCH"
        // The size covers the count word and the records, not the tag or itself: two branches give
        // 4 + 32 = 36. A play without branches gets no section at all.
        AppendU32(data, uint32_t(4 + 16 * play.branches.size()));
        AppendU32(data, uint32_t(play.branches.size()));
        for (const PlaySource::Branch& b : play.branches) {
            AppendU32(data, b.key);
            AppendU32(data, b.value);
            AppendU32(data, b.kind);
            AppendU32(data, b.argument);
        }
    }
    return data;
}

std::vector<uint8_t> PlayWriter_BuildArchive(const std::vector<PlaySource>& plays)
{
    std::vector<uint8_t> out;
    for (const PlaySource& p : plays) {
        const std::vector<uint8_t> member = PlayWriter_BuildMember(p);
        AppendString(out, p.name + ".kpl");
        // The archive has no member count or index. This size is what leads from one member to the
        // next, so it must match the bytes that follow exactly.
        AppendU32(out, uint32_t(member.size()));
        out.insert(out.end(), member.begin(), member.end());
    }
    return out;
}

// Lays out the chunk header, the entry array, a record and diagram block per entry, and then the
// texts. The entry array has a fixed place at the front, so an entry's offset follows from its
// index alone. Branches are not part of this layout; they go only into the member archive.
std::vector<uint8_t> PlaybookWriter_BuildBody(const PlaybookSource& book,
                                              const std::vector<PlaySource>& plays)
{
    const size_t n = book.entries.size();
    std::vector<uint8_t> out(sizeof(PlaybookChunk) + n * sizeof(PlayEntry), 0);
    PutFloat(out, offsetof(PlaybookChunk, crashBoards), book.crashBoards);
    PutFloat(out, offsetof(PlaybookChunk, gameTempo), book.gameTempo);
    PutFloat(out, offsetof(PlaybookChunk, fastBreak), book.fastBreak);
    PutU32(out, offsetof(PlaybookChunk, count), uint32_t(n));

    // The play records and the diagram blocks, then the texts.
    std::vector<size_t> records(n), diagrams(n);
    for (size_t i = 0; i < n; ++i) {
        Align4(out);
        records[i] = out.size();
        out.resize(out.size() + sizeof(PlayDefinition), 0);
        // An entry whose play is not in the list keeps a zeroed record: header words zero and role
        // references null. Its name is still written below.
        if (const PlaySource* p = FindPlay(plays, book.entries[i].play))
            for (int w = 0; w < 5; ++w)
                PutU32(out, records[i] + 4 + 4 * size_t(w), p->header[w]);
        diagrams[i] = out.size();
        out.push_back(1);
        out.resize(out.size() + 3, 0);
    }
    PutRef(out, offsetof(PlaybookChunk, name), AppendString(out, book.name));
    for (size_t i = 0; i < n; ++i) {
        const size_t entry = sizeof(PlaybookChunk) + i * sizeof(PlayEntry);
        const PlaybookEntrySource& e = book.entries[i];
        // The play name is stored twice per entry, once for the entry and once for its play
        // record. Entries that name the same play share neither records nor texts.
        PutRef(out, entry + offsetof(PlayEntry, name), AppendString(out, e.play));
        PutFloat(out, entry + offsetof(PlayEntry, weight), e.weight);
        PutRef(out, entry + offsetof(PlayEntry, play), records[i]);
        PutRef(out, entry + offsetof(PlayEntry, diagram), diagrams[i]);
        PutRef(out, records[i] + offsetof(PlayDefinition, name), AppendString(out, e.play));
        if (const PlaySource* p = FindPlay(plays, e.play)) {
            // The record has a fixed number of role fields, so further roles are left out here
            // rather than written over what follows. Fields without a role stay zero, which reads
            // as null.
            for (size_t r = 0; r < p->roles.size() && r < kPlayRoleCount; ++r)
                PutRef(out, records[i] + offsetof(PlayDefinition, roles) + 4 * r,
                       AppendString(out, p->roles[r]));
        }
    }
    Align4(out);
    return out;
}

std::vector<uint8_t> PlaybookWriter_BuildPackage(const PlaybookSource& book,
                                                 const std::vector<PlaySource>& plays)
{
    const std::vector<uint8_t> body = PlaybookWriter_BuildBody(book, plays);
    PackageWriter w;
    PackageWriter_AddItem(&w, kPlaybookChunkType, kPlaybookItemName, body.data(), uint32_t(body.size()));
    return w.bytes;
}

std::vector<uint8_t> PlayWriter_BuildPackage(const std::vector<PlaySource>& plays)
{
    const std::vector<uint8_t> archive = PlayWriter_BuildArchive(plays);
    PackageWriter w;
    PackageWriter_AddData(&w, "plays", archive.data(), uint32_t(archive.size()));
    return w.bytes;
}

// A small state machine in which `open` is the play being filled, or null between plays. On
// failure the plays read so far, including an unfinished one, remain in `out`.
bool PlayWriter_ParsePlays(const std::string& text, std::vector<PlaySource>* out, std::string* error)
{
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    PlaySource* open = nullptr;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        std::string rest;
        const std::string key = Keyword(line, &rest);
        if (key == "play") {
            if (open)
                return Fail(error, number, "'play' inside a play");
            if (rest.empty())
                return Fail(error, number, "a play needs a name");
            out->push_back({});
            // This pointer into the vector stays valid because a new play is pushed only while
            // none is open, so no push_back can move the element being filled.
            open = &out->back();
            open->name = rest;
            continue;
        }
        if (!open)
            return Fail(error, number, "'" + key + "' outside a play");
        if (key == "end") {
            open = nullptr;
        } else if (key == "header") {
            std::istringstream words(rest);
            for (uint32_t& w : open->header)
                if (!(words >> w))
                    return Fail(error, number, "a header has five words");
        } else if (key == "role") {
            std::string script;
            for (char c : rest)
                if (c != ' ' && c != '\t')
                    script += c;
            // The test comes before the push, so the fifth role is accepted and the sixth is
            // refused.
            if (open->roles.size() >= size_t(kPlayRoleCount))
                return Fail(error, number, "a play has at most five roles");
            open->roles.push_back(script);
        } else if (key == "branch") {
            std::istringstream words(rest);
            PlaySource::Branch b{};
            if (!(words >> b.key >> b.value >> b.kind >> b.argument))
                return Fail(error, number, "a branch has four words");
            open->branches.push_back(b);
        } else {
            return Fail(error, number, "unknown line '" + key + "'");
        }
    }
    if (open)
        return Fail(error, number, "the play '" + open->name + "' has no end");
    return true;
}

// Works like the play parser, with `open` as the current playbook. Lines of kind "teams" belong
// between playbooks, while "entry" and "end" need an open one.
bool PlaybookWriter_ParsePlaybooks(const std::string& text, std::vector<PlaybookSource>* books,
                                   PlaybookTeamsSource* teams, std::string* error)
{
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    PlaybookSource* open = nullptr;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        std::string rest;
        const std::string key = Keyword(line, &rest);
        if (key == "playbook") {
            std::istringstream words(rest);
            PlaybookSource b;
            // File and name are read as single words, so neither can contain spaces. Play names in
            // entries can, because those lines are split at the bar.
            if (open || !(words >> b.file >> b.name >> b.crashBoards >> b.gameTempo >> b.fastBreak))
                return Fail(error, number, "playbook FILE NAME CRASH TEMPO FASTBREAK");
            books->push_back(b);
            open = &books->back();
        } else if (key == "entry") {
            const std::vector<std::string> parts = Split(rest, '|');
            double weight = 0;
            // The order of the tests matters: the part count is checked before parts[0] and
            // parts[1] are touched. "Pick Roll | 0.5" gives the play "Pick Roll" with weight 0.5.
            if (!open || parts.size() != 2 || parts[0].empty() || !Number(parts[1], &weight))
                return Fail(error, number, "entry PLAY | WEIGHT inside a playbook");
            open->entries.push_back({parts[0], float(weight)});
        } else if (key == "end") {
            if (!open)
                return Fail(error, number, "'end' outside a playbook");
            open = nullptr;
        } else if (key == "teams") {
            const std::vector<std::string> parts = Split(rest, '|');
            if (open || parts.size() < 2)
                return Fail(error, number, "teams WEIGHTS | PLAY | PLAY ...");
            std::istringstream words(parts[0]);
            float w;
            while (words >> w)
                teams->weights.push_back(w);
            teams->plays.assign(parts.begin() + 1, parts.end());
            // Spare plays are allowed but spare weights are not: two weights with three plays
            // pass, two weights with one play fail.
            if (teams->weights.empty() || teams->weights.size() > teams->plays.size())
                return Fail(error, number, "teams: one play at least for every weight");
        } else {
            return Fail(error, number, "unknown line '" + key + "'");
        }
    }
    if (open)
        return Fail(error, number, "the playbook '" + open->name + "' has no end");
    return true;
}
