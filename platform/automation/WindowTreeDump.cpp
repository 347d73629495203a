/*
 * Builds a tab-separated listing of every shown form and its visible controls and writes it to a
 * file. Rows come depth-first, with each control before its children. A row holds the control's
 * path, class, desktop rectangle, the part left after clipping to its ancestors, how much of that
 * part is on top, its enabled flag, caption width, font facts, colour, label layout and caption.
 * Clipping is passed down the tree: each child is cut to its parent's shown part and client area.
 */
#include "platform/automation/WindowTreeDump.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/SysUtils.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/MeasureCanvas.h"
#include "platform/ui/Window.h"

namespace {

// Escaping the backslash keeps the escapes unambiguous, and escaping tabs and line breaks keeps
// each row on one line with its columns intact.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

// The control's own name after its owner's path: the way the localiser and
// the input script name it.
std::string PathOf(TComponent* component) {
  // Owner names are prefixed up to and including the first form, or until an owner has no name;
  // for example "frmMain->fraBar->btnGo".
  std::string path = component->Name();
  for (TComponent* owner = component->Owner(); owner != nullptr && !owner->Name().empty(); owner = owner->Owner()) {
    path = owner->Name() + "->" + path;
    if (dynamic_cast<TCustomForm*>(owner)) break;
  }
  return path;
}

TRect Intersection(TRect a, TRect b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  // An empty overlap collapses to zero width or height at its left or top edge. For (0,0,10,10)
  // and (20,0,30,10), Left is 20 and Right is raised from 10 to 20.
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

// The control's place on the desktop.
TRect DesktopPlace(TControl* control) {
  TWinControl* parent = control->Parent();
  // A control with no parent is placed by its client origin and client size; a child is placed by
  // its Left and Top within the parent's client area and its outer size.
  if (parent == nullptr) {
    const TPoint origin = control->ClientToScreen(TPoint{0, 0});
    return TRect{origin.X, origin.Y, origin.X + control->ClientWidth(), origin.Y + control->ClientHeight()};
  }
  const TPoint origin = parent->ClientToScreen(TPoint{control->Left(), control->Top()});
  return TRect{origin.X, origin.Y, origin.X + control->Width(), origin.Y + control->Height()};
}

// The width the caption's widest line takes in the control's font.
int CaptionWidth(TControl* control) {
  const std::string caption = control->Caption();
  if (caption.empty()) return 0;
  TMeasureCanvas canvas(control->Font());
  int widest = 0;
  size_t start = 0;
  // Each CR or LF ends a line, so "a\r\nb" measures "a", "", and "b". Using <= also measures the
  // empty line after a trailing break.
  while (start <= caption.size()) {
    size_t end = caption.find_first_of("\r\n", start);
    if (end == std::string::npos) end = caption.size();
    widest = std::max(widest, canvas.TextWidth(caption.substr(start, end - start)));
    start = end + 1;
  }
  return widest;
}

// How much of the shown part no other top-level window covers, in per cent,
// from a grid of points as the pointer would find them.
int PercentInView(TControl* control, TRect shown) {
  if (shown.Width() <= 0 || shown.Height() <= 0) return 0;
  TCustomForm* form = GetParentForm(control);
  if (form == nullptr || !form->HandleAllocated()) return 0;
  // The shown part is split into a 5×5 grid and the centre of each cell is sampled. A width of 100
  // gives x offsets 10, 30, 50, 70 and 90. A point counts when its top-level window is this
  // control's form, so each hit is worth 4 per cent.
  constexpr int kGrid = 5;
  int mine = 0;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      const TPoint p{shown.Left + (2 * i + 1) * shown.Width() / (2 * kGrid),
                     shown.Top + (2 * j + 1) * shown.Height() / (2 * kGrid)};
      const HWND at = WindowFromPoint(p);
      if (at != 0 && GetAncestorTop(at) == form->Handle()) ++mine;
    }
  return mine * 100 / (kGrid * kGrid);
}

void ListControl(std::ostringstream& out, TControl* control, TRect inView) {
  // A hidden control is skipped along with all of its children.
  if (!control->Visible()) return;
  const TRect place = DesktopPlace(control);
  const TRect shown = Intersection(place, inView);
  TFont* font = control->Font();
  const COLORREF colour = ColorToRGB(font->Color());
  std::string labelLayout = "-";
  if (auto* label = dynamic_cast<TLabel*>(control)) {
    const TPoint needed = LabelTextSize(label);
    labelLayout = Format("align=%d,layout=%d,wrap=%d,autosize=%d,transparent=%d,need=%dx%d", int(label->Alignment()),
                         int(label->Layout()), label->WordWrap() ? 1 : 0, label->AutoSize() ? 1 : 0,
                         label->Transparent() ? 1 : 0, needed.X, needed.Y);
  }
  out << PathOf(control) << '\t' << control->ClassName() << '\t' << place.Left << '\t' << place.Top << '\t'
      << place.Width() << '\t' << place.Height() << '\t' << shown.Left << '\t' << shown.Top << '\t' << shown.Width()
      << '\t' << shown.Height() << '\t' << PercentInView(control, shown) << '\t' << (control->Enabled() ? 1 : 0)
      << '\t' << CaptionWidth(control) << '\t' << Escaped(font->Name()) << '\t'
      << font->Size() << '\t' << font->Height() << '\t' << (font->Style().Contains(fsBold) ? 1 : 0) << '\t'
      << Format("%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour)) << '\t' << labelLayout
      << '\t' << Escaped(control->Caption()) << '\n';
  auto* container = dynamic_cast<TWinControl*>(control);
  if (container == nullptr) return;
  const TPoint client = container->ClientToScreen(TPoint{0, 0});
  const TRect clientArea{client.X, client.Y, client.X + container->ClientWidth(), client.Y + container->ClientHeight()};
  // Children are clipped to this control's shown part as well as its client area.
  for (int i = 0; i < container->ControlCount(); ++i)
    ListControl(out, container->Controls(i), Intersection(shown, clientArea));
}

}  // namespace

TPoint LabelTextSize(TLabel* label) {
  // A throwaway label with no parent copies the size, wrap, font and caption, and only then turns
  // auto-size on. Wrapping therefore happens within the real label's width, and the real label is
  // never changed.
  TLabel probe(nullptr);
  probe.SetAutoSize(false);
  probe.SetBounds(0, 0, label->Width(), label->Height());
  probe.SetWordWrap(label->WordWrap());
  probe.Font()->Assign(label->Font());
  probe.SetCaption(label->Caption());
  probe.SetAutoSize(true);
  return TPoint{probe.Width(), probe.Height()};
}

std::string WindowTreeListing() {
  std::ostringstream out;
  // The header's column order matches the fields each row writes.
  out << "path\tclass\tleft\ttop\twidth\theight\tshown_left\tshown_top\tshown_width\tshown_height\tin_view\tenabled\ttext_width\t"
         "font\tsize\theight_px\tbold\tcolour\tlabel\tcaption\n";
  // Top-level forms are clipped to nothing but this very large rectangle.
  const TRect everywhere{-100000, -100000, 100000, 100000};
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form->Showing()) ListControl(out, form, everywhere);
  }
  return out.str();
}

bool WriteWindowTreeListing(const std::string& file) {
  // Opened in binary so '\n' is written unchanged, and truncated so the file is replaced. The
  // flushed stream's state reports a failed open or write as false.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << WindowTreeListing();
  return bool(out.flush());
}
