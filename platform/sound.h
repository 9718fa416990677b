// Sounds played by file name from the current directory, without waiting.
#pragma once

// Starts the sound (stopping any that plays); false when it cannot be played.
bool pf_play_sound(const char* file);
void pf_stop_sound();
