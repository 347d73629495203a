// A filter edit box and its rest: from a change of its text the box shows
// its waiting colour, and once the text has rested for the rest time it
// shows its rest colour and tells its owner the filter, the text trimmed and
// upper-cased, when that differs from the filter it told last. A change
// during the wait starts the rest again; nothing polls in between.
//
// The form keeps the edit's change handler (it may do more there, such as
// disabling buttons while the text settles) and calls TextChanged from it.
// Something else that changes what the filter keeps (the lyrics-only switch)
// calls Refresh: the filter is then told even when its text is the same.
//
// A held box keeps a rest that ends and tells it when the hold ends: the
// main window holds its box until its start is over, as a language may type
// into the box while the start runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "jukebox/RestTimer.h"
#include "platform/gfx/Color.h"

class TEdit;

// How long a filter's text rests after the last keystroke before it is told.
inline constexpr uint32_t kFilterRestMs = 1500;

class TFilterBox {
 public:
  // The edit is the form's and outlives the box.
  TFilterBox(TEdit* edit, TColor restColour, TColor waitColour);

  // ---- what the owner calls
  // The edit's text changed: the rest starts again.
  void TextChanged();
  // The rest starts again, and its end tells the filter even when unchanged.
  void Refresh();
  // Empties the edit and ends the rest without telling: the box is at rest
  // and the filter told last counts as the empty one (an unfiltered list).
  void Clear();
  void SetHeld(bool held);
  // The colours a skin gives; the box shows the one of its state at once.
  void SetColours(TColor restColour, TColor waitColour);

  // From a change until its rest has ended and, held, until the hold ends.
  bool Waiting() const;
  // The filter told last ("" before any).
  const std::string& Filter() const { return told_; }

  // ---- what the owner hears at the end of a rest, in this order
  // The new filter; only when it differs from the one told last, or a
  // refresh was asked.
  std::function<void(const std::string&)> OnFilter;
  // Every end of a rest, told a filter or not.
  std::function<void()> OnRested;

 private:
  void RestEnded();
  void Tell();
  void ShowColour();

  TEdit* edit_;
  TRestTimer rest_;
  TColor restColour_, waitColour_;
  std::string told_;
  bool refreshAsked_ = false;
  bool held_ = false;
  bool endedWhileHeld_ = false;
};
