// The audio-device screen: the MIDI output and wave input devices to use,
// their volumes, a test chord on the chosen output, an input test that draws
// the chosen input's spectrum and level, and the click-sound switch. The
// settings screen hands the values over and reads them back.
#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/media/Mixer.h"
#include "platform/ui/Forms.h"

class CAudioWorkspace;
class CSoundInput;
class TLabel;
class TMidiOutPlayer;
class TPaintBox;
class TSkinPack;
class TTimer;
class TepBMPButton;
class TepBMPSlider;
class TepBMPSwitch;
class TepBitmap;
class TepImagePanel;
class TepIndiGauge;
class TepListBox;

class TfrmAudioParams : public TForm {
  LARKSPUR_CLASS(TfrmAudioParams, TForm)

 public:
  explicit TfrmAudioParams(TComponent* owner);
  ~TfrmAudioParams() override;

  // --- Hand-over from the settings screen, then FillDeviceLists, ShowModal,
  // and the three values read back.
  void ApplyAudioParamsSkin(TSkinPack* pack, TFontCharset charset, bool applyCharset);
  bool ClickSoundsOn = false;
  TMidiOutPlayer* Player = nullptr;  // borrowed
  int MidiOutDevice = 0;
  int WaveInDevice = 0;
  // Lists the devices, selects the handed-over ones and starts the timer.
  void FillDeviceLists();

  void UpdateInputTestButton();
  // Stops the input test when it runs and silences the test chord.
  void StopTests();
  bool InputTestRunning() const { return inputTestRunning_; }
  int ChordCountdown() const { return chordCountdown_; }
  CAudioWorkspace* Workspace() const { return workspace_.get(); }
  // The spectrum's bin drawn tallest in the last drawing (-1 before any).
  int TallestDrawnBin() const { return tallestBin_; }

  void btnOkClick(TObject* sender);
  void btnHelpClick(TObject* sender);
  void sliderVolumeChange(TObject* sender);
  void sliderWaveInVolumeChange(TObject* sender);
  void timerAudioTimer(TObject* sender);
  void btnTestMidiClick(TObject* sender);
  void btnTestInputClick(TObject* sender);
  void lbxMidiOutClick(TObject* sender);
  void lbxWaveInClick(TObject* sender);

  TepImagePanel* bgImg = nullptr;
  TepBitmap* bg1 = nullptr;
  TepBMPButton* btnOk = nullptr;
  TepBMPButton* btnHelp = nullptr;
  TepListBox* lbxMidiOut = nullptr;
  TepListBox* lbxWaveIn = nullptr;
  TepBMPSlider* sliderVolume = nullptr;
  TepBMPSlider* sliderWaveInVolume = nullptr;
  TepBMPButton* btnTestMidi = nullptr;
  TepBMPButton* btnTestInput = nullptr;
  TepBMPSwitch* btnClickSound = nullptr;
  TepIndiGauge* levelSound = nullptr;
  TPaintBox* paintSpectrum = nullptr;
  TLabel* lblMsgBip = nullptr;
  TLabel* lblMultiOut = nullptr;
  TLabel* lblMultiIn = nullptr;
  TLabel* lblTitleMidiOutput = nullptr;
  TLabel* lblTitleMidiVolume = nullptr;
  TLabel* lblTitleInputAvail = nullptr;
  TLabel* lblTitleInputVol = nullptr;
  TepBitmap* bmpClickOn_Up = nullptr;
  TepBitmap* bmpClickOn_Active = nullptr;
  TepBitmap* bmpClickOn_Down = nullptr;
  TepBitmap* bmpClickOff_Up = nullptr;
  TepBitmap* bmpClickOff_Active = nullptr;
  TepBitmap* bmpClickOff_Down = nullptr;
  TTimer* timerAudio = nullptr;

 protected:
  // Hands the capture notifications to the workspace's sound input.
  void WndProc(TMessage& message) override;

 private:
  static void OnTestAudioBuffer(void* owner, int status, CSoundInput* input);
  void DrawSpectrum(const float* spectrum);
  void ShowInputVolume();
  void SilenceChord();
  void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);
  void FormCloseQuery(TObject* sender, bool& canClose);
  void HoldMixerOf(int device);
  void ReleaseMixer();

  bool midiSliderGuard_ = false;
  bool inputSliderGuard_ = false;
  bool inputTestRunning_ = false;
  int chordCountdown_ = 0;
  int tallestBin_ = -1;
  std::vector<float> smoothed_;
  std::unique_ptr<CAudioWorkspace> workspace_;
  // The chosen input's mixer, open while the screen shows (null when it
  // cannot be opened), and the input it belongs to (-1: none held).
  HMIXER heldMixer_ = nullptr;
  int heldDevice_ = -1;
};

extern TfrmAudioParams* frmAudioParams;
