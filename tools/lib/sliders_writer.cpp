/*
 * Expands wildcard section headers of a sliders text into full sections and wraps the result in a
 * package. Sliders_ExpandSource reads its source twice: first to collect the sections named
 * without an event wildcard, then to write the text, because a "*" event must give way to such
 * sections even when they come later. Expand does the name work for both passes.
 * Sliders_BuildPackage takes a finished text and does no expansion of its own.
 */
#include "lib/sliders_writer.h"

#include <set>
#include <sstream>

#include "Game/audio/SndCrowd.h"
#include "lib/package_writer.h"

namespace {

const char* const kGroups[2] = {"NS", "EW"};
const char* const kTeams[3] = {"HOME", "AWAY", "LOCAL"};

// Also drops a carriage return, so a CR LF source does not end up with two of them when the output
// adds its own.
std::string Trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r'))
        --b;
    return s.substr(a, b - a);
}

// The sections a header stands for: itself, or its wildcards written out. An
// event "*" stands for every crowd event the source does not give that
// section of its own (`named`).
std::vector<std::string> Expand(const std::string& name, const std::set<std::string>& named)
{
    // A name without a dot has nothing to expand and passes unchanged.
    const size_t first = name.find('.');
    if (first == std::string::npos)
        return {name};
    const std::string event = name.substr(0, first);
    std::vector<std::string> events;
    if (event == "*") {
        // Skips the first three characters of each name in the game's table, so every entry must
        // have at least three.
        for (const char* e : g_CrowdEventNames)
            events.push_back(e + 3);
    } else {
        events.push_back(event);
    }
    std::vector<std::string> out;
    // Only a "*" event yields to the sections in `named`. An explicit event is always kept, so
    // that a real duplicate reaches the check in Sliders_ExpandSource.
    const auto add = [&](const std::string& section) {
        if (event != "*" || !named.count(section))
            out.push_back(section);
    };
    const size_t second = name.find('.', first + 1);
    for (const std::string& e : events) {
        // With a single dot only the event can be a wildcard; the rest, such as ".COMMON", is
        // carried over as it is.
        if (second == std::string::npos) {
            add(e + name.substr(first));
            continue;
        }
        const std::string group = name.substr(first + 1, second - first - 1);
        const std::string team = name.substr(second + 1);
        for (const char* g : kGroups)
            for (const char* t : kTeams)
                if ((group == "*" || group == g) && (team == "*" || team == t))
                    add(e + "." + g + "." + t);
    }
    return out;
}

bool IsHeader(const std::string& t) { return !t.empty() && t[0] == '['; }

} // namespace

bool Sliders_ExpandSource(const std::string& source, std::string* text, std::string* error)
{
    // The sections the source names itself, which its "*" sections leave to it.
    std::set<std::string> named;
    {
        std::istringstream scan(source);
        std::string line;
        while (std::getline(scan, line)) {
            const std::string t = Trim(line);
            // Headers starting with "[*" are left out, or they would suppress their own sections.
            // An unclosed header is passed over here and reported by the second pass, which counts
            // lines.
            if (IsHeader(t) && t.back() == ']' && t.compare(0, 2, "[*") != 0)
                for (const std::string& s : Expand(t.substr(1, t.size() - 2), named))
                    named.insert(s);
        }
    }
    std::istringstream in(source);
    std::string line;
    int number = 0;
    std::vector<std::string> current; // the sections the lines below go to
    std::vector<std::string> body;
    std::set<std::string> seen;
    std::string out;
    // Writes the collected lines once under each current section: [X.*.HOME] with one line gives
    // X.NS.HOME and X.EW.HOME, both with that line. Lines before the first header have no section
    // and are copied without one.
    const auto flush = [&] {
        for (const std::string& section : current) {
            out += "[" + section + "]\r\n";
            for (const std::string& b : body)
                out += b + "\r\n";
        }
        if (current.empty())
            for (const std::string& b : body)
                out += b + "\r\n";
        body.clear();
    };
    while (std::getline(in, line)) {
        ++number;
        const std::string t = Trim(line);
        if (IsHeader(t)) {
            if (t.back() != ']') {
                *error = "line " + std::to_string(number) + ": a section header without its ']'";
                return false;
            }
            // Must run before `current` changes, since the collected lines belong to the previous
            // header.
            flush();
            current = Expand(t.substr(1, t.size() - 2), named);
            for (const std::string& s : current)
                if (!seen.insert(s).second) {
                    *error = "line " + std::to_string(number) + ": section [" + s + "] a second time";
                    return false;
                }
            continue;
        }
        body.push_back(t);
    }
    // No header follows the last section, so its lines are written here.
    flush();
    *text = out;
    return true;
}

std::vector<uint8_t> Sliders_BuildPackage(const std::string& text)
{
    PackageWriter w;
    // The size leaves out the string's ending zero.
    PackageWriter_AddData(&w, "KAudioSliders", text.data(), uint32_t(text.size()));
    return w.bytes;
}
