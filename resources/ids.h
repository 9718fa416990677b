// Command, dialog, control, picture and pointer numbers of the game's resources: the one place
// that gives them their numbers; everything else uses the names.
#pragma once

// Menu 10 commands.
enum {
    CMD_CITY_20 = 400, CMD_ROAD = 401, CMD_PAVING = 402, CMD_ASPHALT = 403, CMD_STATUS = 404,
    CMD_PASS_YEAR = 405, CMD_RESIDENTIAL = 406, CMD_PUMP = 407, CMD_POWER = 408,
    CMD_REMOVE_PAVING = 409, CMD_PUT_PAVING = 410, CMD_DEMOLISH = 411, CMD_CITY_10 = 412,
    CMD_CITY_16 = 413, CMD_CITY_5 = 414, CMD_NOTHING_415 = 415, CMD_ABOUT = 416, CMD_TOP_TEN = 417,
    CMD_EXIT = 418, CMD_NOTHING_419 = 419, CMD_NOTHING_420 = 420, CMD_COMMERCIAL = 421,
    CMD_SCHOOL = 422, CMD_OBJECTIVES = 423, CMD_PARK = 424, CMD_POLICE = 425, CMD_HOSPITAL = 426,
    CMD_SAVE = 427, CMD_LOAD = 428, CMD_TOOLS_BAR = 429, CMD_IMPORTANT = 430, CMD_NURSERY = 431,
    CMD_CITY_HALL = 432, CMD_COASTAL = 433, CMD_PORT = 434, CMD_BUS = 435, CMD_CITY_40 = 436,
    CMD_SCROLL_BAR = 437, CMD_BEGINNER = 438, CMD_STANDARD = 439, CMD_ADVANCED = 440,
    CMD_CONTINUE = 441,
    CMD_SOUND = 442,   // the player's sound switch, after the game's own items
    // The View popup: the data maps (plain first, in the order the cycling key takes them), the
    // graphs and the city report.
    CMD_VIEW_PLAIN = 443, CMD_VIEW_LINKED = 444, CMD_VIEW_POWER = 445, CMD_VIEW_TAXES = 446,
    CMD_VIEW_LIFE = 447, CMD_VIEW_FLOORS = 448, CMD_GRAPHS = 449, CMD_CITY_REPORT = 450,
};
// A new command takes the next free number; the main window's dispatch (shell/main_window.cpp)
// gives it its row, or the test of the menu bar fails.

enum { MENU_MAIN = 10, ACCEL_MAIN = 11, ICON_MAIN = 300 };

// Dialog templates.
enum {
    DLG_INFO = 600, DLG_BUDGET = 601, DLG_RESULT = 602, DLG_TOP_TEN = 603, DLG_ABOUT = 604,
    DLG_NAME = 605, DLG_OBJECTIVES = 606, DLG_FILE = 607, DLG_TOOLS_BAR = 608, DLG_NOTICE = 609,
    DLG_README = 610,   // the game's own read-me window, when no viewer can be started
    DLG_GRAPHS = 611, DLG_REPORT = 612,
};

// Every dialog: OK and Cancel (also Escape and the frame's close).
enum { ID_OK = 1, ID_CANCEL = 2 };

// Controls shared by the about box (604) and the notice (609).
enum {
    ID_ANIMATION_PANEL = 102, ID_TITLE_PANEL = 103, ID_SEPARATOR = 104, ID_TITLE_PICTURE = 200,
    ID_README = 537,
};

// The read-me window (610): its read-only text.
enum { ID_README_TEXT = 540 };

// Controls of the block information (600): the four lines, top to bottom, their panel, the
// dividing line and the panel of the picture area.
enum {
    ID_INFO_LINE_1 = 500, ID_INFO_LINE_2 = 501, ID_INFO_LINE_3 = 502, ID_INFO_LINE_4 = 508,
    ID_INFO_LINES_PANEL = 101, ID_INFO_SEPARATOR = 102, ID_INFO_PICTURE_PANEL = 103,
};

// Controls of the budget (601): the amounts of its eight lines.
enum {
    ID_BUDGET_INTEREST = 503, ID_BUDGET_PAY_ROLL = 504, ID_BUDGET_PUMPS = 505, ID_BUDGET_POWER = 506,
    ID_BUDGET_EXPENSES = 507, ID_BUDGET_TAXES = 508, ID_BUDGET_CASH_BEFORE = 509, ID_BUDGET_CASH_NOW = 510,
};

