// The default animation set: its source table, the program's identifiers, and
// the clips the generator makes, loaded into the animation cache and checked
// against what the game's users of each animation wait for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimSample.h"
#include "Game/anim/KAnim.h"
#include "anim/anim_fixture.h"
#include "lib/anim_gen.h"
#include "lib/anim_table.h"

namespace {

// EXPECT is used because the fatal ASSERT macros work only in functions returning void. A load
// error is therefore recorded as a failure, and the caller still gets a reference and runs on.
const AnimTable& Table()
{
    std::string error;
    const AnimTable& table = AnimTable_LoadOnce(ZK_ANIM_TABLE, &error);
    EXPECT_EQ(error, "");
    return table;
}

// Generates the clips in memory from the table and keeps the result for the whole process, so the
// tests that load it share one build. The flag is set only on success: after a failed build each
// later call tries again and reports the error again.
const KAnimBodies& Bodies()
{
    static KAnimBodies bodies;
    static bool built = false;
    if (!built) {
        KAnimWriter w;
        std::string error;
        // The && matters: the bodies are packed only from a writer the generator has filled, and
        // when generation fails its message is not overwritten by the second step.
        built = AnimGen_Build(Table(), &w, &error) && KAnimWriter_BuildBodies(w, &bodies, &error);
        EXPECT_TRUE(built) << error;
    }
    return bodies;
}

// Returns the message of a parse that has to fail; text that parses is itself recorded as a test
// failure. The name "test.txt" passed here is the prefix the expected messages start with.
std::string ParseError(const std::string& text)
{
    AnimTable t;
    std::string error;
    EXPECT_FALSE(AnimTable_Parse(text, "test.txt", &t, &error)) << text;
    return error;
}

} // namespace

TEST(DefaultAnimationTable, TheProgramTakesItsIdentifiersFromTheTable)
{
    const std::vector<AnimTableSourceRow> rows = AnimTable_BuildSource(Table());
    // Fatal, because the loop below indexes the rows by animation number up to kAnimCount and
    // would read past the end of a shorter result.
    ASSERT_EQ(rows.size(), size_t(kAnimCount));
    for (int n = 0; n < kAnimCount; ++n) {
        EXPECT_EQ(g_KAnimTableSource.rows[n].id, rows[size_t(n)].id) << "animation " << n;
        EXPECT_EQ(g_KAnimTableSource.rows[n].variant, rows[size_t(n)].variant) << "animation " << n;
    }
}

TEST(DefaultAnimationTable, EntriesFormTheGroupsOfTheAllocationTable)
{
    // A mirrored neighbour shares the entry (3, 2); a pair has its directory
    // first (5, 3, 1); two pairs in a row share one entry (5, 4, 3, 2, 1, 0).
    const struct {
        // The variants belong to consecutive numbers starting at first. For {552, {3, 2}}, row 552
        // must have variant 3 and row 553 variant 2, both under the id of row 552; for 1547 the
        // six variants cover 1547 to 1552.
        int first;
        std::vector<int16_t> variants;
    } groups[] = {
        {552, {3, 2}}, {1177, {3, 2}}, {2511, {3, 2}}, {1488, {5, 3, 1}}, {497, {5, 3, 1}},
        {1547, {5, 4, 3, 2, 1, 0}}, {1625, {5, 4, 3, 2, 1, 0}}, {373, {3}},
    };
    for (const auto& g : groups)
        for (size_t i = 0; i < g.variants.size(); ++i) {
            const KAnimTableSourceRow& r = g_KAnimTableSource.rows[g.first + int(i)];
            // For i = 0 this compares the row with itself, so a group of one, such as 373, is
            // really checked by its variant alone.
            EXPECT_EQ(r.id, g_KAnimTableSource.rows[g.first].id) << g.first + int(i);
            EXPECT_EQ(r.variant, g.variants[i]) << g.first + int(i);
        }
}

