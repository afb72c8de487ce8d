// The host's command line: one table of options (CLI11), each with its help
// line and its check. A bad command line changes nothing; a good one is
// applied at once, and the options it gave are remembered so that the
// settings file does not override them.
#include "Platform/host/host_internal.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

#include "Platform/pad/pad.h"

#ifndef ZK_VERSION
// Fallback for a build that defines no ZK_VERSION; --version prints it.
#define ZK_VERSION "unknown"
#endif

namespace {

// Option names from the last good command line, dashes included. A refused command line, --help
// and --version leave the set as it was.
std::set<std::string> s_given;

constexpr const char* kUsage = "usage: game [OPTIONS]; 'game --help' lists them";

// What one parse collects beside the options: the side effects it applies
// only once the whole command line is good.
struct Pending {
    // HostCli_Parse fills this with the caller's current options first, so an option that is not
    // given keeps its value.
    HostOptions options;
    bool haveScript = false;
    PadScript script;
};

[[noreturn]] void Refuse(const std::string& what) { throw CLI::ValidationError(what); }

std::string Quoted(const std::string& v) { return "'" + v + "'"; }

// A whole decimal number in [lo, hi].
bool ReadLong(const std::string& v, long lo, long hi, long* out)
{
    // strtol reads an empty string as 0 with end at the terminator, so without this test an empty
    // value would pass as a number.
    if (v.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(v.c_str(), &end, 10);
    // *end catches trailing text such as "12x". ERANGE catches a number that strtol clamped, which
    // would otherwise pass wherever hi is LONG_MAX. On failure *out is not touched.
    if (*end || errno == ERANGE || n < lo || n > hi)
        return false;
    *out = n;
    return true;
}

// The text in wants completes the message: --frames with 0 gives "--frames wants a count of at
// least 1, not '0'".
long CheckedLong(const std::string& name, const std::string& v, long lo, long hi, const char* wants)
{
    long n = 0;
    if (!ReadLong(v, lo, hi, &n))
        Refuse(name + " wants " + wants + ", not " + Quoted(v));
    return n;
}

// Answers the same reference it was given, so the result is good only as long as v is; the callers
// copy it into an option at once.
const std::string& NonEmpty(const std::string& name, const std::string& v, const char* wants)
{
    if (v.empty())
        Refuse(name + " wants " + wants);
    return v;
}

// Adds an option with one value. The lambda runs during app.parse, after this function has
// returned, so it holds set by copy; name is held as a bare pointer and has to outlive the app, as
// a string literal does.
CLI::Option* Value(CLI::App& app, const char* name, const char* type, const char* help,
                   std::function<void(const std::string&)> set)
{
    CLI::Option* o = app.add_option(
        name,
        [name, set](const CLI::results_t& r) {
            if (r.empty())
                Refuse(std::string(name) + " needs a value");
            set(r.back());
            return true;
        },
        help);
    o->option_text(type)->expected(1);
    return o;
}

// Adds an option whose setter gets the whole list of values. The pairs, --play and --dump-frames,
// check the list's size themselves before they index it.
CLI::Option* Values(CLI::App& app, const char* name, int count, const char* type, const char* help,
                    std::function<void(const CLI::results_t&)> set)
{
    CLI::Option* o = app.add_option(
        name,
        [set](const CLI::results_t& r) {
            set(r);
            return true;
        },
        help);
    o->option_text(type)->expected(count);
    return o;
}

// The setter runs only when the flag is given, so a flag can move an option away from its current
// value but has no form that puts it back.
CLI::Option* Flag(CLI::App& app, const char* name, const char* help, std::function<void()> set)
{
    return app.add_flag_callback(name, std::move(set), help);
}

// The options table, in the groups --help shows. Every option of the host is
// here, once.
void AddOptions(CLI::App& app, Pending* p)
{
    // The lambdas below keep references into *p, so the Pending must stay in place until the parse
    // is over.
    HostOptions& o = p->options;
    // Sets the group for options added from then on, so an option's position in this function
    // decides its heading in --help.
    auto group = [&app](const char* name) { app.option_defaults()->group(name); };

    group("Run");
    Value(app, "--config", "FILE", "read the host settings from FILE instead of the settings file below",
          [&o](const std::string& v) { o.configFile = NonEmpty("--config", v, "a settings file"); });
    Value(app, "--frames", "N", "end the run after N frames handed to the display (default: until stopped)",
          [&o](const std::string& v) { o.frames = CheckedLong("--frames", v, 1, LONG_MAX, "a count of at least 1"); });
    Flag(app, "--unpaced", "run frames without waiting for the 60 Hz vertical blank", [&o] { o.paced = false; });
    Flag(app, "--profile", "time the main loop's sections and report them at exit", [&o] { o.profile = true; });
    Values(app, "--play", 2, "HOME AWAY", "start an exhibition between two roster teams (ids 0-65535)",
           [&o](const CLI::results_t& r) {
               if (r.size() != 2)
                   Refuse("--play needs a home and an away team id");
               o.playHome = int(CheckedLong("--play", r[0], 0, 65535, "team ids"));
               o.playAway = int(CheckedLong("--play", r[1], 0, 65535, "team ids"));
           });

    Value(app, "--half-length", "MIN", "with --play: each half lasts MIN minutes (1-20; default: the game's setting)",
          [&o](const std::string& v) {
              o.halfLength = int(CheckedLong("--half-length", v, 1, 20, "minutes 1-20"));
          });
    Value(app, "--volumes", "LIST",
          "with --play: the game's eight volumes as the options screen sets them, 0-1 each, separated by commas, "
          "in its order: commentary, PA, sound effects, music, crowd, chatter, band music, chant music",
          [&o](const std::string& v) {
              std::vector<float> levels;
              size_t at = 0;
              // Using <= gives a trailing comma one more, empty piece: in "1," the second pass
              // starts at 2, the string's size, and is refused. An empty list is refused the same
              // way.
              while (at <= v.size()) {
                  // With no comma left, find answers npos and min turns it into the string's size.
                  // For "0.5,1" the pieces end at 3 and 5, and at then becomes 6, which ends the
                  // loop.
                  const size_t comma = std::min(v.find(',', at), v.size());
                  const std::string piece = v.substr(at, comma - at);
                  char* end = nullptr;
                  const float level = piece.empty() ? -1.0f : std::strtof(piece.c_str(), &end);
                  // The range test is written as a negation so that "nan", which strtof accepts,
                  // is refused: each comparison with it is false. The empty test comes first
                  // because end is still null for an empty piece.
                  if (piece.empty() || *end || !(level >= 0.0f && level <= 1.0f))
                      Refuse("--volumes wants eight levels 0-1 separated by commas, not " + Quoted(v));
                  levels.push_back(level);
                  at = comma + 1;
              }
              if (levels.size() != 8)
                  Refuse("--volumes wants eight levels 0-1 separated by commas, not " + Quoted(v));
              o.volumes = levels;
          });
    Value(app, "--camera", "NAME",
          "with --play: the gameplay camera the pad's user watches live play through: High, Iso, Side, Press "
          "or Follow (default: the game's own choice, High)",
          [&o](const std::string& v) {
              const char* const names[] = {"High", "Iso", "Side", "Press", "Follow"};
              for (const char* n : names)
                  if (v == n)
                      o.camera = v;
              // A name outside the list leaves o.camera at its earlier value, and the difference
              // from v shows that nothing matched. Case counts, so "high" is refused.
              if (o.camera != v)
                  Refuse("--camera wants High, Iso, Side, Press or Follow, not " + Quoted(v));
          });
    Value(app, "--report", "FILE",
          "write the final score and box scores of the --play game, or of each game finished from the front "
          "end, as JSON to FILE",
          [&o](const std::string& v) { o.reportFile = NonEmpty("--report", v, "a file"); });
    // The range starts at 0, so a given seed cannot be mistaken for -1, which stands for seeding
    // from the time.
    Value(app, "--seed", "N",
          "seed the random generators with N (0-4294967295) instead of the time, and count the game's "
          "clock in whole 60 Hz fields, so that a run repeats frame for frame",
          [&o](const std::string& v) { o.seed = CheckedLong("--seed", v, 0, 4294967295L, "a number 0-4294967295"); });
    Flag(app, "--fast-forward",
         "with --play: run the game in the game's own fast-forward (whole 1/60 s ticks, nothing drawn or "
         "heard) from its 30th frame to its end",
         [&o] { o.fastForward = true; });
    Value(app, "--screen-log", "FILE",
          "write a line to FILE each time the screens shown change: the frame and the screens' ids, bottom first",
          [&o](const std::string& v) { o.screenLog = NonEmpty("--screen-log", v, "a file"); });
    Value(app, "--trace", "FILE", "write every game frame (clock, state, ball, players, referees) and shot to FILE",
          [&o](const std::string& v) { o.traceFile = NonEmpty("--trace", v, "a file"); });

    group("Folders");
    // An empty folder is let through here; Host_GetDiscDir treats it as not set and goes on to
    // ZK_DISC and then the default folder.
    Value(app, "--disc", "DIR", "read the disc from DIR (default: the data set beside the program)",
          [&o](const std::string& v) { o.discDir = v; });
    Value(app, "--host", "DIR", "the development-host folder, host: (default: the working folder)",
          [&o](const std::string& v) { o.hostDir = v; });
    Value(app, "--memcards", "DIR", "keep the two memory cards in DIR, one folder per slot",
          [&o](const std::string& v) { o.memcardsDir = v; });

    group("Pads");
    // Captures p rather than the options because the script is kept beside them. The file is read
    // during the parse, so a bad script refuses the whole command line; playing it waits until
    // everything else has been accepted.
    Value(app, "--input", "FILE", "play the pad script FILE from the first frame", [p](const std::string& v) {
        std::string error;
        PadScript script;
        if (!Pad_ReadScriptFile(v, &script, &error))
            Refuse("--input " + v + ": " + error);
        p->options.inputFile = v;
        p->script = std::move(script);
        p->haveScript = true;
    });
    // TakeAll replaces the TakeLast default set in Describe. Without it, "--multitap 0 --multitap
    // 1" would keep only port 1.
    Values(app, "--multitap", 1, "PORT", "plug a multitap into console port 0 or 1 (may be given twice)",
           [&o](const CLI::results_t& r) {
               for (const std::string& v : r)
                   o.multitap[CheckedLong("--multitap", v, 0, 1, "port 0 or 1")] = true;
           })
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

    group("Picture");
    Flag(app, "--headless", "open no window, even where a display is", [&o] { o.headless = true; });
    Flag(app, "--fullscreen", "show the window fullscreen", [&o] { o.fullscreen = true; });
    // 0 is accepted although it is no scale: it is the way to ask for a picture fitted to the
    // window.
    Value(app, "--window-scale", "N", "show a console pixel as N x N screen pixels (1-16; 0 fits the window)",
          [&o](const std::string& v) {
              o.windowScale = int(CheckedLong("--window-scale", v, 0, 16, "a scale 0-16"));
          });
    Value(app, "--raster-threads", "N", "draw the pictures on N threads (1-64; default: one per processor core)",
          [&o](const std::string& v) {
              o.rasterThreads = int(CheckedLong("--raster-threads", v, 1, 64, "a count 1-64"));
          });
    Value(app, "--screenshot-dir", "DIR", "where the screenshot key writes the shown frame as PNG",
          [&o](const std::string& v) { o.screenshotDir = NonEmpty("--screenshot-dir", v, "a folder"); });
    Values(app, "--dump-frames", 2, "FIRST:LAST DIR", "write presented frames FIRST-LAST (0 is the first) as PNG into DIR",
           [&o](const CLI::results_t& r) {
               if (r.size() != 2)
                   Refuse("--dump-frames needs FIRST:LAST and a folder");
               const std::string& range = r[0];
               size_t colon = range.find(':');
               long first = 0, last = 0;
               // The colon test has to come first: with npos, colon + 1 wraps to 0 and the whole
               // text would be read as LAST. "0:59" gives 60 frames, "5:5" a single one, and "9:3"
               // is refused.
               if (colon == std::string::npos || !ReadLong(range.substr(0, colon), 0, LONG_MAX, &first) ||
                   !ReadLong(range.substr(colon + 1), 0, LONG_MAX, &last) || first > last)
                   Refuse("--dump-frames wants frames FIRST:LAST with 0 <= FIRST <= LAST, not " + Quoted(range));
               o.dumpFirst = first;
               o.dumpLast = last;
               o.dumpDir = NonEmpty("--dump-frames", r[1], "a folder after FIRST:LAST");
           });

    group("Sound");
    Flag(app, "--mute", "open no sound device (--audio-wav still writes its file)", [&o] { o.mute = true; });
    Value(app, "--audio-wav", "FILE", "write the sound as a 48 kHz stereo 16-bit WAV file to FILE",
          [&o](const std::string& v) { o.audioWav = NonEmpty("--audio-wav", v, "a file"); });

    group("Network play");
    Value(app, "--net-local", "PORT", "bind the game's UDP link to PORT (1-65535) instead of its own",
          [&o](const std::string& v) {
              o.netLocalPort = int(CheckedLong("--net-local", v, 1, 65535, "a port 1-65535"));
          });
    // Only emptiness is checked here; the host and port are kept as one text and not split.
    Value(app, "--net-peer", "HOST[:PORT]", "the other console (PORT defaults to 32006)",
          [&o](const std::string& v) { o.netPeer = NonEmpty("--net-peer", v, "HOST[:PORT]"); });
    Flag(app, "--net-start", "start lockstep play with the peer at start-up", [&o] { o.netStart = true; });
    Value(app, "--net-bank", "0|1", "this console's controller bank (the two consoles' differ)",
          [&o](const std::string& v) { o.netBank = int(CheckedLong("--net-bank", v, 0, 1, "0 or 1")); });
    Value(app, "--lockstep-log", "FILE", "write every agreed lockstep frame and random draw to FILE",
          [&o](const std::string& v) { o.lockstepLog = v; });
}

void Describe(CLI::App& app)
{
    app.name("game");
    app.description("College basketball, on a host layer of its own.");
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", std::string("cbgame ") + ZK_VERSION, "print the version and exit");
    // CLI11 copies these defaults into each option as it is added, so Describe must run before
    // AddOptions. TakeLast makes "--frames 5 --frames 9" mean 9, and disabling the override
    // refuses "--mute=false".
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)->disable_flag_override();
    app.get_formatter()->column_width(32);
    app.get_formatter()->label("OPTIONS", "OPTIONS");
    std::string path = Host_DefaultSettingsPath();
    app.footer("Settings file: " + (path.empty() ? std::string("none (neither XDG_CONFIG_HOME nor HOME is set)") : path) +
               "\n(written with the defaults on the first run; --config FILE reads another).\n"
               "Options given here override it. The README lists both and the keyboard's keys.");
}

// CLI11's own words for an option that lacks its values or a flag given one,
// said as the other refusals are.
std::string Explain(const CLI::App& app, const CLI::ParseError& e)
{
    std::string what = e.what();
    if (!dynamic_cast<const CLI::ArgumentMismatch*>(&e))
        return what;
    // "NAME: N required TYPE missing", or "name was given a disallowed flag
    // override".
    std::string name = what.substr(0, what.find_first_of(": "));
    // An option's message begins with "--play:", a flag's with a bare "mute". The dashes are added
    // so that both can be looked up.
    if (name.rfind("--", 0) != 0)
        name = "--" + name;
    const CLI::Option* opt = app.get_option_no_throw(name);
    if (!opt)
        return what;
    // Value and Values give their options a type text and Flag gives none, so an empty text marks
    // a flag. For --play the other branch says "--play needs HOME AWAY".
    if (opt->get_option_text().empty())
        return name + " takes no value";
    return name + " needs " + opt->get_option_text();
}

} // namespace

