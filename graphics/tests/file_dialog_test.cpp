// The open and save dialogs, driven through their widgets: the pairs
// offered, the type of the chosen file, the sub-format list and the
// general entry points that run them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

#include "dialog_driver.h"
#include "dib/packed_dib.h"
#include "frame/file_dialogs.h"
#include "mirv32.h"

using namespace dialog_test;

namespace {

// The installed filter the tests register: extension XYZ, in its own
// registry file, with an existing file as its library.
class RegisteredFilter : public ::testing::Environment {
public:
    // Runs once before any test. It writes a placeholder library and a registry file naming it as
    // the import filter for XYZ, then points REGISTRY_INI at that file for the rest of the run.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        library_ = folder_.filePath(QStringLiteral("xyzfilter.so")).toStdString();
        write(library_, "not a real library");
        const std::string registry = folder_.filePath(QStringLiteral("registry.ini")).toStdString();
        write(registry,
              "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shared Tools\\Graphics "
              "Filters\\Import\\XYZ]\nName=Test Format\nPath=" +
                  library_ + "\n");
        setenv("REGISTRY_INI", registry.c_str(), 1);
    }
    // Static so tests can compare it with the filter path the open dialog returns.
    static const std::string& library() { return library_; }

private:
    static void write(const std::string& path, const std::string& text) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    QTemporaryDir folder_;
    static inline std::string library_;
};

// Registering during static initialisation hands the environment to Google Test, which owns it
// from then on.
const auto* const g_filter = ::testing::AddGlobalTestEnvironment(new RegisteredFilter);

// A 4 x 4 DIB of the given depth; the depth decides the sub-formats the save dialog offers.
HGLOBAL make_dib(int bits) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 4;
    h.biHeight = 4;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    return mirv::dib::allocate(h);
}

class FileDialogs : public ::testing::Test {
protected:
    // The dialogs are opened over this shown widget.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        parent_.resize(300, 200);
        parent_.show();
    }
    QString path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
    // Creates an empty file, closed when the QFile goes out of scope; it only has to appear in the
    // folder.
    void touch(const char* name) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList files() const { return QDir(folder_.path()).entryList(QDir::Files); }
    // HWND is a widget pointer here, so the parent widget is passed directly.
    HWND parent() { return &parent_; }

    QTemporaryDir folder_;
    QWidget parent_;
};

// The open dialog: what it offers, and the type of what is chosen.

TEST_F(FileDialogs, OpenDialogStartsWithTheWildcardsOfAllFormatsAndFilters) {
    QString shown, title;
    QStringList filters;
    // The callback runs while the dialog is open. Reading the name box before any change gives the
    // wildcards the dialog starts with.
    when_dialog_shows([&](QFileDialog& dialog) {
        shown = name_box(dialog)->text();
        title = dialog.windowTitle();
        filters = dialog.nameFilters();
        // The picture: the TIFF pair in a folder with files of either case.
        dialog.resize(640, 420);
        dialog.setDirectory(folder_.path());
        select_pair(dialog, 3);
        // The grab is delayed so the folder listing has time to fill; the reject inside it closes
        // the dialog, and the call returns 0.
        QTimer::singleShot(300, &dialog, [&dialog] {
            EXPECT_TRUE(dialog.grab().save(SCREENSHOT_DIR "/open_dialog.png"));
            dialog.reject();
        });
    });
    touch("scan.tif");
    touch("FAX.TIF");
    touch("notes.txt");
    char name[mirv::kDialogNameSize] = "";
    char filter_path[260] = "";
    // A cancelled open returns 0 rather than a type.
    EXPECT_EQ(mirv::ask_file_to_open(parent(), name, filter_path, true, true), 0);
    EXPECT_EQ(shown.toStdString(), ipGetImportExtensions(IP_DIB | IP_META));
    EXPECT_TRUE(shown.startsWith("*.WMF;*.DXF;*.BMP;")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(";*.XYZ")) << shown.toStdString();
    EXPECT_EQ(title, "Grafik importieren");
    // WMF, DXF; BMP, TIF, GIF, PCX, JPG, PNG; the filter.
    ASSERT_EQ(filters.size(), 9);
    EXPECT_TRUE(filters[0].startsWith("Windows Metafile (*.WMF) ("));
    EXPECT_TRUE(filters[8].startsWith("FLT:Test Format ("));
}

