#include "Platform/mc/mc.h"

#include "Platform/host/host.h"

#include <zlib.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Host files kept inside a card folder. Both names are longer than a card
// name may be, so they can never collide with the card's own entries.
constexpr char kUnformattedMarker[] = ".unformatted.memory-card-host-marker";
constexpr char kPartialSuffix[] = ".partial.memory-card-host-write";
// A written file's error-detecting code, and the code of contents about to
// replace it (kept until the replacement is in place).
constexpr char kCheckSuffix[] = ".errorcheck.memory-card-host-code";
constexpr char kPendingCheckSuffix[] = ".errorcheck.memory-card-host-code-new";
static_assert(sizeof kUnformattedMarker - 1 > kMcNameMax);
static_assert(sizeof kPartialSuffix - 1 + 2 > kMcNameMax);
static_assert(sizeof kCheckSuffix - 1 + 2 > kMcNameMax);
static_assert(sizeof kPendingCheckSuffix - 1 + 2 > kMcNameMax);

constexpr size_t kMaxPathLength = 1023;
constexpr int kMaxDepth = 64;

struct Card {
    bool pulled = false;
    int type = kMcTypeCard;
    bool full = false;
    int64_t writeBudget = -1;
    bool failRename = false;
    uint32_t generation = 1;     // which card this is, as get info tells it
    uint32_t reported = 0;       // the generation the last get info told
    uint32_t epoch = 0;          // open files of an older epoch are dead
};

struct OpenFile {
    bool used = false;
    int port = 0;
    int slot = 0;
    uint32_t epoch = 0;
    std::string path;            // host path of the file
    std::string partial;         // host path of its private copy
    int mode = 0;
    int fd = -1;                 // the file as it is on the card
    int copyFd = -1;             // the private copy, from the first write on
    int64_t pos = 0;
    int64_t size = 0;
    bool spoiled = false;        // a write failed or fell short: the changes are lost
    int checked = 0;             // the contents against their code: 0 not yet, 1 good, -1 bad
};

struct Library {
    std::string root;
    bool rootResolved = false;
    Card cards[kMcPorts][kMcSlotsPerPort];
    OpenFile files[kMcMaxOpenFiles];
    bool busy = false;
    int cmd = 0;
    int pollsLeft = 0;
    int latency = 0;
    std::function<int()> work;
    std::vector<McDirEntry> listing;
    size_t listingPos = 0;
    // Whether the memory-card folder holds no card folder, as last found,
    // and the folder's identity and change times then.
    struct {
        bool valid = false, implicit = false;
        dev_t dev = 0;
        ino_t ino = 0;
        timespec mtime{}, ctime{};
    } implicitCard;
};

Library& Lib()
{
    static Library lib;
    return lib;
}

bool ValidSlot(int port, int slot)
{
    return port >= 0 && port < kMcPorts && slot >= 0 && slot < kMcSlotsPerPort;
}

std::string DefaultRoot()
{
    if (!Host_GetOptions().memcardsDir.empty())
        return Host_GetOptions().memcardsDir;
    std::string xdg = Host_XdgPath("XDG_DATA_HOME", ".local/share", "memcards");
    return xdg.empty() ? "memcards" : xdg;
}

const std::string& Root()
{
    Library& lib = Lib();
    if (!lib.rootResolved) {
        lib.root = DefaultRoot();
        lib.rootResolved = true;
    }
    return lib.root;
}

std::string CardDir(int port, int slot)
{
    return Root() + "/port" + std::to_string(port) + "-slot" + std::to_string(slot);
}

enum class Kind { Missing, File, Dir, Other };

Kind KindOf(const std::string& path, int64_t* size = nullptr)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return Kind::Missing;
    if (size)
        *size = st.st_size;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    if (S_ISDIR(st.st_mode))
        return Kind::Dir;
    return Kind::Other;
}

