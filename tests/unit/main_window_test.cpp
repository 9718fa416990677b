// The main window: its menu, status line, dispatch, size changes, accelerators and Exit.
#include <gtest/gtest.h>
#include <limits>
#include <vector>
#include "game_fixture.h"
#include "platform/dialog.h"
#include "platform/pointer.h"
#include "resources/ids.h"
#include "shell/main_window.h"
#include "view/status_line.h"

namespace {

// Drives the real window procedure through the platform layer and checks what the player would
// get: menu contents, recorded sounds and dialogs, pixels, timers and the quit code. Most tests
// start from game_fixture, with the game already started and no city chosen, then send messages
// and read the model's globals or the event list. That list keeps growing, so a test that cares
// about one step clears it first. The menu tables here are compared item by item, position
// included.
struct expected_item {
    int kind;
    int id;
    const char* text;
    unsigned state;
};

constexpr unsigned G = PF_ITEM_GRAYED, C = PF_ITEM_CHECKED;

// Menu 10 as the player sees it before any city: popups, items, separators, states.
const std::vector<expected_item> game_popup = {
    {PF_MENU_ITEM, 436, "&40x40", 0},      {PF_MENU_ITEM, 400, "&20x20", 0},
    {PF_MENU_ITEM, 413, "1&6x16", 0},      {PF_MENU_ITEM, 412, "&10x10", 0},
    {PF_MENU_ITEM, 414, "&5x5", 0},        {PF_MENU_SEPARATOR, 0, "", 0},
    {PF_MENU_ITEM, 433, "&Coastal City", 0}, {PF_MENU_SEPARATOR, 0, "", 0},
    {PF_MENU_ITEM, 438, "&Beginner", 0},   {PF_MENU_ITEM, 439, "Stan&dard", C},
    {PF_MENU_ITEM, 440, "Ad&vanced", 0},   {PF_MENU_SEPARATOR, 0, "", 0},
    {PF_MENU_ITEM, 427, "&Save city\tCTRL+S", G}, {PF_MENU_ITEM, 428, "&Load city\tCTRL+L", 0},
    {PF_MENU_SEPARATOR, 0, "", 0},         {PF_MENU_ITEM, 423, "&Objectives\tCTRL+O", G},
    {PF_MENU_ITEM, 417, "&The Top Ten", 0}, {PF_MENU_SEPARATOR, 0, "", 0},
    {PF_MENU_ITEM, 430, "&Important Informations!!!", 0},
    {PF_MENU_ITEM, 416, "&About TerraCidadela 2.0 ...", 0}, {PF_MENU_SEPARATOR, 0, "", 0},
    {PF_MENU_ITEM, 418, "E&xit", 0},     {PF_MENU_SEPARATOR, 0, "", 0},
    {PF_MENU_ITEM, 441, "Continue the &last city", G},   // grayed: no autosave yet
    // The sound switch follows the game's own items, on at the start.
    {PF_MENU_ITEM, 442, "&Sound", C},
};
// The data maps, the plain one checked, with the cycling key beside it.
const std::vector<expected_item> view_popup = {
    {PF_MENU_ITEM, 443, "&Plain map\tF7 next map", PF_ITEM_CHECKED},
    {PF_MENU_ITEM, 444, "&Linked to the entrance", 0},
    {PF_MENU_ITEM, 445, "P&ower", 0},
    {PF_MENU_ITEM, 446, "&Taxes", 0},
    {PF_MENU_ITEM, 447, "&Years of life left", 0},
    {PF_MENU_ITEM, 448, "&Floors", 0},
    {PF_MENU_SEPARATOR, 0, "", 0},
    {PF_MENU_ITEM, 449, "&Graphs", 0},
    {PF_MENU_ITEM, 450, "City &report", 0},
};

// Each command here is grayed because no city exists yet; separators carry state 0.
const std::vector<expected_item> tools_popup = {
    {PF_MENU_ITEM, 401, "&Non-paved road (1st.=D$50, others D$10)", G},
    {PF_MENU_ITEM, 402, "Road with &paving stones (1st.=D$60, over an already built road=D$10, others=D$20)", G},
    {PF_MENU_ITEM, 403, "&Asphalt (1st.=D$80, over an already built road=D$30, others D$40)", G},
    {PF_MENU_ITEM, 434, "&Port U&nit (D$400)", G},
    {PF_MENU_ITEM, 409, "&Remove paving stones (D$1)", G},
    {PF_MENU_ITEM, 410, "Put pa&ving stones (D$5)", G},
    {PF_MENU_SEPARATOR, 0, "", 0},
    {PF_MENU_ITEM, 407, "&Water pump (D$20)", G},
    {PF_MENU_ITEM, 424, "Par&k (D$50)", G},
    {PF_MENU_ITEM, 422, "S&chool (D$200)", G},
    {PF_MENU_ITEM, 432, "City &Hall (D$250)", G},
    {PF_MENU_ITEM, 431, "Nurser&y (D$100)", G},
    {PF_MENU_ITEM, 425, "Police &Department (D$350)", G},
    {PF_MENU_ITEM, 435, "Bus Depo&t (D$150)", G},
    {PF_MENU_ITEM, 426, "H&ospital (D$500)", G},
    {PF_MENU_ITEM, 408, "Power &Lines (D$3)", G},
    {PF_MENU_ITEM, 411, "D&emolish and clean (buildings=D$10, others D$5)", G},
    {PF_MENU_SEPARATOR, 0, "", 0},
    {PF_MENU_ITEM, 406, "Del&imit residential area", G},
    {PF_MENU_ITEM, 421, "Delimit co&mmercial area", G},
    {PF_MENU_SEPARATOR, 0, "", 0},
    {PF_MENU_ITEM, 429, "Tools &Bar", G},
    {PF_MENU_ITEM, 437, "&Scroll Bar", G},
};

// The count is asserted first because the loop indexes the menu by the table's size. A failed
// ASSERT leaves only this function, so the caller still goes on to compare the other popups.
// States are compared whole: an expected 0 means neither grayed nor checked.
void expect_items(pf_menu m, const std::vector<expected_item>& want, const char* where) {
    ASSERT_EQ(pf_menu_count(m), int(want.size())) << where;
    for (size_t i = 0; i < want.size(); ++i) {
        pf_menu_view v = pf_menu_at(m, int(i));
        EXPECT_EQ(v.kind, want[i].kind) << where << " item " << i;
        EXPECT_EQ(v.id, want[i].id) << where << " item " << i;
        EXPECT_EQ(v.text, want[i].text) << where << " item " << i;
        EXPECT_EQ(v.state, want[i].state) << where << " item " << i << " " << v.text;
    }
}

// Adds nothing to game_fixture but a suite name of its own.
struct MainWindow : game_fixture {};

}  // namespace

