// The traffic and ship animation run by timer 1 of the main window.
#pragma once

// One tick of timer 1.
void animacao_tick();
