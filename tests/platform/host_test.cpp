// The host options: the command line's table, its refusals, --help and
// --version, and the settings file under it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/host/host.h"
#include "Platform/pad/pad.h"

namespace fs = std::filesystem;

namespace {

// Runs the parser on a made-up command line whose first element stands for the program name. The
// arguments are taken by value because argv needs writable char pointers; these point into the
// copies, which live until the call returns. A null exitCode is passed on as it is, for callers
// that only want the verdict.
bool Parse(std::vector<std::string> args, int* exitCode = nullptr)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return Host_ParseArgs(int(argv.size()), argv.data(), exitCode);
}

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty string, not a failure.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test starts from the default options and no command-line options
// given, and leaves them so.
class HostOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // The folder goes last, and only if the test asked for one. Pad_ResetHost is needed besides
    // Reset because a good command line also changes the pad side, by plugging a multitap or
    // starting an input script.
    void TearDown() override
    {
        Reset();
        Pad_ResetHost();
        if (!dir.empty())
            fs::remove_all(dir);
    }
    // Three separate states go back here. The assignment restores the values, which a parse alone
    // would not do, since it keeps what it does not name. The bare parse then clears the record of
    // which options the command line named, or a later settings text would still yield to them.
    // Key bindings live with the pad, outside HostOptions. The function has to return void because
    // ASSERT_TRUE returns from it on failure.
    static void Reset()
    {
        Host_GetOptions() = HostOptions{};
        ASSERT_TRUE(Parse({"game"}));
        Pad_SetKeyBindings(Pad_DefaultKeyBindings());
    }
    // Makes the folder on the first call and gives the same path on later ones, so tests can call
    // it freely while building paths. mkdtemp replaces the six X's in place, so tmpl holds the
    // real name afterwards. The check is an EXPECT because the ASSERT forms cannot be used in a
    // function that returns a value.
    std::string TempDir()
    {
        if (dir.empty()) {
            std::string tmpl = (fs::temp_directory_path() / "host_test.XXXXXX").string();
            EXPECT_NE(mkdtemp(tmpl.data()), nullptr);
            dir = tmpl;
        }
        return dir;
    }
    // Feeds text straight to the settings reader with no file involved. The name given here is
    // what the fault messages begin with, and the faults come back in the order they were
    // reported.
    static std::vector<std::string> Apply(const std::string& text)
    {
        std::vector<std::string> faults;
        Host_ApplySettingsText(text, "settings.toml", &faults);
        return faults;
    }
    // Empty until TempDir is first called; TearDown takes that to mean there is nothing to delete.
    std::string dir;
};

// The main loop finishes the frame in which it reads the quit request, so the
// request goes up as the last of the N frames is about to run.
TEST_F(HostOptionsTest, FramesRaiseTheQuitRequestForTheLastFrame)
{
    // The count of presented frames runs on across the tests of one process, and --frames is
    // measured against that total, so the limit is set relative to it. With 10 frames already
    // shown the limit is 13: the count reaches 11 without a request, and 12 raises it, leaving
    // frame 13 to run as the last.
    const long already = Host_GetPresentedFrames();
    ASSERT_TRUE(Parse({"game", "--frames", std::to_string(already + 3)}));
    EXPECT_FALSE(Host_IsQuitRequested());
    Host_OnFramePresented();
    EXPECT_FALSE(Host_IsQuitRequested());
    Host_OnFramePresented();
    EXPECT_TRUE(Host_IsQuitRequested()); // the third frame is the last
}