TEST_F(MainWindow, MenuBarHoldsEveryItemWithItsTextAndState) {
    pf_menu bar = menu();
    ASSERT_EQ(pf_menu_count(bar), 5);
    pf_menu_view game = pf_menu_at(bar, 0), tools = pf_menu_at(bar, 1), year = pf_menu_at(bar, 2),
                 view = pf_menu_at(bar, 3), status = pf_menu_at(bar, 4);
    EXPECT_EQ(view.kind, PF_MENU_POPUP);
    EXPECT_EQ(view.text, "&View");
    EXPECT_EQ(game.kind, PF_MENU_POPUP);
    EXPECT_EQ(game.text, "&Game");
    EXPECT_EQ(tools.kind, PF_MENU_POPUP);
    EXPECT_EQ(tools.text, "&Tools");
    EXPECT_EQ(year.kind, PF_MENU_ITEM);
    EXPECT_EQ(year.id, 405);
    EXPECT_EQ(year.text, "&Pass an year");
    EXPECT_EQ(year.state, G);
    // The status line is the last item of the bar, enabled.
    EXPECT_EQ(status.id, 404);
    EXPECT_EQ(status.state, 0u);
    EXPECT_EQ(status.text, "Year 0 - Popularity 0.0% - D$ 0.00 - Pop.0 - Paving Stones Credit D$ 0.00");
    expect_items(game.popup, game_popup, "Game");
    expect_items(tools.popup, tools_popup, "Tools");
    expect_items(view.popup, view_popup, "View");
}

