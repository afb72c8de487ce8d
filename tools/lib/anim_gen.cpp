#include "lib/anim_gen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Game/anim/KAnim.h"

namespace {

// Largest data block an entry may take; the frame rate is lowered for long
// clips to stay under it (the cache is sized from the largest block).
constexpr uint32_t kBlockBudget = 15000;
constexpr float kMinFps = 10.0f;

float Smooth(float u) { return u * u * (3.0f - 2.0f * u); }
float Lerpf(float a, float b, float u) { return a + (b - a) * u; }

PoseHand LerpHand(const PoseHand& a, const PoseHand& b, float u)
{
    PoseHand h;
    h.wrist = Pose_Lerp(a.wrist, b.wrist, u);
    h.fingers = Pose_Normalize(Pose_Lerp(a.fingers, b.fingers, u));
    h.palm = Pose_Normalize(Pose_Lerp(a.palm, b.palm, u));
    h.elbow = Pose_Lerp(a.elbow, b.elbow, u);
    return h;
}

// The pose of a key with its chest-relative hands turned into the body frame.
PoseSpec KeyPose(const GenKey& k)
{
    PoseSpec p;
    p.pitch = k.pitch;
    p.roll = k.roll;
    p.twist = k.twist;
    p.bend = k.bend;
    p.spineTwist = k.spineTwist;
    p.lean = k.lean;
    p.headPitch = k.headPitch;
    p.headYaw = k.headYaw;
    PoseVec chest;
    AnimQuat chestRot;
    Pose_Chest(p, &chest, &chestRot);
    for (int s = 0; s < 2; ++s) {
        const GenHand& g = k.hand[s];
        PoseHand h = g.h;
        if (!g.body) {
            h.wrist = chest + Pose_Rotate(chestRot, g.h.wrist);
            h.fingers = Pose_Rotate(chestRot, g.h.fingers);
            h.palm = Pose_Rotate(chestRot, g.h.palm);
            h.elbow = Pose_Rotate(chestRot, g.h.elbow);
        }
        p.hand[s] = h;
    }
    return p;
}

// Feet from the clip frame into the body frame of the root at its heading.
void PlaceFeet(PoseSpec* p, const PoseVec foot[2], const float footYaw[2], const float footPitch[2],
               const PoseVec knee[2], PoseVec root, float yaw)
{
    for (int s = 0; s < 2; ++s) {
        p->foot[s].ankle = Pose_TurnY(foot[s] - root, -yaw);
        p->foot[s].yaw = footYaw[s] - yaw;
        p->foot[s].pitch = footPitch[s];
        // Knees over the toes, a little outward, unless the key says otherwise.
        p->foot[s].knee = Pose_Length(knee[s]) > 0.01f ? knee[s]
                                                       : Pose_TurnY({s ? -0.15f : 0.15f, 0.0f, 1.0f}, p->foot[s].yaw);
    }
}

// A gait loop moved on by half its cycle: mirrored, its left foot would lead
// where the right one led, so the shift gives the stride signal its phase back.
KAnimClip ShiftHalfCycle(const KAnimClip& in)
{
    const size_t n = in.root.size() - 1;   // the cycle's frames; the last repeats the first
    const size_t h = n / 2;
    const uint32_t j = in.jointCount;
    KAnimClip c = in;
    const KAnimRootKey d{in.root[n].x - in.root[0].x, 0.0f, in.root[n].z - in.root[0].z,
                         in.root[n].yaw - in.root[0].yaw};
    auto rootAt = [&](size_t i) {
        KAnimRootKey k = in.root[i % n];
        if (i >= n) {
            k.x += d.x;
            k.z += d.z;
            k.yaw += d.yaw;
        }
        return k;
    };
    const KAnimRootKey base = in.root[h];
    for (size_t i = 0; i <= n; ++i) {
        const size_t from = (i + h) % n;
        const KAnimRootKey k = rootAt(i + h);
        c.root[i] = {k.x - base.x, k.y, k.z - base.z, k.yaw - base.yaw};
        for (uint32_t b = 0; b < j; ++b)
            c.rotations[i * j + b] = in.rotations[from * j + b];
        if (!in.ballTrack.empty())
            c.ballTrack[i] = in.ballTrack[from];
    }
    const float period = float(n) / in.framesPerSecond;
    // Markers of the start (the ball's hand) stay at the start.
    for (KAnimMarker& m : c.markers) {
        if (m.time <= 0.0f)
            continue;
        m.time -= float(h) / in.framesPerSecond;
        if (m.time < 0.0f)
            m.time += period;
    }
    std::stable_sort(c.markers.begin(), c.markers.end(),
                     [](const KAnimMarker& a, const KAnimMarker& b) { return a.time < b.time; });
    return c;
}

KAnimClip MirrorData(const KAnimClip& source)
{
    const KAnimClip in = source.strideCount > 0 ? ShiftHalfCycle(source) : source;
    KAnimClip c = in;
    const uint32_t j = in.jointCount;
    for (size_t f = 0; f * j < in.rotations.size(); ++f)
        for (uint32_t b = 0; b < j; ++b) {
            const AnimQuat& q = in.rotations[f * j + size_t(g_PlayerSkeletonMirror[b])];
            c.rotations[f * j + b] = {q.w, q.x, -q.y, -q.z};
        }
    for (KAnimRootKey& k : c.root) {
        k.x = -k.x;
        k.yaw = -k.yaw;
    }
    for (KAnimBallKey& k : c.ballTrack) {
        k.x = -k.x;
        k.q = {k.q.w, k.q.x, -k.q.y, -k.q.z};
    }
    for (KAnimMarker& m : c.markers) {
        if (m.kind == 8 || m.kind == 9)
            m.kind = uint16_t(17 - m.kind);
        else if (m.kind >= 54 && m.kind <= 65)
            m.kind = uint16_t(m.kind ^ 1);
    }
    if (!std::isnan(c.rootDisplacementX))
        c.rootDisplacementX = -c.rootDisplacementX;
    return c;
}

// A left-handed row is its right-handed counterpart mirrored: the hand and
// the sides and angles the options name are swapped.
AnimTableRow RightHanded(const AnimTableRow& row, bool* mirrored)
{
    AnimTableRow r = row;
    *mirrored = AnimTable_Option(row, "hand") == "L";
    if (!*mirrored)
        return r;
    for (auto& [key, value] : r.options) {
        if (key == "hand")
            value = "R";
        else if (key == "dir" || key == "turn" || key == "ball" || key == "from")
            value = value[0] == '-' ? value.substr(1) : "-" + value;
        else if (key == "side" && (value == "0" || value == "2"))
            value = value == "0" ? "2" : "0";
        else if (key == "side" && (value == "4" || value == "8"))
            value = value == "4" ? "8" : "4";
        else if (key == "side" && (value == "A" || value == "B"))
            value = value == "A" ? "B" : "A";
    }
    return r;
}

int32_t YawUnits(float degrees) { return int32_t(std::lround(degrees * 65536.0 / 360.0)); }

// The stride signal's largest swing: the right foot's lead over the left
// along the travel, over the frames.
float StrideAmplitude(const KAnimClip& c)
{
    const KAnimRootKey& a = c.root.front();
    const KAnimRootKey& b = c.root.back();
    const PoseVec travel = Pose_Normalize({b.x - a.x, 0.0f, b.z - a.z});
    float best = 0.0f;
    const size_t frames = c.root.size();
    for (size_t f = 0; f < frames; ++f) {
        PoseVec pos[kPlayerJointCount];
        Pose_Forward(&c.rotations[f * kPlayerJointCount], pos, nullptr);
        const PoseVec dir = Pose_TurnY(travel, -float(c.root[f].yaw) * 360.0f / 65536.0f);
        best = std::max(best, std::fabs(Pose_Dot(pos[kJointRightFoot] - pos[kJointLeftFoot], dir)));
    }
    return best;
}

// A foot whose ankle or toes a pose puts under the floor (a pitched foot
// swung through a key, a foot on the floor of a body lying down) is lifted by
// what it lacks and the pose solved again.
void KeepFeetAboveFloor(GenFrame* f, AnimQuat q[kPlayerJointCount])
{
    constexpr int kAnkleJoint[2] = {3, 7}, kToesJoint[2] = {4, 8};
    for (int pass = 0; pass < 3; ++pass) {
        PoseVec pos[kPlayerJointCount];
        Pose_Forward(q, pos, nullptr);
        bool moved = false;
        for (int s = 0; s < 2; ++s) {
            const float low = f->root.y + std::min(pos[kAnkleJoint[s]].y, pos[kToesJoint[s]].y);
            if (low < -0.5f) {
                f->pose.foot[s].ankle.y -= low;
                moved = true;
            }
        }
        if (!moved)
            return;
        Pose_Solve(f->pose, q);
    }
}

bool Convert(const GenClip& g, KAnimClip* out, std::string* error)
{
    if (!(g.duration > 0.0f) || !g.sample) {
        *error = "an archetype gave no frames";
        return false;
    }
    float fps = g.fps;
    const uint32_t frameBytes = kPlayerJointCount * 4 + 8 + (g.ballTrack ? 12 : 0);
    while (fps > kMinFps && uint32_t(std::lround(g.duration * fps) + 1) * frameBytes > kBlockBudget)
        fps -= 5.0f;
    int frames = int(std::lround(g.duration * fps)) + 1;
    // A gait loop keeps an even number of frames per cycle (its mirror is
    // moved on by half a cycle).
    if (g.loops && g.strides > 0 && (frames - 1) % 2)
        ++frames;
    KAnimClip c;
    c.framesPerSecond = float(frames - 1) / g.duration;   // exactly the duration
    c.flags = g.loops ? kKAnimLoops : 0;
    c.properties = g.properties;
    c.strideCount = g.loops ? g.strides : 0;
    float firstYaw = 0.0f, lastYaw = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const float t = i == frames - 1 ? g.duration : float(i) / c.framesPerSecond;
        GenFrame f = g.sample(t);
        AnimQuat q[kPlayerJointCount];
        Pose_Solve(f.pose, q);
        KeepFeetAboveFloor(&f, q);
        c.rotations.insert(c.rotations.end(), q, q + kPlayerJointCount);
        c.root.push_back({f.root.x, f.root.y, f.root.z, YawUnits(f.yaw)});
        if (g.ballTrack)
            c.ballTrack.push_back({{1.0f, 0.0f, 0.0f, 0.0f}, f.ball.x, f.ball.y, f.ball.z});
        (i == 0 ? firstYaw : lastYaw) = f.yaw;
    }
    bool turns = false;
    for (const KAnimRootKey& k : c.root)
        turns |= k.yaw != c.root.front().yaw;
    // A turning clip hands the turn on to the next animation.
    if (turns)
        c.flags |= kKAnimCarriesYaw;
    (void)firstYaw;
    (void)lastYaw;
    std::vector<std::pair<int, float>> markers = g.markers;
    std::stable_sort(markers.begin(), markers.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [kind, time] : markers)
        c.markers.push_back({std::clamp(time, 0.0f, g.duration), uint16_t(kind)});
    if (g.loops && g.strides > 0)
        c.strideAmplitude = StrideAmplitude(c);
    *out = std::move(c);
    return true;
}

