// Confinement of a fuzz target that drives the whole game: from the call on, this process sees
// every file system read-only, except a fresh private folder (a tmpfs) it works in and the
// folders named in `writable` (the fuzzer's own corpus and crash folders). Whatever the input
// makes the game do, nothing outside is written. Aborts when the confinement cannot be made
// or does not hold, so that the target never runs unconfined.
#pragma once
#include <string>
#include <vector>

// Must run before any other thread starts (LLVMFuzzerInitialize). Returns the private folder,
// already the current directory.
std::string confina(const std::vector<std::string>& writable);
// The folders libFuzzer writes to, taken from its command line: the corpus folders and the
// folder of -artifact_prefix, -exact_artifact_path, -merge_control_file. The current folder is
// not one of them: without -artifact_prefix a crash is only told in the log (as hex).
// Relative folders on the command line are made absolute first (in argv itself), as the
// fuzzer goes on using them once the current folder is the private one.
std::vector<std::string> pastas_do_fuzzer(int* argc, char*** argv);
