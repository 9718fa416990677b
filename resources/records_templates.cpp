// Dialog templates of the top-ten list (603) and the name entry (605), in dialog units.
#include "platform/dialog.h"
#include "platform/translate.h"
#include "resources/ids.h"

namespace {

// The list: place, name and governed years of ten mayors, OK and "Clear" below.
// Client 152 x 139 units: 310 x 306 pixels with the frame.
pf_dialog_template top_ten() {
    pf_dialog_template t{N_("The Top Ten"), 0, 0, 152, 139, true, {}};
    t.controls.push_back({PF_CTL_TEXT, -1, 28, 6, 60, 10, N_("Name"), PF_ALIGN_LEFT});
    t.controls.push_back({PF_CTL_TEXT, -1, 84, 6, 60, 10, N_("Governed Years"), PF_ALIGN_RIGHT});
    t.controls.push_back({PF_CTL_PANEL, -1, 4, 17, 144, 104, nullptr, 0});
    static const char* const places[10] = {"1 -", "2 -", "3 -", "4 -", "5 -",
                                           "6 -", "7 -", "8 -", "9 -", "10 -"};
    for (int i = 0; i < 10; ++i) {
        int y = 20 + i * 10;
        t.controls.push_back({PF_CTL_TEXT, -1, 6, y, 18, 9, places[i], PF_ALIGN_RIGHT});
        t.controls.push_back({PF_CTL_TEXT, ID_TOP_FIRST_NAME + i, 28, y, 76, 9, "", PF_ALIGN_LEFT});
        t.controls.push_back({PF_CTL_TEXT, ID_TOP_FIRST_YEARS + i, 106, y, 38, 9, "", PF_ALIGN_RIGHT});
    }
    t.controls.push_back({PF_CTL_DEFAULT_BUTTON, ID_OK, 22, 123, 46, 14, N_("OK"), 0});
    t.controls.push_back({PF_CTL_BUTTON, ID_TOP_CLEAR, 84, 123, 46, 14, N_("Clear"), 0});
    return t;
}

// The name entry: two lines of congratulation, the trophy, the name and OK.
// Client 142 x 91 units: 290 x 210 pixels with the frame.
const pf_dialog_template name_entry{
    N_("Congratulations!!!"), 0, 0, 142, 91, true,
    {
        {PF_CTL_TEXT, -1, 4, 6, 134, 10, N_("You are on The Top Ten of the"), PF_ALIGN_CENTER},
        {PF_CTL_TEXT, -1, 4, 16, 134, 10, N_("most governing years mayor!"), PF_ALIGN_CENTER},
        {PF_CTL_PICTURE_BUTTON, ID_NAME_TROPHY, 6, 32, 34, 34, nullptr, 0},
        {PF_CTL_TEXT, -1, 48, 34, 88, 10, N_("Type your name:"), PF_ALIGN_LEFT},
        {PF_CTL_COMBO, ID_NAME_TEXT, 48, 46, 88, 14, "", 0},
        {PF_CTL_DEFAULT_BUTTON, ID_OK, 90, 72, 46, 14, N_("OK"), 0},
    }};

const pf_dialog_template top_ten_template = top_ten();

}  // namespace

void resources_register_records() {
    pf_register_dialog(DLG_TOP_TEN, &top_ten_template);
    pf_register_dialog(DLG_NAME, &name_entry);
}