TEST_F(HostOptionsTest, EveryOptionIsParsed)
{
    // The script has to exist and be well formed, because --input is checked during the parse and
    // a bad or missing file refuses the whole command line.
    const std::string script = TempDir() + "/pads.txt";
    std::ofstream(script) << "0 1 SQUARE\n";
    // One command line tail and a test of the options it should leave. The check is a
    // std::function, not a plain function pointer, because the --input case captures the script's
    // path.
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const HostOptions&)> holds;
    };
    // Values at the ends of a range are here on purpose: seeds 0 and 4294967295, window scale 0,
    // raster threads 1 and 64. Their neighbours outside the range are in the table of refused
    // values further down.
    const Case cases[] = {
        {{"--config", "/etc/x.toml"}, [](const HostOptions& o) { return o.configFile == "/etc/x.toml"; }},
        {{"--frames", "600"}, [](const HostOptions& o) { return o.frames == 600; }},
        {{"--frames=7"}, [](const HostOptions& o) { return o.frames == 7; }},
        {{"--unpaced"}, [](const HostOptions& o) { return !o.paced; }},
        {{"--profile"}, [](const HostOptions& o) { return o.profile; }},
        {{"--play", "7", "123"}, [](const HostOptions& o) { return o.playHome == 7 && o.playAway == 123; }},
        {{"--seed", "0"}, [](const HostOptions& o) { return o.seed == 0; }},
        {{"--seed", "4294967295"}, [](const HostOptions& o) { return o.seed == 4294967295L; }},
        {{"--disc", "/d"}, [](const HostOptions& o) { return o.discDir == "/d"; }},
        {{"--host", "/h"}, [](const HostOptions& o) { return o.hostDir == "/h"; }},
        {{"--memcards", "/m"}, [](const HostOptions& o) { return o.memcardsDir == "/m"; }},
        {{"--input", script}, [script](const HostOptions& o) { return o.inputFile == script; }},
        {{"--multitap", "1"}, [](const HostOptions& o) { return !o.multitap[0] && o.multitap[1]; }},
        {{"--multitap", "0", "--multitap", "1"}, [](const HostOptions& o) { return o.multitap[0] && o.multitap[1]; }},
        {{"--headless"}, [](const HostOptions& o) { return o.headless; }},
        {{"--fullscreen"}, [](const HostOptions& o) { return o.fullscreen; }},
        {{"--window-scale", "3"}, [](const HostOptions& o) { return o.windowScale == 3; }},
        {{"--window-scale", "0"}, [](const HostOptions& o) { return o.windowScale == 0; }},
        {{"--raster-threads", "1"}, [](const HostOptions& o) { return o.rasterThreads == 1; }},
        {{"--raster-threads", "64"}, [](const HostOptions& o) { return o.rasterThreads == 64; }},
        {{"--screenshot-dir", "/s"}, [](const HostOptions& o) { return o.screenshotDir == "/s"; }},
        {{"--dump-frames", "10:20", "/f"},
         [](const HostOptions& o) { return o.dumpFirst == 10 && o.dumpLast == 20 && o.dumpDir == "/f"; }},
        {{"--dump-frames", "0:0", "f"}, [](const HostOptions& o) { return o.dumpFirst == 0 && o.dumpLast == 0; }},
        {{"--net-local", "40000"}, [](const HostOptions& o) { return o.netLocalPort == 40000; }},
        {{"--net-peer", "10.0.0.2:5"}, [](const HostOptions& o) { return o.netPeer == "10.0.0.2:5"; }},
        {{"--net-start"}, [](const HostOptions& o) { return o.netStart; }},
        {{"--net-bank", "1"}, [](const HostOptions& o) { return o.netBank == 1; }},
        {{"--lockstep-log", "/l"}, [](const HostOptions& o) { return o.lockstepLog == "/l"; }},
        {{"--mute"}, [](const HostOptions& o) { return o.mute; }},
        {{"--audio-wav", "/a.wav"}, [](const HostOptions& o) { return o.audioWav == "/a.wav"; }},
        // Given twice, the last one counts.
        {{"--frames", "5", "--frames", "9"}, [](const HostOptions& o) { return o.frames == 9; }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"game"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Starts at a value the parser does not give, so the 0 checked below must have been
        // written by it.
        int code = -1;
        EXPECT_TRUE(Parse(args, &code)) << c.args[0];
        EXPECT_EQ(code, 0) << c.args[0];
        EXPECT_TRUE(c.holds(Host_GetOptions())) << c.args[0];
        // Without this a case would see the options of the one before it, as a parse keeps what it
        // does not name. The single --multitap 1 case, for one, needs port 0 to be off.
        Reset();
    }
}

TEST_F(HostOptionsTest, SideEffectsComeWithTheGoodCommandLine)
{
    const std::string script = TempDir() + "/pads.txt";
    std::ofstream(script) << "0 1 SQUARE\n";
    ASSERT_TRUE(Parse({"game", "--multitap", "1", "--input", script}));
    EXPECT_TRUE(Pad_HasMultitap(1));
    EXPECT_FALSE(Pad_HasMultitap(0));
    // The script line names pad 1 and SQUARE, and the parse alone was enough to have it playing.
    EXPECT_EQ(Pad_GetInput(1).buttons, kPadSquare);
    Pad_ResetHost();
    // A refused command line plays no script and plugs no multitap.
    EXPECT_FALSE(Parse({"game", "--multitap", "0", "--input", script, "--frames", "0"}));
    // The fault, --frames 0, stands last on the refused line, after a valid multitap and a valid
    // script. Both must therefore wait until the whole line has been accepted. The pad was reset
    // just before, so nothing left from the first command line can blur the result.
    EXPECT_FALSE(Pad_HasMultitap(0));
    // -1 is the answer when no script is playing.
    EXPECT_EQ(Pad_GetScriptFrame(), -1);
}

