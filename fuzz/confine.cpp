// The confinement of the game-driving fuzz targets: a mount namespace (in a user namespace
// when not root) where every mount is read-only but a private tmpfs and the fuzzer's folders.
#include "fuzz/confine.h"
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <linux/mount.h>
#include "tests/temporary_folder.h"

namespace {

[[noreturn]] void falha(const char* what) {
    std::fprintf(stderr, "confinement: %s: %s\n", what, std::strerror(errno));
    std::abort();
}

void escreve(const char* file, const std::string& text) {
    int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size())) falha(file);
    ::close(fd);
}

// Sets or clears read-only on the mount at `path` and every mount below it.
void so_leitura(const char* path, bool ro) {
    mount_attr a;
    std::memset(&a, 0, sizeof a);
    (ro ? a.attr_set : a.attr_clr) = MOUNT_ATTR_RDONLY;
    if (::syscall(SYS_mount_setattr, AT_FDCWD, path, AT_RECURSIVE, &a, sizeof a) != 0) falha("mount_setattr");
}

std::string pasta_de(const std::string& file) {
    size_t barra = file.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : file.substr(0, barra);
}

}  // namespace

std::vector<std::string> pastas_do_fuzzer(int* argc, char*** argv) {
    std::vector<std::string> out;
    char* cwd = ::getcwd(nullptr, 0);
    std::string aqui = cwd ? cwd : "/";
    std::free(cwd);
    auto absoluto = [&](const std::string& p) { return p.empty() || p[0] == '/' ? p : aqui + "/" + p; };
    // The new texts live as long as the process (libFuzzer keeps the pointers).
    auto troca = [&](int i, const std::string& texto) { (*argv)[i] = ::strdup(texto.c_str()); };
    for (int i = 1; i < *argc; ++i) {
        std::string a = (*argv)[i];
        if (a.empty()) continue;
        if (a[0] != '-') {
            struct stat st;
            if (::stat(a.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                out.push_back(absoluto(a));
                troca(i, absoluto(a));
            } else if (a[0] != '/') {
                troca(i, absoluto(a));   // an input file to run
            }
            continue;
        }
        for (const char* opt : {"-artifact_prefix=", "-exact_artifact_path=", "-merge_control_file="}) {
            size_t n = std::strlen(opt);
            if (a.compare(0, n, opt) != 0) continue;
            std::string valor = absoluto(a.substr(n));
            out.push_back(pasta_de(valor));
            troca(i, opt + valor);
        }
    }
    return out;
}

std::string confina(const std::vector<std::string>& writable) {
    // The real paths of the writable folders, before the namespace changes anything.
    std::vector<std::string> pastas;
    for (const std::string& w : writable)
        if (char* r = ::realpath(w.c_str(), nullptr)) {
            pastas.push_back(r);
            std::free(r);
        }
    const std::string tmpl = make_temporary_folder("tc-fuzz");
    if (tmpl.empty()) falha("mkdtemp");
    std::string privada = tmpl;
    // Outside the namespace the private folder is an empty folder: a small helper, started
    // before the confinement, removes it once this process has ended (its pipe closes).
    int tubo[2];
    if (::pipe(tubo) != 0) falha("pipe");
    pid_t ajudante = ::fork();
    if (ajudante < 0) falha("fork");
    if (ajudante == 0) {
        ::close(tubo[1]);
        char c;
        while (::read(tubo[0], &c, 1) < 0 && errno == EINTR) {
        }
        ::rmdir(privada.c_str());
        ::_exit(0);
    }
    ::close(tubo[0]);   // the write end stays open, without close-on-exec, until the end

    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) falha("unshare");
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) falha("unshare");
        escreve("/proc/self/setgroups", "deny");
        escreve("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        escreve("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) falha("private mounts");
    // The writable folders become mounts of their own, then everything turns read-only, then
    // those alone are made writable again.
    for (const std::string& p : pastas)
        if (::mount(p.c_str(), p.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) falha("bind");
    so_leitura("/", true);
    for (const std::string& p : pastas) so_leitura(p.c_str(), false);
    if (::mount("tmpfs", privada.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256m,mode=0700") != 0)
        falha("tmpfs");
    if (::chdir(privada.c_str()) != 0) falha("chdir");
    // What the fuzzer itself makes (the folders of -fork mode, whose runs confine themselves in
    // turn) goes in here too: everything else is read-only now.
    if (::setenv("TMPDIR", privada.c_str(), 1) != 0) falha("setenv");

    // Proof: the private folder takes a file, its parent does not.
    int fd = ::open("probe", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) falha("the private folder refuses files");
    ::close(fd);
    ::unlink("probe");
    std::string fora = privada + "-outside";
    fd = ::open(fora.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EROFS) {
        if (fd >= 0) ::unlink(fora.c_str());
        errno = EPERM;
        falha("a folder outside the private one still takes files");
    }
    return privada;
}
