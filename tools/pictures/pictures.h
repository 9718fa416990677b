// The picture makers: each returns one finished picture of the game, by resource number.
#pragma once

#include <string>
#include <vector>

#include "../art/canvas.h"

namespace pictures {

// Map pictures 200 to 250 (tiles, entrance arrows, cars, ship, scroll pictures).
bool is_map_picture(int id);
art::Canvas map_picture(int id);

// Pointer shapes 815 to 832: 32x32, black and white with transparent surroundings.
art::Canvas pointer_shape(int id);

// Tool bar pictures 1801 to 1818.
art::Canvas toolbar_picture(int id);

// Animation frames 701 to 754: the building and the house turning round.
art::Canvas animation_frame(int id);

// Title 1200, election 1202, information 1103, name entry 1903, OK button 1001.
art::Canvas title_picture();
art::Canvas election_picture();
art::Canvas information_picture();
art::Canvas name_entry_picture();
art::Canvas ok_button_picture();

// The program icon drawn at any size (300 is 32x32).
art::Canvas program_icon(int size);
// The same icon as a scalable SVG document.
std::string program_icon_svg();

// Every picture number that the game loads, in ascending order.
std::vector<int> all_picture_ids();

}  // namespace pictures
