// Lookup over the built-in resource table and an optional language table.
#include "platform/resource_table.h"

#include <algorithm>
#include <tuple>

namespace platform {
namespace {

// The entry with `id` in a list sorted by id, or nullptr.
template <class T>
const T* find_by_id(const T* items, std::size_t count, unsigned id) {
    if (!items) return nullptr;
    const T* end = items + count;
    // lower_bound needs the items sorted by ascending id. It finds the first item whose id is not
    // below id, and that item is the answer only if the ids are equal: with ids 2, 5, 9 and id 6
    // it stops at 9 and gives nullptr.
    const T* it =
        std::lower_bound(items, end, id, [](const T& item, unsigned key) { return item.id < key; });
    return it != end && it->id == id ? it : nullptr;
}

const ImageResource* find_image(const ResourceTable& table, ImageKind kind, unsigned id) {
    if (!table.images) return nullptr;
    // Images are sorted by kind, then by id, so the search compares (kind, id) pairs, and the same
    // id may appear under different kinds.
    const auto key = std::make_tuple(static_cast<unsigned>(kind), id);
    const ImageResource* end = table.images + table.image_count;
    const ImageResource* it =
        std::lower_bound(table.images, end, key, [](const ImageResource& image, const auto& k) {
            return std::make_tuple(static_cast<unsigned>(image.kind), image.id) < k;
        });
    return it != end && it->kind == kind && it->id == id ? it : nullptr;
}

}  // namespace

Resources::Resources(const ResourceTable& builtin) : builtin_(builtin) {}

// The pointer is stored, not the table, so the table must stay alive while it is set. Passing
// nullptr goes back to the built-in table alone.
void Resources::set_language(const ResourceTable* language) { language_ = language; }

const char* Resources::string(unsigned id) const {
    // The language table is asked first and the built-in table fills in any id it lacks, so a
    // partial translation falls back per id. The lookups below follow the same rule.
    if (language_ && language_->strings.entries)
        if (const char* text = find_string(language_->strings, id)) return text;
    return builtin_.strings.entries ? find_string(builtin_.strings, id) : nullptr;
}

std::string Resources::string_or_empty(unsigned id) const {
    const char* text = string(id);
    // A missing string becomes an empty std::string, which cannot be told apart from a string that
    // is present but empty.
    return text ? text : "";
}

const MenuResource* Resources::menu(unsigned id) const {
    if (language_)
        if (auto* m = find_by_id(language_->menus, language_->menu_count, id)) return m;
    return find_by_id(builtin_.menus, builtin_.menu_count, id);
}

const AcceleratorTable* Resources::accelerators(unsigned id) const {
    if (language_)
        if (auto* a = find_by_id(language_->accelerators, language_->accelerator_count, id))
            return a;
    return find_by_id(builtin_.accelerators, builtin_.accelerator_count, id);
}

const ImageResource* Resources::image(ImageKind kind, unsigned id) const {
    if (language_)
        if (auto* i = find_image(*language_, kind, id)) return i;
    return find_image(builtin_, kind, id);
}

const DialogResource* Resources::dialog(unsigned id) const {
    if (language_)
        if (auto* d = find_by_id(language_->dialogs, language_->dialog_count, id)) return d;
    return find_by_id(builtin_.dialogs, builtin_.dialog_count, id);
}

}  // namespace platform
