/*
 * A command route offers a command, or the question whether it is enabled, to its targets in the
 * order they were added and stops at the first that takes it. Null targets are never added.
 */
#include "platform/framework/command_route.h"

TCommandRoute::TCommandRoute(std::initializer_list<TEventHandler*> targets) {
    for (TEventHandler* target : targets) Add(target);
}

void TCommandRoute::Add(TEventHandler* target) {
    if (target) targets_.push_back(target);
}

bool TCommandRoute::Dispatch(unsigned id) const {
    for (TEventHandler* target : targets_)
        if (target->EvCommand(id)) return true;
    return false;
}

bool TCommandRoute::Enable(TCommandEnabler& ce) const {
    for (TEventHandler* target : targets_)
        if (target->EvCommandEnable(ce) || ce.IsHandled()) break;
    // The answer is whatever the enabler holds after the loop, even when no target handled it.
    return ce.IsEnabled();
}

bool TCommandRoute::IsEnabled(unsigned id) const {
    TCommandEnabler ce(id);
    return Enable(ce);
}
