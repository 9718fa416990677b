// Text formatted for the player: printf into a string as long as the values need, since a
// city file may bring any figure (no fixed buffer to overflow).
#pragma once
#include <string>

std::string texto_formatado(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
