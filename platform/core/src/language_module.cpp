// Choosing and loading the language resource module.
#include "platform/language_module.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "platform/profile.h"

namespace platform {
namespace {

// The longest code kept from a profile value or a language name, which also bounds the length of
// the module name built from it.
constexpr std::size_t kMaxCodeLength = 8;

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The language part of a locale name: "de_DE.UTF-8@euro" -> "de".
std::string locale_language(std::string_view locale) {
    // find_first_of gives npos when none of '_', '.' or '@' is present, and substr then keeps the
    // whole name.
    std::string language(locale.substr(0, locale.find_first_of("_.@")));
    for (char& c : language)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return language;
}

// LC_ALL outranks LC_MESSAGES, which outranks LANG. A variable set to an empty string counts as
// unset, and the result is empty when none is set.
std::string first_locale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

using TableFunction = const ResourceTable* (*)();

}  // namespace

std::string locale_language_code() {
    // ISO 639-2 (terminology) codes of the common languages.
    static const std::map<std::string, std::string, std::less<>> codes = {
        {"de", "DEU"}, {"en", "ENG"}, {"fr", "FRA"}, {"es", "SPA"}, {"it", "ITA"}, {"nl", "NLD"},
        {"pt", "POR"}, {"da", "DAN"}, {"sv", "SWE"}, {"nb", "NOR"}, {"nn", "NOR"}, {"no", "NOR"},
        {"fi", "FIN"}, {"pl", "POL"}, {"cs", "CES"}, {"sk", "SLK"}, {"hu", "HUN"}, {"ru", "RUS"},
        {"uk", "UKR"}, {"el", "ELL"}, {"tr", "TUR"}, {"ja", "JPN"}, {"zh", "ZHO"}, {"ko", "KOR"},
    };
    const std::string language = locale_language(first_locale());
    // No locale, or the C or POSIX locale, falls back to English. A language missing from the
    // table uses its own code in capitals: "eo_XX" gives "EO".
    if (language.empty() || language == "c" || language == "posix") return "ENG";
    if (auto it = codes.find(language); it != codes.end()) return it->second;
    return upper(language).substr(0, kMaxCodeLength);
}

std::string language_code() {
    // A sLanguage entry under [Intl] in the profile wins over the locale; it is cut to
    // kMaxCodeLength and upper-cased.
    if (std::optional<std::string> value = profile_value("Intl", "sLanguage"))
        return upper(std::string_view(*value).substr(0, kMaxCodeLength));
    return locale_language_code();
}

std::string language_module_name(std::string_view code) {
    // "DEU" gives "TOVDEU32.DLL", which module_file_name turns into "tovdeu32.so".
    return "TOV" + std::string(code) + "32.DLL";
}

// Delegates to the move assignment, which leaves other with no table, path or module.
LanguageModule::LanguageModule(LanguageModule&& other) noexcept { *this = std::move(other); }

LanguageModule& LanguageModule::operator=(LanguageModule&& other) noexcept {
    if (this != &other) {
        table_ = std::exchange(other.table_, nullptr);
        path_ = std::exchange(other.path_, {});
        module_ = std::exchange(other.module_, std::nullopt);
    }
    return *this;
}

// English codes, and names with a path separator, give an empty module without any search. Every
// later failure (no file, no dlopen, no export, a null table) also gives an empty module.
LanguageModule LanguageModule::load(std::string_view code) {
    LanguageModule language;
    const std::string name = upper(code);
    // A separator would make the name point at some other file.
    if (name == "ENU" || name == "ENG" || name.find_first_of("/\\") != std::string::npos)
        return language;
    const std::optional<std::string> path = find_module(
        language_module_name(name), reinterpret_cast<const void*>(&locale_language_code));
    if (!path) return language;
    std::optional<Module> module = Module::load(*path);
    if (!module) return language;
    auto table_function = reinterpret_cast<TableFunction>(module->symbol(kResourceTableExport));
    const ResourceTable* table = table_function ? table_function() : nullptr;
    if (!table) return language;
    // The module is kept together with the table taken from it, so the code behind the table stays
    // loaded while this object holds it.
    language.module_ = std::move(module);
    language.table_ = table;
    language.path_ = *path;
    return language;
}

}  // namespace platform