TEST_F(HostOptionsTest, BadValuesAreRefusedWithExitTwoAndChangeNothing)
{
    // A script that can be opened but is not accepted; the table also names a path beside it that
    // does not exist.
    const std::string badScript = TempDir() + "/bad.txt";
    std::ofstream(badScript) << "0 9 -\n";
    // Besides values one past a limit (seed 4294967296, port 65536, scale 17, 65 threads), the
    // table holds missing values, empty ones, a number too long for 64 bits, reversed and negative
    // frame ranges, and flags given a value they do not take. Zero raster threads is refused here
    // although the settings file accepts threads = 0.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "0"},         {"--frames", "-4"},           {"--frames", "ten"},
        {"--frames", ""},          {"--frames"},                 {"--frames", "99999999999999999999"},
        {"--play", "7"},           {"--play", "7", "x"},         {"--play", "-1", "2"},
        {"--play", "1", "65536"},  {"--seed", "-1"},            {"--seed", "4294967296"},
        {"--seed", "x"},           {"--seed"},                   {"--net-bank", "2"},          {"--net-local", "0"},
        {"--net-local", "65536"},  {"--net-peer", ""},           {"--disc"},
        {"--multitap", "2"},       {"--input", badScript},       {"--input", badScript + ".none"},
        {"--window-scale", "17"},  {"--window-scale", "-1"},     {"--screenshot-dir", ""},
        {"--raster-threads", "0"}, {"--raster-threads", "65"},   {"--raster-threads", "two"},
        {"--dump-frames", "5:3", "d"}, {"--dump-frames", "-1:3", "d"}, {"--dump-frames", "1:-3", "d"},
        {"--dump-frames", "3", "d"}, {"--dump-frames", "a:b", "d"}, {"--dump-frames", "1:2"},
        {"--dump-frames", "1:2", ""}, {"--config", ""},          {"--unpaced=3"},
        {"--no-such-option"},      {"stray"},                    {"-x"},
        {"--audio-wav", ""},       {"--audio-wav"},              {"--mute=yes"},
    };
    // The good options come first, so the parser has already met --frames 77 and --disc /kept when
    // it reaches the bad one. No reset is needed between rounds, since a refused line must leave
    // the options as they were.
    for (const auto& b : bad) {
        std::vector<std::string> args = {"game", "--frames", "77", "--disc", "/kept"};
        args.insert(args.end(), b.begin(), b.end());
        // A copy, taken before the parse; a reference would follow the very changes it is meant to
        // detect.
        HostOptions before = Host_GetOptions();
        int code = -1;
        EXPECT_FALSE(Parse(args, &code)) << b[0];
        EXPECT_EQ(code, 2) << b[0];
        // Nothing of a refused command line is kept, not even its good part.
        EXPECT_EQ(Host_GetOptions().frames, before.frames) << b[0];
        EXPECT_EQ(Host_GetOptions().discDir, before.discDir) << b[0];
    }
}

TEST_F(HostOptionsTest, HelpAndVersionExitZero)
{
    testing::internal::CaptureStdout();
    int code = -1;
    // False means only that the game should not start. The exit code tells a request that was
    // answered, 0, from a refused command line, 2.
    EXPECT_FALSE(Parse({"game", "--help"}, &code));
    std::string help = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(help, Host_HelpText());
    // The option must open a line of the help, indented by two spaces and followed by a space. A
    // mention inside another option's description does not count, nor does a longer name that
    // begins the same way.
    for (const char* option : {"--config", "--frames", "--unpaced", "--profile", "--play", "--seed", "--disc", "--host",
                               "--memcards", "--input", "--multitap", "--headless", "--fullscreen",
                               "--window-scale", "--raster-threads", "--screenshot-dir", "--dump-frames", "--net-local",
                               "--net-peer", "--net-start", "--net-bank", "--lockstep-log", "--version"})
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;

    testing::internal::CaptureStdout();
    code = -1;
    EXPECT_FALSE(Parse({"game", "--version"}, &code));
    std::string version = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // rfind from position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(version.rfind("cbgame ", 0), 0u) << version;
}

