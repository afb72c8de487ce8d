// The host's settings file (TOML, read with toml++): one table of settings,
// from which the file a first run writes is made and by which a file is read
// back. A damaged line is reported and skipped, a wrong value reported and
// left at what it was; the file is only ever written when it does not exist.
#include "Platform/host/host_internal.h"

#include <toml++/toml.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <type_traits>
#include <variant>

#include "Platform/pad/pad.h"

namespace {

// Host_ReadTextFile words its refusal with maxBytes >> 20, so this bound reads as "larger than 1
// MiB"; one below 1 << 20 would read as 0 MiB.
constexpr size_t kMaxSettingsBytes = 1u << 20;
// A file whose damage reaches further than this many lines is not used.
constexpr int kMaxDamagedLines = 16;

using Field = std::variant<bool HostOptions::*, int HostOptions::*, float HostOptions::*, std::string HostOptions::*>;

// One row ties a TOML key to a member of HostOptions. The type of member that field holds decides
// which TOML values ApplySetting accepts and how FormatDefault prints the default.
struct Setting {
    const char* section;
    const char* key;
    Field field;
    // Both ends are included. Only int and float rows are checked against them, so bool and text
    // rows carry 0, 0.
    double lo, hi;      // the range of a number
    const char* option; // the command-line option that wins over it, or nullptr
    // Written after a "# ", so each further line inside the text has to bring its own "# ". Null
    // writes no comment, as for height, which shares the one above width.
    const char* comment;
};

struct Section {
    const char* name;
    const char* comment;
};

// The order here is the order of the tables in the written file, and ApplyTable refuses a section
// that is not listed. The keyboard has no rows in kSettings: its keys come from Pad_ControlName.
constexpr Section kSections[] = {
    {"window", "The window, where a display is (--headless opens none)."},
    {"frames", "The frame loop."},
    {"graphics", "Drawing the pictures."},
    {"folders", "Folders of the host. Empty: the default. A leading ~/ stands for your home folder."},
    {"controllers", "Game controllers (through SDL2)."},
    {"audio", "The sound device, opened with the window (--mute opens none)."},
    {"keyboard", "The keyboard is the pad in slot 0. Each control takes a key name or a list of\n"
                 "# up to 4 (\"\" or [] for none). The names are SDL's: letters, digits, \"Space\",\n"
                 "# \"Return\", \"Tab\", \"Left Shift\", \"Up\", \"Keypad 8\", ...; a name stands for a\n"
                 "# key's place on a US layout, whatever the keyboard's layout."},
};

// A row needs its section in kSections, or it is neither written nor read back. The range of an
// int row must fit an int, because ApplySetting relies on it before it narrows the value.
const Setting kSettings[] = {
    {"window", "width", &HostOptions::windowWidth, 64, 16384, nullptr,
     "Size of the window when it opens, in screen pixels (64-16384)."},
    {"window", "height", &HostOptions::windowHeight, 64, 16384, nullptr, nullptr},
    {"window", "fullscreen", &HostOptions::fullscreen, 0, 0, "--fullscreen", "Start fullscreen (--fullscreen)."},
    {"window", "scale", &HostOptions::windowScale, 0, 16, "--window-scale",
     "Screen pixels per console pixel, 1-16; 0 fits the picture to the window (--window-scale)."},
    {"frames", "paced", &HostOptions::paced, 0, 0, "--unpaced",
     "Wait for the 60 Hz vertical blank between frames; false runs them as fast as\n# it can (--unpaced)."},
    {"graphics", "threads", &HostOptions::rasterThreads, 0, 64, "--raster-threads",
     "Threads that draw the pictures, 1-64; 0 takes one per processor core\n# (--raster-threads)."},
    {"folders", "disc", &HostOptions::discDir, 0, 0, "--disc",
     "The disc folder; default: the data set beside the program (--disc)."},
    {"folders", "host", &HostOptions::hostDir, 0, 0, "--host",
     "The development-host folder (host:); default: the working folder (--host)."},
    {"folders", "memcards", &HostOptions::memcardsDir, 0, 0, "--memcards",
     "The memory cards, one folder per slot; default: $XDG_DATA_HOME/cbgame/memcards\n# (--memcards)."},
    {"controllers", "mappings", &HostOptions::controllerMappings, 0, 0, nullptr,
     "A controller mapping file in SDL's format (one controller per line, such as a\n"
     "# community mapping database), loaded over SDL's own mappings."},
    {"controllers", "stick_dead_zone", &HostOptions::stickDeadZone, 0, 0.9, nullptr,
     "Fraction of a stick's travel that still reads centred (0-0.9)."},
    {"controllers", "trigger_dead_zone", &HostOptions::triggerDeadZone, 0, 0.9, nullptr,
     "Fraction of a trigger's travel that still reads released (0-0.9)."},
    {"controllers", "rumble", &HostOptions::rumble, 0, 0, nullptr, "Drive the controllers' motors."},
    {"audio", "volume", &HostOptions::audioVolume, 0, 100, nullptr,
     "What the device plays, in per cent of the game's sound (0-100; a --audio-wav\n# file keeps the sound as the game made it)."},
    {"audio", "device", &HostOptions::audioDevice, 0, 0, nullptr,
     "The sound device by its name; \"\" the default one."},
    {"audio", "latency_ms", &HostOptions::audioLatencyMs, 10, 200, nullptr,
     "How far ahead the sound is sent to the device, in milliseconds (10-200):\n# less answers sooner, more is safer on a busy machine."},
};

// An untouched HostOptions: defaults are printed from here and not from the live options, which
// the command line may already have changed.
const HostOptions kDefaults{};

// The faults of one text, told in the order of their lines.
struct Faults {
    std::string name;
    // The line number stays beside the finished message because ApplyText sorts by it.
    std::vector<std::pair<size_t, std::string>> list;
    void Add(size_t line, const std::string& what) { list.push_back({line, name + ":" + std::to_string(line) + ": " + what}); }
    void Add(const toml::source_region& at, const std::string& what) { Add(at.begin.line, what); }
};

// Leaves quoting and escaping to toml++, so a text with quotes or backslashes still reads back as
// the same value. The messages about key names use it too.
std::string TomlString(const std::string& v)
{
    toml::value<std::string> s(v);
    std::ostringstream out;
    out << s;
    return out.str();
}

// Visits the member pointer to learn the type, then prints the default in a form that ApplySetting
// accepts for the same row.
std::string FormatDefault(const Setting& s)
{
    return std::visit(
        [](auto member) -> std::string {
            const auto& v = kDefaults.*member;
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, int>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, float>) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.2f", double(v));
                return buf;
            } else
                return TomlString(v);
        },
        s.field);
}

