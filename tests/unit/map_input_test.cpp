// Playing without the mouse and dragging: the keyboard cursor, its presses and the tools'
// letters, the left button held across blocks, and the tool tips.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "construction/tools.h"
#include "game_fixture.h"
#include "model/tile_catalogue.h"
#include "persistence/city_file.h"
#include "platform/draw.h"
#include "resources/ids.h"
#include "shell/map_input.h"
#include "view/keyboard_cursor.h"
#include "view/map_view.h"

namespace {

// A new 10x10 city (blocks of 100x70 pixels) turned into clear terrain, D$1000 in cash.
struct MapInput : game_fixture {
    void SetUp() override {
        game_fixture::SetUp();
        command(CMD_CITY_10);
        ASSERT_EQ(cxBloco, 100);
        ASSERT_EQ(cyBloco, 70);
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) matriz[x][y] = TILE_CLEAR_TERRAIN;
        dinheiro = 1000.0f;
        redesenha_mapa();
        hl_clear_events();
    }
    static void key(int k, unsigned mods = 0) {
        pf_send_message(hmae, PF_KEYDOWN, uintptr_t(k), intptr_t(mods));
        pump();
    }
    static void keys(const std::vector<int>& ks) {
        for (int k : ks) key(k);
    }
    static void press(int px, int py) {
        pf_send_message(hmae, PF_LBUTTONDOWN, 0, pf_pack(px, py));
        pump();
    }
    static void move(int px, int py, bool held) {
        pf_send_message(hmae, PF_MOUSEMOVE, held ? PF_MOVE_LBUTTON : 0, pf_pack(px, py));
        pump();
    }
    static int count_events(const std::string& prefix) {
        int n = 0;
        for (const std::string& e : hl_events())
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    static std::pair<int, int> cursor() {
        int x, y;
        cursor_bloco(&x, &y);
        return {x, y};
    }
    // The pixels where two pictures of the window differ.
    static std::vector<std::pair<int, int>> differences(const pf_image& a, const pf_image& b) {
        std::vector<std::pair<int, int>> d;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                if (a.at(x, y) != b.at(x, y)) d.push_back({x, y});
        return d;
    }
    // True when the differences are exactly the 2-pixel outline inside block (u, v)'s tile area.
    static bool is_outline(const std::vector<std::pair<int, int>>& d, int u, int v) {
        const int l = u * cxBloco + 2, t = v * cyBloco + 2, r = (u + 1) * cxBloco, b = (v + 1) * cyBloco;
        size_t ring = size_t((r - l) * (b - t) - (r - l - 4) * (b - t - 4));
        if (d.size() != ring) return false;
        for (auto [x, y] : d) {
            bool inside = x >= l && x < r && y >= t && y < b;
            bool edge = x < l + 2 || x >= r - 2 || y < t + 2 || y >= b - 2;
            if (!inside || !edge || pixel(x, y) != COR_CURSOR) return false;
        }
        return true;
    }
};

}  // namespace

// The outline is drawn over its block only and wiped exactly: moving it or Escape gives back
// the very pixels of the map.
TEST_F(MapInput, CursorOutlinesOneBlockAndLeavesThePixelsAsTheyWere) {
    matriz[0][0] = TILE_TREES;
    estx = 0;
    esty = 0;   // the entrance arrow is drawn over its tile, and must come back
    redesenha_mapa();
    const pf_image before = screen();
    key(PF_KEY_DOWN);
    ASSERT_TRUE(cursor_visivel());
    EXPECT_EQ(cursor(), std::make_pair(0, 0));   // shown, not moved
    EXPECT_TRUE(is_outline(differences(before, screen()), 0, 0));
    key(PF_KEY_RIGHT);
    EXPECT_TRUE(is_outline(differences(before, screen()), 1, 0));
    // A paint of the whole map (a click on the status line) keeps the cursor where it is.
    command(CMD_STATUS);
    EXPECT_TRUE(is_outline(differences(before, screen()), 1, 0));
    key(PF_KEY_ESCAPE);
    EXPECT_FALSE(cursor_visivel());
    EXPECT_TRUE(differences(before, screen()).empty());
}

