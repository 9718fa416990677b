// Dialog templates of the year: the budget (601), the election result (602) and the
// objectives (606), in dialog units (the frame adds 6 pixels across and 28 down).
#include "platform/dialog.h"
#include "platform/translate.h"
#include "resources/ids.h"

namespace {

// The accounts: eight labelled amounts in one panel, OK below a separator.
// Client 182 x 120 units: 370 x 268 pixels with the frame.
pf_dialog_template budget() {
    pf_dialog_template t{N_("Budget"), 0, 0, 182, 120, true, {}};
    t.controls.push_back({PF_CTL_PANEL, -1, 3, 3, 176, 94, nullptr, 0});
    struct linha {
        int id;
        const char* rotulo;
    };
    static const linha linhas[8] = {
        {ID_BUDGET_CASH_BEFORE, N_("Cash before:")},
        {ID_BUDGET_INTEREST, N_("Bank interest (10% per year):")},
        {ID_BUDGET_PAY_ROLL, N_("Pay roll:")},
        {ID_BUDGET_PUMPS, N_("Water pump maintenance:")},
        {ID_BUDGET_POWER, N_("Power bill:")},
        {ID_BUDGET_EXPENSES, N_("Education, security, health, etc... :")},
        {ID_BUDGET_TAXES, N_("Colected taxes:")},
        {ID_BUDGET_CASH_NOW, N_("Cash now:")},
    };
    for (int i = 0; i < 8; ++i) {
        int y = 7 + i * 11;
        t.controls.push_back({PF_CTL_TEXT, -1, 7, y, 122, 9, linhas[i].rotulo, PF_ALIGN_LEFT});
        t.controls.push_back({PF_CTL_TEXT, linhas[i].id, 130, y, 45, 9, "", PF_ALIGN_RIGHT});
    }
    t.controls.push_back({PF_CTL_HLINE, -1, 3, 100, 176, 2, nullptr, 0});
    t.controls.push_back({PF_CTL_DEFAULT_BUTTON, ID_OK, 68, 104, 46, 14, N_("OK"), 0});
    return t;
}

// The election: who wants the mayor, the city's picture, the growth of the mandate, OK at
// the right. The caption is the outcome, set when it opens.
// Client 277 x 210 units: 560 x 448 pixels with the frame.
const pf_dialog_template result{
    "", 0, 0, 277, 210, true,
    {
        {PF_CTL_PANEL, -1, 4, 4, 269, 15, nullptr, 0},
        {PF_CTL_TEXT, ID_RESULT_TEXT, 6, 7, 265, 10, "", PF_ALIGN_CENTER},
        {PF_CTL_PICTURE_BUTTON, ID_RESULT_PICTURE, 18, 23, 240, 100, nullptr, 0},
        {PF_CTL_PANEL, -1, 4, 127, 269, 52, nullptr, 0},
        {PF_CTL_TEXT, -1, 8, 131, 261, 10, N_("Growth in your government:"), PF_ALIGN_LEFT},
        {PF_CTL_TEXT, ID_RESULT_GROWTH_1, 8, 147, 261, 10, "", PF_ALIGN_CENTER},
        {PF_CTL_TEXT, ID_RESULT_GROWTH_2, 8, 162, 261, 10, "", PF_ALIGN_CENTER},
        {PF_CTL_DEFAULT_BUTTON, ID_OK, 225, 187, 46, 16, N_("OK"), 0},
    }};

// The objectives: the population and the cash to beat, OK below a separator.
// Client 119 x 74 units: 244 x 176 pixels with the frame.
const pf_dialog_template objectives{
    N_("Objectives"), 0, 0, 119, 74, true,
    {
        {PF_CTL_TEXT, -1, 4, 4, 111, 9, N_("Look what you have to increase"), PF_ALIGN_CENTER},
        {PF_CTL_TEXT, -1, 4, 13, 111, 9, N_("to be re-elected"), PF_ALIGN_CENTER},
        {PF_CTL_PANEL, -1, 4, 25, 111, 27, nullptr, 0},
        {PF_CTL_TEXT, -1, 8, 29, 46, 9, N_("Population:"), PF_ALIGN_LEFT},
        {PF_CTL_TEXT, ID_OBJECTIVE_POPULATION, 54, 29, 57, 9, "", PF_ALIGN_RIGHT},
        {PF_CTL_TEXT, -1, 8, 40, 46, 9, N_("Cash:"), PF_ALIGN_LEFT},
        {PF_CTL_TEXT, ID_OBJECTIVE_CASH, 54, 40, 57, 9, "", PF_ALIGN_RIGHT},
        {PF_CTL_HLINE, -1, 4, 55, 111, 2, nullptr, 0},
        {PF_CTL_DEFAULT_BUTTON, ID_OK, 36, 59, 46, 13, N_("OK"), 0},
    }};

const pf_dialog_template budget_template = budget();

}  // namespace

void resources_register_year_dialogs() {
    pf_register_dialog(DLG_BUDGET, &budget_template);
    pf_register_dialog(DLG_RESULT, &result);
    pf_register_dialog(DLG_OBJECTIVES, &objectives);
}
