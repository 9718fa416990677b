// The city file dialog: saving and loading "*.cid" files with directory browsing.
#pragma once

// Commands 427 "Save city" and 428 "Load city".
void salva_cidade();
void carrega_cidade();
