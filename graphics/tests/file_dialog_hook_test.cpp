// The save dialog's hook as an exported window procedure, and the tables
// behind the dialogs: pairs, patterns, types and sub-formats.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>

#include "dialogs/chosen_type.h"
#include "dialogs/file_pairs.h"
#include "dialogs/name_filters.h"
#include "dialogs/save_dialog_context.h"
#include "dialogs/sub_formats.h"
#include "mirv32.h"
#include "mirv32_messages.h"

namespace dialogs = mirv::dialogs;
using mirv::WM_COMMAND;
using mirv::WM_DESTROY;
using mirv::WM_INITDIALOG;
using mirv::WM_TIMER;

namespace {

// The command word of the OK button; on it the hook writes the chosen sub-format into the
// context's flags.
constexpr WPARAM kOk = 1;
// Control number in the low word and 1 in the high word: the command the hook takes as a change of
// file type, answered by refilling the sub-format list.
constexpr WPARAM kFileTypeChanged = 1136 | (1u << 16);

// A non-native dialog plus a save context whose entry_types follow the name filters index by index
// (0 WMF, 1 TIF, 2 JPG), so the hook can map the selected filter to a type. IP_OPTIONS | IP_QUIET
// stand for the caller's flags that every OK must keep.
struct HookedDialog {
    HookedDialog() {
        // Only Qt's own dialog has child widgets such as fileTypeCombo for findChild to reach.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters({"WMF (*.wmf)", "TIF (*.tif)", "JPG (*.jpg)"});
        context.entry_types = {IPT_WMF, IPT_TIF, IPT_JPG};
        // Eight bits makes TIF offer five sub-formats rather than three, as the table test below
        // lists.
        context.bit_count = 8;
        context.flags = IP_OPTIONS | IP_QUIET;
    }
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return OpenFileNameDialogHook(&dialog, message, wParam, lParam);
    }
    // Null until WM_INITDIALOG has added the list.
    QComboBox* list() { return dialog.findChild<QComboBox*>("subFormatCombo"); }
    QComboBox* types() { return dialog.findChild<QComboBox*>("fileTypeCombo"); }
    void select_type(int index) {
        types()->setCurrentIndex(index);
        // Moving the combo alone changes nothing in the hook; only this command makes it refill
        // the list.
        send(WM_COMMAND, kFileTypeChanged);
    }

    QFileDialog dialog;
    dialogs::SaveDialogContext context;
};

TEST(FileDialogHook, InitAddsTheListUnderTheFileTypesAndFillsIt) {
    HookedDialog h;
    // The context travels in lParam; the hook keeps it as the dialog's "prop" property, which
    // later messages read.
    EXPECT_EQ(h.send(WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&h.context)), 1);
    ASSERT_NE(h.list(), nullptr);
    EXPECT_EQ(h.dialog.property("prop").value<void*>(), &h.context);
    EXPECT_EQ(h.list()->count(), 1);  // WMF: "None"
    EXPECT_EQ(h.list()->itemText(0), "None");
    auto* label = h.dialog.findChild<QLabel*>("subFormatLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Sub-Format:");
    // Under the file-type list, in its column.
    auto* grid = qobject_cast<QGridLayout*>(h.dialog.layout());
    ASSERT_NE(grid, nullptr);
    // The spans land in rs and cs and are not checked.
    int type_row, type_column, list_row, list_column, rs, cs;
    grid->getItemPosition(grid->indexOf(h.types()), &type_row, &type_column, &rs, &cs);
    grid->getItemPosition(grid->indexOf(h.list()), &list_row, &list_column, &rs, &cs);
    EXPECT_GT(list_row, type_row);
    EXPECT_EQ(list_column, type_column);
}

TEST(FileDialogHook, FileTypeChangeRefillsAndOkReplacesAnEarlierOk) {
    HookedDialog h;
    h.send(WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&h.context));
    h.select_type(1);  // TIF, 8 bits
    ASSERT_EQ(h.list()->count(), 5);
    h.list()->setCurrentIndex(4);  // Grayscale LZW 0x240
    // The hook answers OK with 0 and ORs the selected entry's value into the context's flags.
    EXPECT_EQ(h.send(WM_COMMAND, kOk), 0);
    EXPECT_EQ(h.context.flags, IP_OPTIONS | IP_QUIET | 0x240);
    h.select_type(2);  // JPG
    EXPECT_EQ(h.list()->currentText(), "Quality 10");
    // In the JPG list index 2 carries 0x4000.
    h.list()->setCurrentIndex(2);  // Quality 40
    h.send(WM_COMMAND, kOk);
    // The earlier choice is gone, the caller's IP_QUIET stays.
    EXPECT_EQ(h.context.flags, IP_OPTIONS | IP_QUIET | 0x4000);
}

