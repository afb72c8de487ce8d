/*
 * Turns animation clips into the bodies of three files and back out of their package wrapping.
 * Entries are queued in a writer, then sorted by id; each entry's clips go into one data block,
 * which is packed into the data body while the clips' headers go into the header body. The index
 * body is written last, since its head needs the entry count and the largest block. Offsets stand
 * where pointers will be: a header's count from the start of its unpacked block, an index row's
 * from the start of the other two bodies. Loading only removes the package wrapping and leaves the
 * blocks packed.
 */
#include "lib/kanim_writer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Game/core/zkres.h"
#include "lib/package_writer.h"
#include "lib/zklz_encode.h"

namespace {

// About 0.70710678 / 511. A component that is not the largest of a unit quaternion is at most
// 1/sqrt(2) in size, so its code stays within -511 to 511 and fits ten bits once 512 is added.
constexpr float kComponentStep = 0.0013837706f;

// Copies the object's memory as it lies, so the output takes the host's byte order and the
// struct's own layout, padding included.
template <class T>
void Append(std::vector<uint8_t>& out, const T& v)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

// Rounds to nearest, halves away from zero, and saturates instead of wrapping: 40000 becomes
// 32767.
int16_t ToI16(float v)
{
    const float r = std::round(v);
    return int16_t(std::clamp(r, -32768.0f, 32767.0f));
}

// Clips an entry of each kind holds.
size_t ClipsOf(uint16_t kind)
{
    // Any unknown kind would also answer 2 here, so the caller has to check the kind's range as
    // well as the count.
    switch (kind) {
    case kKAnimKindSingle: return 1;
    case kKAnimKindPairs: return 4;
    default: return 2;
    }
}

// A clip without joints counts as one frame, which also avoids a division by zero. The division
// drops a remainder, so the result means something only for clips that pass CheckClip.
uint32_t FramesOf(const KAnimClip& c) { return c.jointCount ? uint32_t(c.rotations.size() / c.jointCount) : 1u; }

// Guards AppendClip, which indexes the root curve by frame and relies on at least one frame. With
// 20 joints and 60 rotations there are 3 frames, so the root curve and the ball track must each be
// empty or hold 3 keys.
bool CheckClip(const KAnimClip& c, std::string* error)
{
    const uint32_t f = FramesOf(c);
    if (c.jointCount && (c.rotations.empty() || c.rotations.size() % c.jointCount != 0)) {
        *error = "a clip needs whole key frames of its joints";
        return false;
    }
    if (!c.root.empty() && c.root.size() != f) {
        *error = "a clip's root curve needs a key per frame";
        return false;
    }
    if (!c.ballTrack.empty() && c.ballTrack.size() != f) {
        *error = "a clip's ball track needs a key per frame";
        return false;
    }
    return true;
}

// A marker's time in 1/2048 steps after scaling by the clip's time scale: 0.5 at scale 1 gives
// 1024. Units given outright (zero or more) win over the time. Both ways stop at 65534, just under
// 32 seconds.
uint16_t MarkerUnits(const KAnimClip& c, const KAnimMarker& m)
{
    if (m.units >= 0)
        return uint16_t(std::min(m.units, 65534));
    const double u = std::round(double(m.time) * double(c.timeScale) * 2048.0);
    return uint16_t(std::clamp(u, 0.0, 65534.0));
}

// One clip's sections appended to the block; the header with offsets into it.
KAnimHeader AppendClip(const KAnimClip& c, std::vector<uint8_t>& block)
{
    const uint32_t f = FramesOf(c);
    KAnimHeader h{};
    h.jointCount = c.jointCount;
    h.frameCount = f;
    h.flags = c.flags;
    h.properties = c.properties;
    h.framesPerSecond = c.framesPerSecond;
    h.timeScale = c.timeScale;
    const float perSecond = c.framesPerSecond * c.timeScale;
    // A negative duration asks for a derived one. It counts the gaps between frames, not the
    // frames: 31 frames at 30 per second and scale 1 last 1 second, and a single frame lasts 0.
    h.duration = c.duration >= 0.0f ? c.duration : (perSecond > 0.0f ? float(f - 1) / perSecond : 0.0f);
    const KAnimRootKey first = c.root.empty() ? KAnimRootKey{} : c.root.front();
    const KAnimRootKey last = c.root.empty() ? KAnimRootKey{} : c.root.back();
    // NaN marks a displacement as not given, because zero and negative values are valid ones. The
    // derived value is last key minus first, or 0 without a root curve.
    h.rootDisplacementX = std::isnan(c.rootDisplacementX) ? last.x - first.x : c.rootDisplacementX;
    h.rootDisplacementZ = std::isnan(c.rootDisplacementZ) ? last.z - first.z : c.rootDisplacementZ;
    // A negative speed asks for the average over the ground: the x and z displacement divided by
    // the duration, height left out. Displacements of 3 and 4 over 2 seconds give 2.5. The
    // duration and displacements must already be set at this point.
    if (c.rootSpeed >= 0.0f)
        h.rootSpeed = c.rootSpeed;
    else
        h.rootSpeed = h.duration > 0.0f ? std::hypot(h.rootDisplacementX, h.rootDisplacementZ) / h.duration : 0.0f;
    h.strideCount = c.strideCount;
    h.strideAmplitude = c.strideAmplitude;

    // Each section's offset is the block's size just before the section is appended, so taking the
    // offset must come first. Because the block may already hold earlier clips, offsets count from
    // the start of the entry's block, not of the clip.
    h.rotations = Ptr32<const uint32_t>::FromRaw(uint32_t(block.size()));
    for (const AnimQuat& q : c.rotations)
        Append(block, KAnimWriter_PackRotation(q));
    h.rootCurve = Ptr32<const int16_t>::FromRaw(uint32_t(block.size()));
    // The curve is written for each frame even when the clip has none, as zero keys. Positions are
    // kept in eighths of a unit (100.3 becomes 802) and saturate just below 4096; yaw is divided
    // by 8 and so loses its low bits.
    for (uint32_t i = 0; i < f; ++i) {
        const KAnimRootKey k = c.root.empty() ? KAnimRootKey{} : c.root[i];
        const int16_t r[4] = {ToI16(k.x * 8.0f), ToI16(k.y * 8.0f), ToI16(k.z * 8.0f), ToI16(float(k.yaw) / 8.0f)};
        Append(block, r);
    }
    h.events = Ptr32<const AnimEventMarker>::FromRaw(uint32_t(block.size()));
    for (const KAnimMarker& m : c.markers)
        Append(block, AnimEventMarker{MarkerUnits(c, m), m.kind});
    // The end marker is appended even when the clip has no markers, so a reader can walk the list
    // without a count.
    Append(block, AnimEventMarker{kAnimMarkerEnd, 0});
    if (!c.ballTrack.empty()) {
        h.extraTrackCount = 1;
        h.extraTrack = Ptr32<const uint8_t>::FromRaw(uint32_t(block.size()));
        for (const KAnimBallKey& k : c.ballTrack) {
            Append(block, KAnimWriter_PackRotation(k.q));
            // 12-byte keys: the offset's three words, then two bytes of padding.
            const int16_t p[4] = {ToI16(k.x), ToI16(k.y), ToI16(k.z), 0};
            Append(block, p);
        }
    }
    return h;
}

// Nine words: three of the caller's for each member, with the member's header offset put in second
// place, then the closing word.
void AppendDirectory(std::vector<uint8_t>& hdr, const KAnimDirectoryWords& w, uint32_t memberA, uint32_t memberB)
{
    const uint32_t words[9] = {w.member0[0], memberA, w.member0[1], w.member0[2],
                               w.member1[0], memberB, w.member1[1], w.member1[2], w.last};
    Append(hdr, words);
}

} // namespace

