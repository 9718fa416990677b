// Checks the generated data files as the game will load them: picture sizes and colours, pointer
// shapes, sound file format and loudness, the cleared top-ten files and the read-me.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "art/canvas.h"
#include "art/png_io.h"

namespace {

const std::string kData = TC_DATA_DIR;

// A picture that cannot be read is reported with its number, but the caller still gets a canvas
// and runs on. EXPECT is needed here because gtest's ASSERT macros only work in functions that
// return void.
art::Canvas load(int id) {
    art::Canvas c;
    EXPECT_TRUE(art::read_png(kData + "/pictures/" + std::to_string(id) + ".png", c)) << "picture " << id;
    return c;
}

// Binary mode keeps CR LF pairs as they are on disk, which the read-me test depends on. A file
// that cannot be opened gives an empty vector, so callers check the size before they index into
// it.
std::vector<uint8_t> bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Packs a pixel as 0xRRGGBB, so red 0, green 128, blue 0 becomes 0x008000. Alpha is dropped: tests
// that care about transparency must ask the canvas itself.
uint32_t rgb(const art::Canvas &c, int x, int y) {
    art::Rgb p = c.get(x, y);
    return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
}

// Pixels that differ between two pictures of the same size.
int differing_pixels(const art::Canvas &a, const art::Canvas &b) {
    int n = 0;
    // The bounds come from the first picture alone, so the second must not be smaller.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += rgb(a, x, y) != rgb(b, x, y);
    return n;
}

// The 36 by 27 map tiles that must be told apart from each other. Picture 244 is left out, so it
// is not compared with the others, but the colour test adds it back by hand.
const std::vector<int> kTiles = {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213,
                                 214, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229,
                                 230, 235, 236, 237, 238, 239, 240, 241, 242, 243, 245, 246};

// A run of picture numbers sharing one size, both ends included; a single picture has first equal
// to last, as 300 does.
struct SizeCase {
    int first, last, width, height;
};

TEST(Pictures, EveryPictureExistsWithTheSizeTheGameDrawsIt) {
    const SizeCase cases[] = {
        {200, 214, 36, 27},   {217, 230, 36, 27},   {231, 232, 11, 11},    {233, 234, 32, 32},
        {235, 246, 36, 27},   {247, 250, 67, 67},   {300, 300, 32, 32},    {701, 754, 250, 200},
        {815, 832, 32, 32},   {1200, 1200, 430, 160}, {1801, 1818, 36, 27},
    };
    for (const SizeCase &k : cases)
        for (int id = k.first; id <= k.last; ++id) {
            art::Canvas c = load(id);
            EXPECT_EQ(c.width(), k.width) << "picture " << id;
            EXPECT_EQ(c.height(), k.height) << "picture " << id;
        }
    // These four may have any size; they only have to load and not be empty.
    for (int id : {1001, 1103, 1202, 1903}) EXPECT_GT(load(id).width(), 0) << "picture " << id;
}

TEST(Pictures, DesktopIconsHaveTheirSizes) {
    for (int size : {48, 256}) {
        art::Canvas c;
        std::string dim = std::to_string(size);
        // ASSERT leaves the whole test when an icon is missing, so a failure at 48 also skips the
        // checks at 256.
        ASSERT_TRUE(art::read_png(kData + "/icons/hicolor/" + dim + "x" + dim + "/apps/terracidadela.png", c));
        EXPECT_EQ(c.width(), size);
        EXPECT_EQ(c.height(), size);
        EXPECT_EQ(c.alpha(0, 0), 0) << "the icon's corner should be transparent";
    }
}

TEST(Pictures, MapPicturesUseOnlyTheSixteenColours) {
    std::set<uint32_t> palette;
    for (const art::Rgb &p : art::pal16::all) palette.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
    std::vector<int> ids = kTiles;
    for (int id : {231, 232, 233, 234, 244}) ids.push_back(id);
    for (int id = 1801; id <= 1818; ++id) ids.push_back(id);
    // The first pixel outside the palette ends the test, so one wrongly coloured picture does not
    // print a failure for each of its pixels.
    for (int id : ids) {
        art::Canvas c = load(id);
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                ASSERT_TRUE(palette.count(rgb(c, x, y))) << "picture " << id << " at " << x << "," << y;
    }
}

TEST(Pictures, NoTwoTilesLookAlike) {
    std::vector<art::Canvas> tiles;
    for (int id : kTiles) tiles.push_back(load(id));
    const int area = 36 * 27;
    // Starting at i + 1 compares each pair once and never a tile with itself. The limit is 972 /
    // 12 = 81, so two tiles must differ in at least 82 pixels.
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            EXPECT_GT(differing_pixels(tiles[i], tiles[j]), area / 12)
                << "tiles " << kTiles[i] << " and " << kTiles[j] << " are nearly the same";
}

TEST(Pictures, RoadsReachEveryEdgeOfTheirBlock) {
    // A road's surface runs to all four edges, so neighbouring road blocks join; grass green never
    // shows on a road's edge.
    const uint32_t grass = 0x008000;
    for (int id : {201, 202, 203, 204, 205, 209, 210, 211, 212, 213}) {
        art::Canvas c = load(id);
        // Rows 0 and 26 and columns 0 and 35 are the outermost pixels of a 36 by 27 tile. Only
        // this exact green is refused; any other shade passes.
        for (int x = 0; x < 36; ++x) {
            EXPECT_NE(rgb(c, x, 0), grass) << id;
            EXPECT_NE(rgb(c, x, 26), grass) << id;
        }
        for (int y = 0; y < 27; ++y) {
            EXPECT_NE(rgb(c, 0, y), grass) << id;
            EXPECT_NE(rgb(c, 35, y), grass) << id;
        }
    }
}

TEST(Pictures, RoadMarkingsContinueIntoTheNextBlock) {
    // Ruts and the dashed line carry on into the next block of the same road: the rows (west-east)
    // or columns (north-south) holding the marking are the same near both ends of the tile.
    struct Case {
        int id;
        bool west_east;
        uint32_t marking;
    };
    const Case cases[] = {{201, true, 0x800000}, {202, false, 0x800000}, {204, true, 0xffff00},
                          {205, false, 0xffff00}, {212, true, 0xffff00}, {213, false, 0xffff00}};
    for (const Case &k : cases) {
        art::Canvas c = load(k.id);
        // a line counts when most of its nine pixels next to the edge carry the marking
        std::set<int> near_start, near_end;
        // A line is a pixel row when the road runs west-east and a pixel column when it runs
        // north-south, hence 27 or 36 of them.
        const int lines = k.west_east ? 27 : 36;
        for (int l = 0; l < lines; ++l) {
            int a = 0, b = 0;
            // Both counts walk inward from opposite edges: for d = 0 to 8 a west-east road reads
            // columns 0 to 8 for the start and 35 down to 27 for the end.
            for (int d = 0; d < 9; ++d) {
                if (k.west_east) {
                    a += rgb(c, d, l) == k.marking;
                    b += rgb(c, 35 - d, l) == k.marking;
                } else {
                    a += rgb(c, l, d) == k.marking;
                    b += rgb(c, l, 26 - d) == k.marking;
                }
            }
            // Five of nine is the smallest majority, so a dash with a gap near the edge still
            // counts while a few stray pixels do not.
            if (a >= 5) near_start.insert(l);
            if (b >= 5) near_end.insert(l);
        }
        // Without this check a tile with no marking at all would pass, because two empty sets are
        // equal.
        EXPECT_GE(near_start.size(), 2u) << "picture " << k.id << " has no marking near its edge";
        EXPECT_EQ(near_start, near_end) << "picture " << k.id << ": markings do not line up across blocks";
    }
}

TEST(Pictures, ShoppingCenterThirdsFormOneMall) {
    // The sign band along the north of the mall runs across the seams 235|236 and 236|237.
    art::Canvas west = load(235), middle = load(236), east = load(237);
    // Column 35 of one third touches column 0 of the next on the map, so the top three rows must
    // have equal colours on both sides of each seam.
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(rgb(west, 35, y), rgb(middle, 0, y)) << "row " << y;
        EXPECT_EQ(rgb(middle, 35, y), rgb(east, 0, y)) << "row " << y;
    }
    // and the mall is closed at its two ends only
    EXPECT_EQ(rgb(west, 1, 10), 0x000000u);
    EXPECT_EQ(rgb(east, 34, 10), 0x000000u);
}

