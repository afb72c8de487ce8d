// mkfuzzseeds: writes the seed corpus of every fuzz target, one valid input
// of each kind (and a few variants), with the project's own writers and
// encoders, into one folder per target.
//
//   mkfuzzseeds <output folder>
//
// The committed seeds under tests/fuzz/corpus/ were made with it; run it
// again when a format changes.

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Game/core/Input.h"
#include "Game/core/zkres.h"
#include "lib/gamedat_writer.h"
#include "lib/package_writer.h"
#include "lib/roster_writer.h"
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
    Save("package", "seed-data", Join({data.bytes, {}}));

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
    Save("package", "seed-roster", Join({roster, {}}));

    // Items with the keep flag stay allocated when their package unloads.
    PackageWriter kept;
    PackageWriter_AddItem(&kept, ZkRes_FourCC("DATA"), "kept", "stays", 6, kZkResItemKeep);
    PackageWriter_AddData(&kept, "version", "data set 1", 11);
    Save("package", "seed-kept-data", Join({kept.bytes, {}}));
    Bytes keptRoster = chunk;
    keptRoster[sizeof(ZkResChunkHeader) + offsetof(ZkResItem, flags)] = uint8_t(kZkResItemKeep);
    Save("package", "seed-kept-roster", Join({keptRoster, {}}));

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
        Save("package", sorted ? "seed-streamed-sorted" : "seed-streamed", Join({pkg.bytes, itemFile}));
    }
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkfuzzseeds <output folder>\n");
        return 2;
    }
    g_out = argv[1];
    WriteLz();
    WriteArchive();
    WritePackages();
    WriteIni();
    WriteNames();
    WriteLockstep();
    WriteIopFile();
    return g_failed ? 1 : 0;
}
