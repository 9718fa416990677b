// Choosing a tool from the menu and from the tool bar, and the tool bar window itself.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "construction/tools.h"
#include "game_fixture.h"
#include "resources/ids.h"

namespace {

// Drives the tool bar through menu commands, button presses, keys and direct calls, then compares
// the window, the menu and the selected tool with fixed expectations. One table pairs each tool's
// menu command with its button and its two lines of text, and both the loops and the helpers walk
// it. hDlgBarra is the shared state: it is 0 while the bar is closed and changes with opening and
// closing, so tests that look at a closed window copy the handle first. Messages that are posted
// need pump() before their effect is checked.
struct tool_row {
    int command, button;
    const char* name;
    const char* price;
};

const std::vector<tool_row> tools = {
    {401, 801, "Build a non-paved road", "(1st.=D$50, other D$10)"},
    {402, 802, "Build a road with paving stones", "(1st.=D$60, over a road=D$10, other=D$20)"},
    {403, 805, "Asphalt", "(1st.=D$80, over a road=D$30, other D$40)"},
    {434, 817, "Port Unit", "(D$400)"},
    {409, 803, "Remove paving stones", "(D$1)"},
    {410, 804, "Put paving stones", "(D$5)"},
    {407, 806, "Water pump", "(D$20)"},
    {424, 810, "Park", "(D$50)"},
    {422, 807, "School", "(D$200)"},
    {432, 816, "City Hall", "(D$250)"},
    {431, 815, "Nursery", "(D$100)"},
    {425, 808, "Police Department", "(D$350)"},
    {435, 818, "Bus Depot", "(D$150)"},
    {426, 809, "Hospital", "(D$500)"},
    {408, 811, "Power Lines", "(D$3)"},
    {411, 812, "Demolish and clean", "(shopping center=D$20,building=D$10,tree=D$3,other=D$5)"},
    {406, 813, "Delimit residential area", ""},
    {421, 814, "Delimit commercial area", ""},
};

const char kHint1[] = "Click with the right button for getting information about";
const char kHint2[] = "anything in your city.";

// Helpers take no window argument; they read hDlgBarra at the time of the call, so they follow a
// bar that was closed and opened again.
struct ToolsBar : game_fixture {
    // The tool items that carry a check mark.
    static std::vector<int> checked_tools() {
        std::vector<int> on;
        for (const tool_row& t : tools)
            if (checked(t.command)) on.push_back(t.command);
        return on;
    }
    static std::string line(int id) { return pf_item_text(hDlgBarra, id); }
    // Opens through the menu command, as a player would. ASSERT_NE needs a void function and
    // returns only from this helper, not from the test that called it.
    static void open() {
        command(CMD_TOOLS_BAR);
        ASSERT_NE(hDlgBarra, 0u);
    }
};

}  // namespace

TEST_F(ToolsBar, TemplateHoldsTwoRowsOfNinePictureButtonsAndTwoLines) {
    const pf_dialog_template* t = pf_dialog_resource(DLG_TOOLS_BAR);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->caption, "Tools Bar");
    EXPECT_EQ(t->x, 4);
    EXPECT_EQ(t->y, 13);
    EXPECT_EQ(t->w, 203);
    EXPECT_EQ(t->h, 64);
    EXPECT_FALSE(t->modal_frame);
    // Places on the bar from left to right, which differ from the order of the tools table; the
    // index k gives the expected x.
    const int rows[2][9] = {{801, 802, 805, 811, 817, 803, 804, 813, 814},
                            {806, 810, 807, 816, 815, 808, 818, 809, 812}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 9; ++k) {
            int id = rows[r][k];
            SCOPED_TRACE(id);
            const pf_control_template* b = nullptr;
            for (const pf_control_template& c : t->controls)
                if (c.id == id) b = &c;
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->kind, PF_CTL_PICTURE_BUTTON);
            // Columns are 22 apart, so the ninth button (k = 8) starts at 4 + 176 = 180.
            EXPECT_EQ(b->x, 4 + 22 * k);
            EXPECT_EQ(b->y, r == 0 ? 4 : 23);
            bool big = id == 801 || id == 813 || id == 806;
            EXPECT_EQ(b->w, big ? 19 : 18);
            EXPECT_EQ(b->h, big ? 15 : 13);
            // Framed by its own 21x17 panel.
            bool framed = false;
            // The comparisons are strict, so the panel must show on all four sides. For a 19x15
            // button that leaves exactly one unit on each side (19 + 2 = 21, 15 + 2 = 17); an
            // 18x13 button may sit one or two units in from the left.
            for (const pf_control_template& c : t->controls)
                framed |= c.kind == PF_CTL_PANEL && c.w == 21 && c.h == 17 && c.x < b->x && c.y < b->y &&
                          c.x + c.w > b->x + b->w && c.y + c.h > b->y + b->h;
            EXPECT_TRUE(framed);
        }
    // The 18 different ids were all found above, so a total of 18 rules out both an extra picture
    // button and a repeated one.
    int pictures = 0;
    for (const pf_control_template& c : t->controls) pictures += c.kind == PF_CTL_PICTURE_BUTTON;
    EXPECT_EQ(pictures, 18);
    // The two lines under the buttons, framed together by one panel.
    const struct {
        int id, x, y, w, h;
        const char* text;
    } lines[] = {{500, 5, 43, 188, 9, kHint1}, {501, 5, 52, 193, 9, kHint2}};
    for (auto& l : lines) {
        SCOPED_TRACE(l.id);
        const pf_control_template* c = nullptr;
        for (const pf_control_template& k : t->controls)
            if (k.id == l.id) c = &k;
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, PF_CTL_TEXT);
        EXPECT_EQ(c->x, l.x);
        EXPECT_EQ(c->y, l.y);
        EXPECT_EQ(c->w, l.w);
        EXPECT_EQ(c->h, l.h);
        EXPECT_STREQ(c->text, l.text);
    }
    bool frame = false;
    // The panel spans x 3 to 200 and y 42 to 62. The second line ends at x 198 and y 61, so both
    // lines fit inside.
    for (const pf_control_template& c : t->controls)
        frame |= c.kind == PF_CTL_PANEL && c.x == 3 && c.y == 42 && c.w == 197 && c.h == 20;
    EXPECT_TRUE(frame);
}

