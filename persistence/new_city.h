// A new city of 5, 10, 16, 20 or 40 blocks, the coastal option and the difficulty level.
#pragma once

// Commands 400, 412, 413, 414 and 436.
void nova_cidade(int command);
// Command 433.
void opcao_costeira();
// Commands 438, 439 and 440.
void escolhe_nivel(int command);
