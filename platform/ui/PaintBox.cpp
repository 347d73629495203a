/*
 * Paint sets the canvas font and brush from the box's own properties and then leaves all drawing
 * to OnPaint, while Publish exposes that event along with the shared look, placement and mouse
 * properties.
 */
#include "platform/ui/PaintBox.h"

#include "platform/ui/ControlPublishing.h"

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 105, 105);
}

void TPaintBox::Publish(TPublisher& p) {
  p.Event("OnPaint", &TPaintBox::OnPaint, &TPaintBox::OnPaint);
  PublishLook(p);
  PublishPlacement(p);
  PublishMouseEvents(p);
}

void TPaintBox::Paint() {
  // The handler starts from the box's own font and colour.
  Canvas()->SetFont(Font());
  Canvas()->Brush()->SetColor(Color());
  // Without a handler the box draws nothing.
  if (OnPaint) OnPaint(this);
}
