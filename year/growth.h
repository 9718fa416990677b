// Urban growth: the yearly re-rating of houses and shops, and the growth of the lots.
#pragma once

// The re-rating scan, run by the budget before the accounts.
void reavalia_construcoes();
// The growth scan, run by the budget after the accounts and the ageing.
void cresce_lotes();