// The Add functions only copy the clips into the queue, in the order the kind expects. Wrong clips
// and repeated ids come to light when the bodies are built.
void KAnimWriter_AddSingle(KAnimWriter* w, uint32_t id, const KAnimClip& clip)
{
    w->entries.push_back({id, kKAnimKindSingle, {clip}, {}});
}

void KAnimWriter_AddDouble(KAnimWriter* w, uint32_t id, const KAnimClip& first, const KAnimClip& second)
{
    w->entries.push_back({id, kKAnimKindDouble, {first, second}, {}});
}

void KAnimWriter_AddPair(KAnimWriter* w, uint32_t id, const KAnimClip& a, const KAnimClip& b)
{
    w->entries.push_back({id, kKAnimKindPair, {a, b}, {}});
}

void KAnimWriter_AddPairs(KAnimWriter* w, uint32_t id, const KAnimClip& a, const KAnimClip& b, const KAnimClip& c,
                          const KAnimClip& d)
{
    w->entries.push_back({id, kKAnimKindPairs, {a, b, c, d}, {}});
}

// Answers 0 for a number outside the table, so a caller has to tell that apart from an id.
uint32_t KAnimWriter_IdOf(int number)
{
    return number >= 0 && number < kAnimCount ? g_KAnimTableSource.rows[number].id : 0;
}