TEST(FileDialogHook, DestroyDetachesTheContextAndLaterMessagesDoNothing) {
    HookedDialog h;
    h.send(WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&h.context));
    // After WM_DESTROY the property is gone, so the type change and OK below find no context and
    // the flags stay as the constructor set them.
    EXPECT_EQ(h.send(WM_DESTROY), 0);
    EXPECT_FALSE(h.dialog.property("prop").isValid());
    h.select_type(2);
    h.send(WM_COMMAND, kOk);
    EXPECT_EQ(h.context.flags, IP_OPTIONS | IP_QUIET);
    // An unhandled message and a null dialog both give 0.
    EXPECT_EQ(h.send(WM_TIMER, 1, 2), 0);
    EXPECT_EQ(OpenFileNameDialogHook(nullptr, WM_COMMAND, kOk, 0), 0);
}

TEST(FileDialogTables, SubFormatValuesByTypeAndBitCount) {
    struct Case {
        int type, bits;
        std::vector<DWORD> values;
    };
    // At 1 bit TIF adds the fax codings 0x60, 0x80 and 0xA0, the same selectors the fax page tests
    // pass to ipDib2Fax. Types without sub-formats give one entry whose value is 0.
    const Case cases[] = {
        {IPT_TIF, 1, {0x20, 0xC0, 0x60, 0x80, 0xA0}},
        {IPT_TIF, 4, {0x20, 0xC0, 0x40}},
        {IPT_TIF, 8, {0x20, 0xC0, 0x40, 0x200, 0x240}},
        {IPT_TIF, 24, {0x20, 0xC0, 0x40}},
        {IPT_JPG, 1, {0x1000, 0x2000, 0x4000, 0x6000, 0x8000}},
        {IPT_BMP, 8, {0}},
        {IPT_PNG, 1, {0}},
        {IPT_WMF, 24, {0}},
    };
    for (const Case& c : cases) {
        std::vector<DWORD> values;
        for (const dialogs::SubFormat& entry : dialogs::sub_formats_for(c.type, c.bits))
            values.push_back(entry.value);
        EXPECT_EQ(values, c.values) << c.type << " at " << c.bits << " bits";
    }
}

TEST(FileDialogTables, PairsSplitAtBarsWithTheirTypes) {
    // The text alternates description and pattern, each ended by a bar; a description with no
    // pattern after it is dropped, and types are handed out in order.
    auto pairs = dialogs::split_pairs("A (*.A)|*.A;*.B|C|*.c|D|", {1, 2, 3});
    ASSERT_EQ(pairs.size(), 2u);  // "D" has no pattern
    EXPECT_EQ(pairs[0].description, "A (*.A)");
    EXPECT_EQ(pairs[0].pattern, "*.A;*.B");
    EXPECT_EQ(pairs[1].type, 2);
    // With one type for two pairs only one pair is kept.
    EXPECT_EQ(dialogs::split_pairs("A|*.a|B|*.b|", {7}).size(), 1u);

    // Both groups on: five save pairs, PNG last.
    auto saved = dialogs::save_dialog_pairs(true, true);
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[4].description, ".PNG Portabe Network Graphics");
    EXPECT_EQ(saved[4].type, IPT_PNG);
    // Metafiles only: two pairs, the second for DXF.
    auto opened = dialogs::open_dialog_pairs(true, false);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].pattern, "*.DXF");
}

TEST(FileDialogTables, NameFiltersMatchEitherCase) {
    // Mixed case yields itself, its upper and its lower form; an all-lower pattern has no third,
    // distinct form.
    EXPECT_EQ(dialogs::case_variants("*.Tif"), QStringList({"*.Tif", "*.TIF", "*.tif"}));
    EXPECT_EQ(dialogs::case_variants("*.tif"), QStringList({"*.tif", "*.TIF"}));
    // Each ';'-separated pattern contributes its case forms, joined by spaces inside brackets
    // after the description.
    auto filters = dialogs::name_filters_of({{"Windows Bitmap (*.BMP)", "*.BMP;*.DIB", 4, {}}});
    ASSERT_EQ(filters.size(), 1);
    EXPECT_EQ(filters[0], "Windows Bitmap (*.BMP) (*.BMP *.bmp *.DIB *.dib)");
}

