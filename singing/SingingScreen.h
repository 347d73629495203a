// TfrmMidiLab: the window in which one catalogue song is sung. The player
// launcher hands it the MIDI output, the device numbers, the song entry and
// the three information lines, starts the song and shows it modally until
// the singer leaves it.
//
// While a song plays, the sequencer's synchronised calls move the lyric
// viewer, the progress view and the note lane on; each capture notification
// of the wave input runs the voice analysis; a 100 ms timer renders the
// stage and the score meter, notices the end of the song and runs the
// after-song step (play count, high-score dialog, replay or leave).
//
// The playing and paused states live in flags, never in the buttons'
// captions, which a translation changes. The end state (1 stopped by the
// singer, 2 the song reached its end) is set by the button, the key or the
// sequencer and cleared only by the timer; while it is set, Play waits for
// that step, whose Replay sings the song again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/voice/NoteProducer.h"
#include "engine/voice/VoiceSettings.h"
#include "platform/ui/Forms.h"

class CAudioWorkspace;
class CSoundInput;
class CVoiceDisplay;
class TBarViewer;
class TCheckBox;
class TEdit;
class TFlatProgressBar;
class TFlatSpeedButton;
class TImageList;
class TIniFile;
class TLabel;
class TLyricManager;
class TLyricViewer;
class TMenuItem;
class TMidiFile;
class TMidiMemoryEntry;
class TMidiOutPlayer;
class TMidiThreadPlayer;
class TPaintBox;
class TPanel;
class TPlayPointer;
class TPopupMenu;
class TProgressionViewer;
class TScoreViewer;
class TTimer;
class TepBMPButton;
class TepBitmap;
class TepImagePanel;

// What the screen knows of one analysed frame of the voice, for the tools
// that follow a song offline.
struct TVoiceFrame {
  int64_t StartSample = 0;  // the frame's first sample in the song's capture
  int Rate = 0;             // capture rate
  int Time = 0;             // the song time the lane matched: the sound at the frame's middle
  int PitchClass = -1;
  int Octave = -1;
  int Note = -1;            // the melody note under Time, -1 for none
  bool Hit = false;         // this frame matched that note
};

// The end states of a song.
enum TSongEnd : int { seNone = 0, seStopped = 1, seEnded = 2 };

class TfrmMidiLab : public TForm {
  LARKSPUR_CLASS(TfrmMidiLab, TForm)

 public:
  explicit TfrmMidiLab(TComponent* owner);
  ~TfrmMidiLab() override;

  // ---- set-up by the player launcher, in this order
  // Stores both and opens the device, then un-mutes the synthesizer line of
  // the mixer with the same number.
  void SetMidiOutput(TMidiOutPlayer* player, int device);
  void SetEntry(TMidiMemoryEntry* entry) { entry_ = entry; }
  void SetWaveInput(int device) { waveInDevice_ = device; }
  // Title and artist lines, '&' shown as written.
  void SetTitleText(const std::string& text);
  void SetSubtitleText(const std::string& text);
  void SetExtraInfoText(const std::string& text);
  // Without the extra line: it is hidden and the first two lines grow.
  void SetInfoLines(bool extra);
  // Starts the song at path and shows the window modally; returns when it
  // has closed.
  void StartSong(const std::string& path);
  // After the window closed: the animation off, the MIDI output closed.
  void EndSession();

  // ---- the controls
  TepImagePanel* pnlUp = nullptr;
  TLabel* lblInfo1 = nullptr;
  TLabel* lblInfo2 = nullptr;
  TLabel* lblInfo3 = nullptr;
  TLabel* lblScore = nullptr;
  TPanel* pnlScore = nullptr;
  TFlatSpeedButton* btnClose = nullptr;
  TPanel* pnlDisplay = nullptr;
  TPanel* pnlPluginCommand = nullptr;
  TepBMPButton* btnPopupPlugin = nullptr;
  TepBMPButton* btnNextPlugin = nullptr;
  TepImagePanel* pnlBottom = nullptr;
  TPaintBox* PaintBox1 = nullptr;
  TFlatSpeedButton* btnVoiceGuide = nullptr;
  TFlatSpeedButton* btnPlay = nullptr;
  TFlatSpeedButton* btnPause = nullptr;
  TFlatProgressBar* progress1 = nullptr;
  TLabel* lblCurrentTime = nullptr;
  TLabel* lblTotalTime = nullptr;
  TPanel* pnlHidden = nullptr;
  TEdit* edtFileName = nullptr;
  TCheckBox* cbViewAnimation = nullptr;
  TCheckBox* cbPaused = nullptr;
  TTimer* Timer1 = nullptr;
  TImageList* imgSinging = nullptr;
  TImageList* imgNotSinging = nullptr;
  TImageList* imgQuiet = nullptr;
  TImageList* imgScoreActif = nullptr;
  TImageList* imgScoreWaiting = nullptr;
  TepBitmap* bmpScoreBkg = nullptr;
  TepBitmap* bmpBottomBkg = nullptr;
  TepBitmap* bmpUpperBkg = nullptr;
  TPopupMenu* popupPlugin = nullptr;
  TMenuItem* itmPhoto = nullptr;
  TMenuItem* itmDiscoPhoto = nullptr;
  TMenuItem* itmSlide = nullptr;
  TMenuItem* itmFireworks = nullptr;
  TMenuItem* itmBlackScreen = nullptr;

