// What follows the arrival of a city: a new one, a loaded city file or the sample city.
#pragma once

enum class chegada {
    nova,        // a new city: no roads yet, the status line at zero
    carregada,   // a city file the player loaded
    exemplo,     // the sample city at the first start: shown whole, the menus left as they are
};

// Called once the city's state is in place: the view of its size (a 40x40 city by quarters
// with the scroll window, a loaded one from the top-left quarter, a new one keeping the
// quarter an open scroll window shows; any other size and the sample whole), the block size,
// the status line, the menus of a city in play, the whole map redrawn, the ship at its start,
// the walk and the traffic (a new city has no roads to walk), and the tool bar.
void cidade_chegou(chegada modo);

// The commands of a city in play (the tools, save, objectives, pass the year, ...): enabled
// with "Scroll Bar" grayed when a city arrives, grayed with "Tools Bar" when its game is lost.
// From then on the city is in play, or no longer.
void comandos_da_cidade(bool em_jogo);
// True while a city is being played: a new or loaded one, not the sample on show, not after
// a lost election (the player could save it now).
bool cidade_em_jogo();
// What another module does at each arrival of a new or loaded city, before the rest (the
// top-ten list takes the bar of the city's size); told once by the shell as the main window
// is made, and telling the same one again changes nothing.
void segue_chegadas(void (*seguidor)());
