// make_pictures OUT_DIR: writes every picture of the game as OUT_DIR/NNN.png, and the desktop icons
// as OUT_DIR/../icons/hicolor/SIZExSIZE/apps/terracidadela.png and .../scalable/apps/terracidadela.svg.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "art/png_io.h"
#include "pictures/pictures.h"

namespace {

// Creates each leading part in turn: "a/b" makes "a", then "a/b". The results of mkdir are ignored
// because parts that already exist fail too; the final stat decides.
bool make_dirs(const std::string &path) {
    std::string part;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            // An absolute path starts with a slash, which leaves part empty the first time round.
            if (!part.empty()) mkdir(part.c_str(), 0755);
        }
        if (i < path.size()) part += path[i];
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

art::Canvas picture(int id) {
    using namespace pictures;
    // The map test comes first, so an id it accepts never reaches the ranges below.
    if (is_map_picture(id)) return map_picture(id);
    if (id >= 701 && id <= 754) return animation_frame(id);
    if (id >= 815 && id <= 832) return pointer_shape(id);
    if (id >= 1801 && id <= 1818) return toolbar_picture(id);
    switch (id) {
    case 300: return program_icon(32);
    case 1001: return ok_button_picture();
    case 1103: return information_picture();
    case 1200: return title_picture();
    case 1202: return election_picture();
    case 1903: return name_entry_picture();
    }
    // An id with no match gives a canvas of width 0, which main treats as an error.
    return art::Canvas();
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    // This must come before the icons, whose paths go through dir + "/..", which resolves only
    // once dir exists.
    if (!make_dirs(dir)) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", dir.c_str());
        return 1;
    }
    for (int id : pictures::all_picture_ids()) {
        art::Canvas c = picture(id);
        std::string path = dir + "/" + std::to_string(id) + ".png";
        // The width is tested first, so no file is opened for an empty canvas.
        if (c.width() == 0 || !art::write_png(path, c)) {
            std::fprintf(stderr, "make_pictures: cannot make %s\n", path.c_str());
            return 1;
        }
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {   // the sizes desktops look for
        std::string sub = dir + "/../icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!make_dirs(sub) || !art::write_png(sub + "/terracidadela.png", pictures::program_icon(size))) {
            std::fprintf(stderr, "make_pictures: cannot write the %d pixel icon\n", size);
            return 1;
        }
    }
    std::string scalable = dir + "/../icons/hicolor/scalable/apps";
    // f is null when either the directory or the file could not be made, and both cases end in the
    // one error message below.
    std::FILE *f = make_dirs(scalable) ? std::fopen((scalable + "/terracidadela.svg").c_str(), "wb") : nullptr;
    std::string svg = pictures::program_icon_svg();
    bool written = f && std::fwrite(svg.data(), 1, svg.size(), f) == svg.size();
    // The file is closed even after a short write, and a failed close also counts as failure since
    // buffered data may be lost there.
    if (f && std::fclose(f) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "make_pictures: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
