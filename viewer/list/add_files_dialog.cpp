/*
 * Builds the non-native open dialog of Add Files from a "description|pattern|" filter text and
 * returns the chosen files as byte paths. ParseFilterPairs splits the text into pairs.
 * BuildAddFilesDialog shows one name filter per pair, each ending in "(*)", so Qt's own filtering
 * lets every file through. Its TPatternFilterProxy then applies the patterns of whichever filter
 * is selected. ChosenPaths reads an accepted dialog's selected files.
 */
#include "add_files_dialog.h"

#include <QFileDialog>

#include "platform/framework/pattern_filter_proxy.h"
#include "platform/ui/display_text.h"

namespace tolvane {
namespace {

// Qt shows the text before the last parenthesised group; " (*)" keeps Qt's
// own filtering out of the way of the proxy.
QString NameFilterFor(const std::string& description) {
    return platform::ui::display_text(description) + QStringLiteral(" (*)");
}

}  // namespace

// Walks description, bar, pattern, bar in turn. For "Docs|*.txt|All|*.*||" it yields (Docs, *.txt)
// and then (All, *.*), and at the last "|" the empty description stops the loop. Text without any
// bar gives no pairs, and a final pattern without its closing bar is still taken.
std::vector<std::pair<std::string, std::string>> ParseFilterPairs(const std::string& filter) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t at = 0;
    while (at < filter.size()) {
        const std::size_t bar = filter.find('|', at);
        if (bar == std::string::npos) break;
        const std::size_t end = filter.find('|', bar + 1);
        std::string description = filter.substr(at, bar - at);
        std::string pattern =
            filter.substr(bar + 1, (end == std::string::npos ? filter.size() : end) - bar - 1);
        if (description.empty()) break;  // "||" ends the list
        if (!pattern.empty()) pairs.emplace_back(std::move(description), std::move(pattern));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return pairs;
}

QFileDialog* BuildAddFilesDialog(QWidget* parent, const QString& title, const std::string& filter) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);

    const auto pairs = ParseFilterPairs(filter);
    QStringList names;
    for (const auto& [description, pattern] : pairs) names << NameFilterFor(description);
    // Without any pair the dialog keeps Qt's defaults and gets no proxy.
    if (names.isEmpty()) return dialog;
    dialog->setNameFilters(names);

    auto* proxy = new TPatternFilterProxy(dialog);
    dialog->setProxyModel(proxy);
    // The lambda captures names and pairs by value, so index i of the shown filters still picks
    // pattern i after this function returns.
    auto select = [proxy, names, pairs](const QString& name) {
        const qsizetype index = names.indexOf(name);
        if (index >= 0) proxy->SetPatterns(pairs[static_cast<std::size_t>(index)].second);
    };
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, select);
    // The first pair's patterns are also set by a direct call instead of being left to the signal.
    dialog->selectNameFilter(names.front());
    select(names.front());
    return dialog;
}

// Paths keep the dialog's order, each converted by path_bytes.
std::vector<std::string> ChosenPaths(const QFileDialog& dialog) {
    std::vector<std::string> paths;
    for (const QString& file : dialog.selectedFiles())
        paths.push_back(platform::ui::path_bytes(file));
    return paths;
}

}  // namespace tolvane