TEST_F(FileDialogs, OpenDialogGroupsOfferTheirPairsOnly) {
    struct Case {
        bool metafiles, bitmaps;
        int pairs;
        const char* first;
    };
    // Metafiles alone give WMF and DXF; bitmaps alone give the six bitmap pairs and the installed
    // filter.
    for (const Case& c :
         {Case{true, false, 2, "Windows Metafile"}, Case{false, true, 7, "Windows Bitmap"}}) {
        QStringList filters;
        QString shown;
        when_dialog_shows([&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            shown = name_box(dialog)->text();
            dialog.reject();
        });
        char name[mirv::kDialogNameSize] = "";
        char filter_path[260] = "";
        mirv::ask_file_to_open(parent(), name, filter_path, c.metafiles, c.bitmaps);
        ASSERT_EQ(filters.size(), c.pairs);
        EXPECT_TRUE(filters[0].startsWith(c.first));
        EXPECT_EQ(shown.toStdString(), ipGetImportExtensions(c.metafiles ? IP_DIB : IP_META));
    }
}

TEST_F(FileDialogs, OpenDialogTypeComesFromTheExtensionElseFromThePair) {
    touch("SCAN.TIF");
    touch("SCAN.XYZ");
    struct Case {
        int pair;  // 6 JPEG, 7 PNG, 8 the installed filter
        const char* file;
        int type;
        bool filter_path;
    };
    // XYZ is not a built-in extension, so with pair 7 the PNG pair decides. With pair 8 the
    // filter's type is returned and its library path is copied into filter_path, which the other
    // cases leave as given.
    for (const Case& c : {Case{6, "SCAN.TIF", IPT_TIF, false}, Case{7, "SCAN.XYZ", IPT_PNG, false},
                          Case{8, "SCAN.XYZ", IPT_FLT, true}}) {
        when_dialog_shows([&](QFileDialog& dialog) {
            select_pair(dialog, c.pair);
            type_name(dialog, path(c.file));
            press_ok(dialog);
        });
        char name[mirv::kDialogNameSize] = "";
        // Prefilled so the check can tell an untouched buffer from a written one.
        char filter_path[260] = "unchanged";
        EXPECT_EQ(mirv::ask_file_to_open(parent(), name, filter_path, true, true), c.type)
            << c.file << " with pair " << c.pair;
        EXPECT_EQ(QString::fromLocal8Bit(name), path(c.file));
        EXPECT_EQ(std::string(filter_path),
                  c.filter_path ? RegisteredFilter::library() : "unchanged");
    }
}

// The save dialog: its pairs, the sub-format list, the flags.

