// Reading and writing PNG files through libpng, without timestamps.
#pragma once

#include <string>

#include "canvas.h"

namespace art {

// Writes RGB, or RGBA when the canvas has alpha. Returns false on failure.
bool write_png(const std::string &path, const Canvas &c);
// Reads any PNG into an RGBA canvas (alpha kept). Returns false on failure.
bool read_png(const std::string &path, Canvas &out);

}  // namespace art
