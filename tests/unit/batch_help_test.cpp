// The help of batch mode: what --batch-help prints is the list of the manual page, and every
// command it names is described for players in batch.md.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "shell/batch.h"

namespace {

std::string read_source(const std::string& name) {
    std::ifstream in(std::string(TC_SOURCE_DIR) + "/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The groups and the commands of --batch-help, from its first group on: a group's title as it
// is, a command as "USAGE | HELP".
std::vector<std::string> help_entries() {
    std::ostringstream out;
    escreve_ajuda_script(out);
    std::istringstream in(out.str());
    std::vector<std::string> entries;
    std::string line;
    bool started = false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] != ' ') {
            started = line.back() == ':';
            if (started) entries.push_back(line);
            continue;
        }
        if (!started) continue;
        size_t gap = line.find("   ", 2);
        size_t help = line.find_first_not_of(' ', gap);
        if (gap == std::string::npos || help == std::string::npos) {
            entries.push_back("unreadable: " + line);
            continue;
        }
        entries.push_back(line.substr(2, gap - 2) + " | " + line.substr(help));
    }
    return entries;
}

// The same from the manual page's list: ".PP" then a title, ".TP" then ".B NAME" or
// ".BI "NAME " "ARGS"" then the help line.
std::vector<std::string> manual_entries() {
    std::istringstream in(read_source("docs/terracidadela.6.in"));
    std::vector<std::string> entries;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.find("Begin of the commands") != std::string::npos) {
            inside = true;
            continue;
        }
        if (line.find("End of the commands") != std::string::npos) break;
        if (!inside) continue;
        if (line == ".PP") {
            std::getline(in, line);
            entries.push_back(line);
        } else if (line == ".TP") {
            std::string usage, help;
            std::getline(in, usage);
            std::getline(in, help);
            if (usage.rfind(".B ", 0) == 0) {
                usage = usage.substr(3);
            } else if (usage.rfind(".BI \"", 0) == 0) {
                std::string rest = usage.substr(5);
                std::string out;
                for (char c : rest)
                    if (c != '"') out += c;
                // "NAME " "ARGS" reads NAME  ARGS once the quotes are gone.
                size_t two = out.find("  ");
                usage = two == std::string::npos ? out : out.substr(0, two) + " " + out.substr(two + 2);
            }
            entries.push_back(usage + " | " + help);
        } else {
            entries.push_back("not in the list's form: " + line);
        }
    }
    return entries;
}

}  // namespace

TEST(BatchHelp, ManualPageListsTheCommandsAsTheHelpPrintsThem) {
    std::vector<std::string> help = help_entries();
    ASSERT_GT(help.size(), 20u);
    EXPECT_EQ(manual_entries(), help);
}

TEST(BatchHelp, EveryCommandIsDescribedForPlayers) {
    const std::string doc = read_source("docs/batch.md");
    for (const std::string& e : help_entries()) {
        if (e.find(" | ") == std::string::npos) continue;
        std::string name = e.substr(0, e.find_first_of(" |"));
        EXPECT_NE(doc.find("`" + name), std::string::npos) << name << " is missing from docs/batch.md";
    }
}
