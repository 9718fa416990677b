// The launcher's --continue: read from the command line, listed by --help, and the desktop
// entry's action that runs it.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "shell/launcher.h"

// Hands argument lists to le_linha_de_comando and compares the parsed fields, then calls
// terracidadela_main inside the test process with standard output captured and searches the help
// it printed. The second test runs nothing: it reads the desktop entry from the source tree and
// looks for exact text, so spacing and line order in that file matter.
TEST(LauncherContinue, IsReadBesideTheOtherOptionsAndListedByHelp) {
    struct line_case {
        std::vector<const char*> args;
        bool continuar;
        std::string batch, error;
    } cases[] = {
        {{"p", "--continue"}, true, "", ""},
        {{"p", "--continue", "--batch", "s.txt"}, true, "s.txt", ""},
        {{"p", "--batch", "-", "--continue"}, true, "-", ""},
        {{"p", "--dir", "d"}, false, "", ""},
        {{"p", "--continue=yes"}, false, "", "unknown option --continue=yes"},
    };
    for (const line_case& c : cases) {
        std::vector<char*> argv;
        // The list has no closing null pointer, unlike main's argv, so the parser must stop at the
        // count it is given.
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        opcoes_linha o = le_linha_de_comando(int(argv.size()), argv.data());
        EXPECT_EQ(o.continuar, c.continuar) << c.args.size();
        EXPECT_EQ(o.batch, c.batch);
        EXPECT_EQ(o.error, c.error);
    }
    char p[] = "terracidadela", help[] = "--help";
    char* argv[] = {p, help, nullptr};
    testing::internal::CaptureStdout();
    EXPECT_EQ(terracidadela_main(2, argv, nullptr), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[--continue]"), std::string::npos) << out;
    EXPECT_NE(out.find("  --continue    start with the last city played"), std::string::npos) << out;
}

TEST(LauncherContinue, TheDesktopEntryOffersIt) {
    std::ifstream in(std::string(TC_SOURCE_DIR) + "/data/io.github.terracidadela.terracidadela.desktop");
    std::stringstream s;
    s << in.rdbuf();
    // A file that cannot be opened leaves this text empty, and both searches below then fail.
    std::string text = s.str();
    EXPECT_NE(text.find("\nActions=continue;\n"), std::string::npos);
    EXPECT_NE(text.find("\n[Desktop Action continue]\nName=Continue the last city\nExec=terracidadela --continue\n"),
              std::string::npos);
}
