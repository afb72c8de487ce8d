// Scripted input: the parser of the pad script and its player, which drives
// the slots the script names one presented frame at a time.
#include "Platform/pad/pad.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "Platform/host/host.h"
#include "Platform/pad/pad_internal.h"

namespace {

// Script text becomes a flat list of lines, which is then replayed against the pads.
// PadScript_Parse cuts the text up, has ParseLine read each line, and accepts it only if each
// slot's lines run forward without overlap. PadScript_StateAt and Apply both rely on that order to
// find the line in force. Pad_PlayScript copies the list into s_player, indexes it by slot and
// applies frame 0; PadScript_AdvanceFrame then moves one frame per call until Pad_ClearScript.
constexpr long kMaxFrame = 999999999;
constexpr size_t kMaxScriptBytes = 16u << 20;

struct ButtonName {
    const char* name;
    uint16_t bit;
};

// Names must be upper case here, because EqualsIgnoreCase folds only the script's side of the
// comparison.
constexpr ButtonName kButtonNames[] = {
    {"SELECT", kPadSelect}, {"L3", kPadL3},         {"R3", kPadR3},         {"START", kPadStart},
    {"UP", kPadUp},         {"RIGHT", kPadRight},   {"DOWN", kPadDown},     {"LEFT", kPadLeft},
    {"L2", kPadL2},         {"R2", kPadR2},         {"L1", kPadL1},         {"R1", kPadR1},
    {"TRIANGLE", kPadTriangle}, {"CIRCLE", kPadCircle}, {"CROSS", kPadCross}, {"SQUARE", kPadSquare},
};

// Folds a but not b, so b must already be upper case: "l3" matches "L3". Only ASCII letters are
// folded, whatever the locale.
bool EqualsIgnoreCase(std::string_view a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != b[i])
            return false;
    }
    return true;
}

// Printable form of a token for messages (bytes outside ASCII escaped, cut short).
std::string Quote(std::string_view token)
{
    std::string s = "'";
    for (size_t i = 0; i < token.size() && i < 40; ++i) {
        unsigned char c = static_cast<unsigned char>(token[i]);
        if (c >= 0x20 && c < 0x7F) {
            s += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            s += buf;
        }
    }
    if (token.size() > 40)
        s += "...";
    return s + "'";
}

// A whole token of decimal digits, at most kMaxFrame.
bool ParseCount(std::string_view token, long max, long* value)
{
    // Nine digits at most keeps v within even a 32-bit long, so the sum below cannot overflow.
    // Leading zeros count towards the nine. On failure *value is left alone.
    if (token.empty() || token.size() > 9)
        return false;
    long v = 0;
    for (char c : token) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v > max)
        return false;
    *value = v;
    return true;
}

bool ParseAxis(std::string_view token, float* value)
{
    // std::from_chars takes no leading plus, so one is removed here to let "+0.5" through.
    if (!token.empty() && token[0] == '+')
        token.remove_prefix(1);
    if (token.empty() || token[0] == '+')
        return false;
    double d = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), d,
                                     std::chars_format::fixed);
    // The end check refuses trailing text: with the fixed format "1e-1" stops at the "e" and
    // fails. from_chars also reads "nan", which would pass both range comparisons, hence isfinite.
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(d) || d < -1.0 ||
        d > 1.0)
        return false;
    *value = float(d);
    return true;
}

// The index found is also the button's place in PadInput::pressure; -1 means the button has no
// pressure.
int PressureIndex(uint16_t bit)
{
    for (int i = 0; i < kPadPressureCount; ++i)
        if (kPadPressureButtons[i] == bit)
            return i;
    return -1;
}

// "-" or NAME[:P]+NAME[:P]...
bool ParseButtons(std::string_view token, PadInput* input, std::string* why)
{
    // Nothing held: the input keeps the defaults ParseLine gave it.
    if (token == "-")
        return true;
    size_t start = 0;
    while (true) {
        size_t plus = token.find('+', start);
        std::string_view part = token.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        // Catches a leading, doubled or trailing plus, as in "CROSS+", and an empty token.
        if (part.empty()) {
            *why = "empty button name in " + Quote(token);
            return false;
        }
        std::string_view name = part;
        std::string_view pressure;
        // Kept apart from the text so that "CROSS:" is refused for its empty level instead of
        // passing as a plain CROSS.
        bool hasPressure = false;
        if (size_t colon = part.find(':'); colon != std::string_view::npos) {
            name = part.substr(0, colon);
            pressure = part.substr(colon + 1);
            hasPressure = true;
        }
        uint16_t bit = 0;
        for (const ButtonName& b : kButtonNames)
            if (EqualsIgnoreCase(name, b.name))
                bit = b.bit;
        if (!bit) {
            *why = "unknown button " + Quote(name);
            return false;
        }
        input->buttons |= bit;
        int p = PressureIndex(bit);
        if (hasPressure) {
            long level = 0;
            if (p < 0) {
                *why = "button " + Quote(name) + " has no pressure";
                return false;
            }
            if (!ParseCount(pressure, 255, &level)) {
                *why = "pressure " + Quote(pressure) + " is not a number 0-255";
                return false;
            }
            // A repeated button takes its last level: "CROSS+CROSS:10" ends at 10. Level 0 still
            // leaves the button's bit set.
            input->pressure[p] = uint8_t(level);
        } else if (p >= 0) {
            input->pressure[p] = 255;
        }
        if (plus == std::string_view::npos)
            break;
        start = plus + 1;
    }
    return true;
}

