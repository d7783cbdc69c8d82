#pragma once
// The viewer's eight document templates, built during static
// initialisation in registration order (the order of matching and of the
// open dialog's type list). Their descriptions come from the program's own
// string table, never from a language module; the archive and picture
// filters are the libraries' extension lists at start-up.
#include <array>

class TDocTemplate;

namespace tolvane {

inline constexpr int kTemplateCount = 8;

// The templates in registration order; referring to this function also
// keeps the templates' static objects in the program.
const std::array<TDocTemplate*, kTemplateCount>& document_templates();

}  // namespace tolvane