TEST(DefaultAnimationTable, RefusesWhatItCannotBuildWithTheLineAndWhy)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"# a comment\n\n12 | spinny | | x\n", "test.txt:3: unknown archetype 'spinny'"},
        {"12 | idle | markers=takeoff@0.2,jump@0.3 | x\n", "test.txt:1: unknown marker 'jump'"},
        {"12 | idle | props=stand+flying | x\n", "test.txt:1: unknown property 'flying'"},
        {"12 | idle | | x\n12 | walk | | y\n", "test.txt:2: animation 12 is listed twice (first on line 1)"},
        {"2600 | idle | | x\n", "test.txt:1: '2600' is not an animation number"},
        {"12 | idle | dur | x\n", "test.txt:1: option 'dur' is not key=value"},
        {"12 | mirror 40 | | x\n", "test.txt:1: mirrors animation 40, which is not listed"},
        {"12 | pair | a=13 b=15 | x\n13 | idle | | a\n15 | idle | | b\n",
         "test.txt:1: the members of pair 12 must be a=13 and b=14"},
        {"12 | idle\n", "test.txt:1: expected 'number | archetype | options | why'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseError(c.text).rfind(c.message, 0), 0u) << ParseError(c.text);
}

TEST(DefaultAnimationTable, TheGeneratorNamesTheRowOfABadOption)
{
    AnimTable t;
    std::string error;
    ASSERT_TRUE(AnimTable_Parse("# x\n40 | posture | from=stand to=lie | x\n", "t.txt", &t, &error)) << error;
    KAnimWriter w;
    EXPECT_FALSE(AnimGen_Build(t, &w, &error));
    EXPECT_EQ(error, "t.txt:2: a posture is stand, sit or kneel, not 'lie'");
}

// Gives each test the generated clips, loaded after the base fixture is ready. Googletest makes a
// new fixture object per test, so the loading is repeated for each one while the bodies themselves
// come from the shared build.
class DefaultAnimationSet : public AnimFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first; overriding SetUp would otherwise drop it, and the
        // bodies are loaded on top of what it prepares.
        AnimFixture::SetUp();
        set.LoadBodies(Bodies());
    }
    static const KAnimHeader* Header(int n) { return KAnim_GetHeader(Anim_Ref(n), 1); }
    static bool OwnData(int n)
    {
        // Data counts as a number's own when its header is not the one the stand uses. The stand
        // is let through first, since comparing it with itself would always say no.
        return n == kAnimStand || g_KAnimTable[n].header.Get() != g_KAnimTable[kAnimStand].header.Get();
    }
};

TEST_F(DefaultAnimationSet, LoadsWithoutMissingDataForAnyNumberThatIsPlayed)
{
    int listed = 0;
    for (int n = 0; n < kAnimCount; ++n) {
        char line[96];
        // The comma closes the number, so the text for animation 12 is not the beginning of the
        // text for animation 120.
        std::snprintf(line, sizeof line, "couldn't find data for animation %d,", n);
        // The check goes both ways: a listed number must not be logged as missing and must have a
        // header of its own, while an unlisted one must be logged exactly once, neither passed
        // over in silence nor reported twice.
        if (AnimTable_Row(Table(), n)) {
            ++listed;
            EXPECT_EQ(kanim_test::CountLog(line), 0) << n;
            EXPECT_TRUE(OwnData(n)) << n;
        } else {
            EXPECT_EQ(kanim_test::CountLog(line), 1) << n;
        }
    }
    // A floor on the table's size, so that a table which lost most of its rows cannot pass merely
    // because the log agrees with it.
    EXPECT_GT(listed, 1200);
    EXPECT_EQ(kanim_test::CountLog("dangerous situation"), 0);
}

TEST_F(DefaultAnimationSet, TheDataBuildWroteTheSamePackages)
{
    const char* disc = std::getenv("ZK_TEST_DISC");
    // The null test has to come first, as building a std::string from a null pointer is undefined.
    // An unset variable or a package that cannot be opened skips the test instead of failing it.
    if (!disc || !std::ifstream(std::string(disc) + "/KAnimFat.iff"))
        GTEST_SKIP() << "no built data set (ZK_TEST_DISC)";
    KAnimBodies built;
    std::string error;
    ASSERT_TRUE(KAnimWriter_Load(disc, &built, &error)) << error;
    // The three packages are compared whole with the ones generated in this process. Generation
    // must therefore be repeatable, and a data set built from an older table fails here until it
    // is built again.
    EXPECT_EQ(built.fat, Bodies().fat);
    EXPECT_EQ(built.hdr, Bodies().hdr);
    EXPECT_EQ(built.dat, Bodies().dat);
}