TEST_F(FileDialogs, SaveDialogOffersSubFormatsByTypeAndBitCount) {
    struct Case {
        int bits;
        int pair;
        QStringList entries;
    };
    touch("page1.tif");
    touch("photo.jpg");
    touch("old.bmp");
    const QStringList none{"None"};
    // Pair indexes: 0 WMF, 1 BMP, 2 TIF, 3 JPG, 4 PNG. The TIF list depends on the bit count; the
    // other non-JPG types show only None.
    const Case cases[] = {
        {1, 2, {"Uncompressed", "Packbits", "Modified Huffman", "Group 3 Fax", "Group 4 Fax"}},
        {8,
         2,
         {"Uncompressed", "Packbits", "LZW-Compressed", "Grayscale uncompressed", "Grayscale LZW"}},
        {24, 2, {"Uncompressed", "Packbits", "LZW-Compressed"}},
        {24, 3, {"Quality 10", "Quality 20", "Quality 40", "Quality 60", "Quality 80"}},
        {24, 1, none},
        {8, 0, none},
        {1, 4, none},
    };
    for (const Case& c : cases) {
        QStringList entries;
        QString selected;
        when_dialog_shows([&](QFileDialog& dialog) {
            select_pair(dialog, c.pair);
            entries = items_of(sub_format_list(dialog));
            if (QComboBox* list = sub_format_list(dialog)) selected = list->currentText();
            // Only the 1-bit TIF case stays open for the screenshot; the rest cancel at once.
            if (c.bits != 1 || c.pair != 2) return dialog.reject();
            // The picture: the TIFF pair of a bilevel picture in a folder
            // with files of several types.
            dialog.resize(640, 440);
            dialog.setDirectory(folder_.path());
            type_name(dialog, "fax.tif");
            QTimer::singleShot(300, &dialog, [&dialog] {
                EXPECT_TRUE(dialog.grab().save(SCREENSHOT_DIR "/save_dialog.png"));
                dialog.reject();
            });
        });
        HGLOBAL dib = make_dib(c.bits);
        char name[mirv::kDialogNameSize] = "";
        DWORD flags = IP_DIALOG | IP_OPTIONS;
        // Every case cancels, so 0 comes back and the flags are left as they were, with no
        // sub-format ORed in.
        EXPECT_EQ(mirv::ask_file_to_save(parent(), name, dib, &flags, true, true, nullptr), 0);
        GlobalFree(dib);
        EXPECT_EQ(entries, c.entries) << c.bits << " bits, pair " << c.pair;
        // The list starts on its first entry.
        EXPECT_EQ(selected, c.entries.first());
        EXPECT_EQ(flags, IP_DIALOG | IP_OPTIONS);
    }
}

TEST_F(FileDialogs, SaveDialogStartsWithDefaultNameTitleAndBmpForADib) {
    struct Case {
        bool with_metafile;
        int selected;  // BMP for a DIB alone, else the first pair
    };
    // With only a DIB the BMP pair is preselected; with a metafile the first pair, WMF, is.
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        QString shown, title;
        int selected = -1;
        when_dialog_shows([&](QFileDialog& dialog) {
            shown = name_box(dialog)->text();
            title = dialog.windowTitle();
            selected = dialog.findChild<QComboBox*>("fileTypeCombo")->currentIndex();
            dialog.reject();
        });
        HGLOBAL dib = make_dib(24);
        char name[mirv::kDialogNameSize] = "";
        DWORD flags = IP_DIALOG;
        auto fake_metafile = reinterpret_cast<HMETAFILE>(&flags);  // only tested for null
        mirv::ask_file_to_save(parent(), name, dib, &flags, true, true,
                               c.with_metafile ? fake_metafile : nullptr);
        GlobalFree(dib);
        // The name box starts with the save wildcards, WMF included even without a metafile.
        EXPECT_EQ(shown, "*.WMF;*.BMP;*.DIB;*.TIF;*.JPG;*.PNG");
        EXPECT_EQ(title, "Grafik exportieren");
        EXPECT_EQ(selected, c.selected);
    }
}

TEST_F(FileDialogs, ConfirmedSubFormatIsOredIntoTheFlags) {
    when_dialog_shows([&](QFileDialog& dialog) {
        select_pair(dialog, 2);
        select_sub_format(dialog, "Group 4 Fax");
        type_name(dialog, path("fax.tif"));
        press_ok(dialog);
    });
    HGLOBAL dib = make_dib(1);
    char name[mirv::kDialogNameSize] = "";
    DWORD flags = IP_DIALOG | IP_OPTIONS | IP_QUIET;
    EXPECT_EQ(mirv::ask_file_to_save(parent(), name, dib, &flags, true, true, nullptr), IPT_TIF);
    GlobalFree(dib);
    // Group 4 Fax adds 0xA0; IP_QUIET and the other caller bits stay.
    EXPECT_EQ(flags, IP_DIALOG | IP_OPTIONS | IP_QUIET | 0xA0);
    EXPECT_EQ(QString::fromLocal8Bit(name), path("fax.tif"));
}