// With HOME=/home/u, "~/cards" becomes "/home/u/cards" and "~" becomes "/home/u". A form such as
// "~name/x" stays as written, and so does every path while HOME is unset or empty. ApplySetting
// passes each text value through here.
std::string ExpandHome(const std::string& path)
{
    if (path == "~" || path.rfind("~/", 0) == 0)
        if (const char* home = std::getenv("HOME"); home && *home)
            return home + path.substr(1);
    return path;
}

// For width this gives "a whole number 64-16384", for stick_dead_zone "a number 0-0.9". The result
// completes the "wants ..." message of ApplySetting.
std::string RangeText(const Setting& s, bool whole)
{
    char buf[64];
    if (whole)
        std::snprintf(buf, sizeof buf, "a whole number %.0f-%.0f", s.lo, s.hi);
    else
        std::snprintf(buf, sizeof buf, "a number %g-%g", s.lo, s.hi);
    return buf;
}

// One value of the table into the options; a fault when it does not fit.
void ApplySetting(const Setting& s, const toml::node& node, HostOptions* o, Faults* faults)
{
    std::string where = std::string(s.section) + "." + s.key;
    std::string fault;
    std::visit(
        [&](auto member) {
            using T = std::decay_t<decltype(o->*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                if (auto v = node.as_boolean())
                    o->*member = v->get();
                else
                    fault = "true or false";
            } else if constexpr (std::is_same_v<T, int>) {
                // A TOML integer has 64 bits. The range is checked before the cast, so 5000000000
                // is refused rather than cut down to an int. A value with a fraction part, such as
                // 800.0, is no integer to toml++ and is refused as well.
                auto v = node.as_integer();
                if (v && double(v->get()) >= s.lo && double(v->get()) <= s.hi)
                    o->*member = int(v->get());
                else
                    fault = RangeText(s, true);
            } else if constexpr (std::is_same_v<T, float>) {
                // NaN stands for "no number here". It fails both comparisons below, so a quoted
                // text, a boolean and TOML's own nan all end in the range fault. Integers are
                // accepted, so 0 serves as well as 0.0.
                double d = NAN;
                if (auto v = node.as_floating_point())
                    d = v->get();
                else if (auto i = node.as_integer())
                    d = double(i->get());
                if (d >= s.lo && d <= s.hi)
                    o->*member = float(d);
                else
                    fault = RangeText(s, false);
            } else {
                if (auto v = node.as_string())
                    o->*member = ExpandHome(v->get());
                else
                    fault = "a quoted text";
            }
        },
        s.field);
    // The member is assigned only when the value fits, so a fault leaves it untouched and the
    // other settings still apply.
    if (!fault.empty())
        faults->Add(node.source(), where + " wants " + fault + "; it stays " + FormatDefault(s));
}

