// The top-ten list in play: the start-up check, "The Top Ten" with its "Clear", and the name
// entry after a lost election, with the messages of missing, short and unwritable files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "records/records_file.h"
#include "records/top_ten.h"
#include "resources/ids.h"

namespace {

const char kMissingAtStart[] = "message \"TerraCidadela\" \"It was not possible to find the file TERRAV.REC!\" ok";
const char kMissing[] = "message \"TerraCidadela\" \"It was not possible to find the records file!\" ok";
const char kNotSaved[] =
    "message \"TerraCidadela\" \"It was not possible to save the records file! The list was kept as it was.\" ok";

// A list whose entries have the given years, named m1, m2, ... from the top.
lista_recordes years_list(const std::vector<int>& years) {
    lista_recordes l = lista_limpa();
    for (size_t i = 0; i < years.size(); ++i) l.e[i] = {"m" + std::to_string(i + 1), std::to_string(years[i])};
    return l;
}

void write_list(const std::string& file, const lista_recordes& l) {
    std::ofstream(file, std::ios::binary) << bytes_recordes(l);
}

bool has_event(const std::string& e) {
    const auto& v = hl_events();
    return std::find(v.begin(), v.end(), e) != v.end();
}


// What a top-ten dialog showed: its caption, outer rectangle and the ten rows.
struct shown_list {
    std::string caption;
    pf_rect rect;
    std::vector<std::string> rows;   // "name:years"
};

struct TopTen : game_fixture {
    lista_recordes start_list = years_list({9, 8, 7, 7, 7, 7, 7, 7, 7, 7});
    std::deque<std::function<void(pf_window)>> steps;   // one per dialog, in the order they open
    std::vector<shown_list> lists;
    std::vector<pf_rect> name_rects;

    void before_start() override { write_list("terrav40.rec", start_list); }

    // From now on every OK box takes OK and each modal dialog gets the next step.
    void drive() {
        hl_clear_events();
        hl_set_idle_hook([this] {
            hl_box b;
            if (hl_box_pending(&b) && !(b.flags & PF_MB_YESNO)) {
                hl_answer(PF_ID_OK);
                return true;
            }
            pf_window d = pf_modal_window();
            if (!d || steps.empty()) return false;
            auto step = steps.front();
            steps.pop_front();
            step(d);
            return true;
        });
    }
    // The top-ten dialog: note what it shows, then press `button`.
    void then_list(int button, std::function<void()> before_press = nullptr) {
        steps.push_back([this, button, before_press](pf_window d) {
            shown_list s{pf_window_text(d), pf_window_rect(d), {}};
            for (int i = 0; i < 10; ++i)
                s.rows.push_back(pf_item_text(d, 511 + i) + ":" + pf_item_text(d, 521 + i));
            lists.push_back(s);
            if (before_press) before_press();
            pf_press_item(d, button);
        });
    }
    // The name entry: type `name`, then press `button`.
    void then_name(const std::string& name, int button) {
        steps.push_back([this, name, button](pf_window d) {
            name_rects.push_back(pf_window_rect(d));
            hl_type_text(d, 500, name);
            pf_press_item(d, button);
        });
    }
    static std::vector<std::string> rows(const lista_recordes& l) {
        std::vector<std::string> v;
        for (const entrada_recorde& e : l.e) v.push_back(e.nome + ":" + e.anos);
        return v;
    }
    static std::vector<std::string> rows_on_file(const std::string& file) {
        lista_recordes l;
        if (!le_recordes(file, &l)) return {"unreadable"};
        return rows(l);
    }
    static void game_over_in_year(int year) {
        ano = int16_t(year);
        recorde_fim_de_jogo();
        pump();
    }
};

}  // namespace