TEST_F(FileDialogs, SecondOkAfterDecliningToOverwriteReplacesTheSubFormat) {
    touch("old.tif");
    // The first overwrite question is answered No, which keeps the dialog open; the second is
    // answered Yes.
    answer_overwrite_questions({QMessageBox::No, QMessageBox::Yes});
    int visible_after_no = -1;
    when_dialog_shows([&](QFileDialog& dialog) {
        select_pair(dialog, 2);
        select_sub_format(dialog, "Packbits");  // 0xC0
        type_name(dialog, path("old.tif"));
        press_ok(dialog);  // declined: the dialog stays
        visible_after_no = dialog.isVisible() ? 1 : 0;
        select_sub_format(dialog, "LZW-Compressed");  // 0x40
        press_ok(dialog);
    });
    HGLOBAL dib = make_dib(24);
    char name[mirv::kDialogNameSize] = "";
    DWORD flags = IP_DIALOG | IP_OPTIONS;
    EXPECT_EQ(mirv::ask_file_to_save(parent(), name, dib, &flags, true, true, nullptr), IPT_TIF);
    GlobalFree(dib);
    EXPECT_EQ(visible_after_no, 1);
    // 0xC0 already contains the 0x40 bit, so exactly 0x40 here shows that the earlier sub-format
    // was cleared before the new one was ORed in.
    EXPECT_EQ(flags, IP_DIALOG | IP_OPTIONS | 0x40);
}

// Without IP_OPTIONS in the flags the dialog adds no list and nothing is ORed in.
TEST_F(FileDialogs, WithoutOptionsThereIsNoSubFormatListAndFlagsStay) {
    bool has_list = true;
    when_dialog_shows([&](QFileDialog& dialog) {
        has_list = sub_format_list(dialog) != nullptr;
        select_pair(dialog, 3);
        type_name(dialog, path("photo.jpg"));
        press_ok(dialog);
    });
    HGLOBAL dib = make_dib(24);
    char name[mirv::kDialogNameSize] = "";
    DWORD flags = IP_DIALOG;
    EXPECT_EQ(mirv::ask_file_to_save(parent(), name, dib, &flags, true, true, nullptr), IPT_JPG);
    GlobalFree(dib);
    EXPECT_FALSE(has_list);
    EXPECT_EQ(flags, IP_DIALOG);
}

TEST_F(FileDialogs, SaveTypeComesFromTheExtensionElseFromThePair) {
    struct Case {
        int pair;
        const char* file;
        int type;
    };
    // A known extension wins in any case (a.Tif gives TIF); an unknown one (.xyz, .dat) leaves the
    // pair's type.
    for (const Case& c : {Case{3, "a.png", IPT_PNG}, Case{4, "a.xyz", IPT_PNG},
                          Case{0, "a.dat", IPT_WMF}, Case{0, "a.Tif", IPT_TIF}}) {
        when_dialog_shows([&](QFileDialog& dialog) {
            select_pair(dialog, c.pair);
            type_name(dialog, path(c.file));
            press_ok(dialog);
        });
        HGLOBAL dib = make_dib(24);
        char name[mirv::kDialogNameSize] = "";
        DWORD flags = IP_DIALOG;
        EXPECT_EQ(mirv::ask_file_to_save(parent(), name, dib, &flags, true, true, nullptr), c.type)
            << c.file;
        GlobalFree(dib);
    }
}

// The general entry points with IP_DIALOG.

TEST_F(FileDialogs, CancelledDialogsGiveNoPictureAndWriteNothing) {
    when_dialog_shows([](QFileDialog& dialog) { dialog.reject(); });
    // A non-null starting value, so the check below shows that the cancelled import cleared it.
    HGLOBAL dib = reinterpret_cast<HGLOBAL>(1);
    char name[mirv::kDialogNameSize] = "";
    EXPECT_EQ(ipImportExt(&dib, nullptr, name, IP_DIALOG | IP_DIB | IP_NOWAIT, nullptr, 0, parent(),
                          nullptr, nullptr, 0),
              0);
    EXPECT_EQ(dib, nullptr);
    EXPECT_STREQ(name, "");

    when_dialog_shows([](QFileDialog& dialog) { dialog.reject(); });
    HGLOBAL picture = make_dib(24);
    EXPECT_EQ(ipExport(name, IP_DIALOG | IP_NOWAIT, nullptr, IPT_BMP, parent(), nullptr, picture,
                       nullptr),
              0);
    GlobalFree(picture);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_STREQ(name, "");  // not the wildcards the dialog started with
}

