// Rewriting a file safely: the new bytes go to a temporary file beside it, renamed over the
// old one only when every write succeeded, so a failure never leaves half a file.
#pragma once
#include <sys/types.h>
#include <cstddef>
#include <string>

// Writes `bytes` whole and synced into a new file beside `path`, named as a rewrite's temporary
// file is (so that a kill leaves a leftover the clean-up knows), with permissions `mode`, and
// leaves it there for the caller to rename: `*temporario` is its name. False on failure, with
// nothing left and errno saying why.
bool grava_temporario(const std::string& path, const std::string& bytes, mode_t mode, std::string* temporario);
// Writes `bytes` to `path` with permissions `mode`; false (and the old file untouched) on failure.
bool regrava_arquivo(const std::string& path, const std::string& bytes, mode_t mode);
// Rewrites `file` as a plain rewrite would, only safely: a chain of links is followed to its
// final target, which is written (the links stay links; a dangling link gets its target made
// when `cria`; a loop is refused), an existing file keeps its permissions and is replaced
// only when it is a regular file the player may write; a missing one is made (permissions
// from the umask) only when `cria`. When the folder refuses the temporary file but the file
// exists and may be written, it is written in place instead (truncated, written, synced).
// False, and nothing changed by the safe way, otherwise.
bool regrava_no_lugar(const std::string& file, const std::string& bytes, bool cria);

// The final target of a chain of links (relative links read from their own folder); `file`
// itself when it is no link. False for a loop or a chain too long to follow.
bool alvo_final(const std::string& file, std::string* alvo);

// True when `nome` has the exact form of the temporary file of a rewrite: "." + the name of
// the file rewritten + "." + six letters or digits.
bool nome_temporario(const std::string& nome);

// A kind of file written through the safe rewrite, as the module that writes it describes it,
// so that the clean-up can tell a leftover of that kind from anything else: `nome` says
// whether a file of that name is of the kind (null: any name), `maior` is the most bytes
// one holds, and every one starts with `inicio` (empty: anything; at most 64 bytes).
struct sobra_conhecida {
    bool (*nome)(const std::string& arquivo);
    size_t maior;
    std::string inicio;
};
// Tells the clean-up one kind of file. Each module that writes through the rewrite tells its
// kinds from its own source file, at start-up (a namespace-scope constant initialised by the
// call), so that every kind linked into the program is known before anything is cleaned.
// Returns true.
bool conhece_sobra(const sobra_conhecida& tipo);

// Removes the leftovers of rewrites that never finished (the game killed mid-save) from
// `dir`: regular files of ours, named as `nome_temporario` says, last changed more than
// `idade_segundos` ago, and holding what one of the kinds told by `conhece_sobra` holds (or
// nothing at all, with the rewrite's own permissions). Nothing else is touched. Returns how
// many were removed.
int limpa_temporarios(const std::string& dir, int idade_segundos = 60);
// The same for the folder a rewrite of `file` writes in (that of its final target).
int limpa_temporarios_de(const std::string& file);

// The folder where a write in place (a folder that takes no new file) keeps the file's old
// bytes first, as a journal dropped once the new bytes are synced: the state folder, named by
// the launcher. Without one a write in place goes unjournaled.
void diario_na_pasta(const std::string& pasta);
// Start-up: a journal left by a write in place that a kill cut short puts the old bytes back
// into its file. What to tell the player ("" when there was no journal).
const std::string& recupera_diario();
