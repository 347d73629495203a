// CDisplayMovie: the base of every stage display. It owns the surface the
// display draws into, and it holds the note lane of the current lyric
// sentence (the melody notes as bars on a pitch-by-time grid, the red time
// cursor and the voice marker at the sung pitch), the matching of the sung
// pitch class against the note under the analysis time, and the score.
//
// A background derives from it: its Render draws the background into the
// display surface and then calls CDisplayMovie::Render, which draws the lane
// on top and shows the frame.
//
// Times are song milliseconds: the tick count minus the start tick. The voice
// analysis lags behind the sound by the latency, so a sung pitch is matched
// against the note that sounded that long ago, and the marker is drawn that
// far behind the cursor. The lane moves on to the next sentence when the song
// does, before the sound of the last notes was analysed: those notes stay
// matchable, out of sight, until the analysed time has passed them, so each
// note is judged by what was sung during it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "singing/GfxHwndMapper.h"

class TImageList;
class TStageWindow;

// One melody note of the lane.
struct TLaneNote {
  int Start = 0;  // song ms
  int Pitch = 0;  // MIDI note number
  int End = 0;    // song ms
  int Hits = 0;   // how often the sung class matched it
  bool Missed = false;  // counted as a miss: never hit, and passed or the song ended
};

class CDisplayMovie {
 public:
  static constexpr int kNoteCapacity = 200;

  CDisplayMovie();
  virtual ~CDisplayMovie();
  CDisplayMovie(const CDisplayMovie&) = delete;
  CDisplayMovie& operator=(const CDisplayMovie&) = delete;

  // Makes the display surface for the window's client rectangle. A
  // background also loads its pictures from the image set (a file or
  // sub-folder of its picture folder; empty for the default) and returns
  // false, with LastError() saying why, when they cannot be read.
  virtual bool Attach(TStageWindow* window, const TRect& client, const std::string& imageSet);
  // Draws the lane, the cursor and the voice marker over the display surface
  // and shows it. True when a frame was shown.
  virtual bool Render();
  // Lets go of the display surface.
  virtual void Detach();
  // Grows the display surface for a new client rectangle.
  virtual void Resize(const TRect& client);

  void SetStartTick(uint32_t tick) { startTick_ = tick; }
  void SetLatency(int ms) { latency_ = ms; }
  // The number of the song's melody note events and lyric events; the score
  // is scaled by it.
  void SetSongEventCount(int count) { songEventCount_ = count; }
  // The voice marker's pictures (borrowed); LoadMarkerImages takes them up.
  void SetMarkerImages(TImageList* singing, TImageList* notSinging, TImageList* quiet);

  // A new song: no notes, no hits, no misses.
  void Reset();
  // A new time window of the lane. The notes of the window that ends stay
  // matchable until the analysed time passes their end; those never hit
  // then count as misses.
  void SetWindow(int laneLow, int laneHigh, int windowStart, int windowEnd);
  // A note of the window; past the capacity it is ignored.
  void AddNote(int start, int end, int pitch);
  // A detected pitch class (0 = C ... classCount - 1, or -1 for none); the
  // octave is not used. A class within one semitone of the note under the
  // analysis time, round the octave, hits that note.
  void MatchVoicePitch(int pitchClass, int octave, int classCount);
  // The same for sound whose song time is known: the middle of an analysed
  // frame, which lies anywhere within a capture buffer of the analysis
  // time, as the buffers happen to end.
  void MatchVoicePitchAt(int songTime, int pitchClass, int octave, int classCount);
  // The song is over at songTime (its end, or where it was stopped) and the
  // capture has stopped: every note of the lane it reached that was never
  // hit counts as a miss now, so the score handed on holds the last
  // sentence's misses; the notes it never reached are dropped unjudged.
  void EndSong(int songTime);
  // Whether a note not yet hit still lies ahead of the analysed time: the
  // sound sung during it has not all been judged yet.
  bool AwaitsAnalysis() const;
  // The song time of the sound being analysed now: the play time less the
  // latency.
  int AnalysisTime() const;
  // The note MatchVoicePitch would match at song time t (the notes of ended
  // windows first, in the order they were added); null when none.
  const TLaneNote* NoteAt(int t) const;
  int GetScore() const;
  // The fill of the score meter; can exceed 100.
  int GetAccuracy() const;
  // Takes over the lane, the counters, the clock and the marker pictures of
  // the display this one replaces.
  void CopyState(const CDisplayMovie& from);
  // Rebuilds the marker strips from the image lists.
  void LoadMarkerImages();