TEST_F(MapInput, TheCursorsColourIsInNoPictureOfTheMap) {
    std::vector<int> pictures = {PIC_ARROW_SOUTH, PIC_ARROW_EAST, PIC_CAR_WE, PIC_CAR_NS, PIC_SHIP};
    for (int code = TILE_FIRST; code <= TILE_FIRST + 40; ++code)
        if (const tile_info* t = tile_of(code); t && t->picture) pictures.push_back(t->picture);
    for (int id : pictures) {
        SCOPED_TRACE(id);
        pf_picture p = pf_load_picture(id);
        ASSERT_NE(p, 0u);
        for (uint32_t px : pf_picture_image(p)->px) ASSERT_NE(px & 0xFFFFFF, COR_CURSOR);
        pf_delete_picture(p);
    }
}

TEST_F(MapInput, ArrowsMoveTheCursorOneBlockClampedToTheCity) {
    struct arrow_case {
        std::vector<int> keys;   // after the first arrow, which shows the cursor on (0, 0)
        int x, y;
    };
    const arrow_case cases[] = {
        {{PF_KEY_UP, PF_KEY_LEFT}, 0, 0},
        {{PF_KEY_DOWN, PF_KEY_DOWN, PF_KEY_DOWN, PF_KEY_RIGHT}, 1, 3},
        {std::vector<int>(12, PF_KEY_RIGHT), 9, 0},
        {std::vector<int>(12, PF_KEY_DOWN), 0, 9},
    };
    for (const arrow_case& c : cases) {
        SCOPED_TRACE(c.x * 100 + c.y);
        cursor_esquece();   // each case from the cursor's first showing (Escape keeps its block)
        key(PF_KEY_LEFT);
        keys(c.keys);
        EXPECT_EQ(cursor(), std::make_pair(c.x, c.y));
    }
    // A new city hides it; the next arrow shows it again on the top-left block.
    command(CMD_CITY_5);
    EXPECT_FALSE(cursor_visivel());
    key(PF_KEY_RIGHT);
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
}

// Escape hides the cursor and keeps its block: the next arrow shows it there again, without
// moving it, while that block is in view; a block out of view gives the view's top-left.
TEST_F(MapInput, EscapeThenAnArrowShowsTheCursorWhereItWasHidden) {
    keys({PF_KEY_DOWN, PF_KEY_DOWN, PF_KEY_RIGHT, PF_KEY_RIGHT, PF_KEY_RIGHT});   // (3, 1)
    const pf_image before_escape = screen();
    key(PF_KEY_ESCAPE);
    ASSERT_FALSE(cursor_visivel());
    key(PF_KEY_UP);
    EXPECT_TRUE(cursor_visivel());
    EXPECT_EQ(cursor(), std::make_pair(3, 1));
    EXPECT_TRUE(differences(before_escape, screen()).empty());   // the outline on (3, 1) again
    key(PF_KEY_LEFT);
    EXPECT_EQ(cursor(), std::make_pair(2, 1));

    // In a 40x40 city whose scroll window shows another quarter, the hidden block is out of view.
    command(CMD_CITY_40);
    keys({PF_KEY_DOWN, PF_KEY_RIGHT, PF_KEY_DOWN});   // (1, 1) of the first quarter
    key(PF_KEY_ESCAPE);
    pf_send_message(hScroll, PF_LBUTTONDOWN, 0, pf_pack(100, 100));   // the fourth quarter
    pump();
    ASSERT_EQ(pos_scroll, 4);
    key(PF_KEY_RIGHT);
    EXPECT_EQ(cursor(), std::make_pair(20, 20));
    EXPECT_EQ(pos_scroll, 4);
}

// In a 40x40 city the cursor leaving the quarter shown brings its neighbour into view, as the
// scroll window's square would: its picture, the map and the cursor on the new quarter.
TEST_F(MapInput, CursorCarriesTheViewIntoTheNextQuarter) {
    command(CMD_CITY_40);
    ASSERT_EQ(pos_scroll, 1);
    ASSERT_NE(hScroll, 0u);
    key(PF_KEY_DOWN);
    keys(std::vector<int>(19, PF_KEY_RIGHT));
    EXPECT_EQ(pos_scroll, 1);
    struct quarter_case {
        int key, quarter, x, y;
    };
    const quarter_case cases[] = {
        {PF_KEY_RIGHT, 2, 20, 0},
        {PF_KEY_LEFT, 1, 19, 0},
        {PF_KEY_RIGHT, 2, 20, 0},
    };
    for (const quarter_case& c : cases) {
        key(c.key);
        EXPECT_EQ(pos_scroll, c.quarter);
        EXPECT_EQ(cursor(), std::make_pair(c.x, c.y));
    }
    keys(std::vector<int>(20, PF_KEY_DOWN));
    EXPECT_EQ(pos_scroll, 4);
    EXPECT_EQ(cursor(), std::make_pair(20, 20));
    // Drawn at the top-left of the window, where block (20, 20) now stands.
    EXPECT_EQ(pixel(2, 2), COR_CURSOR);
    EXPECT_TRUE(pf_timer_running(hmae, 1));   // the view changed as the scroll window does it
    // The scroll window shows another quarter: Space first brings the cursor's back.
    pf_send_message(hScroll, PF_LBUTTONDOWN, 0, pf_pack(5, 5));
    pump();
    EXPECT_EQ(pos_scroll, 1);
    key(PF_KEY_SPACE);
    EXPECT_EQ(pos_scroll, 4);
}

