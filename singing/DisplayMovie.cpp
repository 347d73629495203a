/*
 * Base of the stage displays. It owns the SDL mapper to the stage window, the current sentence's
 * note lane, the score counters and the voice marker. A controller calls SetWindow for each
 * sentence and AddNote for each note, and passes sung pitch classes through MatchVoicePitch.
 * Render then draws the lane over what a subclass drew and presents it. Notes of a closed window
 * move to ending_, where the voice can still hit them until their end passes the analysis time;
 * then they count as misses unless hit.
 */
#include "singing/DisplayMovie.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/gfx/ImageList.h"
#include "singing/SdlTools.h"
#include "singing/StageWindow.h"

namespace {

// SDL video starts with each display and shuts down only when the last one goes. A replacement
// made before the old display is destroyed therefore keeps it running.
int liveDisplays = 0;

// At most about 30 frames per second.
constexpr int kMinFrameGapMs = 33;

// The note lane's colours, 0xRRGGBBAA: half see-through over the stage
// picture, the voice marker more solid while the singer is heard.
constexpr uint32_t kNoteColour = 0x00FF0080;          // green
constexpr uint32_t kHitNoteColour = 0x00FFFF80;       // cyan
constexpr uint32_t kNoteEdgeColour = 0x0000FA80;      // blue
constexpr uint32_t kPlayCursorColour = 0xFF000080;    // red
constexpr uint32_t kQuietMarkerColour = 0xFF000080;   // red
constexpr uint32_t kSingingMarkerColour = 0x00FF00C8;  // green
constexpr uint32_t kSilentMarkerColour = 0x00FF0032;   // faint green

// Truncation toward zero, kept inside int so far-off values stay defined.
int Trunc(double v) {
  // A NaN would pass through the clamp, so it becomes 0. Other values truncate: 3e10 gives INT_MAX
  // and -2.7 gives -2.
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  return int(std::clamp(std::trunc(v), lo, hi));
}

// Negative pitches map into 0..11: -1 gives 11.
int PitchClassOf(int pitch) { return ((pitch % 12) + 12) % 12; }

// Classes a and b are at most one semitone apart, counted round the octave
// (B and C are neighbours).
bool WithinSemitone(int a, int b) {
  // For a = 0 and b = 11 the difference is 1; for a = 11 and b = 0 it is 11. Both count as
  // neighbours.
  const int d = (PitchClassOf(a) - PitchClassOf(b) + 12) % 12;
  return d <= 1 || d == 11;
}

// Song ms of a tick: the unsigned difference read as signed, so a start tick
// moved past the clock (after a pause) gives a negative time.
int SongTime(uint32_t now, uint32_t startTick) { return int32_t(now - startTick); }

}  // namespace

CDisplayMovie::CDisplayMovie() {
  ++liveDisplays;
  Reset();
  GfxVideoStartUp();
}

CDisplayMovie::~CDisplayMovie() {
  // The mapper and the strips go before a possible SDL shutdown.
  mapper_.reset();
  FreeStrips();
  if (--liveDisplays == 0) GfxVideoShutDown();
}

int CDisplayMovie::LiveDisplays() { return liveDisplays; }

// The image set is used only by subclasses. The error is cleared so that a failed earlier attach
// leaves no message.
bool CDisplayMovie::Attach(TStageWindow* window, const TRect& client, const std::string&) {
  mapper_ = std::make_unique<GFXHwndMapper>(window, &client);
  window_ = window;
  lastError_.clear();
  return true;
}

void CDisplayMovie::Detach() { mapper_.reset(); }

void CDisplayMovie::Resize(const TRect& client) {
  if (mapper_) mapper_->Resize(&client);
}

SDL_Surface* CDisplayMovie::ReadySurface() const {
  // Callers skip the frame while the mapper is not ready.
  if (!mapper_ || mapper_->GetStatus() != GFXHwndMapper::kReady) return nullptr;
  return mapper_->Surface();
}

bool CDisplayMovie::FrameDue() const {
  // The first frame is always due.
  return !framesDrawn_ || GetTickCount() - lastFrameTick_ >= uint32_t(kMinFrameGapMs);
}

void CDisplayMovie::FrameDrawn() {
  lastFrameTick_ = GetTickCount();
  framesDrawn_ = true;
}

