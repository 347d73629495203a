/*
 * Runs the audio-device screen. The constructor places the controls and makes a capture workspace
 * bound to the window. FillDeviceLists fills both lists and starts a 100 ms timer, which mirrors
 * the MIDI and input volumes into their sliders and ends the test chord. The input test captures
 * from the chosen input: WndProc passes its messages to the workspace, whose notifications come
 * back through OnTestAudioBuffer to draw the spectrum and gauge. StopTests ends both tests before
 * a device change, on OK and on close; the mixer is released on close and destruction.
 */
#include "jukebox/AudioDeviceScreen.h"

#include <cmath>

#include "engine/playback/MidiOutPlayer.h"
#include "engine/voice/AudioWorkspace.h"
#include "engine/voice/MixerTools.h"
#include "jukebox/ScreenParts.h"
#include "platform/core/Timer.h"
#include "platform/gfx/Canvas.h"
#include "platform/media/MidiOut.h"
#include "platform/media/WaveIn.h"
#include "platform/ui/Label.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PaintBox.h"
#include "services/ColorTools.h"
#include "services/DisplaySetUp.h"
#include "services/FontTools.h"
#include "services/SkinPack.h"
#include "services/SkinnedDialog.h"
#include "services/TextSource.h"
#include "skinctl/BmpButton.h"
#include "skinctl/BmpSlider.h"
#include "skinctl/BmpSwitch.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/IndiGauge.h"
#include "skinctl/PictureHolder.h"
#include "skinctl/SkinListBox.h"

TfrmAudioParams* frmAudioParams = nullptr;

namespace {

// The input test's capture and analysis: 11025 Hz mono 16-bit, frames of
// 2^11 samples, a new frame every fifth of one.
constexpr int kRate = 11025;
constexpr int kPipeSize = 32768;
constexpr int kOrder = 11;
constexpr int kShiftRatio = 5;
constexpr int kSpectrumShownLeft = 600;
constexpr int kSpectrumHiddenLeft = 900;  // outside the window
// At the timer's 100 ms interval, ten ticks let the test chord sound for about a second.
constexpr int kChordTicks = 10;
constexpr uint8_t kChordChannel = 1;
constexpr uint8_t kChordVelocity = 50;

// The test chord moves on at every press, for the whole run.
int chordIndex = 0;
int minorSwitch = 0;

TLabel* PlaceText(TWinControl* parent, const char* name, TRect bounds) {
  auto* label = PlaceControl<TLabel>(parent, name, bounds);
  label->SetTransparent(true);
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  return label;
}

// The volume calls are given the device number itself, cast to the handle type, so the device is
// never opened for them.
HMIDIOUT DeviceAsHandle(int device) { return reinterpret_cast<HMIDIOUT>(uintptr_t(device)); }

void FillMidiOutputs(TStrings* names) {
  names->Clear();
  const unsigned count = midiOutGetNumDevs();
  // Every device number gets a row, even when its caps cannot be read, so a row's index is the
  // device number the click handlers store.
  for (unsigned i = 0; i < count; ++i) {
    MIDIOUTCAPSA caps{};
    const bool known = midiOutGetDevCapsA(i, &caps, sizeof(caps)) == MMSYSERR_NOERROR;
    names->Add(known ? std::string(caps.szPname) : "Unknown device");
  }
}

void FillWaveInputs(TStrings* names) {
  names->Clear();
  const unsigned count = waveInGetNumDevs();
  for (unsigned i = 0; i < count; ++i) {
    WAVEINCAPSA caps{};
    const bool known = waveInGetDevCapsA(i, &caps, sizeof(caps)) == MMSYSERR_NOERROR;
    names->Add(known ? std::string(caps.szPname) : "Unknown device");
  }
}

// The slider's thumb takes a picture of the skin.
void LoadThumb(TSkinPack* pack, TepBMPSlider* slider, const char* name) {
  TBitmap thumb;
  thumb.Assign(slider->GetImage(0));
  pack->LoadBitmap(&thumb, name, true);
  slider->SetImage(0, &thumb);
}

}  // namespace