TEST_F(MapInput, SpaceReturnAndTheInformationKeysPressTheCursorsBlock) {
    // Before any arrow key, and after Escape, none of them does anything.
    escolhe_ferramenta(CMD_ROAD);
    for (int k : {PF_KEY_SPACE, PF_KEY_RETURN, PF_KEY_MENU}) key(k);
    key(PF_KEY_F1 + 9, PF_MOD_SHIFT);
    EXPECT_TRUE(hl_events().empty());
    keys({PF_KEY_DOWN, PF_KEY_DOWN, PF_KEY_DOWN});   // (0, 2)
    key(PF_KEY_SPACE);
    EXPECT_TRUE(is_road(matriz[0][2]));
    EXPECT_EQ(estx, 0);
    keys({PF_KEY_RIGHT, PF_KEY_RETURN});
    EXPECT_TRUE(is_road(matriz[1][2]));
    EXPECT_FLOAT_EQ(dinheiro, 1000.0f - 50.0f - 10.0f);
    // A refusal shows its box, as the mouse's press would.
    keys({PF_KEY_DOWN, PF_KEY_DOWN, PF_KEY_SPACE});
    EXPECT_EQ(count_events("message "), 1);
    EXPECT_EQ(matriz[1][4], TILE_CLEAR_TERRAIN);
    hl_clear_events();
    key(PF_KEY_UP);
    key(PF_KEY_UP);
    key(PF_KEY_MENU);
    key(PF_KEY_F1 + 9, PF_MOD_SHIFT);
    key(PF_KEY_F1 + 9);   // F10 alone is not the information key
    EXPECT_EQ(count_events("dialog 600"), 2);
    key(PF_KEY_ESCAPE);
    hl_clear_events();
    for (int k : {PF_KEY_SPACE, PF_KEY_RETURN, PF_KEY_MENU}) key(k);
    EXPECT_TRUE(hl_events().empty());
}

TEST_F(MapInput, LettersChooseTheToolsOnceAnArrowKeyWasPressed) {
    key('N');
    EXPECT_EQ(construtor, 0);
    key(PF_KEY_DOWN);
    std::vector<int> seen;
    for (const ferramenta_info& f : ferramentas) {
        SCOPED_TRACE(f.comando);
        int letter = letra_da_ferramenta(f.comando);
        ASSERT_GE(letter, 'A');
        ASSERT_LE(letter, 'Z');
        for (int s : seen) EXPECT_NE(s, letter);
        seen.push_back(letter);
        key(letter);
        EXPECT_EQ(construtor, f.comando);
        EXPECT_TRUE(checked(f.comando));
        EXPECT_EQ(pf_item_text(hDlgBarra, ID_TOOL_NAME), f.nome);
        // With Ctrl or Alt the letter belongs to the accelerators and the menus.
        key('N', PF_MOD_CTRL);
        key('N', PF_MOD_ALT);
        EXPECT_EQ(construtor, f.comando);
    }
    EXPECT_EQ(letra_da_ferramenta(CMD_ROAD), 'N');
    EXPECT_EQ(letra_da_ferramenta(CMD_PORT), 'U');
    EXPECT_EQ(letra_da_ferramenta(CMD_SAVE), 0);
    // The letters never move the keyboard to the tool bar, as the road's menu command does.
    pf_set_active(hmae);
    key('N');
    EXPECT_EQ(pf_active_window(), hmae);
}

