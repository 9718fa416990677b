// The translated menus: each language gives every item and popup of the menu bar a text of its
// own, with a mnemonic no other item of the same menu has, and the accelerator's key as the
// English one names it (the keys are the same in every language).
#include <gtest/gtest.h>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "platform/headless/headless.h"
#include "platform/menu.h"
#include "platform/translate.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

// The letter after the single '&' of a menu text, lower case; 0 for none.
char mnemonic(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            return char(std::tolower(static_cast<unsigned char>(text[i + 1])));
        }
    return 0;
}

// The key named after the tab ("CTRL+S", "F7"), empty for none.
std::string accelerator_key(const std::string& text) {
    size_t tab = text.find('\t');
    if (tab == std::string::npos) return "";
    return text.substr(tab + 1, text.find(' ', tab) == std::string::npos ? std::string::npos : text.find(' ', tab) - tab - 1);
}

// The menu bar of the main window as the language gives it: each menu's texts, bar first.
std::vector<std::vector<std::string>> menus_in(const char* language) {
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANGUAGE", language, 1);
    pf_start_translations(TC_LOCALE_DIR);
    hl_install();
    resources_register();
    std::vector<std::vector<std::string>> out;
    std::vector<pf_menu> todo = {pf_load_menu(MENU_MAIN)};
    for (size_t m = 0; m < todo.size(); ++m) {
        out.emplace_back();
        for (int i = 0; i < pf_menu_count(todo[m]); ++i) {
            pf_menu_view v = pf_menu_at(todo[m], i);
            if (v.kind == PF_MENU_POPUP) todo.push_back(v.popup);
            if (v.kind != PF_MENU_SEPARATOR) out.back().push_back(v.text);
        }
    }
    pf_stop_translations();
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    return out;
}

}  // namespace

TEST(Translations, MenusHaveTheirOwnTextsWithUniqueMnemonicsAndTheSameAcceleratorKeys) {
    const auto english = menus_in("");
    for (const char* language : {"pt_BR", "es"}) {
        SCOPED_TRACE(language);
        const auto translated = menus_in(language);
        ASSERT_EQ(translated.size(), english.size());
        int different = 0;
        for (size_t m = 0; m < english.size(); ++m) {
            ASSERT_EQ(translated[m].size(), english[m].size()) << "menu " << m;
            std::map<char, std::string> taken;
            for (size_t i = 0; i < english[m].size(); ++i) {
                const std::string& t = translated[m][i];
                if (t != english[m][i]) ++different;
                EXPECT_EQ(accelerator_key(t), accelerator_key(english[m][i])) << t;
                char c = mnemonic(t);
                if (!c) {
                    EXPECT_EQ(mnemonic(english[m][i]), 0) << t << " has lost its mnemonic";
                    continue;
                }
                EXPECT_FALSE(taken.count(c)) << "'" << c << "' of " << t << " is also " << taken[c];
                taken[c] = t;
            }
        }
        // Not the English menus again: the catalogue was found and read.
        EXPECT_GT(different, 30);
    }
}

TEST(Translations, NumberedPlacesTakeTheirValuesInTheTranslationsOrder) {
    EXPECT_EQ(pf_trf("Cash: %1 -> %2", {"1.50", "-2.00"}), "Cash: 1.50 -> -2.00");
    EXPECT_EQ(pf_trf("%2 before %1, %% and %3 stay", {"a", "b"}), "b before a, % and %3 stay");
    EXPECT_EQ(pf_trf("Used capacity: %1%", {"12.50"}), "Used capacity: 12.50%");
    EXPECT_STREQ(pf_tr(""), "");
}

// A sentence about a count takes its language's form for that count: the Brazilian one is
// singular for 0 and 1, the Spanish one for 1 alone; the game's English sentence has one form.
TEST(Translations, ASentenceAboutACountTakesItsLanguagesFormForThatCount) {
    const struct {
        const char* language;
        unsigned long n;
        const char* sentence;
    } cases[] = {
        {"", 0, "House, 0 inhabitants, tax D$ 0.00, 3 years of life left."},
        {"", 1, "House, 1 inhabitants, tax D$ 0.50, 3 years of life left."},
        {"", 2, "House, 2 inhabitants, tax D$ 1.00, 3 years of life left."},
        {"pt_BR", 0, "Casa, 0 habitante, imposto D$ 0.00, 3 anos de vida restantes."},
        {"pt_BR", 1, "Casa, 1 habitante, imposto D$ 0.50, 3 anos de vida restantes."},
        {"pt_BR", 2, "Casa, 2 habitantes, imposto D$ 1.00, 3 anos de vida restantes."},
        {"es", 0, "Casa, 0 habitantes, impuesto D$ 0.00, 3 años de vida restantes."},
        {"es", 1, "Casa, 1 habitante, impuesto D$ 0.50, 3 años de vida restantes."},
        {"es", 21, "Casa, 21 habitantes, impuesto D$ 10.50, 3 años de vida restantes."},
    };
    const char* const taxes[] = {"0.00", "0.50", "1.00"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.n));
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("LANGUAGE", c.language, 1);
        pf_start_translations(TC_LOCALE_DIR);
        const std::string tax = c.n < 3 ? taxes[c.n] : "10.50";
        EXPECT_EQ(pf_trnf("House, %1 inhabitants, tax D$ %2, %3 years of life left.",
                          "House, %1 inhabitants, tax D$ %2, %3 years of life left.", c.n,
                          {std::to_string(c.n), tax, "3"}),
                  c.sentence);
        pf_stop_translations();
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
    }
    // Without a catalogue the English singular is said for one, the plural otherwise.
    EXPECT_EQ(pf_trnf("%1 farm", "%1 farms", 1, {"1"}), "1 farm");
    EXPECT_EQ(pf_trnf("%1 farm", "%1 farms", 0, {"0"}), "0 farms");
}
