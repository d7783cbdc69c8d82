#pragma once
// The route a command travels: an ordered list of targets (the active
// view, its document, the MDI client, the application). The first target
// that handles the command wins.
#include <initializer_list>
#include <vector>

#include "platform/framework/api.h"
#include "platform/framework/event_handler.h"

class FRAMEWORK_API TCommandRoute {
public:
    TCommandRoute() = default;
    TCommandRoute(std::initializer_list<TEventHandler*> targets);

    // Appends a target; nullptr is ignored (no active view, for example).
    void Add(TEventHandler* target);

    // Offers the command to each target in turn; true when one handled it.
    bool Dispatch(unsigned id) const;

    // Asks each target in turn until one answers; true when the command is
    // enabled (unanswered means disabled). The enabler holds the answer.
    bool Enable(TCommandEnabler& ce) const;
    bool IsEnabled(unsigned id) const;

    const std::vector<TEventHandler*>& Targets() const { return targets_; }

private:
    std::vector<TEventHandler*> targets_;
};