// Each city starts the keyboard again: after a new or a loaded city a tool's letter does
// nothing until an arrow key is pressed in it.
TEST_F(MapInput, ANewOrLoadedCityTakesTheLettersOnlyAfterAnArrowKey) {
    const std::string file = dir.path() + "/kept.cid";
    salva_var(file);
    struct arrival_case {
        const char* name;
        std::function<void()> arrive;
    };
    const arrival_case cases[] = {
        {"new city", [] { command(CMD_CITY_10); }},
        {"loaded city", [&file] { load_var(file); }},
    };
    for (const arrival_case& c : cases) {
        SCOPED_TRACE(c.name);
        key(PF_KEY_DOWN);
        key('P');
        ASSERT_EQ(construtor, CMD_PAVING);   // the letters worked in the city before
        c.arrive();
        const int before = construtor;
        ASSERT_NE(before, CMD_ASPHALT);
        key('A');
        EXPECT_EQ(construtor, before);
        key(PF_KEY_RIGHT);
        key('A');
        EXPECT_EQ(construtor, CMD_ASPHALT);
    }
}

// Through a block's corner a drag takes the block across from where it is before the one
// below or above: each case clears three of four wooded blocks around the corner at
// (400, 280), the fourth keeps its trees.
TEST_F(MapInput, DragThroughACornerGoesAcrossFirst) {
    struct corner_case {
        const char* name;
        int x0, y0, x1, y1;   // client pixels, 45 degrees through the corner
        int kept_x, kept_y;   // the block the drag passes by
    };
    const corner_case cases[] = {
        {"down-right", 380, 260, 420, 300, 3, 4},
        {"up-left", 420, 300, 380, 260, 4, 3},
        {"up-right", 380, 299, 420, 259, 3, 3},
        {"down-left", 419, 260, 379, 300, 4, 4},
    };
    escolhe_ferramenta(CMD_DEMOLISH);
    for (const corner_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int x = 3; x < 5; ++x)
            for (int y = 3; y < 5; ++y) matriz[x][y] = TILE_TREES;
        press(c.x0, c.y0);
        move(c.x1, c.y1, true);
        move(c.x1, c.y1, false);
        for (int x = 3; x < 5; ++x)
            for (int y = 3; y < 5; ++y)
                EXPECT_EQ(matriz[x][y], x == c.kept_x && y == c.kept_y ? TILE_TREES : TILE_CLEAR_TERRAIN)
                    << x << "," << y;
    }
}

// Along a line that is not straight across, the blocks follow one another side by side,
// so a road can be laid in one drag: here (0,2) (1,2) (2,2) (3,2) then (3,3) (4,3) (5,3).
TEST_F(MapInput, DragAppliesTheToolToEachBlockEnteredInOrder) {
    escolhe_ferramenta(CMD_ROAD);
    press(50, 175);
    move(550, 240, true);
    move(550, 240, false);
    const std::vector<std::pair<int, int>> built = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {5, 3}};
    for (auto [x, y] : built) EXPECT_TRUE(is_road(matriz[x][y])) << x << "," << y;
    EXPECT_EQ(matriz[2][3], TILE_CLEAR_TERRAIN);
    EXPECT_EQ(matriz[4][2], TILE_CLEAR_TERRAIN);
    EXPECT_EQ(count_events("sound pop.wav"), 7);
    EXPECT_FLOAT_EQ(dinheiro, 1000.0f - 50.0f - 6 * 10.0f);
    EXPECT_EQ(pf_menu_item_text(menu(), CMD_STATUS).find("D$ 890.00") != std::string::npos, true);
    // Going back over a block of the same drag builds nothing twice: pressed on (1,2), over
    // (0,2), back across (1,2) to (2,2) are three clicks.
    hl_clear_events();
    press(150, 175);
    move(50, 175, true);
    move(250, 175, true);
    EXPECT_EQ(count_events("sound "), 3);
}

TEST_F(MapInput, DragEndsAtItsFirstRefusalAndWithoutTheButton) {
    matriz[3][2] = TILE_TREES;
    escolhe_ferramenta(CMD_ROAD);
    press(50, 175);
    move(550, 175, true);
    move(650, 175, true);   // still held: the drag is over
    EXPECT_EQ(count_events("message "), 1);
    EXPECT_FLOAT_EQ(dinheiro, 1000.0f - 50.0f - 2 * 10.0f);
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(is_road(matriz[x][2]));
    for (int x = 4; x < 7; ++x) EXPECT_EQ(matriz[x][2], TILE_CLEAR_TERRAIN);
    // Moves without the button held build nothing; a press then builds one block.
    hl_clear_events();
    press(250, 105);
    move(550, 105, false);
    EXPECT_TRUE(is_road(matriz[2][1]));
    EXPECT_EQ(matriz[3][1], TILE_CLEAR_TERRAIN);
    EXPECT_EQ(count_events("sound "), 1);
}

