// The session recorder: what a desktop backend tells it becomes a script that batch mode takes
// without an error and plays to what the player saw. A window resized while a dialog holds the
// game is written once the dialog has closed (batch mode refuses it inside one), an answer
// comes right after its box and the time it took goes into the next wait, a minute is marked.
#include <gtest/gtest.h>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "tests/run_program.h"
#include "model/random.h"
#include "platform/input_watch.h"
#include "resources/ids.h"
#include "shell/recorder.h"

namespace {

// A desktop as the Qt backend is one: each input is told, then done.
void tell(pf_input_kind kind, pf_window w, int id = 0, int x = 0, int y = 0) {
    hl_tell_input(pf_make_input(kind, w, id, x, y, hl_now()));
}
void menu(int id) {
    tell(PF_INPUT_MENU, hmae, id);
    pf_post_message(hmae, PF_COMMAND, uintptr_t(id), PF_NOTIFY_MENU);
}
void press(int id) {
    tell(PF_INPUT_BUTTON, pf_modal_window(), id);
    pf_press_item(pf_modal_window(), id);
}
void resize(int w, int h) {
    tell(PF_INPUT_RESIZE, hmae, 0, w, h);
    hl_resize_client(hmae, w, h);
}
void later(int ms) { hl_set_clock(hl_now() + ms); }

// What the player saw: boxes, dialogs and the status line.
std::vector<std::string> seen(const std::vector<std::string>& events) {
    std::vector<std::string> v;
    for (const std::string& e : events)
        if (e.rfind("message ", 0) == 0 || e.rfind("dialog ", 0) == 0 || e.rfind("status ", 0) == 0) v.push_back(e);
    return v;
}

}  // namespace

TEST(Recorder, ASessionWithResizesInsideDialogsAndSlowAnswersReplaysAsPlayed) {
    temp_dir d;
    d.add_game_file("terrav40.rec");
    d.add_game_file("terrav10.rec");
    std::string script = d.path() + "/session.script";
    FILE* out = std::fopen(script.c_str(), "w");
    ASSERT_NE(out, nullptr);
    fixa_semente(true, 7);
    ASSERT_TRUE(grava_sessao(out));

    hl_install();
    city_state_reset();
    pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");
    hl_set_clock(1000);
    std::deque<std::function<void()>> player = {
        [] { later(500); resize(900, 640); },     // inside the about box
        [] { press(ID_OK); },
        [] { later(300); menu(CMD_CITY_10); },
        [] { menu(CMD_ROAD); },
        [] {
            later(500);
            tell(PF_INPUT_PRESS, hmae, 0, 450, 320);   // the middle of the map: refused
            pf_post_message(hmae, PF_LBUTTONDOWN, 0, pf_pack(450, 320));
        },
        [] {
            later(2000);   // a slow reader
            tell(PF_INPUT_ANSWER, 0, PF_ID_OK);
            hl_answer(PF_ID_OK);
        },
        [] { menu(CMD_TOP_TEN); },
        [] { later(500); resize(700, 500); },   // inside the top ten
        [] { later(200); press(ID_OK); },
        [] { later(60000); menu(CMD_STATUS); },
    };
    std::string status;
    bool exited = false;
    hl_set_idle_hook([&] {
        if (!player.empty()) {
            std::function<void()> next = player.front();
            player.pop_front();
            next();
            return true;
        }
        if (exited) return false;
        exited = true;
        status = pf_menu_item_text(pf_get_menu(hmae), CMD_STATUS);
        grava_sessao(nullptr);
        pf_post_message(hmae, PF_COMMAND, CMD_EXIT, PF_NOTIFY_MENU);
        return true;
    });
    ASSERT_NE(cria_janela_principal(1), 0u);
    laco_mensagens();
    hl_set_idle_hook(nullptr);
    std::fclose(out);
    fixa_semente(false, 0);
    std::vector<std::string> played = seen(hl_events());

    std::string recorded = read_file(script);
    EXPECT_EQ(recorded,
              "# A session of TerraCidadela, recorded as it was played.\n"
              "# Play it back with: terracidadela --batch THIS-FILE --dir A-COPY-OF-THE-GAME-FOLDER\n"
              "seed 7\n"
              "press 1\n"
              "wait 300\n"
              "resize 900 640\n"
              "menu 412\n"
              "menu 401\n"
              "wait 500\n"
              "click 450 320\n"
              "answer ok\n"
              "wait 2000\n"
              "menu 417\n"
              "wait 700\n"
              "press 1\n"
              "wait 60000\n"
              "# at 01:03\n"
              "resize 700 500\n"
              "menu 404\n");

    write_file(script, recorded + "status\n");
    std::string printed = d.path() + "/printed.txt";
    std::string again = d.path() + "/again";
    std::filesystem::create_directory(again);
    for (const char* f : {"terrav40.rec", "terrav10.rec"})
        std::filesystem::copy_file(d.path() + "/" + f, again + "/" + f);
    ASSERT_EQ(run_program({TC_BATCH_PROGRAM, "--batch", script, "--dir", again}, printed), 0) << read_file(printed);
    std::vector<std::string> lines;
    std::string text = read_file(printed);
    for (size_t a = 0, b; a < text.size(); a = b + 1) {
        b = text.find('\n', a);
        if (b == std::string::npos) b = text.size();
        lines.push_back(text.substr(a, b - a));
    }
    played.push_back("status " + hl_quote(status));
    EXPECT_EQ(seen(lines), played);
}
