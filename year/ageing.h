// Ageing of roads and buildings, and the mayor's popularity.
#pragma once

// The useful-life step, run by the budget after the accounts.
void envelhece();
// Popularity, computed when the budget dialog closes.
void calcula_popularidade();