  // What the lane holds, for the controller and for tests.
  const std::vector<TLaneNote>& Notes() const { return notes_; }
  // Notes of ended windows that the analysed time has not yet passed.
  const std::vector<TLaneNote>& EndingNotes() const { return ending_; }
  int NoteCapacity() const { return capacity_; }
  int Hits() const { return hits_; }
  int Misses() const { return misses_; }
  int WindowHits() const { return windowHits_; }
  int VoicePitch() const { return voicePitch_; }
  int SingingFlag() const { return singingFlag_; }
  int HighestNote() const { return highestNote_; }
  int LowestNote() const { return lowestNote_; }
  int LastNotePitch() const { return lastNotePitch_; }
  int LaneLow() const { return laneLow_; }
  int LaneHigh() const { return laneHigh_; }
  int WindowStart() const { return windowStart_; }
  int WindowEnd() const { return windowEnd_; }
  int SongEventCount() const { return songEventCount_; }
  int Latency() const { return latency_; }
  uint32_t StartTick() const { return startTick_; }
  GFXHwndMapper* Mapper() const { return mapper_.get(); }
  // Why the last Attach failed; empty after a good one.
  const std::string& LastError() const { return lastError_; }

  // Displays alive in the process; SDL's video runs while there are any.
  static int LiveDisplays();

 protected:
  // The display surface when it can be drawn into, else null.
  SDL_Surface* ReadySurface() const;
  // Frames come at least 33 ms apart: FrameDue says whether one may be drawn
  // now, FrameDrawn notes that one was.
  bool FrameDue() const;
  void FrameDrawn();
  void SetLastError(std::string message) { lastError_ = std::move(message); }

 private:
  // The animation of one kind of voice marker.
  struct Marker {
    TImageList* images = nullptr;
    SDL_Surface* strip = nullptr;
    int frame = 0;
    int frames = 0;  // 0 without a strip
  };

  void DrawLane(SDL_Surface* surface, int width, int height);
  void DrawMarker(SDL_Surface* surface, int x, int height, double rowHeight);
  // Blits the next frame of a marker that has pictures with its left edge
  // at x and its top at top.
  bool BlitMarkerFrame(Marker& marker, SDL_Surface* surface, int x, int top);
  // The voice pitch for class c: in the octave of the window's highest note,
  // then brought within 8 semitones of the reference note (when there is one).
  int PlaceVoice(int c, int reference) const;
  void FreeStrips();
  TLaneNote* FindNote(int t);
  // Whether note is one of the current window's (not an ended window's).
  bool InWindow(const TLaneNote* note) const;
  // Lets go of the ending notes the analysed time t has passed, counting
  // those never hit as misses.
  void SettleEndingNotes(int t);
  // Counts note as a miss when it was never hit nor counted before.
  void CountMiss(TLaneNote& note);

  std::unique_ptr<GFXHwndMapper> mapper_;
  std::vector<TLaneNote> notes_;
  std::vector<TLaneNote> ending_;
  int capacity_ = 0;
  TStageWindow* window_ = nullptr;
  int laneLow_ = 0;
  int laneHigh_ = 0;
  int windowStart_ = 0;
  int windowEnd_ = 0;
  uint32_t startTick_ = 0;
  int highestNote_ = -1;
  int lowestNote_ = -1;
  int latency_ = 0;
  int voicePitch_ = -1;
  int singingFlag_ = -1;
  int windowHits_ = 0;
  int hits_ = 0;
  int misses_ = 0;
  int songEventCount_ = 1;
  int lastNotePitch_ = -1;
  Marker singing_;
  Marker notSinging_;
  Marker quiet_;
  uint32_t lastFrameTick_ = 0;
  bool framesDrawn_ = false;
  std::string lastError_;
};
