// Menu 10 and accelerator table 11.
#include "platform/menu.h"
#include "platform/translate.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {
// Rows with G start grayed: Save city, Objectives, Continue the last city, Pass an year and every
// command under Tools. They stay so until other code enables them by command number.
constexpr unsigned G = PF_ITEM_GRAYED;
// Rows with C start checked: Standard among the three levels, Plain map among the maps, and Sound.
// A change of one of these defaults has to agree with the state the game itself starts in.
constexpr unsigned C = PF_ITEM_CHECKED;

// The nesting is flat and rests on row order: a PF_MENU_POPUP row opens a popup, the rows after it
// belong to it, and PF_MENU_END closes it. Pass an year stands between two popups, so it is an
// item of the bar itself. PF_MENU_LAST ends the whole table. The text after a tab only shows a
// key; the CTRL keys work through main_accelerators, so a changed key must be changed in both
// tables.
const pf_menu_entry main_menu[] = {
    {PF_MENU_POPUP, 0, N_("&Game"), 0},
    {PF_MENU_ITEM, CMD_CITY_40, N_("&40x40"), 0},
    {PF_MENU_ITEM, CMD_CITY_20, N_("&20x20"), 0},
    {PF_MENU_ITEM, CMD_CITY_16, N_("1&6x16"), 0},
    {PF_MENU_ITEM, CMD_CITY_10, N_("&10x10"), 0},
    {PF_MENU_ITEM, CMD_CITY_5, N_("&5x5"), 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_COASTAL, N_("&Coastal City"), 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_BEGINNER, N_("&Beginner"), 0},
    {PF_MENU_ITEM, CMD_STANDARD, N_("Stan&dard"), C},
    {PF_MENU_ITEM, CMD_ADVANCED, N_("Ad&vanced"), 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_SAVE, N_("&Save city\tCTRL+S"), G},
    {PF_MENU_ITEM, CMD_LOAD, N_("&Load city\tCTRL+L"), 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_OBJECTIVES, N_("&Objectives\tCTRL+O"), G},
    {PF_MENU_ITEM, CMD_TOP_TEN, N_("&The Top Ten"), 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_IMPORTANT, N_("&Important Informations!!!"), 0},
    {PF_MENU_ITEM, CMD_ABOUT, N_("&About TerraCidadela 2.0 ..."), 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_EXIT, N_("E&xit"), 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_CONTINUE, N_("Continue the &last city"), G},
    {PF_MENU_ITEM, CMD_SOUND, N_("&Sound"), C},
    {PF_MENU_END, 0, nullptr, 0},
    {PF_MENU_POPUP, 0, N_("&Tools"), 0},
    {PF_MENU_ITEM, CMD_ROAD, N_("&Non-paved road (1st.=D$50, others D$10)"), G},
    {PF_MENU_ITEM, CMD_PAVING, N_("Road with &paving stones (1st.=D$60, over an already built road=D$10, others=D$20)"), G},
    {PF_MENU_ITEM, CMD_ASPHALT, N_("&Asphalt (1st.=D$80, over an already built road=D$30, others D$40)"), G},
    {PF_MENU_ITEM, CMD_PORT, N_("&Port U&nit (D$400)"), G},
    {PF_MENU_ITEM, CMD_REMOVE_PAVING, N_("&Remove paving stones (D$1)"), G},
    {PF_MENU_ITEM, CMD_PUT_PAVING, N_("Put pa&ving stones (D$5)"), G},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_PUMP, N_("&Water pump (D$20)"), G},
    {PF_MENU_ITEM, CMD_PARK, N_("Par&k (D$50)"), G},
    {PF_MENU_ITEM, CMD_SCHOOL, N_("S&chool (D$200)"), G},
    {PF_MENU_ITEM, CMD_CITY_HALL, N_("City &Hall (D$250)"), G},
    {PF_MENU_ITEM, CMD_NURSERY, N_("Nurser&y (D$100)"), G},
    {PF_MENU_ITEM, CMD_POLICE, N_("Police &Department (D$350)"), G},
    {PF_MENU_ITEM, CMD_BUS, N_("Bus Depo&t (D$150)"), G},
    {PF_MENU_ITEM, CMD_HOSPITAL, N_("H&ospital (D$500)"), G},
    {PF_MENU_ITEM, CMD_POWER, N_("Power &Lines (D$3)"), G},
    {PF_MENU_ITEM, CMD_DEMOLISH, N_("D&emolish and clean (buildings=D$10, others D$5)"), G},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_RESIDENTIAL, N_("Del&imit residential area"), G},
    {PF_MENU_ITEM, CMD_COMMERCIAL, N_("Delimit co&mmercial area"), G},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_TOOLS_BAR, N_("Tools &Bar"), G},
    {PF_MENU_ITEM, CMD_SCROLL_BAR, N_("&Scroll Bar"), G},
    {PF_MENU_END, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_PASS_YEAR, N_("&Pass an year"), G},
    {PF_MENU_POPUP, 0, N_("&View"), 0},
    {PF_MENU_ITEM, CMD_VIEW_PLAIN, N_("&Plain map\tF7 next map"), C},
    {PF_MENU_ITEM, CMD_VIEW_LINKED, N_("&Linked to the entrance"), 0},
    {PF_MENU_ITEM, CMD_VIEW_POWER, N_("P&ower"), 0},
    {PF_MENU_ITEM, CMD_VIEW_TAXES, N_("&Taxes"), 0},
    {PF_MENU_ITEM, CMD_VIEW_LIFE, N_("&Years of life left"), 0},
    {PF_MENU_ITEM, CMD_VIEW_FLOORS, N_("&Floors"), 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_GRAPHS, N_("&Graphs"), 0},
    {PF_MENU_ITEM, CMD_CITY_REPORT, N_("City &report"), 0},
    {PF_MENU_END, 0, nullptr, 0},
    {PF_MENU_LAST, 0, nullptr, 0},
};

// Each key carries the same command number as its menu row, so CTRL+S and Save city both arrive as
// CMD_SAVE. The row of zeros marks the end, and new keys go before it.
const pf_accel_entry main_accelerators[] = {
    {'S', PF_MOD_CTRL, CMD_SAVE},
    {'O', PF_MOD_CTRL, CMD_OBJECTIVES},
    {'L', PF_MOD_CTRL, CMD_LOAD},
    {0, 0, 0},
};
}  // namespace

void resources_register_menus() {
    // Only the address is handed over, without a count, so the closing row is the one sign of
    // where the table stops. The tables have static storage, so the addresses stay valid while the
    // program runs.
    pf_register_menu(MENU_MAIN, main_menu);
    pf_register_accelerators(ACCEL_MAIN, main_accelerators);
}