TEST_F(HostOptionsTest, DiscAndHostFolders)
{
    ASSERT_TRUE(Parse({"game", "--disc", "/tmp", "--host", "/var"}));
    // The folders come back just as they were written on the command line.
    EXPECT_EQ(Host_GetDiscDir(), "/tmp");
    EXPECT_EQ(Host_GetHostDir(), "/var");
}

// Options set by hand (as tests do) survive a command line that does not
// name them.
TEST_F(HostOptionsTest, AParseKeepsWhatItDoesNotName)
{
    Host_GetOptions().hostDir = "/by/hand";
    ASSERT_TRUE(Parse({"game", "--frames", "4"}));
    EXPECT_EQ(Host_GetOptions().hostDir, "/by/hand");
    EXPECT_EQ(Host_GetHostDir(), "/by/hand");
}

// Moves a range of settings off their defaults first, so the defaults text has to set each of them
// again. Applied to untouched options, a text that left one out would pass unnoticed.
TEST_F(HostOptionsTest, TheDefaultsFileReadsBackAsTheDefaults)
{
    const std::string text = Host_DefaultSettingsText();
    for (const char* section : {"[window]", "[frames]", "[graphics]", "[folders]", "[controllers]", "[keyboard]"})
        EXPECT_NE(text.find(section), std::string::npos) << section;
    HostOptions& o = Host_GetOptions();
    o.windowWidth = 10;
    o.paced = false;
    o.rasterThreads = 5;
    o.stickDeadZone = 0.5f;
    o.rumble = false;
    o.discDir = "/elsewhere";
    PadKeyBindings none;
    Pad_SetKeyBindings(none);
    EXPECT_TRUE(Apply(text).empty());
    const HostOptions d;
    EXPECT_EQ(o.windowWidth, d.windowWidth);
    EXPECT_EQ(o.windowHeight, d.windowHeight);
    EXPECT_EQ(o.paced, d.paced);
    // In the file 0 is a valid thread count and the default one; on the command line the range
    // starts at 1.
    EXPECT_EQ(o.rasterThreads, 0);
    EXPECT_EQ(o.stickDeadZone, d.stickDeadZone);
    EXPECT_EQ(o.triggerDeadZone, d.triggerDeadZone);
    EXPECT_EQ(o.rumble, d.rumble);
    EXPECT_EQ(o.discDir, "");
    // Without SDL there are no key names to resolve, so the bindings cannot be compared. The text
    // must still have been applied without a fault. Only the first key of each control is looked
    // at.
    if (Pad_IsSdlAvailable()) {
        const PadKeyBindings expected = Pad_DefaultKeyBindings();
        for (int c = 0; c < kPadControlCount; ++c)
            EXPECT_EQ(Pad_GetKeyBindings().keys[c][0], expected.keys[c][0]) << Pad_ControlName(PadControl(c));
    }
}

TEST_F(HostOptionsTest, AHandEditedFileIsRead)
{
    // Copied into a string because the setenv that follows may invalidate the pointer getenv
    // returned.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The reader expands a leading ~ from HOME while it applies the text, so HOME has to be
    // changed before Apply and can be put back right after it, ahead of the checks. "~/discs/one"
    // becomes "/home/player/discs/one".
    setenv("HOME", "/home/player", 1);
    auto faults = Apply("# mine\n"
                        "[window]\n"
                        "width = 800\n"
                        "height = 600   # small\n"
                        "fullscreen = true\n"
                        "scale = 2\n"
                        "[frames]\n"
                        "paced = false\n"
                        "[graphics]\n"
                        "threads = 3\n"
                        "[folders]\n"
                        "disc = \"~/discs/one\"\n"
                        "memcards = '/cards'\n"
                        "[controllers]\n"
                        "mappings = \"/usr/share/pads.txt\"\n"
                        "stick_dead_zone = 0.3\n"
                        "trigger_dead_zone = 0\n"
                        "rumble = false\n");
    setenv("HOME", home.c_str(), 1);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    const HostOptions& o = Host_GetOptions();
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.windowScale, 2);
    EXPECT_FALSE(o.paced);
    EXPECT_EQ(o.rasterThreads, 3);
    EXPECT_EQ(o.discDir, "/home/player/discs/one");
    EXPECT_EQ(o.memcardsDir, "/cards");
    EXPECT_EQ(o.controllerMappings, "/usr/share/pads.txt");
    EXPECT_FLOAT_EQ(o.stickDeadZone, 0.3f);
    // Written as the whole number 0 in the text: a setting that takes a fraction accepts an
    // integer too.
    EXPECT_FLOAT_EQ(o.triggerDeadZone, 0.0f);
    EXPECT_FALSE(o.rumble);
}

