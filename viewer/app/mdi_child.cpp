/*
 * Builds the viewer's MDI child around a view and gives it the child icon.
 */
#include "app/mdi_child.h"

#include "app/resource_ids.h"

tolvaneMDIChild::tolvaneMDIChild(TMDIClient& client, TView& view) : TMDIChild(client, view) {
    SetIconResource(tolvane::kChildIcon);
}
