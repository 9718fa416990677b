// Mouse pointer shapes: pictures with a hot spot, the system arrow and the hourglass.
#pragma once
#include "platform/types.h"

enum { PF_POINTER_ARROW = 1, PF_POINTER_HOURGLASS = 2 };

// A pointer resource is the picture of that number; its hot spot is registered here.
void pf_register_pointer(int resource, int hot_x, int hot_y);
pf_pointer pf_load_pointer(int resource);       // 0 when there is no such shape
pf_pointer pf_system_pointer(int which);        // shared: never destroyed
pf_pointer pf_set_pointer(pf_pointer p);        // returns the previous one
pf_pointer pf_current_pointer();
void pf_destroy_pointer(pf_pointer p);          // shared and system pointers are left alone
int pf_pointer_resource(pf_pointer p);          // the resource number, or -PF_POINTER_* for system ones
bool pf_pointer_hot_spot(pf_pointer p, int* x, int* y);
