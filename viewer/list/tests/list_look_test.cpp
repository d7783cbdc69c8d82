// How the list looks (font, row height, column stops, preferred width, row
// drawing with icons and selection) and how it copes with a large archive.
#include <QFontMetrics>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <chrono>
#include <cstring>
#include <ctime>

#include <utime.h>

#include "list_fixture.h"
#include "list_ids.h"
#include "list_resources.h"

namespace {

TEST(ColumnStops, AreStepsOfAQuarterAverageCharacterRounded) {
    EXPECT_EQ(tolvane::ColumnStopsFor(4), (tolvane::ColumnStops{20, 80, 130, 170, 210, 260, 300}));
    // 5 x 130 / 4 = 162.5 and 5 x 210 / 4 = 262.5 round up.
    EXPECT_EQ(tolvane::ColumnStopsFor(5), (tolvane::ColumnStops{25, 100, 163, 213, 263, 325, 375}));
    EXPECT_EQ(tolvane::ColumnStopsFor(7), (tolvane::ColumnStops{35, 140, 228, 298, 368, 455, 525}));
}

TEST_F(ListTest, FontRowHeightAndPreferredWidth) {
    tolvaneListView* view = view_of(open_list(fake("M.LZH", "A.TXT\t1\t\n")));
    ASSERT_NE(view, nullptr);
    const tolvane::RowPainter& painter = view->GetRowPainter();
    EXPECT_EQ(painter.Font().family(), "Arial");
    EXPECT_EQ(painter.Font().pixelSize(), 12);
    EXPECT_EQ(painter.Font().weight(), QFont::Normal);
    const QFontMetrics metrics(painter.Font());
    EXPECT_EQ(view->GetRowHeight(), metrics.height() * 12 / 10);
    EXPECT_EQ(painter.Stops(), tolvane::ColumnStopsFor(metrics.averageCharWidth()));
    const int scroll_bar = view->GetWindow()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(view->GetPreferredWidth(), painter.Stops()[6] + scroll_bar + 4);
}

// Draws `line` into an image of one row.
QImage draw_row(const tolvane::RowPainter& painter, const TTolvaneLine& line, const QPixmap& icon,
                bool selected, const QPalette& palette) {
    QImage image(painter.Stops()[6] + 20, painter.RowHeight(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    painter.Draw(p, line, icon, image.rect(), selected, palette);
    return image;
}

bool any_pixel(const QImage& image, QRect area, QRgb colour, bool equal) {
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) == colour) == equal) return true;
    return false;
}

TEST_F(ListTest, ARowIsDrawnWithItsIconColumnsAndSelectionColours) {
    const tolvane::RowPainter painter;
    const tolvane::ColumnStops& p = painter.Stops();
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(250, 250, 250));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    const TTolvaneLine line("PIC.BMP\t1000\t\t\t\t07:08\t\t");
    const QPixmap icon = tolvane::ListBitmap(tolvane::kIconPicture);
    ASSERT_FALSE(icon.isNull());

    const QImage plain = draw_row(painter, line, icon, false, palette);
    const QImage selected = draw_row(painter, line, icon, true, palette);
    const int h = painter.RowHeight();
    // White left of p0 except for the icon; the row's ground from p0 on.
    EXPECT_TRUE(any_pixel(plain, QRect(0, 0, 12, 12), qRgb(255, 255, 255), false));
    EXPECT_FALSE(any_pixel(plain, QRect(12, 0, p[0] - 12, h), qRgb(255, 255, 255), false));
    EXPECT_EQ(plain.pixel(plain.width() - 1, 0), qRgb(250, 250, 250));
    EXPECT_EQ(selected.pixel(selected.width() - 1, 0), qRgb(0, 0, 128));
    EXPECT_EQ(selected.pixel(p[0] / 2, h - 1), qRgb(255, 255, 255));
    // Text in the name, size and time columns, right-aligned at p2 and p6;
    // the empty columns in between stay blank.
    EXPECT_TRUE(any_pixel(plain, QRect(p[0], 0, p[1] - p[0], h), qRgb(250, 250, 250), false));
    EXPECT_TRUE(any_pixel(plain, QRect(p[2] - 6, 0, 6, h), qRgb(250, 250, 250), false));
    EXPECT_FALSE(
        any_pixel(plain, QRect(p[2] + 1, 0, p[5] - p[2] - 1, h), qRgb(250, 250, 250), false));
    EXPECT_TRUE(any_pixel(plain, QRect(p[6] - 6, 0, 6, h), qRgb(250, 250, 250), false));
    EXPECT_FALSE(any_pixel(plain, QRect(p[6] + 1, 0, 19, h), qRgb(250, 250, 250), false));
    EXPECT_TRUE(any_pixel(selected, QRect(p[0], 0, p[1] - p[0], h), qRgb(255, 255, 255), true));
}

