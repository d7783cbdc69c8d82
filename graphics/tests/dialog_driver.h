#pragma once
// Drives Qt's file dialogs in tests: runs a script on the dialog once it is
// shown, answers the overwrite question, and picks pairs and names the way
// a user does.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace dialog_test {

// Polls the windows every 10 ms until a visible one of that class shows,
// then runs `script` on it once. Gives up after 5 s, so that a window that
// never came is not mistaken for a later test's.
template <class Window>
void when_shown(std::function<void(Window&)> script) {
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, script, ticks] {
        if (++*ticks > 500) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Window*>(w);
            if (!window || !window->isVisible()) continue;
            timer->stop();
            timer->deleteLater();
            script(*window);
            return;
        }
    });
    timer->start(10);
}

inline void when_dialog_shows(std::function<void(QFileDialog&)> script) {
    when_shown<QFileDialog>(std::move(script));
}

// Answers the next overwrite questions in order.
inline void answer_overwrite_questions(std::vector<QMessageBox::StandardButton> answers) {
    if (answers.empty()) return;
    when_shown<QMessageBox>([answers](QMessageBox& box) {
        QAbstractButton* button = box.button(answers.front());
        std::vector<QMessageBox::StandardButton> rest(answers.begin() + 1, answers.end());
        if (button) button->click();
        QTimer::singleShot(0, [rest] { answer_overwrite_questions(rest); });
    });
}

inline QLineEdit* name_box(QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

inline QComboBox* sub_format_list(QFileDialog& dialog) {
    return dialog.findChild<QComboBox*>(QStringLiteral("subFormatCombo"));
}

inline QStringList items_of(const QComboBox* list) {
    QStringList items;
    if (list)
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// Selects the pair the way the file-type list does when the user picks it.
inline void select_pair(QFileDialog& dialog, int index) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!types) return;
    types->setCurrentIndex(index);
    emit types->activated(index);
}

inline void select_sub_format(QFileDialog& dialog, const QString& text) {
    if (QComboBox* list = sub_format_list(dialog)) list->setCurrentIndex(list->findText(text));
}

inline void type_name(QFileDialog& dialog, const QString& name) {
    if (QLineEdit* box = name_box(dialog)) box->setText(name);
}

// Presses the dialog's Open or Save button.
inline void press_ok(QFileDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* ok = nullptr;
    if (buttons) {
        ok = buttons->button(QDialogButtonBox::Open);
        if (!ok) ok = buttons->button(QDialogButtonBox::Save);
    }
    if (ok)
        ok->click();
    else
        QMetaObject::invokeMethod(&dialog, "accept");
}

}  // namespace dialog_test
