// The X windows of the desktop mode: each visible top-level window of the
// program as an X window of its own at its place on the desktop, showing its
// area of the virtual screen unscaled. Windows with a caption get it as their
// title and are framed by the window manager (its close box asks to close
// them; a modal box is transient for the window it blocks); windows without
// one (drop-down lists, menus, hints) bypass the manager. A window with a
// region gets it as its X shape.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/DisplayTypes.h"

// Xlib's types, kept out of the includers' way.
struct _XDisplay;
struct _XImage;

class TX11DesktopWindows {
 public:
  TX11DesktopWindows(_XDisplay* display, unsigned long eventMask);
  ~TX11DesktopWindows();
  TX11DesktopWindows(const TX11DesktopWindows&) = delete;
  TX11DesktopWindows& operator=(const TX11DesktopWindows&) = delete;

  void SetSource(const uint8_t* pixels, int stride, const TRect& bounds);
  // Makes the X windows match the list (bottom first); shows them when shown.
  void Update(const std::vector<TTopWindow>& windows, bool shown);
  // Destroys every X window (the full-screen view takes over).
  void Clear();
  // Puts the changed desktop rectangles out to the windows that show them.
  void Present(const std::vector<TRect>& changed);
  // Puts out again what the server lost of an X window (window coordinates).
  void Repaint(unsigned long xid, const TRect& part);
  void SetCursor(unsigned long cursor);

  // The program's window that the X window shows, nullptr for other X windows.
  const TTopWindow* Find(unsigned long xid) const;
  // The X window shown topmost, 0 when none.
  unsigned long Topmost() const;
  bool Empty() const { return windows_.empty(); }

 private:
  struct TShown {
    TTopWindow Top;
    unsigned long Xid = 0;
    _XImage* Image = nullptr;
    bool Mapped = false;
  };

  void Create(TShown& shown);
  void Configure(TShown& shown, const TTopWindow& top);
  void SetTitle(const TShown& shown);
  void SetShape(const TShown& shown);
  void SetOwner(const TShown& shown);
  void Destroy(TShown& shown);
  void Draw(TShown& shown, const TRect& desktopPart);

  _XDisplay* dpy_;
  unsigned long eventMask_;
  bool direct_;  // the visual takes the desktop's 32-bit pixels as they are
  bool shapes_;  // the server has the shape extension
  unsigned long cursor_ = 0;
  std::vector<TShown> windows_;  // bottom first
  const uint8_t* source_ = nullptr;
  int sourceStride_ = 0;
  TRect sourceBounds_;
};