TEST_F(MainWindow, StartUpShowsTheAboutBoxAndReportsTheMissingRecordsFile) {
    const std::vector<std::string>& ev = hl_events();
    std::vector<std::string> want = {
        "sound ding.wav",
        "message \"TerraCidadela\" \"It was not possible to find the file TERRAV.REC!\" ok",
        "answer ok",
        "dialog 604 \"About TerraCidadela 2.1 ...\"",
        "sound stop",
        "closed 604",
    };
    // Order counts as well as content: the records message is answered before the about box opens,
    // and the sound stops before the box is closed.
    EXPECT_EQ(ev, want);
    EXPECT_EQ(blocox, -2);   // no sample city: nothing to draw
    EXPECT_EQ(szDirec, dir.path());
    EXPECT_EQ(pf_window_text(hmae), "TerraCidadela 2.1");
    // Creation filled the grid with clear terrain and set no entrance.
    EXPECT_EQ(matriz[0][0], 100);
    EXPECT_EQ(matriz[39][39], 100);
    EXPECT_EQ(estx, -1);
}

TEST_F(MainWindow, PaintBeforeAnyCityLeavesTheWindowWhite) {
    // Steps of 37 and 41 sample the window instead of reading each pixel; as primes they do not
    // keep pace with a regular grid of blocks. The ASSERT stops at the first pixel that is not
    // white.
    for (int y = 0; y < screen().h; y += 37)
        for (int x = 0; x < screen().w; x += 41) ASSERT_EQ(pixel(x, y), PF_WHITE) << x << "," << y;
}

TEST_F(MainWindow, SizeChangeDividesTheClientAreaIntoBlocks) {
    struct {
        int w, h, tamx, scroll, cx, cy;
    } cases[] = {
        {1000, 700, 40, -1, 25, 17},   // the whole 40x40 grid
        {1000, 700, 40, 1, 50, 35},    // a quarter: 20 blocks per side
        {1000, 700, 10, -1, 100, 70},
        {999, 699, 5, -1, 199, 139},   // remainders dropped
        {3, 3, 5, -1, 0, 0},           // a tiny window: blocks of size 0
        {1920, 1080, 16, -1, 120, 67},
    };
    // The client size is divided by the blocks shown per side, in whole numbers. At 1000x700, TAMX
    // 40 without scrolling gives 1000/40 = 25 and 700/40 = 17; with scroll 1 only 20 blocks are
    // shown, giving 50 and 35.
    for (const auto& c : cases) {
        TAMX = uint8_t(c.tamx);
        pos_scroll = int16_t(c.scroll);
        hl_resize_client(hmae, c.w, c.h);
        pump();
        EXPECT_EQ(cxBloco, c.cx) << c.w << "x" << c.h << " TAMX " << c.tamx << " scroll " << c.scroll;
        EXPECT_EQ(cyBloco, c.cy) << c.w << "x" << c.h << " TAMX " << c.tamx << " scroll " << c.scroll;
        EXPECT_EQ(pf_client_rect(hmae).right, c.w);
    }
    // A minimized window must end with blocks of size 0, as the 3x3 window does, instead of
    // keeping the last case's 120 and 67.
    hl_minimize(hmae);
    pump();
    EXPECT_EQ(cxBloco, 0);
    EXPECT_EQ(cyBloco, 0);
}

TEST_F(MainWindow, CommandsWithoutAnActionChangeNothing) {
    // 419 does nothing; 415, 420 and numbers outside 400 to 440 get the default processing.
    for (int id : {419, 415, 420, 399, 441, 0, 1000, 65535}) {
        // Cleared on each pass, so that an event found below belongs to this number alone.
        hl_clear_events();
        std::string before = pf_menu_item_text(menu(), CMD_STATUS);
        int16_t bx = blocox, tool = construtor;
        // 441 is on the Game menu, grayed while there is no autosave. Sent straight to the window
        // it bypasses that graying, and it must still change nothing.
        EXPECT_EQ(pf_send_message(hmae, PF_COMMAND, uintptr_t(id), 0), 0) << id;
        pump();
        EXPECT_TRUE(hl_events().empty()) << id;
        EXPECT_EQ(blocox, bx) << id;
        EXPECT_EQ(construtor, tool) << id;
        EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS), before) << id;
        EXPECT_TRUE(pf_is_window(hmae)) << id;
        EXPECT_FALSE(pf_quit_posted()) << id;
    }
}

