/*
 * Builds a modeless Find/Replace dialog that searches nothing itself: its buttons only emit
 * findNext, replaceOne and replaceAll. SetMode switches between finding and replacing by showing
 * or hiding the replacement row and its two buttons, and it sets the caption. Whoever receives the
 * signals reads the search text, case and direction through the accessors.
 */
#include "find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Every widget has the dialog, or the replace row, as parent, so Qt deletes them with it.
TFindDialog::TFindDialog(QWidget* parent)
    : QDialog(parent),
      search_(new QLineEdit(this)),
      replace_(new QLineEdit(this)),
      match_case_(new QCheckBox(tr("Match &case"), this)),
      backward_(new QRadioButton(tr("&Up"), this)),
      replace_button_(new QPushButton(tr("&Replace"), this)),
      replace_all_button_(new QPushButton(tr("Replace &All"), this)),
      replace_row_(new QWidget(this)) {
    // Modeless, so the text stays usable while the dialog is open.
    setModal(false);
    auto* find_label = new QLabel(tr("Fi&nd what:"), this);
    find_label->setBuddy(search_);
    auto* replace_label = new QLabel(tr("Re&place with:"), replace_row_);
    replace_label->setBuddy(replace_);
    auto* replace_layout = new QHBoxLayout(replace_row_);
    replace_layout->setContentsMargins(0, 0, 0, 0);
    replace_layout->addWidget(replace_label);
    replace_layout->addWidget(replace_);

    // Up and Down share a parent and so exclude each other; only backward_ is read, and a checked
    // Up means a backward search.
    auto* forward = new QRadioButton(tr("&Down"), this);
    forward->setChecked(true);
    auto* direction = new QHBoxLayout;
    direction->addWidget(backward_);
    direction->addWidget(forward);

    auto* find_button = new QPushButton(tr("&Find Next"), this);
    // Enter triggers Find Next.
    find_button->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(find_label, 0, 0);
    grid->addWidget(search_, 0, 1);
    // The label and field share one row widget that spans two columns, so SetMode hides them
    // together.
    grid->addWidget(replace_row_, 1, 0, 1, 2);
    grid->addWidget(match_case_, 2, 0);
    grid->addLayout(direction, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(find_button);
    buttons->addWidget(replace_button_);
    buttons->addWidget(replace_all_button_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    // The button column spans four rows on the right.
    grid->addLayout(buttons, 0, 2, 4, 1);

    connect(find_button, &QPushButton::clicked, this, &TFindDialog::findNext);
    connect(replace_button_, &QPushButton::clicked, this, &TFindDialog::replaceOne);
    connect(replace_all_button_, &QPushButton::clicked, this, &TFindDialog::replaceAll);
    // reject only hides the dialog, which stays alive to be shown again.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFindDialog::SetMode(bool replace, const QString& caption) {
    setWindowTitle(caption);
    replace_row_->setVisible(replace);
    replace_button_->setVisible(replace);
    replace_all_button_->setVisible(replace);
}

void TFindDialog::SetSearchText(const QString& text) {
    search_->setText(text);
    // Selecting all lets typing replace the seeded text.
    search_->selectAll();
}

QString TFindDialog::SearchText() const { return search_->text(); }
QString TFindDialog::ReplaceText() const { return replace_->text(); }
bool TFindDialog::MatchCase() const { return match_case_->isChecked(); }
bool TFindDialog::Backward() const { return backward_->isChecked(); }
