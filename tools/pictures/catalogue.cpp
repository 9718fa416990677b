// The list of picture numbers that the game loads.
#include "pictures.h"

namespace pictures {

std::vector<int> all_picture_ids() {
    std::vector<int> ids;
    for (int id = 200; id <= 250; ++id)
        if (is_map_picture(id)) ids.push_back(id);
    ids.push_back(300);
    for (int id = 701; id <= 754; ++id) ids.push_back(id);
    for (int id = 815; id <= 832; ++id) ids.push_back(id);
    ids.push_back(1001);
    ids.push_back(1103);
    ids.push_back(1200);
    ids.push_back(1202);
    for (int id = 1801; id <= 1818; ++id) ids.push_back(id);
    ids.push_back(1903);
    return ids;
}

}  // namespace pictures
