// The main window on a real X server: the map's client area is a window of its own on which the
// backend puts the framebuffer itself. What the screen shows there is the framebuffer, pixel for
// pixel, while the traffic runs, after another window covered it and went, after the window
// changed size; a grab of the widget as well; and with the backend's own putting turned off (Qt
// paints the client).
// Run on a virtual X server of its own, which the test starts (skipped without Xvfb).
#include <gtest/gtest.h>
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "bench/qt_test_city.h"
#include "bench/test_city.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/qt_backend.h"
#include "tests/temporary_folder.h"

namespace fs = std::filesystem;

static int g_argc = 1;
static char g_arg0[] = "tc_x_window_tests";
static char* g_argv[] = {g_arg0, nullptr};

namespace {

// Lets Qt and the X server catch up for about ms.
void settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        pf_pump_pending();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// The game under Qt in a fresh folder, the about box closed with OK, a 40 by 40 coastal city
// shown whole with its traffic stopped (the test turns it).
bool start_game() {
    static std::string dir;
    if (dir.empty()) {
        dir = make_temporary_folder("tc-x-window");
        fs::copy_file(fs::path(TC_DATA_DIR) / "game" / "terrav40.rec", fs::path(dir) / "terrav40.rec");
    }
    fs::current_path(dir);
    if (!qt_install(g_argc, g_argv)) return false;
    if (!cria_janela_qt()) return false;
    settle();
    cidade_de_exemplo(40, true, -1);
    para_trafego();
    settle();
    return true;
}

void ticks(int n) {
    for (int i = 0; i < n; ++i) {
        pf_send_message(hmae, PF_TIMER, 1, 0);
        pf_pump_pending();
        QCoreApplication::processEvents();
    }
}

// How many pixels of the client's window on the screen differ from the framebuffer (or, beyond
// it, from the window's background); -1 when the screen could not be read.
long differing_pixels(QWidget* client) {
    settle(100);
    QScreen* screen = client->screen();
    const pf_image* fb = pf_framebuffer(hmae);
    if (!screen || !fb) return -1;
    const QPoint at = client->mapToGlobal(QPoint(0, 0));
    const QImage shot = screen->grabWindow(0, at.x(), at.y(), client->width(), client->height()).toImage();
    if (shot.width() != client->width() || shot.height() != client->height()) return -1;
    long differ = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const uint32_t want = (x < fb->w && y < fb->h) ? fb->px[size_t(y) * size_t(fb->w) + size_t(x)] : PF_WHITE;
            if ((shot.pixel(x, y) & 0xFFFFFFu) != (want & 0xFFFFFFu)) ++differ;
        }
    return differ;
}

class XWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    }
    void TearDown() override { qt_uninstall(); }
};

TEST_F(XWindow, TheClientIsAWindowOfItsOwnShowingTheFramebufferThroughTheTraffic) {
    ASSERT_TRUE(start_game());
    QWidget* client = qt_client_widget(hmae);
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(client->internalWinId() != 0 && client->testAttribute(Qt::WA_PaintOnScreen));
    EXPECT_EQ(differing_pixels(client), 0);
    // Each tick's boxes go straight to the screen: after one tick, after a whole turn of the
    // cars' phase and the ship's.
    for (int n : {1, 6, 40}) {
        ticks(n);
        EXPECT_EQ(differing_pixels(client), 0) << "after " << n << " more ticks";
    }
    // A grab of the widget still gets the framebuffer through Qt's painter.
    const QImage grabbed = client->grab().toImage();
    const pf_image* fb = pf_framebuffer(hmae);
    ASSERT_EQ(grabbed.size(), QSize(fb->w, fb->h));
    long differ = 0;
    for (int y = 0; y < fb->h; ++y)
        for (int x = 0; x < fb->w; ++x)
            if ((grabbed.pixel(x, y) & 0xFFFFFFu) != (fb->px[size_t(y) * size_t(fb->w) + size_t(x)] & 0xFFFFFFu)) ++differ;
    EXPECT_EQ(differ, 0);
    // Qt's own pixels behind the client were never painted (Qt paints them opaque).
    QWidget* top = client->window();
    ASSERT_NE(top->backingStore(), nullptr);
    QPaintDevice* dev = top->backingStore()->paintDevice();
    ASSERT_TRUE(dev && dev->devType() == QInternal::Image);
    const QImage& store = *static_cast<QImage*>(dev);
    const QPoint middle = client->mapTo(top, QPoint(client->width() / 2, client->height() / 2));
    EXPECT_EQ(qAlpha(store.pixel(middle)), 0);
}