TEST_F(MainWindow, StatusLineClickRedrawsAndRestartsTrafficOnlyWithRoads) {
    // No road is built: ult_ordem is set by hand, and 0 against 3 is what separates the two
    // clicks, so the timer's start hangs on that value and not on the grid.
    ult_ordem = 0;
    command(CMD_STATUS);
    EXPECT_FALSE(pf_timer_running(hmae, 1));
    ult_ordem = 3;
    command(CMD_STATUS);
    EXPECT_TRUE(pf_timer_running(hmae, 1));
}

TEST_F(MainWindow, ExitStopsTheTimerReleasesPicturesAndQuitsWithZero) {
    // The timer and the picture are set up first so that Exit has something to stop and release;
    // without them the checks on both would prove little.
    pf_set_timer(hmae, 1, 750);
    obj = pf_load_picture(200);
    hl_clear_events();
    command(CMD_EXIT);
    EXPECT_FALSE(pf_timer_running(hmae, 1));
    // The whole list is compared, so a question box or a second sound on the way out would fail
    // too.
    EXPECT_EQ(hl_events(), std::vector<std::string>{"sound stop"});
    EXPECT_EQ(pf_pictures_loaded(), 0);
    EXPECT_EQ(hcarroh, 0u);
    EXPECT_EQ(obj, 0u);
    pf_msg m;
    // False is what ends a message loop, so the quit must already be waiting here.
    EXPECT_FALSE(pf_get_message(&m));
    EXPECT_EQ(pf_quit_code(), 0);
}

TEST_F(MainWindow, ClosingTheWindowCleansUpLikeExit) {
    pf_set_timer(hmae, 1, 750);
    pf_send_message(hmae, PF_CLOSE, 0, 0);
    EXPECT_FALSE(pf_is_window(hmae));
    pf_msg m;
    EXPECT_FALSE(pf_get_message(&m));
    EXPECT_EQ(pf_quit_code(), 0);
}

// Commands sent by the accelerators, seen by a window procedure that records them.
namespace {
// A global because a window procedure is a plain function and cannot capture a local; each round
// of presses clears it first.
std::vector<int> g_commands;
intptr_t spy_proc(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    if (msg == PF_COMMAND) g_commands.push_back(int(word));
    return pf_default_proc(w, msg, word, lng);
}
}  // namespace

TEST_F(MainWindow, AcceleratorsReachTheirCommandsOnlyWhileEnabled) {
    // The game's own accelerator table over the game's own menu, in a window that records.
    pf_register_class(pf_class{"spy", spy_proc, 0, 0, 0, PF_WHITE, MENU_MAIN});
    pf_window spy = pf_create_window("spy", "spy", PF_STYLE_OVERLAPPED, 0, 0, 200, 200, 0);
    pf_accel table = pf_load_accelerators(ACCEL_MAIN);
    // The key travels in the word and the modifiers in the long value. The result tells whether
    // the table took the key, which is separate from whether a command was sent.
    auto press = [&](int key, unsigned mods) {
        pf_msg m{spy, PF_KEYDOWN, uintptr_t(key), intptr_t(mods)};
        return pf_translate_accelerator(spy, table, &m);
    };
    // The states changed on this menu below decide which commands arrive, so graying is looked up
    // at each press and not fixed when the table is loaded.
    pf_menu m = pf_get_menu(spy);
    g_commands.clear();
    EXPECT_TRUE(press('S', PF_MOD_CTRL));   // taken, but 427 is grayed: no command
    EXPECT_TRUE(press('O', PF_MOD_CTRL));   // 423 grayed
    EXPECT_TRUE(press('L', PF_MOD_CTRL));   // 428 enabled
    EXPECT_EQ(g_commands, std::vector<int>({428}));
    pf_enable_menu_item(m, 427, PF_ITEM_ENABLED);
    pf_enable_menu_item(m, 423, PF_ITEM_ENABLED);
    pf_enable_menu_item(m, 428, PF_ITEM_GRAYED);
    g_commands.clear();
    press('S', PF_MOD_CTRL);
    press('O', PF_MOD_CTRL);
    press('L', PF_MOD_CTRL);
    EXPECT_EQ(g_commands, std::vector<int>({427, 423}));
    // Other keys are not accelerators.
    EXPECT_FALSE(press('S', 0));
    EXPECT_FALSE(press('X', PF_MOD_CTRL));
    // Modifiers must match exactly: an extra Shift makes it another key.
    EXPECT_FALSE(press('S', PF_MOD_CTRL | PF_MOD_SHIFT));
}