// Stores the three smaller components in ten bits each and the index of the largest in the top two
// bits; a reader gets the largest back from the unit length. The identity (w = 1) omits index 0
// and codes three zeros as 512, giving 0x20080200.
uint32_t KAnimWriter_PackRotation(const AnimQuat& in)
{
    float q[4] = {in.w, in.x, in.y, in.z};
    // Scaling to unit length keeps the others within the code range and lets the omitted one be
    // recomputed. A zero quaternion becomes the identity.
    const float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (len > 0.0f)
        for (float& v : q)
            v /= len;
    else
        q[0] = 1.0f;
    int k = 0;
    // The strict comparison lets the earlier component win a tie, in the order w, x, y, z.
    for (int i = 1; i < 4; ++i)
        if (std::fabs(q[i]) > std::fabs(q[k]))
            k = i;
    // The omitted component is rebuilt positive.
    if (q[k] < 0.0f)
        for (float& v : q)
            v = -v;
    uint32_t packed = uint32_t(k) << 30;
    int shift = 20;
    // The kept components go in the order w, x, y, z without the omitted one, at shifts 20, 10 and
    // 0.
    for (int i = 0; i < 4; ++i) {
        if (i == k)
            continue;
        const float code = std::round(q[i] / kComponentStep) + 512.0f;
        packed |= uint32_t(std::clamp(code, 0.0f, 1023.0f)) << shift;
        shift -= 10;
    }
    return packed;
}

// Fills one unpacked block and one header per clip. Both outputs are cleared first, and after a
// failure they may hold the clips handled so far.
bool KAnimWriter_BuildBlock(const KAnimWriterEntry& entry, std::vector<uint8_t>* block,
                            std::vector<KAnimHeader>* headers, std::string* error)
{
    block->clear();
    headers->clear();
    if (entry.kind > kKAnimKindPairs || entry.clips.size() != ClipsOf(entry.kind)) {
        *error = "an entry holds 1, 2, 2 or 4 clips by its kind";
        return false;
    }
    for (const KAnimClip& c : entry.clips) {
        if (c.sharesDataOf >= 0) {
            // The headers gathered so far are exactly the earlier clips, so this refuses a clip
            // that names itself or a later one.
            if (size_t(c.sharesDataOf) >= headers->size()) {
                *error = "a clip can share the data of an earlier clip of its entry only";
                return false;
            }
            // The copied header points at the same sections, and nothing is added to the block.
            // Frame count, timing and markers come from the earlier clip; only flags, properties
            // and the root values given here replace its own. A new displacement does not
            // recompute the speed.
            KAnimHeader h = (*headers)[size_t(c.sharesDataOf)];
            h.flags = c.flags;
            h.properties = c.properties;
            if (c.rootSpeed >= 0.0f)
                h.rootSpeed = c.rootSpeed;
            if (!std::isnan(c.rootDisplacementX))
                h.rootDisplacementX = c.rootDisplacementX;
            if (!std::isnan(c.rootDisplacementZ))
                h.rootDisplacementZ = c.rootDisplacementZ;
            headers->push_back(h);
            continue;
        }
        if (!CheckClip(c, error))
            return false;
        headers->push_back(AppendClip(c, *block));
    }
    // The index row keeps the unpacked size in 16 bits, so a larger block would lose its high bits
    // there.
    if (block->size() > 0xFFFFu) {
        *error = "an entry's data block is larger than 65535 bytes";
        return false;
    }
    return true;
}