TEST(Pictures, CarsSitOnWhiteSoTheRoadShowsThrough) {
    for (int id : {233, 234}) {
        art::Canvas c = load(id);
        int white = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) white += rgb(c, x, y) == 0xffffff;
        // Of 1024 pixels the limits come to 614 and 921, so between 615 and 920 must be white:
        // enough to leave the road visible, yet not so many that the cars are missing.
        EXPECT_GT(white, 32 * 32 * 6 / 10) << id;
        EXPECT_LT(white, 32 * 32 * 9 / 10) << id << " should show two cars";
    }
}

TEST(Pictures, EntranceArrowsAreDarkBlueOnWhite) {
    for (int id : {231, 232}) {
        art::Canvas c = load(id);
        int blue = 0;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x) {
                uint32_t p = rgb(c, x, y);
                EXPECT_TRUE(p == 0xffffff || p == 0x000080) << id;
                blue += p == 0x000080;
            }
        EXPECT_GT(blue, 20) << id;
    }
    // 231 points south, 232 points east
    art::Canvas south = load(231), east = load(232);
    // The tip is probed in the middle column, one pixel in from the bottom edge, and the two
    // corners at the opposite end must be white. The east arrow is probed the same way, turned on
    // its side.
    EXPECT_EQ(rgb(south, 5, 9), 0x000080u);
    EXPECT_EQ(rgb(south, 1, 1), 0xffffffu);
    EXPECT_EQ(rgb(south, 9, 1), 0xffffffu);
    EXPECT_EQ(rgb(east, 9, 5), 0x000080u);
    EXPECT_EQ(rgb(east, 1, 1), 0xffffffu);
    EXPECT_EQ(rgb(east, 1, 9), 0xffffffu);
}

