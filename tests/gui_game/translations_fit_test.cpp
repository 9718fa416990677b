// Every text of the dialogs fits its control in the desktop's font, in English and in each
// translation: the templates keep their sizes, so a translation that is too long must be
// shortened. Each dialog is made by the Qt backend as the game makes it; the texts the game
// puts into its controls later (the tool bar's two lines, the block information, the election
// result) are tried in the controls that show them, with wide figures.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/qt_backend.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "resources/resources.h"

// Measures texts against the controls that have to hold them, one language per test run. The run
// sets the language, installs the backend and gathers the texts that appear only during play,
// already translated. It then makes the dialogs one at a time, and misfit compares each text with
// the font and size of its real widget, giving back an empty string or the measurements that go
// into the failure message. Translations have to be started before any text is fetched or any
// dialog made, since both take their wording from the language then in force.
static int g_argc = 1;
// Qt needs the argument count and strings to outlive its application object, so they are static
// rather than locals of a test.
static char g_arg0[] = "tc_translations_fit_tests";
static char* g_argv[] = {g_arg0, nullptr};

namespace {

// Dialog procedure that answers only the opening message, so no game code fills or changes the
// controls before they are measured.
bool quiet(pf_window, unsigned msg, uintptr_t, intptr_t) { return msg == PF_INITDIALOG; }

// Gives the text as a button draws it: "&Save" becomes "Save", "A && B" becomes "A & B", and a
// lone & at the very end stays.
QString without_mnemonic(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
            if (s[i + 1] != QLatin1Char('&')) continue;
            ++i;
        }
        out += s[i];
    }
    return out;
}

// Why `text` does not fit widget w ("" when it fits): a label holds it on the lines its height
// has room for, a button on one line between its margins.
std::string misfit(const QWidget* w, const QString& text) {
    QFontMetrics fm(w->font());
    if (qobject_cast<const QAbstractButton*>(w)) {
        // One average character is kept free on each side: a button 75 px wide with a 6 px average
        // has room for 63.
        const int room = w->width() - 2 * fm.averageCharWidth();
        const int need = fm.horizontalAdvance(without_mnemonic(text));
        if (need <= room) return "";
        return "needs " + std::to_string(need) + " px of a button's " + std::to_string(room);
    }
    // The rectangle is as wide as the control but almost endlessly tall, so the wrapped text
    // reports the height it really needs. Its width can still exceed the control's when a single
    // word is too long to break.
    const QRect need = fm.boundingRect(QRect(0, 0, w->width(), 100000), Qt::TextWordWrap, text);
    if (need.width() <= w->width() && need.height() <= w->height()) return "";
    return "needs " + std::to_string(need.width()) + "x" + std::to_string(need.height()) + " px of " +
           std::to_string(w->width()) + "x" + std::to_string(w->height());
}

// One text to try, with the dialog resource and the control in it that would show it.
struct later_text {
    int dialog, control;
    std::string text;   // as the game would show it, in the language being tried
};