bool KAnimWriter_BuildBodies(const KAnimWriter& w, KAnimBodies* out, std::string* error)
{
    // Sorting pointers leaves the caller's queue in its own order. Sorting also brings equal ids
    // side by side, so comparing neighbours finds every repeat.
    std::vector<const KAnimWriterEntry*> sorted;
    for (const KAnimWriterEntry& e : w.entries)
        sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const KAnimWriterEntry* a, const KAnimWriterEntry* b) { return a->id < b->id; });
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i]->id == sorted[i - 1]->id) {
            *error = "two entries share the identifier " + std::to_string(sorted[i]->id);
            return false;
        }

    out->fat.clear();
    out->hdr.clear();
    out->dat.clear();
    std::vector<KAnimFatEntry> fatEntries;
    uint32_t largest = 0;
    for (const KAnimWriterEntry* e : sorted) {
        std::vector<uint8_t> block;
        std::vector<KAnimHeader> headers;
        if (!KAnimWriter_BuildBlock(*e, &block, &headers, error))
            return false;
        KAnimFatEntry fe{};
        // Both offsets are taken before this entry adds anything to the bodies. The data offset
        // counts packed bytes, while the size beside it is the unpacked length.
        fe.headerOffset = uint32_t(out->hdr.size());
        fe.dataOffset = uint32_t(out->dat.size());
        fe.id = e->id;
        fe.size = uint16_t(block.size());
        fe.kind = e->kind;
        largest = std::max(largest, uint32_t(block.size()));
        // Member offsets count from the (first) directory.
        if (e->kind == kKAnimKindPair) {
            // The two headers follow the directory directly, so the first member lies one
            // directory in and the second one header further.
            AppendDirectory(out->hdr, e->directories[0], kKAnimDirectorySize, kKAnimDirectorySize + kKAnimHeaderSize);
        } else if (e->kind == kKAnimKindPairs) {
            // Both directories come before the four headers: clips a and b belong to the first
            // directory, c and d to the second. The headers must then be appended in clip order
            // for these offsets to hold.
            const uint32_t m = 2 * kKAnimDirectorySize;
            AppendDirectory(out->hdr, e->directories[0], m, m + kKAnimHeaderSize);
            AppendDirectory(out->hdr, e->directories[1], m + 2 * kKAnimHeaderSize, m + 3 * kKAnimHeaderSize);
        }
        for (const KAnimHeader& h : headers)
            Append(out->hdr, h);
        const std::vector<uint8_t> packed = ZkLzEncode_Pack(block.data(), block.size());
        out->dat.insert(out->dat.end(), packed.begin(), packed.end());
        fatEntries.push_back(fe);
    }
    KAnimFatHeader fh{};
    fh.count = uint32_t(fatEntries.size());
    fh.lowMemoryThreshold = w.lowMemoryThreshold;
    fh.largestSize = largest;
    Append(out->fat, fh);
    for (const KAnimFatEntry& fe : fatEntries)
        Append(out->fat, fe);
    return true;
}

