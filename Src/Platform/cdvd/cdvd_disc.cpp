// The disc itself: a folder laid out as a virtual disc, or an ISO 9660 image.
// Both answer file lookups and synchronous sector reads; the drive
// (cdvd_drive.cpp) adds commands, timing and faults on top.
#include "Platform/cdvd/cdvd.h"
#include "cdvd_disc.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Where the first file of a virtual disc starts (after the system area and
// the volume descriptors).
constexpr uint32_t kFirstFileLsn = 24;
// A directory larger than this is taken as damaged.
constexpr uint32_t kMaxDirBytes = 4u << 20;

struct Extent {
    uint32_t lsn;
    uint32_t sectors;
    uint64_t size;
    std::string hostPath;
};

enum class Kind { None, Folder, Image };

struct Disc {
    Kind kind = Kind::None;
    std::vector<Extent> files;               // by lsn
    std::map<std::string, size_t> byName;    // normalised name -> files index
    int imageFd = -1;
    uint64_t imageSize = 0;
    // One open file of a folder disc, kept for the next read.
    int cacheFd = -1;
    size_t cacheIndex = 0;
};

Disc s_disc;

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void Clear()
{
    if (s_disc.imageFd >= 0)
        ::close(s_disc.imageFd);
    if (s_disc.cacheFd >= 0)
        ::close(s_disc.cacheFd);
    s_disc = Disc{};
}

// A file of the folder: its name on the disc, its host path and its size as
// the scan saw it (one stat per file).
struct FoundFile {
    std::string rel;
    std::string host;
    uint64_t size;
};

