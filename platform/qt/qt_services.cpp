// The Qt backend's services: pointers, sound, message boxes, the document viewer, the session's end.
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QSoundEffect>   // its layout and names only: the library is loaded with the first sound
#include <QTimer>
#include <QUrl>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/qt/qt_internal.h"
#include "platform/translate.h"

namespace tc_qt {

namespace {

QtMessageHandler g_qt_handler = nullptr;
std::atomic<bool> g_said_no_audio{false};
std::atomic<bool> g_said_no_opener{false};
std::atomic<bool> g_said_no_multimedia{false};

// Says `line` on standard error the first time only (sounds warn from the multimedia threads).
void say_once(std::atomic<bool>& said, const char* line) {
    if (said.exchange(true)) return;
    std::fprintf(stderr, "%s\n", line);
    std::fflush(stderr);
}

// Qt Multimedia says these for every sound on a machine without an audio device or server.
bool about_no_audio(const QString& m) {
    return m.contains(QLatin1String("No audio device detected")) ||
           m.startsWith(QLatin1String("PulseAudioService:"));
}

// Qt's platform services say these when they have no way to open a document.
bool about_no_opener(const QMessageLogContext& context, const QString& m) {
    return m.contains(QLatin1String("QPlatformServices::")) ||
           m.startsWith(QLatin1String("Unable to detect a launcher")) ||
           m.startsWith(QLatin1String("Unable to detect a web browser")) ||
           (context.category && qstrcmp(context.category, "qt.qpa.services") == 0);
}

void filter_message(QtMsgType type, const QMessageLogContext& context, const QString& m) {
    if (type == QtWarningMsg || type == QtInfoMsg || type == QtDebugMsg) {
        if (about_no_audio(m)) {
            say_once(g_said_no_audio, "TerraCidadela: no audio device was found; the game plays without sound");
            return;
        }
        if (about_no_opener(context, m)) {
            say_no_opener();
            return;
        }
    }
    if (g_qt_handler) g_qt_handler(type, context, m);
}

}  // namespace

void install_message_filter() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    g_qt_handler = qInstallMessageHandler(filter_message);
}

void say_no_opener() {
    say_once(g_said_no_opener, "TerraCidadela: no program on this desktop opens documents (xdg-open found none)");
}

void qt_backend::set_pointer(pf_pointer p) {
    pointer_ = p;
    for (auto& [h, n] : natives_) apply_pointer_to(*n);
}

namespace {

// Qt Multimedia is loaded with the first sound, not with the program: until the game plays
// one, neither its libraries (a few megabytes of the game's memory: the library and the sound
// and network libraries it brings) nor its threads are there. Its sound effects are then driven
// through their meta-object (their properties, slots and signals by name); only the
// constructor is looked up by its symbol. Null when the library is missing.
QObject* new_sound_effect() {
    using constructor = void (*)(void* self, QObject* parent);
    static const constructor make = []() -> constructor {
        // By its name, where the system's libraries are; else the file the program was built with
        // (a Qt of its own prefix).
        const int flags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
        void* lib = dlopen(TC_QT_MULTIMEDIA_LIBRARY, flags);
        if (!lib) lib = dlopen(TC_QT_MULTIMEDIA_FILE, flags);
        if (!lib) return nullptr;
        // QSoundEffect::QSoundEffect(QObject*), the whole object's (a Qt built in a namespace
        // names it otherwise: the game then plays without sound, and says so).
        return reinterpret_cast<constructor>(dlsym(lib, "_ZN12QSoundEffectC1EP7QObject"));
    }();
    if (!make) return nullptr;
    void* memory = ::operator new(sizeof(QSoundEffect));
    make(memory, nullptr);
    return static_cast<QSoundEffect*>(memory);
}

bool loading(QObject* effect) { return effect->property("status").toInt() == QSoundEffect::Loading; }

}  // namespace

