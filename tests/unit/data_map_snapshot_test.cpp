// The data maps as the batch program writes them: the snapshots of tests/transcripts/
// data_map_snapshots.script, each block of the whole map checked against the blocks a player
// reads as tinted in that small city, the others showing the plain map's pixels.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "data_map_tints.h"
#include "game_fixture.h"
#include "platform/draw.h"
#include "tests/run_program.h"

namespace {

int run_batch(const std::string& script, const std::string& dir, const std::string& out) {
    return run_program({TC_BATCH_PROGRAM, "--dir", dir, "--batch", script}, out);
}

using bloco = std::pair<int, int>;

}  // namespace

// The city, 10x10 in blocks of 100 by 70 pixels: the entrance road (0,2)-(1,2) paved and
// powered, (2,2) non-paved and unpowered, (3,2) demolished, (4,2)-(5,2) a road cut off; a lot
// on (1,3) beside the entrance road, one on (5,3) beside the cut-off road, one alone on (8,8);
// a school on (1,1); nobody lives there yet, so no block pays taxes or has floors.
TEST(DataMapSnapshots, EachMapOfTheTranscriptTintsTheBlocksThePlayerExpects) {
    temp_dir d;
    d.add_game_file("terrav10.rec");
    d.add_game_file("terrav40.rec");
    const std::string printed = d.path() + "/printed.txt";
    ASSERT_EQ(run_batch(std::string(TC_SOURCE_DIR) + "/tests/transcripts/data_map_snapshots.script", d.path(), printed), 0)
        << read_file(printed);
    pf_image plain;
    ASSERT_TRUE(pf_read_png(d.path() + "/plain.png", &plain));
    ASSERT_EQ(plain.w, 1000);
    ASSERT_EQ(plain.h, 700);

    struct map_case {
        const char* file;
        std::map<bloco, tinta> tinted;
    };
    const map_case cases[] = {
        // Beside a road the walk reached, whatever the block holds; the roads and lots that
        // touch none.
        {"linked.png",
         {{{0, 1}, LIGADO}, {{0, 2}, LIGADO}, {{0, 3}, LIGADO}, {{1, 1}, LIGADO}, {{1, 2}, LIGADO},
          {{1, 3}, LIGADO}, {{2, 1}, LIGADO}, {{2, 2}, LIGADO}, {{2, 3}, LIGADO}, {{3, 2}, LIGADO},
          {{4, 2}, SEM}, {{5, 2}, SEM}, {{5, 3}, SEM}, {{8, 8}, SEM}}},
        // The powered roads; the roads and lots with no powered road beside them.
        {"power.png", {{{0, 2}, LINHA}, {{1, 2}, LINHA}, {{4, 2}, SEM}, {{5, 2}, SEM}, {{5, 3}, SEM}, {{8, 8}, SEM}}},
        {"taxes.png", {}},
        // The new paving stones have their whole life ahead; non-paved roads and the public
        // school do not age.
        {"life.png", {{{0, 2}, VIDA_10}, {{1, 2}, VIDA_10}}},
        {"floors.png", {}},
        {"off.png", {}},
    };
    for (const map_case& c : cases) {
        SCOPED_TRACE(c.file);
        pf_image now;
        ASSERT_TRUE(pf_read_png(d.path() + "/" + c.file, &now));
        ASSERT_EQ(now.w, plain.w);
        ASSERT_EQ(now.h, plain.h);
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) {
                auto it = c.tinted.find({x, y});
                // Two points of the tile: its centre and one near its top right corner.
                for (auto [px, py] : {std::pair{x * 100 + 51, y * 70 + 36}, std::pair{x * 100 + 80, y * 70 + 20}}) {
                    const pf_color base = plain.at(px, py) & 0xFFFFFFu;
                    const pf_color want = it == c.tinted.end() ? base : mistura(base, it->second);
                    EXPECT_EQ(now.at(px, py) & 0xFFFFFFu, want) << "block " << x << "," << y << " at " << px << "," << py;
                }
            }
    }
}