namespace {

// What the game's users of each animation wait for: the markers in order,
// within the clip, and the property bits their handlers test.
struct Use {
    const char* what;
    std::vector<int> numbers;
    // Marker kinds in the order they must occur. A kind may come twice, as in the drop step's 50,
    // 1, 2, 50, and then two separate markers are needed. An empty list leaves only the property
    // bits to check.
    std::vector<uint32_t> markers;
    // Bits that must all be set in the header; other bits may be set as well. With 0 the test is
    // met by every clip.
    uint32_t properties;
};

const std::vector<Use>& Uses()
{
    // A number may stand under several uses and must then satisfy each of them. 825, for example,
    // is both a catch and a ball reach jump: it needs marker 7 for both and the bit 0x800 for the
    // catch.
    static const std::vector<Use> uses = {
        {"jump shot", {552, 553, 1787, 1788, 1807, 1808, 1299, 1300, 2182, 2181, 1683, 1684, 2007, 400, 1897, 1896,
                       753, 754, 2008},
         {19, 29, 30, 5, 20}, 0x1000},
        {"pump-fake landing", {2360, 2361}, {20}, 0},
        {"heave", {1873, 1874}, {5}, 0x1000},
        {"free-throw shot", {1439, 1440, 1955, 1956, 97, 98, 1595, 1596, 1176}, {5}, 0x8000000},
        {"layup", {1831, 2252, 1610, 2371}, {19, 12, 20}, 0x2000},
        {"dunk", {2124, 2125, 567, 374, 569, 570}, {19, 13, 20}, 0x4000},
        {"alley-oop", {2003, 2004, 225, 226, 2174, 2175, 1980, 1981, 69, 70, 398, 399, 828, 829, 420, 421, 844, 845,
                       2071, 2072, 610, 611, 864, 865, 524, 525, 2450, 2451},
         {19, 7, 13, 20}, 0x8000},
        {"alley-oop, layup style", {2406, 2407, 1246, 1247, 1093, 1094, 257, 258, 2189, 2190, 2409, 2410},
         {19, 7, 12, 20}, 0x8000},
        {"put-back", {1185, 1186, 264, 265, 1953, 1954, 1719, 1720, 1780, 1781, 2276, 2277, 134}, {19, 7, 13, 20},
         0x20000000},
        {"one-touch pass", {1483, 541, 540, 623, 622, 937, 936, 1494}, {4}, 0x400},
        {"direct pass", {772, 771, 1253, 1254, 1112, 1113, 1826, 2140, 2139, 45, 44, 2032, 1320, 1321, 1231, 1230,
                         218, 219, 2335, 2336, 2415, 1497, 381, 1766, 1405, 28, 1949, 658, 1943, 1437, 1438, 423,
                         424, 946, 947, 1870, 2178, 1193, 1194, 1647, 1648, 2319, 2320, 160},
         {4}, 0x400},
        {"pass around", {326, 2384, 2385, 301, 302, 1172, 1173, 2337, 713, 120, 121, 248, 249, 2509, 2510, 1597,
                         2225, 1261, 1262, 559, 560, 897, 898, 2420, 2098, 141, 2349, 1681, 1830, 2350, 140, 492,
                         1335, 819, 627, 1705, 493, 1336, 820, 626, 1706},
         {4}, 0x400},
        {"soft pass", {32, 738, 739, 1617, 1618, 1371, 1372, 2233, 1292, 878, 879, 158, 159, 1699, 1700, 1562, 1204,
                       505, 506, 2303, 2304, 1640, 1641, 891, 321, 938, 939, 2156, 2157, 1468, 1469, 1276, 1147,
                       1771, 1772, 2294, 2295, 313, 314, 841, 2267, 1695, 1696, 1240, 1241, 598, 599, 1918, 368,
                       2507, 2508, 1818, 1819, 126, 127, 725, 1480, 839, 840},
         {4}, 0x400},
        {"alley-oop pass", {2310, 2311, 1925, 1926, 1222, 1221, 307, 308, 229, 230, 286, 287, 1689, 1690, 2083, 807,
                            808, 1571, 1570, 2224, 2223, 402, 403, 2459},
         {4}, 0x400},
        {"jump pass", {1380, 1379, 534, 412, 1566, 1565, 413, 533}, {4, 20}, 0x400},
        {"catch", {508, 490, 491, 252, 253, 1202, 1203, 825, 466, 1693, 279, 2480, 465, 278, 1694, 2479, 247, 1002,
                   1441, 273, 645, 246, 1001, 272, 1442, 644, 1728, 2517, 1727, 2518, 676, 675, 1481, 1384, 1235,
                   1236, 522, 2300, 843, 2030, 1344, 517, 2299, 846, 1898, 1343, 516, 2438, 585, 153, 873, 1845,
                   330, 736, 184, 880, 1844, 1804, 2429, 1895, 1803, 2428, 1894, 2398, 2399, 2191, 2192, 1815, 1816,
                   1555, 1556},
         {7}, 0x800},
        {"ball reach jump", {687, 688, 408, 409, 1967, 825, 96, 2316, 150, 151, 2427, 377, 378, 1534, 1535, 2265,
                             2266, 1328, 1329, 866, 436, 1892, 1893, 1179, 1384, 522, 2183, 1153, 638, 1971, 1407,
                             959, 960, 1091, 1092, 2111, 2112, 1588, 1589, 2107, 2108},
         {7}, 0},
        {"rebound", {653, 799, 1032, 1033, 369, 15, 376, 904, 113, 2260, 37, 38, 1638, 1639, 944, 945, 1642, 1643,
                     929, 930, 370, 371, 2519, 2520, 1228, 1229, 1965, 1966, 2262, 2261, 2503, 2502, 1795, 1796, 1244,
                     1245, 1784, 1785, 535, 536, 1773, 1774, 2036, 2037, 1752, 1753, 593, 594, 777, 778, 2208, 2209,
                     440, 2355, 2381, 996, 911, 2068, 2467, 1007, 1731, 2485, 2486, 999, 1000, 1767, 1938, 315, 800,
                     801, 1055, 1056, 1688},
         {19, 7, 20}, 0x20000},
        {"tip", {693, 694, 986, 987, 747, 748, 1460, 1461, 1028, 1029, 874, 875}, {19, 7, 20}, 0x10000000},
        {"block", {233, 234, 1309, 1310, 1286, 1287, 2039, 2038, 616, 617, 270, 269, 1120, 1364, 2180},
         {17, 19, 6, 20}, 0x80000},
        {"jump-ball jump", {2064, 954}, {19, 6, 20}, 0x200000},
        {"jump-ball toss", {1871}, {4}, 0x40000},
        {"steal", {1729, 1730, 1143, 1144, 811, 812, 579, 580, 2286, 2287, 628, 629, 1745, 1746, 2268, 2269, 2011,
                   2012, 526, 1274, 1326, 2040, 223, 895, 254, 2128, 2129, 621, 500, 501, 83, 84, 764, 1145, 1146,
                   781, 1977, 921, 1862, 1355, 1356, 1084, 1085, 2099, 2100, 642, 643, 458, 1974, 1975, 311, 312},
         {19, 7, 22, 20}, 0x10000},
        {"defender reach", {162, 163, 1701, 1702, 2483, 53, 793, 1834, 1725, 55, 2484, 54, 794, 1835, 1726, 56},
         {31, 21, 32, 20}, 0x10000},
        {"lunge, tip", {1095, 1096, 574, 573, 2089, 2090, 619, 620, 1338, 583, 584, 2312, 2313, 1521, 1522}, {7, 4},
         0},
        {"lunge, interception", {551, 391, 392, 2078, 1260, 1259, 155, 1109, 1110, 122, 123, 1933, 1934, 323, 322},
         {7}, 0},
        {"reach recovery", {1105, 1106}, {18}, 0},
        {"standing crossover entry", {625, 624, 351, 350, 2167, 2166, 2282, 2281}, {26}, 0x800000},
        {"standing crossover exit", {1257, 1256, 1411, 1409, 2482, 2481, 1152, 1151, 2063, 2062, 1397, 1396, 325, 324,
                                     1037, 1036, 1810, 1809, 1969, 1968, 856, 854},
         {27, 28}, 0x800000},
        {"moving crossover", {2044, 1691, 58, 2134, 1721, 446, 2135, 1722, 445, 2045, 1692, 59}, {24}, 0x800000},
        {"automatic crossover", {333, 334, 758, 757, 438, 437, 2417, 2416, 2324, 2323, 1539, 1538, 2437, 2436, 384,
                                 383, 589, 588, 529, 528, 835, 834, 1370, 1369, 1479, 1478, 2290, 2289, 1349, 1348,
                                 893, 892, 717, 716},
         {}, 0x800000},
        {"spin", {537, 239, 1048, 975, 238, 538, 974, 1050, 1272, 1273, 1305, 1306, 2341, 2343}, {}, 0x800000},
        {"hit in the air", {1137, 2154, 212, 2155, 2126, 1962, 39, 2127, 40, 1963}, {17, 20}, 0x400000},
        {"collision reaction", {743, 1940, 1361, 1939, 657, 487, 2104, 82, 295, 81, 2103, 486, 2143, 1674, 1961,
                                1675, 2418, 24, 296, 25},
         {}, 0x400000},
        {"dribble stumble", {989, 990}, {18}, 0},
        {"drop step", {703, 2234, 472, 1168}, {50, 1, 2, 50}, 0},
        {"screen arrival", {203, 2424, 1529, 547, 1100, 1099, 546, 1528, 2423}, {53}, 0},
        {"push", {1282, 1782, 1277, 943, 1059, 942, 2369, 2054, 2370, 2055}, {6, 18}, 0},
        {"two-actor scene contact", {597, 759, 1541, 563, 755, 1536, 60, 475, 57, 479, 1430, 689, 1156, 1447, 698,
                                     1140, 2105, 2118, 1428, 2255, 476, 1445, 2258, 480, 154, 167, 364, 1598, 2043,
                                     164, 316, 310, 143, 571, 133, 590, 523, 539, 1237, 1226},
         {9}, 0},
    };
    return uses;
}

// The first marker of the kind at or after t, -1 for none.
float MarkerAtOrAfter(AnimRef ref, uint32_t kind, float t)
{
    // The search begins 0.1 ms before t so that a marker lying right at t is not lost to rounding
    // or to a search that looks only beyond its start. A t of 0 is not lowered, which would make
    // the time negative. An infinite result means no marker and becomes -1, which callers test
    // with >= 0.
    const float f = Anim_FindEventTime(ref, kind, t > 0.0f ? t - 1e-4f : 0.0f);
    return std::isinf(f) ? -1.0f : f;
}

} // namespace

