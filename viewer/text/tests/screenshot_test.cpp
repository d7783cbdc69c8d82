// A picture of the text window for people to look at, saved under
// <build>/screenshots.
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>

#include "edit_view.h"
#include "file_document.h"
#include "member_fixture.h"

namespace {

using TextTemplate = TDocTemplateT<TLZHFileDocument, tolvaneEditView>;

// Pixels clearly darker than the background: text.
int dark_pixels(const QImage& image) {
    // Counts pixels whose gray level (0 to 255) is below 100; the test's threshold of more than
    // 200 such pixels is taken as proof that text was painted.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++n;
    return n;
}

class TextScreenshot : public MemberTest {};

TEST_F(TextScreenshot, TextWindow) {
    // The template pairs the file document with the text view, so CreateDoc below builds both the
    // document and the view's window.
    TextTemplate tpl{"Text", "*.TXT", "", "TXT", kViewerTemplateFlags};
    const std::string text =
        "README for SAMPLE.ARC\n"
        "=====================\n"
        "\n"
        "This archive holds a few members:\n"
        "  README.TXT    this file\n"
        "  PICTURE.GIF   a picture\n"
        "  MANUAL.WRI    a manual\n"
        "\n"
        "Umlauts in UTF-8: gr\xC3\xBC\xC3\x9F Gott, Stra\xC3\x9F"
        "e\n";
    const std::string archive = arc_archive("SAMPLE.ARC", {{"README.TXT", text}});
    ArchiveDoc parent(archive);
    TDocument* doc = tpl.CreateDoc("README.TXT", &parent);
    ASSERT_NE(doc, nullptr);
    // The document's one view owns the window that is grabbed; resizing it first fixes the picture
    // at 420 by 200 pixels.
    QWidget* window = doc->GetViews().front()->GetWindow();
    window->resize(420, 200);
    window->show();
    // Lets the window lay out and paint before grab() renders it; without this the picture can
    // come out blank.
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(dark_pixels(shot), 200) << "text is drawn";
    EXPECT_EQ(window->windowTitle(), "README.TXT in SAMPLE.ARC");
    QDir().mkpath(SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/tolvane32_text_window.png"));
    // Deleting the view closes its window, and the document goes with it.
    delete doc->GetViews().front();
}

}  // namespace