  // ---- handlers
  void btnPlayClick(TObject* sender);
  void btnPauseClick(TObject* sender);
  void btnVoiceGuideClick(TObject* sender);
  void btnCloseClick(TObject* sender);
  void cbPausedClick(TObject* sender);
  void Timer1Timer(TObject* sender);
  void FormKeyPress(TObject* sender, char& key);
  void FormResize(TObject* sender);
  void FormCloseQuery(TObject* sender, bool& canClose);
  void PaintBox1Paint(TObject* sender);
  void pnlDisplayMouseMove(TObject* sender, TShiftState shift, int x, int y);
  void btnPopupPluginClick(TObject* sender);
  void btnNextPluginClick(TObject* sender);
  void ItemClick(TObject* sender);
  // The sequencer's synchronised call: one event of the song (or its end).
  void OnPlayerTick();

  // ---- state, for the skin, the background menu, tools and tests
  bool Playing() const { return playing_; }
  bool Paused() const { return paused_; }
  bool MelodyGuide() const { return melodyGuide_; }
  int EndState() const { return endState_; }
  int MidiOutDevice() const { return midiOutDevice_; }
  int WaveInDevice() const { return waveInDevice_; }
  TMidiMemoryEntry* Entry() const { return entry_; }
  TPlayPointer* PlayPointer() const { return playPointer_.get(); }
  TMidiThreadPlayer* PlayerThread() const { return playerThread_.get(); }
  TBarViewer* BarViewer() const { return barViewer_.get(); }
  TLyricViewer* LyricViewer() const { return lyricViewer_.get(); }
  TLyricManager* LyricManager() const { return lyricManager_.get(); }
  TScoreViewer* ScoreViewer() const { return scoreViewer_.get(); }
  CAudioWorkspace* AudioWorkspace() const { return audio_.get(); }
  const TVoiceSettings& VoiceSettings() const { return settings_; }
  int Latency() const { return latency_; }
  // The song file, one for the process.
  static TMidiFile& SongFile();
  const std::string& Text(int i) const { return texts_[i]; }

  int displayKind = 1;
  std::string displayParam;
  int pendingKind = 0;
  std::string pendingParam;
  bool pendingFlag = false;
  uint32_t pluginPanelTime = 0;

  // Told of every analysed frame of a song (tools that follow a song).
  std::function<void(const TVoiceFrame&)> OnVoiceFrame;
  // Told at the after-song step, before the high-score dialog, with the
  // score handed on (tools).
  std::function<void(int score)> OnAfterSong;

 protected:
  void WndProc(TMessage& m) override;

 private:
  void BuildTopArea();
  void BuildDisplayArea();
  void BuildBottomArea();
  void BuildHiddenControls();
  void BuildMenu();
  void CreateSongViews();
  void CreateVoiceAnalysis();
  void LoadTexts();

  // Stops the sequencer and the capture as Stop does (All Sound Off with
  // soundOff); the end state is the caller's.
  void StopSong(bool soundOff);
  // Closing: the song stops as Stop stops it and no after-song step follows.
  void EndPlaying();
  void StartPlaying();
  void StopAndWaitPlayPointer();
  void ForEachChannel(void (*send)(TMidiOutPlayer&, uint8_t));
  static void OnAudioBuffer(void* owner, int status, CSoundInput* input);
  void AnalyseFrame(const float* spectrum);
  int FrameSongTime() const;
  bool AwaitingLastNotes() const;
  void RunAfterSongStep();
  void RenderStage();
  // The score in the score label and, once there are points, the accuracy
  // in the score meter.
  void ShowScore(int score);
  // The playing flag, and the Play button's text with it.
  void SetPlaying(bool playing);

  TMidiOutPlayer* midiOut_ = nullptr;
  int midiOutDevice_ = -1;
  int waveInDevice_ = -1;
  std::unique_ptr<TPlayPointer> playPointer_;
  std::unique_ptr<TLyricManager> lyricManager_;
  std::unique_ptr<TLyricViewer> lyricViewer_;
  std::unique_ptr<TProgressionViewer> progressionViewer_;
  std::unique_ptr<TBarViewer> barViewer_;
  std::unique_ptr<TScoreViewer> scoreViewer_;
  bool melodyGuide_ = true;
  std::unique_ptr<TMidiThreadPlayer> playerThread_;
  std::unique_ptr<CVoiceDisplay> voiceDisplay_;
  std::unique_ptr<CAudioWorkspace> audio_;
  TVoiceSettings settings_;
  int latency_ = 0;
  CNoteProducer noteProducer_;
  TMidiMemoryEntry* entry_ = nullptr;
  int endState_ = seNone;
  bool playing_ = false;
  bool paused_ = false;
  // Capture samples received in this song, and the first one after the last
  // pause: frames that begin before it hold pause audio and are dropped.
  int64_t capturedSamples_ = 0;
  int64_t matchFrom_ = 0;
  std::string texts_[5];
};

// The five texts of the screen, by index into Text().
enum : int { txtMelodyOn = 0, txtMelodyOff = 1, txtPlay = 2, txtStop = 3, txtPause = 4 };

// The screen the main window creates on demand; owned by the application.
extern TfrmMidiLab* frmMidiLab;

// The process-wide state of the screen (the count of the first timer ticks,
// the last skin applied), back to program start: for tests.
void ResetSingingScreenProcessState();
