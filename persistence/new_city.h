// A new city of 5, 10, 16, 20 or 40 blocks, the coastal option and the difficulty level.
#pragma once

// The five city sizes of the Game menu (CMD_CITY_5 to CMD_CITY_40).
void nova_cidade(int command);
// "Coastal City".
void opcao_costeira();
// The difficulty levels: "Beginner", "Standard", "Advanced".
void escolhe_nivel(int command);