TEST_F(DefaultAnimationSet, EachClipHasTheMarkersItsUsersNeedInOrder)
{
    for (const Use& u : Uses())
        for (int n : u.numbers) {
            const AnimRef ref = Anim_Ref(n);
            const KAnimHeader* h = Header(n);
            // Fatal, since the header is read right below; the first clip without data ends the
            // whole test.
            ASSERT_TRUE(h && OwnData(n)) << u.what << " " << n;
            // Masking and comparing with the mask asks for every wanted bit, where a plain & would
            // be content with one of them.
            EXPECT_EQ(h->properties & u.properties, u.properties) << u.what << " " << n;
            float t = 0.0f;
            for (uint32_t kind : u.markers) {
                const float at = MarkerAtOrAfter(ref, kind, t);
                EXPECT_GE(at, 0.0f) << u.what << " " << n << ": no marker " << kind << " after " << t << " s";
                // Without this marker there is no time to search on from, so the clip's remaining
                // markers are left out and one gap gives one failure.
                if (at < 0.0f)
                    break;
                EXPECT_LE(at, h->duration + 1e-3f) << u.what << " " << n << ": marker " << kind;
                // Stepping 1 ms on keeps one marker from being counted twice. After a marker at
                // 0.5 s, t is 0.501 and the next search starts at 0.5009, so a second marker of
                // the same kind has to lie later than that. Markers of different kinds that are
                // required in sequence need the same small gap.
                t = at + 1e-3f;
            }
        }
}

