/*
 * Tests how a language code is chosen from the locale variables or a WIN.INI profile, and how the
 * matching module is found on the module path, loaded and layered over built-in resources. Each
 * case sets its environment through scoped objects, so cases do not leak into one another.
 */
#include "platform/language_module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "test_dir.h"

using namespace platform;

namespace {

struct Locale {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
};

// Sets the three locale variables for the lifetime of the object.
struct ScopedLocale {
    ScopedEnv all, messages, lang;
    explicit ScopedLocale(const Locale& l)
        : all("LC_ALL", l.lc_all), messages("LC_MESSAGES", l.lc_messages), lang("LANG", l.lang) {}
};

}  // namespace

// LC_ALL wins over LC_MESSAGES, which wins over LANG, compared without case. C and POSIX give ENG,
// known languages map to their codes, and an unknown language's letters before '_' are upper-cased
// as they stand.
TEST(LanguageModule, CodeFromTheLocale) {
    struct Case {
        Locale locale;
        const char* code;
    };
    const Case cases[] = {
        {{"", "", "de_DE.UTF-8"}, "DEU"},
        {{"", "", "en_US.UTF-8"}, "ENG"},
        {{"", "fr_FR", "de_DE"}, "FRA"},   // LC_MESSAGES before LANG
        {{"C", "fr_FR", "de_DE"}, "ENG"},  // LC_ALL first
        {{"", "", "POSIX"}, "ENG"},
        {{"", "", "C.UTF-8"}, "ENG"},
        {{"", "", ""}, "ENG"},
        {{"", "", "es_ES.UTF-8"}, "SPA"},
        {{"", "", "nl_BE@euro"}, "NLD"},
        {{"", "", "pt_BR"}, "POR"},
        {{"EN_gb", "", ""}, "ENG"},
        {{"", "", "xx_YY"}, "XX"},
        {{"", "", "tlh"}, "TLH"},
    };
    for (const Case& c : cases) {
        ScopedLocale locale(c.locale);
        EXPECT_EQ(locale_language_code(), c.code)
            << c.locale.lc_all << "|" << c.locale.lc_messages << "|" << c.locale.lang;
    }
}

TEST(LanguageModule, ChoiceAndLoading) {
    TestDir dir;
    // The real German module of the build and a module without the export.
    ScopedEnv modules("CORAX_MODULE_PATH", TOLVANE_TEST_MODULE_DIRS);
    struct Case {
        std::optional<std::string> profile;  // the whole WIN.INI, or no file
        const char* lang;
        const char* code;
        bool loaded;
    };
    // The profile's sLanguage, matched without case in key and group, overrides the locale. Codes
    // are upper-cased and cut to eight characters, so deutschsprachig becomes DEUTSCHS. Only DEU
    // names a module that loads here; a path-like ../DEU stays the code but loads nothing.
    const Case cases[] = {
        {"[Intl]\nsLanguage=ENU\n", "de_DE.UTF-8", "ENU", false},
        {"[Intl]\nsLanguage=ENG\n", "de_DE.UTF-8", "ENG", false},
        {"[intl]\nSLANGUAGE=eng\n", "de_DE.UTF-8", "ENG", false},
        {"[Intl]\nsCountry=USA\n", "en_US.UTF-8", "ENG", false},  // no entry
        {std::nullopt, "en_US", "ENG", false},
        {"[Intl]\nsLanguage=\n", "de_DE.UTF-8", "", false},  // empty entry: TOV32.DLL
        {"[Intl]\nsLanguage=XYZ\n", "de_DE.UTF-8", "XYZ", false},
        {"[Intl]\nsLanguage=NOX\n", "de_DE.UTF-8", "NOX", false},  // no export
        {"[Intl]\nsLanguage=../DEU\n", "de_DE.UTF-8", "../DEU", false},
        {"[Intl]\nsLanguage=deutschsprachig\n", "", "DEUTSCHS", false},
        {"[Intl]\nsLanguage=DEU\n", "en_US", "DEU", true},
        {"[Intl]\nsLanguage=deu\n", "", "DEU", true},
        {std::nullopt, "de_DE.UTF-8", "DEU", true},
    };
    for (const Case& c : cases) {
        // Labels each failure with the profile text and LANG.
        const std::string where = c.profile.value_or("(no profile)") + " LANG=" + c.lang;
        ScopedEnv wininess("WININI",
                           c.profile ? dir.file("win.ini", *c.profile) : dir.path() + "absent.ini");
        ScopedLocale locale({"", "", c.lang});
        ASSERT_EQ(language_code(), c.code) << where;
        const LanguageModule language = LanguageModule::for_environment();
        // ASSERT rather than EXPECT, because the checks below dereference the table.
        ASSERT_EQ(language.table() != nullptr, c.loaded) << where;
        if (!c.loaded) {
            EXPECT_EQ(language.path(), "") << where;
            continue;
        }
        // The code DEU resolves to the lower-case file tovdeu32.so, while language_module_name
        // gives TOVDEU32.DLL.
        EXPECT_NE(language.path().find("tovdeu32.so"), std::string::npos);
        EXPECT_STREQ(find_string(language.table()->strings, 32504),
                     "Das Dokument kann nicht geöffnet werden.");
        // The module's texts fill in the program's where it has them.
        const StringResource builtin_strings[] = {{32504, "Unable to open document."},
                                                  {40000, "only built in"}};
        const ResourceTable builtin{
            {builtin_strings, 2}, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};
        // String 32504 comes from the module and 40000 only from the built-in table, so lookup
        // falls back id by id. Menu 100 and dialog 22000 can only come from the module, since the
        // built-in table has none.
        Resources resources(builtin);
        resources.set_language(language.table());
        EXPECT_STREQ(resources.string(32504), "Das Dokument kann nicht geöffnet werden.");
        EXPECT_STREQ(resources.string(40000), "only built in");
        EXPECT_NE(resources.menu(100), nullptr);
        EXPECT_NE(resources.dialog(22000), nullptr);
    }
}

// After a move the source holds no table, and the destination can still read strings, so the
// module stays loaded while the moved-from object goes.
TEST(LanguageModule, MovingKeepsTheModuleLoaded) {
    ScopedEnv modules("CORAX_MODULE_PATH", TOLVANE_TEST_MODULE_DIRS);
    LanguageModule first = LanguageModule::load("DEU");
    ASSERT_NE(first.table(), nullptr);
    LanguageModule second = std::move(first);
    EXPECT_EQ(first.table(), nullptr);
    ASSERT_NE(second.table(), nullptr);
    EXPECT_STREQ(find_string(second.table()->strings, 32503), "Dokument");
    EXPECT_EQ(language_module_name("DEU"), "TOVDEU32.DLL");
}
