#pragma once
// The application started as the program starts it, on the offscreen
// display, with archives of the fake LZH module; its printer printing to PDF
// files, which poppler's tools read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPrintDialog>
#include <QProcess>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/tolvane_app.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/msgbox.h"
#include "test_dir.h"
#include "tolvane32_resources.h"

// Records message boxes while it lives.
class PrintBoxRecorder {
public:
    PrintBoxRecorder() {
        previous_ = platform::set_message_box_backend([this](const platform::MessageBoxCall& call) {
            calls.push_back(call);
            return platform::default_answer(call.style);
        });
    }
    ~PrintBoxRecorder() { platform::set_message_box_backend(previous_); }
    std::vector<platform::MessageBoxCall> calls;

private:
    platform::MessageBoxBackend previous_;
};

// Where pictures of pages and previews go: $TOLVANE_SHOT_DIR, else the
// build's screenshot folder.
inline QString ShotPath(const QString& name) {
    const char* chosen = std::getenv("TOLVANE_SHOT_DIR");
    const QString dir = chosen ? QString::fromLocal8Bit(chosen) : QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// Standard output of a program, or nothing when it could not run.
inline std::optional<std::string> RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return std::nullopt;
    return process.readAllStandardOutput().toStdString();
}

// The text of each page of a PDF file (pdftotext ends every page with a
// form feed).
inline std::vector<std::string> PdfPageTexts(const std::string& pdf) {
    const auto text =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    std::vector<std::string> pages;
    if (!text) return pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = text->find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text->substr(start, ff - start));
    return pages;
}

// Page `page` of a PDF file as a picture at `dpi`, also kept as a PNG named
// `shot` for people to look at.
inline QImage PdfPagePicture(const std::string& pdf, int page, int dpi, const QString& shot) {
    const QString stem = ShotPath(shot);
    const auto done =
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                 QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                 QStringLiteral("-l"), QString::number(page), QString::fromStdString(pdf), stem});
    return done ? QImage(stem + QStringLiteral(".png")) : QImage();
}

class PrintFixture : public ::testing::Test {
protected:
    std::unique_ptr<tolvaneApp> start(std::vector<std::string> files) {
        auto app = std::make_unique<tolvaneApp>(resources, std::move(files));
        app->InitInstance();
        QApplication::processEvents();
        return app;
    }

    // An archive of the fake LZH module holding `members`.
    std::string archive(const std::string& name, const std::vector<std::string>& members) {
        std::string text;
        for (const std::string& m : members) text += m + "\t1234\t567\t54%\t24.12.93\t08:15\n";
        return dir.file(name, text);
    }

    static TView* ActiveView(const tolvaneApp& app) {
        TMDIChild* child = app.GetMainWindow()->GetClientWindow()->GetActiveChild();
        return child ? child->GetView() : nullptr;
    }

    // The application's printer writes `pdf` on `page` paper with 10 mm
    // margins at `dpi`; its print dialog is confirmed unseen.
    static void PrintToPdf(tolvaneApp& app, const std::string& pdf, QPageSize page, int dpi = 96,
                           QPageLayout::Orientation orientation = QPageLayout::Portrait) {
        QPrinter& device = app.GetPrinter().GetDevice();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(QString::fromStdString(pdf));
        device.setResolution(dpi);
        device.setPageLayout(
            QPageLayout(page, orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        app.GetPrinter().SetPrintDialogRunner([](QPrintDialog&) { return true; });
    }

    TestDir dir;
    platform::Resources resources{resources::tolvane32};
    ScopedEnv profile{"WININI", dir.path() + "win.ini"};
    ScopedEnv locale{"LC_ALL", "en_US.UTF-8"};
    PrintBoxRecorder boxes;
};
