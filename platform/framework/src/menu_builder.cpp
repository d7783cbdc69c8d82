/*
 * Turns a flat menu resource, where each item's depth gives its nesting, into Qt menus. Popups
 * recurse through AddItems, which takes items until the depth drops below its own level. Command
 * items carry their id as action data, and CommandIdOf reads it back. Text after a tab is key
 * text, shown beside the label.
 */
#include "platform/framework/menu_builder.h"

#include <QAction>
#include <QMenu>

namespace {

QString TextBeforeTab(const char* text) {
    const QString all = QString::fromUtf8(text ? text : "");
    const qsizetype tab = all.indexOf(QLatin1Char('\t'));
    return tab < 0 ? all : all.left(tab);
}

// Adds items [first, end) of depth `depth` (and their sub-items) to `menu`;
// returns the index after the last item used.
std::size_t AddItems(QMenu& menu, const platform::MenuResource& res, std::size_t first,
                     unsigned depth) {
    std::size_t i = first;
    // The first shallower item belongs to an enclosing menu and ends this one. For example, with
    // depths 0 (popup), 1, 1, 0, AddItems at depth 1 from index 1 returns 3.
    while (i < res.count && res.items[i].depth >= depth) {
        const platform::MenuItem& item = res.items[i];
        if (item.depth > depth) {  // stray deeper item without a popup: skip it
            ++i;
            continue;
        }
        if (item.flags & platform::MENU_SEPARATOR) {
            menu.addSeparator();
            ++i;
        } else if (item.flags & platform::MENU_POPUP) {
            QMenu* sub = menu.addMenu(MenuItemLabel(item.text));
            sub->setEnabled(!(item.flags & platform::MENU_GRAYED));
            // Sub-items start right after the popup, one level deeper; the loop picks up again at
            // the index that comes back.
            i = AddItems(*sub, res, i + 1, depth + 1);
        } else {
            QAction* action = menu.addAction(MenuItemLabel(item.text));
            action->setData(item.id);
            // Key text shown, not a shortcut: the accelerator table holds the keys.
            const QString keys = MenuItemKeyText(item.text);
            // Without a tab in the text, the action keeps the label alone.
            if (!keys.isEmpty()) action->setText(MenuItemLabel(item.text) + '\t' + keys);
            action->setEnabled(!(item.flags & platform::MENU_GRAYED));
            ++i;
        }
    }
    return i;
}

}  // namespace

QString MenuItemLabel(const char* text) { return TextBeforeTab(text); }

QString MenuItemKeyText(const char* text) {
    const QString all = QString::fromUtf8(text ? text : "");
    const qsizetype tab = all.indexOf(QLatin1Char('\t'));
    if (tab < 0) return {};
    return all.mid(tab + 1);
}

// Popup titles compare without ampersands, surrounding spaces or case: "&File " gives "file".
QString PopupKey(const QString& title) {
    QString key = title;
    key.remove(QLatin1Char('&'));
    return key.trimmed().toLower();
}

unsigned CommandIdOf(const QAction* action) {
    // A null action, or one whose data is not a number (separators, for example), gives 0.
    if (!action) return 0;
    bool ok = false;
    const unsigned id = action->data().toUInt(&ok);
    return ok ? id : 0;
}

std::vector<QMenu*> BuildMenuPopups(const platform::MenuResource& menu, QWidget* parent) {
    std::vector<QMenu*> popups;
    // Top-level items outside any popup go into one untitled menu. It is created at the first such
    // item and placed in the list at that point.
    QMenu* loose = nullptr;
    std::size_t i = 0;
    while (i < menu.count) {
        const platform::MenuItem& item = menu.items[i];
        // Deeper items outside any top-level popup are skipped.
        if (item.depth != 0) {
            ++i;
            continue;
        }
        if (item.flags & platform::MENU_POPUP) {
            auto* popup = new QMenu(MenuItemLabel(item.text), parent);
            popup->menuAction()->setEnabled(!(item.flags & platform::MENU_GRAYED));
            i = AddItems(*popup, menu, i + 1, 1);
            popups.push_back(popup);
            continue;
        }
        if (!loose) {
            loose = new QMenu(parent);
            popups.push_back(loose);
        }
        // At depth 0, AddItems runs to the end of the resource. Every later item, top-level popups
        // included, therefore goes into the untitled menu, with the popups as its submenus.
        i = AddItems(*loose, menu, i, 0);
    }
    return popups;
}