TEST_F(ListTest, ALongNameStopsShortOfTheFirstColumnShown) {
    const tolvane::RowPainter painter;
    const tolvane::ColumnStops& p = painter.Stops();
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    const std::string name(400, 'W');
    const QImage with_columns =
        draw_row(painter, TTolvaneLine(name + "\t\t\t\t\t1\t"), QPixmap(), false, palette);
    const int h = painter.RowHeight();
    // Only the time column ("1", right-aligned at p6) is drawn right of p5.
    const QFontMetrics metrics(painter.Font());
    const int one_left = p[6] - metrics.horizontalAdvance("1");
    EXPECT_FALSE(any_pixel(
        with_columns,
        QRect(one_left - metrics.averageCharWidth() + 1, 0, metrics.averageCharWidth() - 1, h),
        qRgb(255, 255, 255), false));
    // Without columns it runs to the row's end.
    const QImage alone = draw_row(painter, TTolvaneLine(name), QPixmap(), false, palette);
    EXPECT_TRUE(any_pixel(alone, QRect(alone.width() - 12, 0, 12, h), qRgb(255, 255, 255), false));
}

// Sets the modification time of `path` to noon, local time, of a day.
void set_local_day(const std::string& path, int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const std::time_t time = std::mktime(&tm);
    const utimbuf times{time, time};
    ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

// ARC rows count their years from 1900: the date is drawn with the whole
// year, exactly as a row holding that text is drawn, while the row keeps
// the listing's bytes. The fake LZH listing's date is drawn as it stands.
TEST_F(ListTest, ArcDatesAreDrawnWithTheWholeYear) {
    const std::string new_file = source("NEW.TXT", "new\n");
    const std::string old_file = source("OLD.TXT", "old\n");
    set_local_day(new_file, 2026, 12, 13);
    set_local_day(old_file, 1994, 3, 7);
    const std::string path = dir.path() + "DATES.ARC";
    ASSERT_EQ(CxAppendDirect(nullptr, path.c_str(), nullptr,
                             cx_join_files({new_file, old_file}).c_str(), ARF_NOPATHS, nullptr),
              CX_OK);
    tolvaneListView* view = view_of(open_list(path));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(names(*view), (std::vector<std::string>{"NEW.TXT", "OLD.TXT"}));
    const tolvane::RowPainter& painter = view->GetRowPainter();
    const tolvane::RowPainter as_given;
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    const struct {
        const char* stored;
        const char* shown;
    } dates[] = {{"13.12.126", "13.12.2026"}, {"07.03.94", "07.03.1994"}};
    for (int i = 0; i < 2; ++i) {
        const auto& date = dates[i];
        const TTolvaneLine& line = *view->GetLine(i);
        EXPECT_EQ(line.Column(4), date.stored) << i;
        EXPECT_EQ(painter.ColumnText(line, 4), date.shown) << i;
        EXPECT_EQ(painter.ColumnText(line, 0), QString::fromStdString(std::string(line.Name())));
        std::string whole_year = line.RowText();
        const std::size_t at = whole_year.find(std::string("\t") + date.stored + "\t");
        ASSERT_NE(at, std::string::npos) << whole_year;
        whole_year.replace(at + 1, std::strlen(date.stored), date.shown);
        const QImage drawn = draw_row(painter, line, QPixmap(), false, palette);
        EXPECT_EQ(drawn, draw_row(as_given, TTolvaneLine(whole_year), QPixmap(), false, palette))
            << i;
        EXPECT_NE(drawn, draw_row(as_given, line, QPixmap(), false, palette)) << i;
    }

    tolvaneListView* lzh =
        view_of(open_list(fake("GIVEN.LZH", "A.TXT\t1\t1\t0%\t13.12.126\t10:00\t\n")));
    ASSERT_NE(lzh, nullptr);
    ASSERT_EQ(lzh->GetCount(), 1);
    EXPECT_EQ(lzh->GetRowPainter().ColumnText(*lzh->GetLine(0), 4), "13.12.126");
}

TEST_F(ListTest, ScreenshotOfAListWindow) {
    const std::string listing =
        "README.TXT\t1532\t812\t47%\t24.12.93\t08:15\t\t\n"
        "PICTURE.GIF\t20480\t20102\t 2%\t01.02.99\t12:34\t\t\n"
        "PIC.BMP\t30054\t4410\t85%\t03.04.100\t09:05\t\t\n"
        "MANUAL.HLP\t88012\t40113\t54%\t11.11.101\t23:59\t\t\n"
        "INNER.ARC\t4096\t4096\t 0%\t05.06.95\t07:08\t\t\n"
        "A.B.TXT\t12\t12\t 0%\t05.06.95\t07:08\t\t\n"
        "Gr\xC3\xBC\xC3\x9F"
        "e.txt\t10\t10\t 0%\t05.06.95\t07:08\t\t\n"
        "Stra\xDF"
        "e.txt\t11\t11\t 0%\t05.06.95\t07:08\t\t\n" +
        std::string(
            "src/linux/drivers/gpu/drm/amd/display/dc/dml/dcn32/"
            "display_mode_vba_util_32.c\t123456\t45678\t63%\t07.08.123\t10:11\t\t\n");
    tolvaneListView* view = view_of(open_list(fake("SHOT.LZH", listing)));
    ASSERT_NE(view, nullptr);
    QWidget* window = view->GetWindow();
    window->resize(view->GetPreferredWidth(), view->GetRowHeight() * 11);
    window->show();
    view->SetSelIndex(index_of(*view, "PIC.BMP"));
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    std::filesystem::create_directories(SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/tolvane32_list.png"));
}

// The list template, telling `watch` of each view before it loads its rows.
class WatchedListTemplate : public ListTemplate {
public:
    explicit WatchedListTemplate(std::function<void(tolvaneListView&)> watch)
        : ListTemplate("Watched", "*.LZH", "", "LZH", 0), watch_(std::move(watch)) {}
    TView* ConstructView(TDocument& doc) override {
        TView* view = ListTemplate::ConstructView(doc);
        if (auto* list = dynamic_cast<tolvaneListView*>(view)) watch_(*list);
        return view;
    }

private:
    std::function<void(tolvaneListView&)> watch_;
};

// A large archive opens in bounded time: the rows are sorted once and
// routed only when shown, so neither grows with the square of the count.
TEST_F(ListTest, AHundredThousandMembersOpenAndScrollQuickly) {
    constexpr int kMembers = 100000;
    std::string listing;
    listing.reserve(kMembers * 48);
    for (int i = 0; i < kMembers; ++i) {
        // Names in a scrambled order, so that the list must sort them.
        const unsigned n = static_cast<unsigned>(i) * 2654435761u % 1000003u;
        listing += "M" + std::to_string(n) + ".TXT\t1234\t567\t54%\t24.12.93\t08:15\t\t\n";
    }
    const std::string path = fake("HUGE.LZH", listing);

    // Every row is appended at the end of the list: none is inserted into
    // its middle, which would move all the rows behind it.
    int inserted_in_middle = 0;
    WatchedListTemplate watched([&](tolvaneListView& view) {
        QAbstractItemModel* model = view.GetListWidget()->model();
        QObject::connect(model, &QAbstractItemModel::rowsInserted,
                         [&, model](const QModelIndex&, int, int last) {
                             if (last != model->rowCount() - 1) ++inserted_in_middle;
                         });
    });
    app.GetDocManager()->AttachTemplate(watched);

    const auto start = std::chrono::steady_clock::now();
    TDocument* doc = watched.CreateDoc(path.c_str());
    tolvaneListView* view = view_of(doc);
    ASSERT_NE(view, nullptr);
    QWidget* window = view->GetWindow();
    window->resize(view->GetPreferredWidth(), 400);
    window->show();
    QApplication::processEvents();
    const auto opened = std::chrono::steady_clock::now();
    for (int top = 0; top < kMembers; top += kMembers / 20) {
        view->SetTopIndex(top);
        window->grab();
    }
    const auto scrolled = std::chrono::steady_clock::now();

    ASSERT_EQ(view->GetCount(), kMembers);
    EXPECT_EQ(inserted_in_middle, 0);
    for (int i = 1; i < kMembers; ++i)
        ASSERT_LE(view->GetLine(i - 1)->Name(), view->GetLine(i)->Name()) << i;
    using std::chrono::milliseconds;
    const auto open_ms = std::chrono::duration_cast<milliseconds>(opened - start).count();
    const auto scroll_ms = std::chrono::duration_cast<milliseconds>(scrolled - opened).count();
    std::printf("100000 members: opened in %lld ms, 20 scrolled pages in %lld ms\n",
                static_cast<long long>(open_ms), static_cast<long long>(scroll_ms));
    // Generous bounds (sanitizer builds are several times slower); a list
    // that inserts row by row into its middle takes far longer.
    EXPECT_LT(open_ms, 15000);
    EXPECT_LT(scroll_ms, 5000);
    TDocument::Destroy(doc);  // before its template goes
}

}  // namespace
