// Dialog templates of the View menu: the graphs window (611) and the city report (612), in
// dialog units (the frame adds 6 pixels across and 28 down).
#include "platform/dialog.h"
#include "platform/translate.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

// The switch of the three graphs above the panel the window draws the graph in, its status
// line and Close. Modeless, at the top-left of the main window's client area.
// Client 220 x 150 units: 440 x 300 pixels.
const pf_dialog_template graphs{
    N_("Graphs"), 8, 8, 220, 150, false,
    {
        {PF_CTL_BUTTON, ID_GRAPH_POPULATION, 4, 4, 68, 14, N_("&Population"), 0},
        {PF_CTL_BUTTON, ID_GRAPH_CASH, 76, 4, 68, 14, N_("&Cash"), 0},
        {PF_CTL_BUTTON, ID_GRAPH_POPULARITY, 148, 4, 68, 14, N_("Popula&rity"), 0},
        {PF_CTL_PANEL, ID_GRAPH_PANEL, 4, 22, 212, 104, nullptr, 0},
        {PF_CTL_TEXT, ID_GRAPH_STATUS, 4, 131, 160, 9, "", PF_ALIGN_LEFT},
        {PF_CTL_DEFAULT_BUTTON, ID_OK, 170, 130, 46, 14, N_("Close"), 0},
    }};

// The report: its lines one under the other, OK below.
pf_dialog_template report() {
    pf_dialog_template t{N_("City report"), 0, 0, 230, 26 + REPORT_LINES * 9, true, {}};
    for (int i = 0; i < REPORT_LINES; ++i)
        t.controls.push_back({PF_CTL_TEXT, ID_REPORT_FIRST_LINE + i, 6, 4 + i * 9, 218, 9, "", PF_ALIGN_LEFT});
    t.controls.push_back({PF_CTL_DEFAULT_BUTTON, ID_OK, 92, 8 + REPORT_LINES * 9, 46, 14, N_("OK"), 0});
    return t;
}

const pf_dialog_template report_template = report();

}  // namespace

void resources_register_view_dialogs() {
    pf_register_dialog(DLG_GRAPHS, &graphs);
    pf_register_dialog(DLG_REPORT, &report_template);
}