TfrmAudioParams::TfrmAudioParams(TComponent* owner) : TForm(owner) {
  BeginLoad();
  SetUpScreenForm(this, "frmAudioParams");
  OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { FormKeyDown(s, key, shift); };
  OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
  bg1 = MakePictureHolder(this, "bg1");
  bgImg = PlaceScreenPanel(this, "bgImg", bg1);
  btnOk = PlaceGlyphButton<TepBMPButton>(bgImg, "btnOk", 656, 524, kWideGlyph);
  btnOk->OnClick = [this](TObject* s) { btnOkClick(s); };
  btnHelp = PlaceGlyphButton<TepBMPButton>(bgImg, "btnHelp", 753, 10, kHelpGlyph);
  btnHelp->OnClick = [this](TObject* s) { btnHelpClick(s); };
  btnHelp->SetVisible(false);

  // The library's device messages take three wrapped lines of the skins' message
  // font, its click-sound text two.
  lblMultiOut = PlaceText(bgImg, "lblMultiOut", Bounds(40, 86, 340, 48));
  lblTitleMidiOutput = PlaceText(bgImg, "lblTitleMidiOutput", Bounds(40, 60, 300, 22));
  lbxMidiOut = PlaceControl<TepListBox>(bgImg, "lbxMidiOut", Bounds(40, 138, 340, 108));
  lblTitleMidiVolume = PlaceText(bgImg, "lblTitleMidiVolume", Bounds(40, 262, 340, 22));
  sliderVolume = PlaceControl<TepBMPSlider>(bgImg, "sliderVolume", Bounds(40, 288, 340, 42));
  btnTestMidi = PlaceGlyphButton<TepBMPButton>(bgImg, "btnTestMidi", 40, 352, kWideGlyph);
  lblMultiIn = PlaceText(bgImg, "lblMultiIn", Bounds(420, 86, 340, 48));
  lblTitleInputAvail = PlaceText(bgImg, "lblTitleInputAvail", Bounds(420, 60, 300, 22));
  lbxWaveIn = PlaceControl<TepListBox>(bgImg, "lbxWaveIn", Bounds(420, 138, 340, 108));
  lblTitleInputVol = PlaceText(bgImg, "lblTitleInputVol", Bounds(420, 262, 340, 22));
  sliderWaveInVolume = PlaceControl<TepBMPSlider>(bgImg, "sliderWaveInVolume", Bounds(420, 288, 340, 42));
  btnTestInput = PlaceGlyphButton<TepBMPButton>(bgImg, "btnTestInput", 420, 352, kWideGlyph);
  levelSound = PlaceControl<TepIndiGauge>(bgImg, "levelSound", Bounds(540, 344, 15, 71));
  levelSound->SetIndiNums(10);
  levelSound->SetGaugeKind(gkVerticalBar);
  levelSound->SetMinValue(0);
  levelSound->SetMaxValue(100);
  levelSound->SetVisible(false);
  // Starts at x 900, outside the window; while the input test runs, UpdateInputTestButton moves it
  // to x 600 instead of changing its visibility.
  paintSpectrum = PlaceControl<TPaintBox>(bgImg, "paintSpectrum", Bounds(kSpectrumHiddenLeft, 344, 81, 70));
  lblMsgBip = PlaceText(bgImg, "lblMsgBip", Bounds(126, 467, 254, 30));
  lblMsgBip->SetLayout(tlCenter);  // one line or two, beside the middle of the switch
  btnClickSound = PlaceControl<TepBMPSwitch>(bgImg, "btnClickSound", Bounds(40, 464, 76, 36));
  // The slider's track and the switch's corners show the well painted beneath.
  btnClickSound->SetTransparent(true);
  for (TepBMPSlider* slider : {sliderVolume, sliderWaveInVolume}) {
    slider->SetTransparent(true);
    slider->SetThumbTransparent(true);
    slider->SetMaxValue(100);
    slider->SetMinValue(0);
    slider->SetIncrement(5);
  }
  sliderVolume->OnChange = [this](TObject* s) { sliderVolumeChange(s); };
  sliderWaveInVolume->OnChange = [this](TObject* s) { sliderWaveInVolumeChange(s); };
  btnTestMidi->OnClick = [this](TObject* s) { btnTestMidiClick(s); };
  btnTestInput->OnClick = [this](TObject* s) { btnTestInputClick(s); };
  for (TepListBox* list : {lbxMidiOut, lbxWaveIn}) {
    // One handler serves click, double-click and any key press; the captured list decides which
    // device handler runs, and the key itself is ignored.
    const TNotifyEvent choose = [this, list](TObject* s) {
      if (list == lbxMidiOut) lbxMidiOutClick(s);
      else lbxWaveInClick(s);
    };
    list->OnClick = choose;
    list->OnDblClick = choose;
    list->OnKeyPress = [choose](TObject* s, char&) { choose(s); };
  }
  bmpClickOn_Up = MakePictureHolder(this, "bmpClickOn_Up");
  bmpClickOn_Active = MakePictureHolder(this, "bmpClickOn_Active");
  bmpClickOn_Down = MakePictureHolder(this, "bmpClickOn_Down");
  bmpClickOff_Up = MakePictureHolder(this, "bmpClickOff_Up");
  bmpClickOff_Active = MakePictureHolder(this, "bmpClickOff_Active");
  bmpClickOff_Down = MakePictureHolder(this, "bmpClickOff_Down");
  timerAudio = new TTimer(this);
  // Stays off until FillDeviceLists has selected the handed-over devices, so the first tick reads
  // those.
  timerAudio->SetEnabled(false);
  timerAudio->SetInterval(100);
  timerAudio->SetOnTimer([this](TObject* s) { timerAudioTimer(s); });
  EndLoad();
  PlaceForm(this, kScreenWidth, kScreenHeight);
  // Made last, once the window has a handle: capture messages go to that window (see WndProc), and
  // the workspace calls OnTestAudioBuffer with this form as owner.
  workspace_ = std::make_unique<CAudioWorkspace>(TTargetHandle(Handle()), kRate, 1, 16, kPipeSize, 1, kOrder,
                                                 kShiftRatio, &TfrmAudioParams::OnTestAudioBuffer, this);
}

