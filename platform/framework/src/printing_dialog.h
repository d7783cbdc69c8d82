#pragma once
// The "Printing" dialog shown while a job's pages go to the printer: the
// job and the printer it goes to, the page now printing, and Cancel.
#include <QDialog>
#include <string>

class QLabel;
class TApplication;

namespace framework_detail {

class PrintingDialog : public QDialog {
public:
    PrintingDialog(QWidget* parent, const TApplication* app, const std::string& job_name,
                   const std::string& printer, const std::string& port);

    // Shows "Now printing Page `page` of", followed by `count` when known.
    void SetPage(int page, int count);
    bool Cancelled() const { return cancelled_; }

private:
    const TApplication* app_;
    QLabel* page_label_;
    bool cancelled_ = false;
};

}  // namespace framework_detail
