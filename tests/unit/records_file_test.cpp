// The records file: fields kept in their slots, short files refused, the exchange sort, the
// cut of a name, and a rewrite that replaces the old file only when it fully succeeded.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "records/records_file.h"
#include "unprivileged.h"

namespace {

lista_recordes list_of(const std::vector<std::pair<std::string, int>>& entries) {
    lista_recordes l = lista_limpa();
    for (size_t i = 0; i < entries.size(); ++i) l.e[i] = {entries[i].first, std::to_string(entries[i].second)};
    return l;
}

std::vector<std::string> names(const lista_recordes& l) {
    std::vector<std::string> v;
    for (const entrada_recorde& e : l.e) v.push_back(e.nome + ":" + e.anos);
    return v;
}

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> v;
    for (auto& e : std::filesystem::directory_iterator(dir)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}


}  // namespace

// A file without a single NUL still gives names of 14 bytes and years of 4 characters.
TEST(RecordsFile, FieldsNeverRunPastTheirSlots) {
    std::string bytes(200, 'A');
    for (int i = 0; i < 10; ++i) bytes.replace(size_t(i * 20 + 15), 5, "98765");
    lista_recordes l;
    ASSERT_TRUE(le_recordes_de(bytes, &l));
    for (const entrada_recorde& e : l.e) {
        EXPECT_EQ(e.nome, std::string(14, 'A'));
        EXPECT_EQ(e.anos, "9876");
        EXPECT_EQ(anos_de(e), 9876);
    }
    // Padding after the terminator has no meaning.
    std::string padded = bytes_recordes(lista_limpa());
    padded.replace(8, 7, "garbage");
    padded.replace(17, 3, "xyz");
    ASSERT_TRUE(le_recordes_de(padded, &l));
    EXPECT_EQ(l.e[0].nome, "NONONO");
    EXPECT_EQ(l.e[0].anos, "0");
}

// Fewer than 200 bytes is not a list; the cleared list round-trips through its 200 bytes.
TEST(RecordsFile, AShortFileIsUnreadable) {
    std::string full = bytes_recordes(lista_limpa());
    ASSERT_EQ(full.size(), 200u);
    lista_recordes l = list_of({{"Keep", 5}});
    EXPECT_FALSE(le_recordes_de(full.substr(0, 199), &l));
    EXPECT_FALSE(le_recordes_de("", &l));
    EXPECT_EQ(l.e[0].nome, "Keep");   // a refused read leaves the list as it was
    ASSERT_TRUE(le_recordes_de(full, &l));
    EXPECT_EQ(names(l), names(lista_limpa()));
    EXPECT_EQ(bytes_recordes(l), full);
    temp_dir d;
    EXPECT_FALSE(le_recordes("terrav40.rec", &l));
    std::ofstream("terrav40.rec", std::ios::binary) << full.substr(0, 150);
    EXPECT_FALSE(le_recordes("terrav40.rec", &l));
}

// The exchange sort of the eleven entries: a new entry lands after every entry with as many
// years or more, and equal entries below it may change places among themselves.
TEST(RecordsFile, NewEntryIsSortedInByExchange) {
    struct {
        const char* what;
        lista_recordes before;
        std::string name;
        int years;
        std::vector<std::string> after;
    } cases[] = {
        {"5, 3 (first), 3 (second) and a new 4",
         list_of({{"five", 5}, {"first", 3}, {"second", 3}}), "new", 4,
         {"five:5", "new:4", "second:3", "first:3", "NONONO:0", "NONONO:0", "NONONO:0", "NONONO:0",
          "NONONO:0", "NONONO:0"}},
        {"a new 8 above every 7",
         list_of({{"a", 9}, {"b", 7}, {"c", 7}, {"d", 7}, {"e", 7}, {"f", 7}, {"g", 7}, {"h", 7}, {"i", 7},
                  {"j", 7}}),
         "new", 8, {"a:9", "new:8", "c:7", "d:7", "e:7", "f:7", "g:7", "h:7", "i:7", "j:7"}},
        {"a tie with the tenth is dropped",
         list_of({{"a", 9}, {"b", 8}, {"c", 8}, {"d", 8}, {"e", 8}, {"f", 8}, {"g", 8}, {"h", 8}, {"i", 8},
                  {"j", 7}}),
         "new", 7, {"a:9", "b:8", "c:8", "d:8", "e:8", "f:8", "g:8", "h:8", "i:8", "j:7"}},
        {"more than 255 years", list_of({{"old", 255}}), "new", 300,
         {"new:300", "old:255", "NONONO:0", "NONONO:0", "NONONO:0", "NONONO:0", "NONONO:0", "NONONO:0",
          "NONONO:0", "NONONO:0"}},
        {"years past four digits are held to 9999", lista_limpa(), "big", 32767,
         {"big:9999", "NONONO:0", "NONONO:0", "NONONO:0", "NONONO:0", "NONONO:0", "NONONO:0", "NONONO:0",
          "NONONO:0", "NONONO:0"}},
    };
    for (auto& c : cases) EXPECT_EQ(names(insere_recorde(c.before, c.name, c.years)), c.after) << c.what;
}

