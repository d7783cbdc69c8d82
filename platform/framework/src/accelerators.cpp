/*
 * Turns accelerator table entries into Qt key sequences. AcceleratorKeys reads one entry either as
 * a virtual key with Shift, Ctrl and Alt flags or as a character code. AcceleratorsOf applies it
 * to a whole table and keeps only the entries that give a key, in table order.
 */
#include "platform/framework/accelerators.h"

namespace {

// Virtual-key codes of the keys the tables use.
int QtKeyOfVirtualKey(unsigned vk) {
    // Digits and capital letters keep their code as the Qt key, because Qt uses the same values
    // for them.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return static_cast<int>(vk);
    // For example, 0x72 gives Qt::Key_F1 + 2, which is F3.
    if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + static_cast<int>(vk - 0x70);  // F1..F24
    // Keypad digits get the same Qt keys as the top-row digits and no keypad modifier, so the two
    // are not told apart.
    if (vk >= 0x60 && vk <= 0x69) return Qt::Key_0 + static_cast<int>(vk - 0x60);   // keypad
    switch (vk) {
        case 0x08: return Qt::Key_Backspace;
        case 0x09: return Qt::Key_Tab;
        case 0x0D: return Qt::Key_Return;
        case 0x1B: return Qt::Key_Escape;
        case 0x20: return Qt::Key_Space;
        case 0x21: return Qt::Key_PageUp;
        case 0x22: return Qt::Key_PageDown;
        case 0x23: return Qt::Key_End;
        case 0x24: return Qt::Key_Home;
        case 0x25: return Qt::Key_Left;
        case 0x26: return Qt::Key_Up;
        case 0x27: return Qt::Key_Right;
        case 0x28: return Qt::Key_Down;
        case 0x2D: return Qt::Key_Insert;
        case 0x2E: return Qt::Key_Delete;
        case 0x6A: return Qt::Key_Asterisk;
        case 0x6B: return Qt::Key_Plus;
        case 0x6D: return Qt::Key_Minus;
        case 0x6F: return Qt::Key_Slash;
        // Any other code gives 0, which AcceleratorKeys takes as no key.
        default: return 0;
    }
}

}  // namespace

QKeySequence AcceleratorKeys(const platform::AcceleratorEntry& entry) {
    int key = 0;
    int modifiers = 0;
    if (entry.flags & platform::ACCEL_VIRTKEY) {
        key = QtKeyOfVirtualKey(entry.key);
        if (entry.flags & platform::ACCEL_SHIFT) modifiers |= Qt::SHIFT;
        if (entry.flags & platform::ACCEL_CONTROL) modifiers |= Qt::CTRL;
        if (entry.flags & platform::ACCEL_ALT) modifiers |= Qt::ALT;
    } else if (entry.key >= 1 && entry.key <= 26) {
        key = Qt::Key_A + static_cast<int>(entry.key - 1);  // control character
        modifiers = Qt::CTRL;
    } else if (entry.key > 0x20 && entry.key < 0x7F) {
        key = static_cast<int>(entry.key);
        if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
        if (entry.flags & platform::ACCEL_ALT) modifiers |= Qt::ALT;
    }
    // An entry with no Qt key gives an empty sequence, which AcceleratorsOf drops.
    if (!key) return {};
    return QKeySequence(key | modifiers);
}

std::vector<TAccelerator> AcceleratorsOf(const platform::AcceleratorTable& table) {
    std::vector<TAccelerator> result;
    for (std::size_t i = 0; i < table.count; ++i) {
        QKeySequence keys = AcceleratorKeys(table.entries[i]);
        if (!keys.isEmpty()) result.push_back({keys, table.entries[i].command});
    }
    return result;
}
