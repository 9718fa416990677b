// Sounds played by file name from the current directory, without waiting.
#pragma once

// Starts the sound (stopping any that plays); false when it cannot be played. While the sound
// switch is off nothing is played or started, and the call answers as if it had played.
bool pf_play_sound(const char* file);
void pf_stop_sound();

// The player's sound switch: on unless turned off. It outlives a change of backend.
void pf_set_sound_on(bool on);
bool pf_sound_on();
