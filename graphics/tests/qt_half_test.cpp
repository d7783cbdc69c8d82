// The shared library in a widget program: its Qt half, loaded from the
// module, shows the wait box over the caller's window, makes metafiles
// the program's GDI layer takes, and runs the file dialogs.
#include <gtest/gtest.h>

#include <QChildEvent>
#include <QDialog>
#include <QWidget>

#include <tiffio.h>

#include "dialog_driver.h"
#include "platform/gdi/metafile.h"
#include "test_files.h"

namespace {

// Notes the titles of the dialogs shown over a window.
class DialogWatch : public QObject {
public:
    // Window titles in the order the dialogs were polished.
    std::vector<QString> titles;

protected:
    // ChildPolished reaches the owner's filter for each child dialog created over it. Returning
    // false lets the event continue as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished)
            if (auto* d = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child()))
                titles.push_back(d->windowTitle());
        return false;
    }
};

TEST(QtHalf, ImportWithAWindowShowsTheWaitBoxOverIt) {
    ScratchDir dir;
    std::string bmp = dir.write("a.bmp", two_by_two_bmp());
    QWidget owner;
    DialogWatch watch;
    owner.installEventFilter(&watch);
    HGLOBAL dib = nullptr;
    ASSERT_EQ(ipImport(&dib, nullptr, bmp.data(), IP_DIB, nullptr, 0, &owner, nullptr), 0);
    GlobalFree(dib);
    // Exactly one dialog appeared during the import: the wait box.
    ASSERT_EQ(watch.titles.size(), 1u);
    EXPECT_EQ(watch.titles[0], QString::fromUtf8("Konvertierung läuft...."));
    // Closed when the import ended.
    EXPECT_TRUE(owner.findChildren<QDialog*>().isEmpty());
    // With IP_NOWAIT no box.
    ASSERT_EQ(ipImport(&dib, nullptr, bmp.data(), IP_DIB | IP_NOWAIT, nullptr, 0, &owner, nullptr),
              0);
    GlobalFree(dib);
    EXPECT_EQ(watch.titles.size(), 1u);
}

TEST(QtHalf, MetafilesAreTheProgramsGdiLayers) {
    ScratchDir dir;
    std::string bmp = dir.write("a.bmp", two_by_two_bmp());
    HGLOBAL dib = nullptr;
    HMETAFILE mf = nullptr;
    ASSERT_EQ(ipImport(&dib, &mf, bmp.data(), IP_META, nullptr, 0, nullptr, nullptr), 0);
    ASSERT_NE(mf, nullptr);
    // With a size of 0 and no buffer, GetMetaFileBitsEx returns the byte size of the metafile, so
    // a result above 0 means it holds records.
    EXPECT_GT(GetMetaFileBitsEx(mf, 0, nullptr), 0u);
    IPRENDERSIZE size{2, 2};
    IPRESULT back = ipMeta2Dib(mf, &size, nullptr);
    // Results above IPE_LAST are DIB handles, not error codes.
    ASSERT_GT(back, IPE_LAST);
    // Pixel (1, 0) counted from the top is the top row's right pixel, which two_by_two_bmp makes
    // yellow.
    EXPECT_EQ(DibView(reinterpret_cast<HGLOBAL>(back)).rgb(1, 0), 0xFFFF00u);
    GlobalFree(reinterpret_cast<HGLOBAL>(back));
    EXPECT_EQ(DeleteMetaFile(mf), TRUE_);
}

TEST(QtHalf, FileDialogsComeFromTheModuleWithTheLibrarysTexts) {
    ScratchDir dir;
    std::string bmp = dir.write("a.bmp", two_by_two_bmp());
    QWidget owner;
    owner.show();
    QString open_title;
    qsizetype open_pairs = 0;
    // The handler runs when the open dialog appears. It notes the dialog's title and filter count,
    // then types the file name and confirms.
    dialog_test::when_dialog_shows([&](QFileDialog& dialog) {
        open_title = dialog.windowTitle();
        open_pairs = dialog.nameFilters().size();
        dialog_test::type_name(dialog, QString::fromStdString(bmp));
        dialog_test::press_ok(dialog);
    });
    HGLOBAL dib = nullptr;
    // Receives the file name chosen in the dialog.
    char name[128] = "";
    ASSERT_EQ(ipImportExt(&dib, nullptr, name, IP_DIALOG | IP_DIB | IP_NOWAIT, nullptr, 0, &owner,
                          nullptr, nullptr, 0),
              0);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(open_title, "Grafik importieren");
    EXPECT_GE(open_pairs, 8);  // two metafile and six bitmap formats, and any filters
    EXPECT_EQ(std::string(name), bmp);

    QStringList sub_formats;
    dialog_test::when_dialog_shows([&](QFileDialog& dialog) {
        dialog_test::select_pair(dialog, 2);  // TIF
        sub_formats = dialog_test::items_of(dialog_test::sub_format_list(dialog));
        dialog_test::select_sub_format(dialog, "LZW-Compressed");
        dialog_test::type_name(dialog, QString::fromStdString(dir.path("b.tif")));
        dialog_test::press_ok(dialog);
    });
    // No file name is passed; the dialog supplies b.tif and the LZW sub-format.
    EXPECT_EQ(ipExport(nullptr, IP_DIALOG | IP_OPTIONS | IP_NOWAIT, nullptr, 0, &owner, nullptr,
                       dib, nullptr),
              0);
    GlobalFree(dib);
    EXPECT_EQ(sub_formats, QStringList({"Uncompressed", "Packbits", "LZW-Compressed"}));
    TIFF* tif = TIFFOpen(dir.path("b.tif").c_str(), "r");
    ASSERT_NE(tif, nullptr);
    uint16_t compression = 0;
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(tif);
    // Reading the written file back shows that the sub-format picked in the dialog reached the
    // TIFF writer.
    EXPECT_EQ(compression, COMPRESSION_LZW);
}

}  // namespace