TEST_F(HostOptionsTest, TheAudioSectionChoosesTheSoundDevice)
{
    auto faults = Apply("[audio]\nvolume = 40\ndevice = \"USB Audio\"\nlatency_ms = 60\n");
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(Host_GetOptions().audioVolume, 40);
    EXPECT_EQ(Host_GetOptions().audioDevice, "USB Audio");
    EXPECT_EQ(Host_GetOptions().audioLatencyMs, 60);
    // Out of range: reported, and the value stays.
    faults = Apply("[audio]\nvolume = 101\nlatency_ms = 5\ndevice = 3\n");
    // An ASSERT, so the indexing below is not reached with fewer faults. The three are 101 above
    // 100, 5 below 10, and a number where the device name should be text.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("audio.volume wants a whole number 0-100"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("audio.latency_ms wants a whole number 10-200"), std::string::npos) << faults[1];
    // A rejected value keeps the current one, here 40 from the first text, and does not fall back
    // to the default.
    EXPECT_EQ(Host_GetOptions().audioVolume, 40);
    EXPECT_EQ(Host_GetOptions().audioLatencyMs, 60);
}

TEST_F(HostOptionsTest, TheCommandLineWinsOverTheFile)
{
    // The parse comes before the file, the same order as in a run with --config, where the command
    // line has to say which file to read. The parser therefore remembers which options it was
    // given.
    ASSERT_TRUE(Parse({"game", "--disc", "/from/line", "--unpaced", "--window-scale", "4", "--raster-threads", "2"}));
    auto faults = Apply("[folders]\ndisc = '/from/file'\nhost = '/host/from/file'\n"
                        "[frames]\npaced = true\n[window]\nscale = 1\nwidth = 700\n[graphics]\nthreads = 6\n");
    EXPECT_TRUE(faults.empty());
    const HostOptions& o = Host_GetOptions();
    EXPECT_EQ(o.discDir, "/from/line");
    EXPECT_EQ(Host_GetDiscDir(), "/from/line");
    EXPECT_FALSE(o.paced);
    // Precedence is settled setting by setting, not by section: scale stays at the command line's
    // 4 while width, from the same [window] section, comes from the file.
    EXPECT_EQ(o.windowScale, 4);
    EXPECT_EQ(o.rasterThreads, 2);
    EXPECT_EQ(o.hostDir, "/host/from/file");
    EXPECT_EQ(o.windowWidth, 700);
}

// Each fault names its line; the good values of the same file still apply.
TEST_F(HostOptionsTest, ADamagedFileIsReportedByLineAndTheRestApplies)
{
    auto faults = Apply("[window]\n"          // 1
                        "width = = 5\n"       // 2: cannot be read
                        "height = 500\n"      // 3
                        "scale = 99\n"        // 4: out of range
                        "fullscreen = 'yes'\n" // 5: not a bool
                        "colour = 3\n"        // 6: no such setting
                        "[sound]\n"           // 7: no such section
                        "volume = 2\n"        // 8
                        "[controllers]\n"     // 9
                        "stick_dead_zone = 2\n" // 10: out of range
                        "rumble = false\n"    // 11
                        "[graphics]\n"        // 12
                        "threads = 65\n");    // 13: out of range
    const HostOptions d;
    const HostOptions& o = Host_GetOptions();
    EXPECT_EQ(o.windowWidth, d.windowWidth);
    EXPECT_EQ(o.windowHeight, 500);
    EXPECT_EQ(o.windowScale, d.windowScale);
    EXPECT_EQ(o.fullscreen, d.fullscreen);
    EXPECT_EQ(o.stickDeadZone, d.stickDeadZone);
    EXPECT_FALSE(o.rumble);
    EXPECT_EQ(o.rasterThreads, d.rasterThreads);
    ASSERT_EQ(faults.size(), 7u);
    const char* lines[] = {":2:", ":4:", ":5:", ":6:", ":7:", ":10:", ":13:"};
    for (size_t i = 0; i < faults.size(); ++i) {
        EXPECT_EQ(faults[i].rfind("settings.toml", 0), 0u) << faults[i];
        EXPECT_NE(faults[i].find(lines[i]), std::string::npos) << faults[i];
    }
    EXPECT_NE(faults[1].find("window.scale wants a whole number 0-16"), std::string::npos) << faults[1];
    EXPECT_NE(faults[6].find("graphics.threads wants a whole number 0-64"), std::string::npos) << faults[6];
}