TfrmAudioParams::~TfrmAudioParams() {
  // A capture still running is stopped before the workspace is destroyed with the form.
  if (inputTestRunning_) workspace_->StopCapture();
  ReleaseMixer();
}

void TfrmAudioParams::WndProc(TMessage& message) {
  // The workspace check covers capture messages that arrive before the constructor has made it;
  // messages handled here never reach TForm's handling.
  if (message.Msg >= MM_WIM_OPEN && message.Msg <= MM_WIM_DATA && workspace_) {
    workspace_->soundInput->HandleMessage(message);
    return;
  }
  TForm::WndProc(message);
}

void TfrmAudioParams::FillDeviceLists() {
  FillMidiOutputs(lbxMidiOut->Items());
  lblMultiOut->SetVisible(lbxMidiOut->Items()->Count() > 1);
  FillWaveInputs(lbxWaveIn->Items());
  lblMultiIn->SetVisible(lbxWaveIn->Items()->Count() > 1);
  lbxMidiOut->SetItemIndex(MidiOutDevice);
  lbxWaveIn->SetItemIndex(WaveInDevice);
  btnClickSound->SetState(ClickSoundsOn ? TepBMPSwitch::sOn : TepBMPSwitch::sOff);
  lblMsgBip->SetCaption(ScreenText(60, "Toggle bip"));
  lblMultiOut->SetCaption(ScreenText(
      61, "Your system has multiple midi compatible output device, please select your output below."));
  lblTitleMidiOutput->SetCaption(ScreenText(62, "Midi output available"));
  lblTitleMidiVolume->SetCaption(ScreenText(63, "Midi volume"));
  lblMultiIn->SetCaption(
      ScreenText(64, "Your system has multiple compatible input device, please select your input below."));
  lblTitleInputAvail->SetCaption(ScreenText(65, "Audio input available :"));
  lblTitleInputVol->SetCaption(ScreenText(66, "Input volume :"));
  timerAudio->SetEnabled(true);
}

