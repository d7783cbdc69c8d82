#pragma once
// The dialog of the Add Files command: several existing files may be
// chosen, the types come from a filter text of "description|pattern|" pairs
// (patterns matched the way the document types' filters are: letters
// without case, "*.*" also for names without a dot), and the chosen files
// come back as full paths, each whole, blanks and all.
#include <QString>
#include <string>
#include <utility>
#include <vector>

class QFileDialog;
class QWidget;

namespace tolvane {

// The pairs of a filter text "desc|pattern|desc|pattern||"; a description
// without a pattern is dropped.
std::vector<std::pair<std::string, std::string>> ParseFilterPairs(const std::string& filter);

// The dialog, owned by the caller: `title`, the pairs of `filter` (the first
// one selected), several existing files.
QFileDialog* BuildAddFilesDialog(QWidget* parent, const QString& title, const std::string& filter);

// The chosen files of an accepted dialog as the libraries take paths.
std::vector<std::string> ChosenPaths(const QFileDialog& dialog);

}  // namespace tolvane
