/*
 * Turns a guest-style path into a real host path under a root folder, then does plain POSIX file
 * work on the result. HostFs_Open, HostFs_Stat and HostFs_List go through HostFs_Resolve first,
 * which walks the folders one component at a time and then checks where the finished path really
 * leads. The descriptor from HostFs_Open is what the read, write, seek, size and close calls take.
 * No state is kept between calls, so each resolve looks at the disk afresh.
 */
#include "Platform/hostfs/hostfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const char* b)
{
    size_t n = a.size();
    if (std::strlen(b) != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// Uses lstat, so a link counts as existing even when its target is missing. HostFs_Resolve relies
// on this to tell a dangling link from a free name.
bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of a folder that a component names: the exact name when there is
// one, else the first case-insensitive match in byte order (so the choice
// does not depend on the order the folder lists its entries in).
bool FindEntry(const std::string& dir, const std::string& name, std::string* found)
{
    if (Exists(dir + "/" + name)) {
        *found = name;
        return true;
    }
    DIR* d = opendir(dir.c_str());
    if (!d)
        return false;
    bool any = false;
    while (dirent* e = readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, ".."))
            continue;
        // The any flag guards the comparison, since found holds no match until the first hit. For
        // "readme" with entries "ReadMe" and "README", the second wins because 'E' sorts before
        // 'e'.
        if (EqualNoCase(name, e->d_name) && (!any || std::strcmp(e->d_name, found->c_str()) < 0)) {
            *found = e->d_name;
            any = true;
        }
    }
    closedir(d);
    return any;
}

// Fails unless the whole path exists, with the reason left in errno for HostFs_Resolve to read.
// With a null second argument realpath allocates the result, hence the free.
bool RealPath(const std::string& path, std::string* out)
{
    char* r = realpath(path.c_str(), nullptr);
    if (!r)
        return false;
    *out = r;
    std::free(r);
    return true;
}

// The comparison is textual, so both paths must already have been through RealPath.
bool IsInside(const std::string& realRoot, const std::string& realPath)
{
    if (realPath == realRoot)
        return true;
    // The added slash keeps siblings out: with root "/data", "/database/x" does not start with
    // "/data/".
    std::string prefix = realRoot == "/" ? realRoot : realRoot + "/";
    return realPath.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

bool HostFs_Resolve(const std::string& root, const char* path, bool forCreate, std::string* out)
{
    if (root.empty() || !path)
        return false;

    std::vector<std::string> parts;
    for (const char* p = path; *p;) {
        const char* end = p;
        while (*end && *end != '/' && *end != '\\')
            ++end;
        std::string part(p, static_cast<size_t>(end - p));
        // Must come before the ".." test, so that "..;1" is refused as well. It applies to folders
        // too: "DIR;1/A.BIN;1" gives "DIR" and "A.BIN".
        if (part.size() >= 2 && part.compare(part.size() - 2, 2, ";1") == 0)
            part.resize(part.size() - 2);
        if (part == "..")
            return false;
        // Empty parts come from leading, trailing or doubled separators, and "" or "/" leaves no
        // parts at all, which names the root.
        if (!part.empty() && part != ".")
            parts.push_back(part);
        p = *end ? end + 1 : end;
    }

    std::string realRoot;
    if (!RealPath(root, &realRoot))
        return false;

    std::string cur = realRoot;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string name;
        if (!FindEntry(cur, parts[i], &name)) {
            // Only the last component may be missing, and only when creating; folders on the way
            // must exist.
            if (!forCreate || i + 1 != parts.size())
                return false;
            name = parts[i];
        }
        cur += (cur == "/" ? "" : "/") + name;
    }

    // Links may lead anywhere: what the path finally names must lie inside.
    std::string real;
    if (RealPath(cur, &real)) {
        if (!IsInside(realRoot, real))
            return false;
    } else {
        // ENOENT alone means there is nothing there yet; other failures, such as a link loop or
        // denied access, are not a free name.
        if (!forCreate || errno != ENOENT || parts.empty())
            return false;
        // For "/x" the last slash is at 0, so the parent comes out empty and becomes "/".
        std::string parent = cur.substr(0, cur.rfind('/'));
        if (parent.empty())
            parent = "/";
        std::string realParent;
        if (!RealPath(parent, &realParent) || !IsInside(realRoot, realParent))
            return false;
        // A dangling link as the last component would create outside.
        if (Exists(cur))
            return false;
        // The new name is joined to the checked real parent, so out holds no links in its folder
        // part.
        real = realParent + (realParent == "/" ? "" : "/") + cur.substr(cur.rfind('/') + 1);
    }
    *out = real;
    return true;
}

