/*
 * Tests how dropped files reach the program. dropped_files keeps only local file URLs from mime
 * data, and accept_file_drops enables drops on a widget and calls a handler with the paths and
 * drop point. uri_list_paths parses a text/uri-list into raw path bytes, and path_bytes maps a
 * displayed name back to the bytes of the file on disk.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/ui/display_text.h"
#include "platform/ui/file_drop.h"
#include "platform/ui/uri_list.h"
#include "test_dir.h"

using namespace platform::ui;

namespace {

// Returns a new QMimeData that the caller owns; the tests hold it in a unique_ptr.
QMimeData* uri_list(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

}  // namespace

// The web URL is dropped and the order of the file paths is kept; plain text and null data give no
// paths.
TEST(FileDrop, OnlyLocalFilesCount) {
    std::unique_ptr<QMimeData> data(
        uri_list({QUrl::fromLocalFile("/tmp/a b.txt"), QUrl("https://example.org/x"),
                  QUrl::fromLocalFile("/tmp/c")}));
    EXPECT_EQ(dropped_files(data.get()), (std::vector<std::string>{"/tmp/a b.txt", "/tmp/c"}));
    QMimeData text;
    text.setText("/tmp/a");
    EXPECT_TRUE(dropped_files(&text).empty());
    EXPECT_TRUE(dropped_files(nullptr).empty());
}

TEST(FileDrop, DropsReachTheHandlerWithTheirPoint) {
    QWidget target;
    target.resize(200, 100);
    std::vector<FileDrop> drops;
    accept_file_drops(&target, [&](const FileDrop& drop) { drops.push_back(drop); });
    EXPECT_TRUE(target.acceptDrops());

    std::unique_ptr<QMimeData> files(
        uri_list({QUrl::fromLocalFile("/x/1"), QUrl::fromLocalFile("/x/2")}));
    QDragEnterEvent enter(QPoint(5, 6), Qt::CopyAction, files.get(), Qt::LeftButton,
                          Qt::NoModifier);
    // The drag is accepted because its data holds local files.
    QApplication::sendEvent(&target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(12, 34), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].paths, (std::vector<std::string>{"/x/1", "/x/2"}));
    EXPECT_EQ(drops[0].point, QPoint(12, 34));

    std::unique_ptr<QMimeData> web(uri_list({QUrl("https://example.org/x")}));
    QDragEnterEvent refused(QPoint(5, 6), Qt::CopyAction, web.get(), Qt::LeftButton,
                            Qt::NoModifier);
    // Cleared first, so the check sees the widget's refusal rather than an acceptance already set
    // on the event.
    refused.setAccepted(false);
    QApplication::sendEvent(&target, &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDropEvent no_files(QPointF(1, 1), Qt::CopyAction, web.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &no_files);
    // A drop without local files does not call the handler, so the count stays at one.
    EXPECT_EQ(drops.size(), 1u);
}

TEST(UriList, LocalFileUrisGiveTheirBytes) {
    using Paths = std::vector<std::string>;
    struct Case {
        std::string_view list;
        Paths paths;
    };
    const Case cases[] = {
        {"file:///tmp/a%20b.txt\r\nfile:///tmp/c\r\n", {"/tmp/a b.txt", "/tmp/c"}},
        {"file:///tmp/M%E4rz.txt", {"/tmp/M\xE4rz.txt"}},           // Latin-1 byte kept
        {"file:///tmp/M%C3%A4rz.txt\n", {"/tmp/M\xC3\xA4rz.txt"}},  // LF alone ends a line
        {"# a comment\r\nfile:///x\r\n\r\n", {"/x"}},
        {"FILE://localhost/x\r\nfile://here/y\r\nfile://elsewhere/z", {"/x", "/y"}},
        {"file:/x%", {"/x%"}},  // a '%' without two hex digits stays
        {"file:///x%2", {"/x%2"}},
        {"file:///a%3fb?query#frag", {"/a?b"}},  // an encoded '?' is part of the name
        {"file:///a%00b\r\nhttps://example.org/x\r\nfile:relative\r\nfile:", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(uri_list_paths(c.list, "here"), c.paths) << c.list;
}

TEST(FileDrop, NamesThatAreNotUtf8KeepTheirBytes) {
    // A file manager sends the name's bytes percent-encoded.
    QMimeData data;
    // Raw bytes are set, so the percent-encoded byte reaches dropped_files without passing through
    // a QUrl.
    data.setData(QStringLiteral("text/uri-list"),
                 QByteArray("file:///tmp/M%E4rz.txt\r\nfile:///tmp/ok\r\n"));
    EXPECT_EQ(dropped_files(&data), (std::vector<std::string>{"/tmp/M\xE4rz.txt", "/tmp/ok"}));
}

// A Latin-1 name decodes with replacement characters; path_bytes finds the file whose name shows
// that way and returns its real bytes.
TEST(PathBytes, ANameShownWithReplacementCharactersIsFoundOnDisk) {
    TestDir dir;
    const std::string latin1 = dir.file("d\xE4/M\xE4rz.txt");
    const std::string utf8 = dir.file("\xC3\xA4.txt");
    struct Case {
        QString shown;
        std::string bytes;
    };
    const Case cases[] = {
        {QFile::decodeName(QByteArray::fromStdString(latin1)), latin1},
        {QString::fromStdString(utf8), utf8},
        // Nothing on disk shows that way: the encoded name stands.
        {QString::fromUtf8(dir.path() + "n\xEF\xBF\xBD.txt"), dir.path() + "n\xEF\xBF\xBD.txt"},
        {QStringLiteral("relative/name"), "relative/name"},
    };
    // Guards the premise: if decoding stopped producing replacement characters, the first case
    // would no longer test the lookup.
    ASSERT_TRUE(cases[0].shown.contains(QChar::ReplacementCharacter)) << "Qt keeps the bytes now";
    // The third name matches nothing on disk, so its UTF-8 encoding is returned, and a relative
    // name passes through.
    for (const Case& c : cases) EXPECT_EQ(path_bytes(c.shown), c.bytes);
}
