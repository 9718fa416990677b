// Whether what the game wrote to its files lasts: a backend that keeps the files in memory first
// (the browser's) stores them now and says whether the storage took them.
#pragma once

// False when the files written so far could not be stored (a full quota): the copies stored
// before stay, and the files in memory go back to them. True at once on a desktop.
bool pf_files_lasting();