// The texts the game writes into controls after a dialog opened, in the current language.
std::vector<later_text> later_texts() {
    std::vector<later_text> out;
    // Pairs of tool name and price line. The English strings are what pf_tr is asked for, so they
    // must stay letter for letter as the game has them, odd spellings included.
    const char* tools[][2] = {
        {"Build a non-paved road", "(1st.=D$50, other D$10)"},
        {"Build a road with paving stones", "(1st.=D$60, over a road=D$10, other=D$20)"},
        {"Asphalt", "(1st.=D$80, over a road=D$30, other D$40)"}, {"Port Unit", "(D$400)"},
        {"Remove paving stones", "(D$1)"}, {"Put paving stones", "(D$5)"}, {"Water pump", "(D$20)"},
        {"Park", "(D$50)"}, {"School", "(D$200)"}, {"City Hall", "(D$250)"}, {"Nursery", "(D$100)"},
        {"Police Department", "(D$350)"}, {"Bus Depot", "(D$150)"}, {"Hospital", "(D$500)"},
        {"Power Lines", "(D$3)"},
        {"Demolish and clean", "(shopping center=D$20,building=D$10,tree=D$3,other=D$5)"},
        {"Delimit residential area", ""}, {"Delimit commercial area", ""},
    };
    // Both halves of a pair are tried separately, each in its own control: 18 tools give 36
    // entries.
    for (auto& t : tools) {
        out.push_back({DLG_TOOLS_BAR, ID_TOOL_NAME, pf_tr(t[0])});
        out.push_back({DLG_TOOLS_BAR, ID_TOOL_PRICE, pf_tr(t[1])});
    }
    const char* info[] = {
        "Commercial area: OFFICE BUILDING", "Commercial area: SHOPPING CENTER", "Commercial area: GAS STATION",
        "Commercial area: SMALL MARKET", "Commercial area: SUPERMARKET", "Commercial area: RESTAURANT",
        "Residential area: BUILDING", "Powered paving stone road", "Powered non paved road", "PUBLIC HOSPITAL",
        "POLICE DEPARTMENT", "BUS DEPOT", "PORT UNIT", "WATER PUMP",
        "Statistics for public schooling system", "Statistics for all the public parks",
        "Statistics for all the police departments", "Statistics for all the public hospitals",
        "Statistics for all the nurseries", "Statistics for all the bus depots", "Statistics for all the water pumps",
        "Expenses with then pay roll: D$30.00/school", "Expenses with the maintenance: D$4.00 per park",
        "Expenses with the pay roll: D$60.00 per police department", "Expenses with the pay roll: D$100.00 per hospital",
        "Expenses with the pay roll: D$15.00 per nursery", "Expenses with the pay roll: D$15.00 per Bus Depot",
        "Expenses with the pay roll: D$50.00.", "Expenses with the pay roll: D$15.00 per port unit",
    };
    for (const char* i : info) out.push_back({DLG_INFO, ID_INFO_LINE_1, pf_tr(i)});
    // The figures are filled in after translation, so the length tried is that of the whole line,
    // such as the translated "Habitants: %1" with 255.
    for (std::string s : {pf_trf("Colected taxes: D$ %1", {"123456.78"}), pf_trf("Used capacity: %1%", {"1234.56"}),
                          pf_trf("%1 of %2 years of usefulness", {"15", "15"}), pf_trf("Habitants: %1", {"255"}),
                          pf_trf("Floors: %1", {"255"}), pf_trf("Deforestation rate: %1%", {"100.00"})})
        out.push_back({DLG_INFO, ID_INFO_LINE_2, s});
    for (std::string s : {pf_trf("Only %1% of the electors wants you for being the mayor again", {"49.9"}),
                          pf_trf("%1% of the electors wants you for being the mayor again", {"99.9"}),
                          std::string(pf_tr("Everybody wants you for being the mayor again!")),
                          std::string(pf_tr("No one wants you for being the mayor again"))})
        out.push_back({DLG_RESULT, ID_RESULT_TEXT, s});
    for (std::string s : {pf_trf("Population: %1 -> %2", {"12345", "23456"}),
                          pf_trf("Cash: %1 -> %2", {"-123456.78", "1234567.89"}),
                          pf_trf("Cash: 0.00 -> %1", {"1234567.89"})})
        out.push_back({DLG_RESULT, ID_RESULT_GROWTH_2, s});
    return out;
}

}  // namespace

// The parameter is the language code handed to LANGUAGE.
class TranslationsFit : public ::testing::TestWithParam<const char*> {};

TEST_P(TranslationsFit, EveryTextOfEveryDialogFitsItsControl) {
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANGUAGE", GetParam(), 1);
    pf_start_translations(TC_LOCALE_DIR);
    ASSERT_TRUE(qt_install(g_argc, g_argv));
    pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");
    resources_register();
    // Built after pf_start_translations because the list holds finished translations, not keys.
    const std::vector<later_text> later = later_texts();
    int tried = 0;
    // Walks the resource numbers one by one, so a dialog numbered outside this range is not tried.
    for (int resource = DLG_INFO; resource <= DLG_README; ++resource) {
        pf_window dlg = pf_create_dialog(resource, 0, quiet);
        ASSERT_NE(dlg, 0u) << resource;
        QWidget* frame = qt_frame_widget(dlg);
        ASSERT_NE(frame, nullptr);
        for (QLabel* l : frame->findChildren<QLabel*>()) {
            // An empty label has nothing to measure; texts it may get later come from the list
            // below.
            if (l->text().isEmpty()) continue;
            ++tried;
            std::string why = misfit(l, l->text());
            EXPECT_EQ(why, "") << "dialog " << resource << ": \"" << l->text().toStdString() << "\"";
        }
        for (QPushButton* b : frame->findChildren<QPushButton*>()) {
            if (b->text().isEmpty()) continue;
            ++tried;
            std::string why = misfit(b, b->text());
            EXPECT_EQ(why, "") << "dialog " << resource << ": button \"" << b->text().toStdString() << "\"";
        }
        for (const later_text& t : later) {
            if (t.dialog != resource) continue;
            QWidget* w = qt_control_widget(dlg, t.control);
            ASSERT_NE(w, nullptr) << resource << " " << t.control;
            ++tried;
            // The text is measured without being put into the control, so several can be tried on
            // the same one.
            EXPECT_EQ(misfit(w, QString::fromStdString(t.text)), "") << "dialog " << resource << ": \"" << t.text << "\"";
        }
        pf_destroy_window(dlg);
    }
    // Guards against passing with hardly anything measured. The later texts number 78 at most, so
    // labels and buttons of the templates must have been found too.
    EXPECT_GT(tried, 100);
    qt_uninstall();
    pf_stop_translations();
}

// The generator names each case after its language, so a failure shows for instance pt_BR instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationsFit, ::testing::Values("en", "pt_BR", "es"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int code = RUN_ALL_TESTS();
    // Runs once, after the last language, whereas qt_uninstall ends each single run; the result is
    // kept first so that it is still the exit code.
    qt_shutdown();
    return code;
}