bool ParseLine(std::string_view line, PadScriptLine* out, std::string* why)
{
    std::string_view tokens[8];
    int count = 0;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        // A ninth token sets count to 9, which the check below refuses, so the array is never
        // overrun and surplus tokens are not silently dropped.
        if (count == 8) {
            count = 9;
            break;
        }
        tokens[count++] = line.substr(i, j - i);
        i = j;
    }
    if (count != 3 && count != 7) {
        *why = "expected FRAMES SLOT BUTTONS [LX LY RX RY]";
        return false;
    }

    std::string_view frames = tokens[0];
    size_t dash = frames.find('-');
    if (dash == std::string_view::npos) {
        if (!ParseCount(frames, kMaxFrame, &out->first)) {
            *why = "frame " + Quote(frames) + " is not a number 0-999999999";
            return false;
        }
        // A lone N is open-ended, not a single frame: it holds until the slot's next line begins.
        // One frame is written N-N.
        out->last = -1;
    } else {
        if (!ParseCount(frames.substr(0, dash), kMaxFrame, &out->first) ||
            !ParseCount(frames.substr(dash + 1), kMaxFrame, &out->last)) {
            *why = "frames " + Quote(frames) + " are not N or N-M with numbers 0-999999999";
            return false;
        }
        if (out->last < out->first) {
            *why = "frames " + Quote(frames) + " end before they start";
            return false;
        }
    }

    long slot = 0;
    if (!ParseCount(tokens[1], kPadSlots - 1, &slot)) {
        *why = "slot " + Quote(tokens[1]) + " is not 0-7";
        return false;
    }
    out->slot = int(slot);

    out->input = PadInput{};
    // Tested before ParseButtons, which would refuse OFF as an unknown button.
    if (EqualsIgnoreCase(tokens[2], "OFF")) {
        if (count != 3) {
            *why = "OFF takes no stick positions";
            return false;
        }
        out->unplugged = true;
        return true;
    }
    out->unplugged = false;
    if (!ParseButtons(tokens[2], &out->input, why))
        return false;
    if (count == 7) {
        float axes[4];
        for (int a = 0; a < 4; ++a) {
            if (!ParseAxis(tokens[3 + a], &axes[a])) {
                *why = "stick position " + Quote(tokens[3 + a]) + " is not a number -1..1";
                return false;
            }
        }
        out->input.lx = Pad_StickByte(axes[0], false);
        out->input.ly = Pad_StickByte(axes[1], true);
        out->input.rx = Pad_StickByte(axes[2], false);
        out->input.ry = Pad_StickByte(axes[3], true);
    }
    return true;
}

// The script being played.
struct Player {
    bool playing = false;
    PadScript script;
    std::vector<int> bySlot[kPadSlots]; // line indices per slot, in frame order
    // How many of the slot's lines have started; the line in force is the one before the cursor,
    // and 0 means none has started yet.
    size_t cursor[kPadSlots] = {};
    long frame = 0;
};

Player s_player;

// Pushes the state of s_player.frame to the pads. Cursors only move forward, so the frame must
// never go back without a reset of the player. PadScript_StateAt answers the same question without
// a player, and the two must keep the same rules.
void Apply()
{
    for (int slot = 0; slot < kPadSlots; ++slot) {
        const std::vector<int>& lines = s_player.bySlot[slot];
        // A slot the script never names is left untouched, free for other sources to drive.
        if (lines.empty())
            continue;
        size_t& c = s_player.cursor[slot];
        while (c < lines.size() && s_player.script.lines[size_t(lines[c])].first <= s_player.frame)
            ++c;
        if (c == 0) {
            Pad_Unplug(slot);
            continue;
        }
        const PadScriptLine& line = s_player.script.lines[size_t(lines[c - 1])];
        // OFF over a range ends with the pad plugged in again: "10-20 0 OFF" unplugs slot 0 for
        // frames 10 to 20, and from 21 it is connected with default input.
        if (line.unplugged && (line.last < 0 || s_player.frame <= line.last)) {
            Pad_Unplug(slot);
            continue;
        }
        Pad_Plug(slot, PadKind::AnalogPressure);
        // Past the end of its range a line lets go of everything, but the pad stays connected
        // until a later line says otherwise.
        if (line.last >= 0 && s_player.frame > line.last)
            Pad_SetInput(slot, PadInput{});
        else
            Pad_SetInput(slot, line.input);
    }
}

} // namespace