int HostFs_Open(const std::string& root, const char* path, uint32_t flags)
{
    bool read = flags & kHostFsRead;
    bool write = flags & kHostFsWrite;
    if (!read && !write)
        return -1;
    // POSIX leaves O_TRUNC with read-only access undefined, so the pair is refused before anything
    // is opened.
    if ((flags & kHostFsTruncate) && !write)
        return -1;
    std::string full;
    if (!HostFs_Resolve(root, path, (flags & kHostFsCreate) != 0, &full))
        return -1;
    // Only regular files: a folder cannot be read, and opening a pipe could block.
    struct stat st;
    if (stat(full.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return -1;
    } else if (!(flags & kHostFsCreate)) {
        return -1;
    }
    int o = O_CLOEXEC | O_NOCTTY | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    if (flags & kHostFsCreate)
        o |= O_CREAT;
    if (flags & kHostFsTruncate)
        o |= O_TRUNC;
    int fd = open(full.c_str(), o, 0644);
    if (fd < 0)
        return -1;
    // Checked again on the descriptor, because the name may have come to mean something else since
    // the stat, or did not exist then.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

void HostFs_Close(int fd)
{
    if (fd >= 0)
        close(fd);
}

int64_t HostFs_Read(int fd, void* buffer, uint64_t count)
{
    uint8_t* p = static_cast<uint8_t*>(buffer);
    uint64_t done = 0;
    while (done < count) {
        // Caps each call at 1 GiB, which fits ssize_t: a 2.5 GiB request asks for 1, 1 and then
        // 0.5 GiB if no call falls short.
        size_t chunk = static_cast<size_t>(std::min<uint64_t>(count - done, 1u << 30));
        ssize_t n = read(fd, p + done, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Bytes from earlier rounds are not reported, though the file position has already
            // moved past them.
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<uint64_t>(n);
    }
    return static_cast<int64_t>(done);
}

int64_t HostFs_Write(int fd, const void* buffer, uint64_t count)
{
    const uint8_t* p = static_cast<const uint8_t*>(buffer);
    uint64_t done = 0;
    while (done < count) {
        size_t chunk = static_cast<size_t>(std::min<uint64_t>(count - done, 1u << 30));
        ssize_t n = write(fd, p + done, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // A write that moves nothing would otherwise repeat forever, so it counts as an error.
        if (n == 0)
            return -1;
        done += static_cast<uint64_t>(n);
    }
    return static_cast<int64_t>(done);
}

int64_t HostFs_Seek(int fd, int64_t offset, int origin)
{
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (whence < 0)
        return -1;
    off_t r = lseek(fd, static_cast<off_t>(offset), whence);
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

int64_t HostFs_Size(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

bool HostFs_Stat(const std::string& root, const char* path, HostFsStat* out)
{
    std::string full;
    if (!HostFs_Resolve(root, path, false, &full))
        return false;
    struct stat st;
    if (stat(full.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return false;
    out->isDirectory = S_ISDIR(st.st_mode);
    out->size = out->isDirectory ? 0 : static_cast<uint64_t>(st.st_size);
    return true;
}

bool HostFs_List(const std::string& root, const char* path, std::vector<HostFsEntry>* out)
{
    // Cleared before resolving, so a failed call leaves an empty list rather than old entries.
    out->clear();
    std::string full;
    if (!HostFs_Resolve(root, path, false, &full))
        return false;
    DIR* d = opendir(full.c_str());
    if (!d)
        return false;
    while (dirent* e = readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, ".."))
            continue;
        struct stat st;
        // Follows links, so a link is listed as what it points to; a dangling link or an entry
        // deleted meanwhile is skipped.
        if (stat((full + "/" + e->d_name).c_str(), &st) != 0)
            continue;
        if (S_ISREG(st.st_mode))
            out->push_back({e->d_name, static_cast<uint64_t>(st.st_size), false});
        else if (S_ISDIR(st.st_mode))
            out->push_back({e->d_name, 0, true});
    }
    closedir(d);
    // Folder order varies between file systems, so sorting makes it stable. The order is by byte:
    // "B" comes before "a".
    std::sort(out->begin(), out->end(),
              [](const HostFsEntry& a, const HostFsEntry& b) { return a.name < b.name; });
    return true;
}
