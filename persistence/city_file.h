// Loading and saving a city file, as the player asks for it: the save, the load, the messages
// that say why one could not be done, and what follows a city's arrival from a file. The
// file's layout is city_format.h.
#pragma once
#include <string>
#include "persistence/city_format.h"

// Called by the city file dialog with a full path: saves the city, or says why it could not.
void salva_var(const std::string& file);
// Called by the city file dialog with a full path: replaces the city by the file's and rebuilds
// the view, menus, walk and traffic; gravar = 2 on success. Failures are told to the player.
void load_var(const std::string& file);
