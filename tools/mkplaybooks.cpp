// mkplaybooks: builds the play data (PlimPB.iff, the archive of every known
// play in plays.txt) and the playbook files (the ones playbooks.txt lists and
// one per college team, pb00.iff .. pb325.iff) from the text sources in
// data/playbooks/.
//
//   mkplaybooks <source folder> <output folder>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/data/Playbook.h"
#include "Game/teamai/SetPlays.h"
#include "lib/package_writer.h"
#include "lib/playbook_writer.h"

namespace {

bool ReadText(const std::string& path, std::string* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
}

bool IsKnownPlay(const std::string& name)
{
    for (int i = 0; i < kPlaybookKnownPlayCount; ++i)
        if (name == Playbook_GetKnownPlayName(i))
            return true;
    return false;
}

int Fail(const std::string& why)
{
    std::fprintf(stderr, "mkplaybooks: %s\n", why.c_str());
    return 1;
}

// A college team's playbook: a rotation of the team plays, one per weight,
// and strategy defaults that differ a little from team to team.
PlaybookSource TeamPlaybook(int team, const PlaybookTeamsSource& teams)
{
    PlaybookSource b;
    char file[16];
    std::snprintf(file, sizeof file, team < 100 ? "pb%02d.iff" : "pb%03d.iff", team);
    b.file = file;
    b.name = Playbook_GetDefaultName(team);
    b.crashBoards = 0.3f + 0.05f * float(team % 5);
    b.gameTempo = 0.4f + 0.05f * float(team % 4);
    b.fastBreak = 0.35f + 0.05f * float(team % 6);
    for (size_t k = 0; k < teams.weights.size(); ++k)
        b.entries.push_back({teams.plays[(size_t(team) + k) % teams.plays.size()], teams.weights[k]});
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkplaybooks <source folder> <output folder>\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::string outDir = argv[2];
    std::string playsText, booksText, error;
    if (!ReadText(source + "/plays.txt", &playsText) || !ReadText(source + "/playbooks.txt", &booksText))
        return Fail("cannot read the sources in " + source);
    std::vector<PlaySource> plays;
    if (!PlayWriter_ParsePlays(playsText, &plays, &error))
        return Fail("plays.txt: " + error);
    std::vector<PlaybookSource> books;
    PlaybookTeamsSource teams;
    if (!PlaybookWriter_ParsePlaybooks(booksText, &books, &teams, &error))
        return Fail("playbooks.txt: " + error);
    if (teams.weights.empty())
        return Fail("playbooks.txt has no teams line");

    // Every script must read whole in the set-play language, or the game
    // refuses the play.
    for (const PlaySource& p : plays)
        for (size_t r = 0; r < p.roles.size(); ++r)
            if (!Ply_CheckScript(p.roles[r].c_str()))
                return Fail("plays.txt: play '" + p.name + "' role " + std::to_string(r + 1) +
                            " is not in the set-play script language");

    std::vector<PlaySource> archive;
    for (const PlaySource& p : plays)
        if (IsKnownPlay(p.name))
            archive.push_back(p);
    if (!PackageWriter_Save(PlayWriter_BuildPackage(archive), outDir + "/PlimPB.iff"))
        return Fail("cannot write " + outDir + "/PlimPB.iff");

    for (int t = 0; t < kPlaybookTeamCount; ++t)
        books.push_back(TeamPlaybook(t, teams));
    for (const PlaybookSource& b : books) {
        for (const PlaybookEntrySource& e : b.entries) {
            bool found = false;
            for (const PlaySource& p : plays)
                found |= p.name == e.play;
            if (!found)
                return Fail(b.file + ": no play '" + e.play + "' in plays.txt");
        }
        if (!PackageWriter_Save(PlaybookWriter_BuildPackage(b, plays), outDir + "/" + b.file))
            return Fail("cannot write " + outDir + "/" + b.file);
    }
    return 0;
}
