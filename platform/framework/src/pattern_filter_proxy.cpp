/*
 * Filters a file dialog's listing. Folders always pass, so navigation keeps working. A file passes
 * when FilterMatches accepts the patterns against MatchTitle of its name.
 */
#include "platform/framework/pattern_filter_proxy.h"

#include <QFileSystemModel>

#include "platform/framework/template_match.h"
#include "platform/ui/display_text.h"

void TPatternFilterProxy::SetPatterns(std::string patterns) {
    patterns_ = std::move(patterns);
    // invalidateFilter runs filterAcceptsRow again over the listing, so the new patterns apply at
    // once.
    invalidateFilter();
}

bool TPatternFilterProxy::filterAcceptsRow(int row, const QModelIndex& parent) const {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    // A source that is not a file-system model lets every row through.
    if (!files) return true;
    const QModelIndex index = files->index(row, 0, parent);
    if (files->isDir(index)) return true;
    return FilterMatches(patterns_, MatchTitle(platform::ui::path_bytes(files->fileName(index))));
}