bool BuildRowClip(const AnimTable& table, const AnimTableRow& row, KAnimClip* out, std::string* error)
{
    bool mirrored = false;
    const AnimTableRow r = RightHanded(row, &mirrored);
    GenClip g;
    if (!AnimArch_Build(r, &g, error)) {
        *error = table.fileName + ":" + std::to_string(row.line) + ": " + *error;
        return false;
    }
    std::vector<std::pair<int, float>> extra;
    std::string bad;
    uint32_t props = 0;
    AnimTable_ParseMarkers(AnimTable_Option(row, "markers"), &extra, &bad);
    AnimTable_ParseProperties(AnimTable_Option(row, "props"), &props, &bad);
    g.markers.insert(g.markers.end(), extra.begin(), extra.end());
    g.properties |= props;
    // A clip that starts and ends on the same pose may be played as a loop.
    if (AnimTable_OptionFloat(row, "loop", 0.0f) > 0.0f)
        g.loops = true;
    if (!Convert(g, out, error)) {
        *error = table.fileName + ":" + std::to_string(row.line) + ": " + *error;
        return false;
    }
    // Set on a clip that hands its heading on even without turning.
    if (AnimTable_OptionFloat(row, "carry", 0.0f) > 0.0f)
        out->flags |= kKAnimCarriesYaw;
    if (mirrored)
        *out = MirrorData(*out);
    return true;
}

