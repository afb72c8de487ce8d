// tracedraw: reads a game trace (written by `game --trace FILE`), lists its
// games with their colours, frames, shots and, per game state, the camera
// states shown with their frame counts, the director's script starts by
// event (with the frame of each event's first), and draws as PNG the court seen
// from above at a frame, or a game's shot chart of both teams.
//
//   tracedraw TRACE [--frame N OUT.png] [--shots OUT.png] [--game G]
//
// N is the trace's frame number (0 is the first frame written); G the game of
// the trace the shot chart is drawn for (0, the first, by default). A trace
// that cannot be read is refused with where and why, exit status 1.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "lib/trace_view.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: tracedraw TRACE [--frame N OUT.png] [--shots OUT.png] [--game G]\n");
    return 2;
}

bool ParseIndex(const char* text, long* out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!text[0] || !end || *end || v < 0 || v > 0x7FFFFFFFL)
        return false;
    *out = v;
    return true;
}

constexpr int kDirectorTraceEvents = 100;

// The crowd through the game: its input's range, the loudest stomp and how
// long it stomped during free throws, the highest run excitement, and how
// many home baskets raised the input in the frame they were scored; and the
// crowd of the game's first frame.
void ListCrowd(const Trace& trace, int g)
{
    const TraceFrame* previous = nullptr;
    const TraceFrame* first = nullptr;
    int frames = 0, stompFreeThrows = 0, homeBaskets = 0, raised = 0;
    float low = 0.0f, high = 0.0f, stomp = 0.0f, run = 0.0f;
    for (const TraceFrame& f : trace.frames) {
        if (f.game != g || !f.hasCrowd)
            continue;
        if (frames++ == 0) {
            first = &f;
            low = high = f.crowdInput;
            run = f.crowdRun;
        }
        low = std::fmin(low, f.crowdInput);
        high = std::fmax(high, f.crowdInput);
        stomp = std::fmax(stomp, f.crowdStomp);
        run = std::fmax(run, f.crowdRun);
        if (f.state == 9 && f.crowdStomp > 0.0f)
            ++stompFreeThrows;
        if (previous && f.score[0] > previous->score[0]) {
            ++homeBaskets;
            raised += f.crowdInput > previous->crowdInput ? 1 : 0;
        }
        previous = &f;
    }
    if (!first)
        return;
    std::printf("game %d: crowd at frame %u input %.3f stomp %.3f mode %d\n", g, first->frame,
                double(first->crowdInput), double(first->crowdStomp), first->crowdMode);
    std::printf("game %d: crowd input %.3f to %.3f, stomp %.3f (%d free-throw frames), run excitement %.1f, "
                "home baskets %d raising the input %d\n",
                g, double(low), double(high), double(stomp), stompFreeThrows, double(run), homeBaskets, raised);
}

void List(const Trace& trace)
{
    for (size_t g = 0; g < trace.games.size(); ++g) {
        const TraceGame& game = trace.games[g];
        std::printf("game %zu: home %u colour %06X %06X, away %u colour %06X %06X\n", g, game.teamId[0],
                    game.colour[0][0], game.colour[0][1], game.teamId[1], game.colour[1][0], game.colour[1][1]);
        long first = -1, last = -1;
        for (const TraceFrame& f : trace.frames)
            if (f.game == int(g)) {
                if (first < 0)
                    first = long(f.frame);
                last = long(f.frame);
            }
        std::printf("game %zu: frames %ld-%ld\n", g, first, last);
        std::map<int, std::map<int, long>> cameras;
        for (const TraceFrame& f : trace.frames)
            if (f.game == int(g))
                ++cameras[f.state][f.camera];
        for (const auto& [state, shown] : cameras) {
            std::printf("game %zu: game state %d cameras", g, state);
            for (const auto& [camera, frames] : shown)
                std::printf(" %d:%ld", camera, frames);
            std::printf("\n");
        }
        for (int side = 0; side < 2; ++side) {
            int made[4] = {}, taken[4] = {};
            for (const TraceShot& s : trace.shots)
                if (s.game == int(g) && s.side == side) {
                    ++taken[s.points];
                    made[s.points] += s.made;
                }
            std::printf("game %zu: %s shots %d-%d twos, %d-%d threes, %d-%d free throws\n", g,
                        side == 0 ? "home" : "away", made[2], taken[2], made[3], taken[3], made[1], taken[1]);
        }
        // The director's script starts, counted by the event they were for.
        int starts[kDirectorTraceEvents] = {};
        int total = 0;
        for (const TraceDirectorStart& d : trace.directorStarts)
            if (d.game == int(g)) {
                ++starts[d.event];
                ++total;
            }
        std::printf("game %zu: director scripts %d", g, total);
        for (int e = 1; e < kDirectorTraceEvents; ++e)
            if (starts[e])
                std::printf(" %d:%d", e, starts[e]);
        std::printf("\n");
        // The frame of each event's first script start.
        std::printf("game %zu: director first starts", g);
        for (int e = 1; e < kDirectorTraceEvents; ++e)
            for (const TraceDirectorStart& d : trace.directorStarts)
                if (d.game == int(g) && d.event == e) {
                    std::printf(" %d@%u", e, d.frame);
                    break;
                }
        std::printf("\n");
        int replays = 0;
        for (const TraceReplay& r : trace.replays)
            replays += r.game == int(g) ? 1 : 0;
        std::printf("game %zu: replays %d\n", g, replays);
        ListCrowd(trace, int(g));
    }
}

bool Write(const GsPicture& picture, const std::string& path)
{
    std::string error;
    if (Gs_WritePng(picture, path, &error))
        return true;
    std::fprintf(stderr, "tracedraw: %s\n", error.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    long frame = -1, game = 0;
    std::string frameOut, shotsOut;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frame" && i + 2 < argc && ParseIndex(argv[i + 1], &frame)) {
            frameOut = argv[i + 2];
            i += 2;
        } else if (arg == "--shots" && i + 1 < argc) {
            shotsOut = argv[++i];
        } else if (arg == "--game" && i + 1 < argc && ParseIndex(argv[i + 1], &game)) {
            ++i;
        } else {
            std::fprintf(stderr, "tracedraw: bad or incomplete option '%s'\n", arg.c_str());
            return Usage();
        }
    }

    Trace trace;
    std::string error;
    if (!Trace_ReadFile(argv[1], &trace, &error)) {
        std::fprintf(stderr, "tracedraw: %s\n", error.c_str());
        return 1;
    }
    List(trace);
    if (!frameOut.empty()) {
        const TraceFrame* f = Trace_FindFrame(trace, uint32_t(frame));
        if (!f) {
            std::fprintf(stderr, "tracedraw: the trace has no frame %ld (it has %zu)\n", frame, trace.frames.size());
            return 1;
        }
        if (!Write(Trace_DrawCourt(trace, *f), frameOut))
            return 1;
    }
    if (!shotsOut.empty()) {
        if (size_t(game) >= trace.games.size()) {
            std::fprintf(stderr, "tracedraw: the trace has no game %ld (it has %zu)\n", game, trace.games.size());
            return 1;
        }
        if (!Write(Trace_DrawShotChart(trace, int(game)), shotsOut))
            return 1;
    }
    return 0;
}
