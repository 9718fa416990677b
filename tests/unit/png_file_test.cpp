// The small PNG reader and writer of the browser's build, against libpng on this machine: every
// picture of the game reads to the same pixels, what it writes libpng reads back, and damaged
// files are refused.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "platform/draw.h"
#include "platform/web/png_file.h"

namespace fs = std::filesystem;

namespace {

// What the game keeps of a picture read by libpng, as 0xAARRGGBB pixels.
std::vector<uint32_t> libpng_pixels(const std::string& path, int* w, int* h) {
    pf_image img;
    // An unreadable file gives an empty vector and leaves w and h as they were, so callers start
    // them at 0 or check for empty.
    if (!pf_read_png(path, &img)) return {};
    *w = img.w;
    *h = img.h;
    std::vector<uint32_t> out(img.px.size());
    // A picture without an alpha channel counts as fully opaque. The mask drops whatever px holds
    // above its 24 colour bits, so opaque red comes out as 0xFFFF0000.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (uint32_t(img.alpha.empty() ? 0xFF : img.alpha[i]) << 24) | (img.px[i] & 0xFFFFFF);
    return out;
}

std::string temp_path(const std::string& name) {
    // The process number keeps two test runs at the same time from writing over each other's
    // files.
    return (fs::temp_directory_path() / ("tc-png-" + std::to_string(::getpid()) + "-" + name)).string();
}

}  // namespace

TEST(PngFile, EveryPictureOfTheGameReadsAsLibpngReadsIt) {
    int files = 0;
    for (const auto& e : fs::directory_iterator(std::string(TC_DATA_DIR) + "/pictures")) {
        if (e.path().extension() != ".png") continue;
        int lw = 0, lh = 0, w = 0, h = 0;
        std::vector<uint32_t> expected = libpng_pixels(e.path().string(), &lw, &lh), got;
        ASSERT_FALSE(expected.empty()) << e.path();
        ASSERT_TRUE(png_file_read(e.path().string(), &w, &h, &got)) << e.path();
        ASSERT_EQ(w, lw) << e.path();
        ASSERT_EQ(h, lh) << e.path();
        // Compares inside ASSERT_TRUE so that a mismatch prints the file's name rather than two
        // whole pixel arrays.
        ASSERT_TRUE(got == expected) << e.path() << ": the pixels differ";
        ++files;
    }
    // Without this, an empty folder would pass, as the loop would have compared nothing.
    EXPECT_GT(files, 100);
}

// Sizes around one stored deflate block (65535 bytes) and a one-pixel picture.
TEST(PngFile, WhatItWritesLibpngReadsBack) {
    // Each row is stored as one filter byte and 3 bytes per pixel. 149x147 makes (1 + 447) * 147 =
    // 65856 bytes, just over one block, while 146 rows would still fit with 65408. 200x200 makes
    // 120200.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {3, 7}, {149, 147}, {200, 200}}) {
        std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
        // Gives 0, 7, 14 for the first pixel and 22, 29, 36 for the next, so swapped channels or
        // shifted pixels show up.
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7 + i / 3);
        std::string path = temp_path("write.png");
        ASSERT_TRUE(png_file_write(path, w, h, rgb));
        int lw = 0, lh = 0;
        std::vector<uint32_t> back = libpng_pixels(path, &lw, &lh);
        std::remove(path.c_str());
        // Also catches a file libpng cannot read: lw stays 0, where the loop below would have
        // nothing to compare.
        ASSERT_EQ(lw, w);
        ASSERT_EQ(lh, h);
        for (size_t i = 0; i < back.size(); ++i) {
            uint32_t want = 0xFF000000u | (uint32_t(rgb[i * 3]) << 16) | (uint32_t(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
            ASSERT_EQ(back[i], want) << w << "x" << h << " pixel " << i;
        }
    }
}

TEST(PngFile, DamagedFilesAreRefused) {
    std::string good = read_file(std::string(TC_DATA_DIR) + "/pictures/1001.png");
    // Keeps the cuts below within the file; size() - 12 would wrap round on a shorter one.
    ASSERT_GT(good.size(), 100u);
    struct damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // Changes one bit and keeps the length, so only the content can give the damage away, as by a
    // chunk's checksum.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x40);
    std::string signature = good;
    signature[1] = 'Q';
    // The signature takes 8 bytes and the header chunk the next 25, so a cut at 20 falls inside
    // the header. The last 12 bytes are the closing IEND chunk.
    const std::vector<damage> cases = {
        {"empty", ""},
        {"signature only", good.substr(0, 8)},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the data", good.substr(0, good.size() / 2)},
        {"without its end", good.substr(0, good.size() - 12)},
        {"a byte changed", flipped},
        {"not a PNG signature", signature},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        std::vector<uint32_t> px;
        EXPECT_FALSE(png_file_decode(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), &w, &h, &px))
            << c.what;
    }
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    EXPECT_FALSE(png_file_read(temp_path("missing.png"), &w, &h, &px));
}
