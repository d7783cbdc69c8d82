// The shared library in a widget program: its Qt half, loaded from the
// module, shows the wait box over the caller's window and makes metafiles
// the program's GDI layer takes.
#include <gtest/gtest.h>

#include <QChildEvent>
#include <QDialog>
#include <QWidget>

#include "platform/gdi/metafile.h"
#include "test_files.h"

namespace {

// Notes the titles of the dialogs shown over a window.
class DialogWatch : public QObject {
public:
    std::vector<QString> titles;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished)
            if (auto* d = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child()))
                titles.push_back(d->windowTitle());
        return false;
    }
};

std::vector<std::uint8_t> two_by_two() {
    BmpBuilder b;
    b.width = 2;
    b.height = 2;
    b.pixels = {0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0};
    return b.build();
}

TEST(QtHalf, ImportWithAWindowShowsTheWaitBoxOverIt) {
    ScratchDir dir;
    std::string bmp = dir.write("a.bmp", two_by_two());
    QWidget owner;
    DialogWatch watch;
    owner.installEventFilter(&watch);
    HGLOBAL dib = nullptr;
    ASSERT_EQ(ipImport(&dib, nullptr, bmp.data(), IP_DIB, nullptr, 0, &owner, nullptr), 0);
    GlobalFree(dib);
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
    std::string bmp = dir.write("a.bmp", two_by_two());
    HGLOBAL dib = nullptr;
    HMETAFILE mf = nullptr;
    ASSERT_EQ(ipImport(&dib, &mf, bmp.data(), IP_META, nullptr, 0, nullptr, nullptr), 0);
    ASSERT_NE(mf, nullptr);
    EXPECT_GT(GetMetaFileBitsEx(mf, 0, nullptr), 0u);
    IPRENDERSIZE size{2, 2};
    IPRESULT back = ipMeta2Dib(mf, &size, nullptr);
    ASSERT_GT(back, IPE_LAST);
    EXPECT_EQ(DibView(reinterpret_cast<HGLOBAL>(back)).rgb(1, 0), 0xFFFF00u);
    GlobalFree(reinterpret_cast<HGLOBAL>(back));
    EXPECT_EQ(DeleteMetaFile(mf), TRUE_);
}

}  // namespace
