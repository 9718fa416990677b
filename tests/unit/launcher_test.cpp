// The launcher: command line, the per-user game directory and its first filling.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "game_fixture.h"
#include "shell/launcher.h"
#include "tests/temporary_folder.h"

namespace fs = std::filesystem;

// Calls the launcher's functions directly, without starting the game: argument lists go to
// le_linha_de_comando, environment changes to diretorio_usuario and scratch trees to
// prepara_diretorio. The last test covers make_temporary_folder, on which the directory test
// itself relies. XDG_DATA_HOME and TMPDIR belong to the whole process, so their old values are
// copied first and put back at the end.
TEST(Launcher, ReadsTheCommandLine) {
    struct {
        std::vector<const char*> args;
        bool help, version;
        const char* batch;
        const char* dir;
        bool error;
    } cases[] = {
        {{"p"}, false, false, "", "", false},
        {{"p", "--help"}, true, false, "", "", false},
        {{"p", "--version"}, false, true, "", "", false},
        {{"p", "--batch", "s.txt", "--dir", "/tmp/x"}, false, false, "s.txt", "/tmp/x", false},
        {{"p", "--batch=-"}, false, false, "-", "", false},
        {{"p", "--dir"}, false, false, "", "", true},
        {{"p", "--frobnicate"}, false, false, "", "", true},
        {{"p", "stray"}, false, false, "", "", true},
    };
    for (auto& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        opcoes_linha o = le_linha_de_comando(int(argv.size()), argv.data());
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        EXPECT_EQ(o.help, c.help) << line;
        EXPECT_EQ(o.version, c.version) << line;
        EXPECT_EQ(o.batch, c.batch) << line;
        EXPECT_EQ(o.dir, c.dir) << line;
        // Only the presence of an error is compared, not its wording.
        EXPECT_EQ(!o.error.empty(), c.error) << line;
    }
}

TEST(Launcher, UserDirectoryFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because a later setenv may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/some/where", 1);
    EXPECT_EQ(diretorio_usuario(), "/some/where/terracidadela");
    setenv("XDG_DATA_HOME", "relative", 1);   // not absolute: ignored
    setenv("HOME", "/home/mayor", 1);
    EXPECT_EQ(diretorio_usuario(), "/home/mayor/.local/share/terracidadela");
    // An unset variable is not the same as an empty one, so the null test decides between
    // restoring and removing.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

TEST(Launcher, GameDirectoryIsFilledOnlyTheFirstTime) {
    const std::string tmpl = make_temporary_folder("tc-launch");
    fs::path root = tmpl;
    fs::create_directories(root / "data" / "game");
    // The contents do not matter here: the checks below look only at which names exist.
    std::ofstream(root / "data" / "game" / "abert.cid") << "sample";
    std::ofstream(root / "data" / "game" / "terrav5.rec") << "records";
    std::string why;
    fs::path game = root / "home" / "terracidadela";
    ASSERT_TRUE(prepara_diretorio(game.string(), (root / "data").string(), &why)) << why;
    EXPECT_TRUE(fs::exists(game / "abert.cid"));
    EXPECT_TRUE(fs::exists(game / "terrav5.rec"));
    // The first start renamed the sample; a second start must not bring it back.
    fs::rename(game / "abert.cid", game / "sample.cid");
    ASSERT_TRUE(prepara_diretorio(game.string(), (root / "data").string(), &why)) << why;
    EXPECT_FALSE(fs::exists(game / "abert.cid"));
    // A plain file where the directory should be is reported, not overwritten.
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(prepara_diretorio((root / "file").string(), (root / "data").string(), &why));
    EXPECT_FALSE(why.empty());
    fs::remove_all(root);
}

// Every test and fuzz target makes its temporary folder where TMPDIR says (a machine whose
// /tmp is read-only sets it), and in /tmp only without it.
TEST(TemporaryFolder, FollowsTmpdir) {
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    // Made before TMPDIR changes, so that the variable can then point to a folder that exists.
    std::string mine = make_temporary_folder("tc-tmpdir");
    ASSERT_FALSE(mine.empty());
    ::setenv("TMPDIR", mine.c_str(), 1);
    {
        temp_dir d;
        // Finding the text at position 0 is a prefix test; the rest of the name is left open
        // because it differs from run to run.
        EXPECT_EQ(d.path().rfind(mine + "/tc-test-", 0), 0u) << d.path();
    }
    ::unsetenv("TMPDIR");
    std::string plain = make_temporary_folder("tc-tmpdir");
    EXPECT_EQ(plain.rfind("/tmp/tc-tmpdir-", 0), 0u) << plain;
    fs::remove_all(plain);
    // Nothing to do when TMPDIR was unset at the start: the unsetenv above already left it so.
    if (old) ::setenv("TMPDIR", saved.c_str(), 1);
    fs::remove_all(mine);
}
