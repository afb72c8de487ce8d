// mkfuzzseeds: writes the seed corpus of every fuzz target, one valid input
// of each kind (and a few variants), with the project's own writers and
// encoders, into one folder per target.
//
//   mkfuzzseeds <output folder>
//
// The committed seeds under tests/fuzz/corpus/ were made with it; run it
// again when a format changes.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/Career.h"
#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/audio/Music.h"
#include "Game/career_screens/ShTournamentBracket.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/Input.h"
#include "Game/core/zkchecksum.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/SaveImage.h"
#include "Game/online/GameOnline.h"
#include "Game/screens/FrontEndState.h"
#include "Platform/ee/ee_memory.h"
#include "Platform/ee/ee_thread.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"
#include "lib/coach_data_writer.h"
#include "lib/shell_writer.h"
#include "lib/sliders_writer.h"
#include "lib/director_writer.h"
#include "lib/gamedat_writer.h"
#include "lib/gs_packet_seeds.h"
#include "lib/kanim_writer.h"
#include "lib/music_writer.h"
#include "Game/data/TeamColors.h"
#include "lib/package_writer.h"
#include "lib/font_writer.h"
#include "lib/scene_sample.h"
#include "lib/scene_writer.h"
#include "lib/sound_writer.h"
#include "lib/speech_writer.h"
#include "lib/crowd_writer.h"
#include "lib/stadium_writer.h"
#include "lib/teamcolors_writer.h"
#include "lib/texture_writer.h"
#include "lib/playbook_writer.h"
#include "lib/roster_writer.h"
#include "lib/save_sample.h"
#include "lib/schedule_writer.h"
#include "lib/zkhostdir.h"
#include "lib/zklz_encode.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

fs::path g_out;
bool g_failed = false;

void Save(const std::string& target, const std::string& name, const Bytes& bytes)
{
    fs::path dir = g_out / target;
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "mkfuzzseeds: cannot write %s/%s\n", target.c_str(), name.c_str());
        g_failed = true;
    }
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

void Put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// Parts of one input, each but the last after its 4-byte length (the fuzz
// targets' SplitParts reads them so).
Bytes Join(const std::vector<Bytes>& parts)
{
    Bytes out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i + 1 < parts.size())
            Put32(out, uint32_t(parts[i].size()));
        out.insert(out.end(), parts[i].begin(), parts[i].end());
    }
    return out;
}

// Words with repeats broken by a stretch of counting bytes.
Bytes Sample(size_t n)
{
    static const char* kWords[] = {"court ", "ball ", "player ", "team ", "foul ", "rebound "};
    Bytes out;
    for (size_t i = 0; out.size() < n; ++i) {
        if (i % 17 == 16)
            for (int k = 0; k < 40 && out.size() < n; ++k)
                out.push_back(uint8_t(i * 7 + k));
        else
            for (const char* w = kWords[(i * 5) % 6]; *w && out.size() < n; ++w)
                out.push_back(uint8_t(*w));
    }
    return out;
}

// ---- Packed data ----

void WriteLz()
{
    const size_t sizes[] = {0, 1, 300, 5000};
    for (size_t n : sizes) {
        Bytes plain = Sample(n);
        Bytes packed = ZkLzEncode_Pack(plain.data(), plain.size());
        // Destination size (in 16-byte units), the container's 32-byte
        // header with a table of two words, the table, the block.
        uint32_t units = uint32_t((n + 15) / 16);
        Bytes in{uint8_t(units), uint8_t(units >> 8)};
        Bytes header(32, 0);
        header[12] = 2;
        in.insert(in.end(), header.begin(), header.end());
        Put32(in, uint32_t(n));
        Put32(in, 0);
        in.insert(in.end(), packed.begin(), packed.end());
        Save("lz", "seed-" + std::to_string(n), in);
    }
    // Codes laid out one by one: literals, a match, a run and the end.
    ZkLzWriter w;
    ZkLzWriter_Init(&w);
    for (uint8_t c : Text("abcabc"))
        ZkLzWriter_Literal(&w, c);
    ZkLzWriter_Match(&w, 3, 5);
    ZkLzWriter_Run(&w, 300);
    ZkLzWriter_End(&w);
    Bytes block = ZkLzWriter_Finish(&w);
    Bytes in{32, 0};
    in.insert(in.end(), 32, 0);
    in.insert(in.end(), block.begin(), block.end());
    Save("lz", "seed-codes", in);
}

// ---- Animation packages ----

// A clip of F key frames turning every joint a little more each frame, its
// root walking forward, with a few markers.
KAnimClip SeedClip(int frames, uint32_t flags, uint32_t properties)
{
    KAnimClip c;
    c.framesPerSecond = 30.0f;
    c.flags = flags;
    c.properties = properties;
    for (int i = 0; i < frames; ++i) {
        for (int j = 0; j < kPlayerJointCount; ++j) {
            const float half = float((i + 1) * (j + 1) * 120) * 3.14159265f / 65536.0f;
            c.rotations.push_back({std::cos(half), std::sin(half), 0.0f, 0.0f});
        }
        c.root.push_back({0.0f, 1.0f, 5.0f * float(i), 32 * i});
    }
    c.markers = {{0.0f, 17}, {0.1f, 8}, {0.2f, 4}, {0.3f, 19}, {0.4f, 20}, {0.5f, 56}};
    return c;
}

