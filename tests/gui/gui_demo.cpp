// tc_gui_demo [PICTURES_DIR]: a main window with a menu and a drawn client area, a modeless
// tool window, a modal dialog with every kind of control and then a message box, for looking
// at the Qt backend by eye (under Xvfb with a screenshot, or on a desktop).
#include <cstdio>
#include <string>

#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"

namespace {

enum { MENU_DEMO = 10, DLG_FORM = 700, DLG_TOOLS = 701, CMD_DIALOG = 101, CMD_QUIT = 102, CMD_PASS = 103 };

// The nesting is written as a flat list: entries after the popup belong to it until PF_MENU_END,
// so "Pass an year" sits on the bar itself. PF_MENU_LAST closes the table.
const pf_menu_entry k_menu[] = {
    {PF_MENU_POPUP, 0, "&Game", 0},
    {PF_MENU_ITEM, CMD_DIALOG, "&Open the dialog\tCTRL+D", 0},
    {PF_MENU_ITEM, 104, "&Grayed item", PF_ITEM_GRAYED},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, 105, "&Checked item", PF_ITEM_CHECKED},
    {PF_MENU_ITEM, CMD_QUIT, "E&xit", 0},
    {PF_MENU_END, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_PASS, "&Pass an year", 0},
    {PF_MENU_LAST, 0, nullptr, 0},
};

// Controls that the code never addresses have the number -1. The panel at 152, 54 with size 34 by
// 24 is where form_proc draws its animation from the same figures, so the two must be changed
// together.
const pf_dialog_template k_form = {
    "Load City", 0, 0, 190, 118, true,
    {
        {PF_CTL_TEXT, -1, 6, 6, 60, 9, "City &Name", PF_ALIGN_LEFT},
        {PF_CTL_COMBO, 500, 6, 16, 86, 12, "", 0},
        {PF_CTL_TEXT, -1, 6, 32, 30, 9, " Path:", PF_ALIGN_LEFT},
        {PF_CTL_TEXT, 531, 36, 32, 150, 9, "", PF_ALIGN_LEFT},
        {PF_CTL_TEXT, -1, 6, 44, 60, 9, " Files", PF_ALIGN_LEFT},
        {PF_CTL_LIST, 501, 6, 54, 86, 56, "", PF_LIST_SORTED | PF_LIST_NOTIFY},
        {PF_CTL_TEXT, -1, 98, 44, 60, 9, " Directories", PF_ALIGN_LEFT},
        {PF_CTL_LIST, 502, 98, 54, 50, 56, "", PF_LIST_SORTED | PF_LIST_NOTIFY},
        {PF_CTL_PANEL, -1, 152, 54, 34, 24, "", 0},
        {PF_CTL_DEFAULT_BUTTON, PF_ID_OK, 154, 82, 32, 13, "OK", 0},
        {PF_CTL_BUTTON, PF_ID_CANCEL, 154, 97, 32, 13, "Cancel", 0},
        {PF_CTL_EDIT, 503, 98, 16, 88, 12, "an edit box", 0},
    },
};

// Numbers 500 and 501 also occur in the form; they do not clash because each call names the dialog
// as well as the control.
const pf_dialog_template k_tools = {
    "Tools Bar", 4, 13, 108, 44, false,
    {
        {PF_CTL_PANEL, -1, 3, 3, 21, 17, "", 0},
        {PF_CTL_PICTURE_BUTTON, 801, 4, 4, 19, 15, "", 0},
        {PF_CTL_PANEL, -1, 25, 3, 21, 17, "", 0},
        {PF_CTL_PICTURE_BUTTON, 802, 26, 4, 18, 13, "", 0},
        {PF_CTL_PANEL, -1, 3, 22, 102, 20, "", 0},
        {PF_CTL_TEXT, 500, 5, 23, 98, 9, "Click with the right button", PF_ALIGN_LEFT},
        {PF_CTL_TEXT, 501, 5, 32, 98, 9, "for information.", PF_ALIGN_CENTER},
        {PF_CTL_VLINE, -1, 50, 3, 2, 17, "", 0},
    },
};

// Set once the main window has been created; run_dialogs uses it as the owner of the dialog and
// the message box.
pf_window g_main = 0;

bool form_proc(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    switch (msg) {
    case PF_INITDIALOG:
        pf_set_item_text(dlg, 531, "/home/mayor/cities");
        for (const char* f : {"sample.cid", "harbour.cid", "capital.cid", "village.cid"}) pf_list_add(dlg, 501, f);
        for (const char* d : {"[..]", "[old]", "[backup]"}) pf_list_add(dlg, 502, d);
        pf_list_add(dlg, 500, "capital");
        pf_set_item_text(dlg, 500, "harbour");
        pf_list_select(dlg, 501, 1);
        pf_set_timer(dlg, 1, 100);
        return true;
    case PF_TIMER: {
        // An animation drawn by the game inside the panel, on the dialog's framebuffer.
        static int phase = 0;
        // The phase runs 0, 1, 2, 3 and back to 0. Being static, it carries on from where it
        // stopped when the dialog is opened again.
        phase = (phase + 1) % 4;
        pf_dc dc = pf_get_dc(dlg);
        // The panel's corners are converted from dialog units to pixels, then moved in by 3 pixels
        // on each side so that the drawing leaves the panel's border alone.
        pf_rect r{pf_du_x(152) + 3, pf_du_y(54) + 3, pf_du_x(186) - 3, pf_du_y(78) - 3};
        // Filling the whole area first wipes out the bar of the previous phase.
        pf_fill_rect(dc, r, pf_rgb(30, 60, 160));
        // The bar is a quarter of the width, rounded down: in an area 50 wide it is 12, and phase
        // 2 covers 24 to 36.
        int w = r.width() / 4;
        pf_fill_rect(dc, pf_rect{r.left + phase * w, r.top, r.left + phase * w + w, r.bottom}, pf_rgb(250, 200, 0));
        pf_release_dc(dlg, dc);
        return true;
    }
    case PF_COMMAND:
        if (word == PF_ID_OK || word == PF_ID_CANCEL) {
            // The timer is stopped while the dialog still exists. The number of the pressed button
            // is then handed on as the dialog's result.
            pf_kill_timer(dlg, 1);
            pf_end_dialog(dlg, int(word));
        }
        return true;
    }
    return false;
}