void TfrmAudioParams::timerAudioTimer(TObject*) {
  uint32_t volume = 0;
  if (midiOutGetVolume(DeviceAsHandle(MidiOutDevice), &volume) == MMSYSERR_NOERROR) {
    // The low word holds one channel and the high word the other; their average is scaled to
    // 0–100. For 0xFFFF and 0x8000 the average is 49151, and 49151 * 100 / 65535 gives 74.
    const int64_t average = (int64_t(volume & 0xFFFF) + int64_t(volume >> 16)) / 2;
    const int percent = int(average * 100 / 65535);
    if (sliderVolume->Value() != percent) {
      // The guard keeps sliderVolumeChange from writing the value just read back to the device,
      // should SetValue raise OnChange.
      midiSliderGuard_ = true;
      sliderVolume->SetValue(percent);
      midiSliderGuard_ = false;
    }
  }
  ShowInputVolume();
  // The countdown is only decremented while positive; the tick that brings it to 0 silences the
  // chord, ten ticks after btnTestMidiClick set it.
  if (chordCountdown_ > 0 && --chordCountdown_ == 0) SilenceChord();
}

// The timer looks at the input volume ten times a second. Opening a mixer
// reads the card's controls (and with no card has ALSA complain): the
// chosen input's mixer is held open while the screen shows, and the looks
// share it.
void TfrmAudioParams::HoldMixerOf(int device) {
  ReleaseMixer();
  heldDevice_ = device;
  // heldDevice_ keeps the device even when the open fails or the device is negative, so
  // ShowInputVolume does not retry the open on every tick; only a change of WaveInDevice retries
  // it.
  if (device >= 0 && mixerOpen(&heldMixer_, unsigned(device), 0, 0, MIXER_OBJECTF_MIXER) != MMSYSERR_NOERROR)
    heldMixer_ = nullptr;
}

void TfrmAudioParams::ReleaseMixer() {
  if (heldMixer_ != nullptr) mixerClose(heldMixer_);
  heldMixer_ = nullptr;
  heldDevice_ = -1;
}

void TfrmAudioParams::ShowInputVolume() {
  // Reopens only when the chosen input differs from the held one, which includes the -1 that
  // ReleaseMixer leaves.
  if (heldDevice_ != WaveInDevice) HoldMixerOf(WaveInDevice);
  const int packed = GetMicrophoneVolume(WaveInDevice, true);
  // A mixer that cannot be read leaves the slider where it is, disabled,
  // rather than pretending a value.
  sliderWaveInVolume->SetEnabled(packed >= 0);
  if (packed < 0) return;
  // As with the MIDI slider, the guard keeps the shown value from being set back on the mixer.
  inputSliderGuard_ = true;
  sliderWaveInVolume->SetValue(MixerValueToPercent(packed));
  inputSliderGuard_ = false;
}

void TfrmAudioParams::sliderVolumeChange(TObject*) {
  if (midiSliderGuard_) return;
  // Maps 0–100 onto 0–65535 for both channels: 50 gives 50 * 65535 / 100 = 32767 in the low and
  // the high word.
  const uint32_t v = uint32_t(int64_t(sliderVolume->Value()) * 65535 / 100);
  midiOutSetVolume(DeviceAsHandle(MidiOutDevice), v | (v << 16));
}

void TfrmAudioParams::sliderWaveInVolumeChange(TObject*) {
  if (inputSliderGuard_) return;
  SetMicrophoneVolume(WaveInDevice, true, PercentToMixerValue(sliderWaveInVolume->Value()));
}

void TfrmAudioParams::btnTestMidiClick(TObject*) {
  // Both tests stop first, even with no player, so a press ends a sounding chord before another
  // starts.
  StopTests();
  if (!Player) return;
  Player->Open(MidiOutDevice);
  const int c = chordIndex, m = minorSwitch;
  // The two counters step together, giving (c, m) = (0, 0), (1, 1), (2, 0), (3, 1) and then
  // repeating. The first press plays notes 51, 55, 60 and the second 53, 56, 62.
  for (int note : {51 + 2 * c, 55 + 2 * c - m, 60 + 2 * c}) Player->NoteOn(kChordChannel, uint8_t(note), kChordVelocity);
  chordCountdown_ = kChordTicks;
  chordIndex = (chordIndex + 1) % 4;
  minorSwitch = (minorSwitch + 1) % 2;
}

void TfrmAudioParams::SilenceChord() {
  // Zeroed first, so the timer and StopTests see no chord afterwards, even when there is no player
  // to silence.
  chordCountdown_ = 0;
  if (!Player) return;
  Player->AllNotesOff(kChordChannel);
  Player->AllSoundOff(kChordChannel);
  Player->Close();
}

