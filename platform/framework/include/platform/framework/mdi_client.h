#pragma once
// The client area of the MDI frame: the child windows, a background colour
// and the Window commands Cascade (24361), Tile (24362), Arrange Icons
// (24364) and Close All (24365).
#include <QColor>
#include <QMdiArea>

#include "platform/framework/api.h"
#include "platform/framework/event_handler.h"

class TMDIChild;

class FRAMEWORK_API TMDIClient : public QMdiArea, public TEventHandler {
    Q_OBJECT
public:
    explicit TMDIClient(QWidget* parent = nullptr);

    void SetBackgroundColor(const QColor& color);
    QColor GetBackgroundColor() const { return background_; }

    // The children in creation order, and the active one (or nullptr).
    QList<TMDIChild*> GetChildren() const;
    TMDIChild* GetActiveChild() const;

    // Closes every child; false when one refused.
    bool CloseChildren();
    // Lines the minimised children up along the bottom edge.
    void ArrangeIcons();

    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

private:
    QColor background_;
};
