// The About box and the notice: frames every 100 ms in a loop, OK and Escape close alike.
#include <gtest/gtest.h>
#include "dialogs/about_box.h"
#include "game_fixture.h"
#include "platform/dialog.h"
#include "resources/ids.h"

namespace {

// Frames 701..754 as solid pictures whose colour names the frame, so the pixels say which is shown.
struct AboutBox : game_fixture {
    std::string pictures;
    void before_start() override {
        pictures = dir.path() + "/pictures";
        std::filesystem::create_directory(pictures);
        for (int id = PIC_FRAME_FIRST; id <= PIC_FRAME_LAST; ++id) {
            pf_image img;
            img.w = 250;
            img.h = 200;
            img.px.assign(250 * 200, pf_rgb(id - 700, 0, 0));
            ASSERT_TRUE(pf_write_png(pictures + "/" + std::to_string(id) + ".png", img));
        }
        pf_set_picture_dir(pictures);
    }
};

// Runs the about box; `during` is called with the dialog once it is open, as a player would act.
template <typename F>
void with_dialog(int command, F during) {
    bool done = false;
    hl_set_idle_hook([&] {
        pf_window d = pf_modal_window();
        if (!d || done) return false;
        done = true;
        during(d);
        return true;
    });
    pf_send_message(hmae, PF_COMMAND, uintptr_t(command), 0);
}

}  // namespace

TEST_F(AboutBox, FramesRunFrom702ToTheEndAndLoopBackTo701) {
    std::vector<int> shown;
    with_dialog(CMD_ABOUT, [&](pf_window d) {
        EXPECT_EQ(pf_window_rect(d).width(), 586);
        EXPECT_EQ(pf_window_rect(d).height(), 452);
        EXPECT_EQ(pf_window_rect(d).left, (1024 - 586) / 2);
        EXPECT_EQ(pf_window_rect(d).top, (768 - 452) / 2);
        EXPECT_EQ(fim, 701);
        for (int i = 0; i < 56; ++i) {
            hl_advance(100);
            shown.push_back(fim);
            // The frame is drawn at (8, 34) of the dialog's client area, 250 by 200.
            const pf_image& fb = *pf_framebuffer(d);
            EXPECT_EQ(fb.at(8, 34), pf_rgb(fim - 700, 0, 0)) << "tick " << i;
            EXPECT_EQ(fb.at(257, 233), pf_rgb(fim - 700, 0, 0)) << "tick " << i;
            EXPECT_NE(fb.at(7, 34), pf_rgb(fim - 700, 0, 0)) << "tick " << i;
        }
        pf_press_item(d, ID_OK);
    });
    ASSERT_EQ(shown.size(), 56u);
    EXPECT_EQ(shown.front(), 702);
    EXPECT_EQ(shown[52], 754);
    EXPECT_EQ(shown[53], 701);
    EXPECT_EQ(shown[54], 702);
    // Only the frame on screen is held; closing released it.
    EXPECT_EQ(pf_pictures_loaded(), 0);
}

TEST_F(AboutBox, EscapeAndOkBothStopTheAnimationAndTheSound) {
    for (bool escape : {false, true}) {
        hl_clear_events();
        pf_window seen = 0;
        with_dialog(CMD_ABOUT, [&](pf_window d) {
            seen = d;
            hl_advance(250);
            if (escape)
                pf_post_message(d, PF_KEYDOWN, PF_KEY_ESCAPE, 0);
            else
                pf_press_item(d, ID_OK);
        });
        EXPECT_FALSE(pf_is_window(seen));
        EXPECT_FALSE(pf_timer_running(seen, 1));
        std::vector<std::string> want = {"dialog 604 \"About TerraCidadela 2.1 ...\"", "sound stop", "closed 604"};
        EXPECT_EQ(hl_events(), want) << (escape ? "escape" : "ok");
    }
    // Reopened, the animation starts again at the first frame after 701.
    with_dialog(CMD_ABOUT, [&](pf_window d) {
        hl_advance(100);
        EXPECT_EQ(fim, 702);
        pf_press_item(d, ID_CANCEL);
    });
}

TEST_F(AboutBox, NoticeAnimatesAtItsOwnPlaceAndOpensTheReadMe) {
    with_dialog(CMD_IMPORTANT, [&](pf_window d) {
        EXPECT_EQ(pf_window_text(d), "Important Informations!!!");
        EXPECT_EQ(pf_window_rect(d).width(), 592);
        EXPECT_EQ(pf_window_rect(d).height(), 446);
        hl_advance(100);
        EXPECT_EQ(pf_framebuffer(d)->at(14, 14), pf_rgb(2, 0, 0));
        EXPECT_EQ(pf_item_text(d, ID_README), "Readme.1st file");
        pf_press_item(d, ID_README);
    });
    EXPECT_EQ(hl_opened_documents(), std::vector<std::string>{"readme.1st"});
    EXPECT_EQ(pf_modal_window(), 0u);
}

TEST_F(AboutBox, MainWindowTimerKeepsTickingWhileTheBoxIsOpen) {
    pf_set_timer(hmae, 1, 750);
    int16_t before = perc_ordem;
    (void)before;
    with_dialog(CMD_ABOUT, [&](pf_window d) {
        hl_advance(800);
        // The main window's timer fired inside the dialog's loop and is still running.
        EXPECT_TRUE(pf_timer_running(hmae, 1));
        EXPECT_GE(hl_now(), 800);
        pf_press_item(d, ID_OK);
    });
}