bool tools_proc(pf_window dlg, unsigned msg, uintptr_t word, intptr_t) {
    if (msg == PF_COMMAND && (word == 801 || word == 802)) {
        pf_set_item_text(dlg, 500, word == 801 ? "Non-paved road" : "Paving stones");
        return true;
    }
    return false;
}

// The message box comes up only after the modal dialog has been closed. The flush at the end makes
// the results appear at once even when the output goes to a file or pipe.
void run_dialogs() {
    int r = pf_dialog_box(DLG_FORM, g_main, form_proc);
    std::printf("dialog: %d\n", r);
    int a = pf_message_box(g_main, "You can't build here.\nThe block is not linked to the city.", "TerraCidadela",
                           PF_MB_OK | PF_MB_EXCLAMATION);
    std::printf("box: %d\n", a);
    std::fflush(stdout);
}

intptr_t main_proc(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    switch (msg) {
    case PF_PAINT: {
        pf_rect r;
        pf_dc dc = pf_begin_paint(w, &r);
        pf_rect c = pf_client_rect(w);
        // Each 40 pixel cell is filled from its second pixel on, so a one pixel grid of background
        // stays visible. The parity of column plus row picks the shade: cell 1, 0 is odd and gets
        // the darker green.
        for (int y = 0; y < c.bottom; y += 40)
            for (int x = 0; x < c.right; x += 40)
                pf_fill_rect(dc, pf_rect{x + 1, y + 1, x + 40, y + 40},
                             ((x / 40 + y / 40) % 2) ? pf_rgb(40, 140, 40) : pf_rgb(60, 170, 60));
        pf_end_paint(w, dc);
        return 0;
    }
    case PF_TIMER:
        if (word == 1) {
            // Stopped before the dialogs open, since messages keep being handled while a modal
            // dialog is up and the timer could otherwise open a second one.
            pf_kill_timer(w, 1);
            run_dialogs();
        }
        return 0;
    case PF_COMMAND:
        if (word == CMD_DIALOG) run_dialogs();
        // Destroying the window leads to PF_DESTROY, which posts the quit that ends the loop in
        // main.
        if (word == CMD_QUIT) pf_destroy_window(w);
        return 0;
    case PF_LBUTTONDOWN:
        std::printf("click %d,%d\n", pf_lo(lng), pf_hi(lng));
        std::fflush(stdout);
        return 0;
    case PF_DESTROY:
        pf_post_quit(0);
        return 0;
    }
    return pf_default_proc(w, msg, word, lng);
}

}  // namespace

int main(int argc, char** argv) {
    // The backend has to be in place before any window call; without a display the program ends
    // here with code 1.
    if (!qt_install(argc, argv)) {
        std::fprintf(stderr, "tc_gui_demo: no display\n");
        return 1;
    }
    if (argc > 1) pf_set_picture_dir(argv[1]);
    // The menu, the templates and the class are registered first because the calls below refer to
    // them by number or name.
    pf_register_menu(MENU_DEMO, k_menu);
    pf_register_dialog(DLG_FORM, &k_form);
    pf_register_dialog(DLG_TOOLS, &k_tools);
    pf_register_class(pf_class{"demo", main_proc, PF_CLASS_REDRAW_ON_RESIZE, 0, 0, PF_WHITE, MENU_DEMO});
    g_main = pf_create_window("demo", "Qt backend demo", PF_STYLE_OVERLAPPED, 0, 0, pf_screen_width(),
                              pf_screen_height(), 0);
    pf_append_menu_item(pf_get_menu(g_main), 404, "Year 1 - Popularity 50.0% - D$ 1000.00");
    // The status text was added to the menu of an existing window, so the bar is drawn again to
    // show it.
    pf_draw_menu_bar(g_main);
    pf_show_window(g_main, PF_SHOW_MAXIMIZED);
    pf_update_window(g_main);
    // Unlike the modal form, this one returns at once and lives on the message loop below.
    pf_create_dialog(DLG_TOOLS, g_main, tools_proc);
    // The modal dialog opens a moment after start.
    pf_set_timer(g_main, 1, 800);
    pf_msg m;
    // Runs until the quit message arrives; its code, 0 from main_proc, becomes the exit code of
    // the program.
    while (pf_get_message(&m)) {
        pf_translate_message(&m);
        pf_dispatch_message(&m);
    }
    return pf_quit_code();
}
