// The karaoke text of the singing screen, painted on a paint box: the
// current lyric sentence, its sung part in the sung colour and the rest in
// the unsung colour, and below it the next sentence, shown a little before
// it is due. It follows the song through the player's events: it steps to
// the sentence whose start has come, and the sung part is as much of the
// sentence as the song has reached, fragment by fragment, so it is always
// the beginning of the text shown, whatever else the lyric track holds.
// It also tells whether the play time lies in the current sentence, which
// decides when the note lane is cleared.
//
// Texts are drawn transparently over the screen's wallpaper: what is no
// longer shown is erased by invalidating, on the paint box's parent, as far
// as the row was drawn, which repaints the wallpaper there.
//
// A row shows what fits in it and no more: a sentence's text is taken only
// as far as a row could show it. So a song of thousands of syllables on one
// line costs each event no more than a short line does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

class TLyricManager;
class TORMidiEvent;
class TPaintBox;

class TLyricViewer {
 public:
  static constexpr int kLookAheadMs = 2000;  // the next sentence shows this early
  static constexpr int kHoldMs = 2000;       // the current one stays this long after its end
  // Channel events move the sentence on at most this often; meta events
  // (the player's heartbeat among them) at once.
  static constexpr uint32_t kAdvanceGapMs = 500;

  // Both are borrowed and outlive the viewer. The rows are laid out for the
  // box's present width.
  TLyricViewer(TPaintBox* paintBox, const TLyricManager* lyrics);

  // A song starts: no sentence, nothing sung; the paint box is repainted.
  void Reset();
  // Places the rows: the current row from y 10 to 60, the next row from 60
  // to 110, each the box's width.
  void Layout();
  // One event of the player, in song order.
  void OnEvent(const TORMidiEvent& event);
  // Draws what changed since the last paint, or everything when full (the
  // paint box's paint event, after the parent repainted beneath it).
  void Paint(bool full);
  // The current sentence exists and start <= time <= end + hold.
  bool IsInSentence() const;

  int CurrentSentence() const { return current_; }
  int CurrentTime() const { return currentTime_; }
  // The beginning of the current sentence's shown text that has been sung.
  std::string SungText() const;
  TRect CurrentRow() const { return currentRow_; }
  TRect NextRow() const { return nextRow_; }

  void SetUnsungColor(TColor color) { unsungColor_ = color; }
  void SetSungColor(TColor color) { sungColor_ = color; }
  TColor UnsungColor() const { return unsungColor_; }
  TColor SungColor() const { return sungColor_; }
  // Song time 0 on the tick clock; set at the start and moved by pauses.
  void SetStartTick(uint32_t tick) { startTick_ = tick; }
  uint32_t StartTick() const { return startTick_; }

 private:
  // The beginning of the text of sentence index that a row could show at
  // most; empty outside the sentences.
  std::string SentenceText(int index) const;
  // The beginning of text that a row could show at most, cut between
  // characters.
  std::string_view Showable(std::string_view text) const;
  // Steps to the last sentence whose start has come; true when it moved.
  bool Advance(const TORMidiEvent& event);
  // Takes the current sentence's fragments whose time has come into the
  // sung part; true when it grew.
  bool SingDueFragments();
  // Bold, as the texts are drawn and measured.
  void PrepareCanvas();
  // The canvas font shows text in the character set the decision for song
  // texts gives, the paint box's own set the base.
  void ShowIn(const std::string& text);
  // The width of the first sungBytes bytes of current.
  int SungWidth(const std::string& current, size_t sungBytes);
  // How far a text drawn at a row's left edge may reach, within the row.
  int DrawnWidth(const std::string& text);
  void DrawNext(const std::string& next);
  // current with its first sungBytes bytes in the sung colour; each part
  // only when asked for.
  void DrawCurrent(const std::string& current, size_t sungBytes, bool sungPart, bool unsungPart);
  // Invalidates the part of a row up to width on the parent window.
  void InvalidateRow(const TRect& row, int width);
  // Has the parent repaint a row as far as it was drawn.
  void EraseRow(const TRect& row, int& drawnWidth);

  TPaintBox* paintBox_;
  const TLyricManager* lyrics_;
  bool erase_ = false;
  uint32_t lastAdvance_ = 0;
  int currentTime_ = 0;
  TRect currentRow_{};
  TRect nextRow_{};
  TColor unsungColor_ = clGray;
  TColor sungColor_ = clRed;
  uint32_t startTick_ = 0;
  int current_ = -1;
  bool currentDirty_ = true;
  bool sungDirty_ = false;
  // The sung part of the current sentence: its first unsung fragment and
  // the bytes of its text before that fragment.
  int nextUnsung_ = 0;
  size_t sungBytes_ = 0;
  // What the rows showed at the last paint, to see what changed, and how
  // far to the right they were drawn since they were last erased.
  std::string drawnCurrent_;
  size_t drawnSungBytes_ = 0;
  std::string drawnNext_;
  int currentDrawnWidth_ = 0;
  int nextDrawnWidth_ = 0;
};