TEST_F(ToolsBar, OpensWithTheHintGraysItsItemAndClosesWithCancelEscapeOrFrame) {
    const char* ways[] = {"cancel", "escape", "frame"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        // Each pass starts with an empty log, so the exact comparison below proves that opening
        // the bar records one event and nothing else.
        hl_clear_events();
        open();
        EXPECT_EQ(hl_events(), std::vector<std::string>{"dialog 608 \"Tools Bar\""});
        EXPECT_TRUE(grayed(CMD_TOOLS_BAR));
        EXPECT_EQ(line(500), kHint1);
        EXPECT_EQ(line(501), kHint2);
        EXPECT_EQ(pf_focus_item(hDlgBarra), 0);   // no button takes the focus
        // Closing sets hDlgBarra to 0; the copy is what lets the test ask whether the old window
        // is really gone.
        pf_window bar = hDlgBarra;
        if (std::string(way) == "cancel")
            pf_press_item(bar, ID_CANCEL);
        else if (std::string(way) == "escape")
            pf_post_message(bar, PF_KEYDOWN, PF_KEY_ESCAPE, 0);
        else
            pf_post_message(bar, PF_CLOSE, 0, 0);
        pump();
        EXPECT_EQ(hDlgBarra, 0u);
        EXPECT_FALSE(pf_is_window(bar));
        EXPECT_FALSE(grayed(CMD_TOOLS_BAR));
    }
}

TEST_F(ToolsBar, EveryButtonAndEveryMenuItemSelectsItsToolWithOneCheckMark) {
    open();
    // The menu pass starts with 421 still selected by the last button, so its first command also
    // has to change the tool.
    for (const char* from : {"button", "menu"})
        for (const tool_row& t : tools) {
            SCOPED_TRACE(std::string(from) + " " + std::to_string(t.command));
            if (std::string(from) == "button") {
                pf_press_item(hDlgBarra, t.button);
                pump();
            } else {
                command(t.command);
            }
            EXPECT_EQ(int(construtor), t.command);
            // Comparing the whole list catches a mark left on the previous tool as well as a
            // missing one.
            EXPECT_EQ(checked_tools(), std::vector<int>{t.command});
            EXPECT_EQ(line(500), t.name);
            EXPECT_EQ(line(501), t.price);
        }
}