TEST(Pictures, ScrollPicturesTickTheirOwnSquare) {
    // 247 top-left, 248 top-right, 249 bottom-left, 250 bottom-right: green only in that square
    for (int k = 0; k < 4; ++k) {
        art::Canvas c = load(247 + k);
        for (int q = 0; q < 4; ++q) {
            int green = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x) {
                    // The squares start 2 pixels in and repeat every 33, with q % 2 as the column
                    // and q / 2 as the row. Square 3 therefore covers 35 to 64 both ways, inside
                    // the 67 by 67 picture.
                    art::Rgb p = c.get(2 + (q % 2) * 33 + x, 2 + (q / 2) * 33 + y);
                    // A range of greens is accepted rather than one value, so darker and lighter
                    // shades of the tick all count.
                    green += p.g > 100 && p.r < 60 && p.b < 60;
                }
            if (q == k)
                EXPECT_GT(green, 40) << "picture " << 247 + k << " square " << q;
            else
                EXPECT_EQ(green, 0) << "picture " << 247 + k << " square " << q;
        }
    }
}

TEST(Pointers, ShapesAreBlackAndWhiteOnTransparency) {
    // The pixel of the pointer picture that does the pointing, counted from its top left corner.
    struct HotSpot {
        int id, x, y;
    };
    const HotSpot spots[] = {{815, 15, 15}, {816, 15, 15}, {817, 15, 15}, {818, 15, 15}, {819, 15, 15},
                             {820, 15, 15}, {821, 15, 15}, {822, 15, 15}, {823, 15, 15}, {824, 15, 15},
                             {825, 15, 15}, {826, 15, 15}, {827, 0, 0},   {828, 15, 15}, {829, 16, 15},
                             {830, 16, 15}, {831, 17, 15}, {832, 16, 15}};
    for (const HotSpot &h : spots) {
        art::Canvas c = load(h.id);
        int black = 0, white = 0, clear = 0;
        // The bounding box starts inside out, so the first opaque pixel sets all four sides. If a
        // picture has no opaque pixel, the box stays inside out and the hot spot check fails.
        int x0 = 32, y0 = 32, x1 = -1, y1 = -1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                int a = c.alpha(x, y);
                ASSERT_TRUE(a == 0 || a == 255) << h.id << " has partial transparency at " << x << "," << y;
                if (a == 0) {
                    ++clear;
                    continue;
                }
                uint32_t p = rgb(c, x, y);
                ASSERT_TRUE(p == 0 || p == 0xffffff) << h.id << " has a colour at " << x << "," << y;
                (p ? white : black) += 1;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        EXPECT_GT(black, 20) << h.id;
        EXPECT_GT(white, 10) << h.id;
        EXPECT_GT(clear, 100) << h.id;
        // the hot spot lies on the drawn shape's area
        EXPECT_TRUE(h.x >= x0 && h.x <= x1 && h.y >= y0 && h.y <= y1) << h.id;
    }
    // the police pointer's hot spot is the tip of its arrow
    EXPECT_EQ(load(827).alpha(0, 0), 255);
}

