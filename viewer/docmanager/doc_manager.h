#pragma once
// The viewer's document manager: the framework's, with the template match
// replaced by the viewer's routing (compressed-name completion, then the
// templates' patterns, then the graphics library, then the desktop's
// program associations).
#include <functional>
#include <string>

#include "docmanager/route.h"
#include "platform/framework/doc_manager.h"

class TTolvaneDocManager : public TDocManager {
public:
    // Where the routing asks the graphics library and the desktop.
    struct OutsideLookups {
        std::function<bool(const std::string&)> picture_type_known;
        std::function<bool(const std::string&)> program_associated;
    };
    // The real lookups: ipTypFromName and the desktop's associated program.
    static OutsideLookups SystemLookups();

    explicit TTolvaneDocManager(OutsideLookups lookups = SystemLookups());

    TDocTemplate* MatchTemplate(const char* path) override;

    // The template numbered `number` in registration order (1-based), or
    // nullptr.
    TDocTemplate* TemplateByNumber(tolvane::TemplateNumber number) const;
    tolvane::TemplateNumber NumberOf(const TDocTemplate* tpl) const;

private:
    OutsideLookups lookups_;
};
