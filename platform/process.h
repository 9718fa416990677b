// Starting the desktop's viewer on a document (an argument list, never a shell line).
#pragma once
#include <string>

bool pf_open_document(const std::string& path);
