// Starting the desktop's viewer on a document (an argument list, never a shell line).
#pragma once
#include <string>

// False when no viewer could be started on it (none installed, or the file is not there).
bool pf_open_document(const std::string& path);
