/*
 * Tests the win.ini-style profile. `profile_path` takes WININI when it is set, else
 * XDG_CONFIG_HOME/tolvane/win.ini, else HOME/.config/tolvane/win.ini, and an empty variable counts
 * as unset. `profile_value` returns an optional that is empty for a missing section or key.
 * `GetProfileString` returns its default only when the key is absent.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include "test_dir.h"

using namespace platform;

TEST(Profile, PathFromTheEnvironment) {
    {
        ScopedEnv wininess("WININI", "/etc/my.ini");
        EXPECT_EQ(profile_path(), "/etc/my.ini");
    }
    // An empty WININI counts as unset, so the next source is used.
    ScopedEnv no_wininess("WININI", "");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(profile_path(), "/cfg/tolvane/win.ini");
    }
    ScopedEnv no_config("XDG_CONFIG_HOME", "");
    ScopedEnv home("HOME", "/home/me");
    EXPECT_EQ(profile_path(), "/home/me/.config/tolvane/win.ini");
}

TEST(Profile, LookupsIgnoreCaseOfSectionsAndKeys) {
    TestDir dir;
    // The file mixes CRLF and LF line ends and puts blanks around keys and values, and the lookups
    // below expect all of these trimmed.
    ScopedEnv wininess("WININI", dir.file("win.ini",
                                          "[windows]\r\ndevice=HP LaserJet,HPPCL,LPT1:\r\n"
                                          "[INTL]\nsLanguage = deu \nsCountry=\"Deutschland\"\n"
                                          "iEmpty=\nsQuote=\"\n"));
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"windows", "device", "HP LaserJet,HPPCL,LPT1:"},
        {"Intl", "sLanguage", "deu"},
        {"intl", "SLANGUAGE", "deu"},
        {"Intl", "sCountry", "Deutschland"},  // quotes dropped
        {"Intl", "iEmpty", ""},               // present, empty
        {"Intl", "sQuote", "\""},             // a lone quote stays
        {"Intl", "sMissing", std::nullopt},
        {"Other", "device", std::nullopt},
        {"Intl", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profile_value(c.section, c.key), c.value) << c.section << "/" << c.key;
    EXPECT_EQ(GetProfileString("Intl", "sLanguage", "ENG"), "deu");
    // A key that is present but empty gives "", not the default.
    EXPECT_EQ(GetProfileString("Intl", "iEmpty", "ENG"), "");
    EXPECT_EQ(GetProfileString("Intl", "sMissing", "ENG"), "ENG");
}

TEST(Profile, MissingFileIsAnEmptyProfile) {
    TestDir dir;
    ScopedEnv wininess("WININI", dir.path() + "absent.ini");
    // A profile file that does not exist behaves as an empty one.
    EXPECT_EQ(profile_value("Intl", "sLanguage"), std::nullopt);
    EXPECT_EQ(GetProfileString("windows", "device", ""), "");
}
