#pragma once
// The find and replace dialog of the edit view: a search text, a match-case
// box, a direction, and for replace a replacement text. Modeless; the view
// acts on its signals.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* parent);

    // Switches between find and replace and sets the caption.
    void SetMode(bool replace, const QString& caption);
    void SetSearchText(const QString& text);
    QString SearchText() const;
    QString ReplaceText() const;
    bool MatchCase() const;
    bool Backward() const;

signals:
    void findNext();
    void replaceOne();
    void replaceAll();

private:
    QLineEdit* search_;
    QLineEdit* replace_;
    QCheckBox* match_case_;
    QRadioButton* backward_;
    QPushButton* replace_button_;
    QPushButton* replace_all_button_;
    QWidget* replace_row_;
};