TEST(Animation, FramesMakeOneSmoothFullTurn) {
    std::vector<art::Canvas> frames;
    for (int id = 701; id <= 754; ++id) frames.push_back(load(id));
    // The largest change between two neighbouring frames; the checks on the wrap and on the half
    // turn are measured against it.
    int most = 0;
    for (size_t k = 0; k + 1 < frames.size(); ++k) {
        int d = differing_pixels(frames[k], frames[k + 1]);
        EXPECT_GT(d, 200) << "frames " << 701 + k << " and " << 702 + k << " should differ";
        most = std::max(most, d);
    }
    // the last frame leads back into the first as smoothly as any other step
    int wrap = differing_pixels(frames.back(), frames.front());
    EXPECT_GT(wrap, 200);
    // The step from 754 back to 701 may be at most about half as large again as the largest step:
    // with 3000 pixels there, fewer than 4500 may change.
    EXPECT_LT(wrap, most * 3 / 2);
    // and half a turn away the picture differs more than after any single step
    EXPECT_GT(differing_pixels(frames[0], frames[27]), most);
    // Every ninth frame is sampled, six in all from 701 to 746, and each may use up to 256
    // colours.
    for (size_t k = 0; k < frames.size(); k += 9) {
        std::set<uint32_t> colours;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 250; ++x) colours.insert(rgb(frames[k], x, y));
        EXPECT_LE(colours.size(), 256u) << "frame " << 701 + k;
    }
}

struct Wave {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Walks the chunks of a RIFF file and fills the format fields and samples. It appends to the
// samples, so each file needs a fresh Wave, and it reads them as 16-bit whatever the header says,
// leaving the caller to check the format.
bool parse_wave(const std::vector<uint8_t> &b, Wave &w) {
    auto u16 = [&](size_t at) { return unsigned(b[at] | b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return unsigned(u16(at) | u16(at + 2) << 16); };
    // The length is tested first so that the reads after it stay inside the data. The RIFF size
    // leaves out its own first eight bytes: a file of 44144 bytes stores 44136.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE" || u32(4) + 8 != b.size())
        return false;
    size_t at = 12;
    bool fmt = false;
    while (at + 8 <= b.size()) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        unsigned len = u32(at + 4);
        // A chunk that claims to run past the end of the file makes the whole file invalid.
        if (at + 8 + len > b.size()) return false;
        if (id == "fmt ") {
            w.format = int(u16(at + 8));
            w.channels = int(u16(at + 10));
            w.rate = int(u32(at + 12));
            w.bits = int(u16(at + 22));
            // The stored byte rate must agree with the other fields: 22050 * 1 * 16 / 8 = 44100.
            fmt = u32(at + 16) == unsigned(w.rate * w.channels * w.bits / 8);
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < len; i += 2) w.samples.push_back(int16_t(u16(at + 8 + i)));
        }
        // RIFF pads odd chunks to an even length, so a chunk of 5 bytes moves on by 8 + 5 + 1 =
        // 14. Chunks of other kinds are stepped over the same way.
        at += 8 + len + (len & 1);
    }
    // Success promises at least one sample, which lets the caller divide by the count and read the
    // first and last sample.
    return fmt && !w.samples.empty();
}

