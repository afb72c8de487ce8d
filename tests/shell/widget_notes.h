// What the pooled widgets logged and played, for tests that hand these to
// the pools' log and sound hooks.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace shelltest {

inline std::vector<std::string> s_lines;
inline std::vector<int> s_sounds;

inline int NoteLine(const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    s_lines.push_back(line);
    return 0;
}

inline void NoteSound(int event) { s_sounds.push_back(event); }

} // namespace shelltest
