/*
 * A shaped speed button built on TepRegionGraphicControl. Mouse handlers move state_ between up,
 * pressed and held down, but only for points inside the shape; SetDown and TellGroup broadcast
 * CM_BUTTONPRESSED to the parent, and WndProc routes it to ButtonPressed in every sibling, which
 * releases a rival that is down and copies the sender's AllowAllUp. Paint first syncs state_ with
 * Enabled, then turns it into a draw mode through DrawMode. A shaped button is composed on a
 * clOlive bitmap and drawn keyed; a shapeless one is drawn straight onto the control. All buttons
 * share one lazily made held-down pattern, counted by liveButtons.
 */
#include "skinctl/RegionSpeedButton.h"

#include "platform/ui/Accelerators.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "skinctl/TransparentDraw.h"

namespace {

// The held-down face: clBtnHighlight where row and column have equal
// parity, clBtnFace elsewhere. One pattern serves every button; it is made
// when a button first needs it and lives until the last button goes.
int liveButtons = 0;
// Module-wide; liveButtons counts constructed buttons so the last destructor can free the pattern.
std::unique_ptr<TBitmap> downPattern;

// Built only on first use, and again after a system colour change resets it: an 8 by 8
// checkerboard.
TBitmap* MakeDownPattern() {
  if (downPattern) return downPattern.get();
  downPattern = std::make_unique<TBitmap>();
  downPattern->SetSize(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      downPattern->Canvas()->SetPixel(x, y, ColorToRGB(x % 2 == y % 2 ? clBtnHighlight : clBtnFace));
  return downPattern.get();
}

// Fills the held-down face (a region, or else a rectangle) with the pattern.
void FillHeldDown(HDC dc, HRGN face, const TRect& box) {
  // A new pattern brush for each fill, deleted at once; the bitmap stays with downPattern.
  HBRUSH brush = CreatePatternBrush(MakeDownPattern()->Handle());
  if (face != nullptr)
    FillRgn(dc, face, brush);
  else
    FillRect(dc, &box, brush);
  DeleteObject(brush);
}

// The caption as drawn: each of its lines shortened to the room's width,
// trailing blanks gone, at most 255 characters.
std::string PrepareCaption(TCanvas* c, const std::string& caption, int room) {
  // Lines split on '\n' with a trailing '\r' dropped, each shortened alone, then joined again with
  // '\n'. "OK\r\n" gives "OK" and an empty line, joined as "OK\n", and the trim below leaves "OK".
  // The 255-character cut may fall inside a line.
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t end = caption.find('\n', start);
    std::string line = caption.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only lines after the first need a separator, because start is 0 only for the first.
    if (start > 0) out += '\n';
    out += ShortenLine(c, line, room);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
  if (out.size() > 255) out.resize(255);
  return out;
}

// Pressed and held down both show the sunken edge.
bool LooksPressed(TButtonDrawMode mode) {
  return mode == TButtonDrawMode::Pressed || mode == TButtonDrawMode::Down;
}

HRGN CopyOf(HRGN region) {
  // The caller owns the returned copy.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(copy, region, nullptr, RGN_COPY);
  return copy;
}

}  // namespace

TepRegionSpeedButton::TepRegionSpeedButton(TComponent* owner) : TepRegionGraphicControl(owner) {
  // The base constructor first sets 50 by 50; a speed button starts at 25 by 25 at the origin.
  SetBounds(0, 0, 25, 25);
  SetControlStyle(csCaptureMouse | csOpaque | csDoubleClicks);
  SetParentFont(true);
  // Any change to the glyph strip repaints, so SetGlyph needs no Invalidate of its own.
  glyph_.OnChange = [this] { Invalidate(); };
  ++liveButtons;
}

void TepRegionSpeedButton::Loaded() {
  TepRegionGraphicControl::Loaded();
  // Once streamed properties are in, picks the glyph image that matches the loaded Enabled value.
  glyph_.StateImage(Enabled() ? TButtonGlyph::Up : TButtonGlyph::Disabled);
}

TepRegionSpeedButton::~TepRegionSpeedButton() {
  if (light_ != nullptr) DeleteObject(light_);
  if (dark_ != nullptr) DeleteObject(dark_);
  // The last button to go frees the shared pattern; the next one to paint makes it again.
  if (--liveButtons == 0) downPattern.reset();
}

const TBitmap* TepRegionSpeedButton::SharedDownPattern() { return downPattern.get(); }

void TepRegionSpeedButton::Publish(TPublisher& p) {
  p.Bool("AllowAllUp", &TepRegionSpeedButton::AllowAllUp, &TepRegionSpeedButton::SetAllowAllUp)
      .Integer("GroupIndex", &TepRegionSpeedButton::GroupIndex, &TepRegionSpeedButton::SetGroupIndex)
      .Bool("Down", &TepRegionSpeedButton::Down, &TepRegionSpeedButton::SetDown)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Bool("Flat", &TepRegionSpeedButton::Flat, &TepRegionSpeedButton::SetFlat)
      .Object("Glyph", &TepRegionSpeedButton::Glyph, &TepRegionSpeedButton::SetGlyph)
      .Enum("Layout", &TepRegionSpeedButton::Layout, &TepRegionSpeedButton::SetLayout, "TButtonLayout")
      .Integer("GlyphPosX", &TepRegionSpeedButton::GlyphPosX, &TepRegionSpeedButton::SetGlyphPosX)
      .Integer("GlyphPosY", &TepRegionSpeedButton::GlyphPosY, &TepRegionSpeedButton::SetGlyphPosY)
      .Integer("Margin", &TepRegionSpeedButton::Margin, &TepRegionSpeedButton::SetMargin)
      .Integer("NumGlyphs", &TepRegionSpeedButton::NumGlyphs, &TepRegionSpeedButton::SetNumGlyphs)
      .Integer("Spacing", &TepRegionSpeedButton::Spacing, &TepRegionSpeedButton::SetSpacing);
}

// light_ and dark_ are separate copies of the shape because the edge painters shift the region
// they are given; they follow the shape, and become nullptr when there is none.
void TepRegionSpeedButton::NewRegion(const uint8_t* data, uint32_t size) {
  TepRegionGraphicControl::NewRegion(data, size);
  if (light_ != nullptr) DeleteObject(light_);
  if (dark_ != nullptr) DeleteObject(dark_);
  light_ = Shape() != nullptr ? CopyOf(Shape()) : nullptr;
  dark_ = Shape() != nullptr ? CopyOf(Shape()) : nullptr;
}

// ---- properties -------------------------------------------------------------------

void TepRegionSpeedButton::SetDown(bool value) {
  // A button outside any group (index 0) can never be down.
  if (groupIndex_ == 0) value = false;
  // Without AllowAllUp a button that is down refuses to come up through SetDown; only another
  // button of its group pressing down releases it, in ButtonPressed.
  if (value == down_ || (down_ && !allowAllUp_)) return;
  down_ = value;
  if (value) {
    // The held-down look is set before the broadcast, so siblings see this button down when
    // ButtonPressed asks.
    if (state_ == bsUp) Invalidate();
    state_ = bsExclusive;
    TellGroup();
  } else {
    state_ = bsUp;
    Repaint();
  }
}

void TepRegionSpeedButton::SetGroupIndex(int value) {
  if (value == groupIndex_) return;
  groupIndex_ = value;
  // Broadcasting lets the button's new group release a rival that is down and pick up this
  // button's AllowAllUp.
  TellGroup();
}

void TepRegionSpeedButton::SetAllowAllUp(bool value) {
  if (value == allowAllUp_) return;
  allowAllUp_ = value;
  TellGroup();
}

void TepRegionSpeedButton::SetFlat(bool value) {
  flat_ = value;
  // A flat button drops csOpaque, so what lies beneath shows around its edge.
  SetControlStyle(value ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
  Invalidate();
}

void TepRegionSpeedButton::SetLayout(TButtonLayout value) {
  if (value == layout_) return;
  layout_ = value;
  Invalidate();
}

void TepRegionSpeedButton::SetSpacing(int value) {
  if (value == spacing_) return;
  spacing_ = value;
  Invalidate();
}

void TepRegionSpeedButton::SetGlyphPosX(int value) {
  glyphPosX_ = value;
  Invalidate();
}

void TepRegionSpeedButton::SetGlyphPosY(int value) {
  glyphPosY_ = value;
  Invalidate();
}

void TepRegionSpeedButton::SetMargin(int value) {
  // -1 is the lowest margin accepted; the room sums in PaintGlyphAndCaption treat -1 as 0.
  if (value == margin_ || value < -1) return;
  margin_ = value;
  Invalidate();
}

void TepRegionSpeedButton::SetGlyph(TBitmap* value) {
  glyph_.SetStrip(value);  // repaints through the glyph's change notice
}

void TepRegionSpeedButton::SetNumGlyphs(int value) {
  // More than 4 counts as 4; 0 and negatives are ignored.
  value = std::min(value, 4);
  if (value <= 0 || value == glyph_.ImageCount()) return;
  glyph_.SetImageCount(value);
  Invalidate();
}

// ---- groups -----------------------------------------------------------------------

void TepRegionSpeedButton::TellGroup() {
  // The broadcast reaches every control under the parent, this one too; WParam carries the group
  // and LParam this button as a TControl*.
  if (groupIndex_ == 0 || Parent() == nullptr) return;
  TMessage m{CM_BUTTONPRESSED, WPARAM(groupIndex_), reinterpret_cast<LPARAM>(static_cast<TControl*>(this)), 0};
  Parent()->Broadcast(m);
}

void TepRegionSpeedButton::ButtonPressed(int group, TepRegionSpeedButton* sender) {
  // A control that is no speed button arrives as nullptr from the dynamic_cast in WndProc, and is
  // ignored like any other group or the sender itself.
  if (group != groupIndex_ || sender == this || sender == nullptr) return;
  // Only when both the sender and this button are down does this one let go, so at most one of a
  // group stays down.
  if (sender->Down() && down_) {
    down_ = false;
    state_ = bsUp;
    Invalidate();
  }
  // The group shares one AllowAllUp: every receiver takes the sender's.
  allowAllUp_ = sender->AllowAllUp();
}

void TepRegionSpeedButton::WndProc(TMessage& m) {
  if (m.Msg == CM_BUTTONPRESSED) {
    // The cast goes back through TControl*, the same type TellGroup put into LParam.
    ButtonPressed(int(m.WParam), dynamic_cast<TepRegionSpeedButton*>(reinterpret_cast<TControl*>(m.LParam)));
    return;
  }
  if (m.Msg == CM_SYSCOLORCHANGE) {
    // A made disabled image is engraved in the old colours, and so is the
    // held-down pattern; both are made again when next needed.
    downPattern.reset();
    glyph_.DropImages();
    // Reselecting the image for the current mode lets the glyph remake it in the new colours.
    glyph_.StateImage(GlyphStateOf(DrawMode()));
    Invalidate();
    return;
  }
  // The accelerator works without a shape too, since it does no hit test; Result 1 marks the
  // character handled.
  if (m.Msg == CM_DIALOGCHAR && Enabled() && IsAccel(char(m.WParam), Caption())) {
    Click();
    m.Result = 1;
    return;
  }
  TepRegionGraphicControl::WndProc(m);
}

// ---- mouse -------------------------------------------------------------------------

void TepRegionSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TepRegionGraphicControl::MouseDown(button, shift, x, y);
  // The base handler runs first whatever the press; only a left press inside the shape on an
  // enabled button starts a press.
  if (button != mbLeft || !Enabled() || !InShape(x, y)) return;
  if (!down_) {
    state_ = bsDown;
    Invalidate();
  }
  pressing_ = true;
}

void TepRegionSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TepRegionGraphicControl::MouseMove(shift, x, y);
  if (!pressing_) return;
  // Inside the shape the pressed look, outside the up look; a button already down keeps the
  // held-down look either way.
  const TButtonState now = InShape(x, y) ? (down_ ? bsExclusive : bsDown) : (down_ ? bsExclusive : bsUp);
  if (now == state_) return;
  state_ = now;
  Invalidate();
}

void TepRegionSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The base handler may run user events that free the button, so every later step checks alive.
  TControlWatch alive(this);
  TepRegionGraphicControl::MouseUp(button, shift, x, y);
  if (!alive || !pressing_) return;
  pressing_ = false;
  const bool inside = InShape(x, y);
  // Clearing mouseInside_ means the hover edge is decided again by UpdateTracking below.
  if (groupIndex_ == 0) {
    state_ = bsUp;
    mouseInside_ = false;
    if (inside) Invalidate();
  } else if (inside) {
    // SetDown toggles, or refuses to release without AllowAllUp. When it sets the button down,
    // state_ is bsDown, not bsUp, so SetDown does not invalidate; the Repaint here shows the
    // held-down look, and the refused case repaints too.
    SetDown(!down_);
    if (down_) Repaint();
  } else {
    // A release outside the shape leaves a held-down button with its held-down look.
    if (down_) state_ = bsExclusive;
    Repaint();
  }
  // A click fires only for a release inside the shape, after the state is final.
  if (inside && alive) Click();
  if (alive) UpdateTracking();
}

// A flat button shows its hover edge by whether the pointer is over it now,
// not by the last enter or leave: after a click or an enable change the
// pointer may be on it without having entered again.
void TepRegionSpeedButton::UpdateTracking() {
  if (!flat_ || !Enabled()) return;
  TPoint cursor;
  GetCursorPos(&cursor);
  // Asks which control lies under the pointer's screen position now, instead of trusting the last
  // enter or leave message.
  const bool over = FindDragTarget(cursor, true) == this;
  // Set to the opposite of the answer so that the message below really acts: the enter handler
  // works only while the flag is false.
  mouseInside_ = !over;
  Perform(over ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
}

void TepRegionSpeedButton::CMMouseEnter(TMessage& m) {
  TepRegionGraphicControl::CMMouseEnter(m);
  // The flag keeps repeated enters from repainting more than once.
  if (flat_ && !mouseInside_ && Enabled()) {
    mouseInside_ = true;
    Repaint();
  }
}

void TepRegionSpeedButton::CMMouseLeave(TMessage& m) {
  TepRegionGraphicControl::CMMouseLeave(m);
  // While a press is held, leaving keeps the hover edge; the release looks again through
  // UpdateTracking.
  if (flat_ && Enabled() && !pressing_) {
    mouseInside_ = false;
    Invalidate();
  }
}

// The class library raises no double click for this button by itself: only
// a button held down reports one.
void TepRegionSpeedButton::WMLButtonDblClk(TMessage& m) {
  TControlWatch alive(this);
  TepRegionGraphicControl::WMLButtonDblClk(m);
  // The base handler may free the button, so alive is checked before DblClick.
  if (alive && down_) DblClick();
}

// Disabling ends a press (its release clicks nothing) and the flat look's
// hover; enabling looks where the pointer is now.
void TepRegionSpeedButton::CMEnabledChanged(TMessage& m) {
  // Cleared before the base handler runs, so a later release finds no press to end with a click.
  if (!Enabled()) {
    pressing_ = false;
    mouseInside_ = false;
  }
  TepRegionGraphicControl::CMEnabledChanged(m);
  glyph_.StateImage(Enabled() ? TButtonGlyph::Up : TButtonGlyph::Disabled);
  // UpdateTracking performs enter or leave messages, whose handlers may run user code, so alive is
  // checked before Repaint.
  TControlWatch alive(this);
  UpdateTracking();
  if (alive) Repaint();
}

// ---- painting ----------------------------------------------------------------------

TButtonDrawMode TepRegionSpeedButton::DrawMode() const {
  // Pressed means bsDown and held down means bsExclusive; hover counts only for the flat look.
  return DrawModeOf({.enabled = state_ != bsDisabled,
                     .hovered = flat_ && mouseInside_,
                     .pressed = state_ == bsDown,
                     .down = state_ == bsExclusive});
}

TButtonGlyph::TState TepRegionSpeedButton::GlyphStateOf(TButtonDrawMode mode) {
  switch (mode) {
    case TButtonDrawMode::Disabled: return TButtonGlyph::Disabled;
    case TButtonDrawMode::Pressed: return TButtonGlyph::Pressed;
    case TButtonDrawMode::Down: return TButtonGlyph::HeldDown;
    default: return TButtonGlyph::Up;  // normal, and the flat look's hover
  }
}

// A button held down shows the pattern, but a flat one not while the pointer
// is over it.
bool TepRegionSpeedButton::ShowsDownPattern(TButtonDrawMode mode) const {
  return mode == TButtonDrawMode::Down && !(flat_ && mouseInside_);
}

void TepRegionSpeedButton::PaintGlyphAndCaption(TCanvas* c, TRect box, TButtonDrawMode mode) {
  const TButtonGlyph::TState state = GlyphStateOf(mode);
  TBitmap* image = glyph_.StateImage(state);
  // Without an image for this state the glyph takes no room.
  const int gw = image ? image->Width() : 0, gh = image ? image->Height() : 0;
  c->SetFont(Font());
  const bool sideways = layout_ == blGlyphLeft || layout_ == blGlyphRight;
  // With margin -1 and spacing 4, beside is 4: a 60-wide box, a 16-wide glyph and a sideways
  // layout leave 60 - 16 - 2 - 4 = 38 for text.
  const int beside = (margin_ != -1 ? margin_ : 0) + (spacing_ != -1 ? spacing_ : 0);
  const int roomWidth = std::max(0, sideways ? box.Width() - gw - 2 - beside : box.Width() - 2);
  const int roomHeight = std::max(0, sideways ? box.Height() - 2 : box.Height() - gh - 2 - beside);
  const std::string caption = PrepareCaption(c, Caption(), roomWidth);
  // Lines are measured centred, never broken, and cut to the room.
  TRect text{0, 0, roomWidth, 0};
  // DT_CALCRECT only measures: from a width of roomWidth it grows the rectangle to fit the centred
  // lines, and the two mins below cut the result back to the room.
  if (!caption.empty()) DrawTextA(c->Handle(), caption.c_str(), -1, &text, DT_CALCRECT | DT_CENTER);
  const int tw = caption.empty() ? 0 : std::min(text.Width(), roomWidth);
  const int th = caption.empty() ? 0 : std::min(text.Height(), roomHeight);
  const TGlyphPlaces at = PlaceGlyphAndCaption(layout_, box, gw, gh, tw, th, spacing_, margin_);
  if (image) {
    // The glyph is drawn transparently using the key colour of its state's image.
    DrawBitmapTransparent(c, at.GlyphX, at.GlyphY, image, glyph_.KeyOf(state));
  }
  if (caption.empty()) return;
  // A clear brush keeps the text from painting a background over the face.
  c->Brush()->SetStyle(bsClear);
  auto draw = [&](int dx, int dy) {
    TRect r = Bounds(at.TextX + dx, at.TextY + dy, tw, th);
    DrawTextA(c->Handle(), caption.c_str(), -1, &r, DT_CENTER);
  };
  // Disabled text is engraved: a white copy one pixel right and down, then the gray text over it.
  if (mode == TButtonDrawMode::Disabled) {
    c->Font()->SetColor(clWhite);
    draw(1, 1);
    c->Font()->SetColor(clGray);
  }
  draw(0, 0);
}

void TepRegionSpeedButton::Paint() {
  // state_ follows Enabled here: disabled while disabled, and on enabling a grouped button that is
  // down comes back held down, any other button up.
  if (!Enabled())
    state_ = bsDisabled;
  else if (state_ == bsDisabled)
    state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
  const TButtonDrawMode mode = DrawMode();
  if (Shape() == nullptr) {
    PaintWithoutShape(mode);
    return;
  }
  // The face is composed off-screen on clOlive and drawn keyed on that colour, so everything
  // outside the shape, and any clOlive glyph pixels, shows what lies beneath.
  TBitmap face;
  face.SetSize(Width(), Height());
  TCanvas* c = face.Canvas();
  c->Brush()->SetColor(clOlive);
  c->FillRect({0, 0, Width(), Height()});
  // Rect takes corners here: from (GlyphPosX, GlyphPosY) to the button's lower-right corner.
  TRect box = Rect(glyphPosX_, glyphPosY_, Width(), Height());
  const bool pressed = LooksPressed(mode);
  if (flat_) {
    // The flat look draws its edge only while pressed or hovered; the face is always filled.
    const bool edged = pressed || mode == TButtonDrawMode::Hover;
    DrawRegionEdge(c, Shape(), edged ? light_ : nullptr, edged ? dark_ : nullptr, pressed, true);
    // The flat look lays out its glyph and caption one pixel in from each side.
    InflateRect(box, -1, -1);
  } else {
    DrawRegionEdgeStd(c, Shape(), light_, dark_, pressed, true);
  }
  if (ShowsDownPattern(mode)) FillHeldDown(c->Handle(), Shape(), box);
  PaintGlyphAndCaption(c, box, mode);
  DrawBitmapTransparent(Canvas(), 0, 0, &face, clOlive);
}

// A button without a shape is drawn straight onto the control as a
// rectangle: the push-button frame, or the flat look's one-pixel edge.
void TepRegionSpeedButton::PaintWithoutShape(TButtonDrawMode mode) {
  TCanvas* c = Canvas();
  TRect box = ClientRect();
  const bool pressed = LooksPressed(mode);
  if (flat_) {
    if (pressed || mode == TButtonDrawMode::Hover)
      DrawEdge(c->Handle(), &box, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    InflateRect(box, -1, -1);
  } else {
    // DFCS_ADJUSTRECT shrinks box to the inside of the frame, so the glyph and caption are laid
    // out within it.
    DrawFrameControl(c->Handle(), &box, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? unsigned(DFCS_PUSHED) : 0u));
  }
  if (ShowsDownPattern(mode)) FillHeldDown(c->Handle(), nullptr, box);
  PaintGlyphAndCaption(c, box, mode);
}