bool qt_backend::play_sound(const std::string& file) {
    QString path = QDir::current().absoluteFilePath(qs(file));
    if (!QFileInfo(path).isFile()) return false;
    stop_sound();
    QObject*& effect = sounds_[path];
    if (!effect) {
        effect = new_sound_effect();
        if (!effect) {
            sounds_.erase(path);
            say_once(g_said_no_multimedia, "TerraCidadela: the sound library (" TC_QT_MULTIMEDIA_LIBRARY
                                           ") could not be loaded; the game plays without sound");
            return true;
        }
        effect->setProperty("source", QUrl::fromLocalFile(path));
    }
    QMetaObject::invokeMethod(effect, "play");
    playing_ = effect;
    return true;
}

void qt_backend::stop_sound() {
    if (playing_) QMetaObject::invokeMethod(playing_, "stop");
    playing_ = nullptr;
}

// Stops and deletes every sound. A sound's file is read on a thread of the multimedia
// library, and a sound deleted while it is still being read leaves that thread at work:
// when the process ends under it, it crashes. So every sound still being read is waited
// for (a few seconds at most, without taking the player's input); a sound that was read
// waits for that thread to end when it is deleted.
void qt_backend::release_sounds() {
    for (auto& [path, effect] : sounds_) QMetaObject::invokeMethod(effect, "stop");
    playing_ = nullptr;
    auto any_loading = [this] {
        for (auto& [path, effect] : sounds_)
            if (loading(effect)) return true;
        return false;
    };
    if (any_loading()) {
        QEventLoop settle;
        for (auto& [path, effect] : sounds_)
            QObject::connect(effect, SIGNAL(statusChanged()), &settle, SLOT(quit()));
        QTimer::singleShot(3000, &settle, &QEventLoop::quit);
        // Each change of a sound ends one turn; the wait ends when none is read any more.
        QElapsedTimer waited;
        waited.start();
        while (any_loading() && waited.elapsed() < 3000) settle.exec(QEventLoop::ExcludeUserInputEvents);
    }
    for (auto& [path, effect] : sounds_) delete effect;
    sounds_.clear();
}

void qt_backend::message_box_opened(int box, pf_window owner, const std::string& text,
                                    const std::string& caption, unsigned flags) {
    bool yes_no = (flags & PF_MB_YESNO) != 0;
    auto* mb = new QMessageBox(frame_of(owner));
    mb->setWindowTitle(qs(caption));
    mb->setTextFormat(Qt::PlainText);
    mb->setText(qs(text));
    mb->setIcon((flags & PF_MB_EXCLAMATION) == PF_MB_EXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon);
    if (yes_no) {
        mb->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        mb->setDefaultButton(QMessageBox::Yes);
        mb->button(QMessageBox::Yes)->setText(qs(pf_tr(N_("&Yes"))));
        mb->button(QMessageBox::No)->setText(qs(pf_tr(N_("&No"))));
    } else {
        mb->setStandardButtons(QMessageBox::Ok);
        mb->setDefaultButton(QMessageBox::Ok);
        mb->button(QMessageBox::Ok)->setText(qs(pf_tr(N_("OK"))));
    }
    mb->setWindowModality(Qt::ApplicationModal);
    int fallback = yes_no ? PF_ID_NO : PF_ID_OK;
    auto answered = std::make_shared<bool>(false);
    QObject::connect(mb, &QDialog::finished, mb, [this, mb, box, fallback, answered](int) {
        if (*answered) return;
        *answered = true;
        int answer = fallback;
        switch (mb->standardButton(mb->clickedButton())) {
        case QMessageBox::Yes: answer = PF_ID_YES; break;
        case QMessageBox::No: answer = PF_ID_NO; break;
        case QMessageBox::Ok: answer = PF_ID_OK; break;
        default: break;
        }
        tell(PF_INPUT_ANSWER, 0, answer);
        pf_core_answer_box(box, answer);
        mb->hide();
        mb->deleteLater();
    });
    // A box that disappears with its owner still gets an answer, so its loop ends.
    QObject::connect(mb, &QObject::destroyed, [this, box, fallback, answered]() {
        if (*answered || closing_) return;
        *answered = true;
        pf_core_answer_box(box, fallback);
    });
    boxes_.push_back(mb);
    // Shown, not run: the common code's loop waits for the answer.
    mb->show();
    mb->raise();
    activate(mb);
}

