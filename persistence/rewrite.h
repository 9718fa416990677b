// Rewriting a file safely: the new bytes go to a temporary file beside it, renamed over the
// old one only when every write succeeded, so a failure never leaves half a file.
#pragma once
#include <sys/types.h>
#include <string>

// Writes `bytes` to `path` with permissions `mode`; false (and the old file untouched) on failure.
bool regrava_arquivo(const std::string& path, const std::string& bytes, mode_t mode);
// Rewrites `file` as a plain rewrite would, only safely: a link is written through (the link
// itself stays), an existing file keeps its permissions and is replaced only when it is a
// regular file the player may write; a missing one is made (permissions from the umask) only
// when `cria`. False, and nothing changed, otherwise.
bool regrava_no_lugar(const std::string& file, const std::string& bytes, bool cria);