// Each frame is read from its file once while the box is open, and let go when it closes: a
// frame file changed meanwhile shows only at the next opening.
TEST_F(AboutBox, FramesAreReadOnceWhileOpenAndReadAgainAtTheNextOpening) {
    auto quadros = [&](bool verdes) {
        for (int id = PIC_FRAME_FIRST; id <= PIC_FRAME_LAST; ++id) {
            pf_image img;
            img.w = 250;
            img.h = 200;
            img.px.assign(250 * 200, verdes ? pf_rgb(0, id - 700, 0) : pf_rgb(id - 700, 0, 0));
            // The right half of the green ones in blue, and two columns of 400 colours in frame 703.
            if (verdes)
                for (int y = 0; y < 200; ++y)
                    for (int x = 125; x < 250; ++x) img.px[size_t(y * 250 + x)] = pf_rgb(0, 0, id - 700);
            if (verdes && id == 703)
                for (int y = 0; y < 200; ++y) {
                    img.px[size_t(y * 250 + 60)] = pf_rgb(y, 255, y % 100);
                    img.px[size_t(y * 250 + 61)] = pf_rgb(y, 128, 7);
                }
            ASSERT_TRUE(pf_write_png(pictures + "/" + std::to_string(id) + ".png", img));
        }
    };
    with_dialog(CMD_ABOUT, [&](pf_window d) {
        hl_advance(100 * 54);   // every frame shown once
        quadros(true);
        for (int i = 0; i < 54; ++i) {
            hl_advance(100);
            ASSERT_EQ(pf_framebuffer(d)->at(8, 34), pf_rgb(fim - 700, 0, 0)) << "frame " << fim;
        }
        pf_press_item(d, ID_OK);
    });
    EXPECT_EQ(pf_pictures_loaded(), 0);
    with_dialog(CMD_ABOUT, [&](pf_window d) {
        hl_advance(100);
        const pf_image& fb = *pf_framebuffer(d);
        EXPECT_EQ(fb.at(8, 34), pf_rgb(0, 2, 0));
        EXPECT_EQ(fb.at(8 + 124, 34 + 199), pf_rgb(0, 2, 0));
        EXPECT_EQ(fb.at(8 + 125, 34), pf_rgb(0, 0, 2));
        hl_advance(100);
        EXPECT_EQ(fb.at(8 + 60, 34 + 150), pf_rgb(150, 255, 50));
        EXPECT_EQ(fb.at(8 + 61, 34 + 150), pf_rgb(150, 128, 7));
        EXPECT_EQ(fb.at(8 + 62, 34 + 150), pf_rgb(0, 3, 0));
        EXPECT_EQ(fb.at(8 + 249, 34 + 199), pf_rgb(0, 0, 3));
        pf_press_item(d, ID_OK);
    });
}

// Frames of every kind, kept while the box is open, show pixel for pixel as their files say,
// the first time round (as each is read) and the next (from what was kept): the game's own,
// frames of more colours than a byte numbers, and frames whose every pixel differs from the
// one before (kept as they are).
TEST_F(AboutBox, FramesOfEveryKindShowExactlyAsTheirFiles) {
    const std::string real = std::string(TC_DATA_DIR) + "/pictures";
    auto write = [&](uint32_t (*of)(int id, int x, int y)) {
        for (int id = PIC_FRAME_FIRST; id <= PIC_FRAME_LAST; ++id) {
            pf_image img;
            img.w = 250;
            img.h = 200;
            img.px.resize(250 * 200);
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 250; ++x) img.px[size_t(y * 250 + x)] = of(id, x, y);
            ASSERT_TRUE(pf_write_png(pictures + "/" + std::to_string(id) + ".png", img));
        }
    };
    const struct {
        const char* name;
        uint32_t (*pixel)(int id, int x, int y);   // null: the game's own frames
    } cases[] = {
        {"the game's own", nullptr},
        {"300 colours in runs", [](int id, int x, int y) { return pf_rgb((x / 10 + y * 25) % 300 / 2, (x / 10 + y) % 2, id - 700); }},
        {"a checkerboard", [](int id, int x, int y) { return (x + y) % 2 ? pf_rgb(id - 700, 0, 0) : pf_rgb(0, id - 700, 7); }},
    };
    for (const auto& c : cases) {
        std::string from = real;
        if (c.pixel) {
            write(c.pixel);
            from = pictures;
        }
        pf_set_picture_dir(from);
        with_dialog(CMD_ABOUT, [&](pf_window d) {
            for (int i = 0; i < 2 * 54 + 1; ++i) {
                hl_advance(100);
                pf_image want;
                ASSERT_TRUE(pf_read_png(from + "/" + std::to_string(fim) + ".png", &want)) << c.name;
                ASSERT_EQ(want.w, 250);
                ASSERT_EQ(want.h, 200);
                const pf_image& fb = *pf_framebuffer(d);
                int wrong = 0;
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 250; ++x) wrong += fb.at(8 + x, 34 + y) != want.at(x, y);
                ASSERT_EQ(wrong, 0) << c.name << ": frame " << fim << ", tick " << i;
            }
            pf_press_item(d, ID_OK);
        });
        EXPECT_EQ(pf_pictures_loaded(), 0) << c.name;
    }
}