TEST_F(XWindow, WhatAnotherWindowCoveredIsShownAgain) {
    ASSERT_TRUE(start_game());
    QWidget* client = qt_client_widget(hmae);
    ASSERT_NE(client, nullptr);
    {
        QWidget cover;
        cover.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        cover.setStyleSheet("background: magenta");
        cover.setAutoFillBackground(true);
        cover.setGeometry(QRect(client->mapToGlobal(QPoint(40, 30)), QSize(300, 200)));
        cover.show();
        settle();
        ticks(3);   // drawn while covered
        EXPECT_GT(differing_pixels(client), 0);   // the cover is seen
    }
    settle();
    EXPECT_EQ(differing_pixels(client), 0);
}

TEST_F(XWindow, AWindowOfAnotherSizeShowsTheFramebufferAgain) {
    ASSERT_TRUE(start_game());
    QWidget* client = qt_client_widget(hmae);
    ASSERT_NE(client, nullptr);
    QWidget* top = client->window();
    top->showNormal();
    top->resize(700, 500);
    settle();
    ticks(2);
    EXPECT_EQ(client->size(), QSize(pf_framebuffer(hmae)->w, pf_framebuffer(hmae)->h));
    EXPECT_EQ(differing_pixels(client), 0);
    top->resize(900, 760);
    settle();
    ticks(2);
    EXPECT_EQ(differing_pixels(client), 0);
}

TEST_F(XWindow, QtPaintsTheClientWhenTheBackendDoesNotPutIt) {
    ::setenv("TC_QT_NO_DIRECT", "1", 1);
    const bool started = start_game();
    ::unsetenv("TC_QT_NO_DIRECT");
    ASSERT_TRUE(started);
    QWidget* client = qt_client_widget(hmae);
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(client->testAttribute(Qt::WA_PaintOnScreen));
    ticks(6);
    EXPECT_EQ(differing_pixels(client), 0);
}

}  // namespace

namespace {

// A virtual X server of the test's own, on the display it chose itself (-displayfd), so that no
// other server started beside it takes the same one; 0 when there is no Xvfb.
pid_t start_x_server() {
    const char* xvfb = "/usr/bin/Xvfb";
    int ends[2];
    if (access(xvfb, X_OK) != 0 || pipe(ends) != 0) return 0;
    const std::string fd = std::to_string(ends[1]);
    pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        int none = open("/dev/null", O_RDWR);
        if (none < 0 || dup2(none, 0) < 0 || dup2(none, 1) < 0 || dup2(none, 2) < 0) _exit(127);
        execl(xvfb, xvfb, "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24", nullptr);
        _exit(127);
    }
    close(ends[1]);
    std::string number;
    pollfd p{ends[0], POLLIN, 0};
    char c = 0;
    while (pid > 0 && number.find('\n') == std::string::npos && poll(&p, 1, 10000) == 1 && read(ends[0], &c, 1) == 1)
        number += c;
    close(ends[0]);
    if (pid <= 0 || number.find('\n') == std::string::npos) {
        if (pid > 0) kill(pid, SIGKILL);
        return 0;
    }
    number.pop_back();
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::unsetenv("DISPLAY");
    const pid_t server = start_x_server();
    qputenv("QT_QPA_PLATFORM", "xcb");
    const int result = RUN_ALL_TESTS();
    // The connection goes before the server does: Qt ends the process when it breaks.
    qt_shutdown();
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    return result;
}
