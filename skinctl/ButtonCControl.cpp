/*
 * Repaints the windowed glyph button after the base handles an enable change.
 */
#include "skinctl/ButtonCControl.h"

void TButtonCControl::CMEnabledChanged(TMessage& m) {
  TGlyphButton::CMEnabledChanged(m);
  Repaint();
}