// The card folder and the memory-card folder may be links the user made.
bool FolderExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A memory-card folder that is missing or holds no card folder yet: the
// first slot then holds a new, empty card. The game asks every frame: the
// answer is kept while the memory-card folder is unchanged (making or
// removing a card folder changes its times), unless a card folder is a link,
// whose target may go without the folder changing, or the folder changed too
// recently for its time to tell a later change (file times move in coarse
// steps).
bool IsImplicitCard(int port, int slot)
{
    if (port != 0 || slot != 0)
        return false;
    auto& known = Lib().implicitCard;
    struct stat root;
    if (stat(Root().c_str(), &root) != 0) {
        known.valid = false;
        return true;
    }
    auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    if (known.valid && known.dev == root.st_dev && known.ino == root.st_ino && same(known.mtime, root.st_mtim) &&
        same(known.ctime, root.st_ctim))
        return known.implicit;
    bool implicit = true, links = false;
    for (int p = 0; p < kMcPorts; ++p)
        for (int s = 0; s < kMcSlotsPerPort; ++s) {
            const std::string dir = CardDir(p, s);
            struct stat st;
            links = links || (lstat(dir.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
            implicit = implicit && !FolderExists(dir);
        }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = now.tv_sec - root.st_mtim.tv_sec > 2;
    known = {!links && settled, implicit, root.st_dev, root.st_ino, root.st_mtim, root.st_ctim};
    return implicit;
}

// A card folder (or the memory-card folder) that is there but is no folder
// holds no card: said once, for the user cannot tell it from an empty slot.
bool IsNotAFolder(const std::string& path, const char* what)
{
    const Kind kind = KindOf(path);
    if (kind == Kind::Missing || kind == Kind::Dir || FolderExists(path))
        return false;
    Host_WarnOnce("memory card: the " + std::string(what) + " '" + path + "' is " +
                  (kind == Kind::File ? "a file" : "not a folder") + "; " +
                  (std::string(what) == "card folder" ? "its slot holds no card" : "no slot holds a card"));
    return true;
}

bool HasCard(int port, int slot)
{
    if (Lib().cards[port][slot].pulled)
        return false;
    const std::string dir = CardDir(port, slot);
    if (FolderExists(dir))
        return true;
    if (IsNotAFolder(dir, "card folder") || IsNotAFolder(Root(), "memory-card folder"))
        return false;
    return IsImplicitCard(port, slot);
}

bool IsFormatted(int port, int slot)
{
    return KindOf(CardDir(port, slot) + "/" + kUnformattedMarker) == Kind::Missing;
}

bool MakeFolder(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return FolderExists(path);
}

// Gives the card its folder (the default card has none until it changes).
bool Materialize(int port, int slot) { return MakeFolder(CardDir(port, slot)); }

void SyncFolder(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

std::string ParentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

bool IsWildcard(char c) { return c == '*' || c == '?'; }

// A card name: 1 to 32 printable characters, no separator or wildcards
// (wildcards only where a listing pattern allows them), never "." or "..".
bool ValidName(std::string_view name, bool pattern = false)
{
    if (name.empty() || name.size() > size_t(kMcNameMax) || name == "." || name == "..")
        return false;
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 || c > 126 || c == '/' || (!pattern && IsWildcard(ch)))
            return false;
    }
    return true;
}

// A save's name is the player's own words: its backslash, colon and percent
// signs are kept in the host folder as %5C, %3A and %25, so a host never
// reads one as a separator, a drive or an escape of its own.
std::string HostNameOf(std::string_view card)
{
    std::string out;
    out.reserve(card.size());
    for (char c : card) {
        const char* code = c == '%' ? "25" : c == ':' ? "3A" : c == '\\' ? "5C" : nullptr;
        if (code) {
            out.push_back('%');
            out.append(code, 2);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The card name a host entry stands for: false for a host name that no card
// name is written as (a raw backslash, colon or percent sign, any other
// escape, or too long once read).
bool CardNameOf(std::string_view host, std::string* card)
{
    card->clear();
    for (size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '\\' || c == ':')
            return false;
        if (c != '%') {
            *card += c;
            continue;
        }
        const std::string_view code = host.substr(i + 1, 2);
        if (code == "25")
            *card += '%';
        else if (code == "3A")
            *card += ':';
        else if (code == "5C")
            *card += '\\';
        else
            return false;
        i += 2;
    }
    return ValidName(*card);
}

// The components of a card path; false for anything a card cannot name.
bool SplitPath(const std::string& name, std::vector<std::string>* parts, bool patternLast = false)
{
    parts->clear();
    if (name.empty() || name.size() > kMaxPathLength)
        return false;
    size_t start = 0;
    while (true) {
        size_t slash = name.find('/', start);
        parts->push_back(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    for (size_t i = 0; i < parts->size(); ++i)
        if (!ValidName((*parts)[i], patternLast && i + 1 == parts->size()))
            return false;
    return true;
}

// The host path of the first `count` components, each of which must be a
// directory on the card.
bool ResolveDirs(int port, int slot, const std::vector<std::string>& parts, size_t count,
                 std::string* out)
{
    std::string p = CardDir(port, slot);
    for (size_t i = 0; i < count; ++i) {
        p += '/';
        p += HostNameOf(parts[i]);
        if (KindOf(p) != Kind::Dir)
            return false;
    }
    *out = p;
    return true;
}

bool WildMatch(const char* pattern, const char* text)
{
    // Iterative '*' backtracking: linear in practice, never recursive.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text) {
        if (*pattern == '?' || (*pattern && *pattern == *text)) {
            ++pattern;
            ++text;
        } else if (*pattern == '*') {
            star = pattern++;
            resume = text;
        } else if (star) {
            pattern = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == 0;
}

int64_t ClustersOf(int64_t bytes) { return (bytes + kMcClusterSize - 1) / kMcClusterSize; }

// A directory's own clusters: two 512-byte entries to a cluster, with "." and
// ".." in every directory but the root.
int64_t DirClusters(int64_t entries, bool root) { return (entries + (root ? 0 : 2) + 1) / 2; }

// The size a file has on the card: an open file's written size once it has one.
int64_t EffectiveSize(const std::string& dir, const char* name, int64_t onDisk)
{
    for (const OpenFile& f : Lib().files)
        if (f.used && f.copyFd >= 0 && f.path.size() == dir.size() + 1 + std::strlen(name) &&
            f.path.compare(0, dir.size(), dir) == 0 && f.path.compare(dir.size() + 1, std::string::npos, name) == 0)
            return f.size;
    return onDisk;
}

struct Entry {
    std::string name;
    Kind kind;
    int64_t size;
};

// Calls fn(name, kind, size) for each entry of a folder that the card shows
// (files and folders whose host names are card names written as above; links
// and other host objects are not the card's), with the card's name, in the
// folder's own order, while fn answers true. Names are filtered by the pattern
// before anything else is asked of them; a file's size is asked only when
// wanted. A crowded folder costs one look per entry, and no file is ever
// read.
template <class Fn>
void ForEachVisible(const std::string& dir, const char* pattern, bool wantSize, Fn&& fn)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    const int dfd = dirfd(d);
    std::string card;
    bool more = true;
    while (more) {
        dirent* e = readdir(d);
        if (!e)
            break;
        if (!CardNameOf(e->d_name, &card) || (pattern && !WildMatch(pattern, card.c_str())))
            continue;
        Kind kind = Kind::Other;
        int64_t size = 0;
        if (e->d_type == DT_DIR) {
            kind = Kind::Dir;
        } else if (e->d_type == DT_REG && !wantSize) {
            kind = Kind::File;
        } else if (e->d_type == DT_REG || e->d_type == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            kind = S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Dir : Kind::Other;
            size = st.st_size;
        }
        if (kind == Kind::File && wantSize)
            size = EffectiveSize(dir, e->d_name, size);
        if (kind != Kind::Other)
            more = fn(card.c_str(), kind, size);
    }
    closedir(d);
}

// The entries of a folder that the card shows (those the pattern matches), by name.
std::vector<Entry> VisibleEntries(const std::string& dir, const char* pattern = nullptr)
{
    std::vector<Entry> out;
    ForEachVisible(dir, pattern, true, [&](const char* name, Kind kind, int64_t size) {
        out.push_back({name, kind, kind == Kind::File ? size : 0});
        return true;
    });
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

int64_t CountVisible(const std::string& dir)
{
    int64_t n = 0;
    ForEachVisible(dir, nullptr, false, [&](const char*, Kind, int64_t) {
        ++n;
        return true;
    });
    return n;
}

// The clusters a folder and everything in it take, counted until they pass
// `limit` (past a card's clusters the card is full, and the rest of a huge or
// crowded folder is not looked at): its entries first, then their sizes.
int64_t UsedClusters(const std::string& dir, bool root, int depth, int64_t limit)
{
    int64_t used = DirClusters(CountVisible(dir), root);
    std::vector<std::string> subdirs;
    ForEachVisible(dir, nullptr, true, [&](const char* name, Kind kind, int64_t size) {
        if (kind == Kind::File)
            used += ClustersOf(size);
        else if (depth < kMaxDepth)
            subdirs.push_back(HostNameOf(name));
        return used <= limit;
    });
    for (size_t i = 0; i < subdirs.size() && used <= limit; ++i)
        used += UsedClusters(dir + "/" + subdirs[i], false, depth + 1, limit - used);
    return used;
}

int64_t FreeClusters(int port, int slot)
{
    if (Lib().cards[port][slot].full)
        return 0;
    if (!FolderExists(CardDir(port, slot)))
        return kMcCardClusters;
    return std::max<int64_t>(0, kMcCardClusters - UsedClusters(CardDir(port, slot), true, 0, kMcCardClusters));
}

// The clusters a directory grows by when it gains one entry.
int64_t EntryGrowth(const std::string& dir, bool root)
{
    int64_t n = CountVisible(dir);
    return DirClusters(n + 1, root) - DirClusters(n, root);
}

// Empties a card folder (links inside are removed, never followed).
bool Erase(const std::string& dir)
{
    std::error_code ec;
    std::vector<std::filesystem::path> children;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        children.push_back(it->path());
    if (ec)
        return false;
    bool ok = true;
    for (const auto& child : children) {
        std::error_code rc;
        std::filesystem::remove_all(child, rc);
        ok = ok && !rc;
    }
    return ok;
}

OpenFile* FileOf(int fd)
{
    if (fd < 0 || fd >= kMcMaxOpenFiles || !Lib().files[fd].used)
        return nullptr;
    return &Lib().files[fd];
}

bool IsAlive(const OpenFile& f)
{
    return HasCard(f.port, f.slot) && Lib().cards[f.port][f.slot].epoch == f.epoch;
}

void Release(OpenFile& f, bool discardCopy)
{
    if (f.copyFd >= 0)
        close(f.copyFd);
    if (f.fd >= 0)
        close(f.fd);
    if (discardCopy && !f.partial.empty())
        unlink(f.partial.c_str());
    f = OpenFile{};
}

bool FullRead(int fd, void* buffer, int64_t count, int64_t offset, int64_t* got)
{
    *got = 0;
    auto* p = static_cast<uint8_t*>(buffer);
    while (*got < count) {
        ssize_t n = pread(fd, p + *got, size_t(count - *got), off_t(offset + *got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        *got += n;
    }
    return true;
}

bool FullWrite(int fd, const void* buffer, int64_t count, int64_t offset)
{
    auto* p = static_cast<const uint8_t*>(buffer);
    int64_t done = 0;
    while (done < count) {
        ssize_t n = pwrite(fd, p + done, size_t(count - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The private copy a written file works on: the file's contents so far.
bool MakeCopy(OpenFile& f)
{
    int fd = open(f.partial.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    std::vector<uint8_t> chunk(65536);
    for (int64_t off = 0; off < f.size;) {
        int64_t got = 0;
        int64_t want = std::min<int64_t>(int64_t(chunk.size()), f.size - off);
        if (!FullRead(f.fd, chunk.data(), want, off, &got) || got != want ||
            !FullWrite(fd, chunk.data(), got, off)) {
            close(fd);
            unlink(f.partial.c_str());
            return false;
        }
        off += got;
    }
    f.copyFd = fd;
    return true;
}

// ---- Error-detecting codes -------------------------------------------------

// The host files that go with a card file (private copy, code, pending code).
std::string HostFileOf(const std::string& path, const char* suffix)
{
    const size_t slash = path.rfind('/');
    return path.substr(0, slash + 1) + "." + path.substr(slash + 1) + suffix;
}

struct FileCode {
    uint64_t size = 0;
    uint32_t crc = 0;
};
constexpr uint8_t kCodeMagic[4] = {'Z', 'K', 'M', 'C'};
constexpr size_t kCodeBytes = 16; // magic, size (u64), CRC-32 (u32), little-endian
// No file the card can hold is larger: a bigger one fails its check unread.
constexpr int64_t kLargestCardFile = int64_t(kMcCardClusters) * kMcClusterSize;

bool ReadCode(const std::string& codePath, FileCode* out)
{
    int fd = open(codePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    uint8_t b[kCodeBytes + 1];
    int64_t got = 0;
    const bool read = FullRead(fd, b, sizeof b, 0, &got);
    close(fd);
    if (!read || got != int64_t(kCodeBytes) || std::memcmp(b, kCodeMagic, 4) != 0)
        return false;
    out->size = 0;
    for (int i = 7; i >= 0; --i)
        out->size = (out->size << 8) | b[4 + i];
    out->crc = uint32_t(b[12]) | uint32_t(b[13]) << 8 | uint32_t(b[14]) << 16 | uint32_t(b[15]) << 24;
    return true;
}

bool WriteCode(const std::string& codePath, const FileCode& code)
{
    uint8_t b[kCodeBytes];
    std::memcpy(b, kCodeMagic, 4);
    for (int i = 0; i < 8; ++i)
        b[4 + i] = uint8_t(code.size >> (8 * i));
    for (int i = 0; i < 4; ++i)
        b[12 + i] = uint8_t(code.crc >> (8 * i));
    int fd = open(codePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    const bool ok = FullWrite(fd, b, int64_t(sizeof b), 0) && fsync(fd) == 0;
    close(fd);
    return ok;
}

// The code of a file's contents; false when they cannot be read whole.
bool CodeOf(int fd, int64_t size, FileCode* out)
{
    out->size = uint64_t(size);
    uLong crc = crc32(0L, Z_NULL, 0);
    std::vector<uint8_t> chunk(65536);
    for (int64_t off = 0; off < size;) {
        int64_t got = 0;
        const int64_t want = std::min<int64_t>(int64_t(chunk.size()), size - off);
        if (!FullRead(fd, chunk.data(), want, off, &got) || got != want)
            return false;
        crc = crc32(crc, chunk.data(), uInt(got));
        off += got;
    }
    out->crc = uint32_t(crc);
    return true;
}

// Whether the file's contents match their code (or the code of contents that
// were replacing them when the process died, which then becomes the code).
// Sizes are compared first: contents are read only when they could match,
// and never more than a card holds.
bool MatchesCode(const std::string& path, int fd)
{
    const std::string codePath = HostFileOf(path, kCheckSuffix);
    const std::string pendingPath = HostFileOf(path, kPendingCheckSuffix);
    FileCode code, pending;
    const bool hasCode = ReadCode(codePath, &code);
    const bool hasPending = ReadCode(pendingPath, &pending);
    if (!hasCode && !hasPending)
        return true;
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    const uint64_t size = uint64_t(st.st_size);
    if (size > uint64_t(kLargestCardFile) ||
        !((hasCode && code.size == size) || (hasPending && pending.size == size)))
        return false;
    FileCode actual;
    if (!CodeOf(fd, int64_t(size), &actual))
        return false;
    if (hasCode && code.size == actual.size && code.crc == actual.crc)
        return true;
    if (hasPending && pending.size == actual.size && pending.crc == actual.crc) {
        rename(pendingPath.c_str(), codePath.c_str());
        return true;
    }
    return false;
}

// Removes the host files that belong to a card file.
void RemoveHostFiles(const std::string& path)
{
    for (const char* suffix : {kPartialSuffix, kCheckSuffix, kPendingCheckSuffix})
        unlink(HostFileOf(path, suffix).c_str());
}

bool IsHostFileName(std::string_view n)
{
    for (std::string_view suffix : {std::string_view(kPartialSuffix), std::string_view(kCheckSuffix),
                                    std::string_view(kPendingCheckSuffix)})
        if (n.size() > suffix.size() && n.substr(n.size() - suffix.size()) == suffix)
            return true;
    return false;
}

int Issue(int cmd, std::function<int()> work)
{
    Library& lib = Lib();
    if (lib.busy)
        return -1;
    lib.busy = true;
    lib.cmd = cmd;
    lib.pollsLeft = lib.latency;
    lib.work = std::move(work);
    return 0;
}

// Copies a name the caller may change before the command runs.
bool TakeName(const char* name, std::string* out)
{
    if (!name)
        return false;
    size_t n = strnlen(name, kMaxPathLength + 1);
    out->assign(name, n);
    return true;
}

// ---- The commands, as they run ---------------------------------------------------

int RunGetInfo(int port, int slot, int* type, int* freeClusters, int* format)
{
    auto put = [](int* p, int v) {
        if (p)
            *p = v;
    };
    Card& c = Lib().cards[port][slot];
    if (!HasCard(port, slot)) {
        put(type, kMcTypeNone);
        put(freeClusters, 0);
        put(format, 0);
        return kMcNoCard;
    }
    bool formatted = IsFormatted(port, slot);
    put(type, c.type);
    put(format, formatted ? 1 : 0);
    put(freeClusters, formatted ? int(FreeClusters(port, slot)) : 0);
    int result = kMcOk;
    if (c.reported != c.generation) {
        result = formatted ? kMcNewFormattedCard : kMcNewUnformattedCard;
        c.reported = c.generation;
    }
    return result;
}

int CheckCard(int port, int slot)
{
    if (!HasCard(port, slot))
        return kMcNoCard;
    if (!IsFormatted(port, slot))
        return kMcUnformatted;
    return kMcOk;
}

int RunOpen(int port, int slot, const std::string& name, int mode)
{
    if (int r = CheckCard(port, slot); r != kMcOk)
        return r;
    std::vector<std::string> parts;
    if (!SplitPath(name, &parts) || (mode & kMcOpenReadWrite) == 0)
        return kMcNotFound;
    std::string dir;
    if (!ResolveDirs(port, slot, parts, parts.size() - 1, &dir))
        return kMcNotFound;
    Library& lib = Lib();
    int index = -1;
    for (int i = 0; i < kMcMaxOpenFiles && index < 0; ++i)
        if (!lib.files[i].used)
            index = i;
    const std::string path = dir + "/" + HostNameOf(parts.back());
    const bool writing = (mode & kMcOpenWrite) != 0;
    Kind kind = KindOf(path);
    if (kind == Kind::Dir || kind == Kind::Other)
        return kMcDenied;
    if (writing)
        for (const OpenFile& f : lib.files)
            if (f.used && f.path == path && (f.mode & kMcOpenWrite))
                return kMcDenied;
    if (index < 0)
        return kMcTooManyOpen;
    if (kind == Kind::Missing) {
        if (!(mode & kMcOpenCreate))
            return kMcNotFound;
        // The default card's root is there before its folder is.
        if (!Materialize(port, slot))
            return kMcFailed;
        if (EntryGrowth(dir, parts.size() == 1) > FreeClusters(port, slot))
            return kMcNoSpace;
        // A new file is empty at once, as on the card; only replacing the
        // contents of a file waits for its close.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0)
            return kMcFailed;
        close(fd);
        SyncFolder(dir);
    }
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return kMcFailed;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return kMcDenied;
    }
    OpenFile& f = lib.files[index];
    f = OpenFile{};
    f.used = true;
    f.port = port;
    f.slot = slot;
    f.epoch = lib.cards[port][slot].epoch;
    f.path = path;
    f.partial = HostFileOf(path, kPartialSuffix);
    f.mode = mode;
    f.fd = fd;
    f.size = st.st_size;
    if (writing)
        unlink(f.partial.c_str()); // left by a process that died while writing
    return index;
}

int RunClose(int fd)
{
    OpenFile* f = FileOf(fd);
    if (!f)
        return kMcNotFound;
    if (!IsAlive(*f)) {
        Release(*f, true);
        return kMcNoCard;
    }
    if (f->spoiled) {
        Release(*f, true);
        return kMcFailed;
    }
    if (f->copyFd < 0) {
        Release(*f, false);
        return kMcOk;
    }
    const Card& c = Lib().cards[f->port][f->slot];
    // The new contents' code is on the card before the contents replace the
    // file; it replaces the old code after them. A process that dies between
    // the two leaves the new code pending, and the first read takes it.
    FileCode code;
    const std::string pendingPath = HostFileOf(f->path, kPendingCheckSuffix);
    bool ok = !c.failRename && fsync(f->copyFd) == 0 && CodeOf(f->copyFd, f->size, &code) &&
              WriteCode(pendingPath, code);
    if (ok) {
        close(f->copyFd);
        f->copyFd = -1;
        ok = rename(f->partial.c_str(), f->path.c_str()) == 0;
    }
    if (!ok) {
        unlink(pendingPath.c_str());
        Release(*f, true);
        return kMcFailed;
    }
    const std::string codePath = HostFileOf(f->path, kCheckSuffix);
    if (rename(pendingPath.c_str(), codePath.c_str()) != 0)
        unlink(codePath.c_str()); // better no code than the old one
    SyncFolder(ParentOf(f->path));
    Release(*f, false);
    return kMcOk;
}

int RunSeek(int fd, int offset, int origin)
{
    OpenFile* f = FileOf(fd);
    if (!f)
        return kMcNotFound;
    if (!IsAlive(*f))
        return kMcNoCard;
    int64_t base;
    switch (origin) {
    case 0: base = 0; break;
    case 1: base = f->pos; break;
    case 2: base = f->size; break;
    default: return kMcNotFound;
    }
    int64_t pos = base + offset;
    if (pos < 0 || pos > INT_MAX)
        return kMcNotFound;
    f->pos = pos;
    return int(pos);
}

int RunRead(int fd, void* buffer, int size)
{
    OpenFile* f = FileOf(fd);
    if (!f)
        return kMcNotFound;
    if (!IsAlive(*f))
        return kMcNoCard;
    if (!(f->mode & kMcOpenRead))
        return kMcDenied;
    // The file's own contents are checked against their code once, at the
    // first read; what this open wrote itself needs no check.
    if (f->copyFd < 0 && f->checked == 0)
        f->checked = MatchesCode(f->path, f->fd) ? 1 : -1;
    if (f->copyFd < 0 && f->checked < 0)
        return kMcReadFault;
    int64_t want = std::clamp<int64_t>(f->size - f->pos, 0, size);
    int64_t got = 0;
    if (!FullRead(f->copyFd >= 0 ? f->copyFd : f->fd, buffer, want, f->pos, &got))
        return kMcFailed;
    f->pos += got;
    return int(got);
}

int RunWrite(int fd, const void* buffer, int size)
{
    OpenFile* f = FileOf(fd);
    if (!f)
        return kMcNotFound;
    if (!IsAlive(*f))
        return kMcNoCard;
    if (!(f->mode & kMcOpenWrite))
        return kMcDenied;
    if (f->spoiled)
        return kMcFailed;
    if (size == 0)
        return 0;
    int64_t newSize = std::max<int64_t>(f->size, f->pos + size);
    if (ClustersOf(newSize) - ClustersOf(f->size) > FreeClusters(f->port, f->slot)) {
        f->spoiled = true;
        return kMcNoSpace;
    }
    Card& c = Lib().cards[f->port][f->slot];
    int64_t n = size;
    if (c.writeBudget >= 0) {
        if (c.writeBudget == 0) {
            f->spoiled = true;
            return kMcFailed;
        }
        n = std::min(n, c.writeBudget);
        c.writeBudget -= n;
    }
    if ((f->copyFd < 0 && !MakeCopy(*f)) || !FullWrite(f->copyFd, buffer, n, f->pos)) {
        f->spoiled = true;
        return kMcFailed;
    }
    f->pos += n;
    f->size = std::max(f->size, f->pos);
    if (n < size)
        f->spoiled = true;
    return int(n);
}

int RunMkdir(int port, int slot, const std::string& name)
{
    if (int r = CheckCard(port, slot); r != kMcOk)
        return r;
    std::vector<std::string> parts;
    if (!SplitPath(name, &parts))
        return kMcNotFound;
    if (parts.size() == 1 && !Materialize(port, slot))
        return kMcFailed;
    std::string dir;
    if (!ResolveDirs(port, slot, parts, parts.size() - 1, &dir))
        return kMcNotFound;
    const std::string path = dir + "/" + HostNameOf(parts.back());
    if (KindOf(path) != Kind::Missing)
        return kMcNotFound;
    if (EntryGrowth(dir, parts.size() == 1) + DirClusters(0, false) > FreeClusters(port, slot))
        return kMcNoSpace;
    if (mkdir(path.c_str(), 0755) != 0)
        return kMcFailed;
    SyncFolder(dir);
    return kMcOk;
}

int RunGetDir(int port, int slot, const std::string& name)
{
    Library& lib = Lib();
    lib.listing.clear();
    lib.listingPos = 0;
    if (int r = CheckCard(port, slot); r != kMcOk)
        return r;
    std::vector<std::string> parts;
    if (!SplitPath(name, &parts, true))
        return kMcNotFound;
    std::string dir;
    if (!ResolveDirs(port, slot, parts, parts.size() - 1, &dir))
        return kMcNotFound;
    auto add = [&](const std::string& entryName, uint32_t size, uint32_t attributes) {
        if (!WildMatch(parts.back().c_str(), entryName.c_str()))
            return;
        McDirEntry e{};
        std::memcpy(e.name, entryName.data(), std::min(entryName.size(), sizeof e.name));
        e.size = size;
        e.attributes = attributes;
        lib.listing.push_back(e);
    };
    if (parts.size() > 1) {
        add(".", 0, kMcAttrDirectory);
        add("..", 0, kMcAttrDirectory);
    }
    for (const Entry& e : VisibleEntries(dir, parts.back().c_str()))
        add(e.name, e.kind == Kind::File ? uint32_t(std::min<int64_t>(e.size, UINT32_MAX)) : 0,
            e.kind == Kind::File ? kMcAttrFile : kMcAttrDirectory);
    return 0;
}

// Hands out the next part of the listing.
int TakeListing(int maxEntries, McDirEntry* table)
{
    Library& lib = Lib();
    int n = 0;
    while (n < maxEntries && lib.listingPos < lib.listing.size())
        table[n++] = lib.listing[lib.listingPos++];
    return n;
}

int RunDelete(int port, int slot, const std::string& name)
{
    if (int r = CheckCard(port, slot); r != kMcOk)
        return r;
    std::vector<std::string> parts;
    if (!SplitPath(name, &parts))
        return kMcNotFound;
    std::string dir;
    if (!ResolveDirs(port, slot, parts, parts.size() - 1, &dir))
        return kMcNotFound;
    const std::string path = dir + "/" + HostNameOf(parts.back());
    switch (KindOf(path)) {
    case Kind::Missing:
        return kMcNotFound;
    case Kind::File:
        for (const OpenFile& f : Lib().files)
            if (f.used && f.path == path)
                return kMcDenied;
        if (unlink(path.c_str()) != 0)
            return kMcFailed;
        RemoveHostFiles(path);
        break;
    case Kind::Dir: {
        if (CountVisible(path) != 0)
            return kMcDenied;
        // Private copies left by a process that died while writing, and the
        // codes of files that are gone.
        if (DIR* d = opendir(path.c_str())) {
            std::vector<std::string> stale;
            while (dirent* e = readdir(d)) {
                std::string_view n = e->d_name;
                if (IsHostFileName(n))
                    stale.emplace_back(n);
            }
            closedir(d);
            for (const std::string& s : stale)
                unlink((path + "/" + s).c_str());
        }
        if (rmdir(path.c_str()) != 0)
            return kMcDenied;
        break;
    }
    default:
        return kMcDenied;
    }
    SyncFolder(dir);
    return kMcOk;
}

int RunFormat(int port, int slot, bool format)
{
    if (!HasCard(port, slot))
        return kMcNoCard;
    if (!Materialize(port, slot) || !Erase(CardDir(port, slot)))
        return kMcFailed;
    ++Lib().cards[port][slot].epoch;
    if (!format) {
        int fd = open((CardDir(port, slot) + "/" + kUnformattedMarker).c_str(),
                      O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0)
            return kMcFailed;
        close(fd);
    }
    SyncFolder(CardDir(port, slot));
    return kMcOk;
}

} // namespace

// ---- The library's calls ------------------------------------------------------------

int sceMcInit()
{
    Root();
    return 0;
}

int sceMcGetInfo(int port, int slot, int* type, int* freeClusters, int* format)
{
    if (!ValidSlot(port, slot))
        return -1;
    return Issue(kMcCmdGetInfo, [=] { return RunGetInfo(port, slot, type, freeClusters, format); });
}

int sceMcOpen(int port, int slot, const char* name, int mode)
{
    std::string n;
    if (!ValidSlot(port, slot) || !TakeName(name, &n))
        return -1;
    return Issue(kMcCmdOpen, [=] { return RunOpen(port, slot, n, mode); });
}

int sceMcClose(int fd)
{
    return Issue(kMcCmdClose, [=] { return RunClose(fd); });
}

int sceMcSeek(int fd, int offset, int origin)
{
    return Issue(kMcCmdSeek, [=] { return RunSeek(fd, offset, origin); });
}

int sceMcRead(int fd, void* buffer, int size)
{
    if (size < 0 || (!buffer && size > 0))
        return -1;
    return Issue(kMcCmdRead, [=] { return RunRead(fd, buffer, size); });
}

int sceMcWrite(int fd, const void* buffer, int size)
{
    if (size < 0 || (!buffer && size > 0))
        return -1;
    return Issue(kMcCmdWrite, [=] { return RunWrite(fd, buffer, size); });
}

int sceMcMkdir(int port, int slot, const char* name)
{
    std::string n;
    if (!ValidSlot(port, slot) || !TakeName(name, &n))
        return -1;
    return Issue(kMcCmdMkdir, [=] { return RunMkdir(port, slot, n); });
}

int sceMcGetDir(int port, int slot, const char* name, int mode, int maxEntries, McDirEntry* table)
{
    std::string n;
    if (!ValidSlot(port, slot) || maxEntries < 0 || (!table && maxEntries > 0) ||
        (mode == 0 && !TakeName(name, &n)))
        return -1;
    return Issue(kMcCmdGetDir, [=] {
        if (mode == 0)
            if (int r = RunGetDir(port, slot, n); r != 0)
                return r;
        return TakeListing(maxEntries, table);
    });
}

int sceMcDelete(int port, int slot, const char* name)
{
    std::string n;
    if (!ValidSlot(port, slot) || !TakeName(name, &n))
        return -1;
    return Issue(kMcCmdDelete, [=] { return RunDelete(port, slot, n); });
}

int sceMcFormat(int port, int slot)
{
    if (!ValidSlot(port, slot))
        return -1;
    return Issue(kMcCmdFormat, [=] { return RunFormat(port, slot, true); });
}

int sceMcUnformat(int port, int slot)
{
    if (!ValidSlot(port, slot))
        return -1;
    return Issue(kMcCmdUnformat, [=] { return RunFormat(port, slot, false); });
}

int sceMcSync(int mode, int* cmd, int* result)
{
    Library& lib = Lib();
    if (!lib.busy)
        return kMcSyncIdle;
    if (mode == kMcSyncNoWait && lib.pollsLeft > 0) {
        --lib.pollsLeft;
        return kMcSyncRunning;
    }
    std::function<int()> work = std::move(lib.work);
    lib.work = nullptr;
    int r = work();
    lib.busy = false;
    if (cmd)
        *cmd = lib.cmd;
    if (result)
        *result = r;
    return kMcSyncDone;
}

// ---- Host side --------------------------------------------------------------------

void McHost_SetRoot(const std::string& dir)
{
    McHost_Reset();
    Library& lib = Lib();
    lib.root = dir.empty() ? DefaultRoot() : dir;
    lib.rootResolved = true;
}

const std::string& McHost_GetRoot() { return Root(); }

std::string McHost_GetCardDir(int port, int slot) { return CardDir(port, slot); }

void McHost_Reset()
{
    Library& lib = Lib();
    for (OpenFile& f : lib.files)
        if (f.used)
            Release(f, false);
    for (auto& port : lib.cards)
        for (Card& c : port)
            c = Card{};
    lib.busy = false;
    lib.work = nullptr;
    lib.latency = 0;
    lib.pollsLeft = 0;
    lib.listing.clear();
    lib.listingPos = 0;
    lib.implicitCard.valid = false;
}

bool McHost_InsertCard(int port, int slot, int type)
{
    if (!ValidSlot(port, slot) || !Materialize(port, slot))
        return false;
    Card& c = Lib().cards[port][slot];
    c.pulled = false;
    c.type = type;
    ++c.generation;
    ++c.epoch;
    return true;
}

void McHost_RemoveCard(int port, int slot)
{
    if (!ValidSlot(port, slot))
        return;
    Card& c = Lib().cards[port][slot];
    c.pulled = true;
    ++c.epoch;
}

bool McHost_UnformatCard(int port, int slot)
{
    return ValidSlot(port, slot) && RunFormat(port, slot, false) == kMcOk;
}

void McHost_SetFull(int port, int slot, bool full)
{
    if (ValidSlot(port, slot))
        Lib().cards[port][slot].full = full;
}

void McHost_FailWritesAfter(int port, int slot, int64_t bytes)
{
    if (ValidSlot(port, slot))
        Lib().cards[port][slot].writeBudget = bytes < 0 ? -1 : bytes;
}

void McHost_FailAtRename(int port, int slot, bool fail)
{
    if (ValidSlot(port, slot))
        Lib().cards[port][slot].failRename = fail;
}

void McHost_SetLatency(int syncPolls) { Lib().latency = std::max(0, syncPolls); }