TEST_F(FileDialogs, ImportReadsTheChosenFileAndReturnsItsName) {
    HGLOBAL written = make_dib(24);
    const std::string bmp = path("pic.bmp").toStdString();
    ASSERT_EQ(ipDib2Bmp(bmp.c_str(), IP_NOWAIT, nullptr, written), 0);
    GlobalFree(written);
    when_dialog_shows([&](QFileDialog& dialog) {
        select_pair(dialog, 0);  // WMF: the extension wins
        type_name(dialog, path("pic.bmp"));
        press_ok(dialog);
    });
    HGLOBAL dib = nullptr;
    // A short path fits in the 128 characters, so the chosen name replaces the initial text.
    char name[128] = "ignored.wmf";
    IPPICTUREINFO info{};
    EXPECT_EQ(ipImportExt(&dib, nullptr, name, IP_DIALOG | IP_DIB | IP_NOWAIT, nullptr, 0, parent(),
                          nullptr, &info, 0),
              0);
    ASSERT_NE(dib, nullptr);
    {
        mirv::dib::LockedDib locked(dib);
        EXPECT_TRUE(locked.valid());
        EXPECT_EQ(locked.header().biWidth, 4);
    }
    GlobalFree(dib);
    EXPECT_EQ(std::string(name), bmp);
}

TEST_F(FileDialogs, FilesInDeepFoldersAreReadAndWrittenWithoutCuttingTheName) {
    // A path longer than the callers' 128 characters is used whole; it is
    // not copied back into the caller's buffer, which keeps its name.
    const QString deep = path(std::string(140, 'd').c_str());
    // A folder of 140 'd's under the temporary folder pushes the full path past 128 characters.
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString bmp = deep + QStringLiteral("/pic.bmp");
    when_dialog_shows([&](QFileDialog& dialog) {
        type_name(dialog, bmp);
        press_ok(dialog);
    });
    HGLOBAL dib = make_dib(8);
    char name[128] = "start.bmp";
    // The file is written under the typed deep name; here only its existence is checked
    // afterwards.
    EXPECT_EQ(ipExport(name, IP_DIALOG | IP_NOWAIT, nullptr, 0, parent(), nullptr, dib, nullptr),
              0);
    GlobalFree(dib);
    EXPECT_STREQ(name, "start.bmp");
    ASSERT_TRUE(QFile::exists(bmp));
    when_dialog_shows([&](QFileDialog& dialog) {
        type_name(dialog, bmp);
        press_ok(dialog);
    });
    HGLOBAL read = nullptr;
    // The import is given the same deep path through the dialog and must read the file back.
    EXPECT_EQ(ipImportExt(&read, nullptr, name, IP_DIALOG | IP_DIB | IP_NOWAIT, nullptr, 0,
                          parent(), nullptr, nullptr, 0),
              0);
    ASSERT_NE(read, nullptr);
    GlobalFree(read);
    EXPECT_STREQ(name, "start.bmp");
}

TEST_F(FileDialogs, ExportWritesTheChosenFileInTheChosenType) {
    when_dialog_shows([&](QFileDialog& dialog) {
        select_pair(dialog, 4);  // PNG for a name without a known extension
        type_name(dialog, path("out.xyz"));
        press_ok(dialog);
    });
    HGLOBAL dib = make_dib(24);
    char name[128] = "";
    // The IPT_BMP argument is overridden by the pair chosen in the dialog: the file begins with
    // the PNG signature.
    EXPECT_EQ(
        ipExport(name, IP_DIALOG | IP_NOWAIT, nullptr, IPT_BMP, parent(), nullptr, dib, nullptr),
        0);
    GlobalFree(dib);
    EXPECT_EQ(QString::fromLocal8Bit(name), path("out.xyz"));
    QFile out(path("out.xyz"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.read(4), QByteArray("\x89PNG"));
}

}  // namespace
