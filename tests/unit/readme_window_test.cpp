// The read-me: the notice closes before readme.1st opens; without a viewer the game shows the
// file in its own read-only window, or says that it is missing; F1 opens it directly.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>
#include "dialogs/readme_window.h"
#include "game_fixture.h"
#include "resources/ids.h"

namespace {

struct Readme : game_fixture {
    std::vector<dialog_shown> seen;

    void SetUp() override {
        game_fixture::SetUp();
        // The notice's read-me button is pressed; any other dialog is read and closed.
        hl_set_idle_hook([this] {
            hl_box b;
            if (hl_box_pending(&b)) {
                hl_answer(PF_ID_OK);
                return true;
            }
            pf_window d = pf_modal_window();
            if (!d) return false;
            seen.push_back(read_dialog(d));
            pf_press_item(d, pf_dialog_resource_of(d) == DLG_NOTICE ? int(ID_README) : int(ID_OK));
            return true;
        });
        hl_clear_events();
    }
    void TearDown() override {
        hl_set_viewer(true);
        game_fixture::TearDown();
    }
    static void write_readme(const std::string& bytes) { std::ofstream("readme.1st", std::ios::binary) << bytes; }
    static void f1() {
        pf_post_message(hmae, PF_KEYDOWN, PF_KEY_F1, 0);
        pump();
    }
};

}  // namespace

// What the player meets, in order, for each machine: a viewer, none with the file, none
// and no file; through the notice's button and through F1.
TEST_F(Readme, TheNoticeClosesFirstThenTheReadMeOpensOneWayOrAnother) {
    const std::string notice = "dialog 609 \"Important Informations!!!\"";
    const std::string missing =
        "message \"TerraCidadela\" \"The file readme.1st was not found in the game folder.\" ok";
    struct machine {
        const char* name;
        bool viewer, file;
        std::vector<std::string> shown;   // after the notice closed
    } cases[] = {
        {"viewer", true, true, {"open readme.1st"}},
        {"no viewer", false, true, {"dialog 610 \"readme.1st\"", "closed 610"}},
        {"no viewer, no file", false, false, {"sound ding.wav", missing, "answer ok"}},
    };
    for (const machine& m : cases) {
        SCOPED_TRACE(m.name);
        std::remove("readme.1st");
        if (m.file) write_readme("Hello\r\n");
        hl_set_viewer(m.viewer);
        for (bool by_f1 : {false, true}) {
            SCOPED_TRACE(by_f1 ? "F1" : "notice");
            hl_clear_events();
            std::vector<std::string> want;
            if (by_f1) {
                f1();
            } else {
                command(CMD_IMPORTANT);
                want = {notice, "closed 609"};
            }
            want.insert(want.end(), m.shown.begin(), m.shown.end());
            EXPECT_EQ(hl_events(), want);
            EXPECT_EQ(pf_modal_window(), 0u);
        }
    }
}

// The game's own window: the whole text with plain line ends, read-only, bytes that are no
// text shown as '?', centred on the screen, closed by its Close button (or Escape).
TEST_F(Readme, TheOwnWindowShowsTheWholeFile) {
    hl_set_viewer(false);
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + " of the read-me\r\n";
    write_readme(text + "caf\xE9 \x01" + "end\r\n");
    f1();
    ASSERT_EQ(seen.size(), 1u);
    const dialog_shown& d = seen[0];
    EXPECT_EQ(d.resource, DLG_README);
    EXPECT_EQ(d.caption, "readme.1st");
    std::string plain;
    for (int i = 0; i < 300; ++i) plain += "line " + std::to_string(i) + " of the read-me\n";
    EXPECT_EQ(d.texts.at(ID_README_TEXT), plain + "caf? ?end\n");
    EXPECT_EQ(d.texts.at(ID_OK), "Close");
    EXPECT_EQ(d.rect.left, (1024 - d.rect.width()) / 2);
    EXPECT_EQ(d.rect.top, (768 - d.rect.height()) / 2);
    const pf_dialog_template* t = pf_dialog_resource(DLG_README);
    ASSERT_NE(t, nullptr);
    bool textbox = false;
    for (const auto& c : t->controls) textbox = textbox || (c.id == ID_README_TEXT && c.kind == PF_CTL_TEXTBOX);
    EXPECT_TRUE(textbox);

    // Escape closes it as Close does.
    hl_set_idle_hook([] {
        pf_window w = pf_modal_window();
        if (!w) return false;
        pf_post_message(w, PF_KEYDOWN, PF_KEY_ESCAPE, 0);
        return true;
    });
    hl_clear_events();
    f1();
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"dialog 610 \"readme.1st\"", "closed 610"}));
}

// F1 with a modifier is not the read-me.
TEST_F(Readme, OnlyPlainF1OpensIt) {
    pf_post_message(hmae, PF_KEYDOWN, PF_KEY_F1, PF_MOD_CTRL);
    pump();
    EXPECT_TRUE(hl_events().empty());
}