// A clip's header speed and displacement, worked out here so that a mirrored
// header can carry the negated sideways travel.
void SetTravel(KAnimClip* c)
{
    const float duration = float(c->root.size() - 1) / c->framesPerSecond;
    c->rootDisplacementX = c->root.back().x - c->root.front().x;
    c->rootDisplacementZ = c->root.back().z - c->root.front().z;
    c->rootSpeed = duration > 0.0f ? std::hypot(c->rootDisplacementX, c->rootDisplacementZ) / duration : 0.0f;
}

KAnimClip MirroredHeader(const KAnimClip& base, int shares)
{
    KAnimClip m;
    m.sharesDataOf = shares;
    m.flags = base.flags | kKAnimMirrored;
    m.properties = base.properties;
    m.rootSpeed = base.rootSpeed;
    m.rootDisplacementX = -base.rootDisplacementX;
    m.rootDisplacementZ = base.rootDisplacementZ;
    return m;
}

uint32_t FloatBits(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
}

KAnimDirectoryWords Placement(const AnimTableRow& pair)
{
    KAnimDirectoryWords w;
    w.member1[0] = FloatBits(AnimTable_OptionFloat(pair, "x", 0.0f));
    w.member1[1] = FloatBits(AnimTable_OptionFloat(pair, "z", 0.0f));
    w.member1[2] = uint32_t(YawUnits(AnimTable_OptionFloat(pair, "angle", 0.0f)));
    return w;
}

} // namespace