TEST_F(HostOptionsTest, TextsThatCannotBeReadLeaveTheDefaults)
{
    const HostOptions d;
    // The third text is built with an explicit length because it has a NUL inside; without it the
    // string would end there. The 20 bytes are 8 for the header, a newline, 9 for the setting, the
    // NUL and a last newline.
    const std::string texts[] = {
        "[window\nwidth = 700\n",              // an unclosed header: the rest lands nowhere
        "[window]\nwidth = 700\nhost = \"x\n", // an unclosed text at the end
        std::string("[window]\nwidth = 7\0\n", 20),
        "\xff\xfe[window]\nheight = 1\n",
        "[[window]]\nwidth = 700\n",           // an array of tables where a table belongs
        "window = 3\n",
        "[keyboard]\ncross = 3\nsquare = ['A', 'B', 'C', 'D', 'E']\ncircle = [1]\n",
    };
    for (const std::string& t : texts) {
        // Each text starts from the defaults, so a value that slipped through from one cannot
        // affect the next.
        Host_GetOptions() = HostOptions{};
        auto faults = Apply(t);
        EXPECT_FALSE(faults.empty()) << t;
        EXPECT_EQ(Host_GetOptions().windowHeight, d.windowHeight) << t;
        // A width of 7 would mean the text was cut at its NUL and the part before it accepted.
        EXPECT_NE(Host_GetOptions().windowWidth, 7) << t;
    }
    // Damage past the bound of lines skipped gives up on the whole file.
    std::string many = "[window]\nwidth = 700\n";
    // Each of these lines is unreadable. The test does not fix the exact bound, only that 40 such
    // lines are beyond it.
    for (int i = 0; i < 40; ++i)
        many += "= =\n";
    Host_GetOptions() = HostOptions{};
    auto faults = Apply(many);
    // The good width stands before the damage, and still it must not apply.
    EXPECT_EQ(Host_GetOptions().windowWidth, d.windowWidth);
    EXPECT_NE(faults.back().find("too damaged"), std::string::npos);
}

TEST_F(HostOptionsTest, TheKeyboardSectionRebindsControls)
{
    // Key names are looked up through SDL, so without it there is nothing to compare against.
    if (!Pad_IsSdlAvailable())
        GTEST_SKIP() << "no keyboard pad without SDL2";
    auto faults = Apply("[keyboard]\n"
                        "cross = 'K'\n"
                        "square = ['z', 'Left Shift']\n"
                        "select = ''\n"
                        "start = 'No Such Key'\n");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find(":5: keyboard.start: no key is named"), std::string::npos) << faults[0];
    const PadKeyBindings& b = Pad_GetKeyBindings();
    const PadKeyBindings d = Pad_DefaultKeyBindings();
    EXPECT_EQ(b.keys[int(PadControl::Cross)][0], Pad_KeyFromName("K"));
    // 0 marks a slot without a key; binding one key leaves the second slot free.
    EXPECT_EQ(b.keys[int(PadControl::Cross)][1], 0);
    // The text says 'z' and the expected key is looked up as "Z": the case of the name does not
    // matter.
    EXPECT_EQ(b.keys[int(PadControl::Square)][0], Pad_KeyFromName("Z"));
    EXPECT_EQ(b.keys[int(PadControl::Square)][1], Pad_KeyFromName("Left Shift"));
    // Select loses its key, whereas Start, given a name that does not exist, keeps its default.
    // Up, which the text does not mention, keeps its own as well.
    EXPECT_EQ(b.keys[int(PadControl::Select)][0], 0);
    EXPECT_EQ(b.keys[int(PadControl::Start)][0], d.keys[int(PadControl::Start)][0]); // unchanged
    EXPECT_EQ(b.keys[int(PadControl::Up)][0], d.keys[int(PadControl::Up)][0]);
}