void CDisplayMovie::SetMarkerImages(TImageList* singing, TImageList* notSinging,
                                    TImageList* quiet) {
  singing_.images = singing;
  notSinging_.images = notSinging;
  quiet_.images = quiet;
}

void CDisplayMovie::Reset() {
  notes_.clear();
  ending_.clear();
  windowHits_ = 0;
  hits_ = 0;
  misses_ = 0;
}

// Example: started at tick 10000, now 15000, latency 200 gives 4800, the song time of the sound
// the analysis reports now.
int CDisplayMovie::AnalysisTime() const { return SongTime(GetTickCount(), startTick_) - latency_; }

void CDisplayMovie::CountMiss(TLaneNote& note) {
  // A note is judged at most once, and a hit note is never a miss.
  if (note.Hits > 0 || note.Missed) return;
  note.Missed = true;
  ++misses_;
}

void CDisplayMovie::SettleEndingNotes(int t) {
  // A note ending exactly at t stays matchable.
  std::erase_if(ending_, [this, t](TLaneNote& n) {
    if (n.End >= t) return false;
    CountMiss(n);
    return true;
  });
}

void CDisplayMovie::SetWindow(int laneLow, int laneHigh, int windowStart, int windowEnd) {
  // Until the first window the capacity is 0, so AddNote adds nothing.
  if (capacity_ == 0) {
    capacity_ = kNoteCapacity;
    notes_.reserve(kNoteCapacity);
  }
  // The old window's notes stay matchable for a voice that lags by the latency; those already over
  // are judged here.
  ending_.insert(ending_.end(), notes_.begin(), notes_.end());
  SettleEndingNotes(AnalysisTime());
  notes_.clear();
  windowHits_ = 0;
  laneLow_ = laneLow;
  laneHigh_ = laneHigh;
  windowStart_ = windowStart;
  windowEnd_ = windowEnd;
  highestNote_ = lowestNote_ = voicePitch_ = singingFlag_ = -1;
}

void CDisplayMovie::AddNote(int start, int end, int pitch) {
  // Notes past the capacity are dropped.
  if (int(notes_.size()) >= capacity_) return;
  notes_.push_back({start, pitch, end, 0});
  if (pitch > highestNote_) highestNote_ = pitch;
  if (lowestNote_ == -1 || pitch < lowestNote_) lowestNote_ = pitch;
}

int CDisplayMovie::PlaceVoice(int c, int reference) const {
  // The voice is placed in the highest note's octave, then moved within 8 semitones of the
  // reference. Example: highest 62, c = 4 gives 64; reference 50 moves it to 52.
  int voice = (highestNote_ - highestNote_ % 12) + c;
  if (reference == -1) return voice;
  while (voice - reference > 8) voice -= 12;
  while (voice - reference < -8) voice += 12;
  return voice;
}

const TLaneNote* CDisplayMovie::NoteAt(int t) const {
  const auto under = [t](const TLaneNote& n) { return n.Start <= t && t <= n.End; };
  // ending_ is searched first, so an older note that overlaps a new one takes the voice.
  for (const std::vector<TLaneNote>* notes : {&ending_, &notes_}) {
    auto note = std::find_if(notes->begin(), notes->end(), under);
    if (note != notes->end()) return &*note;
  }
  return nullptr;
}

TLaneNote* CDisplayMovie::FindNote(int t) { return const_cast<TLaneNote*>(NoteAt(t)); }

bool CDisplayMovie::InWindow(const TLaneNote* note) const {
  // std::less gives a total order on pointers, so a pointer into ending_ can be compared with
  // notes_.
  const std::less<const TLaneNote*> before;
  return !notes_.empty() && !before(note, notes_.data()) && before(note, notes_.data() + notes_.size());
}

void CDisplayMovie::MatchVoicePitch(int pitchClass, int octave, int classCount) {
  MatchVoicePitchAt(AnalysisTime(), pitchClass, octave, classCount);
}

