#pragma once
// The file list of a non-native QFileDialog filtered by the document types'
// own pattern rules (letters without case, "*.*" also for names without a
// dot), which Qt's glob patterns do not follow. The dialog's name filters
// then end in " (*)" so that Qt's own filtering stays out of the way.
#include <QSortFilterProxyModel>
#include <string>

#include "platform/framework/api.h"

class FRAMEWORK_API TPatternFilterProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Patterns separated by ";" ("*.TXT;*.DOC"); folders always show.
    void SetPatterns(std::string patterns);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    std::string patterns_;
};
