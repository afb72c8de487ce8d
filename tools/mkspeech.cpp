// mkspeech: builds a speech package (an "AUSB" record and an "SPCH" table,
// both named after the bank) and its stream file from a source list of
// lines (see data/speech/lines.txt), every line spoken by espeak-ng.
//
//   mkspeech SOURCE.txt OUT.iff OUT.str BANK [--voice V] [--speed WPM]
//            [--pitch P] [--jobs N]
//
// Source lines are LINE|CATEGORY|VARIANT|TEXT. Directives make many lines
// from other data files (paths relative to the source):
//   @range FROM|TO|LINE|CATEGORY|VARIANT|TEXT      n runs FROM..TO
//   @teams FILE|LINE|CATEGORY|VARIANT|TEXT         n is the team's index
//   @names FILE|last or first|LINE|CATEGORY|VARIANT|TEXT   n is the speech id
// (FILE may be followed by a list such as "0-9,12" of the team indexes or
// speech ids to speak) where LINE and CATEGORY are a number, "n" or "BASE+n", and TEXT may hold
// {n}, {height} (n inches as feet and inches), {school}, {nickname} and
// {name}. The same source gives the same bytes.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lib/adpcm_encode.h"
#include "lib/package_writer.h"
#include "lib/speech_writer.h"
#include "lib/text_table.h"

extern char** environ;

namespace {

struct Job {
    SpeechSample sample;
    std::string text;
    bool ok = false;
};

struct Voice {
    std::string voice = "en-us";
    std::string speed = "165";
    std::string pitch = "50";
};

std::vector<std::string> Split(const std::string& s, char c) { return TextTable_Split(s, c); }

bool Number(const std::string& field, int n, int* out)
{
    char* end = nullptr;
    if (field == "n") {
        *out = n;
        return true;
    }
    const size_t plus = field.find("+n");
    const std::string base = plus == std::string::npos ? field : field.substr(0, plus);
    const long v = std::strtol(base.c_str(), &end, 10);
    if (base.empty() || *end)
        return false;
    *out = int(v) + (plus == std::string::npos ? 0 : n);
    return true;
}

void Replace(std::string* s, const std::string& key, const std::string& value)
{
    for (size_t at = s->find(key); at != std::string::npos; at = s->find(key, at + value.size()))
        s->replace(at, key.size(), value);
}

// A list of numbers and ranges ("0-9,12,40"); empty takes every number.
bool InList(const std::string& list, int n)
{
    if (list.empty())
        return true;
    for (const std::string& part : Split(list, ',')) {
        const size_t dash = part.find('-');
        const int from = std::atoi(part.substr(0, dash).c_str());
        const int to = dash == std::string::npos ? from : std::atoi(part.substr(dash + 1).c_str());
        if (n >= from && n <= to)
            return true;
    }
    return false;
}

std::string Height(int inches)
{
    const int feet = inches / 12, rest = inches % 12;
    return rest ? std::to_string(feet) + " foot " + std::to_string(rest) : std::to_string(feet) + " foot";
}

// espeak-ng's WAV of the text, read through a pipe.
bool Speak(const Voice& v, const std::string& text, std::vector<uint8_t>* wav)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> args = {"espeak-ng", "-v", v.voice, "-s", v.speed, "-p", v.pitch, "--stdout", text};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return false;
    }
    uint8_t buffer[65536];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        wav->insert(wav->end(), buffer, buffer + got);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The spoken samples, with espeak's trailing silence cut to a short tail.
bool Render(const Voice& v, Job* job, int* rate, std::string* error)
{
    std::vector<uint8_t> wav;
    if (!Speak(v, job->text, &wav)) {
        *error = "espeak-ng failed on \"" + job->text + "\"";
        return false;
    }
    // espeak-ng writes an open-ended stream header: fix its sizes first.
    if (wav.size() >= 44) {
        const uint32_t riff = uint32_t(wav.size() - 8), data = uint32_t(wav.size() - 44);
        std::memcpy(wav.data() + 4, &riff, 4);
        std::memcpy(wav.data() + 40, &data, 4);
    }
    PcmSound pcm;
    if (!Adpcm_ReadWav(wav, &pcm, error) || pcm.channels != 1) {
        *error = "espeak-ng gave no mono WAV for \"" + job->text + "\": " + *error;
        return false;
    }
    // Half of espeak's rate is plenty for a voice and halves the stream.
    if (pcm.rate % 2 == 0) {
        std::vector<int16_t> half(pcm.samples.size() / 2);
        for (size_t i = 0; i < half.size(); ++i)
            half[i] = int16_t((int(pcm.samples[2 * i]) + int(pcm.samples[2 * i + 1])) / 2);
        pcm.samples = std::move(half);
        pcm.rate /= 2;
    }
    size_t end = pcm.samples.size();
    while (end > 0 && std::abs(int(pcm.samples[end - 1])) < 64)
        --end;
    end = std::min(pcm.samples.size(), end + size_t(pcm.rate / 20));
    pcm.samples.resize(std::max<size_t>(end, 28));
    job->sample.pcm = std::move(pcm.samples);
    *rate = pcm.rate;
    return true;
}