TEST_F(DefaultAnimationSet, TheLocomotionClipsLoopOrTurnAsTheirRecordsSay)
{
    for (int n : {373, 142, 1019, 2042, 2101, 2102, 361, 1905, 2419, 1122, 2298, 1104, 1404, 1177, 1178, 2110,
                  2106, 2113, 2114, 1887, 1888, 2275, 1607, 2283, 2162, 2334, 2194, 1881, 2000, 309, 1354})
        EXPECT_TRUE(Header(n)->flags & kKAnimLoops) << n;
    // Directional starts end turned by their record's turn, and hand it on.
    const struct {
        int number;
        // Angles run 65536 to the full turn, so 8192 is 45 degrees and 32768 a half turn. The sign
        // is the direction of turning: 170 and 1531 end facing the same way but get there by
        // opposite turns.
        int32_t turn;
    } starts[] = {{170, 32768}, {614, -24576}, {3, -16384}, {2001, -8192}, {1381, 0},
                  {2002, 8192}, {4, 16384},    {615, 24576}, {430, 8192},  {2412, -16384}, {1531, -32768}};
    for (const auto& s : starts) {
        const KAnimHeader* h = Header(s.number);
        const int32_t yaw = Anim_SampleRootYaw(Anim_Ref(s.number), h->duration);
        // The yaw is compared as a plain number, without wrapping, so a half turn made the wrong
        // way round fails by 65536. The tolerance of 64 is about a third of a degree.
        EXPECT_NEAR(double(yaw), double(s.turn), 64.0) << s.number;
        // The starts hand their heading on even when they go straight.
        EXPECT_EQ(bool(h->flags & kKAnimCarriesYaw), s.turn != 0 || s.number == 1381) << s.number;
    }
}

