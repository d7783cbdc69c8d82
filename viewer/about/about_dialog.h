#pragma once
// The about box (dialog 22000): the version line, legal notice and special
// build come from the version resource of the program's file.
#include <QDialog>
#include <string>

#include "platform/resource_table.h"

class tolvaneAboutDlg : public QDialog {
public:
    static constexpr unsigned kDialogId = 22000;
    static constexpr int kVersionLine = 22001;
    static constexpr int kLegalNotice = 22002;
    static constexpr int kSpecialBuild = 22003;

    // Builds the dialog from `resources` and fills it from the version
    // resource of `module_path`; the version data is freed before the
    // constructor returns.
    tolvaneAboutDlg(QWidget* parent, const platform::Resources& resources,
                    const std::string& module_path = "/proc/self/exe");

private:
    void SetupWindow(const std::string& module_path);
};
