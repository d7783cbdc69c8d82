// How long the text window takes to show large texts offscreen. Disabled by
// default (it takes seconds and its numbers depend on the machine); run it
// with --gtest_also_run_disabled_tests --gtest_filter='*LoadTime*'. It
// asserts only that the whole text arrived.
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <cstdio>

#include "edit_view.h"
#include "file_document.h"
#include "member_fixture.h"

namespace {

// `size` bytes of 79-character lines: a long text file.
std::string text_of(std::size_t size) {
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        // Every row is 80 bytes, so text.size() / 80 is the index of the row being added.
        const std::size_t line = text.size() / 80;
        std::string row = "line " + std::to_string(line) + ": ";
        row.resize(79, static_cast<char>('a' + line % 26));
        row += '\n';
        text += row;
    }
    // Cuts the text to exactly size bytes, so the last row may be partial.
    text.resize(size);
    return text;
}

class LoadTime : public MemberTest {
protected:
    // Prints the time and records it as a test property keyed by what and size, for example "first
    // show ms 10000000".
    void report(const char* what, std::size_t size, qint64 ms) {
        std::printf("[ TIME     ] %s, %zu bytes: %lld ms\n", what, size,
                    static_cast<long long>(ms));
        RecordProperty(what + std::string(" ms ") + std::to_string(size), static_cast<int>(ms));
    }
};

TEST_F(LoadTime, DISABLED_PlainTextEditAndTheTextWindow) {
    // Two sizes: 10,000,000 bytes and exactly the load limit, so that the text is not cut and the
    // full-text checks hold.
    for (const std::size_t size : {std::size_t{10'000'000}, tolvaneEditView::kLoadLimit}) {
        const std::string bytes = text_of(size);
        // The bytes are all ASCII, so Latin-1 gives one character per byte, the same count the
        // text window shows.
        const QString text = QString::fromLatin1(bytes);
        {
            QPlainTextEdit edit;
            edit.setLineWrapMode(QPlainTextEdit::NoWrap);
            QElapsedTimer timer;
            timer.start();
            edit.setPlainText(text);
            report("QPlainTextEdit::setPlainText", size, timer.elapsed());
            timer.restart();
            edit.resize(640, 480);
            edit.show();
            QApplication::processEvents();
            report("first show", size, timer.elapsed());
            // A QTextDocument counts one character more than the text, for its final paragraph
            // separator.
            EXPECT_EQ(edit.document()->characterCount(), text.size() + 1);
        }
        // The same template shape the viewer registers for text, so CreateDoc reads, decodes and
        // shows the text as the viewer does.
        TDocTemplateT<TLZHFileDocument, tolvaneEditView> tpl{"Text", "*.TXT", "", "TXT",
                                                             kViewerTemplateFlags};
        const std::string path = dir.file("BIG.TXT", bytes);
        QElapsedTimer timer;
        timer.start();
        TDocument* doc = tpl.CreateDoc(path.c_str());
        report("text window (read, decode, show)", size, timer.elapsed());
        ASSERT_NE(doc, nullptr);
        auto* view = view_of<tolvaneEditView>(*doc);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->IsTextCut());
        timer.restart();
        // ASCII bytes are valid UTF-8, so the text was shown as UTF-8 and this switch forces a
        // full re-decode; it is the re-decode that gets timed.
        view->SetEncoding(tolvane::TextEncoding::Cp437);
        report("switch to CP437", size, timer.elapsed());
        EXPECT_EQ(view->GetEditWidget()->document()->characterCount(), text.size() + 1);
        delete doc->GetViews().front();
    }
}

}  // namespace
