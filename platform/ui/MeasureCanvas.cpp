/*
 * Backs TMeasureCanvas with a memory device context, made on first use and freed on destruction,
 * and reads a font's line height through it.
 */
#include "platform/ui/MeasureCanvas.h"

TMeasureCanvas::~TMeasureCanvas() {
  // Detaches the handle before the context is deleted.
  SetHandle(nullptr);
  if (scratch_ != nullptr) DeleteDC(scratch_);
}

void TMeasureCanvas::CreateHandle() {
  if (scratch_ == nullptr) scratch_ = CreateCompatibleDC(nullptr);
  SetHandle(scratch_);
}

int FontLineHeight(TFont* font) {
  TMeasureCanvas canvas(font);
  TEXTMETRIC metrics;
  // If the metrics cannot be read, it falls back to the drawn height of "Wg".
  if (!GetTextMetricsA(canvas.Handle(), &metrics)) return canvas.TextHeight("Wg");
  return metrics.tmHeight;
}
