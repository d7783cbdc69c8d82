#pragma once
// The viewer's MDI child: sized around its view, with the child icon.
#include "platform/framework/mdi_child.h"

class tolvaneMDIChild : public TMDIChild {
    Q_OBJECT
public:
    tolvaneMDIChild(TMDIClient& client, TView& view);
};
