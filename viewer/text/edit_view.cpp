#include "edit_view.h"

tolvaneEditView::tolvaneEditView(TDocument& doc) : TEditView(doc) {
    SetFont(TextFont());
    SetLoadLimit(kLoadLimit);
    SetMenuId(kMenuId);
}

QFont tolvaneEditView::TextFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(kFontPixelSize);
    font.setWeight(QFont::Normal);  // 400
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}
