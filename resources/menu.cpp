// Menu 10 and accelerator table 11.
#include "platform/menu.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {
constexpr unsigned G = PF_ITEM_GRAYED;
constexpr unsigned C = PF_ITEM_CHECKED;

const pf_menu_entry main_menu[] = {
    {PF_MENU_POPUP, 0, "&Game", 0},
    {PF_MENU_ITEM, CMD_CITY_40, "&40x40", 0},
    {PF_MENU_ITEM, CMD_CITY_20, "&20x20", 0},
    {PF_MENU_ITEM, CMD_CITY_16, "1&6x16", 0},
    {PF_MENU_ITEM, CMD_CITY_10, "&10x10", 0},
    {PF_MENU_ITEM, CMD_CITY_5, "&5x5", 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_COASTAL, "&Coastal City", 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_BEGINNER, "&Beginner", 0},
    {PF_MENU_ITEM, CMD_STANDARD, "Stan&dard", C},
    {PF_MENU_ITEM, CMD_ADVANCED, "Ad&vanced", 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_SAVE, "&Save city\tCTRL+S", G},
    {PF_MENU_ITEM, CMD_LOAD, "&Load city\tCTRL+L", 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_OBJECTIVES, "&Objectives\tCTRL+O", G},
    {PF_MENU_ITEM, CMD_TOP_TEN, "&The Top Ten", 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_IMPORTANT, "&Important Informations!!!", 0},
    {PF_MENU_ITEM, CMD_ABOUT, "&About TerraCidadela 2.0 ...", 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_EXIT, "E&xit", 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_CONTINUE, "Continue the &last city", G},
    {PF_MENU_ITEM, CMD_SOUND, "&Sound", C},
    {PF_MENU_END, 0, nullptr, 0},
    {PF_MENU_POPUP, 0, "&Tools", 0},
    {PF_MENU_ITEM, CMD_ROAD, "&Non-paved road (1st.=D$50, others D$10)", G},
    {PF_MENU_ITEM, CMD_PAVING, "Road with &paving stones (1st.=D$60, over an already built road=D$10, others=D$20)", G},
    {PF_MENU_ITEM, CMD_ASPHALT, "&Asphalt (1st.=D$80, over an already built road=D$30, others D$40)", G},
    {PF_MENU_ITEM, CMD_PORT, "&Port U&nit (D$400)", G},
    {PF_MENU_ITEM, CMD_REMOVE_PAVING, "&Remove paving stones (D$1)", G},
    {PF_MENU_ITEM, CMD_PUT_PAVING, "Put pa&ving stones (D$5)", G},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_PUMP, "&Water pump (D$20)", G},
    {PF_MENU_ITEM, CMD_PARK, "Par&k (D$50)", G},
    {PF_MENU_ITEM, CMD_SCHOOL, "S&chool (D$200)", G},
    {PF_MENU_ITEM, CMD_CITY_HALL, "City &Hall (D$250)", G},
    {PF_MENU_ITEM, CMD_NURSERY, "Nurser&y (D$100)", G},
    {PF_MENU_ITEM, CMD_POLICE, "Police &Department (D$350)", G},
    {PF_MENU_ITEM, CMD_BUS, "Bus Depo&t (D$150)", G},
    {PF_MENU_ITEM, CMD_HOSPITAL, "H&ospital (D$500)", G},
    {PF_MENU_ITEM, CMD_POWER, "Power &Lines (D$3)", G},
    {PF_MENU_ITEM, CMD_DEMOLISH, "D&emolish and clean (buildings=D$10, others D$5)", G},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_RESIDENTIAL, "Del&imit residential area", G},
    {PF_MENU_ITEM, CMD_COMMERCIAL, "Delimit co&mmercial area", G},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_TOOLS_BAR, "Tools &Bar", G},
    {PF_MENU_ITEM, CMD_SCROLL_BAR, "&Scroll Bar", G},
    {PF_MENU_END, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_PASS_YEAR, "&Pass an year", G},
    {PF_MENU_POPUP, 0, "&View", 0},
    {PF_MENU_ITEM, CMD_VIEW_PLAIN, "&Plain map\tF7 next map", C},
    {PF_MENU_ITEM, CMD_VIEW_LINKED, "&Linked to the entrance", 0},
    {PF_MENU_ITEM, CMD_VIEW_POWER, "P&ower", 0},
    {PF_MENU_ITEM, CMD_VIEW_TAXES, "&Taxes", 0},
    {PF_MENU_ITEM, CMD_VIEW_LIFE, "&Years of life left", 0},
    {PF_MENU_ITEM, CMD_VIEW_FLOORS, "&Floors", 0},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_GRAPHS, "&Graphs", 0},
    {PF_MENU_ITEM, CMD_CITY_REPORT, "City &report", 0},
    {PF_MENU_END, 0, nullptr, 0},
    {PF_MENU_LAST, 0, nullptr, 0},
};

const pf_accel_entry main_accelerators[] = {
    {'S', PF_MOD_CTRL, CMD_SAVE},
    {'O', PF_MOD_CTRL, CMD_OBJECTIVES},
    {'L', PF_MOD_CTRL, CMD_LOAD},
    {0, 0, 0},
};
}  // namespace

void resources_register_menus() {
    pf_register_menu(MENU_MAIN, main_menu);
    pf_register_accelerators(ACCEL_MAIN, main_accelerators);
}