TEST_F(DefaultAnimationSet, RunsAndWalksHaveAPlayersSpeedAndStride)
{
    // Speeds at rate 1 (cm/s): the players' and officials' clips at the pace
    // the locomotion rates are for, the coach's walk at its own; a stride
    // signal that starts rising from 0.
    constexpr float kPace = 541.79f;
    const struct {
        int number;
        float lo, hi;
        // A single bit for each loop, from bit 6 to bit 9. Loops at the same pace can differ in
        // it, so it cannot be worked out from rootSpeed.
        uint32_t speedClass;
    } loops[] = {{2033, kPace - 2, kPace + 2, 1u << 6}, {1019, kPace - 2, kPace + 2, 1u << 7},
                 {2042, kPace - 2, kPace + 2, 1u << 8}, {2102, kPace - 2, kPace + 2, 1u << 9},
                 {1905, kPace - 2, kPace + 2, 1u << 6}, {2419, kPace - 2, kPace + 2, 1u << 7},
                 {2113, kPace - 2, kPace + 2, 1u << 8}, {2298, 140, 160, 1u << 6}};
    for (const auto& l : loops) {
        const KAnimHeader* h = Header(l.number);
        EXPECT_GE(h->rootSpeed, l.lo) << l.number;
        EXPECT_LE(h->rootSpeed, l.hi) << l.number;
        EXPECT_EQ(h->strideCount, 1) << l.number;
        // This also gives the foot check below its meaning: with an amplitude above 30 the right
        // foot has to lead by more than 18, so a clip whose feet hardly move cannot pass.
        EXPECT_GT(h->strideAmplitude, 30.0f) << l.number;
        EXPECT_TRUE(h->properties & l.speedClass) << l.number;
        // The right foot leads a quarter of the cycle in.
        float r[3], lft[3];
        Anim_GetJointPosition(Anim_Ref(l.number), kJointRightFoot, r, h->duration * 0.25f);
        Anim_GetJointPosition(Anim_Ref(l.number), kJointLeftFoot, lft, h->duration * 0.25f);
        // Index 2 is z, the direction of travel. The lead is measured between the two feet, so it
        // does not depend on where the body is.
        EXPECT_GT(r[2] - lft[2], 0.6f * h->strideAmplitude) << l.number;
    }
}

