#pragma once
// Fills a printf-style text from the resources ("Page %d of %d") with its
// values without handing the text to printf: a language module's text with
// other or more conversions than the program passes cannot make it read
// what it was not given. %s takes the next text, %d the next number, %%
// gives "%"; any other conversion and a conversion without a value left are
// dropped.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/framework/api.h"

using TFormatValue = std::variant<std::string, long long>;

FRAMEWORK_API std::string FormatText(std::string_view format,
                                     const std::vector<TFormatValue>& values);
