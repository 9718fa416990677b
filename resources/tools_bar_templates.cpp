// Dialog template 608, the tool bar: two rows of nine picture buttons over two lines of text.
#include "platform/dialog.h"
#include "platform/translate.h"
#include "resources/ids.h"

namespace {

// Each button shows picture (its id + 1000) inside a shaded panel of its own; the first row
// holds the roads, power lines, port, paving and lots, the second the buildings and demolition.
const pf_dialog_template tools_bar{
    N_("Tools Bar"), 4, 13, 203, 64, false,
    {
        {PF_CTL_PANEL, -1, 3, 3, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_ROAD, 4, 4, 19, 15, nullptr, 0},
        {PF_CTL_PANEL, -1, 25, 3, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_PAVING, 26, 4, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 47, 3, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_ASPHALT, 48, 4, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 69, 3, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_POWER, 70, 4, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 91, 3, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_PORT, 92, 4, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 113, 3, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_REMOVE_PAVING, 114, 4, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 135, 3, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_PUT_PAVING, 136, 4, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 157, 3, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_RESIDENTIAL, 158, 4, 19, 15, nullptr, 0},
        {PF_CTL_PANEL, -1, 179, 3, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_COMMERCIAL, 180, 4, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 3, 22, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_PUMP, 4, 23, 19, 15, nullptr, 0},
        {PF_CTL_PANEL, -1, 25, 22, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_PARK, 26, 23, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 47, 22, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_SCHOOL, 48, 23, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 69, 22, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_CITY_HALL, 70, 23, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 91, 22, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_NURSERY, 92, 23, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 113, 22, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_POLICE, 114, 23, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 135, 22, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_BUS, 136, 23, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 157, 22, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_HOSPITAL, 158, 23, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 179, 22, 21, 17, nullptr, 0},
        {PF_CTL_PICTURE_BUTTON, ID_TOOL_DEMOLISH, 180, 23, 18, 13, nullptr, 0},
        {PF_CTL_PANEL, -1, 3, 42, 197, 20, nullptr, 0},
        {PF_CTL_TEXT, ID_TOOL_NAME, 5, 43, 188, 9, N_("Click with the right button for getting information about"), PF_ALIGN_LEFT},
        {PF_CTL_TEXT, ID_TOOL_PRICE, 5, 52, 193, 9, N_("anything in your city."), PF_ALIGN_LEFT},
    }};

}  // namespace

// The template is passed by address and lives as long as the program. Its grid has a step of 22
// units across and 19 down: the panel of column c, from 0, starts at x = 3 + 22c, and its button
// one unit further right and down. The fourth column thus has its panel at 69 and its button at
// 70. The ninth panel ends at 179 + 21 = 200, level with the text panel (3 + 197), which leaves 3
// of the 203 units as margin; a tenth column needs a wider bar. The two text controls start with
// one hint split over both lines.
void resources_register_tools_bar() { pf_register_dialog(DLG_TOOLS_BAR, &tools_bar); }
