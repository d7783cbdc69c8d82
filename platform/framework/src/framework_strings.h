#pragma once
// The framework's own texts: from the application's resources, or the
// built-in English text when there is no application or it lacks the string.
#include <string>

class TApplication;

namespace framework_detail {

std::string FrameworkString(const TApplication* app, unsigned id);

}  // namespace framework_detail
