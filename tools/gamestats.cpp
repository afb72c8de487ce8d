// Plays a run of seeded whole games between different pairs of teams (the
// game executable with --report) and prints, per team and game, the mean,
// lowest and highest of the box score's figures, beside what college games
// commonly show, then the shooting of all teams together.
//
//   gamestats [--games N] [--half-length MIN] [--seed FIRST] [--game PATH] [--fast-forward]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Team pairs of the default roster, home first.
const int kPairs[][2] = {{7, 123}, {12, 40}, {55, 3}, {88, 101}, {150, 20}, {200, 9},  {33, 77},
                         {123, 7}, {64, 180}, {5, 250}, {99, 14}, {270, 45}, {18, 300}, {222, 61},
                         {140, 1}, {310, 84}, {27, 199}, {2, 160}, {111, 66}, {240, 30}};

// Follows the link /proc/self/exe, so the result does not depend on the working directory; "." if
// the link cannot be read. main appends "/../game" to it to find the default game.
std::string ExecutableDir()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    // readlink writes no terminating zero; the size passed above is one short of the buffer, so
    // there is always room for this one.
    buf[n] = 0;
    std::string s(buf);
    return s.substr(0, s.rfind('/'));
}

// Replaces *out with the whole file, read in pieces of up to 4096 bytes. False means that the file
// could not be opened.
bool ReadFile(const std::string& path, std::string* out)
{
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    char buf[4096];
    size_t n;
    out->clear();
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out->append(buf, n);
    std::fclose(f);
    return true;
}

// The number after "key": from position `from` on, or -1.
double Number(const std::string& json, size_t from, const char* key)
{
    // The quotes and the colon belong to the search, so a key cannot match inside a longer one:
    // "to" looks for "to": and passes over "totals":. No space may stand before the colon.
    const std::string quoted = std::string("\"") + key + "\":";
    const size_t at = json.find(quoted, from);
    // atof stops at the first character that cannot belong to a number, so the comma or brace
    // after the value needs no handling.
    return at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + quoted.size());
}

// One row of the printed table. A finished game adds up to two values, one per team; a percentage
// without attempts adds none, so the rows can differ in length.
struct Figure {
    const char* name;
    const char* typical;   // a college team's game, roughly
    std::vector<double> values;
};

// The order must match the initialiser of figures in main, since a value is filed under its index
// here; kCount sizes both arrays.
enum { kPoints, kFgPct, kThreePct, kFtPct, kFga, kThreeA, kFta, kOreb, kDreb, kReb, kAst, kStl, kBlk, kTo, kPf, kCount };

