#pragma once
// Accelerator tables as Qt key sequences.
#include <QKeySequence>
#include <vector>

#include "platform/framework/api.h"
#include "platform/resource_table.h"

struct TAccelerator {
    QKeySequence keys;
    unsigned command;
};

// The key sequence of one entry; empty when the key has no Qt equivalent.
// Virtual keys map by their codes (VK_DELETE, VK_INSERT, VK_BACK, VK_F1..F24,
// letters, digits, ...); a character entry with a control code (1-26) is
// Ctrl plus that letter (15 is Ctrl+O), other characters are the key itself.
FRAMEWORK_API QKeySequence AcceleratorKeys(const platform::AcceleratorEntry& entry);

// The entries of `table` that have a Qt equivalent, in order.
FRAMEWORK_API std::vector<TAccelerator> AcceleratorsOf(const platform::AcceleratorTable& table);
