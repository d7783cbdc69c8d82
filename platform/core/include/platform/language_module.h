#pragma once
// The language resource module: "TOV<code>32.DLL" (the file tov<code>32.so),
// a shared object that carries a ResourceTable with the same ids as the
// program's built-in English one and exports kResourceTableExport.
#include <optional>
#include <string>
#include <string_view>

#include "platform/api.h"
#include "platform/module.h"
#include "platform/resource_table.h"

namespace platform {

// The language code: the profile's [Intl] sLanguage whenever the key is
// present (even empty), cut to 8 characters and upper-cased; without the
// key, the code of the locale (see locale_language_code).
PLATFORM_API std::string language_code();

// The code of the first non-empty of $LC_ALL, $LC_MESSAGES and $LANG:
// "de..." DEU, "en..." ENG, C, POSIX or none ENG, other languages their
// three-letter ISO 639-2 code where known (fr FRA, es SPA, it ITA, nl NLD,
// ...), else their two letters upper-cased.
PLATFORM_API std::string locale_language_code();

// The module name for a code: "DEU" -> "TOVDEU32.DLL".
PLATFORM_API std::string language_module_name(std::string_view code);

// The loaded language module of a code, if any. "ENU" and "ENG" load
// nothing; neither does a code naming no module file, a module that cannot
// be loaded or one without the export: the program then keeps its own
// resources, without a message.
class PLATFORM_API LanguageModule {
public:
    static LanguageModule load(std::string_view code);
    // For language_code().
    static LanguageModule for_environment() { return load(language_code()); }

    LanguageModule() = default;
    LanguageModule(LanguageModule&& other) noexcept;
    LanguageModule& operator=(LanguageModule&& other) noexcept;

    // The module's resources; nullptr when none was loaded. Valid while
    // this object lives.
    const ResourceTable* table() const { return table_; }
    // The module's file; empty when none was loaded.
    const std::string& path() const { return path_; }

private:
    std::optional<Module> module_;
    const ResourceTable* table_ = nullptr;
    std::string path_;
};

}  // namespace platform