// A name keeps at most 14 bytes, ends at a NUL, and is never cut inside a character.
TEST(RecordsFile, NamesAreCutTo14) {
    struct { const char* typed; size_t len; const char* kept; } cases[] = {
        {"Governor Longname", 17, "Governor Longn"},
        {"Exactly14chars", 14, "Exactly14chars"},
        {"", 0, ""},
        {"Ana\0Hidden", 10, "Ana"},
        {"\xC3\x81gata \xC3\x81vila Reis", 18, "\xC3\x81gata \xC3\x81vila "},
        {"abcdefghijklm\xC3\xA9", 15, "abcdefghijklm"},
    };
    for (auto& c : cases) EXPECT_EQ(corta_nome(std::string(c.typed, c.len)), c.kept) << c.typed;
}

// A rewrite replaces the file and leaves nothing else behind; a file that does not exist
// is never created.
TEST(RecordsFile, RewriteReplacesOnlyAnExistingFile) {
    temp_dir d;
    lista_recordes l = list_of({{"Mayor", 12}});
    EXPECT_FALSE(grava_recordes("terrav10.rec", l));
    EXPECT_EQ(files_in(d.path()), std::vector<std::string>{});
    std::ofstream("terrav10.rec", std::ios::binary) << bytes_recordes(lista_limpa());
    ASSERT_TRUE(grava_recordes("terrav10.rec", l));
    EXPECT_EQ(read_file("terrav10.rec"), bytes_recordes(l));
    EXPECT_EQ(files_in(d.path()), std::vector<std::string>{"terrav10.rec"});
}

// A write that fails half-way (the disk is full) keeps the old list whole.
TEST(RecordsFile, AFailedRewriteKeepsTheOldFile) {
    temp_dir d;
    std::string old = bytes_recordes(list_of({{"Old", 3}}));
    std::ofstream("terrav5.rec", std::ios::binary) << old;
    {
        file_size_limit full(100);
        EXPECT_FALSE(grava_recordes("terrav5.rec", list_of({{"New", 4}})));
    }
    EXPECT_EQ(read_file("terrav5.rec"), old);
    EXPECT_EQ(files_in(d.path()), std::vector<std::string>{"terrav5.rec"});
}

// A list kept elsewhere behind a link (one list shared by several installations) is rewritten
// where it lives and the link stays.
TEST(RecordsFile, RewriteGoesThroughALink) {
    temp_dir d;
    std::filesystem::create_directory("shared");
    std::ofstream("shared/terrav20.rec", std::ios::binary) << bytes_recordes(lista_limpa());
    std::filesystem::create_symlink("shared/terrav20.rec", "terrav20.rec");
    lista_recordes l = list_of({{"Linked", 21}});
    ASSERT_TRUE(grava_recordes("terrav20.rec", l));
    EXPECT_TRUE(std::filesystem::is_symlink("terrav20.rec"));
    EXPECT_EQ(read_file("shared/terrav20.rec"), bytes_recordes(l));
    EXPECT_EQ(files_in("shared"), std::vector<std::string>{"terrav20.rec"});
}

// A list the player made read-only is not replaced, though the directory would let a new file
// take its name.
TEST(RecordsFile, ReadOnlyListIsNotReplaced) {
    temp_dir d;
    lista_recordes l = list_of({{"New", 21}});
    std::string old = bytes_recordes(list_of({{"Kept", 9}}));
    std::ofstream("terrav16.rec", std::ios::binary) << old;
    std::filesystem::permissions("terrav16.rec", std::filesystem::perms::owner_read);
    player_run r = as_player(d.path(), [&] { return grava_recordes("terrav16.rec", l) ? "written" : "refused"; });
    if (r.cannot) GTEST_SKIP() << r.why;
    ASSERT_TRUE(r.ran) << r.why;
    EXPECT_EQ(r.answer, "refused");
    EXPECT_EQ(read_file("terrav16.rec"), old);
    EXPECT_EQ(files_in(d.path()), std::vector<std::string>{"terrav16.rec"});
    // The same list made writable again is replaced by the same player.
    std::filesystem::permissions("terrav16.rec", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                     std::filesystem::perms::others_write);
    r = as_player(d.path(), [&] { return grava_recordes("terrav16.rec", l) ? "written" : "refused"; });
    ASSERT_TRUE(r.ran) << r.why;
    EXPECT_EQ(r.answer, "written");
    EXPECT_EQ(read_file("terrav16.rec"), bytes_recordes(l));
}