void Scan(const std::string& dir, const std::string& rel, std::vector<FoundFile>& out, int depth)
{
    if (depth > 32)
        return;
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        names.push_back(e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        std::string host = dir + "/" + n;
        std::string r = rel.empty() ? n : rel + "/" + n;
        struct stat st;
        if (stat(host.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            Scan(host, r, out, depth + 1);
        else if (S_ISREG(st.st_mode))
            out.push_back({r, host, uint64_t(st.st_size)});
    }
}

bool ReadImage(uint64_t offset, void* buffer, size_t bytes)
{
    std::memset(buffer, 0, bytes);
    if (offset >= s_disc.imageSize)
        return true; // past the recorded area: empty sectors
    size_t n = size_t(std::min<uint64_t>(bytes, s_disc.imageSize - offset));
    ssize_t got = pread(s_disc.imageFd, buffer, n, off_t(offset));
    return got == ssize_t(n);
}

// The directory record of one name inside a directory of the image.
bool IsoLookup(uint32_t dirLsn, uint32_t dirLen, const std::string& want, bool wantDir, uint32_t* lsn,
               uint32_t* len)
{
    if (dirLen == 0 || dirLen > kMaxDirBytes)
        return false;
    std::vector<uint8_t> data(dirLen);
    if (!ReadImage(uint64_t(dirLsn) * kCdSectorSize, data.data(), dirLen))
        return false;
    uint32_t p = 0;
    while (p < dirLen) {
        const uint8_t* rec = data.data() + p;
        const uint32_t recLen = rec[0];
        if (recLen == 0) { // records do not cross sectors: go on at the next one
            p = (p / kCdSectorSize + 1) * kCdSectorSize;
            continue;
        }
        if (recLen < 34 || recLen > dirLen - p)
            return false;
        const uint32_t nameLen = rec[32];
        if (nameLen > 0 && 33 + nameLen <= recLen && !(nameLen == 1 && rec[33] <= 1)) {
            std::string name(reinterpret_cast<const char*>(rec + 33), nameLen);
            const bool isDir = (rec[25] & 2) != 0;
            if (Cdvd_NormaliseName(name) == want && isDir == wantDir) {
                *lsn = Le32(rec + 2);
                *len = Le32(rec + 10);
                return true;
            }
        }
        p += recLen;
    }
    return false;
}

bool IsoFind(const std::string& key, uint32_t* lsn, uint64_t* size)
{
    uint8_t pvd[kCdSectorSize];
    if (!ReadImage(16ull * kCdSectorSize, pvd, sizeof pvd))
        return false;
    if (pvd[0] != 1 || std::memcmp(pvd + 1, "CD001", 5) != 0)
        return false;
    uint32_t dirLsn = Le32(pvd + 156 + 2);
    uint32_t dirLen = Le32(pvd + 156 + 10);
    size_t start = 0;
    for (;;) {
        size_t slash = key.find('/', start);
        bool last = slash == std::string::npos;
        std::string part = key.substr(start, last ? std::string::npos : slash - start);
        uint32_t l = 0, n = 0;
        if (!IsoLookup(dirLsn, dirLen, part, !last, &l, &n))
            return false;
        if (last) {
            *lsn = l;
            *size = n;
            return true;
        }
        dirLsn = l;
        dirLen = n;
        start = slash + 1;
    }
}

} // namespace

std::string Cdvd_NormaliseName(const std::string& name)
{
    std::string s = name;
    for (char& c : s)
        c = c == '\\' ? '/' : char(std::toupper(static_cast<unsigned char>(c)));
    size_t semi = s.rfind(';');
    if (semi != std::string::npos && s.find('/', semi) == std::string::npos)
        s.erase(semi);
    size_t b = s.find_first_not_of('/');
    s.erase(0, b == std::string::npos ? s.size() : b);
    // An image's file without an extension is recorded as "NAME.".
    if (!s.empty() && s.back() == '.' && s != "." && s != "..")
        s.pop_back();
    return s;
}

bool Disc_OpenFolder(const std::string& dir)
{
    Clear();
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    std::vector<FoundFile> found;
    Scan(dir, "", found, 0);
    uint32_t lsn = kFirstFileLsn;
    for (auto& [rel, host, size] : found) {
        const uint64_t sectors = (size + kCdSectorSize - 1) / kCdSectorSize;
        if (sectors > 0xFFFFFFFFull - lsn)
            break; // a disc that large cannot be addressed
        std::string key = Cdvd_NormaliseName(rel);
        if (s_disc.byName.count(key))
            continue; // names that differ only in case: the first one stands
        s_disc.byName[key] = s_disc.files.size();
        s_disc.files.push_back(Extent{lsn, uint32_t(sectors), size, host});
        lsn += uint32_t(sectors);
    }
    s_disc.kind = Kind::Folder;
    return true;
}

bool Disc_OpenImage(const std::string& path)
{
    Clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    s_disc.kind = Kind::Image;
    s_disc.imageFd = fd;
    s_disc.imageSize = uint64_t(st.st_size);
    return true;
}

void Disc_Close() { Clear(); }

bool Disc_IsPresent() { return s_disc.kind != Kind::None; }

bool Disc_Find(const char* name, uint32_t* lsn, uint64_t* size)
{
    if (!name || s_disc.kind == Kind::None)
        return false;
    std::string key = Cdvd_NormaliseName(name);
    if (key.empty())
        return false;
    size_t start = 0;
    for (;;) { // no empty, "." or ".." component
        size_t end = key.find('/', start);
        std::string part = key.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (s_disc.kind == Kind::Image)
        return IsoFind(key, lsn, size);
    auto it = s_disc.byName.find(key);
    if (it == s_disc.byName.end())
        return false;
    const Extent& e = s_disc.files[it->second];
    *lsn = e.lsn;
    *size = e.size;
    return true;
}

bool Disc_Read(uint32_t lsn, uint32_t count, void* buffer)
{
    if (s_disc.kind == Kind::None || (count && !buffer))
        return false;
    const size_t bytes = size_t(count) * kCdSectorSize;
    if (s_disc.kind == Kind::Image)
        return ReadImage(uint64_t(lsn) * kCdSectorSize, buffer, bytes);
    uint8_t* out = static_cast<uint8_t*>(buffer);
    std::memset(out, 0, bytes);
    const uint64_t lo = lsn, hi = uint64_t(lsn) + count;
    auto it = std::upper_bound(s_disc.files.begin(), s_disc.files.end(), lsn,
                               [](uint32_t l, const Extent& e) { return l < e.lsn; });
    if (it != s_disc.files.begin())
        --it;
    for (; it != s_disc.files.end() && it->lsn < hi; ++it) {
        const uint64_t eLo = it->lsn, eHi = uint64_t(it->lsn) + it->sectors;
        if (eHi <= lo)
            continue;
        const uint64_t from = std::max(lo, eLo), to = std::min(hi, eHi);
        const uint64_t fileOff = (from - eLo) * kCdSectorSize;
        if (fileOff >= it->size)
            continue;
        const size_t n = size_t(std::min<uint64_t>((to - from) * kCdSectorSize, it->size - fileOff));
        const size_t index = size_t(it - s_disc.files.begin());
        if (s_disc.cacheFd < 0 || s_disc.cacheIndex != index) {
            if (s_disc.cacheFd >= 0)
                ::close(s_disc.cacheFd);
            s_disc.cacheFd = ::open(it->hostPath.c_str(), O_RDONLY | O_CLOEXEC);
            s_disc.cacheIndex = index;
            if (s_disc.cacheFd < 0)
                return false;
        }
        ssize_t got = pread(s_disc.cacheFd, out + (from - lo) * kCdSectorSize, n, off_t(fileOff));
        if (got < 0)
            return false; // a file that shrank reads as zeros past its new end
    }
    return true;
}