// The keys of one control: a name or a list of names.
void ApplyKeys(PadControl control, const toml::node& node, PadKeyBindings* keys, Faults* faults)
{
    std::string where = std::string("keyboard.") + Pad_ControlName(control);
    auto fault = [&](const std::string& what) { faults->Add(node.source(), where + what); };
    std::vector<const toml::node*> names;
    if (node.is_string())
        names.push_back(&node);
    else if (auto list = node.as_array())
        for (const toml::node& n : *list)
            names.push_back(&n);
    else {
        fault(" wants a key name or a list of them");
        return;
    }
    // Checked before any name is looked up, because this bound keeps bound[count++] inside the
    // array. Empty names count towards it.
    if (names.size() > size_t(kPadKeysPerControl)) {
        fault(" takes at most " + std::to_string(kPadKeysPerControl) + " keys");
        return;
    }
    // The keys are gathered here first and copied only at the end, so a fault in the middle of a
    // list leaves the control's former keys whole.
    uint16_t bound[kPadKeysPerControl] = {};
    int count = 0;
    for (const toml::node* n : names) {
        auto text = n->as_string();
        if (!text) {
            fault(" wants key names in quotes");
            return;
        }
        // An empty name takes no slot. If all are empty, or the list is [], bound stays all zero
        // and the control ends up with no key.
        if (text->get().empty())
            continue;
        int key = Pad_KeyFromName(text->get());
        if (key == 0) {
            // Without SDL2 there is no keyboard pad, and no names to check.
            if (!Pad_IsSdlAvailable())
                return;
            fault(": no key is named " + TomlString(text->get()));
            return;
        }
        bound[count++] = uint16_t(key);
    }
    // All slots are copied, not just count of them, so that keys from a former, longer list do not
    // linger.
    std::copy(std::begin(bound), std::end(bound), keys->keys[int(control)]);
}

// Walks the parsed file rather than the settings table, so that names nobody knows are noticed. A
// setting the file leaves out is never visited and keeps its value.
void ApplyTable(const toml::table& root, HostOptions* o, PadKeyBindings* keys, Faults* faults)
{
    for (const auto& [sectionKey, sectionNode] : root) {
        std::string section(sectionKey.str());
        bool known = false;
        for (const Section& s : kSections)
            known = known || section == s.name;
        const toml::table* table = sectionNode.as_table();
        // Also catches a key written above the first section header, and a section name used as a
        // plain value, such as window = 5.
        if (!known || !table) {
            faults->Add(sectionKey.source(), "no setting or section is named '" + section + "'");
            continue;
        }
        for (const auto& [key, node] : *table) {
            std::string k(key.str());
            bool found = false;
            if (section == "keyboard") {
                // Control names are matched exactly, and the loop ends at the first match.
                for (int c = 0; c < kPadControlCount && !found; ++c)
                    if (k == Pad_ControlName(PadControl(c))) {
                        found = true;
                        ApplyKeys(PadControl(c), node, keys, faults);
                    }
            } else {
                // A row whose option was given on the command line still counts as found: its
                // value in the file is passed over without a check or a fault.
                for (const Setting& s : kSettings)
                    if (!found && section == s.section && k == s.key) {
                        found = true;
                        // The command line wins over the file.
                        if (!s.option || !HostCli_WasGiven(s.option))
                            ApplySetting(s, node, o, faults);
                    }
            }
            if (!found)
                faults->Add(key.source(), "no setting '" + k + "' in [" + section + "]");
        }
    }
}