// Builds into a local result, so a failed parse leaves *out as it was. Both out and error may be
// null. Text without any script lines succeeds with an empty script.
bool PadScript_Parse(const std::string& text, PadScript* out, std::string* error)
{
    PadScript result;
    std::string why;
    // Per slot: the last line's number and frames, to keep each slot in order.
    int previousLine[kPadSlots] = {};
    long previousFirst[kPadSlots] = {};
    long previousLast[kPadSlots] = {};
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        std::string_view line(text.data() + pos, (eol == std::string::npos ? text.size() : eol) - pos);
        pos = eol == std::string::npos ? text.size() : eol + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Comments go before the control character check, so they may contain such bytes. A "#"
        // starts one anywhere in a line.
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        bool blank = true;
        bool control = false;
        for (char c : line) {
            // As a signed char, a byte from 0x80 up would be negative and count as a control
            // character.
            unsigned char u = static_cast<unsigned char>(c);
            if (u < 0x20 && c != '\t')
                control = true;
            if (c != ' ' && c != '\t')
                blank = false;
        }
        auto fail = [&](const std::string& message) {
            if (error)
                *error = "line " + std::to_string(lineNumber) + ": " + message;
            return false;
        };
        if (control)
            return fail("unexpected control character");
        if (blank)
            continue;
        PadScriptLine parsed;
        if (!ParseLine(line, &parsed, &why))
            return fail(why);
        parsed.lineNumber = lineNumber;
        int s = parsed.slot;
        // Line numbers start at 1, so 0 means the slot has no earlier line. After "10-20" the next
        // line must start at 21 or later; after an open-ended "10" it may start at 11. Lines of
        // different slots may be mixed freely.
        if (previousLine[s]) {
            bool inOrder = parsed.first > previousFirst[s] &&
                           (previousLast[s] < 0 || parsed.first > previousLast[s]);
            if (!inOrder)
                return fail("slot " + std::to_string(s) + " frame " + std::to_string(parsed.first) +
                            " is not after line " + std::to_string(previousLine[s]));
        }
        previousLine[s] = lineNumber;
        previousFirst[s] = parsed.first;
        previousLast[s] = parsed.last;
        result.lines.push_back(parsed);
    }
    if (out)
        *out = std::move(result);
    return true;
}

// Scans the whole script on each call and keeps no state, so frames can be asked for in any order.
// *input is written only when the result is Plugged.
PadScriptSlot PadScript_StateAt(const PadScript& script, int slot, long frame, PadInput* input)
{
    const PadScriptLine* current = nullptr;
    bool named = false;
    for (const PadScriptLine& line : script.lines) {
        if (line.slot != slot)
            continue;
        named = true;
        // The last match wins, which is the line in force only because a slot's lines are in
        // ascending order.
        if (line.first <= frame)
            current = &line;
    }
    if (!named)
        return PadScriptSlot::Unscripted;
    if (!current)
        return PadScriptSlot::Unplugged;
    bool within = current->last < 0 || frame <= current->last;
    if (current->unplugged && within)
        return PadScriptSlot::Unplugged;
    if (input)
        *input = within ? current->input : PadInput{};
    return PadScriptSlot::Plugged;
}

bool Pad_ReadScriptFile(const std::string& path, PadScript* out, std::string* error)
{
    std::string text;
    if (!Host_ReadTextFile(path, kMaxScriptBytes, &text, error))
        return false;
    return PadScript_Parse(text, out, error);
}

// A script already playing carries on if the new file cannot be read or parsed, as it is replaced
// only after success.
bool Pad_LoadScriptFile(const std::string& path, std::string* error)
{
    PadScript script;
    if (!Pad_ReadScriptFile(path, &script, error))
        return false;
    Pad_PlayScript(script);
    return true;
}

void Pad_PlayScript(const PadScript& script)
{
    // Clearing first unplugs the old script's slots, including those the new one does not name.
    Pad_ClearScript();
    s_player.script = script;
    // The slot is used as an index unchecked, so a script built by hand must keep it within 0 to
    // kPadSlots - 1, as ParseLine does, and list each slot's lines in frame order.
    for (size_t i = 0; i < s_player.script.lines.size(); ++i)
        s_player.bySlot[s_player.script.lines[i].slot].push_back(int(i));
    s_player.playing = true;
    s_player.frame = 0;
    // Frame 0 takes effect at once; the first PadScript_AdvanceFrame already moves on to frame 1.
    Apply();
}

void Pad_ClearScript()
{
    // Must come before the reset below, which empties the lists that tell which slots were the
    // script's.
    if (s_player.playing)
        for (int slot = 0; slot < kPadSlots; ++slot)
            if (!s_player.bySlot[slot].empty())
                Pad_Unplug(slot);
    s_player = Player{};
}

long Pad_GetScriptFrame() { return s_player.playing ? s_player.frame : -1; }

// Playback does not stop after the last line: the frame keeps counting and the final state is
// applied again each time.
void PadScript_AdvanceFrame()
{
    if (!s_player.playing)
        return;
    ++s_player.frame;
    Apply();
}

// Holds for a named slot throughout playback, even before its first line and while it is OFF, so
// the SDL source does not plug its own pad in there.
bool PadScript_OwnsSlot(int slot)
{
    return s_player.playing && slot >= 0 && slot < kPadSlots && !s_player.bySlot[slot].empty();
}