// Controls of the election result (602): who wants the mayor, the picture, the two lines of growth.
enum { ID_RESULT_TEXT = 500, ID_RESULT_GROWTH_1 = 501, ID_RESULT_GROWTH_2 = 502, ID_RESULT_PICTURE = 202 };

// Controls of the top-ten list (603): ten names from the first, ten governed years, "Clear".
enum { ID_TOP_FIRST_NAME = 511, ID_TOP_FIRST_YEARS = 521, ID_TOP_CLEAR = 700 };

// Controls of the name entry (605): the name typed and the trophy.
enum { ID_NAME_TEXT = 500, ID_NAME_TROPHY = 903 };

// Controls of the objectives (606): the population and the cash to beat.
enum { ID_OBJECTIVE_POPULATION = 500, ID_OBJECTIVE_CASH = 501 };

// Controls of the graphs window (611): the switch of its three panels, the panel it draws the
// graph in, and its status line.
enum {
    ID_GRAPH_POPULATION = 541, ID_GRAPH_CASH = 542, ID_GRAPH_POPULARITY = 543, ID_GRAPH_PANEL = 544,
    ID_GRAPH_STATUS = 545,
};

// Controls of the city report (612): its lines, from the first.
enum { ID_REPORT_FIRST_LINE = 550, REPORT_LINES = 24 };

// Controls of the city file dialog (607).
enum {
    ID_FILE_NAME = 500,    // combo box: the city name, its list the names used so far
    ID_FILE_FILES = 501,   // files of the current directory matching the pattern
    ID_FILE_DIRS = 502,    // its sub-directories, "[name]", the parent "[..]"
    ID_FILE_PATH = 531,    // the current directory
};

// Controls of the tool bar (608): a picture button per tool (its picture is its number plus
// 1000), and the two lines naming the selected tool and its price.
enum {
    ID_TOOL_ROAD = 801, ID_TOOL_PAVING = 802, ID_TOOL_REMOVE_PAVING = 803, ID_TOOL_PUT_PAVING = 804,
    ID_TOOL_ASPHALT = 805, ID_TOOL_PUMP = 806, ID_TOOL_SCHOOL = 807, ID_TOOL_POLICE = 808,
    ID_TOOL_HOSPITAL = 809, ID_TOOL_PARK = 810, ID_TOOL_POWER = 811, ID_TOOL_DEMOLISH = 812,
    ID_TOOL_RESIDENTIAL = 813, ID_TOOL_COMMERCIAL = 814, ID_TOOL_NURSERY = 815, ID_TOOL_CITY_HALL = 816,
    ID_TOOL_PORT = 817, ID_TOOL_BUS = 818,
    ID_TOOL_NAME = 500, ID_TOOL_PRICE = 501,
};

// Pointer shapes of the tools.
enum {
    PTR_ROAD = 815, PTR_PAVING = 816, PTR_ASPHALT = 817, PTR_PUMP = 818, PTR_RESIDENTIAL = 819,
    PTR_DEMOLISH = 820, PTR_POWER = 821, PTR_REMOVE_PAVING = 822, PTR_PUT_PAVING = 823,
    PTR_COMMERCIAL = 824, PTR_SCHOOL = 825, PTR_PARK = 826, PTR_POLICE = 827, PTR_HOSPITAL = 828,
    PTR_NURSERY = 829, PTR_CITY_HALL = 830, PTR_PORT = 831, PTR_BUS = 832,
    PTR_FIRST = PTR_ROAD, PTR_LAST = PTR_BUS,
};

// Pictures the code loads by number (the tile pictures are the catalogue's data).
enum {
    PIC_ARROW_SOUTH = 231, PIC_ARROW_EAST = 232, PIC_CAR_WE = 233, PIC_CAR_NS = 234, PIC_SHIP = 244,
    PIC_SCROLL_FIRST = 247,   // 247 to 250: the quarter shown, top-left to bottom-right
    PIC_FRAME_FIRST = 701, PIC_FRAME_LAST = 754, PIC_INFO = 1103, PIC_TITLE = 1200,
};
