// The karaoke text of the singing screen, painted on a paint box: the
// current lyric sentence, its sung part in the sung colour and the rest in
// the unsung colour, and below it the next sentence, shown a little before
// it is due. It follows the song through the player's events: it steps to
// the sentence whose start has come and grows the sung text by each lyric
// event. It also tells whether the play time lies in the current sentence,
// which decides when the note lane is cleared.
//
// Texts are drawn transparently over the screen's wallpaper: what is no
// longer shown is erased by invalidating its rectangle on the paint box's
// parent, which repaints the wallpaper there.
//
// A row shows what fits in it and no more: a sentence's text is taken only
// as far as a row could show it, and the sung text stops growing once it is
// wider than the row, its width kept piece by piece. So a song of thousands
// of syllables on one line costs each event no more than a short line does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

class TLyricManager;
class TMidiFile;
class TORMidiEvent;
class TPaintBox;

class TLyricViewer {
 public:
  static constexpr int kLookAheadMs = 2000;  // the next sentence shows this early
  static constexpr int kHoldMs = 2000;       // the current one stays this long after its end
  // Channel events move the sentence on at most this often; meta events
  // (the player's heartbeat among them) at once.
  static constexpr uint32_t kAdvanceGapMs = 500;

  // All three are borrowed and outlive the viewer. The rows are laid out
  // for the box's present width.
  TLyricViewer(TPaintBox* paintBox, const TLyricManager* lyrics, const TMidiFile* file);

  // A song starts: no sentence, nothing sung; the paint box is repainted.
  void Reset();
  // Places the rows: the previous row without height at y 10, the current
  // row from y 10 to 60, the next row from 60 to 110, each the box's width.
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
  const std::string& SungText() const { return sung_; }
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
  // The text a lyric event adds to the sung text; false for other events.
  bool LyricText(const TORMidiEvent& event, std::string& text) const;
  // Bold, as the texts are drawn and measured.
  void PrepareCanvas();
  // The canvas font shows text in the character set the decision for song
  // texts gives, the paint box's own set the base.
  void ShowIn(const std::string& text);
  int TextWidth(const std::string& text);
  // Invalidates the part of a row up to width on the parent window.
  void InvalidateRow(const TRect& row, int width);
  void InvalidateSteppedRows(int old);

  TPaintBox* paintBox_;
  const TLyricManager* lyrics_;
  const TMidiFile* file_;
  bool erase_ = false;
  uint32_t lastAdvance_ = 0;
  int currentTime_ = 0;
  TRect previousRow_{};
  TRect currentRow_{};
  TRect nextRow_{};
  TColor unsungColor_ = clGray;
  TColor sungColor_ = clRed;
  uint32_t startTick_ = 0;
  int current_ = -1;
  bool currentDirty_ = true;
  bool sungDirty_ = false;
  std::string sung_;
  int sungWidth_ = 0;  // the sung text's width, summed piece by piece
  // What the rows showed at the last paint, to see what changed.
  std::string drawnCurrent_;
  std::string drawnNext_;
};