void TfrmAudioParams::btnTestInputClick(TObject*) {
  if (inputTestRunning_) {
    workspace_->StopCapture();
    inputTestRunning_ = false;
  } else {
    inputTestRunning_ = true;
    // A new run shows -1 as its tallest bin until one of its drawings has a bin taller than 0.
    tallestBin_ = -1;
    workspace_->StartCapture(WaveInDevice);
  }
  UpdateInputTestButton();
}

void TfrmAudioParams::UpdateInputTestButton() {
  const bool on = inputTestRunning_;
  btnTestInput->SetUpGlyph((on ? bmpClickOn_Up : bmpClickOff_Up)->Bitmap()->Bitmap());
  btnTestInput->SetDownGlyph((on ? bmpClickOn_Down : bmpClickOff_Down)->Bitmap()->Bitmap());
  btnTestInput->SetActiveGlyph((on ? bmpClickOn_Active : bmpClickOff_Active)->Bitmap()->Bitmap());
  levelSound->SetVisible(on);
  // The spectrum is moved in or out of the window rather than hidden; bgImg is repainted as well
  // as the spectrum.
  paintSpectrum->SetLeft(on ? kSpectrumShownLeft : kSpectrumHiddenLeft);
  btnTestInput->Invalidate();
  bgImg->Invalidate();
  paintSpectrum->Invalidate();
}

void TfrmAudioParams::OnTestAudioBuffer(void* owner, int status, CSoundInput*) {
  auto* screen = static_cast<TfrmAudioParams*>(owner);
  // Static so the workspace can hold it as a plain function; owner is the form passed at
  // construction. Only the spectrum of each notification is drawn; the float passed beside it is
  // ignored.
  screen->workspace_->HandleNotification(status, swNone,
                                         [screen](const float* spectrum, float) { screen->DrawSpectrum(spectrum); });
}

void TfrmAudioParams::DrawSpectrum(const float* frameSpectrum) {
  // Smoothed over the workspace's level (1 here: the spectrum itself).
  workspace_->spectrumSmoother->Push(frameSpectrum);
  // Resized to the smoother's length on every drawing, so Average writes into a buffer of the size
  // it fills.
  smoothed_.resize(size_t(workspace_->spectrumSmoother->Length()));
  workspace_->spectrumSmoother->Average(smoothed_.data());
  const float* spectrum = smoothed_.data();
  const int half = workspace_->FrameSize() / 2;
  const int width = paintSpectrum->Width();
  const int height = paintSpectrum->Height();
  TCanvas* canvas = paintSpectrum->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clWhite);
  canvas->FillRect(paintSpectrum->ClientRect());
  canvas->Pen()->SetColor(clBlack);
  const double step = double(width) / half;
  int tallest = 0;
  int peak = 0;
  for (int i = 0; i < half; ++i) {
    // Bins are drawn 1.5 steps apart, so only the first two thirds or so fit; those past the width
    // are skipped but still count toward the peak. With half 1024 and 81 pixels, x = int(i * 81 /
    // 1024 * 1.5) stays within 81 up to bin 691.
    const int x = int(i * step * 1.5);
    // Scaled by 5: a bin of 0.2 reaches the box's full height of 70, and larger bins end above the
    // box.
    const int h = int(height * spectrum[i] * 5);
    if (x <= width) {
      canvas->MoveTo(x, height);
      canvas->LineTo(x, height - h);
      // Only a strictly taller bin replaces the last: among equal heights the first bin wins, and
      // when no height is above 0 tallestBin_ keeps its earlier value.
      if (h > tallest) {
        tallest = h;
        tallestBin_ = i;
      }
    }
    peak = std::max(peak, int(spectrum[i] * 100));
  }
  // The gauge is logarithmic: peak 0 gives 0, and peak 9 gives log 10 / log 101 * 100 = 49.
  levelSound->SetProgress(int(std::log(peak + 1.0) * 100 / std::log(101.0)));
}

void TfrmAudioParams::StopTests() {
  // Goes through the click handler so the button's glyphs, the gauge and the spectrum's place
  // follow the stopped state.
  if (inputTestRunning_) btnTestInputClick(btnTestInput);
  if (chordCountdown_ > 0) SilenceChord();
}

void TfrmAudioParams::lbxMidiOutClick(TObject*) {
  // Tests stop before the device changes, so neither keeps running on a device that is no longer
  // chosen; the wave-input handler does the same.
  StopTests();
  MidiOutDevice = lbxMidiOut->ItemIndex();
}

