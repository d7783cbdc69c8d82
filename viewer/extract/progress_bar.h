#pragma once
// The extraction's progress drawn over a status bar: the status bar's area
// filled light gray, split at the percentage; the current file's name at
// (1,1), white on blue left of the split and black on light gray right of
// it. The bar is a child widget covering the status bar while it shows.
#include <QString>
#include <QWidget>

namespace tolvane {

// Shows the bar over `status_bar` and paints it now.
void ShowProgressBar(QWidget* status_bar, const QString& name, int percent);

// Takes the bar away; the status bar paints its own contents again.
void HideProgressBar(QWidget* status_bar);

// The bar over `status_bar` (shown or not), or nullptr when none was made.
QWidget* ProgressBarOf(QWidget* status_bar);

// Where the bar splits for `percent` (clamped to 0..100) of `width`, rounded.
int ProgressSplit(int percent, int width);

}  // namespace tolvane