TEST_F(DefaultAnimationSet, ARunLoopOnAPlayerMovesAtItsHeadersSpeed)
{
    for (int n : {2042, 1019, 2033, 2298}) {
        // A new entity for each clip, so that neither position nor animation state is carried over
        // from the clip before.
        TestEntity p;
        p.Init(0);
        p.e.type = kSimEntityPlayer;
        Anim_StartDirect(&p.e, Anim_Ref(n), 1, 1, 0.0f, 1.0f);
        const float start[2] = {p.body.position[0], p.body.position[2]};
        const KAnimHeader* h = Header(n);
        // Four whole cycles at 60 frames a second.
        const int frames = int(std::lround(4.0f * h->duration * 60.0f));
        for (int i = 0; i < frames; ++i)
            Anim_AdvanceState(p.e.anim, &p.e, Anim_ApplyRootMotion, Anim_OnAnimEnd, 1.0f / 60.0f);
        // The time is taken from the frames actually played, not from four durations, so the
        // rounding above does not show up as an error in speed.
        const float seconds = float(frames) / 60.0f;
        const float moved = std::hypot(p.body.position[0] - start[0], p.body.position[2] - start[1]);
        // The distance is the straight line from start to end, so a path that curves would measure
        // as too slow. The next check also holds the sideways drift along x to 2 cm.
        EXPECT_NEAR(moved / seconds, h->rootSpeed, h->rootSpeed * 0.02f) << n;
        EXPECT_NEAR(double(p.body.position[0] - start[0]), 0.0, 2.0) << n;
    }
}

TEST_F(DefaultAnimationSet, PairsNameTheirMembersAndThePartnersPlace)
{
    for (const AnimTableRow& r : Table().rows) {
        if (r.archetype != "pair")
            continue;
        const KAnimPairDirectory* d = KAnim_GetPairDirectory(Anim_Ref(r.number));
        // Fatal, because the directory is dereferenced in the lines that follow.
        ASSERT_NE(d, nullptr) << r.number;
        // The order of the members counts: member 0 is the row's option a and member 1 its option
        // b. The number is recovered from the member's header, which shows that the reference
        // leads to the right clip.
        EXPECT_EQ(KAnim_GetNumber(static_cast<AnimRef>(d->members[0].header.Get())),
                  std::atoi(AnimTable_Option(r, "a").c_str()))
            << r.number;
        EXPECT_EQ(KAnim_GetNumber(static_cast<AnimRef>(d->members[1].header.Get())),
                  std::atoi(AnimTable_Option(r, "b").c_str()))
            << r.number;
        const KAnimPairPlacement p = KAnim_GetPairPlacement(d);
        EXPECT_FLOAT_EQ(p.x, AnimTable_OptionFloat(r, "x", 0.0f)) << r.number;
        EXPECT_FLOAT_EQ(p.z, AnimTable_OptionFloat(r, "z", 0.0f)) << r.number;
        // The table gives the angle in degrees and the directory in 65536ths of a turn: 90 degrees
        // becomes 16384. The tolerance of one unit covers rounding to a whole number.
        EXPECT_NEAR(double(p.angle), AnimTable_OptionFloat(r, "angle", 0.0f) * 65536.0 / 360.0, 1.0) << r.number;
    }
}

