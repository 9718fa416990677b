// Rewriting a file safely: the new bytes go to a temporary file beside it, renamed over the
// old one only when every write succeeded, so a failure never leaves half a file.
#pragma once
#include <sys/types.h>
#include <string>

// Writes `bytes` to `path` with permissions `mode`; false (and the old file untouched) on failure.
bool regrava_arquivo(const std::string& path, const std::string& bytes, mode_t mode);