// Blanks one line of the text, keeping the line numbers of the rest.
bool BlankLine(std::string* text, size_t line)
{
    size_t at = 0;
    for (size_t n = 1; n < line; ++n) {
        at = text->find('\n', at);
        if (at == std::string::npos)
            return false;
        ++at;
    }
    size_t end = text->find('\n', at);
    if (end == std::string::npos)
        end = text->size();
    // Must be worked out before the text is erased. The answer false tells ReadText that nothing
    // was removed, so parsing again would fail in the same way.
    bool blank = text->find_first_not_of(" \t\r", at) >= end;
    // Only the characters before the line end go. The '\n' stays, so later faults still name the
    // lines the user sees in the file.
    text->replace(at, end - at, "");
    return !blank;
}

size_t LastLineWithText(const std::string& text, size_t upTo)
{
    size_t line = 1, found = 0, at = 0;
    while (line <= upTo && at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        if (text.find_first_not_of(" \t\r", at) < end)
            found = line;
        if (end == text.size())
            break;
        at = end + 1;
        ++line;
    }
    return found;
}

// Reads what it can of the text: a line that cannot be read is reported and
// blanked, and the text read again without it.
void ReadText(const std::string& text, HostOptions* o, PadKeyBindings* keys, Faults* faults)
{
    std::string work = text;
    // While blanking works its way up from an open construct, the parser can name the same line
    // again and again; that line is reported once.
    size_t lastReported = 0;
    // The bound allows 17 parses, so a text that becomes readable after 16 blanked lines is still
    // used.
    for (int damaged = 0; damaged <= kMaxDamagedLines; ++damaged) {
        try {
            // The whole text must parse before ApplyTable runs, so a failed attempt changes
            // neither options nor keys.
            toml::table root = toml::parse(work, faults->name);
            ApplyTable(root, o, keys, faults);
            return;
        } catch (const toml::parse_error& e) {
            size_t line = e.source().begin.line;
            if (line != lastReported)
                faults->Add(line, std::string(e.description()) + "; the line is skipped");
            lastReported = line;
            // A construct left open is reported where the text ends: skip
            // back to the line that opened it.
            size_t skip = LastLineWithText(work, line);
            if (skip == 0 || !BlankLine(&work, skip))
                break;
        }
    }
    // SIZE_MAX sorts this message behind all faults that carry a real line.
    faults->list.push_back({SIZE_MAX, faults->name + ": too damaged to read; the defaults stay"});
}

void ApplyText(const std::string& text, const std::string& name, HostOptions* o, PadKeyBindings* keys,
               std::vector<std::string>* out)
{
    Faults faults{name, {}};
    ReadText(text, o, keys, &faults);
    // Parse faults were added before those of the values, so the list is not in file order yet.
    // The stable sort keeps faults of one line in the order they were found.
    std::stable_sort(faults.list.begin(), faults.list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& f : faults.list)
        out->push_back(std::move(f.second));
}

// The defaults go in beside the file and are linked in under its name, so a
// file that exists (or appears meanwhile) is never replaced.
bool WriteDefaults(const std::string& path, std::string* error)
{
    std::error_code ec;
    std::filesystem::path p(path);
    // An error here is not looked at: without the folder, mkstemp fails next and supplies the
    // message.
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path(), ec);
    // The temporary file sits in the same folder because a hard link cannot cross file systems.
    // mkstemp replaces the XXXXXX in place, so temp then holds the real name.
    std::string temp = path + ".new.XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    std::string text = Host_DefaultSettingsText();
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    // The text is synced before the link gives it its final name, so nobody finds a half-written
    // settings file there. fsync comes first in the expression so that it runs even after a failed
    // write.
    ok = (fsync(fd) == 0) && ok;
    if (close(fd) != 0)
        ok = false;
    if (!ok)
        *error = std::strerror(errno);
    // link never replaces an existing name. EEXIST means another file got there first; that one
    // stays, and the call still counts as a success.
    if (ok && link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST) {
        *error = std::strerror(errno);
        ok = false;
    }
    // Runs after success and failure alike. Once linked, the contents live on under path and only
    // the temporary name goes.
    unlink(temp.c_str());
    return ok;
}