// The three blocks of a shopping center go in one demolition: the drag over its other pieces
// neither pays again nor stops at the empty ground they became.
TEST_F(MapInput, DemolitionDragTakesAShoppingCenterOnce) {
    for (int i = 0; i < SHOPPING_PIECES; ++i) matriz[1 + i][2] = uint8_t(TILE_SHOPPING_WEST + i);
    matriz[4][2] = TILE_TREES;
    escolhe_ferramenta(CMD_DEMOLISH);
    press(150, 175);
    move(450, 175, true);
    EXPECT_EQ(count_events("message "), 0);
    EXPECT_EQ(count_events("sound demolir.wav"), 2);
    EXPECT_FLOAT_EQ(dinheiro, 1000.0f - 20.0f - 2.0f);
    for (int x = 1; x < 5; ++x) EXPECT_EQ(matriz[x][2], TILE_CLEAR_TERRAIN);
}

// A drag that starts on the middle or the east piece of a shopping center takes the whole
// center in its first click, then goes west over the ground it left without a refusal.
TEST_F(MapInput, DemolitionDragFromAnyPieceTakesTheWholeCenter) {
    struct piece_case {
        const char* name;
        int px;   // the press, on block (1 + piece, 2)
    };
    const piece_case cases[] = {{"middle", 250}, {"east", 350}};
    escolhe_ferramenta(CMD_DEMOLISH);
    for (const piece_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < SHOPPING_PIECES; ++i) matriz[1 + i][2] = uint8_t(TILE_SHOPPING_WEST + i);
        matriz[0][2] = TILE_TREES;
        shoppings = 1;
        dinheiro = 1000.0f;
        hl_clear_events();
        press(c.px, 175);
        move(50, 175, true);
        move(50, 175, false);
        EXPECT_EQ(count_events("message "), 0);
        EXPECT_EQ(count_events("sound demolir.wav"), 2);
        EXPECT_FLOAT_EQ(dinheiro, 1000.0f - 20.0f - 2.0f);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(matriz[x][2], TILE_CLEAR_TERRAIN) << x;
    }
}

TEST_F(MapInput, ToolsAndScrollSquaresCarryTheirTips) {
    ASSERT_NE(hDlgBarra, 0u);
    for (const ferramenta_info& f : ferramentas) {
        SCOPED_TRACE(f.comando);
        std::string tip = *f.preco ? std::string(f.nome) + " " + f.preco : std::string(f.nome);
        EXPECT_EQ(pf_item_tip(hDlgBarra, f.botao), tip);
        EXPECT_EQ(pf_menu_item_tip(menu(), f.comando), tip);
    }
    EXPECT_EQ(pf_item_tip(hDlgBarra, ID_TOOL_ROAD), "Build a non-paved road (1st.=D$50, other D$10)");
    EXPECT_EQ(pf_item_tip(hDlgBarra, ID_TOOL_RESIDENTIAL), "Delimit residential area");
    EXPECT_EQ(pf_menu_item_tip(menu(), CMD_SAVE), "");
    // The status line keeps its place at the right end of the bar as it is rewritten.
    EXPECT_EQ(pf_menu_corner(menu()), CMD_STATUS);

    command(CMD_CITY_40);
    ASSERT_NE(hScroll, 0u);
    struct tip_case {
        int px, py;
        const char* starts;
    };
    const tip_case cases[] = {
        {0, 0, "Top-left"}, {33, 33, "Top-left"}, {34, 33, "Top-right"},
        {33, 34, "Bottom-left"}, {66, 66, "Bottom-right"},
    };
    for (const tip_case& c : cases) {
        SCOPED_TRACE(c.starts);
        EXPECT_EQ(pf_area_tip(hScroll, c.px, c.py).rfind(c.starts, 0), 0u);
        // The square that shows the tip is the one a click there chooses.
        pf_send_message(hScroll, PF_LBUTTONDOWN, 0, pf_pack(c.px, c.py));
        pump();
        const char* names[] = {"Top-left", "Top-right", "Bottom-left", "Bottom-right"};
        EXPECT_EQ(std::string(names[pos_scroll - 1]), c.starts);
    }
    EXPECT_EQ(pf_area_tip(hScroll, 67, 10), "");
}