bool Parse(const std::string& sourcePath, std::vector<Job>* jobs, std::string* error)
{
    std::ifstream in(sourcePath);
    if (!in) {
        *error = "cannot read " + sourcePath;
        return false;
    }
    const std::string dir = sourcePath.substr(0, sourcePath.find_last_of('/') + 1);
    std::string text;
    int lineNo = 0;
    auto add = [&](const std::string& lineField, const std::string& categoryField, const std::string& variantField,
                   std::string words, int n) {
        Job j;
        if (!Number(lineField, n, &j.sample.line) || !Number(categoryField, n, &j.sample.category) ||
            !Number(variantField, n, &j.sample.variant)) {
            *error = sourcePath + ":" + std::to_string(lineNo) + ": want numbers, \"n\" or \"BASE+n\"";
            return false;
        }
        Replace(&words, "{n}", std::to_string(n));
        Replace(&words, "{height}", Height(n));
        j.text = words;
        jobs->push_back(j);
        return true;
    };
    while (std::getline(in, text)) {
        ++lineNo;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.empty() || text[0] == '#')
            continue;
        std::vector<std::string> f = Split(text, '|');
        if (text[0] != '@') {
            if (f.size() != 4 || !add(f[0], f[1], f[2], f[3], 0)) {
                if (error->empty())
                    *error = sourcePath + ":" + std::to_string(lineNo) + ": want LINE|CATEGORY|VARIANT|TEXT";
                return false;
            }
            continue;
        }
        const std::string directive = f[0].substr(0, f[0].find(' '));
        std::string firstArg = f[0].find(' ') == std::string::npos ? "" : f[0].substr(f[0].find(' ') + 1);
        // "@teams FILE IDS" and "@names FILE IDS" speak only the listed ones.
        std::string only;
        if (directive != "@range" && firstArg.find(' ') != std::string::npos) {
            only = firstArg.substr(firstArg.find(' ') + 1);
            firstArg = firstArg.substr(0, firstArg.find(' '));
        }
        if (directive == "@range" && f.size() == 6) {
            const int from = std::atoi(firstArg.c_str()), to = std::atoi(f[1].c_str());
            for (int n = from; n <= to; ++n)
                if (!add(f[2], f[3], f[4], f[5], n))
                    return false;
        } else if (directive == "@teams" && f.size() == 5) {
            std::ifstream teams(dir + firstArg);
            if (!teams) {
                *error = "cannot read " + dir + firstArg;
                return false;
            }
            for (std::string row; std::getline(teams, row);) {
                if (row.empty() || row[0] == '#')
                    continue;
                const std::vector<std::string> t = Split(row, '|');
                if (t.size() < 4 || !InList(only, std::atoi(t[0].c_str())))
                    continue;
                std::string words = f[4];
                Replace(&words, "{school}", t[2]);
                Replace(&words, "{nickname}", t[3]);
                if (!add(f[1], f[2], f[3], words, std::atoi(t[0].c_str())))
                    return false;
            }
        } else if (directive == "@names" && f.size() == 6) {
            std::ifstream names(dir + firstArg);
            if (!names) {
                *error = "cannot read " + dir + firstArg;
                return false;
            }
            // The name file holds the last names, a line ",", then the first.
            const bool wantFirst = f[1] == "first";
            bool inFirst = false;
            for (std::string row; std::getline(names, row);) {
                if (!row.empty() && row.back() == '\r')
                    row.pop_back();
                if (row == ",") {
                    inFirst = true;
                    continue;
                }
                const std::vector<std::string> t = Split(row, ',');
                if (inFirst != wantFirst || t.size() < 3 || !InList(only, std::atoi(t[2].c_str())))
                    continue;
                std::string words = f[5];
                Replace(&words, "{name}", t[1]);
                if (!add(f[2], f[3], f[4], words, std::atoi(t[2].c_str())))
                    return false;
            }
        } else {
            *error = sourcePath + ":" + std::to_string(lineNo) + ": unknown directive";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: mkspeech SOURCE.txt OUT.iff OUT.str BANK [--voice V] [--speed WPM] "
                             "[--pitch P] [--jobs N]\n");
        return 2;
    }
    Voice voice;
    int workers = 3;
    for (int i = 5; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--voice")
            voice.voice = argv[i + 1];
        else if (k == "--speed")
            voice.speed = argv[i + 1];
        else if (k == "--pitch")
            voice.pitch = argv[i + 1];
        else if (k == "--jobs")
            workers = std::max(1, std::atoi(argv[i + 1]));
    }
    std::vector<Job> jobs;
    std::string error;
    if (!Parse(argv[1], &jobs, &error)) {
        std::fprintf(stderr, "mkspeech: %s\n", error.c_str());
        return 1;
    }
    // Each job writes only its own record, so the order of the workers does
    // not reach the output.
    std::vector<int> rates(jobs.size(), 0);
    std::vector<std::string> errors(jobs.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < jobs.size();)
                jobs[i].ok = Render(voice, &jobs[i], &rates[i], &errors[i]);
        });
    for (std::thread& t : pool)
        t.join();
    std::vector<SpeechSample> samples;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!jobs[i].ok) {
            std::fprintf(stderr, "mkspeech: %s\n", errors[i].c_str());
            return 1;
        }
        if (rates[i] != rates[0]) {
            std::fprintf(stderr, "mkspeech: espeak-ng changed its rate\n");
            return 1;
        }
        samples.push_back(std::move(jobs[i].sample));
    }
    const std::string streamPath = argv[3];
    const std::string streamName = streamPath.substr(streamPath.find_last_of('/') + 1);
    PackageWriter w;
    std::vector<uint8_t> stream;
    if (!Speech_AddBank(&w, argv[4], streamName, std::move(samples), uint32_t(rates.empty() ? 22050 : rates[0]),
                        &stream, &error)) {
        std::fprintf(stderr, "mkspeech: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!PackageWriter_Save(w.bytes, argv[2]) || !PackageWriter_Save(stream, streamPath)) {
        std::fprintf(stderr, "mkspeech: cannot write %s or %s\n", argv[2], argv[3]);
        return 1;
    }
    return 0;
}