TEST_F(ToolsBar, MenuRoadCommandAloneActivatesTheBarWithFocusOnItsFirstButton) {
    open();
    struct {
        const char* what;
        bool menu;
        int id;
        bool moves;
    } cases[] = {
        {"menu 401", true, 401, true},
        {"menu 402", true, 402, false},
        {"button 801", false, 801, false},
        {"button 802", false, 802, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the same start for each case, since menu 401 moves both. Focus goes to 805,
        // which no case chooses, so a move to 801 and no move at all can be told apart.
        pf_set_active(hmae);
        pf_set_focus_item(hDlgBarra, 805);
        if (c.menu) {
            command(c.id);
        } else {
            pf_press_item(hDlgBarra, c.id);
            pump();
        }
        EXPECT_EQ(pf_active_window(), c.moves ? hDlgBarra : hmae);
        EXPECT_EQ(pf_focus_item(hDlgBarra), c.moves ? 801 : 805);
    }
}

TEST_F(ToolsBar, ToolChosenWithTheBarClosedIsSelectedAndAReopenedBarShowsTheHint) {
    ASSERT_EQ(hDlgBarra, 0u);
    pf_set_active(hmae);
    // 401 is the command that activates an open bar; with none open the main window must stay
    // active.
    command(401);
    EXPECT_EQ(int(construtor), 401);
    EXPECT_EQ(checked_tools(), std::vector<int>{401});
    EXPECT_EQ(pf_active_window(), hmae);
    open();
    EXPECT_EQ(line(500), kHint1);
    EXPECT_EQ(line(501), kHint2);
    EXPECT_EQ(int(construtor), 401);
    // Only one bar at a time.
    pf_window bar = hDlgBarra;
    // Called directly because the menu item is grayed while the bar is open. The unchanged handle
    // shows that the bar was neither replaced nor opened twice.
    abre_barra();
    EXPECT_EQ(hDlgBarra, bar);
}

TEST_F(ToolsBar, EndOfGameDestroysTheBar) {
    open();
    pf_window bar = hDlgBarra;
    // Stands for the end of a game: the bar is closed by the call itself, without a message to its
    // window.
    fecha_barra();
    EXPECT_EQ(hDlgBarra, 0u);
    EXPECT_FALSE(pf_is_window(bar));
}

TEST_F(ToolsBar, NewCityOpensTheBar) {
    command(CMD_CITY_10);
    EXPECT_NE(hDlgBarra, 0u);
    EXPECT_TRUE(grayed(CMD_TOOLS_BAR));
}

// The selected tool's button is drawn pressed in and every other one raised, whichever way
// the tool was chosen, and a bar opened again shows the tool still selected.
TEST_F(ToolsBar, SelectedToolsButtonIsPressedWhicheverWayItWasChosen) {
    command(CMD_CITY_10);
    ASSERT_NE(hDlgBarra, 0u);
    // Returns button numbers, not commands, so menu 426 is expected here as 809.
    auto pressed = [] {
        std::vector<int> on;
        for (const tool_row& t : tools)
            if (pf_item_pressed(hDlgBarra, t.button)) on.push_back(t.button);
        return on;
    };
    EXPECT_EQ(pressed(), std::vector<int>{});   // no tool yet
    pf_send_message(hmae, PF_KEYDOWN, PF_KEY_DOWN, 0);   // the cursor shown: the letters work
    pump();
    struct way {
        const char* what;
        std::function<void()> choose;
        int button;
    } ways[] = {
        {"button 806", [] { pf_press_item(hDlgBarra, 806); pump(); }, 806},
        {"menu 426", [] { command(426); }, 809},
        {"menu 401, which also activates the bar", [] { command(401); }, 801},
        {"letter K", [] { pf_send_message(hmae, PF_KEYDOWN, 'K', 0); pump(); }, 810},
        {"the same button again", [] { pf_press_item(hDlgBarra, 810); pump(); }, 810},
    };
    // The order of the cases matters: the last one presses 810 while the letter K has already
    // selected it, so a button that toggled would come up raised.
    for (const way& w : ways) {
        SCOPED_TRACE(w.what);
        w.choose();
        EXPECT_EQ(pressed(), std::vector<int>{w.button});
    }
    command(CMD_TOOLS_BAR);   // grayed while open: nothing
    pf_press_item(hDlgBarra, ID_CANCEL);
    pump();
    ASSERT_EQ(hDlgBarra, 0u);
    // Button 810 was pressed when the bar closed. Finding 806 pressed afterwards shows that the
    // new bar follows the current tool, not its own last look.
    command(407);   // chosen while the bar is closed
    open();
    EXPECT_EQ(pressed(), std::vector<int>{806});
}

// The tool bar opens the first time where its template puts it; closed and opened again, or
// after the end of a game and a new city, it stands where the player left it, within the screen.
TEST_F(ToolsBar, ReopensWhereThePlayerLeftItKeptOnTheScreen) {
    open();
    const pf_rect first = pf_window_rect(hDlgBarra);
    const int w = first.width(), h = first.height();
    // The cases chain: the bar opened at the end of one is moved in the next. A place beyond an
    // edge is pulled back until the whole bar fits: on a screen 800 wide, a bar 200 wide left at
    // 5000 would open at 600, and -40 becomes 0.
    struct place_case {
        const char* what;
        int left_x, left_y;   // where the player moved it
        int x, y;             // where it opens again
        bool game_over;       // closed by the end of a game, opened by a new city
    } cases[] = {
        {"moved, closed, opened", 300, 200, 300, 200, false},
        {"past the right and bottom edges", 5000, 4000, pf_screen_width() - w, pf_screen_height() - h, false},
        {"above and left of the screen", -40, -10, 0, 0, false},
        {"the end of a game, then a new city", 120, 330, 120, 330, true},
    };
    for (const place_case& c : cases) {
        SCOPED_TRACE(c.what);
        pf_move_window(hDlgBarra, c.left_x, c.left_y, w, h);   // the player drags its caption
        if (c.game_over) {
            fecha_barra();
            command(CMD_CITY_5);
        } else {
            pf_press_item(hDlgBarra, ID_CANCEL);
            pump();
            // Without this check a bar that failed to close would still stand somewhere and could
            // be mistaken for the reopened one.
            ASSERT_EQ(hDlgBarra, 0u);
            open();
        }
        ASSERT_NE(hDlgBarra, 0u);
        const pf_rect r = pf_window_rect(hDlgBarra);
        EXPECT_EQ(r.left, c.x);
        EXPECT_EQ(r.top, c.y);
        // The bar is shifted to fit the screen, never shrunk.
        EXPECT_EQ(r.width(), w);
        EXPECT_EQ(r.height(), h);
    }
}
