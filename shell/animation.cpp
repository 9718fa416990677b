// The traffic and ship animation (cars and ship come with the map).
#include "shell/animation.h"

void animacao_tick() {}