// Plays one game in a child process and waits for it. Returns the child's exit code, 127 if its
// output could not be redirected or the game not started, and -1 if the fork or the wait failed or
// a signal ended the child.
int Run(const std::string& game, int home, int away, int seed, int half, bool fast, const std::string& report)
{
    // The frame count grows with the half length: 20 minutes give 60 * 60 * 90 = 324000, and 0
    // gives 36000. A half of 0 or less also leaves --half-length out, so the game uses its own.
    std::vector<std::string> args = {game, "--play", std::to_string(home), std::to_string(away), "--seed",
                                     std::to_string(seed), "--unpaced", "--headless", "--report", report,
                                     "--frames", std::to_string(60 * 60 * (4 * half + 10))};
    if (half > 0) {
        args.push_back("--half-length");
        args.push_back(std::to_string(half));
    }
    if (fast)
        args.push_back("--fast-forward");
    // The child must not print what this process has not written out yet.
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        // execv takes a null-terminated array of pointers to writable characters; these point into
        // args, which stays alive until the program is replaced.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // _exit, not exit, so that the child runs none of the exit handlers and flushes none of
        // the buffers it copied from the parent.
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    // The exit code has a meaning only if the child ended by itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    int games = 20, half = 20, seed = 1;
    bool fast = false;
    std::string game = ExecutableDir() + "/../game";
    for (int i = 1; i < argc; ++i) {
        // True if another argument follows. An option that needs a value but stands last matches
        // no branch and ends in the usage text.
        const bool value = i + 1 < argc;
        if (!std::strcmp(argv[i], "--fast-forward"))
            fast = true;
        else if (value && !std::strcmp(argv[i], "--games"))
            games = std::atoi(argv[++i]);
        else if (value && !std::strcmp(argv[i], "--half-length"))
            half = std::atoi(argv[++i]);
        else if (value && !std::strcmp(argv[i], "--seed"))
            seed = std::atoi(argv[++i]);
        else if (value && !std::strcmp(argv[i], "--game"))
            game = argv[++i];
        else {
            std::fprintf(stderr, "usage: gamestats [--games N] [--half-length MIN] [--seed FIRST] [--game PATH] "
                                 "[--fast-forward]\n");
            return 2;
        }
    }
    const int pairs = int(sizeof kPairs / sizeof kPairs[0]);
    // Each game takes its own pair, so the 20 pairs are the limit: 50 becomes 20, and 0 becomes 1.
    games = std::clamp(games, 1, pairs);
    Figure figures[kCount] = {
        {"points", "60-85", {}},        {"FG%", "40-47", {}},          {"3P%", "30-38", {}},
        {"FT%", "65-75", {}},           {"FGA", "52-62", {}},          {"3PA", "15-25", {}},
        {"FTA", "15-25", {}},           {"off. rebounds", "8-13", {}}, {"def. rebounds", "22-27", {}},
        {"rebounds", "32-40", {}},      {"assists", "11-16", {}},      {"steals", "5-8", {}},
        {"blocks", "2-5", {}},          {"turnovers", "10-15", {}},    {"fouls", "15-20", {}},
    };
    std::vector<int> periods, frames;
    // Made and attempted over every team: a fairer percentage than the mean
    // of teams that took a handful of shots each.
    double made[3] = {}, tried[3] = {};
    int finished = 0;
    // The process id keeps two runs at the same time from writing to one report.
    const std::string report = "/tmp/gamestats_" + std::to_string(getpid()) + ".json";
    for (int g = 0; g < games; ++g) {
        const int home = kPairs[g][0], away = kPairs[g][1];
        // Without this, a game that wrote no report would be counted with the figures of the one
        // before.
        std::remove(report.c_str());
        // The seed moves on with the game: from --seed 5 the third game plays seed 7.
        const int rc = Run(game, home, away, seed + g, half, fast, report);
        std::string json;
        if (rc != 0 || !ReadFile(report, &json)) {
            std::printf("game %2d: %d v %d seed %d did not finish (exit %d)\n", g + 1, home, away, seed + g, rc);
            continue;
        }
        ++finished;
        periods.push_back(int(Number(json, 0, "periods")));
        frames.push_back(int(Number(json, 0, "simFrames")));
        int score[2] = {};
        for (int s = 0; s < 2; ++s) {
            // Each figure is searched for from this side's "totals": on, so the same keys standing
            // before it are passed over.
            const size_t side = json.find(s ? "\"away\":" : "\"home\":");
            const size_t at = json.find("\"totals\":", side);
            auto n = [&](const char* key) { return Number(json, at, key); };
            // A team that took no such shot has no percentage: counted as 0 %
            // it would drag the mean down.
            auto pct = [](double made, double att) { return att > 0 ? 100.0 * made / att : std::nan(""); };
            score[s] = int(n("points"));
            double v[kCount];
            v[kPoints] = n("points");
            v[kFgPct] = pct(n("fgm"), n("fga"));
            v[kThreePct] = pct(n("tpm"), n("tpa"));
            v[kFtPct] = pct(n("ftm"), n("fta"));
            const char* keys[3][2] = {{"fgm", "fga"}, {"tpm", "tpa"}, {"ftm", "fta"}};
            for (int k = 0; k < 3; ++k) {
                made[k] += n(keys[k][0]);
                tried[k] += n(keys[k][1]);
            }
            v[kFga] = n("fga");
            v[kThreeA] = n("tpa");
            v[kFta] = n("fta");
            v[kOreb] = n("oreb");
            v[kDreb] = n("dreb");
            v[kReb] = v[kOreb] + v[kDreb];
            v[kAst] = n("ast");
            v[kStl] = n("stl");
            v[kBlk] = n("blk");
            v[kTo] = n("to");
            v[kPf] = n("pf");
            // Only the percentages can be NaN; they are left out here, since one NaN would spoil
            // the sum of its row.
            for (int k = 0; k < kCount; ++k)
                if (!std::isnan(v[k]))
                    figures[k].values.push_back(v[k]);
        }
        std::printf("game %2d: %3d v %3d seed %2d: %3d-%-3d periods %d, %d frames\n", g + 1, home, away, seed + g,
                    score[0], score[1], periods.back(), frames.back());
    }
    std::remove(report.c_str());
    std::printf("\n%d of %d games finished; half length %d min\n\n", finished, games, half);
    if (!finished)
        return 1;
    std::printf("%-16s %8s %8s %8s   %s\n", "per team, game", "mean", "lowest", "highest", "college");
    for (const Figure& f : figures) {
        // Happens when no team in any finished game made such an attempt; the mean and
        // minmax_element below need at least one value.
        if (f.values.empty()) {
            std::printf("%-16s %8s %8s %8s   %s\n", f.name, "-", "-", "-", f.typical);
            continue;
        }
        double sum = 0;
        for (double v : f.values)
            sum += v;
        const auto [lo, hi] = std::minmax_element(f.values.begin(), f.values.end());
        std::printf("%-16s %8.1f %8.1f %8.1f   %s\n", f.name, sum / double(f.values.size()), *lo, *hi, f.typical);
    }
    // A game has two halves, so a third period means overtime; a game with several overtimes still
    // counts once.
    const int overtimes = int(std::count_if(periods.begin(), periods.end(), [](int p) { return p > 2; }));
    std::printf("%-16s %8d\n", "went to overtime", overtimes);
    std::printf("\nall teams together:");
    const char* names[3] = {"FG", "3P", "FT"};
    for (int k = 0; k < 3; ++k) {
        std::printf("%s %s %.0f-%.0f", k ? "," : "", names[k], made[k], tried[k]);
        if (tried[k] > 0)
            std::printf(" (%.1f %%)", 100.0 * made[k] / tried[k]);
    }
    std::printf("\n");
    // Success means that every game asked for, after the limit to the pairs, has finished.
    return finished == games ? 0 : 1;
}