TEST(Sounds, EverySoundIsAShortPcmWaveAtNormalLoudness) {
    for (const char *name : {"ding", "boing", "martelo", "agua", "escola", "praca", "policia", "hospital", "bus",
                             "retirar", "demolir", "luz", "pop"}) {
        Wave w;
        ASSERT_TRUE(parse_wave(bytes(kData + "/game/" + name + ".wav"), w)) << name;
        EXPECT_EQ(w.format, 1) << name;
        EXPECT_EQ(w.channels, 1) << name;
        EXPECT_EQ(w.rate, 22050) << name;
        EXPECT_EQ(w.bits, 16) << name;
        // At 22050 samples a second the two limits are one second and a tenth of a second, 2205
        // samples.
        EXPECT_LE(w.samples.size(), 22050u) << name << " lasts more than a second";
        EXPECT_GE(w.samples.size(), 22050u / 10) << name << " is too short to hear";
        int peak = 0, clipped = 0;
        double energy = 0;
        for (int16_t s : w.samples) {
            // The sample is widened to int before its sign changes, so -32768 becomes 32768
            // instead of overflowing, and it counts as clipped.
            int a = s < 0 ? -s : s;
            peak = std::max(peak, a);
            clipped += a >= 32767;
            energy += double(s) * s;
        }
        EXPECT_GT(peak, 16384) << name << " is too quiet";  // louder than -6 dB
        EXPECT_LT(peak, 29205) << name << " is too loud";   // quieter than -1 dB
        EXPECT_EQ(clipped, 0) << name;
        // No square root is taken, so this is the mean of the squares and the limit is squared as
        // well: it asks for an effective level above 1000.
        double rms = energy / double(w.samples.size());
        EXPECT_GT(rms, 1000.0 * 1000.0) << name << " is nearly silent";
        // starts and ends without a click
        EXPECT_LT(std::abs(int(w.samples.front())), 2000) << name;
        EXPECT_LT(std::abs(int(w.samples.back())), 2000) << name;
    }
}

TEST(GameFiles, TopTenFilesHoldTenClearedEntries) {
    for (const char *name : {"terrav40.rec", "terrav20.rec", "terrav16.rec", "terrav10.rec", "terrav5.rec"}) {
        std::vector<uint8_t> b = bytes(kData + "/game/" + name);
        // Ten entries of 20 bytes each. ASSERT is needed because the loop below reads all 200
        // bytes without further checks.
        ASSERT_EQ(b.size(), 200u) << name;
        for (int e = 0; e < 10; ++e) {
            const uint8_t *p = b.data() + e * 20;
            EXPECT_EQ(std::string(reinterpret_cast<const char *>(p)), "NONONO") << name << " entry " << e;
            EXPECT_EQ(std::string(reinterpret_cast<const char *>(p + 15)), "0") << name << " entry " << e;
            // The strings above end at their first zero byte, so they say nothing about what
            // follows. These two loops require zeros in the rest of both fields, bytes 6 to 14 and
            // 16 to 19.
            for (int i = 6; i < 15; ++i) EXPECT_EQ(p[i], 0) << name << " entry " << e;
            for (int i = 16; i < 20; ++i) EXPECT_EQ(p[i], 0) << name << " entry " << e;
        }
    }
}

TEST(GameFiles, ReadmeIsDosTextExplainingHowToPlay) {
    std::vector<uint8_t> b = bytes(kData + "/game/readme.1st");
    ASSERT_GT(b.size(), 2000u);
    for (size_t i = 0; i < b.size(); ++i) {
        // Each LF needs a CR before it and each CR an LF after it; the index tests keep the first
        // and last byte from reading outside the file.
        if (b[i] == '\n') ASSERT_TRUE(i > 0 && b[i - 1] == '\r') << "bare LF at byte " << i;
        if (b[i] == '\r') ASSERT_TRUE(i + 1 < b.size() && b[i + 1] == '\n') << "bare CR at byte " << i;
        // Besides line ends only the printable ASCII codes 32 to 126 are allowed, so a tab fails
        // too.
        ASSERT_TRUE(b[i] == '\r' || b[i] == '\n' || (b[i] >= 32 && b[i] < 127)) << "byte " << i;
    }
    std::string text(b.begin(), b.end());
    // The search is exact, including capitals, so a phrase broken across two lines of the read-me
    // would not be found.
    for (const char *topic : {"Pass an year", "Budget", "election", "Top Ten", "D$500", "Paving Stones Credit",
                              "north or the west edge", "water pump"})
        EXPECT_NE(text.find(topic), std::string::npos) << "the read-me should tell about " << topic;
}

}  // namespace
