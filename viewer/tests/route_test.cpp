// Routing a name to a template, with the pattern match and the two outside
// lookups replaced by tables, so that each step's decision is seen alone.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "docmanager/route.h"

namespace tolvane {
namespace {

TEST(CompleteCompressedExtension, CompletesOnlyUpperCaseUnderscoreExtensions) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"README.TX_", "README.TXT"},
        {"NOTES.ME_", "NOTES.ME"},
        {"SETUP.HL_", "SETUP.HLP"},
        {"UNIT.PA_", "UNIT.PAS"},
        {"readme.tx_", "readme.tx_"},  // case-sensitive: no entry starts with "tx"
        {"DATA.XY_", "DATA.XY_"},      // no entry: keeps its underscore
        {"A._", "A._"},                // a one-character extension has no two to compare
        {"A.", "A."},
        {"README", "README"},
        {"PIC.TIF", "PIC.TIF"},
        {"/x/y.d/FILE.DO_", "/x/y.d/FILE.DOC"},
        {"/x/y.t_/FILE", "/x/y.t_/FILE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(complete_compressed_extension(c.name), c.expected) << c.name;
}

struct FakeDesktop {
    std::set<std::string> pictures;  // names the graphics library knows
    std::set<std::string> programs;  // names the desktop has a program for
    std::string last_matched;        // what the pattern match was asked about

    RouteLookups lookups() {
        return {[this](const std::string& name) {
                    last_matched = name;
                    if (name.ends_with(".TXT")) return TemplateNumber::Text;
                    if (name.ends_with(".ME")) return TemplateNumber::Readme;
                    if (name.ends_with(".ARC")) return TemplateNumber::Archive;
                    if (name.ends_with(".GZ")) return TemplateNumber::None;
                    return TemplateNumber::ExternalViewer;
                },
                [this](const std::string& name) { return pictures.count(name) > 0; },
                [this](const std::string& name) { return programs.count(name) > 0; }};
    }
};

TEST(RouteName, EachStepDecidesInTurn) {
    FakeDesktop desktop;
    desktop.pictures = {"DATA.XYZ", "BOTH.ABC"};
    desktop.programs = {"SONG.OGG", "BOTH.ABC"};
    struct Case {
        const char* name;
        TemplateNumber expected;
    };
    const Case cases[] = {
        {"README", TemplateNumber::Text},
        {"README.TX_", TemplateNumber::Text},
        {"NOTES.ME_", TemplateNumber::Readme},
        {"SAMPLE.ARC", TemplateNumber::Archive},
        {"ARCHIVE.TAR.GZ", TemplateNumber::None},  // no template: nothing opens
        {"DATA.XYZ", TemplateNumber::Bitmap},      // the graphics library claims it
        {"SONG.OGG", TemplateNumber::HelpFile},    // the desktop has a program
        {"BOTH.ABC", TemplateNumber::Bitmap},      // pictures are asked first
        {"OTHER.QQQ", TemplateNumber::Text},       // nobody knows it
        {"/home/u/.cache/README", TemplateNumber::Text},
    };
    for (const Case& c : cases)
        EXPECT_EQ(route_name(c.name, desktop.lookups()), c.expected) << c.name;
}

TEST(RouteName, LookupsSeeTheCompletedCopyAndTheCallersNameStays) {
    FakeDesktop desktop;
    const std::string name = "README.TX_";
    route_name(name, desktop.lookups());
    EXPECT_EQ(desktop.last_matched, "README.TXT");
    EXPECT_EQ(name, "README.TX_");
}

TEST(RouteName, NameWithoutDotAsksNobody) {
    bool asked = false;
    RouteLookups lookups{[&](const std::string&) {
                             asked = true;
                             return TemplateNumber::None;
                         },
                         [&](const std::string&) { return asked = true; },
                         [&](const std::string&) { return asked = true; }};
    EXPECT_EQ(route_name("MAKEFILE", lookups), TemplateNumber::Text);
    EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace tolvane