GenFrame Gen_SampleKeys(const std::vector<GenKey>& keys, float t)
{
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].t <= t)
        ++i;
    const GenKey& a = keys[i];
    const GenKey& b = i + 1 < keys.size() ? keys[i + 1] : keys[i];
    float u = b.t > a.t ? std::clamp((t - a.t) / (b.t - a.t), 0.0f, 1.0f) : 0.0f;
    u = Lerpf(u, Smooth(u), b.ease);
    const PoseSpec pa = KeyPose(a), pb = KeyPose(b);
    GenFrame f;
    PoseSpec& p = f.pose;
    p.pitch = Lerpf(pa.pitch, pb.pitch, u);
    p.roll = Lerpf(pa.roll, pb.roll, u);
    p.twist = Lerpf(pa.twist, pb.twist, u);
    p.bend = Lerpf(pa.bend, pb.bend, u);
    p.spineTwist = Lerpf(pa.spineTwist, pb.spineTwist, u);
    p.lean = Lerpf(pa.lean, pb.lean, u);
    p.headPitch = Lerpf(pa.headPitch, pb.headPitch, u);
    p.headYaw = Lerpf(pa.headYaw, pb.headYaw, u);
    for (int s = 0; s < 2; ++s)
        p.hand[s] = LerpHand(pa.hand[s], pb.hand[s], u);
    f.root = Pose_Lerp(a.root, b.root, u);
    f.yaw = Lerpf(a.yaw, b.yaw, u);
    PoseVec foot[2], knee[2];
    float footYaw[2], footPitch[2];
    for (int s = 0; s < 2; ++s) {
        knee[s] = Pose_Lerp(a.knee[s], b.knee[s], u);
        // Each foot moves on its own clock: it lifts, travels and sets down
        // in the middle of the span, so that steps read as steps.
        float v = b.t > a.t ? std::clamp((t - a.t) / (b.t - a.t), 0.0f, 1.0f) : 0.0f;
        const PoseVec d = b.foot[s] - a.foot[s];
        const float step = std::hypot(d.x, d.z);
        if (step > 2.0f)
            v = Smooth(std::clamp((v - 0.15f) / 0.7f, 0.0f, 1.0f));
        else
            v = Lerpf(v, Smooth(v), b.ease);
        foot[s] = Pose_Lerp(a.foot[s], b.foot[s], v);
        if (step > 2.0f)
            foot[s].y += std::sin(3.14159265f * v) * std::clamp(step * 0.3f, 6.0f, 22.0f);
        footYaw[s] = Lerpf(a.footYaw[s], b.footYaw[s], v);
        footPitch[s] = Lerpf(a.footPitch[s], b.footPitch[s], v);
    }
    PlaceFeet(&p, foot, footYaw, footPitch, knee, f.root, f.yaw);
    return f;
}

