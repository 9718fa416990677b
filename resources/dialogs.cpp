// Dialog templates (positions in dialog units: two pixels each way).
#include "platform/dialog.h"
#include "platform/translate.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

// About box: the turning houses on the left, the title picture below, OK on the right.
const pf_dialog_template about_box{
    N_("About TerraCidadela 2.1 ..."), 0, 0, 290, 212, true,
    {
        {PF_CTL_PANEL, ID_ANIMATION_PANEL, 3, 16, 127, 102, nullptr, 0},
        {PF_CTL_TEXT, -1, 140, 24, 140, 10, "TerraCidadela 2.1", PF_ALIGN_CENTER},
        {PF_CTL_TEXT, -1, 140, 44, 140, 10, N_("Lay roads and power lines,"), PF_ALIGN_CENTER},
        {PF_CTL_TEXT, -1, 140, 56, 140, 10, N_("delimit lots, balance the budget"), PF_ALIGN_CENTER},
        {PF_CTL_TEXT, -1, 140, 68, 140, 10, N_("and win the next election!"), PF_ALIGN_CENTER},
        {PF_CTL_PANEL, ID_TITLE_PANEL, 3, 122, 219, 84, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TITLE_PICTURE, 5, 124, 215, 80, nullptr, 0},
        {PF_CTL_VLINE, ID_SEPARATOR, 230, 122, 2, 84, nullptr, 0},
        {PF_CTL_DEFAULT_BUTTON, ID_OK, 238, 188, 46, 16, N_("OK"), 0},
    }};

// The notice: animation, the read-me button, the redraw hint and the title picture.
const pf_dialog_template notice{
    N_("Important Informations!!!"), 0, 0, 293, 209, true,
    {
        {PF_CTL_PANEL, ID_ANIMATION_PANEL, 5, 5, 127, 102, nullptr, 0},
        {PF_CTL_TEXT, -1, 140, 10, 148, 10, N_("For further information read the"), PF_ALIGN_CENTER},
        {PF_CTL_BUTTON, ID_README, 169, 24, 90, 16, N_("Readme.1st file"), 0},
        {PF_CTL_PANEL, -1, 138, 52, 150, 44, nullptr, 0},
        {PF_CTL_TEXT, -1, 142, 56, 142, 10, N_("If you get problems with the"), PF_ALIGN_LEFT},
        {PF_CTL_TEXT, -1, 142, 68, 142, 10, N_("redrawing of your city, click the"), PF_ALIGN_LEFT},
        {PF_CTL_TEXT, -1, 142, 80, 142, 10, N_("info (year, cash,etc) menu item."), PF_ALIGN_LEFT},
        {PF_CTL_PANEL, ID_TITLE_PANEL, 3, 112, 219, 84, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TITLE_PICTURE, 5, 114, 215, 80, nullptr, 0},
        {PF_CTL_VLINE, ID_SEPARATOR, 230, 112, 2, 84, nullptr, 0},
        {PF_CTL_DEFAULT_BUTTON, ID_OK, 240, 186, 46, 16, N_("OK"), 0},
    }};

// The read-me window, where the desktop has no viewer: 660 by 460 pixels, eighty columns of
// the fixed-width font, and the Close button below.
const pf_dialog_template readme_window{
    "readme.1st", 0, 0, 330, 230, true,
    {
        {PF_CTL_TEXTBOX, ID_README_TEXT, 4, 4, 322, 198, nullptr, 0},
        {PF_CTL_HLINE, -1, 4, 206, 322, 2, nullptr, 0},
        {PF_CTL_DEFAULT_BUTTON, ID_OK, 137, 211, 56, 16, N_("Close"), 0},
    }};

}  // namespace

void resources_register_menus();
void resources_register_pointers();
void resources_register_tools_bar();
void resources_register_records();
void resources_register_file_dialogs();
void resources_register_year_dialogs();
void resources_register_info_dialog();
void resources_register_view_dialogs();

void resources_register() {
    resources_register_menus();
    resources_register_pointers();
    pf_register_dialog(DLG_ABOUT, &about_box);
    pf_register_dialog(DLG_NOTICE, &notice);
    pf_register_dialog(DLG_README, &readme_window);
    resources_register_tools_bar();
    resources_register_records();
    resources_register_file_dialogs();
    resources_register_year_dialogs();
    resources_register_info_dialog();
    resources_register_view_dialogs();
}
