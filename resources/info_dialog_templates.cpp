// Dialog template 600, "Information": the picture area, four lines of text about the clicked
// block in a panel below it, a dividing line and the OK button on the right.
#include "platform/dialog.h"
#include "platform/translate.h"
#include "resources/ids.h"

namespace {

// Client 257 x 181 units: 514 x 362 pixels, 520 x 390 with the frame. The dialog draws the
// decorative picture inside the picture panel itself; the OK button shows picture 1001. The lines and
// their panel reach as far right as the picture's panel, so that the longest line ("Expenses
// with the pay roll: D$60.00 per police department") fits in the desktop's dialog font.
const pf_dialog_template information{
    N_("Information"), 0, 0, 257, 181, true,
    {
        {PF_CTL_TEXT, ID_INFO_LINE_1, 25, 141, 188, 8, "", PF_ALIGN_LEFT},
        {PF_CTL_TEXT, ID_INFO_LINE_2, 25, 150, 188, 8, "", PF_ALIGN_LEFT},
        {PF_CTL_TEXT, ID_INFO_LINE_3, 25, 159, 188, 8, "", PF_ALIGN_LEFT},
        {PF_CTL_TEXT, ID_INFO_LINE_4, 25, 168, 188, 8, "", PF_ALIGN_LEFT},
        {PF_CTL_PANEL, ID_INFO_LINES_PANEL, 23, 139, 192, 40, nullptr, 0},
        {PF_CTL_PANEL, ID_INFO_PICTURE_PANEL, 3, 3, 212, 134, nullptr, 0},
        {PF_CTL_VLINE, ID_INFO_SEPARATOR, 218, -1, 1, 184, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_OK, 222, 81, 32, 20, nullptr, 0},
    }};

}  // namespace

void resources_register_info_dialog() { pf_register_dialog(DLG_INFO, &information); }