TEST(FileDialogTables, BuiltInExtensionWinsOverThePair) {
    struct Case {
        const char* name;
        int pair_type, type;
    };
    // A known extension in the file name, in either case, overrides the pair (.dib counts as BMP).
    // In the last four cases the pair's type is kept, including a name whose only dot is in a
    // folder name.
    for (const Case& c :
         {Case{"SCAN.TIF", IPT_JPG, IPT_TIF}, Case{"scan.dib", IPT_PNG, IPT_BMP},
          Case{"SCAN.XYZ", IPT_PNG, IPT_PNG}, Case{"photo.jpeg", IPT_FLT, IPT_FLT},
          Case{"dir.png/noext", IPT_BMP, IPT_BMP}, Case{"a.TIFF", IPT_WMF, IPT_WMF}})
        EXPECT_EQ(dialogs::chosen_type(c.name, c.pair_type), c.type) << c.name;
}

// A registry file with `count` filters X000, X001, ... sharing one library.
class ManyFilters {
public:
    // Makes a library file whose full path is padded with 'f' to exactly path_length characters,
    // so path_length must exceed the folder path plus its slash. Sections are numbered from X100,
    // so each pattern, *.X100 onward, has six characters for the 120 filters used here.
    ManyFilters(int count, std::size_t name_length, std::size_t path_length) {
        const char* before = std::getenv("REGISTRY_INI");
        saved_ = before ? before : "";
        library_ = folder_.path().toStdString() + "/";
        library_ += std::string(path_length - library_.size(), 'f');
        std::ofstream(library_) << "library";
        const std::string registry = folder_.path().toStdString() + "/registry.ini";
        std::ofstream ini(registry);
        for (int i = 0; i < count; ++i)
            ini << "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shared Tools\\Graphics "
                   "Filters\\Import\\X"
                << 100 + i << "]\nName=" << std::string(name_length, 'N') << "\nPath=" << library_
                << "\n";
        // REGISTRY_INI is overwritten for the object's lifetime; the destructor puts back the
        // earlier value, or an empty one if it was unset.
        setenv("REGISTRY_INI", registry.c_str(), 1);
    }
    ~ManyFilters() { setenv("REGISTRY_INI", saved_.c_str(), 1); }

private:
    QTemporaryDir folder_;
    std::string saved_, library_;
};

std::size_t text_length(const std::vector<dialogs::FilePair>& pairs) {
    std::size_t length = 0;
    // Two more per pair for the separators after description and pattern.
    for (const auto& pair : pairs) length += pair.description.size() + pair.pattern.size() + 2;
    return length;
}

TEST(FileDialogTables, FiltersAreOfferedWhileTextAndPathListStayShort) {
    std::size_t built_in = 0;
    {
        // With zero filters only the eight built-in pairs remain; their text length is the base
        // the loop below starts from.
        ManyFilters none(0, 1, 60);
        built_in = text_length(dialogs::open_dialog_pairs(true, true));
        ASSERT_EQ(dialogs::open_dialog_pairs(true, true).size(), 8u);
    }
    struct Case {
        std::size_t name_length, path_length;
    };
    for (const Case& c : {Case{190, 60}, Case{10, 250}}) {
        ManyFilters registry(120, c.name_length, c.path_length);
        // Each filter adds "FLT:" + name, "*.X123" and two separators to the
        // text, its path and a NUL to the path list, while both are short.
        std::size_t text = built_in, paths = 0, expected = 0;
        // A filter is counted only while the text is under 15000, the path list under 9737 and
        // fewer than 120 are taken. For 10/250 each filter adds 22 text and 251 path characters:
        // after 38 the paths stand at 9538, the 39th brings them to 9789 and ends the loop, so 39
        // filters are expected.
        while (text < 15000 && paths < 9737 && expected < 120) {
            text += 4 + c.name_length + 6 + 2;
            paths += c.path_length + 1;
            ++expected;
        }
        ASSERT_LT(expected, 120u) << "the bounds must cut the list";
        auto pairs = dialogs::open_dialog_pairs(true, true);
        EXPECT_EQ(pairs.size(), 8 + expected) << c.name_length << ", " << c.path_length;
        EXPECT_EQ(pairs.back().type, IPT_FLT);
        // The last filter's path is kept whole: its length is path_length.
        EXPECT_EQ(pairs.back().filter_path.size(), c.path_length);
    }
}

}  // namespace