// Points the settings folder at the test's temporary one, so that loading and writing the default
// file never reaches the settings of the user who runs the tests.
class SettingsFileTest : public HostOptionsTest {
protected:
    void SetUp() override
    {
        HostOptionsTest::SetUp();
        // Whether the variable was set is kept apart from its value, since unset and set to an
        // empty text are different states to restore.
        if (const char* v = std::getenv("XDG_CONFIG_HOME"))
            savedXdg = v, hadXdg = true;
        setenv("XDG_CONFIG_HOME", TempDir().c_str(), 1);
        path = TempDir() + "/cbgame/settings.toml";
    }
    // Puts the environment back before the base class deletes the folder the variable names.
    void TearDown() override
    {
        if (hadXdg)
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        HostOptionsTest::TearDown();
    }
    std::string savedXdg, path;
    bool hadXdg = false;
};

TEST_F(SettingsFileTest, TheFirstRunWritesTheDefaultsAndLaterRunsReadThem)
{
    EXPECT_EQ(Host_DefaultSettingsPath(), path);
    // With no file at the default path, loading writes one and succeeds.
    ASSERT_TRUE(Host_LoadSettings());
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(Slurp(path), Host_DefaultSettingsText());
    // Nothing but the file itself is left in its folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(TempDir() + "/cbgame"), fs::directory_iterator()), 1);

    std::ofstream(path) << "[window]\nwidth = 900\nheight = oops\n";
    // Kept to prove below that loading leaves a user's edits, mistakes included, byte for byte.
    const std::string edited = Slurp(path);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Host_LoadSettings());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Host_GetOptions().windowWidth, 900);
    EXPECT_NE(said.find(path + ":3:"), std::string::npos) << said;
    EXPECT_EQ(Slurp(path), edited); // a damaged file is never rewritten
}

TEST_F(SettingsFileTest, ANamedFileIsReadAndAMissingOneRefused)
{
    const std::string mine = TempDir() + "/mine.toml";
    std::ofstream(mine) << "[window]\nwidth = 1000\n";
    ASSERT_TRUE(Parse({"game", "--config", mine}));
    ASSERT_TRUE(Host_LoadSettings());
    EXPECT_EQ(Host_GetOptions().windowWidth, 1000);
    EXPECT_FALSE(fs::exists(path)); // the default file is not touched

    // The parser accepts a --config path without looking for the file; it is the load that
    // refuses. An --input script, by contrast, is checked during the parse.
    ASSERT_TRUE(Parse({"game", "--config", mine + ".none"}));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Host_LoadSettings());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("--config " + mine + ".none"), std::string::npos) << said;
    // Only the default path is filled in when missing; a file named by the user is not created.
    EXPECT_FALSE(fs::exists(mine + ".none"));
}

TEST_F(SettingsFileTest, AnUnreadableFileIsReportedAndTheDefaultsApply)
{
    // Makes the parent folder too, so the path exists but cannot be read as a file.
    fs::create_directories(path); // a folder where the file belongs
    testing::internal::CaptureStderr();
    // A default file that cannot be read does not stop the game, unlike a missing file named with
    // --config.
    EXPECT_TRUE(Host_LoadSettings());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Host_GetOptions().windowWidth, HostOptions{}.windowWidth);

    // A file too large to be settings is not read at all.
    fs::remove(path);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // load. The 2 MiB of # form a valid comment, which leaves size as the only ground for refusal;
    // the width of 900 near the top would show up if even the beginning were used.
    std::ofstream(path) << "[window]\nwidth = 900\n" << std::string(2u << 20, '#');
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Host_LoadSettings());
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("larger than"), std::string::npos) << said;
    EXPECT_EQ(Host_GetOptions().windowWidth, HostOptions{}.windowWidth);
}

TEST_F(SettingsFileTest, AFolderThatCannotBeWrittenLeavesTheDefaults)
{
    // A plain file where the settings folder belongs: nothing can go below it.
    std::ofstream(TempDir() + "/cbgame") << "not a folder";
    testing::internal::CaptureStderr();
    // Being unable to write the defaults is only a warning; the load succeeds and the built-in
    // values stay in force.
    EXPECT_TRUE(Host_LoadSettings());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot be written"), std::string::npos) << said;
    // The file in the way is neither replaced nor removed to make room for the folder.
    EXPECT_EQ(Slurp(TempDir() + "/cbgame"), "not a folder");
    EXPECT_EQ(Host_GetOptions().windowWidth, HostOptions{}.windowWidth);
}

} // namespace
