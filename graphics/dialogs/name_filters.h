#pragma once
// The file dialog's name filters for the pairs of file_pairs.h:
// "Description (patterns)", each pattern also in its other letter case.
#include <QString>
#include <QStringList>
#include <vector>

#include "file_pairs.h"

namespace mirv::dialogs {

// "*.WMF" -> "*.WMF *.wmf": file systems here tell letter cases apart, the
// patterns are meant for names in either. The pattern as given comes
// first: the save dialog puts its extension on the typed name when the
// user picks another pair.
QStringList case_variants(const QString& pattern);

// One name filter per pair, in order.
QStringList name_filters_of(const std::vector<FilePair>& pairs);

}  // namespace mirv::dialogs
