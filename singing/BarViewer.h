// TBarViewer: the note lane controller between the song and the stage.
//
// It owns the stage display (one background at a time, replaced when the
// singer picks another), collects at song start the melody notes and lyric
// events of the loaded song, and derives from the current lyric sentence the
// time window and the notes the lane shows. It passes on the song clock, the
// analysis latency, the sung pitch classes and the render calls; its score
// and accuracy are the display's.
//
// The display is one for the process: a controller made while one exists
// uses it and makes none. A display whose pictures cannot be read is never
// kept: at construction the black stage takes its place, and a later switch
// keeps the display that was there. The reason goes to the application's
// error display either way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDisplayMovie;
class TImageList;
class TLyricManager;
class TMidiFile;
class TORMidiEvent;
class TPanel;

class TBarViewer {
 public:
  // Makes the display of the kind over the panel when there is none yet.
  TBarViewer(TMidiFile* file, TLyricManager* lyrics, TPanel* panel, int kind,
             const std::string& imageSet);
  // Destroys the display: none is current afterwards.
  ~TBarViewer();
  TBarViewer(const TBarViewer&) = delete;
  TBarViewer& operator=(const TBarViewer&) = delete;

  // The voice marker's pictures (borrowed), handed to the display at song
  // start.
  void SetMarkerImages(TImageList* singing, TImageList* notSinging, TImageList* quiet);
  // How far the voice analysis lags behind the sound.
  void SetLatency(int ms);

  // Song start, after the song was loaded and its sentences built: the
  // melody notes and lyric events, the lane's range in whole octaves, a new
  // count on the display and the song clock started now.
  void Prepare();
  // Every event the player reports, with the lyric viewer's sentence index:
  // a new sentence gets its window and notes. Returns the event's time.
  int UpdateSentence(const TORMidiEvent& event, int index);
  // The play time left the sentence: the lane keeps its range but no notes,
  // and the sentence's notes never hit become misses.
  void ClearWindow();
  void Render();
  // The panel's client area changed.
  void Resize();
  void SetStartTick(uint32_t tick);
  // After a pause of ms.
  void ShiftStartTick(uint32_t ms);
  // A sung pitch class (or -1), from the pitch detection.
  void UpdateVoicePitch(int pitchClass, int octave, int classCount);
  // The same for the sound at songTime (ms).
  void UpdateVoicePitchAt(int songTime, int pitchClass, int octave, int classCount);
  // Whether the analysis has yet to judge the sound of a note not hit.
  bool AwaitsAnalysis() const;
  // The song is over (ended, or stopped after the last event reported): its
  // notes never hit count as misses.
  void EndSong();
  int GetScore() const;
  int GetAccuracy() const;
  // Replaces the display by one of the kind, keeping the song's lane,
  // counters, clock and pictures; false, with the display kept, when the new
  // one cannot be attached.
  bool SetDisplay(int kind, const std::string& imageSet);

  // The current display, or null.
  CDisplayMovie* Display() const;
  // The kind and image set the current display was opened with: after a
  // failed switch still those of the display kept, after a failed start
  // the black stage's.
  int DisplayKind() const;
  const std::string& DisplayImageSet() const;

  // The controller's state, for the singing screen and tests.
  const std::vector<const TORMidiEvent*>& Events() const { return events_; }
  int SentenceIndex() const { return sentenceIndex_; }
  int WindowStart() const { return windowStart_; }
  int WindowEnd() const { return windowEnd_; }
  int CurrentTime() const { return currentTime_; }
  int LaneLow() const { return laneLow_; }
  int LaneHigh() const { return laneHigh_; }
  int FirstEvent() const { return firstEvent_; }
  int LastEvent() const { return lastEvent_; }
  uint32_t StartTick() const { return startTick_; }

 private:
  // A display of the kind over the panel; null when it cannot be attached,
  // the reason shown by the application.
  std::unique_ptr<CDisplayMovie> OpenDisplay(int kind, const std::string& imageSet);
  void CollectEvents();
  // The events of the window: first and last event and the lane's end.
  int FindWindowEvents();
  void AddWindowNotes();

  TMidiFile* file_;
  TLyricManager* lyrics_;
  TPanel* panel_;
  std::vector<const TORMidiEvent*> events_;
  int sentenceIndex_ = -2;
  int windowStart_ = -1;
  int windowEnd_ = -1;
  int currentTime_ = 0;
  int laneLow_ = 24;
  int laneHigh_ = 60;
  int firstEvent_ = -1;
  int lastEvent_ = -1;
  uint32_t startTick_ = 0;
  TImageList* singingImages_ = nullptr;
  TImageList* notSingingImages_ = nullptr;
  TImageList* quietImages_ = nullptr;
};
