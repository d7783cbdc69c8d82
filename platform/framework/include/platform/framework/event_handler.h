#pragma once
// A target of numeric commands (menu items, accelerators, toolbar buttons).
#include "platform/framework/api.h"
#include "platform/framework/command_enabler.h"

class FRAMEWORK_API TEventHandler {
public:
    virtual ~TEventHandler() = default;

    // Carries out command `id`. Returns true when this target handled it, so
    // that the command goes no further along the route. Default: false.
    virtual bool EvCommand(unsigned id) { return false; }

    // Answers whether command `ce.GetId()` is available here: call
    // ce.Enable(true/false) and return true to stop the route. Default: false.
    virtual bool EvCommandEnable(TCommandEnabler& ce) { return false; }
};
