// Dialog template of the city file dialog (607), in dialog units.
#include "platform/dialog.h"
#include "platform/translate.h"
#include "resources/ids.h"

namespace {

// The city name with OK and Cancel beside it, the path, then files and directories side by
// side. No caption: the dialog names itself "Save City" or "Load City".
// Client 190 x 105 units: 386 x 238 pixels with the frame.
const pf_dialog_template city_file{
    "", 0, 0, 190, 105, true,
    {
        {PF_CTL_TEXT, -1, 4, 4, 80, 9, N_("City Name"), PF_ALIGN_LEFT},
        {PF_CTL_COMBO, ID_FILE_NAME, 4, 13, 118, 14, "", 0},
        {PF_CTL_DEFAULT_BUTTON, ID_OK, 128, 13, 27, 14, N_("OK"), 0},
        {PF_CTL_BUTTON, ID_CANCEL, 158, 13, 28, 14, N_("Cancel"), 0},
        {PF_CTL_TEXT, -1, 4, 31, 24, 9, N_(" Path:"), PF_ALIGN_LEFT},
        {PF_CTL_TEXT, ID_FILE_PATH, 28, 31, 158, 9, "", PF_ALIGN_LEFT},
        {PF_CTL_TEXT, -1, 4, 42, 80, 9, N_(" Files"), PF_ALIGN_LEFT},
        {PF_CTL_LIST, ID_FILE_FILES, 4, 51, 118, 50, nullptr, PF_LIST_NOTIFY | PF_LIST_SORTED},
        {PF_CTL_TEXT, -1, 128, 42, 58, 9, N_(" Directories"), PF_ALIGN_LEFT},
        {PF_CTL_LIST, ID_FILE_DIRS, 128, 51, 58, 50, nullptr, PF_LIST_NOTIFY | PF_LIST_SORTED},
    }};

}  // namespace

void resources_register_file_dialogs() { pf_register_dialog(DLG_FILE, &city_file); }