// The start-up reads the bar from the 40x40 list; a missing or short file is reported and
// leaves the bar at 0.
TEST(TopTenStartup, BarFromTheListOrAMessage) {
    struct { const char* what; std::string content; bool present; bool message; int bar; } cases[] = {
        {"a list", bytes_recordes(years_list({50, 40, 30, 20, 10, 9, 8, 7, 6, 5})), true, false, 5},
        {"more than a byte", bytes_recordes(years_list({900, 800, 700, 600, 500, 400, 300, 300, 300, 256})), true,
         false, 256},
        {"no file", "", false, true, 0},
        {"a short file", bytes_recordes(lista_limpa()).substr(0, 199), true, true, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_dir d;
        if (c.present) std::ofstream("terrav40.rec", std::ios::binary) << c.content;
        hl_install();
        city_state_reset();
        hl_set_idle_hook([] { return hl_take_ok(true); });
        ASSERT_NE(cria_janela_principal(1), 0u);
        pf_pump_pending();
        hl_set_idle_hook(nullptr);
        const auto& ev = hl_events();
        ASSERT_FALSE(ev.empty());
        if (c.message) {
            ASSERT_GE(ev.size(), 2u);
            EXPECT_EQ(ev[0], "sound ding.wav");
            EXPECT_EQ(ev[1], kMissingAtStart);
        } else {
            EXPECT_FALSE(has_event(kMissingAtStart));
        }
        EXPECT_EQ(ultimo, c.bar);
    }
}

// "The Top Ten" shows the list of the current size, centred for 310 x 306, titled by size.
TEST_F(TopTen, CommandShowsTheListOfTheCurrentSize) {
    write_list("terrav5.rec", years_list({3, 1}));
    drive();
    then_list(ID_OK);
    command(CMD_TOP_TEN);
    TAMX = 5;
    then_list(ID_CANCEL);
    command(CMD_TOP_TEN);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].caption, "The Top Ten at 40x40");
    EXPECT_EQ(lists[0].rows, rows(start_list));
    EXPECT_EQ(lists[0].rect.left, (1024 - 310) / 2);
    EXPECT_EQ(lists[0].rect.top, (768 - 306) / 2);
    EXPECT_EQ(lists[0].rect.width(), 310);
    EXPECT_EQ(lists[0].rect.height(), 306);
    EXPECT_EQ(lists[1].caption, "The Top Ten at 5x5");
    EXPECT_EQ(lists[1].rows, rows(years_list({3, 1})));
    EXPECT_TRUE(has_event("dialog 603 \"The Top Ten at 5x5\""));
}

// Without the list of the current size the command says so and shows nothing.
TEST_F(TopTen, CommandWithoutTheFileSaysSo) {
    TAMX = 16;
    drive();
    command(CMD_TOP_TEN);
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"sound ding.wav", kMissing, "answer ok"}));
    EXPECT_FALSE(std::filesystem::exists("terrav16.rec"));
}

// "Clear" rewrites the list as ten "NONONO" with 0 years and lowers the bar to 0, so the
// next game over from year 1 on qualifies.
TEST_F(TopTen, ClearEmptiesTheListAndTheBar) {
    ASSERT_EQ(ultimo, 7);
    drive();
    then_list(700);
    command(CMD_TOP_TEN);
    EXPECT_EQ(read_file("terrav40.rec"), bytes_recordes(lista_limpa()));
    EXPECT_EQ(ultimo, 0);
    then_name("First", ID_OK);
    then_list(ID_OK);
    game_over_in_year(1);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[1].rows[0], "First:1");
    EXPECT_EQ(lists[1].rows[1], "NONONO:0");
    EXPECT_EQ(ultimo, 0);
}

// A "Clear" that cannot be written keeps the list and the bar and says so.
TEST_F(TopTen, ClearThatCannotBeWrittenKeepsTheList) {
    std::string before = read_file("terrav40.rec");
    drive();
    std::unique_ptr<file_size_limit> full;
    then_list(700, [&] { full.reset(new file_size_limit(100)); });
    command(CMD_TOP_TEN);
    full.reset();
    EXPECT_TRUE(has_event(kNotSaved));
    EXPECT_EQ(read_file("terrav40.rec"), before);
    EXPECT_EQ(ultimo, 7);
}