bool AnimGen_BuildClip(const AnimTable& table, int number, KAnimClip* out, std::string* error)
{
    const AnimTableRow* row = AnimTable_Row(table, number);
    if (!row || row->archetype == "pair") {
        *error = "animation " + std::to_string(number) + " has no clip of its own";
        return false;
    }
    if (row->archetype != "mirror") {
        if (!BuildRowClip(table, *row, out, error))
            return false;
        SetTravel(out);
        return true;
    }
    KAnimClip base;
    if (!AnimGen_BuildClip(table, row->mirrorOf, &base, error))
        return false;
    *out = base;
    out->flags |= kKAnimMirrored;
    out->rootDisplacementX = -base.rootDisplacementX;
    return true;
}

bool AnimGen_Build(const AnimTable& table, KAnimWriter* out, std::string* error)
{
    *out = KAnimWriter{};
    uint32_t largest = 0;
    for (const AnimTableEntry& e : table.entries) {
        const uint32_t id = kAnimTableIdBase + uint32_t(e.first);
        const AnimTableRow& first = *AnimTable_Row(table, e.first);
        if (e.kind == kAnimTableSingle) {
            KAnimClip c;
            if (!AnimGen_BuildClip(table, e.first, &c, error))
                return false;
            KAnimWriter_AddSingle(out, id, c);
        } else if (e.kind == kAnimTableDouble) {
            const AnimTableRow& second = *AnimTable_Row(table, e.first + 1);
            KAnimClip a, b;
            if (second.mirrorOf == e.first) {
                // The second header plays the first's data mirrored.
                if (!AnimGen_BuildClip(table, e.first, &a, error))
                    return false;
                b = MirroredHeader(a, 0);
            } else {
                // The first is the mirror: it carries the data and the flag.
                if (!AnimGen_BuildClip(table, e.first + 1, &b, error))
                    return false;
                a = b;
                a.flags |= kKAnimMirrored;
                a.rootDisplacementX = -b.rootDisplacementX;
                KAnimClip plain;
                plain.sharesDataOf = 0;
                plain.flags = b.flags;
                plain.properties = b.properties;
                plain.rootSpeed = b.rootSpeed;
                plain.rootDisplacementX = b.rootDisplacementX;
                plain.rootDisplacementZ = b.rootDisplacementZ;
                b = plain;
            }
            KAnimWriter_AddDouble(out, id, a, b);
        } else {
            const int members = e.kind == kAnimTablePair ? 2 : 4;
            const int start = e.first + (e.kind == kAnimTablePair ? 1 : 2);
            std::vector<KAnimClip> clips(static_cast<size_t>(members));
            for (int i = 0; i < members; ++i)
                if (!AnimGen_BuildClip(table, start + i, &clips[size_t(i)], error))
                    return false;
            if (e.kind == kAnimTablePair) {
                KAnimWriter_AddPair(out, id, clips[0], clips[1]);
                out->entries.back().directories[0] = Placement(first);
            } else {
                // Members by number: a, a', b, b'; by variant the writer takes
                // a, b (first directory), a', b' (second).
                KAnimWriter_AddPairs(out, id, clips[0], clips[2], clips[1], clips[3]);
                out->entries.back().directories[0] = Placement(first);
                out->entries.back().directories[1] = Placement(*AnimTable_Row(table, e.first + 1));
            }
        }
        std::vector<uint8_t> block;
        std::vector<KAnimHeader> headers;
        if (!KAnimWriter_BuildBlock(out->entries.back(), &block, &headers, error)) {
            *error = table.fileName + ":" + std::to_string(first.line) + ": " + *error;
            return false;
        }
        largest = std::max(largest, uint32_t(block.size()));
    }
    // Warn of a full cache when less than one more of the largest blocks fits.
    out->lowMemoryThreshold = largest;
    return true;
}