TEST(StatusLine, FormatsEveryValueWhateverItsSize) {
    struct {
        int ano;
        float pop, cash;
        int people;
        float credit;
        const char* text;
    } cases[] = {
        {0, 0, 0, 0, 0, "Year 0 - Popularity 0.0% - D$ 0.00 - Pop.0 - Paving Stones Credit D$ 0.00"},
        {12, 57.25f, -1234.5f, 860, 5, "Year 12 - Popularity 57.2% - D$ -1234.50 - Pop.860 - Paving Stones Credit D$ 5.00"},
        {32767, 100, 1e30f, 32767, 3.4e38f, nullptr},   // no fixed buffer: the text just grows
    };
    // 57.25 is exact in binary, so rounding to one decimal is a tie; it goes to the even digit and
    // shows 57.2, not 57.3.
    for (const auto& c : cases) {
        ano = int16_t(c.ano);
        popularidade = c.pop;
        dinheiro = c.cash;
        populacao = int16_t(c.people);
        credito = c.credit;
        std::string t = texto_status();
        if (c.text) {
            EXPECT_EQ(t, c.text);
        } else {
            // The float nearest to 1e30 is about 1.000000015e30, hence the digits 10000000150 and
            // not a 1 followed by zeros alone.
            EXPECT_EQ(t.rfind("Year 32767 - Popularity 100.0% - D$ 10000000150", 0), 0u) << t;
            // The two amounts alone have 31 and 39 digits before the point.
            EXPECT_GT(t.size(), 120u) << t;
        }
    }
    // This test has no fixture, and the extreme values would otherwise stay in the globals for
    // whatever runs next in the process.
    city_state_reset();
}

// An about box that cannot be opened at start-up ends the creation steps there.
struct AboutBoxFails : game_fixture {
    // The failure has to be armed before start-up opens the box. Both files are supplied so that
    // the missing city can be put down to the failed box and not to an empty folder.
    void before_start() override {
        hl_fail_dialog(DLG_ABOUT);
        dir.add_game_file("terrav40.rec");
        dir.add_game_file("abert.cid");
    }
};

TEST_F(AboutBoxFails, StartUpSaysErrorAndLoadsNoSampleCity) {
    std::vector<std::string> want = {"message \"TerraCidadela\" \"Error!\" ok", "answer ok"};
    EXPECT_EQ(hl_events(), want);
    // After a normal start szDirec holds the game's folder; empty here, it shows that the steps
    // stopped before setting it.
    EXPECT_TRUE(szDirec.empty());
    EXPECT_EQ(blocox, -2);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/abert.cid"));   // not renamed either
    EXPECT_TRUE(pf_is_window(hmae));
    // Later commands that open the box report the same.
    hl_clear_events();
    command(CMD_ABOUT);
    // The one hl_fail_dialog call before the start still applies to this later opening.
    EXPECT_EQ(hl_events(), want);
}

// A command on the menu bar that the dispatch has no row for would do nothing when chosen,
// wherever its number lies.
TEST_F(MainWindow, EveryItemOfTheMenuBarHasItsCommandInTheDispatch) {
    std::vector<pf_menu> menus = {menu()};
    int items = 0;
    // Walks the menus level by level: each popup found is appended to the list being walked.
    // Indexes are used because push_back may move the elements and would invalidate iterators.
    for (size_t m = 0; m < menus.size(); ++m)
        for (int i = 0; i < pf_menu_count(menus[m]); ++i) {
            pf_menu_view v = pf_menu_at(menus[m], i);
            if (v.kind == PF_MENU_POPUP) menus.push_back(v.popup);
            if (v.kind != PF_MENU_ITEM) continue;
            ++items;
            EXPECT_TRUE(comando_da_janela(v.id)) << v.id << " " << v.text;
        }
    // Guards against a walk that finds too little and so passes without checking much. The tables
    // above give 18, 20 and 8 items, and the bar itself adds 2, which makes 48.
    EXPECT_GT(items, 30);
    // Numbers that are no command of the game go on to the platform.
    for (int id : {0, 399, 415, 420, 451, 9999}) EXPECT_FALSE(comando_da_janela(id)) << id;
}