bool HostCli_Parse(int argc, char** argv, HostOptions* options, int* exitCode)
{
    Pending pending;
    // Parsing works on a copy, so a refusal halfway leaves the caller's options as they were, even
    // when earlier options had already been read.
    pending.options = *options;
    CLI::App app;
    Describe(app);
    AddOptions(app, &pending);
    // CLI11 reports --help and --version as exceptions too. CLI::Success derives from
    // CLI::ParseError, so its handler must stand first, or asking for help would end as an error
    // with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        // The version exception carries the text to print, while the help text has to be asked of
        // the app.
        if (dynamic_cast<const CLI::CallForVersion*>(&e))
            std::printf("%s\n", e.what());
        else
            std::fputs(app.help().c_str(), stdout);
        std::fflush(stdout);
        *exitCode = 0;
        return false;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "game: %s\n%s\n", Explain(app, e).c_str(), kUsage);
        *exitCode = 2;
        return false;
    }
    // Nothing outside pending has been changed before this point; from here on the command line is
    // known to be good and is applied.
    s_given.clear();
    // get_name answers the long form with its dashes, such as "--frames", and that is the form
    // HostCli_WasGiven has to be asked with.
    for (const CLI::Option* opt : app.get_options())
        if (opt->count() > 0)
            s_given.insert(opt->get_name());
    *options = pending.options;
    // Only ports that are set lead to a call; a port left false is not unplugged here.
    for (int port = 0; port < 2; ++port)
        if (options->multitap[port])
            Pad_SetMultitap(port, true);
    if (pending.haveScript)
        Pad_PlayScript(pending.script);
    *exitCode = 0;
    return true;
}

// False for every option until a command line has been accepted.
bool HostCli_WasGiven(const std::string& option) { return s_given.count(option) > 0; }

// Builds the same table as a real parse, so the text matches --help. Nothing is parsed, so no
// setter runs and the throwaway Pending only gives the lambdas something to refer to.
std::string Host_HelpText()
{
    Pending pending;
    CLI::App app;
    Describe(app);
    AddOptions(app, &pending);
    return app.help();
}
