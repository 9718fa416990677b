// The player's language: every text the game shows goes through pf_tr at the place it is
// shown, its English text the key (GNU gettext, domain "terracidadela"). Without a catalogue
// for the player's language, or under the C locale, each text is its English self, byte for
// byte. Numbers are formatted by the game before they go into a text: their format never
// follows the language.
#pragma once
#include <initializer_list>
#include <string>

// Marks a text for the catalogue where it is written (a table, a template) and shown later
// through pf_tr.
#define N_(english) english

// Reads the player's language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, and the
// catalogues from `locale_dir` (DIR/LANG/LC_MESSAGES/terracidadela.mo). Only the messages'
// category of the locale is set: numbers and file names keep the C locale's rules.
void pf_start_translations(const std::string& locale_dir);
// Back to English (between tests).
void pf_stop_translations();

// The text in the player's language; "" stays "".
const char* pf_tr(const char* english);
// The text for a font of ASCII letters only (the game's own raster fonts): an accented letter of
// UTF-8 as its plain letter ("ã" a, "Ç" C), the Spanish opening marks dropped, any other
// character outside ASCII as '?'. ASCII text comes back as it is.
std::string pf_ascii_letters(const std::string& utf8);

// A whole sentence with numbered places %1 to %9 (any order in a translation) filled with
// `values`, already formatted; "%%" is one "%".
std::string pf_trf(const char* english, std::initializer_list<std::string> values);

// A whole sentence about `n` things: `singular` ("%1 inhabitant") for one in English, `plural`
// ("%1 inhabitants") otherwise; a catalogue chooses among its language's forms by `n` (its
// Plural-Forms header). Then filled with `values` as pf_trf fills a sentence.
std::string pf_trnf(const char* singular, const char* plural, unsigned long n,
                    std::initializer_list<std::string> values);
