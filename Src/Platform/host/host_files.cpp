// Small file helpers of the host: the folders of the XDG layout and whole
// text files read with a bound.
#include "Platform/host/host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string Host_XdgPath(const char* variable, const char* homeFallback, const char* leaf)
{
    // The variable counts only when it is an absolute path.
    if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/')
        return std::string(xdg) + "/cbgame/" + leaf;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/" + homeFallback + "/cbgame/" + leaf;
    return "";
}

bool Host_ReadTextFile(const std::string& path, size_t maxBytes, std::string* text, std::string* error)
{
    auto fail = [&](const std::string& message) {
        if (error)
            *error = message;
        return false;
    };
    text->clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return fail(std::string("cannot open: ") + std::strerror(errno));
    char buf[65536];
    size_t n;
    bool tooLarge = false;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (text->size() + n > maxBytes) {
            tooLarge = true;
            break;
        }
        text->append(buf, n);
    }
    bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (tooLarge)
        return fail("larger than " + std::to_string(maxBytes >> 20) + " MiB");
    if (readError)
        return fail("cannot read");
    return true;
}
