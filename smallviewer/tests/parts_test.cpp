// The viewer's small pieces: icons, columns, filters, routing.
#include <gtest/gtest.h>

#include "archive_filter.h"
#include "command_line.h"
#include "icon_table.h"
#include "launch_command.h"
#include "row_painter.h"

using namespace brisk;

// Each case pairs a name with the icon index it must get, and nullopt means no icon. The cases
// show that case is ignored and that the text after the last dot decides: "A.B.ZIP" is an archive.
// A name ending in a dot still gets kIconOther. A dot that comes before a backslash or slash does
// not count, so "DIR.X\\FILE" gets no icon while "DIR\\F.GIF" gets kIconOther.
TEST(IconTable, ExtensionsChooseIcons) {
    struct Case {
        std::string_view name;
        std::optional<int> icon;
    };
    const Case cases[] = {
        {"A.LZH", kIconArchive},      {"a.zip", kIconArchive},    {"x.Arj", kIconArchive},
        {"R.RAR", kIconArchive},      {"T.TAR", kIconArchive},    {"c.arc", kIconArchive},
        {"Z.ZOO", kIconArchive},      {"P.BMP", kIconPicture},    {"p.pcx", kIconPicture},
        {"T.TXT", kIconText},         {"m.c", kIconText},         {"M.H", kIconText},
        {"U.PAS", kIconText},         {"D.DOC", kIconOther},      {"X.", kIconOther},
        {"A.B.ZIP", kIconArchive},    {"NOEXT", std::nullopt},    {"DIR.X\\FILE", std::nullopt},
        {"dir.x/file", std::nullopt}, {"DIR\\F.GIF", kIconOther},
    };
    for (const Case& c : cases) EXPECT_EQ(icon_index(c.name), c.icon) << c.name;
    QPixmap strip = load_icon_strip();
    // The strip holds four icons side by side, so it is four icon widths wide and one icon high.
    EXPECT_EQ(strip.size(), QSize(4 * kIconWidth, kIconHeight));
}

// Every position is a fixed multiple of the average character width: 5, 25, 45, 60, 75, 85 and 95.
// With 6 that gives 30 (5*6) up to 570 (95*6), and with 7 it gives 35 up to 665. A zero width
// gives a value-initialized ColumnPositions.
TEST(Columns, PositionsFromTheAverageCharacterWidth) {
    EXPECT_EQ(column_positions(6), (ColumnPositions{30, 150, 270, 360, 450, 510, 570}));
    EXPECT_EQ(column_positions(7), (ColumnPositions{35, 175, 315, 420, 525, 595, 665}));
    EXPECT_EQ(column_positions(0), (ColumnPositions{}));
}

// The template is label|pattern pairs. %s takes the installed list with each ';' turned into a
// blank and each pattern repeated in lower case. An empty list drops the archive pair, and a
// template with no complete pair gives no filters at all.
TEST(ArchiveFilter, TemplateBecomesDialogFilters) {
    EXPECT_EQ(dialog_filters("Archives (%s)|%s|All Files (*.*)|*.*|", "*.ARJ;*.ARC"),
              (QStringList{"Archives (*.ARJ *.arj *.ARC *.arc)", "All Files (*.*)"}));
    EXPECT_EQ(dialog_filters("Archives (%s)|%s|All Files (*.*)|*.*|", ""),
              (QStringList{"All Files (*.*)"}));  // nothing installed: no archive filter
    EXPECT_EQ(dialog_filters("Odd|", "*.X"), QStringList{});
}

// Only the last dot of the last path part counts. In these cases LZH, ZIP, ARC, ARJ, RAR and TAR
// open a new viewer. ZOO does not, although the icon table counts it as an archive.
TEST(LaunchCommand, ArchivesOpenInANewViewer) {
    struct Case {
        const char* path;
        bool viewer;
    };
    const Case cases[] = {
        {"/t/A.LZH", true},   {"/t/a.zip", true},      {"/t/x.Arc", true},      {"/t/A.ARJ", true},
        {"/t/A.RAR", true},   {"/t/A.TAR", true},      {"/t/A.ZOO", false},     {"/t/A.TXT", false},
        {"/t/A.B.ZIP", true}, {"/t/A.ZIP.TXT", false}, {"/t.zip/NOEXT", false}, {"/t/ZIP", false},
    };
    for (const Case& c : cases) EXPECT_EQ(opens_in_new_viewer(c.path), c.viewer) << c.path;
    // The command is the viewer program, with the file path as its only argument.
    EXPECT_EQ(command_for_file("/t/A.ARJ", "/bin/brisk32"),
              (platform::ui::Command{"/bin/brisk32", "/t/A.ARJ"}));
}

TEST(CommandLine, WordsNameTheArchiveAndOptionsAnswer) {
    using Action = CommandLine::Action;
    struct Case {
        std::vector<std::string> words;
        Action action;
        std::string archive;
    };
    // Plain words are joined with blanks into one archive name, and a lone "-" is a name. An
    // option anywhere decides the action, as "--version" after a name does. "--" ends the options,
    // so what follows it is always a name. An unknown option, or a name starting with '-' before
    // "--", is an error.
    const Case cases[] = {
        {{}, Action::Open, ""},
        {{"a.arc"}, Action::Open, "a.arc"},
        {{"my", "notes.arc"}, Action::Open, "my notes.arc"},  // split at its blank
        {{"M\xE4rz.arc"}, Action::Open, "M\xE4rz.arc"},       // bytes kept as they are
        {{"-"}, Action::Open, "-"},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"a.arc", "--version"}, Action::Version, ""},
        {{"--", "--help"}, Action::Open, "--help"},
        {{"--", "-x.arc", "--"}, Action::Open, "-x.arc --"},
        {{"--frobnicate"}, Action::Error, ""},
        {{"-x.arc"}, Action::Error, ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse_command_line(c.words);
        EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.words);
        EXPECT_EQ(line.archive, c.archive) << testing::PrintToString(c.words);
        // An error message is set for the Error action, and only for it.
        EXPECT_EQ(line.error.empty(), c.action != Action::Error);
    }
    EXPECT_NE(usage_text("brisk32").find("--version"), std::string::npos);
}