std::vector<uint8_t> KAnimWriter_WrapPackage(const std::vector<uint8_t>& body, const std::string& itemName)
{
    PackageWriter p;
    PackageWriter_AddData(&p, itemName, body.data(), uint32_t(body.size()));
    return p.bytes;
}

void KAnimWriter_WrapBodies(const KAnimBodies& bodies, KAnimPackages* out)
{
    out->fat = KAnimWriter_WrapPackage(bodies.fat, "KAnimFat");
    out->hdr = KAnimWriter_WrapPackage(bodies.hdr, "KAnimHdr");
    out->dat = KAnimWriter_WrapPackage(bodies.dat, "KAnimDat");
}

bool KAnimWriter_BuildPackages(const KAnimWriter& w, KAnimPackages* out, std::string* error)
{
    KAnimBodies bodies;
    if (!KAnimWriter_BuildBodies(w, &bodies, error))
        return false;
    KAnimWriter_WrapBodies(bodies, out);
    return true;
}

// All three packages are built before the first is written, so a build error touches no file. A
// failed write leaves the files written before it in place.
bool KAnimWriter_Save(const KAnimWriter& w, const std::string& dir, std::string* error)
{
    KAnimPackages p;
    if (!KAnimWriter_BuildPackages(w, &p, error))
        return false;
    const std::pair<const char*, const std::vector<uint8_t>*> files[] = {
        {"KAnimFat.iff", &p.fat}, {"KAnimHdr.iff", &p.hdr}, {"KAnimDat.iff", &p.dat}};
    for (const auto& [name, bytes] : files)
        if (!PackageWriter_Save(*bytes, dir + "/" + name)) {
            *error = std::string("cannot write ") + dir + "/" + name;
            return false;
        }
    return true;
}

// Takes the body of the first item only: from its data to the end of its chunk. Bytes after that
// chunk are ignored.
bool KAnimWriter_UnwrapPackage(const std::vector<uint8_t>& package, std::vector<uint8_t>* body, std::string* error)
{
    ZkResChunkHeader chunk;
    ZkResItem item;
    if (package.size() < sizeof chunk + sizeof item) {
        *error = "too short for a package item";
        return false;
    }
    std::memcpy(&chunk, package.data(), sizeof chunk);
    std::memcpy(&item, package.data() + sizeof chunk, sizeof item);
    const uint64_t end = uint64_t(sizeof chunk) + chunk.size;
    // The data field is its own offset from the field, plus one.
    const uint64_t data = uint64_t(sizeof chunk) + offsetof(ZkResItem, data) + uint64_t(item.data.Raw()) - 1;
    // A stored 0 means no data. The data may start neither inside the two headers nor beyond the
    // chunk; starting right at its end gives an empty body.
    if (end > package.size() || item.data.Raw() == 0 || data < sizeof chunk + sizeof item || data > end) {
        *error = "the package's first item does not fit the file";
        return false;
    }
    body->assign(package.begin() + std::ptrdiff_t(data), package.begin() + std::ptrdiff_t(end));
    return true;
}

// Stops at the first file that cannot be read or unwrapped, with its path in the error; bodies
// loaded before it stay filled.
bool KAnimWriter_Load(const std::string& dir, KAnimBodies* out, std::string* error)
{
    const std::pair<const char*, std::vector<uint8_t>*> files[] = {
        {"KAnimFat.iff", &out->fat}, {"KAnimHdr.iff", &out->hdr}, {"KAnimDat.iff", &out->dat}};
    for (const auto& [name, body] : files) {
        const std::string path = dir + "/" + name;
        std::ifstream f(path, std::ios::binary);
        if (!f) {
            *error = "cannot read " + path;
            return false;
        }
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (!KAnimWriter_UnwrapPackage(bytes, body, error)) {
            *error = path + ": " + *error;
            return false;
        }
    }
    return true;
}