bool qt_backend::open_document(const std::string& path) {
    QString absolute = QFileInfo(qs(path)).absoluteFilePath();
    // An argument list, never a shell line: the name may hold any character.
    auto* opener = new QProcess(qApp);
    // Nothing is read from it, so nothing may pile up in a pipe; what it says is not the
    // game's: when it finds no viewer, the game says so once, in its own words.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->start(QStringLiteral("xdg-open"), {absolute});
    if (!opener->waitForStarted(2000)) {
        delete opener;
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(absolute))) return true;
        say_no_opener();
        return false;
    }
    // The opener hands the file to a viewer and ends; one that ends with an error found
    // no viewer, or no file. One still running after a moment has started something: it
    // is left to run, and deletes itself once it ends.
    if (opener->waitForFinished(1500)) {
        bool ok = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
        delete opener;
        if (!ok) say_no_opener();
        return ok;
    }
    QObject::connect(opener, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), opener,
                     &QObject::deleteLater);
    return true;
}

// The map's pointer follows the game; dialogs and windows with a class pointer keep the
// arrow, except for the hourglass, which shows everywhere while the game is busy.
void qt_backend::apply_pointer_to(native& n) {
    QWidget* target = n.client ? n.client.data() : n.frame.data();
    if (!target) return;
    if (pointer_ == pf_pointer(PF_POINTER_HOURGLASS)) {
        target->setCursor(Qt::WaitCursor);
    } else if (n.fixed_pointer || pointer_ == 0) {
        target->setCursor(Qt::ArrowCursor);
    } else {
        target->setCursor(cursor_for(pointer_));
    }
}

QCursor qt_backend::cursor_for(pf_pointer p) {
    int resource = pf_pointer_resource(p);
    if (resource <= 0) return QCursor(resource == -PF_POINTER_HOURGLASS ? Qt::WaitCursor : Qt::ArrowCursor);
    auto it = cursors_.find(resource);
    if (it != cursors_.end()) return it->second;
    QCursor c(Qt::ArrowCursor);
    if (pf_picture pic = pf_load_picture(resource)) {
        int hx = 0, hy = 0;
        pf_pointer_hot_spot(p, &hx, &hy);
        if (const pf_image* img = pf_picture_image(pic)) c = QCursor(to_pixmap(*img), hx, hy);
        pf_delete_picture(pic);
    }
    cursors_.emplace(resource, c);
    return c;
}

QPixmap qt_backend::to_pixmap(const pf_image& img) {
    if (img.w <= 0 || img.h <= 0) return QPixmap();
    QImage q(img.w, img.h, QImage::Format_ARGB32);
    bool has_alpha = img.alpha.size() == img.px.size();
    for (int y = 0; y < img.h; ++y) {
        QRgb* dst = reinterpret_cast<QRgb*>(q.scanLine(y));
        for (int x = 0; x < img.w; ++x) {
            size_t i = size_t(y) * size_t(img.w) + size_t(x);
            uint32_t a = has_alpha ? img.alpha[i] : 0xFFu;
            dst[x] = (a << 24) | (img.px[i] & 0xFFFFFFu);
        }
    }
    // Handed over, not shared: the pixmap takes these pixels without a copy.
    return QPixmap::fromImage(std::move(q));
}

void qt_backend::request_quit() { quit_requested_ = true; }

bool quit_watch::eventFilter(QObject* o, QEvent* e) {
    if (o == QCoreApplication::instance() && e->type() == QEvent::Quit && g_qt) {
        // The game writes what it must keep before its loop stops.
        pf_core_session_ending();
        g_qt->request_quit();
    }
    return false;
}

}  // namespace tc_qt