// The bar: a game over in the tenth entry's year shows nothing; one year more brings the
// name entry (centred for 290 x 210) and then the list, the new mayor above every 7.
TEST_F(TopTen, AGameOverBeyondTheBarEntersTheList) {
    drive();
    game_over_in_year(7);
    EXPECT_TRUE(hl_events().empty()) << hl_events().front();
    then_name("Winner", ID_OK);
    then_list(ID_OK);
    game_over_in_year(8);
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"dialog 605 \"Congratulations!!!\"", "closed 605",
                                                      "dialog 603 \"The Top Ten at 40x40\"", "closed 603"}));
    ASSERT_EQ(name_rects.size(), 1u);
    EXPECT_EQ(name_rects[0].left, (1024 - 290) / 2);
    EXPECT_EQ(name_rects[0].top, (768 - 210) / 2);
    EXPECT_EQ(name_rects[0].width(), 290);
    EXPECT_EQ(name_rects[0].height(), 210);
    std::vector<std::string> expected = {"m1:9", "m2:8", "Winner:8", "m4:7", "m5:7", "m6:7",
                                         "m7:7", "m8:7", "m9:7", "m10:7"};
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].rows, expected);
    EXPECT_EQ(rows_on_file("terrav40.rec"), expected);
    EXPECT_EQ(ultimo, 7);
}

// Cancel enters the record as OK does, with the name cut to its first 14 characters; the
// bar follows the new tenth entry, also past 255 years.
TEST_F(TopTen, CancelStillEntersTheRecordWithTheNameCut) {
    write_list("terrav40.rec", years_list({400, 300, 300, 300, 300, 300, 300, 300, 300, 299}));
    command(CMD_CITY_40);   // reads the bar again
    ASSERT_EQ(ultimo, 299);
    drive();
    then_name("A very long mayor name", ID_CANCEL);
    then_list(ID_OK);
    game_over_in_year(301);
    EXPECT_EQ(rows_on_file("terrav40.rec"),
              (std::vector<std::string>{"m1:400", "A very long ma:301", "m3:300", "m4:300", "m5:300", "m6:300",
                                        "m7:300", "m8:300", "m9:300", "m2:300"}));
    EXPECT_EQ(ultimo, 300);
}

// Without the list of the city's size a game over says so, shows no dialog and creates
// no file.
TEST_F(TopTen, AGameOverWithoutTheListCreatesNothing) {
    TAMX = 10;
    ultimo = 0;
    drive();
    game_over_in_year(3);
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"sound ding.wav", kMissing, "answer ok"}));
    EXPECT_FALSE(std::filesystem::exists("terrav10.rec"));
}

// A record that cannot be written is reported; the old list stays on file, is what the
// list then shows, and keeps its bar.
TEST_F(TopTen, ARecordThatCannotBeWrittenKeepsTheOldList) {
    std::string before = read_file("terrav40.rec");
    drive();
    std::unique_ptr<file_size_limit> full;
    steps.push_back([&](pf_window d) {
        full.reset(new file_size_limit(100));
        hl_type_text(d, 500, "Lost");
        pf_press_item(d, ID_OK);
    });
    then_list(ID_OK, [&] { full.reset(); });
    game_over_in_year(10);
    full.reset();
    EXPECT_TRUE(has_event(kNotSaved));
    EXPECT_EQ(read_file("terrav40.rec"), before);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].rows, rows(start_list));
    EXPECT_EQ(ultimo, 7);
}

// A records dialog that cannot be opened says "Error!": without the name entry no record is
// entered and no list follows; without the list the record is entered all the same.
TEST_F(TopTen, ARecordsDialogThatCannotOpenSaysError) {
    const std::string error = "message \"TerraCidadela\" \"Error!\" ok";
    std::string before = read_file("terrav40.rec");
    drive();
    hl_fail_dialog(DLG_NAME);
    game_over_in_year(10);
    hl_fail_dialog(DLG_NAME, false);
    EXPECT_EQ(hl_events(), (std::vector<std::string>{error, "answer ok"}));
    EXPECT_EQ(read_file("terrav40.rec"), before);
    EXPECT_EQ(ultimo, 7);

    drive();
    then_name("Listless", ID_OK);
    hl_fail_dialog(DLG_TOP_TEN);
    game_over_in_year(10);
    hl_fail_dialog(DLG_TOP_TEN, false);
    EXPECT_EQ(hl_events(), (std::vector<std::string>{"dialog 605 \"Congratulations!!!\"", "closed 605", error,
                                                      "answer ok"}));
    EXPECT_EQ(rows_on_file("terrav40.rec")[0], "Listless:10");
    EXPECT_EQ(ultimo, 7);
}