void Report(const std::vector<std::string>& faults)
{
    for (const std::string& f : faults)
        std::fprintf(stderr, "game: settings: %s\n", f.c_str());
}

} // namespace

// With XDG_CONFIG_HOME unset and HOME=/home/u this is /home/u/.config/cbgame/settings.toml. It is
// empty when neither variable gives a folder, and HostSettings_Load then goes without a file.
std::string Host_DefaultSettingsPath() { return Host_XdgPath("XDG_CONFIG_HOME", ".config", "settings.toml"); }

// Built from the same tables that ApplyTable reads by, so a new row in kSettings shows up in the
// file and is understood on reading without further code.
std::string Host_DefaultSettingsText()
{
    std::string t = "# Settings of the cbgame host: the window, pacing, the keyboard and game\n"
                    "# controllers, and the default folders. Options on the command line override\n"
                    "# them (game --help lists those); the game's own options are kept in its\n"
                    "# settings save on the memory card. Written with the defaults on the first\n"
                    "# run, and never rewritten: edit it as you like.\n";
    for (const Section& section : kSections) {
        t += std::string("\n# ") + section.comment + "\n[" + section.name + "]\n";
        for (const Setting& s : kSettings) {
            if (std::strcmp(s.section, section.name) != 0)
                continue;
            if (s.comment)
                t += std::string("# ") + s.comment + "\n";
            t += std::string(s.key) + " = " + FormatDefault(s) + "\n";
        }
        // The controls follow their section header here because kSettings holds none of them.
        if (std::strcmp(section.name, "keyboard") == 0)
            for (int c = 0; c < kPadControlCount; ++c)
                t += std::string(Pad_ControlName(PadControl(c))) + " = " +
                     TomlString(Pad_DefaultKeyName(PadControl(c))) + "\n";
    }
    return t;
}

// Applies a text to the live options and key bindings. Faults are appended to the caller's list
// instead of being printed, and options given on the command line still win.
void Host_ApplySettingsText(const std::string& text, const std::string& name, std::vector<std::string>* faults)
{
    // The text works on a copy of the current bindings, so controls it does not mention keep their
    // keys when the set is handed back.
    PadKeyBindings keys = Pad_GetKeyBindings();
    ApplyText(text, name, &Host_GetOptions(), &keys, faults);
    Pad_SetKeyBindings(keys);
}

// Answers false only when a file named with --config cannot be read, which makes main exit with 2.
// Faults inside a file, or trouble with the default one, are reported and the run goes on.
bool HostSettings_Load(HostOptions* o)
{
    bool named = !o->configFile.empty();
    std::string path = named ? o->configFile : Host_DefaultSettingsPath();
    if (path.empty())
        return true;
    std::string text, error;
    if (!Host_ReadTextFile(path, kMaxSettingsBytes, &text, &error)) {
        if (named) {
            std::fprintf(stderr, "game: --config %s: %s\n", path.c_str(), error.c_str());
            return false;
        }
        // Tells a first run from a file that is there but unreadable or too large. Only a missing
        // file is written; the other kind is reported and left alone.
        if (!std::filesystem::exists(path)) {
            // The new file is not read back, since it holds nothing but the defaults. A failure to
            // write it costs only a message.
            if (!WriteDefaults(path, &error))
                Report({path + ": cannot be written (" + error + "); the defaults apply"});
            return true;
        }
        Report({path + ": " + error + "; the defaults apply"});
        return true;
    }
    std::vector<std::string> faults;
    PadKeyBindings keys = Pad_GetKeyBindings();
    ApplyText(text, path, o, &keys, &faults);
    Pad_SetKeyBindings(keys);
    Report(faults);
    return true;
}
