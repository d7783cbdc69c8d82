/*
 * Turns each file pair into a Qt name filter whose patterns come in the given, upper and lower
 * letter case. Empty pieces between ';' are skipped, and each piece is trimmed first.
 */
#include "name_filters.h"

#include "platform/ui/display_text.h"

namespace mirv::dialogs {

QStringList case_variants(const QString& pattern) {
    QStringList variants{pattern};
    // Duplicates are skipped: "*.Wmf" gives "*.Wmf *.WMF *.wmf", while "*.wmf" gives just "*.wmf
    // *.WMF".
    for (const QString& variant : {pattern.toUpper(), pattern.toLower()})
        if (!variants.contains(variant)) variants << variant;
    return variants;
}

QStringList name_filters_of(const std::vector<FilePair>& pairs) {
    QStringList filters;
    for (const FilePair& pair : pairs) {
        QStringList patterns;
        for (const QString& p :
             platform::ui::display_text(pair.pattern).split(u';', Qt::SkipEmptyParts))
            patterns << case_variants(p.trimmed());
        // The dialog shows the description alone (HideNameFilterDetails).
        filters << QStringLiteral("%1 (%2)").arg(platform::ui::display_text(pair.description),
                                                 patterns.join(u' '));
    }
    return filters;
}

}  // namespace mirv::dialogs
