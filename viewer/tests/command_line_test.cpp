// The command line's rules that both viewers share, and the rule that
// replaces the printer object when the profile's default printer changes.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/printer_change.h"
#include "platform/program_arguments.h"

namespace tolvane {
namespace {

using Action = platform::ProgramArguments::Action;

TEST(ProgramArguments, FilesInOrderOptionsAndTheEndOfOptions) {
    struct Case {
        std::vector<std::string> words;
        Action action;
        std::vector<std::string> files;
    };
    // The duplicate entry is passed through unchanged. "--" ends option parsing, so later words
    // that start with a dash become files, and a lone "-" is a file. Help, Version and Error
    // return no operands, even when files came first.
    const Case cases[] = {
        {{}, Action::Open, {}},
        {{"A.ARC", "B.LZH"}, Action::Open, {"A.ARC", "B.LZH"}},
        {{"A.ARC", "A.ARC"}, Action::Open, {"A.ARC", "A.ARC"}},  // the manager decides
        {{"my file.arc"}, Action::Open, {"my file.arc"}},        // one argument, blanks kept
        {{"--", "-x.arc", "--help"}, Action::Open, {"-x.arc", "--help"}},
        {{"-"}, Action::Open, {"-"}},
        {{"A.ARC", "--help"}, Action::Help, {}},
        {{"--version"}, Action::Version, {}},
        {{"-z"}, Action::Error, {}},
    };
    for (const Case& c : cases) {
        const platform::ProgramArguments line = platform::parse_program_arguments(c.words);
        EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.words);
        EXPECT_EQ(line.operands, c.files) << ::testing::PrintToString(c.words);
        // The error text is empty exactly when the action is not Error.
        EXPECT_EQ(line.error.empty(), c.action != Action::Error);
    }
    EXPECT_NE(usage_text("tolvane32").find("--version"), std::string::npos);
}

TEST(PrinterChange, SplitsTheDeviceEntryAtItsCommas) {
    EXPECT_EQ(split_device_entry("HP LaserJet,winspool,LPT1:"),
              (PrinterNames{"HP LaserJet", "winspool", "LPT1:"}));
    // Missing fields come back as empty strings, and an empty entry gives default-constructed
    // names.
    EXPECT_EQ(split_device_entry("Office"), (PrinterNames{"Office", "", ""}));
    EXPECT_EQ(split_device_entry(""), (PrinterNames{}));
    const std::string long_entry = std::string(300, 'x') + ",driver,port";
    // Only the first 255 characters of the device name are kept.
    EXPECT_EQ(split_device_entry(long_entry).device.size(), 255u);  // only 255 are read
}

TEST(PrinterChange, ReplacedWhenMissingBrokenOrDifferent) {
    const PrinterNames office{"Office", "cups", "usb"};
    struct Case {
        std::optional<std::string> entry;
        bool setup_error;
        bool replace;
    };
    // The printer is kept only when the entry exists, setup reported no error and all three fields
    // match. A missing entry, a setup error with equal names, or a change in any single field
    // means it is replaced.
    const Case cases[] = {
        {std::nullopt, false, true},       {"Office,cups,usb", true, true},
        {"Office,cups,usb", false, false}, {"Lab,cups,usb", false, true},
        {"Office,other,usb", false, true}, {"Office,cups,lpt", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printer_needs_replacing(c.entry, c.setup_error, office), c.replace)
            << c.entry.value_or("<none>") << " error " << c.setup_error;
}

}  // namespace
}  // namespace tolvane