void TfrmAudioParams::lbxWaveInClick(TObject*) {
  StopTests();
  WaveInDevice = lbxWaveIn->ItemIndex();
}

void TfrmAudioParams::btnOkClick(TObject*) {
  StopTests();
  // The switch is read back only on OK; any other close leaves ClickSoundsOn as it was handed
  // over.
  ClickSoundsOn = btnClickSound->State() == TepBMPSwitch::sOn;
  SetModalResult(mrOk);
}

// Every close passes here, OK or not: the tests stop, the timer stops ticking and the mixer is
// released, while canClose is left as given.
void TfrmAudioParams::FormCloseQuery(TObject*, bool&) {
  StopTests();
  timerAudio->SetEnabled(false);
  ReleaseMixer();
}

void TfrmAudioParams::btnHelpClick(TObject*) { ShowScreenHelp("interfacesettings.htm"); }

void TfrmAudioParams::FormKeyDown(TObject*, WORD& key, TShiftState) {
  if (key == VK_F1) ShowScreenHelp("interfacesettings.htm");
}

void TfrmAudioParams::ApplyAudioParamsSkin(TSkinPack* pack, TFontCharset charset, bool applyCharset) {
  if (applyCharset) SetChildFontsCharset(this, charset);
  pack->LoadPicture(bg1->Bitmap(), "audioparm-bg-01.jpg");
  pack->LoadBitmap(btnClickSound->OnGlyph(), "btn-audioparm-clic-on.bmp", true);
  pack->LoadBitmap(btnClickSound->OffGlyph(), "btn-audioparm-clic-off.bmp", true);
  btnClickSound->Invalidate();
  LoadThumb(pack, sliderVolume, "cursor-audioparm-midi.bmp");
  LoadThumb(pack, sliderWaveInVolume, "cursor-audioparm-wave.bmp");
  LoadButtonGlyphs(pack, btnTestMidi, "btn-audioparm-miditest");
  LoadButtonGlyphs(pack, btnHelp, "btn-audioparm-help");
  LoadButtonGlyphs(pack, btnOk, "btn-audioparm-ok");
  const std::pair<TepBitmap*, const char*> testPictures[] = {
      {bmpClickOn_Up, "btn-audioparm-on-up.bmp"},       {bmpClickOn_Active, "btn-audioparm-on-active.bmp"},
      {bmpClickOn_Down, "btn-audioparm-on-down.bmp"},   {bmpClickOff_Up, "btn-audioparm-off-up.bmp"},
      {bmpClickOff_Active, "btn-audioparm-off-active.bmp"}, {bmpClickOff_Down, "btn-audioparm-off-down.bmp"},
  };
  for (const auto& [holder, name] : testPictures) pack->LoadBitmap(holder->Bitmap()->Bitmap(), name, true);
  LoadSkinFonts(pack, "AudioParm",
                {{"message.font", lblMsgBip->Font()},
                 {"message.font", lblMultiOut->Font()},
                 {"message.font", lblMultiIn->Font()},
                 {"title.font", lblTitleMidiOutput->Font()},
                 {"title.font", lblTitleMidiVolume->Font()},
                 {"title.font", lblTitleInputAvail->Font()},
                 {"title.font", lblTitleInputVol->Font()},
                 {"listbox.font", lbxMidiOut->Font()},
                 {"listbox.font", lbxWaveIn->Font()}});
  if (const std::unique_ptr<TMemIniFile> ini = pack->GetIni("skin.ini")) {
    auto colour = [&ini](const char* key, auto apply) {
      const std::string hex = ini->ReadString("AudioParm", key, "");
      // A key that is missing or empty leaves that colour of the list as it was.
      if (!hex.empty()) apply(HexToColor(hex));
    };
    for (TepListBox* list : {lbxMidiOut, lbxWaveIn}) {
      colour("listbox.color", [list](TColor c) { list->SetColor(c); });
      colour("listbox.selected.background.color", [list](TColor c) { list->SetSelectColor(c); });
      colour("listbox.selected.text.color", [list](TColor c) { list->SetSelectTextColor(c); });
    }
  }
  // Comes last, so the test button takes the glyphs just loaded for its current state.
  UpdateInputTestButton();
}
