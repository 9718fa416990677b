// The tools' pointer shapes (pictures 815 to 832) and their hot spots.
#include "platform/pointer.h"
#include "resources/ids.h"

void resources_register_pointers() {
    for (int id = PTR_FIRST; id <= PTR_LAST; ++id) pf_register_pointer(id, 15, 15);
    pf_register_pointer(PTR_POLICE, 0, 0);
    pf_register_pointer(PTR_NURSERY, 16, 15);
    pf_register_pointer(PTR_CITY_HALL, 16, 15);
    pf_register_pointer(PTR_PORT, 17, 15);
    pf_register_pointer(PTR_BUS, 16, 15);
}
