// The tools' pointer shapes (pictures 815 to 832) and their hot spots.
#include "platform/pointer.h"

void resources_register_pointers() {
    for (int id = 815; id <= 832; ++id) pf_register_pointer(id, 15, 15);
    pf_register_pointer(827, 0, 0);    // police department
    pf_register_pointer(829, 16, 15);  // nursery
    pf_register_pointer(830, 16, 15);  // city hall
    pf_register_pointer(831, 17, 15);  // port unit
    pf_register_pointer(832, 16, 15);  // bus depot
}
