// make_game_files OUT_DIR README_SOURCE [LANG=README_SOURCE]...: writes the five cleared top-ten
// files and "readme.1st" (the read-me text with its lines ended by CR LF) into the game
// directory, and its translations as "readme.LANG.1st".
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Ten cleared entries: name "NONONO" in a 15-byte field, years "0" in a 5-byte field, zero padding.
bool write_records(const std::string &path) {
    unsigned char file[200];
    std::memset(file, 0, sizeof file);
    for (int e = 0; e < 10; ++e) {
        std::memcpy(file + e * 20, "NONONO", 6);
        file[e * 20 + 15] = '0';
    }
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file, 1, sizeof file, f) == sizeof file;
    return std::fclose(f) == 0 && ok;
}

bool write_readme(const std::string &src, const std::string &path) {
    FILE *in = std::fopen(src.c_str(), "rb");
    if (!in) return false;
    std::string text;
    int ch;
    while ((ch = std::fgetc(in)) != EOF)
        if (ch != '\r') text += char(ch);
    std::fclose(in);
    if (!text.empty() && text.back() != '\n') text += '\n';
    std::string dos;
    for (char c : text) {
        if (c == '\n') dos += '\r';
        dos += c;
    }
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(dos.data(), 1, dos.size(), f) == dos.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_game_files OUT_DIR README_SOURCE [LANG=README_SOURCE]...\n");
        return 2;
    }
    std::string dir = argv[1];
    for (const char *name : {"terrav40.rec", "terrav20.rec", "terrav16.rec", "terrav10.rec", "terrav5.rec"})
        if (!write_records(dir + "/" + name)) {
            std::fprintf(stderr, "make_game_files: cannot write %s/%s\n", dir.c_str(), name);
            return 1;
        }
    if (!write_readme(argv[2], dir + "/readme.1st")) {
        std::fprintf(stderr, "make_game_files: cannot make %s/readme.1st from %s\n", dir.c_str(), argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        size_t eq = arg.find('=');
        std::string name = "readme." + arg.substr(0, eq) + ".1st";
        if (eq == std::string::npos || eq == 0 || !write_readme(arg.substr(eq + 1), dir + "/" + name)) {
            std::fprintf(stderr, "make_game_files: cannot make %s/%s from %s\n", dir.c_str(), name.c_str(), argv[i]);
            return 1;
        }
    }
    return 0;
}
