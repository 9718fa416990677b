// The safe rewrite under the conditions a player's folder can be in: leftovers of a save that
// was killed half-way are cleaned (and nothing else), a folder that takes no new file still
// lets an existing writable file be written in place, and chains of links are written
// through to their final target, a loop refused.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "persistence/city_file.h"
#include "persistence/rewrite.h"
#include "records/records_file.h"

namespace fs = std::filesystem;

namespace {

// A file written with these bytes and this mode.
void write_file_as(const std::string& file, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(file, std::ios::binary) << bytes;
    chmod(file.c_str(), mode);
}

// Last changed `seconds` ago.
void age(const std::string& file, int seconds) {
    timespec t[2];
    t[0].tv_sec = t[1].tv_sec = std::time(nullptr) - seconds;
    t[0].tv_nsec = t[1].tv_nsec = 0;
    utimensat(AT_FDCWD, file.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> v;
    for (auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

ino_t inode_of(const std::string& file) {
    struct stat st;
    return stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A city file's bytes, as the game writes them.
std::string city_bytes() {
    cidade_salva c;
    c.TAMX = 5;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) c.matriz[x][y] = 100;
    return bytes_cidade(c);
}

constexpr uid_t kNobody = 65534;

// Runs `work` as a player: as root, in a child that drops to nobody (root writes in any
// folder); otherwise here. -1 when nobody cannot be become.
int as_player(const std::function<bool()>& work) {
    if (geteuid() != 0) return work() ? 1 : 0;
    pid_t pid = fork();
    if (pid == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(77);
        _exit(work() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 77 ? -1 : WEXITSTATUS(status);
}

// Hands a file or folder to the player of `as_player`.
void give(const std::string& path) {
    if (geteuid() == 0) (void)lchown(path.c_str(), kNobody, kNobody);
}

}  // namespace

// Only the leftovers of the game's own rewrites go: a hidden name of the exact form of its
// temporary files, a regular file, older than a minute, holding the start of a city file or
// a top-ten list. A player's own files, and anything fresh (a save may be going on), stay.
TEST(Leftovers, OnlyTheGamesOwnOldTemporaryFilesAreRemoved) {
    temp_dir d;
    std::string city = city_bytes();
    std::string list = bytes_recordes(lista_limpa());
    struct leftover {
        const char* name;
        std::string bytes;
        mode_t mode;
        int age;
        bool removed;
    } cases[] = {
        {".mine.cid.Ab12Cd", city, 0644, 120, true},
        {".mine.cid.Zz99zz", city.substr(0, 9), 0600, 61 + 5, true},   // killed while writing
        {".My City.sav.a1B2c3", city.substr(0, 300), 0600, 3600, true},
        {".terrav40.rec.XyZ123", list, 0644, 120, true},
        {".terrav5.rec.q1w2e3", list.substr(0, 20), 0600, 120, true},
        {".empty.cid.aaaaaa", "", 0600, 120, true},                 // killed right after it was made
        {".fresh.cid.Ab12Cd", city, 0644, 10, false},                // perhaps being saved now
        {".notes.txt.Ab12Cd", "the player's own notes", 0644, 9999, false},
        {".empty.txt.bbbbbb", "", 0644, 9999, false},                // a player's empty file
        {".big.rec.Ab12Cd", list, 0644, 9999, false},               // not a top-ten list's name
        {".mine.cid.Ab12C", city, 0644, 120, false},                 // five letters
        {".mine.cid.Ab-2Cd", city, 0644, 120, false},
        {".mine.cid.Ab12Cd~", city, 0644, 120, false},
        {"mine.cid.Ab12Cd", city, 0644, 120, false},                 // not hidden
        {"..Ab12Cd", city, 0644, 120, false},                       // no file name in it
        {".bashrc", "export A=1\n", 0644, 9999, false},
        {".mine.cid", city, 0644, 9999, false},
    };
    for (const leftover& k : cases) {
        write_file_as(k.name, k.bytes, k.mode);
        age(k.name, k.age);
    }
    // A link and a folder of that form are no leftovers, nor is what the link points to.
    write_file_as("target.cid", city);
    age("target.cid", 500);
    fs::create_symlink("target.cid", ".link.cid.Ab12Cd");
    age(".link.cid.Ab12Cd", 500);
    fs::create_directory(".folder.cid.Ab12Cd");
    age(".folder.cid.Ab12Cd", 500);

    int removed = 0;
    for (const leftover& k : cases) removed += k.removed;
    EXPECT_EQ(limpa_temporarios(d.path()), removed);
    for (const leftover& k : cases) {
        EXPECT_EQ(fs::exists(fs::symlink_status(k.name)), !k.removed) << k.name;
        if (!k.removed) {
            EXPECT_EQ(read_file(k.name), k.bytes) << k.name;
        }
    }
    EXPECT_TRUE(fs::is_symlink(".link.cid.Ab12Cd"));
    EXPECT_EQ(read_file("target.cid"), city);
    EXPECT_TRUE(fs::is_directory(".folder.cid.Ab12Cd"));
    EXPECT_EQ(limpa_temporarios(d.path()), 0) << "a second clean-up finds nothing";
}

// The form of the temporary file of a rewrite, as the rewrite itself makes it.
TEST(Leftovers, TheRewritesOwnTemporaryNameHasTheCleanedForm) {
    struct name_case { const char* name; bool temporary; } cases[] = {
        {".city.cid.AbC123", true}, {".terrav40.rec.zzzzzz", true}, {".a.000000", true},
        {".city.cid.AbC12", false}, {"city.cid.AbC123", false}, {".city.cid-AbC123", false},
        {".city.cid.AbC12.", false}, {"..AbC123", false}, {".city.cid.Ab C12", false},
    };
    for (const name_case& k : cases) EXPECT_EQ(nome_temporario(k.name), k.temporary) << k.name;
    // A name longer than the rewrite keeps in its temporary's name: the longest it makes.
    std::string longest = "." + std::string(64, 'n') + ".AbC123";
    EXPECT_TRUE(nome_temporario(longest));
    EXPECT_FALSE(nome_temporario("." + std::string(65, 'n') + ".AbC123"));
}

// A folder the player may not add files to: an existing file the player may write is written
// in place (city files and top-ten lists alike); nothing new can be made there, a protected
// file stays protected, and in a folder that takes files the safe rewrite is still used.
TEST(InPlace, AFolderThatRefusesNewFilesStillTakesASaveOverAWritableFile) {
    temp_dir d;
    chmod(d.path().c_str(), 0755);   // the player must reach the folder below
    std::string old_city = "old city", new_city = city_bytes();
    std::string old_list = bytes_recordes(lista_limpa());
    lista_recordes l = lista_limpa();
    l.e[0] = {"InPlace", "12"};
    struct in_place {
        const char* what;
        const char* file;
        bool exists;
        mode_t mode;
        std::function<bool(const std::string&)> write;
        std::string old_bytes, new_bytes;
        bool written;
    } cases[] = {
        {"a city file", "city.cid", true, 0644,
         [&](const std::string& f) { return grava_arquivo_cidade(f, new_city); }, old_city, new_city, true},
        {"a top-ten list (Clear)", "terrav10.rec", true, 0644,
         [&](const std::string& f) { return grava_recordes(f, l); }, old_list, bytes_recordes(l), true},
        {"a new city file", "new.cid", false, 0644,
         [&](const std::string& f) { return grava_arquivo_cidade(f, new_city); }, "", "", false},
        {"a protected city file", "locked.cid", true, 0444,
         [&](const std::string& f) { return grava_arquivo_cidade(f, new_city); }, old_city, old_city, false},
    };
    for (const char* folder : {"locked", "open"}) {
        fs::create_directory(folder);
        for (const in_place& k : cases)
            if (k.exists) {
                write_file_as(std::string(folder) + "/" + k.file, k.old_bytes, k.mode);
                give(std::string(folder) + "/" + k.file);
            }
        give(folder);
    }
    chmod("locked", 0555);
    for (const in_place& k : cases) {
        std::string file = std::string("locked/") + k.file;
        ino_t before = inode_of(file);
        int r = as_player([&] { return k.write(file); });
        if (r < 0) GTEST_SKIP() << "cannot run as the unprivileged user nobody (65534)";
        EXPECT_EQ(r == 1, k.written) << k.what;
        EXPECT_EQ(fs::exists(file), k.exists) << k.what;
        if (k.exists) {
            EXPECT_EQ(read_file(file), k.written ? k.new_bytes : k.old_bytes) << k.what;
            EXPECT_EQ(inode_of(file), before) << k.what << ": the same file, written in place";
        }
    }
    std::vector<std::string> names;
    for (const in_place& k : cases)
        if (k.exists) names.push_back(k.file);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(files_in("locked"), names) << "nothing new in the locked folder";

    // Where the folder takes files, the file is replaced by a new one (never half-written).
    std::string file = "open/city.cid";
    ino_t before = inode_of(file);
    ASSERT_EQ(as_player([&] { return grava_arquivo_cidade(file, new_city); }), 1);
    EXPECT_EQ(read_file(file), new_city);
    EXPECT_NE(inode_of(file), before);
    chmod("locked", 0755);
}

// A save through links writes the final target and the links stay links: a chain, relative
// links read from their own folder, a dangling link (its target is made; a top-ten list is
// never made). A loop is refused and stays as it was.
TEST(Links, ASaveThroughLinksWritesTheFinalTarget) {
    temp_dir d;
    std::string city = city_bytes();
    fs::create_directories("a/b");
    write_file_as("a/b/real.cid", "old");
    fs::create_symlink("b/real.cid", "a/rel.cid");          // relative to a/
    fs::create_symlink(d.path() + "/a/rel.cid", "abs.cid");  // absolute, to a link
    fs::create_symlink("abs.cid", "chain.cid");
    fs::create_symlink("a/b/made.cid", "dangling.cid");
    fs::create_symlink("a/b/made.rec", "dangling.rec");
    fs::create_symlink("loop2.cid", "loop1.cid");
    fs::create_symlink("loop1.cid", "loop2.cid");
    fs::create_symlink("self.cid", "self.cid");
    fs::create_symlink("nowhere/x.cid", "nofolder.cid");
    struct link_case {
        const char* what;
        const char* link;
        bool records;
        bool written;
        const char* target;   // the file that gets the bytes
    } cases[] = {
        {"link in a folder, relative", "a/rel.cid", false, true, "a/b/real.cid"},
        {"chain of three", "chain.cid", false, true, "a/b/real.cid"},
        {"dangling city link", "dangling.cid", false, true, "a/b/made.cid"},
        {"dangling top-ten link", "dangling.rec", true, false, nullptr},
        {"loop of two", "loop1.cid", false, false, nullptr},
        {"link to itself", "self.cid", false, false, nullptr},
        {"into a missing folder", "nofolder.cid", false, false, nullptr},
    };
    for (const link_case& k : cases) {
        write_file_as("a/b/real.cid", "old");
        bool ok = k.records ? grava_recordes(k.link, lista_limpa()) : grava_arquivo_cidade(k.link, city);
        EXPECT_EQ(ok, k.written) << k.what;
        EXPECT_TRUE(fs::is_symlink(k.link)) << k.what << ": the link stays a link";
        if (k.target) {
            EXPECT_EQ(read_file(k.target), city) << k.what;
        }
    }
    EXPECT_FALSE(fs::exists("a/b/made.rec"));
    EXPECT_EQ(files_in("a/b"), (std::vector<std::string>{"made.cid", "real.cid"})) << "no temporary left";
    EXPECT_EQ(fs::read_symlink("loop1.cid"), "loop2.cid");
    EXPECT_EQ(fs::read_symlink("loop2.cid"), "loop1.cid");
    // The clean-up before a save looks in the final target's folder.
    write_file_as("a/b/.real.cid.Ab12Cd", city);
    age("a/b/.real.cid.Ab12Cd", 120);
    EXPECT_EQ(limpa_temporarios_de("chain.cid"), 1);
    EXPECT_EQ(limpa_temporarios_de("loop1.cid"), 0);
}

// A temporary's name with more than one link is someone's file under a second name (a player's
// city, a backup made with ln): removing the leftover's name would take the file from under
// the other. Whatever it holds and however old, it stays.
TEST(Leftovers, AHardLinkedTemporaryFileIsNeverRemoved) {
    temp_dir d;
    write_file_as("mine.cid", city_bytes());
    age("mine.cid", 3600);
    ASSERT_EQ(link("mine.cid", ".mine.cid.Ab12Cd"), 0);
    write_file_as("terrav40.rec", bytes_recordes(lista_limpa()));
    age("terrav40.rec", 3600);
    ASSERT_EQ(link("terrav40.rec", ".terrav40.rec.XyZ123"), 0);
    write_file_as("empty.cid", "", 0600);
    age("empty.cid", 3600);
    ASSERT_EQ(link("empty.cid", ".empty.cid.aaaaaa"), 0);

    EXPECT_EQ(limpa_temporarios(d.path()), 0);
    EXPECT_EQ(files_in(d.path()), (std::vector<std::string>{".empty.cid.aaaaaa", ".mine.cid.Ab12Cd", ".terrav40.rec.XyZ123",
                                                            "empty.cid", "mine.cid", "terrav40.rec"}));
    EXPECT_EQ(read_file("mine.cid"), city_bytes());
}

// A save written in place keeps the old bytes in a journal first: killed in the middle of the
// write (here by the file size limit, whose signal ends the process as a kill would), the file
// is cut, and the next start puts the old city back from the journal, says so, and drops it.
// A save that is not cut short leaves no journal.
TEST(InPlace, AKillDuringAWriteInPlaceLeavesTheOldCityBackAtTheNextStart) {
    temp_dir d;
    chmod(d.path().c_str(), 0755);
    fs::create_directory("state");
    give("state");
    fs::create_directory("locked");
    std::string old_city = city_bytes();
    cidade_salva bigger;
    bigger.TAMX = 20;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) bigger.matriz[x][y] = 100;
    std::string new_city = bytes_cidade(bigger);
    write_file_as("locked/city.cid", old_city);
    give("locked/city.cid");
    chmod("locked", 0555);
    diario_na_pasta(d.path() + "/state");
    const rlim_t limit = old_city.size() + 1000;   // the journal fits, the new city does not
    ASSERT_LT(limit, new_city.size());
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(77);
        rlimit l{limit, limit};
        setrlimit(RLIMIT_FSIZE, &l);
        grava_arquivo_cidade("locked/city.cid", new_city);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot run as the unprivileged user nobody";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut short: " << status;
    EXPECT_NE(read_file("locked/city.cid"), old_city) << "the kill left the file cut";
    EXPECT_TRUE(fs::exists("state/inplace.journal"));

    std::string said = recupera_diario();
    EXPECT_EQ(said, "The save of " + d.path() + "/locked/city.cid was cut short: the city it held before was put back.");
    EXPECT_TRUE(read_file("locked/city.cid") == old_city) << "the old city is not back";
    EXPECT_EQ(files_in("state"), std::vector<std::string>{});
    EXPECT_EQ(recupera_diario(), "") << "a second start finds nothing to put back";

    // Not cut short: the new city, and no journal left.
    int r = as_player([&] { return grava_arquivo_cidade("locked/city.cid", new_city); });
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(read_file("locked/city.cid") == new_city);
    EXPECT_EQ(files_in("state"), std::vector<std::string>{});
    diario_na_pasta("");
}