void CDisplayMovie::MatchVoicePitchAt(int t, int pitchClass, int, int classCount) {
  SettleEndingNotes(t);
  // With no pitch, the marker keeps its place but shows as not singing.
  if (pitchClass < 0 || classCount <= 0) {
    singingFlag_ = 0;
    return;
  }
  // Maps classCount classes onto 12; for example, class 9 of 24 gives 4.
  const int c = (pitchClass * 12 / classCount) % 12;
  if (TLaneNote* note = FindNote(t)) {
    lastNotePitch_ = note->Pitch;
    voicePitch_ = PlaceVoice(c, note->Pitch);
    if (WithinSemitone(voicePitch_, note->Pitch)) {
      // hits_ counts each note once; Hits counts every matching report.
      if (note->Hits == 0) {
        // Notes of an ended window no longer count towards this one's.
        if (InWindow(note)) ++windowHits_;
        ++hits_;
      }
      ++note->Hits;
    }
  } else {
    voicePitch_ = PlaceVoice(c, lastNotePitch_);
  }
  // DrawMarker tests only whether this flag is nonzero.
  singingFlag_ = 100;
}

void CDisplayMovie::EndSong(int songTime) {
  for (TLaneNote& n : ending_) CountMiss(n);
  ending_.clear();
  // Notes the song never reached (it was stopped) go unjudged, and go.
  std::erase_if(notes_, [songTime](const TLaneNote& n) { return n.Start > songTime; });
  for (TLaneNote& n : notes_) CountMiss(n);
}

bool CDisplayMovie::AwaitsAnalysis() const {
  const int t = AnalysisTime();
  // A note is awaited when it is not hit, not missed and not over at the analysis time.
  const auto ahead = [t](const TLaneNote& n) { return n.Hits == 0 && !n.Missed && n.End >= t; };
  return std::any_of(ending_.begin(), ending_.end(), ahead) || std::any_of(notes_.begin(), notes_.end(), ahead);
}

int CDisplayMovie::GetScore() const {
  // Example: 30 hits and 5 misses give 2950; with 400 song events that scales to 2950 * 200 / 400
  // = 1475.
  const double x = double(hits_) * 100 - double(misses_) * 10;
  if (x <= 0) return 0;
  if (songEventCount_ < 2) return Trunc(x);
  return Trunc(x * 200 / songEventCount_);
}

int CDisplayMovie::GetAccuracy() const {
  const int n = hits_ + misses_;
  // Small counts are damped. 9 hits and 1 miss give 9 / 11 * 150 * 20 / 110 = 22; 100 hits and no
  // misses give 148.
  const double damping = n >= 100 ? 1.0 : (n + 10) / 110.0;
  return Trunc(double(hits_) / (n + 1) * 150 * damping);
}

void CDisplayMovie::CopyState(const CDisplayMovie& from) {
  // The new display always has the full capacity, even when the old one
  // never had a window (a capacity of 0 would leave the lane dead).
  capacity_ = kNoteCapacity;
  // The lane and the ending notes come along, so scoring goes on without a gap. The reserve
  // restores the cap AddNote checks.
  notes_ = from.notes_;
  notes_.reserve(kNoteCapacity);
  ending_ = from.ending_;
  windowHits_ = from.windowHits_;
  voicePitch_ = from.voicePitch_;
  singingFlag_ = from.singingFlag_;
  highestNote_ = from.highestNote_;
  lowestNote_ = from.lowestNote_;
  latency_ = from.latency_;
  laneLow_ = from.laneLow_;
  laneHigh_ = from.laneHigh_;
  windowStart_ = from.windowStart_;
  windowEnd_ = from.windowEnd_;
  startTick_ = from.startTick_;
  hits_ = from.hits_;
  misses_ = from.misses_;
  songEventCount_ = from.songEventCount_;
  lastNotePitch_ = from.lastNotePitch_;
  SetMarkerImages(from.singing_.images, from.notSinging_.images, from.quiet_.images);
  // This display makes its own strips from the borrowed image lists.
  LoadMarkerImages();
}

void CDisplayMovie::FreeStrips() {
  for (Marker* m : {&singing_, &notSinging_, &quiet_}) {
    if (m->strip) GfxFreeSurface(m->strip);
    m->strip = nullptr;
  }
}

void CDisplayMovie::LoadMarkerImages() {
  FreeStrips();
  for (Marker* m : {&singing_, &notSinging_, &quiet_}) {
    m->frame = 0;
    m->strip = ImageListToSurface(m->images, 255);
    // Without a strip the marker falls back to coloured boxes.
    m->frames = m->strip ? m->images->Count() : 0;
  }
}