void WriteKAnim()
{
    KAnimWriter w;
    KAnimWriter_AddSingle(&w, KAnimWriter_IdOf(80), SeedClip(2, kKAnimLoops, 0));
    KAnimWriter_AddSingle(&w, KAnimWriter_IdOf(1), SeedClip(20, 0, 0x400));
    KAnimClip ball = SeedClip(10, kKAnimLoops | kKAnimMirrored, 0x1000);
    ball.ballTrack.assign(10, KAnimBallKey{{1.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 90.0f, 20.0f});
    KAnimWriter_AddSingle(&w, KAnimWriter_IdOf(2), ball);
    KAnimWriter_AddDouble(&w, KAnimWriter_IdOf(3), SeedClip(5, 0, 0), SeedClip(6, kKAnimCarriesYaw, 0));
    KAnimWriter_AddPair(&w, KAnimWriter_IdOf(5), SeedClip(4, 0, 0), SeedClip(4, 0, 0));
    KAnimBodies b;
    std::string error;
    if (!KAnimWriter_BuildBodies(w, &b, &error)) {
        std::fprintf(stderr, "mkfuzzseeds: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    Save("kanim", "seed-set", Join({b.fat, b.hdr, b.dat}));
    // Only the standing animation.
    KAnimWriter one;
    KAnimWriter_AddSingle(&one, KAnimWriter_IdOf(80), SeedClip(3, 0, 0));
    KAnimWriter_BuildBodies(one, &b, &error);
    Save("kanim", "seed-stand", Join({b.fat, b.hdr, b.dat}));
}

// ---- game.dat ----

void WriteArchive()
{
    Bytes a = Sample(3000), b = Sample(40000), c = Text("stand-in\n");
    GameDatWriter w;
    GameDatWriter_AddStored(&w, "global.iff", c.data(), c.size());
    GameDatWriter_AddCompressed(&w, "data/big.bin", b.data(), b.size());
    GameDatWriter_AddStored(&w, "data/sub/small.txt", a.data(), 100);
    GameDatWriter_AddCompressed(&w, "Names.txt", a.data(), a.size());
    GameDatWriter_AddDirectory(&w, "empty");
    GameDatItem gone;
    gone.path = "data/missing.bin";
    gone.missing = true;
    GameDatWriter_AddItem(&w, gone);
    Save("archive", "seed-mixed", GameDatWriter_Build(&w));

    GameDatWriter stored;
    GameDatWriter_AddStored(&stored, "a.txt", c.data(), c.size());
    GameDatWriter_AddStored(&stored, "b/c.txt", a.data(), a.size());
    Save("archive", "seed-stored", GameDatWriter_Build(&stored));

    // Entries in files beside the archive: the fuzz target serves its input
    // for every other name, so the stream follows the archive itself.
    GameDatWriter sep;
    GameDatWriter_AddSeparate(&sep, "side.bin", 64, false);
    GameDatWriter_AddSeparate(&sep, "side.lz", uint32_t(a.size()), true);
    Save("archive", "seed-separate", GameDatWriter_Build(&sep));
}

// ---- Packages ----

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

RosterWriterContent SmallRoster()
{
    RosterWriterContent c;
    for (int a = 0; a < 2; ++a) {
        RosterWriterArena r;
        r.record.id = uint16_t(200 + a);
        r.record.available = 1;
        r.name = Wide("Arena " + std::to_string(a));
        r.subtitle = Wide("Hall");
        r.stadiumPackage = "s" + std::to_string(200 + a);
        c.arenas.push_back(r);
    }
    RosterWriterText t;
    t.text1 = Wide("Town");
    t.text2 = Wide("School");
    c.texts.push_back(t);
    const int perTeam = 5;
    for (int team = 0; team < 3; ++team) {
        RosterWriterTeam w;
        w.record.id = team;
        w.record.conference = uint8_t(team);
        w.record.offenseWeight = 50;
        w.name = Wide("Team " + std::to_string(team));
        w.selectName = Wide("Select " + std::to_string(team));
        w.name2 = Wide("Nick");
        w.arena = team % 2;
        w.playbookFile = "pb00" + std::to_string(team) + ".iff";
        w.shortName = "T" + std::to_string(team);
        w.coachFirstName = "Coach";
        w.coachLastName = "Number";
        for (int k = 0; k < perTeam; ++k) {
            int id = team * perTeam + k;
            RosterWriterPlayer p;
            p.record.id = uint16_t(id);
            p.record.height = uint16_t(70 + k);
            p.record.jersey = uint8_t(k + 1);
            p.record.position = int8_t(k);
            p.firstName = Wide("First" + std::to_string(id));
            p.lastName = Wide("Last" + std::to_string(id));
            c.players.push_back(p);
            w.roster.push_back(id);
        }
        w.savedRoster = w.roster;
        for (int l = 0; l < kRosterLineupCount; ++l)
            for (int s = 0; s < kRosterLineupSize; ++s)
                w.record.lineups[l][s] = w.record.savedLineups[l][s] = uint16_t(team * perTeam + s);
        c.teams.push_back(w);
    }
    RosterWriterPlayer created;
    created.record.id = uint16_t(kRosterCreatedFirstId);
    c.players.push_back(created);
    for (int k = 0; k < 2; ++k) {
        RosterWriterPlayer p;
        p.record.position = int8_t(k);
        c.templates.push_back(p);
    }
    c.dates.push_back({1, 0, 1, 11, 20, 3, {0, 0}});
    c.poolCurrent = {1, 2};
    c.poolSaved = {3};
    return c;
}

void WritePackages()
{
    PackageWriter data;
    PackageWriter_AddData(&data, "version", "data set 1", 11);
    PackageWriter_AddData(&data, "item0", "top of the heap", 16, true);
    Save("package", "seed-data", Join({data.bytes, {}, {}}));

    // The team colours and another colour table, beside a data item.
    PackageWriter colors;
    std::vector<ColorTableEntry> entries;
    for (int i = 0; i < 2 * kTeamColorEntriesPerTeam; ++i)
        entries.push_back({uint8_t(i * 3), uint8_t(i), uint8_t(255 - i), uint8_t(i * 5)});
    Bytes table;
    ColorTableWriter_Build(entries, &table);
    PackageWriter_AddItem(&colors, ZkRes_FourCC("CTBL"), "teamcolors", table.data(), uint32_t(table.size()));
    Bytes profile;
    ColorTableWriter_Build({{255, 1, 2, 3}, {128, 4, 5, 6}}, &profile);
    PackageWriter_AddItem(&colors, ZkRes_FourCC("CTBL"), "profilecolors", profile.data(), uint32_t(profile.size()));
    PackageWriter_AddData(&colors, "version", "data set 1", 11);
    Save("package", "seed-colors", Join({colors.bytes, {}, {}}));

    std::string error;
    Bytes block = RosterWriter_BuildBlock(SmallRoster(), &error);
    if (block.empty()) {
        std::fprintf(stderr, "mkfuzzseeds: roster: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    Bytes chunk = RosterWriter_BuildChunk(block);
    Bytes roster = chunk;
    PackageWriter tail;
    PackageWriter_AddData(&tail, "motd", "hello", 6);
    roster.insert(roster.end(), tail.bytes.begin(), tail.bytes.end());
    Save("package", "seed-roster", Join({roster, {}, {}}));

    // Items with the keep flag stay allocated when their package unloads.
    PackageWriter kept;
    PackageWriter_AddItem(&kept, ZkRes_FourCC("DATA"), "kept", "stays", 6, kZkResItemKeep);
    PackageWriter_AddData(&kept, "version", "data set 1", 11);
    Save("package", "seed-kept-data", Join({kept.bytes, {}, {}}));
    Bytes keptRoster = chunk;
    keptRoster[sizeof(ZkResChunkHeader) + offsetof(ZkResItem, flags)] = uint8_t(kZkResItemKeep);
    Save("package", "seed-kept-roster", Join({keptRoster, {}, {}}));

    std::vector<PackageStreamItem> items;
    for (int i = 0; i < 4; ++i) {
        PackageStreamItem it;
        it.type = ZkRes_FourCC(i % 2 ? "DATh" : "DATA");
        it.name = "item" + std::to_string(i);
        it.data = Sample(40 + 30 * size_t(i));
        it.flags = 0;
        items.push_back(it);
    }
    for (bool sorted : {false, true}) {
        PackageWriter pkg;
        Bytes itemFile;
        if (!PackageWriter_BuildStreamed(items, "items.dat", 0, sorted, &pkg, &itemFile, &error)) {
            std::fprintf(stderr, "mkfuzzseeds: streamed package: %s\n", error.c_str());
            g_failed = true;
            return;
        }
        PackageWriter_AddData(&pkg, "resident", "kept", 5);
        Save("package", sorted ? "seed-streamed-sorted" : "seed-streamed", Join({pkg.bytes, itemFile, {}}));
    }
}

// ---- Playbooks and the play data ----

// Plays in the role-script language, with every diagram command once and
// branches of both kinds.
const char kSeedPlays[] = R"(
play Flex
header 3 0 0 0 0
role 01 00 09 11 06 000 018 000 02   01 06 -10 020 000 02   01 06 -14 026 000 02 04
role 01 06 -14 030 000 02            01 00 09 11 06 -10 024 000 02   01 06 -04 036 000 02 04
role 01 06 014 030 000 02            01 06 010 030 000 02 04
role 01 06 -06 040 000 02            01 05 60 006 040 000 02 04
role 01 06 006 040 000 02            01 15 02 00 -06 040 000 45 -12 036 000 02 04
end

play Weave
header 2 256 0 0 0
role 03 00 11 01 00 09 11 07 000000000 010 020 00000 02   01 08 -10 020 00000 02 04
role 01 09 0 012 030 000000 02       01 10 0 11 0 -12 030 000 02 04
role 01 12 0000 014 030 000 02       01 13 0000 02 00 004 040 000 00 008 042 000 02 04
role 01 14 0000 01 00 000 030 000 02 01 17 01 50 002 020 000 18 000 20 0000 02 04
role 01 22 0 23 0 010 010 000000 02  01 24 0 -10 010 000000 19 000 02 0
branch 1 2 1 3
branch 2 4 0 0
branch 1 5 1 4
end

play Swing
header 1 0 0 0 0
role 01 00 09 11 06 000 018 000 02 04
role 01 06 -14 030 000 02 04
end
)";

PlaybookSource SeedBook(const std::string& name, const std::vector<PlaybookEntrySource>& entries)
{
    PlaybookSource b;
    b.file = "pb00.iff";
    b.name = name;
    b.entries = entries;
    return b;
}

void WritePlaybooks()
{
    std::vector<PlaySource> plays;
    std::string error;
    if (!PlayWriter_ParsePlays(kSeedPlays, &plays, &error)) {
        std::fprintf(stderr, "mkfuzzseeds: plays: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    const Bytes playData = PlayWriter_BuildPackage(plays);
    // A team playbook bound to the play data: plays it has, one it has not
    // (which keeps its own record) and a name that only begins like one.
    const Bytes book = PlaybookWriter_BuildPackage(
        SeedBook("Playbook 0", {{"Swing", 10}, {"Flex", 30}, {"Weave Fast", 20}, {"Horns", 30}, {"Zig", 5}}),
        plays);
    Save("package", "seed-playbook", Join({book, {}, playData}));
    // A street playbook, beside a roster in one package, and the play data
    // with one play only.
    Bytes street = PlaybookWriter_BuildPackage(SeedBook("3on3", {{"3on3 Iso 1", 30}, {"Flex", 20}}), plays);
    PackageWriter tail;
    PackageWriter_AddData(&tail, "motd", "hello", 6);
    street.insert(street.end(), tail.bytes.begin(), tail.bytes.end());
    Save("package", "seed-playbook-street", Join({street, {}, PlayWriter_BuildPackage({plays[0]})}));
    // The play data as the package too: its archive read as the roster's,
    // the playbooks' and the play data's first item.
    Save("package", "seed-playdata", Join({playData, {}, playData}));
}

// ---- Set-play scripts ----

// Plays in the set-play language: every opcode and settings code, branches
// that hold, do not hold and go past the play, a repeat play, missing roles.
const char kSeedSetPlays[] = R"(
play Every Command
header 3 0 0 0 2
role 03 00 01 02 50 03 40 04 -1 05 65 06 30 08 11 01 00 09 07 11 05 00 000 018 000 06 -04 020 000 07 -10 022 000 010 022 000 50 02 01 00 10 11 08 004 030 000 -1 09 2 -14 030 000 010 02 01 00 11 10 2 11 0 000 026 000 02 04
role 01 00 10 11 12 1 020 004 024 000 13 1 020 02 00 -08 032 000 50 -04 038 000 02 01 00 09 11 14 1 010 01 00 012 034 000 15 02 00 010 032 000 00 004 040 000 02 01 00 11 16 02 04
role 01 00 11 17 02 50 002 020 000 00 006 030 000 18 010 02 01 00 11 19 050 20 1 030 02 01 00 11 21 22 1 02 04
role 01 00 11 23 1 020 010 030 000 24 1 -10 034 000 010 02 01 00 11 25 26 00 02 04
role 01 00 11 06 006 040 000 02 01 00 11 06 004 042 000 02 04
branch 1 3 1 0
branch 2 9 1 1
branch 3 1 0 0
end

play Repeat
header 2 256 0 0 1
role 01 00 09 11 06 000 018 000 02 01 00 10 11 22 2 02 04
role 01 00 10 11 06 -16 028 000 02 01 00 09 11 21 02 04
role 01 00 11 06 016 028 000 02 01 00 11 06 010 032 000 02
end

play Two Roles
header 4 2 0 0 3
role 01 00 09 11 06 000 020 000 15 02 00 -06 030 000 00 -02 040 000 02 04
role -
role 01 00 10 11 06 012 030 000 02 04
end
)";

// The parts of a play input: five scripts, the header, the branch records.
Bytes SetPlayInput(const PlaySource& play, uint8_t mirror, uint8_t user, uint8_t owned, uint8_t frames)
{
    std::vector<Bytes> parts;
    for (int r = 0; r < 5; ++r) {
        const bool has = size_t(r) < play.roles.size() && play.roles[size_t(r)] != "-";
        parts.push_back(has ? Text(play.roles[size_t(r)]) : Bytes{});
    }
    parts.push_back({uint8_t(play.header[0]), uint8_t(play.header[1]), uint8_t(play.header[1] >> 8),
                     uint8_t(play.header[4]), mirror, user, owned, frames});
    Bytes branches;
    for (const PlaySource::Branch& b : play.branches) {
        Put32(branches, b.key);
        Put32(branches, b.value);
        Put32(branches, b.kind);
        Put32(branches, b.argument);
    }
    parts.push_back(branches);
    return Join(parts);
}

void WriteSetPlays()
{
    std::vector<PlaySource> plays;
    std::string error;
    if (!PlayWriter_ParsePlays(kSeedSetPlays, &plays, &error) || plays.size() != 3) {
        std::fprintf(stderr, "mkfuzzseeds: set plays: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    Save("plays", "seed-every-command", SetPlayInput(plays[0], 0, 0, 0, 90));
    Save("plays", "seed-mirrored-user-owned", SetPlayInput(plays[0], 1, 2, 0x09, 120));
    Save("plays", "seed-repeat", SetPlayInput(plays[1], 0, 0, 0, 200));
    Save("plays", "seed-missing-roles", SetPlayInput(plays[2], 1, 1, 0x01, 60));
    PlaySource hostile = plays[0];
    hostile.roles[3] = "01001106006040000271104";
    Save("plays", "seed-refused", SetPlayInput(hostile, 0, 0, 0, 10));
}

// ---- Texts ----

void WriteIni()
{
    Save("ini", "seed-game", Text("; settings\n[Game]\nFrames = 600\nSpeed=1.5\nName = court one\n"
                                  "\n[Audio]\n  Volume = -3\nMusic=0x10\nEmpty =\n"));
    Save("ini", "seed-crlf", Text("[A]\r\nx=1\r\ny = 2.25\r\n[B]\r\nx=abc=def\r\n"));
    // A line longer than the reader's line buffer goes on as the next line.
    Save("ini", "seed-long-line",
         Text("[Long]\nkey = " + std::string(1100, 'v') + "\nafter = 7\n-123456789012345678901 = 1\n"));
}

void WriteNames()
{
    // Last names first, then first names; a line beginning with a comma ends a section.
    Save("names", "seed-names", Text("1,Ashbury,1,W,\n5,Ashcott,2,W,\n3,Ashfield,4,B,\n,,,,\n"
                                     "2,Aaron,10,A,\n4,Brook,11,H,\n0,Carl,12,D,\n,,,,\n"));
    Save("names", "seed-crlf", Text("7,Long Name Beyond Sixteen,3,I,\r\n,\r\n1,Al,1,W,\r\n"));
}

// A small schedule: teams 3 and 12 meet twice, team 3 also meets team 250.
ScheduleTeams SmallSchedule()
{
    ScheduleTeams teams(kScheduleTeamCount);
    teams[3] = {{12, true, 1, 2, 19}, {250, false, 3, 6, 14}, {12, false, 8, 3, 19}};
    teams[12] = {{3, false, 1, 2, 19}, {3, true, 8, 3, 19}};
    teams[250] = {{3, true, 3, 6, 14}};
    return teams;
}

void WriteSchedule()
{
    // The default calendar over conferences of ten neighbouring teams.
    std::vector<ScheduleSlot> slots;
    for (int w = 0; w < 6; ++w) {
        slots.push_back({false, w, 2, 19, w * 54});
        slots.push_back({false, w, 6, 14, w * 54 + 27});
    }
    for (int w = 7; w < 15; ++w) {
        slots.push_back({true, w, 3, 19, 0});
        slots.push_back({true, w, 6, 14, 0});
    }
    std::vector<int> conferences;
    for (int t = 0; t < kScheduleTeamCount; ++t)
        conferences.push_back(t / 10);
    Save("schedule", "seed-season", ScheduleWriter_Encode(ScheduleWriter_Build(slots, conferences)));
    Save("schedule", "seed-small", ScheduleWriter_Encode(SmallSchedule()));

    // Entries the lists must refuse or cannot hold: a third game against one
    // opponent, an opponent beyond the teams, day 7, more than 33 games, and
    // two games on one day in the opening week.
    ScheduleTeams bad(kScheduleTeamCount);
    for (int i = 0; i < 3; ++i)
        bad[0].push_back({5, true, i, 2, 19});
    bad[1] = {{326, true, 0, 2, 19}, {-400, true, 0, 3, 19}, {2, true, 0, 7, 19}, {1, true, 0, 4, 19}};
    for (int i = 0; i < 40; ++i)
        bad[2].push_back({3 + i, i % 2 == 0, i / 2, (i % 2) * 3, 19});
    bad[4] = {{6, true, 0, 1, 19}, {7, true, 0, 1, 20}};
    bad[6] = {{4, false, 0, 1, 19}};
    bad[7] = {{4, false, 0, 1, 20}};
    Save("schedule", "seed-refused", ScheduleWriter_Encode(bad));
    Bytes cut = ScheduleWriter_Encode(SmallSchedule());
    cut.resize(cut.size() / 2);
    Save("schedule", "seed-cut", cut);
}

void WriteCoaches()
{
    // The first byte: even pads or cuts the rest to the file's size, odd
    // takes it as it stands.
    auto seed = [](uint8_t mode, const std::vector<CoachDataRow>& rows) {
        Bytes b{mode};
        const Bytes file = CoachDataWriter_File(rows);
        b.insert(b.end(), file.begin(), file.end());
        return b;
    };
    std::vector<CoachDataRow> rows(kCoachDataRowCount);
    for (uint32_t t = 0; t < kCoachDataRowCount; ++t) {
        CoachDataRow& r = rows[t];
        for (int i = 0; i < kCoachCareerValueCount; ++i)
            r.careerValues[i] = float(int(t * 7 + uint32_t(i) * 13) % 101 - 50);
        r.crashBoards = float(t % 11) / 10.0f;
        r.fastBreak = float(t % 7) / 6.0f;
        r.defaultSet = int32_t(t % 13);
        r.furtherSets[0] = int32_t((t + 5) % 13);
        r.furtherSets[1] = int32_t((t + 9) % 13);
        r.pressSet = int32_t(t % 5);
        r.pressMode = int32_t(t % 4);
        r.firstHalfPressWindow[0] = int32_t(t % 10);
        r.firstHalfPressWindow[1] = 30;
        r.latePressWindow[0] = -int32_t(t % 6);
        r.latePressWindow[1] = 25;
        r.pressProbability = float(t % 5) / 4.0f;
    }
    Save("coaches", "seed-file", seed(0, rows));
    Save("coaches", "seed-two-rows", seed(2, {rows[3], rows[4]}));
    Save("coaches", "seed-short", seed(1, std::vector<CoachDataRow>(rows.begin(), rows.begin() + 100)));
    // Indexes outside their tables, and a row whose tempo base is no number.
    rows[0].defaultSet = 99;
    rows[0].pressSet = -3;
    rows[1].pressMode = 17;
    rows[325].careerValues[3] = std::nanf("");
    Save("coaches", "seed-bad-rows", seed(0, rows));
}

void WriteSettings()
{
    // The file a first run writes, a hand-edited one, and damaged ones.
    Save("settings", "seed-defaults", Text(Host_DefaultSettingsText()));
    Save("settings", "seed-edited",
         Text("[window]\nwidth = 800 # small\nfullscreen = true\n[folders]\ndisc = \"~/disc\"\n"
              "[controllers]\nstick_dead_zone = 0.25\n[keyboard]\ncross = ['K', 'Keypad 0']\nselect = ''\n"));
    Save("settings", "seed-damaged",
         Text("[window\nwidth = = 3\nscale = 99\n[sound]\nx = 1\n[controllers]\nmappings = \"open\n"
              "[keyboard]\nstart = 'No Such Key'\nsquare = [1, 2]\nlist = [\n"));
}

// ---- Lockstep datagrams ----

// A script for the lockstep target: frames of the other console in the
// game's own wire format, packed by the input manager's packers.
void WriteLockstep()
{
    Input_Init();
    uint8_t frame[kLockstepFrameMax];
    Bytes script;
    script.push_back(uint8_t(0 | (2 << 1)));  // bank 0, a delay of 2 frames
    script.push_back(200);                   // a generous granted rate
    for (uint32_t f = 0; f < 24; ++f) {
        // This console publishes a frame with its pad 0 pressed.
        script.push_back(1);
        script.push_back(uint8_t(f));
        script.push_back(0);
        script.push_back(uint8_t(f * 37));
        // The other console's frames f - 1 and f, each frame twice over.
        Bytes datagram;
        uint32_t first = f ? f - 1 : 0;
        datagram.push_back(uint8_t(first));
        for (uint32_t n = first; n <= f; ++n) {
            Input_SetLocalButtons(0, 1, 0x10u << (n % 4));
            Input_SetLocalAnalog(0, 0, -0.5f);
            Input_SetLocalAnalog(0, 13, 1.0f);
            int len = (n % 5 == 4) ? Input_PackEmptyFrame(frame, 0, 1) : Input_PackFrame(frame, 0, 1);
            if (n == 7) {
                frame[0] |= kLockstepHasReport;  // a timing report ends the frame
                frame[len++] = 3;
            }
            datagram.insert(datagram.end(), frame, frame + len);
        }
        script.push_back(0);
        script.push_back(uint8_t(datagram.size()));
        script.insert(script.end(), datagram.begin(), datagram.end());
        script.push_back(2);  // the agreed frame
        if (f % 6 == 5) {
            script.push_back(0);  // a request to send frames again
            script.push_back(1);
            script.push_back(uint8_t(f - 3));
            script.push_back(3);  // the barrier
        }
    }
    Save("lockstep", "seed-session", script);

    // The same kind of session, long enough for the frame counter to wrap
    // past the 128-frame ring: every frame datagram comes once in time and
    // once again about 120 frames late (when seven bits of its number would
    // place it among the frames still to come), and old resend requests
    // come late too.
    Bytes late;
    late.push_back(uint8_t(0 | (2 << 1)));
    late.push_back(200);
    std::vector<Bytes> sent;
    for (uint32_t f = 0; f < 300; ++f) {
        late.push_back(1 | (1 << 2));
        late.push_back(uint8_t(f * 5));
        late.push_back(0);
        late.push_back(uint8_t(f * 11 + 3));
        Bytes datagram;
        datagram.push_back(uint8_t(f));
        Input_SetLocalButtons(0, 1, 0x4000u >> (f % 3));
        Input_SetLocalAnalog(0, 2, float(int(f % 9) - 4) / 4.0f);
        int len = Input_PackFrame(frame, f / 40, 1);
        datagram.insert(datagram.end(), frame, frame + len);
        sent.push_back(datagram);
        auto add = [&](const Bytes& d) {
            late.push_back(0);
            late.push_back(uint8_t(d.size()));
            late.insert(late.end(), d.begin(), d.end());
        };
        add(datagram);
        if (f >= 120)
            add(sent[f - 120 + (f % 8)]);
        if (f % 16 == 15) {
            late.push_back(0);
            late.push_back(1);
            late.push_back(uint8_t(f - 130));
        }
        late.push_back(2);
    }
    Save("lockstep", "seed-late-datagrams", late);
}

// ---- The IOP file module's requests ----

void Request(Bytes& script, const Bytes& request)
{
    script.push_back(uint8_t(request.size()));
    script.push_back(uint8_t(request.size() >> 8));
    script.insert(script.end(), request.begin(), request.end());
}

Bytes Open(const std::string& path)
{
    Bytes r;
    Put32(r, 'O');
    Put32(r, 204);
    r.insert(r.end(), path.begin(), path.end());
    r.push_back(0);
    while (r.size() % 16)
        r.push_back(0);
    return r;
}

Bytes Read(uint32_t handle, uint64_t offset, uint32_t count, uint32_t destination)
{
    Bytes r;
    Put32(r, 'R');
    Put32(r, 204);
    Put32(r, handle);
    Put32(r, 0);
    Put32(r, uint32_t(offset));
    Put32(r, uint32_t(offset >> 32));
    Put32(r, count);
    Put32(r, destination);
    return r;
}

Bytes Close(uint32_t handle)
{
    Bytes r;
    Put32(r, 'C');
    Put32(r, 204);
    Put32(r, handle);
    Put32(r, 0);
    return r;
}

void WriteIopFile()
{
    Bytes s;
    Request(s, Open("cdrom0:\\DATA\\FILE.BIN;1"));
    Request(s, Open("host:host.bin"));
    Request(s, Read(0, 0, 1000, 0x10000));          // aligned start, a tail
    Request(s, Read(0, 333, 40000, 0x10005));       // a head, parts and a tail
    Request(s, Read(1, 8000, 4096, 0x20000));       // past the end of the host file
    Request(s, Read(0, 0, 2048, 0xF0001000u));      // into sound memory
    Request(s, Close(1));
    Request(s, Open("cdrom0:\\DATA\\SMALL.TXT;1"));
    Request(s, Read(1, 0, 5, 0x30001));
    Request(s, Close(0));
    Request(s, Close(1));
    Save("iopfile", "seed-session", s);

    Bytes bad;
    Request(bad, Open("cdrom0:\\DATA\\..\\..\\etc;1"));
    Request(bad, Open("host:/etc/passwd"));
    Request(bad, Read(7, 0, 16, 0x1000));
    Request(bad, Text("Xjunk"));
    Save("iopfile", "seed-refused", bad);
}

// ---- Save images ----

alignas(128) uint8_t s_saveHeap[12u << 20];

// The type byte of the save-image target: its index in this list, modulo 5;
// the top bit asks for the loaded image to be saved again (set on the
// settings and the season seeds only: a save of a game image is slow).
const int kSaveTypes[] = {kSaveTypeSettings, kSaveTypeRoster, kSaveTypeSeason, kSaveTypeTournament,
                          kSaveTypeLegacy};
const char* const kSaveSeedNames[] = {"seed-settings", "seed-roster", "seed-season", "seed-tournament",
                                      "seed-legacy"};

// The state the target starts each input from (the sample roster, names
// generated, nothing of a career), then what each type's save holds.
bool ResetSaveState()
{
    if (!Game_LoadRosterPackage(1) || !g_RosterData)
        return false;
    Names_LoadAndGenerate(1);
    Settings_ResetGameSettings();
    Game_ResetSideStrategySettings();
    Playbook_ResetAllHotkeys();
    FrontEnd_SetRosterState(0);
    FrontEnd_SetGameMode(0);
    FrontEnd_SetCareerPhase(0);
    FrontEnd_SetUserCount(0);
    Season_Reset();
    Tourney_FreeBracket();
    Recruit_FreeData();
    Challenge_ResetUsers();
    ZkMem_Set(g_ChallengeUsers, 0, sizeof g_ChallengeUsers);
    return true;
}

void AddCareerUser(int user, int team, const char* first, const char* last)
{
    FrontEnd_SetUserCount(user + 1);
    std::strcpy(FrontEnd_GetUserFirstName(user), first);
    std::strcpy(FrontEnd_GetUserLastName(user), last);
    FrontEnd_SetUserTeam(user, team);
    FrontEnd_SetUserCoach(user, 40 + user);
    FrontEnd_SetUserActionsLeft(user, 3);
    FrontEnd_GetUserRecordA(user)[0] = 1;
    PlaybookHotkeys* keys = FrontEnd_GetUserRecordB(user);
    std::strcpy(keys->playbook, "GEN");
    std::strcpy(keys->offense[0], "Flex");
    std::strcpy(keys->defense[1], "2-3 Zone");
    Roster_GetTeam(team)->lineups[2][1] = uint16_t(team * kRosterPlayersPerTeam + 7);
}

void FillSaveState(int type)
{
    // Custom names and a created player, in every image.
    Names_SetFirstName(u"Zed-o'Neil", 10);
    Names_SetLastName(u"Qx-b", 11);
    if (PlayerRecord* created = Roster_FindFreeCreatedPlayer()) {
        Roster_InitCreatedPlayer(created);
        Roster_SetCreatedFirstName(created, u"Max");
        Roster_SetCreatedLastName(created, u"Power");
    }
    Save_GetSlotPlayer(20)->seasonStats.counters[0] = 30;
    Save_GetSlotPlayer(20)->appearance[PlayerAppearanceIndex(112)] = uint8_t(-20);
    Growth_GetPlayerValues(5)[3] = 32;
    g_MainMenuSel3 = 2;
    g_GameSettings.GameSpeed = 2;

    switch (type) {
    case kSaveTypeSettings: {
        // Saved while the demo ran; state 1 would have the names drawn
        // again at each load, which is slow to fuzz (the fuzzer finds it).
        FrontEnd_SetRosterState(2);
        ChallengeUser& u = g_ChallengeUsers[1];
        u.inUse = 1;
        std::memcpy(u.data, "Challenger", 11);
        g_SideStrategySettings.ints[2][1] = 1;
        break;
    }
    case kSaveTypeRoster:
        Team_SetEditPoints(339, 7);
        break;
    case kSaveTypeSeason: {
        FrontEnd_SetGameMode(2);
        FrontEnd_SetCareerPhase(1);
        AddCareerUser(0, 12, "Coach", "Carter");
        Season_LoadSchedule(-1);
        SeasonBlock* schedule = Season_GetBlock();
        schedule->header = {3, 4, 500, 600, 700};
        schedule->teams[3].gameCount = 2;
        schedule->teams[3].games[1] = {3, 250, 17, 5, 30, 77, 64, 0x81};
        schedule->teams[12].gameCount = 1;
        schedule->teams[12].games[0] = {12, 3, 2, 4, 9, 60, 58, 0x01};
        g_SeasonWeek = 6;
        Roster_GetTeam(12)->seasonStats.counters[TeamStatLine::kWins] = 5;
        for (int t = 0; t < 326; t += 25) {
            RpiRecord* rpi = Rpi_GetTeamRecord(t);
            rpi->worstRank = 9;
            rpi->score[2] = 0x34;
            Rpi_SetTeamValue(t, 4000 + t);
        }
        Rpi_Rebuild(4);
        Season_SetYear(1);
        break;
    }
    case kSaveTypeTournament:
        FrontEnd_SetGameMode(2);
        FrontEnd_SetCareerPhase(2);
        AddCareerUser(0, 30, "Tess", "Bracket");
        Tourney_Init(64, 0, 6, 2, 1);
        g_TourneyRound = 3;
        g_TourneyField[65] = 321;
        g_TourneyBracket[63] = {1, 2, 3, 4, 5, 6, 0x12345678u, 9, {}};
        Tourney_GetTeamEntry(64)->wins = 4;
        Tourney_GetTeamEntry(0)->players[0][1] = 2000;
        Tourney_SetScreenWord(13);
        ShTournamentBracket_GetState()[115] = 0x77;
        g_PlayInGame = {{10, 20}, {-1, 55}, 1, 0};
        break;
    case kSaveTypeLegacy:
        FrontEnd_SetGameMode(3);
        FrontEnd_SetCareerPhase(4);
        AddCareerUser(0, 9, "Lee", "Legacy");
        AddCareerUser(1, 39, "Ann", "Second");
        Recruit_BuildProspectTeams();
        Recruit_GetProspect(143)[61] = 0x5A;
        Recruit_GetProspect(0)[32] = 'J';
        for (int t = 0; t < 326; t += 25) {
            Coach_GetRecord(t)[0] = uint8_t(t);
            Coach_GetRecord(t)[1] = 0xC1;
            Coach_GetTeamRecord(t)[13] = 0x33;
        }
        Career_GetDataBlock()[663] = 0x99;
        Season_SetYear(3);
        Awards_RecordPlayerOfGame(31);
        break;
    default:
        break;
    }
}

bool PutDiscFile(const fs::path& dir, const std::string& name, const void* data, size_t size)
{
    std::ofstream out(dir / name, std::ios::binary);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

// One image of each type, packed by the game's own save code from the
// sample state on the EE thread (the state keeps 4-byte addresses).
void WriteSaveImages()
{
    std::string error;
    const Bytes roster = SaveSample_RosterPackage(&error);
    if (roster.empty()) {
        std::fprintf(stderr, "mkfuzzseeds: sample roster: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    const std::string names = SaveSample_NameList();
    std::string tmpl = (fs::temp_directory_path() / "mkfuzzseeds.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "mkfuzzseeds: no scratch folder\n");
        g_failed = true;
        return;
    }
    const fs::path disc = tmpl;
    const Bytes schedule = ScheduleWriter_Encode(SmallSchedule());
    if (!PutDiscFile(disc, "roster.iff", roster.data(), roster.size()) ||
        !PutDiscFile(disc, "NAMES.TXT", names.data(), names.size()) ||
        !PutDiscFile(disc, "icbl_bb.sch", schedule.data(), schedule.size())) {
        std::fprintf(stderr, "mkfuzzseeds: cannot write the scratch disc\n");
        g_failed = true;
    } else {
        Host_GetOptions().discDir = disc.string();
        Host_GetOptions().paced = false;
        Ee_InitMemory();
        const int ok = Ee_RunOnEeThread([&] {
            Ee_SetManualTimer(true);
            ZkTime_Init();
            ZkLib_InitFrameCallbacks();
            ZkFile_Init();
            ZkHostDir_RegisterDevices();
            ZkHeap_Create(ZkLib_GetMainHeap(), s_saveHeap, sizeof s_saveHeap);
            ZkRes_Init();
            Data_RegisterChunkTypes();
            Names_AllocTables();
            Season_AllocBuffers();
            Recruit_AllocBuffers();
            for (size_t i = 0; i < sizeof kSaveTypes / sizeof kSaveTypes[0]; ++i) {
                const int type = kSaveTypes[i];
                if (!ResetSaveState()) {
                    std::fprintf(stderr, "mkfuzzseeds: the sample roster does not load\n");
                    return 0;
                }
                FillSaveState(type);
                Bytes seed(1 + Save_GetImageSize(type), 0);
                seed[0] = type == kSaveTypeSettings || type == kSaveTypeSeason ? uint8_t(0x80 + (i + 2) % 5)
                                                                               : uint8_t(i);
                if (!Save_PrepareSave(seed.data() + 1, type) || !Save_ValidateImage(seed.data() + 1, type)) {
                    std::fprintf(stderr, "mkfuzzseeds: the %s image does not validate\n", kSaveSeedNames[i]);
                    return 0;
                }
                Save("saveimage", kSaveSeedNames[i], seed);
                if (type == kSaveTypeSettings) {
                    // A settings save with one bit changed on the card that
                    // still passes the image's own checks: only the card's
                    // error-detecting code can tell.
                    for (size_t bit = 8 * 64; bit < 8 * (seed.size() - 1); ++bit) {
                        Bytes flipped = seed;
                        flipped[1 + bit / 8] = uint8_t(flipped[1 + bit / 8] ^ (1u << (bit % 8)));
                        if (Save_ValidateImage(flipped.data() + 1, type)) {
                            Save("saveimage", "seed-settings-bit-flipped", flipped);
                            break;
                        }
                    }
                }
                Game_UnloadRosterPackage();
                Roster_Shutdown();
            }
            return 1;
        });
        if (!ok)
            g_failed = true;
    }
    std::error_code ec;
    fs::remove_all(disc, ec);
}

// The graphics machine's packets: a channel 1 chain, a channel 2 upload,
// a VIF1 stream and a GIF stream.
void WriteGsPackets()
{
    Save("gspackets", "channel1_chain", gsseeds::Channel1Chain());
    Save("gspackets", "channel2_upload", gsseeds::Channel2Chain());
    Save("gspackets", "vif_unpacks", gsseeds::VifStream());
    Save("gspackets", "gif_packets", gsseeds::GifStream());
}

} // namespace

// ---- Texture and palette chunks ----

std::vector<uint32_t> SeedColors(int count)
{
    std::vector<uint32_t> c;
    for (int i = 0; i < count; ++i)
        c.push_back(uint32_t(i * 3) | uint32_t(255 - i) << 8 | uint32_t(i * 7) << 16 | uint32_t((i + 1) / 2) << 24);
    return c;
}

TextureImage SeedTexture(const std::string& name, int w, int h, int bits, int levels)
{
    TextureImage t;
    t.name = name;
    t.width = uint16_t(w);
    t.height = uint16_t(h);
    t.bitsPerPixel = uint8_t(bits);
    t.levels = uint8_t(levels);
    size_t bytes = 0;
    for (int l = 0; l < levels; ++l)
        bytes += size_t(std::max(1, w >> l)) * size_t(std::max(1, h >> l)) * size_t(bits) / 8;
    for (size_t i = 0; i < bytes; ++i)
        t.pixels.push_back(uint8_t(i * 13 + 5));
    return t;
}

// Every texture chunk type and depth, embedded and default palettes, the
// paged layout with a tail, a transient part, and palette chunks; a streamed
// package of textures.
void WriteTextures()
{
    PackageWriter w;
    TextureImage p8 = SeedTexture("t0", 16, 16, 8, 2);
    p8.hasPalette = true;
    p8.palette.name = "t0pal";
    p8.palette.entries = TextureWriter_PaletteEntries(SeedColors(256), 32, false);
    p8.transientSize = 40;
    TextureWriter_AddTexture(&w, ZkRes_FourCC("TXTR"), p8);
    TextureImage p4 = SeedTexture("t1", 8, 4, 4, 1);
    p4.flags = 3;   // the grey-and-alpha ramp
    TextureWriter_AddTexture(&w, ZkRes_FourCC("HITX"), p4);
    TextureImage t16 = SeedTexture("t2", 4, 8, 16, 3);
    t16.hasPalette = true;   // a 16-bit CSM2 palette beside 16-bit pixels
    t16.palette.name = "t2pal";
    t16.palette.entryBits = 16;
    t16.palette.flags = 4;
    t16.palette.entries = TextureWriter_PaletteEntries(SeedColors(256), 16, true);
    TextureWriter_AddTexture(&w, ZkRes_FourCC("TXTH"), t16);
    TextureImage paged = SeedTexture("t3", 32, 32, 32, 3);
    paged.flags = 0x80;
    paged.pagedLevels = 1;
    paged.pixels.resize(2 * 8192, 0x44);
    TextureWriter_AddTexture(&w, ZkRes_FourCC("TXTR"), paged);
    TextureWriter_AddTexture(&w, ZkRes_FourCC("TXTR"), SeedTexture("t24", 4, 4, 24, 1));
    PaletteImage pal;
    pal.name = "pal16";
    pal.count = 16;
    pal.entryBits = 16;
    pal.entries = TextureWriter_PaletteEntries(SeedColors(16), 16, false);
    TextureWriter_AddPalette(&w, pal);
    PaletteImage big;
    big.name = "pal256";
    big.flags = 2;
    big.entries = TextureWriter_PaletteEntries(SeedColors(256), 32, false);
    TextureWriter_AddPalette(&w, big);
    Save("texture", "seed-package", Join({w.bytes, {}}));

    std::vector<PackageStreamItem> items;
    items.push_back({ZkRes_FourCC("TXTR"), "t0", TextureWriter_BuildTexture(p8), 0});
    items.push_back({ZkRes_FourCC("TXTR"), "t3", TextureWriter_BuildTexture(paged), 0});
    items.push_back({ZkRes_FourCC("TXTR"), "t2", TextureWriter_BuildTexture(t16), 0});
    PackageWriter pkg;
    Bytes itemFile;
    std::string error;
    if (!PackageWriter_BuildStreamed(items, "texitems.dat", 0, true, &pkg, &itemFile, &error)) {
        std::fprintf(stderr, "mkfuzzseeds: streamed textures: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    Save("texture", "seed-streamed", Join({pkg.bytes, itemFile}));
}

// ---- Scene chunks ----

// A scene of every kind of record as "SCNE" (with transient and skipped
// parts), a small "HiSn" one, and a streamed package of scenes.
void WriteScenes()
{
    auto build = [](const SceneDesc& d, Bytes* out) {
        std::string error;
        if (!SceneWriter_BuildScene(d, out, nullptr, &error)) {
            std::fprintf(stderr, "mkfuzzseeds: scene '%s': %s\n", d.name.c_str(), error.c_str());
            g_failed = true;
            return false;
        }
        return true;
    };
    Bytes demo, small, s1;
    SceneDesc tiny;
    tiny.name = "small";
    tiny.meshes = {SceneSample_Mesh("m", 1, 1)};
    SceneBatch b;
    b.strips = {SceneSample_Quad(0, 0, 4, 4)};
    tiny.meshes[0].batches = {b};
    tiny.materials = {SceneSample_Material("plain")};
    SceneNode n;
    n.name = "n";
    n.meshName = "m";
    tiny.nodes = {n};
    if (!build(SceneSample_Demo(), &demo) || !build(tiny, &small) || !build(SceneSample_Demo("s1"), &s1))
        return;
    PackageWriter w;
    SceneWriter_AddChunk(&w, ZkRes_FourCC("SCNE"), "demo", demo, 24, 8);
    SceneWriter_AddChunk(&w, ZkRes_FourCC("HiSn"), "small", small);
    Save("scene", "seed-package", Join({w.bytes, {}}));

    std::vector<PackageStreamItem> items;
    items.push_back({ZkRes_FourCC("SCNE"), "s0", small, 0});
    items.push_back({ZkRes_FourCC("SCNE"), "s1", s1, 0});
    PackageWriter pkg;
    Bytes itemFile;
    std::string error;
    if (!PackageWriter_BuildStreamed(items, "scnitems.dat", 0, true, &pkg, &itemFile, &error)) {
        std::fprintf(stderr, "mkfuzzseeds: streamed scenes: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    Save("scene", "seed-streamed", Join({pkg.bytes, itemFile}));
}

// ---- Font chunks ----

// A font of two pages and two ranges (one glyph on a page it lacks) as
// "FONT", and one page over a named palette as "HiFt".
void WriteFonts()
{
    auto glyph = [](uint32_t page, int32_t advance) {
        ZkGlyph g{};
        g.material = page;
        g.advance = advance;
        const float xs[4] = {0, 6, 0, 6}, ys[4] = {0, 0, 9, 9};
        for (int i = 0; i < 4; ++i) {
            g.corner[i][0] = xs[i];
            g.corner[i][1] = ys[i];
        }
        g.ub = g.vb = 0.5f;
        return g;
    };
    auto page = [](const std::string& name) {
        TextureImage t;
        t.name = name;
        t.width = t.height = 16;
        t.bitsPerPixel = 8;
        t.flags = 2;
        t.clutOffset = 8192;
        for (int i = 0; i < 256; ++i)
            t.pixels.push_back(uint8_t(i));
        return t;
    };
    FontDesc f;
    f.name = "f0";
    f.spaceWidth = 4;
    f.spacing = 1;
    f.height = 12;
    f.ascent = 9;
    f.pages = {page("f0_0"), page("f0_1")};
    FontRangeDesc upper;
    upper.first = 'A';
    upper.glyphs = {glyph(0, 7), glyph(1, 8), glyph(7, 9)};
    FontRangeDesc latin;
    latin.first = 0xE0;
    latin.glyphs = {glyph(1, 7), glyph(0, 7)};
    f.ranges = {upper, latin};
    FontDesc g = f;
    g.name = "f1";
    g.pages = {page("f1_0")};
    g.ranges = {upper};
    PackageWriter w;
    FontWriter_AddFont(&w, ZkRes_FourCC("FONT"), f);
    FontWriter_AddFont(&w, ZkRes_FourCC("HiFt"), g);
    Save("font", "seed-package", Join({w.bytes, {}}));
}

// ---- the sound-effect bank ----

void WriteSfxBanks()
{
    auto sounds = [](std::initializer_list<const char*> names) {
        std::vector<SynthSound> out;
        uint32_t seed = 1;
        for (const char* n : names) {
            SynthSound s;
            s.name = n;
            Sound_Synthesise("tone", 16000, 0.05, seed++, &s);
            out.push_back(s);
        }
        return out;
    };
    Save("sfxbank", "seed-three", Sound_BuildKaudBank(sounds({"a_1", "a_2", "a_3"})));
    Save("sfxbank", "seed-one", Sound_BuildKaudBank(sounds({"cr_cheer_1"})));
    Save("sfxbank", "seed-empty", Sound_BuildKaudBank({}));
    // A sample larger than its staging block.
    Bytes big = Sound_BuildKaudBank(sounds({"a_9", "a_10"}));
    const uint32_t record = uint32_t(big[24] | big[25] << 8 | big[26] << 16 | uint32_t(big[27]) << 24);
    const uint32_t largest = uint32_t(big[16] | big[17] << 8 | big[18] << 16 | uint32_t(big[19]) << 24) + 64;
    std::memcpy(&big[20 + record + 16], &largest, 4);
    Save("sfxbank", "seed-oversized-sample", big);
}

// ---- the audio sliders ----

// The default data set's sliders, one crowd event's text alone, a text
// without its final line end or zero byte, and values the editor never gives.
void WriteSliders()
{
    std::ifstream in(std::string(ZK_SOURCE_DIR) + "/data/sounds/sliders.txt", std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    std::string text, error;
    if (source.empty() || !Sliders_ExpandSource(source, &text, &error)) {
        std::fprintf(stderr, "mkfuzzseeds: the default sliders do not read: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    Save("sliders", "seed-default", Join({Sliders_BuildPackage(text), {}}));
    Save("sliders", "seed-one-event",
         Join({Sliders_BuildPackage("[BLOCK.COMMON]\r\nRelative = 0\r\n[BLOCK.NS.HOME]\r\nVariation = 30\r\n"
                              "SpecialEvents = 9, 10\r\nRampUTime = 0"), {}}));
    Save("sliders", "seed-wild",
         Join({Sliders_BuildPackage("[GENERAL]\r\nRandomEventTime = -1\r\nStaticEventTime = -50\r\n"
                              "[CROWD_NORTH]\r\nMinPercent = 9\r\nBasePercent = -3\r\nMaxFreq = 1e30\r\n"
                              "MinDistance = 100\r\nMaxDistance = 100\r\n"
                              "[WIN.NS.AWAY]\r\nSpecialEvents = 99, -4, 2147483647, 25,,\r\nSpecialMethod = 2\r\n"
                              "SpecialOccurance = -1\r\nRandom = 2147483647\r\nFRandom = -7\r\n"
                              "[SRE_TIP]\r\nHitCounter = -3\r\nMaxFreq = -1e38\r\n"), {}}));
}

// ---- speech tables ----

// The input of the speech target: the table's size, the table, then a
// streamed-sample record.
void WriteSpeech()
{
    auto sample = [](int line, int category, int variant) {
        SpeechSample s;
        s.line = line;
        s.category = category;
        s.variant = variant;
        s.pcm.assign(280, 100);
        return s;
    };
    auto input = [](std::vector<SpeechSample> samples, uint32_t buckets) {
        Speech_SortSamples(&samples);
        std::string error;
        const Bytes table = Speech_BuildTable(samples, buckets, &error);
        std::vector<uint32_t> offsets;
        Speech_BuildStream(samples, 11025, 8192, &offsets);
        const Bytes record = Speech_BuildSampleRecord("lines.str", 11025, 8192, offsets);
        Bytes out(4);
        const uint32_t n = uint32_t(table.size());
        std::memcpy(out.data(), &n, 4);
        out.insert(out.end(), table.begin(), table.end());
        out.insert(out.end(), record.begin(), record.end());
        return out;
    };
    Save("speech", "seed-plain", input({sample(10, 0, 1), sample(10, 0, 2), sample(11, 1, 1)}, 0));
    Save("speech", "seed-variant-lists",
         input({sample(3007, 12, 1), sample(3007, 12, 999), sample(3000, 0, 999), sample(3006, 999, 1)}, 0));
    Save("speech", "seed-one-bucket", input({sample(1, 0, 1), sample(2, 0, 1), sample(3, 0, 1), sample(4, 0, 5)}, 1));
    // A chain that points back at itself.
    Bytes looped = input({sample(5, 0, 1), sample(6, 0, 1)}, 1);
    uint32_t entries;
    std::memcpy(&entries, looped.data() + 4 + 16, 4);
    looped[4 + 16 + entries - 1 + 4] = 0;
    looped[4 + 16 + entries - 1 + 5] = 0;
    Save("speech", "seed-looped-chain", looped);
}

// ---- music tables ----

// The input of the music target: the categories' size, the categories'
// body, then the song index's body.
void WriteMusic()
{
    const std::vector<std::string> names = {"FS_000_0", "FS_000_1", "CH_003_0", "SONG_A", "SONG_B"};
    auto input = [&](const std::string& rows) {
        std::string error;
        const Bytes table = Music_BuildCategoryTable(rows, names, &error);
        const Bytes index = Music_BuildSongIndex(names);
        Bytes out(4);
        const uint32_t n = uint32_t(table.size());
        std::memcpy(out.data(), &n, 4);
        out.insert(out.end(), table.begin(), table.end());
        out.insert(out.end(), index.begin(), index.end());
        return out;
    };
    Game_InitCrcTable();
    Save("music", "seed-categories",
         input("1|100,100,100,100,100,100|2|5:SONG_A:band 5:SONG_B\n3|0,20,40,60,80,100|4|1:band 1 3 4\n"
               "19|100,100,100,100,100,100|5|5:SONG_B\n21|50,50,50,50,50,50|5|2 1\n"
               "22|100,100,100,100,100,100|0|5:SONG_A\n"));
    // Counts and banks beyond the table and the bank, negative chances.
    Bytes wild = input("2|-5,200,100,100,100,100|1|5:SONG_A 5:SONG_B\n");
    const size_t c2 = 4 + 2 * sizeof(MusicCategory);
    const int32_t count = 1000;
    std::memcpy(&wild[4 + c2 + offsetof(MusicCategory, songCount)], &count, 4);
    const uint32_t far = 77;
    std::memcpy(&wild[4 + c2 + offsetof(MusicSong, bank)], &far, 4);
    Save("music", "seed-wild-counts", wild);
}

// ---- Stadium packages ----

// An arena scene of two stands and their markers, a floor and two baskets,
// the octree over the stands, the positions and the basket boxes; then the
// same with a damaged tree, too many positions and boxes cut short.
// MPEG video: a hand-made stream of one small intra picture (its slice cut
// short), the same without its end code, and the headers alone.
void WriteMpeg()
{
    const Bytes stream = {0x00, 0x00, 0x01, 0xB3, 0x04, 0x00, 0x30, 0x15, 0x00, 0xFA, 0x20, 0x80, 0x00, 0x00, 0x01,
                          0xB8, 0x00, 0x08, 0x00, 0x40, 0x00, 0x00, 0x01, 0x00, 0x00, 0x0F, 0xFF, 0xF8, 0x00, 0x00,
                          0x01, 0x01, 0x43, 0x39, 0x00, 0x55, 0xAA, 0x12, 0x34, 0x00, 0x00, 0x01, 0xB7};
    Save("mpeg", "seed-picture", stream);
    Save("mpeg", "seed-no-end", Bytes(stream.begin(), stream.end() - 4));
    Save("mpeg", "seed-headers", Bytes(stream.begin(), stream.begin() + 20));
}

void WriteStadium()
{
    auto mesh = [](const std::string& name, float x, float z) {
        SceneMesh m;
        m.name = name;
        m.kind = 1;
        m.sphere[0] = x;
        m.sphere[2] = z;
        m.sphere[3] = 200;
        m.joints.push_back({name + "_root", -1, {0, 0, 0}, {0, 0, 0}});
        return m;
    };
    auto scene = [&](const std::string& name, const std::vector<std::string>& nodes,
                     const std::vector<std::string>& materials) {
        SceneDesc d;
        d.name = name;
        for (size_t i = 0; i < nodes.size(); ++i) {
            d.meshes.push_back(mesh(nodes[i] + "_mesh", 0, float(i) * 1000.0f - 500.0f));
            SceneNode n;
            n.name = nodes[i];
            n.meshName = nodes[i] + "_mesh";
            d.nodes.push_back(n);
        }
        for (const std::string& m : materials) {
            SceneMaterial mat;
            mat.name = m;
            d.materials.push_back(mat);
        }
        return d;
    };
    auto build = [&](const std::vector<uint8_t>& tree, const std::vector<std::array<float, 3>>& positions,
                     int positionCount, bool shortBoxes) {
        PackageWriter w;
        std::string error;
        SceneDesc arena = scene("arena", {"stands", "stands_reflected"}, {"scr_home_d3", "monitor", "trp_x"});
        SceneMarker m;
        m.name = "homeShape0";
        m.words[2] = -100;
        arena.markers.push_back(m);
        m.name = "awayShape4";
        arena.markers.push_back(m);
        SceneWriter_AddScene(&w, ZkRes_FourCC("SCNE"), arena, &error);
        SceneWriter_AddScene(&w, ZkRes_FourCC("SCNE"), scene("floor", {"paint", "floor"}, {"logo_DOUBLESIDED"}), &error);
        SceneWriter_AddScene(&w, ZkRes_FourCC("SCNE"), scene("baskets", {"basketh", "basketa"}, {"board_glass", "rim_away"}),
                             &error);
        StadiumWriter_AddOctree(&w, "stadium", tree);
        StadiumWriter_AddPositions(&w, "posi", positions, positionCount);
        if (shortBoxes)
            PackageWriter_AddData(&w, "basketsbb", "short", 6);
        else
            StadiumWriter_AddBasketBoxes(&w, {BasketBox{}, BasketBox{}, BasketBox{-100, 0, -1400, 100, 400, -1200},
                                              BasketBox{-100, 0, 1200, 100, 400, 1400}});
        return w.bytes;
    };
    std::vector<OctreeBoxDesc> d(4);
    d[0].origin[0] = d[0].origin[2] = -3000;
    d[0].size[0] = d[0].size[1] = d[0].size[2] = 6000;
    d[0].children = {1, 2};
    for (int i = 1; i <= 2; ++i) {
        d[i].origin[0] = -200;
        d[i].origin[2] = float(i) * 1000.0f - 1700.0f;
        d[i].size[0] = d[i].size[1] = d[i].size[2] = 400;
        d[i].sceneNode = i - 1;
    }
    d[2].children = {3};
    d[3] = d[2];
    d[3].children.clear();
    d[3].sceneNode = 7;
    const std::vector<uint8_t> tree = StadiumWriter_BuildOctree(d);
    Save("stadium", "seed-package", Join({build(tree, {{0, 1100, 0}}, -1, false), {}}));

    std::vector<uint8_t> damaged = tree;
    const uint32_t back = 64;   // node 3's child is node 1 again
    std::memcpy(damaged.data() + 3 * 64 + 28, &back, 4);
    std::vector<std::array<float, 3>> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back({float(i) * 100.0f, 900, 3000});
    Save("stadium", "seed-damaged", Join({build(damaged, twelve, 40, true), {}}));

    // The crowd's chunks beside the stadium: the crowd scene (its cells a
    // small texture of palette indices) with its octree, two sprites, the
    // CWDS table and card rows of each kind.
    PackageWriter crowd;
    crowd.bytes = build(tree, {{0, 1100, 0}}, -1, false);
    SceneDesc quads = scene("CrowdQuad", {"crowd_pz"}, {"regular", "home_fans", "band"});
    TextureImage cells;
    cells.name = "cells";
    cells.width = cells.height = 64;
    cells.bitsPerPixel = 8;
    cells.flags = kZkTextureTcc;
    cells.pixels.assign(64 * 64, 0);
    cells.clutOffset = 64 * 64;
    cells.hasPalette = true;
    cells.palette.entries = TextureWriter_PaletteEntries(std::vector<uint32_t>(256, 0x80808080u), 32, false);
    quads.textures = {cells};
    for (SceneMaterial& m : quads.materials)
        m.textureName = "cells";
    std::string error;
    SceneWriter_AddScene(&crowd, ZkRes_FourCC("SCNE"), quads, &error);
    std::vector<OctreeBoxDesc> one(1);
    one[0].size[0] = one[0].size[1] = one[0].size[2] = 100;
    one[0].sceneNode = 0;
    StadiumWriter_AddOctree(&crowd, "crowd", StadiumWriter_BuildOctree(one));
    CrowdSprite sprite{1, 1, std::vector<uint8_t>(16 * 64, 3)};
    CrowdWriter_AddSprites(&crowd, "sprites", {sprite, CrowdSprite{13, 1, sprite.pixels}});
    CrowdWriter_AddCwds(&crowd, "crowd");
    std::vector<CardRow> rows(4);
    const uint32_t flags[4] = {0, kCardRowBrand | 1, kCardRowBand, kCardRowDistraction};
    for (int i = 0; i < 4; ++i) {
        rows[size_t(i)].seats = 9;
        rows[size_t(i)].multiplier = 1;
        rows[size_t(i)].step[0] = 50;
        rows[size_t(i)].flags = flags[i];
        rows[size_t(i)].glyphRow = 2;
    }
    CrowdWriter_AddCardRows(&crowd, "CardData", rows);
    Save("stadium", "seed-crowd", Join({crowd.bytes, {}}));
}

void WriteDirector()
{
    // Every node kind, variables found and not, scripts that pause, hold
    // channels and complete into other events, and strings.
    DirectorDataDesc d;
    d.rules = {{30, 0, -1.0f}, {20, 3, 2.0f}, {20, 9, 0.0f}, {10, 0, -1.0f}};
    d.tables.assign(d.entryCount, DirectorTableDesc{});
    for (DirectorTableDesc& t : d.tables)
        t.root = -1;
    DirectorTableDesc& t = d.tables[2];
    t.variables = {"ShotPointValue", "unknown", "Alpha"};
    t.hints = {12, -1, 407};
    t.nodes = {DirectorWriter_Evaluate(0, 1, 7),  DirectorWriter_AtMost(2.0f, 2, 3), DirectorWriter_Emit(0, 3),
               DirectorWriter_Below(5.0f, 4, 5),  DirectorWriter_Emit(1, 5),         DirectorWriter_Compare(1.0f, 6, 6, 7),
               DirectorWriter_Jump(7),            DirectorWriter_Equals(1, 3.0f, 8, 9),
               DirectorWriter_Range(2, 1.0f, 4.0f, 9, -1), DirectorWriter_Emit(2, -1)};
    t.root = 0;
    d.tables[3].nodes = {DirectorWriter_Emit(3, 1), DirectorWriter_Emit(1, -1)};
    d.tables[3].root = 0;
    const DirectorCommandDesc pause = {0, 1, 12}, complete = {0, 3, 3}, allow = {0, 4, 5}, choose = {0, 5, 0},
                              line = {1, 17, 1200}, tutorial = {8, 17, 1}, unknown = {40, 70, 0};
    d.scripts = {{1u << 1, {line, pause, complete}, "MadeShot", "Call"},
                 {(1u << 3) | (1u << 31), {allow, choose, pause, pause}, "MadeShot", "Replay"},
                 {0, {tutorial, unknown, {0, 2, 0}}, "MadeShot", "Test"},
                 {1u << 1, {{0, 9, 2}, {0, 7, 2}, {0, 10, 7}}, "MissedShot", "Variables"}};
    d.strings = {u"Welcome", u"Half time"};
    PackageWriter w;
    DirectorWriter_AddItems(&w, d);
    Save("director", "seed-package", Join({w.bytes, {}}));

    // The data set as the game's source writes it.
    const char* source =
        "rule|MadeShot|Three|60|20|1,3|abortable\n"
        "if|ShotPointValue|=|3\n"
        "do|SayLineHighPriority|1210\n"
        "do|Replay_Start_Session\n"
        "rule|MadeShot|Call|20|-1|1\n"
        "if|HomeLead|in|-5|5\n"
        "if|TimeLeftQuarter|<=|60\n"
        "do|SayLine|1200\n"
        "do|Pause|5\n"
        "rule|Foul|Foul|30|-1|1\n"
        "if|OffenseLead|>|0\n"
        "do|Tutorial_Display_Message|\"Foul!\"\n"
        "do|SetCompletionEvent|2\n";
    DirectorDataDesc compiled;
    std::string error;
    if (!DirectorWriter_Compile(source, &compiled, &error)) {
        std::fprintf(stderr, "mkfuzzseeds: the director source: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    PackageWriter c;
    DirectorWriter_AddItems(&c, compiled);
    Save("director", "seed-compiled", Join({c.bytes, {}}));
}

// ---- the Shell's screen descriptions ----

// One package standing for both of the global mode's: the default data
// set's tables and descriptions (without the font), a description whose
// text has no terminator, and a damaged string table.
void WriteShellMnu()
{
    PackageWriter assets, descriptions;
    std::string error;
    if (!ShellWriter_BuildFolder(std::string(ZK_SOURCE_DIR) + "/data/shell/Global", &assets, &descriptions, &error)) {
        std::fprintf(stderr, "mkfuzzseeds: the default shell screens do not read: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    // Two packages end to end read as one.
    Bytes both = assets.bytes;
    both.insert(both.end(), descriptions.bytes.begin(), descriptions.bytes.end());
    Save("mnu", "seed-default", both);

    PackageWriter w;
    std::vector<uint8_t> table;
    StringTableWriter_Build({"52", "700"}, &table);
    PackageWriter_AddItem(&w, ZkRes_FourCC("STBL"), "screenids", table.data(), uint32_t(table.size()));
    StringTableWriter_Build({"Hello", "name"}, &table);
    PackageWriter_AddItem(&w, ZkRes_FourCC("STBL"), "052_Strings", table.data(), uint32_t(table.size()));
    const std::string text = "[PSD]\nNumLayers = 2\nBGColorIndex = 1\n\n[LAYER0]\nType = 3\nTextIndex = 0\n\n"
                             "[LAYER1]\nType = 1\nSubType = 1\nCustomNameIndex = 1";
    PackageWriter_AddItem(&w, ZkRes_FourCC("MNU!"), "052", text.data(), uint32_t(text.size()));
    Save("mnu", "seed-unterminated", w.bytes);

    PackageWriter d;
    const std::vector<uint8_t> damaged = {0x03, 0x00, 0x08, 0x00, 0x40, 0x00, 0x02, 0x00, 0x41, 0x00};
    PackageWriter_AddItem(&d, ZkRes_FourCC("STBL"), "screenids", damaged.data(), uint32_t(damaged.size()));
    Save("mnu", "seed-damaged-table", d.bytes);
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkfuzzseeds <output folder>\n");
        return 2;
    }
    g_out = argv[1];
    WriteLz();
    WriteKAnim();
    WriteArchive();
    WritePackages();
    WritePlaybooks();
    WriteSetPlays();
    WriteIni();
    WriteNames();
    WriteCoaches();
    WriteSchedule();
    WriteSettings();
    WriteLockstep();
    WriteIopFile();
    WriteSaveImages();
    WriteTextures();
    WriteScenes();
    WriteFonts();
    WriteDirector();
    WriteGsPackets();
    WriteSfxBanks();
    WriteSliders();
    WriteSpeech();
    WriteMusic();
    WriteStadium();
    WriteMpeg();
    WriteShellMnu();
    return g_failed ? 1 : 0;
}