TEST_F(DefaultAnimationSet, MirroredRowsPlayTheirBaseMirrored)
{
    for (const AnimTableRow& r : Table().rows) {
        if (r.archetype != "mirror")
            continue;
        const KAnimHeader* m = Header(r.number);
        const KAnimHeader* b = Header(r.mirrorOf);
        EXPECT_TRUE(m->flags & kKAnimMirrored) << r.number;
        // The base of a mirror must not be mirrored itself, so mirrors do not chain.
        EXPECT_FALSE(b->flags & kKAnimMirrored) << r.mirrorOf;
        EXPECT_FLOAT_EQ(m->duration, b->duration) << r.number;
        // Mirroring reverses x alone, so the sideways displacement changes its sign while the
        // duration stays the same.
        EXPECT_FLOAT_EQ(m->rootDisplacementX, -b->rootDisplacementX) << r.number;
        // Left and right swap: the base's right hand is the mirror's left.
        float a[3], c[3];
        const float t = b->duration * 0.5f;
        // Joints 20 and 27 are the two hands. At mid-clip the base's hand and the opposite hand of
        // the mirror must be at the same height and at opposite x, within 1 cm.
        Anim_GetJointPosition(Anim_Ref(r.mirrorOf), 20, a, t);
        Anim_GetJointPosition(Anim_Ref(r.number), 27, c, t);
        EXPECT_NEAR(a[0], -c[0], 1.0f) << r.number;
        EXPECT_NEAR(a[1], c[1], 1.0f) << r.number;
    }
}

float FirstHandTime(AnimRef ref)
{
    // Stays at this huge value when the clip has none of the three markers, so that a comparison
    // of the form t >= FirstHandTime(ref) is then false for any time within a clip.
    float first = 1e9f;
    for (uint32_t kind : {8u, 9u, 10u}) {   // ball in the left, right, both hands
        const float at = MarkerAtOrAfter(ref, kind, 0.0f);
        if (at >= 0.0f)
            first = std::min(first, at);
    }
    return first;
}

TEST_F(DefaultAnimationSet, NoClipPutsTheBodyOrTheBallThroughTheFloor)
{
    for (const AnimTableRow& r : Table().rows) {
        // A pair row leads to a directory of two members and not to a clip that could be sampled.
        if (r.archetype == "pair")
            continue;
        const AnimRef ref = Anim_Ref(r.number);
        const KAnimHeader* h = Header(r.number);
        // Nine evenly spaced samples that include both the first and the last moment of the clip.
        // A dip between two samples is not seen.
        for (int i = 0; i <= 8; ++i) {
            const float t = h->duration * float(i) / 8.0f;
            // Joint and ball positions are relative to the root, so the root's height at the same
            // time is added before anything is compared with the floor at 0.
            const float root = Anim_SampleRootCurve(ref, t);
            float lowest = 1e9f;
            int which = 0;
            for (int j = 0; j < kPlayerJointCount; ++j) {
                float p[3];
                Anim_GetJointPosition(ref, j, p, t);
                // Checked before the search for the minimum, because a NaN compares false with
                // everything: such a joint would be passed over below and the clip could still
                // pass.
                ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])) << r.number;
                if (root + p[1] < lowest) {
                    lowest = root + p[1];
                    which = j;
                }
            }
            // Joints may sink up to 6 cm below the floor. The joint number is kept only to name
            // the culprit in the message.
            EXPECT_GT(lowest, -6.0f) << r.number << " (" << r.archetype << ") at " << t << " s: joint " << which;
            // The ball from the first time a hand takes it (a hand marker).
            float ball[3];
            // Before a hand has the ball its offset from the body says nothing about where it is,
            // so those samples are left out. The 0.1 ms of slack keeps a sample that falls right
            // on the marker from being dropped by rounding.
            if (Anim_GetFirstHandEvent(ref) >= 0 && t >= FirstHandTime(ref) - 1e-4f) {
                Anim_GetBallOffset(ref, ball, 1.0f, t, 10);
                EXPECT_GT(root + ball[1], 6.0f) << r.number << " ball at " << t << " s";
            }
        }
    }
}