bool CDisplayMovie::Render() {
  SDL_Surface* surface = ReadySurface();
  if (!surface) return false;
  if (!notes_.empty()) {
    const TRect client = window_->ClientRect();
    DrawLane(surface, client.Width(), client.Height());
  }
  mapper_->Present(0, 0);
  return true;
}

void CDisplayMovie::DrawLane(SDL_Surface* surface, int width, int height) {
  // Example: a lane of 48..72 has 25 rows, each height / 25 pixels tall.
  const int rows = laneHigh_ - laneLow_ + 1;
  const int span = windowEnd_ - windowStart_;
  // A lane without rows or time has nothing to place the notes on.
  if (rows <= 0 || span <= 0) return;
  const double W = width;
  const double H = height;
  const double h = H / rows;
  for (const TLaneNote& n : notes_) {
    // Example: width 800, window 1000..3000, note start 1500 gives x = 800 * 500 / 2000 = 200.
    const int x1 = Trunc(W * (n.Start - windowStart_) / span);
    const int x2 = Trunc(W * (n.End - windowStart_) / span);
    // Row 0 is at the bottom: pitch laneLow_ spans H - h to H.
    const int y1 = Trunc(H - (n.Pitch - laneLow_ + 1) * h);
    const int y2 = Trunc(H - (n.Pitch - laneLow_) * h);
    GfxBox(surface, x1, y1, x2, y2, n.Hits == 0 ? kNoteColour : kHitNoteColour);
    GfxVLine(surface, x1, y1, y2, kNoteEdgeColour);
  }
  const int elapsed = SongTime(GetTickCount(), startTick_);
  // Before the window starts, neither the cursor nor the marker is drawn.
  if (elapsed < windowStart_) return;
  const int cursor = Trunc(W * (double(elapsed) - windowStart_) / span);
  if (cursor >= 0 && cursor < width)
    GfxBox(surface, cursor, 0, cursor + 1, height, kPlayCursorColour);
  // The marker trails the cursor by the latency: 200 ms over a 2000 ms span at width 800 is 80
  // pixels.
  const int marker = Trunc(W * (double(elapsed) - windowStart_ - latency_) / span);
  if (marker < 0 || marker >= width) return;
  DrawMarker(surface, marker, height, h);
}

bool CDisplayMovie::BlitMarkerFrame(Marker& marker, SDL_Surface* surface, int x, int top) {
  // The frame advances on each draw and cycles; a single frame stays at 0.
  marker.frame = marker.frames == 1 ? 0 : (marker.frame + 1) % marker.frames;
  // The strip holds the frames side by side.
  const int w = GfxSurfaceWidth(marker.strip) / marker.frames;
  const int h = GfxSurfaceHeight(marker.strip);
  SDL_Rect source{Sint16(marker.frame * w), 0, Uint16(w), Uint16(h)};
  SDL_Rect dest{Sint16(x), Sint16(top), 0, 0};
  return GfxBlit(marker.strip, &source, surface, &dest) == 0;
}

void CDisplayMovie::DrawMarker(SDL_Surface* surface, int x, int height, double h) {
  // -1 means no voice was placed since the last SetWindow, so the marker sits at mid-height.
  if (voicePitch_ == -1) {
    if (quiet_.frames > 0) {
      BlitMarkerFrame(quiet_, surface, x, (height - GfxSurfaceHeight(quiet_.strip)) / 2);
    } else {
      const int middle = height / 2;
      GfxBox(surface, x, Trunc(middle - h / 2), x + 10, Trunc(middle + h / 2), kQuietMarkerColour);
    }
    return;
  }
  // The marker is centred on the voice's row.
  const int y = Trunc(height - h * (voicePitch_ - laneLow_) - h / 2);
  const bool singing = singingFlag_ != 0;
  Marker& marker = singing ? singing_ : notSinging_;
  if (marker.frames > 0)
    BlitMarkerFrame(marker, surface, x, y - GfxSurfaceHeight(marker.strip) / 2);
  else
    GfxBox(surface, x - 15, y - 15, x + 15, y + 15, singing ? kSingingMarkerColour : kSilentMarkerColour);
}
