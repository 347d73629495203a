#include "singing/SingingScreen.h"

#include "engine/playback/MidiOutPlayer.h"
#include "engine/playback/PlayPointer.h"
#include "engine/playback/ThreadPlayer.h"
#include "engine/song/Charsets.h"
#include "engine/song/LyricManager.h"
#include "engine/song/MidiFile.h"
#include "engine/voice/AudioWorkspace.h"
#include "engine/voice/MixerTools.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Timer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/SpeedButton.h"
#include "services/DisplaySetUp.h"
#include "services/TextSource.h"
#include "singing/BackgroundMenu.h"
#include "singing/BarViewer.h"
#include "singing/LyricViewer.h"
#include "singing/PlayerSkin.h"
#include "singing/ProgressionViewer.h"
#include "singing/ScreenTexts.h"
#include "singing/ScoreViewer.h"
#include "singing/VoiceDisplay.h"
#include "skinctl/PictureHolder.h"

TfrmMidiLab* frmMidiLab = nullptr;

namespace {

constexpr char kEscape = 27;

// The line the second info line moves to without the extra line, and the
// height both first lines take then.
constexpr int kTallLineHeight = 32;
constexpr int kTallLineGap = 4;

// How far behind the sound the analysis judges it. A frame is judged as the
// sound at its middle, half a frame before its newest sample; and that
// sample reaches the analysis only when its capture buffer is full, half a
// buffer after it was sung on average (measured through the WAV input: 49 ms
// on average, 1 to 92 ms, with the 92 ms buffers of the defaults; a sound
// card's capture adds a few ms of its period). 371 + 46 = 417 ms at the
// defaults.
int AnalysisLatencyMs(int frameMs, int bufferMs) { return frameMs / 2 + bufferMs / 2; }

}  // namespace

TMidiFile& TfrmMidiLab::SongFile() {
  static TMidiFile file;
  return file;
}

TfrmMidiLab::TfrmMidiLab(TComponent* owner) : TForm(owner) {
  BeginLoad();
  SetName("frmMidiLab");
  SetBorderStyle(bsNone);
  SetColor(clWhite);
  SetClientSize(792, 566);
  SetKeyPreview(true);
  Font()->SetName("Arial");
  BuildTopArea();
  BuildBottomArea();
  BuildDisplayArea();
  BuildHiddenControls();
  BuildMenu();
  OnKeyPress = [this](TObject* sender, char& key) { FormKeyPress(sender, key); };
  OnResize = [this](TObject* sender) { FormResize(sender); };
  OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  EndLoad();
  PlaceForm(this, 800, 600);

  ShowPluginCommands(this, false);
  pnlPluginCommand->SetBounds(pnlDisplay->Left() + pnlDisplay->Width() - pnlPluginCommand->Width() - 2,
                              pnlDisplay->Top() + pnlDisplay->Height() - pnlPluginCommand->Height() - 2,
                              pnlPluginCommand->Width(), pnlPluginCommand->Height());
  LoadCommonImages(this);
  CreateSongViews();
  CreateVoiceAnalysis();
  LoadTexts();
  Timer1->SetEnabled(true);
}

TfrmMidiLab::~TfrmMidiLab() {
  // The sequencer calls back into this window until it has ended.
  StopAndWaitPlayPointer();
  if (audio_) audio_->StopCapture();
  if (frmMidiLab == this) frmMidiLab = nullptr;
}

void TfrmMidiLab::CreateSongViews() {
  TMidiFile* file = &SongFile();
  std::unique_ptr<TIniFile> ini = std::make_unique<TIniFile>(SettingsFilePath());
  lyricManager_ = std::make_unique<TLyricManager>(ReadCharsetSetting(*ini));
  lyricViewer_ = std::make_unique<TLyricViewer>(PaintBox1, lyricManager_.get());
  lyricViewer_->Layout();
  progressionViewer_ = std::make_unique<TProgressionViewer>(file);
  progressionViewer_->SetControls(progress1, lblTotalTime, lblCurrentTime);
  barViewer_ = std::make_unique<TBarViewer>(file, lyricManager_.get(), pnlDisplay, displayKind, displayParam);
  // A background that cannot be shown gives the black stage: the screen
  // names what shows.
  displayKind = barViewer_->DisplayKind();
  displayParam = barViewer_->DisplayImageSet();
  barViewer_->SetMarkerImages(imgSinging, imgNotSinging, imgQuiet);
  scoreViewer_ = std::make_unique<TScoreViewer>();
  scoreViewer_->Attach(pnlScore->Handle(), pnlScore->ClientRect());
  scoreViewer_->SetImages(imgScoreActif, imgScoreWaiting, bmpScoreBkg->Bitmap()->Bitmap());
  settings_.Read(*ini);
}

void TfrmMidiLab::CreateVoiceAnalysis() {
  audio_ = std::make_unique<CAudioWorkspace>(Handle(), settings_.rate, settings_.channels, settings_.bits,
                                             settings_.bufferSize, settings_.level, settings_.order,
                                             settings_.shiftRatio, &TfrmMidiLab::OnAudioBuffer, this);
  voiceDisplay_ = std::make_unique<CVoiceDisplay>(audio_->FrameSize(), settings_.rate);
  latency_ = AnalysisLatencyMs(settings_.FrameMs(), audio_->soundInput->BufferTime());
  barViewer_->SetLatency(latency_);
}

void TfrmMidiLab::LoadTexts() {
  texts_[txtMelodyOn] = ScreenText(71, "Melody on");
  texts_[txtMelodyOff] = ScreenText(72, "Melody off");
  texts_[txtPlay] = ScreenText(73, "Play");
  texts_[txtStop] = ScreenText(74, "Stop");
  texts_[txtPause] = ScreenText(75, "Pause");
  btnVoiceGuide->SetCaption(texts_[melodyGuide_ ? txtMelodyOn : txtMelodyOff]);
  btnPlay->SetCaption(texts_[playing_ ? txtStop : txtPlay]);
  btnPause->SetCaption(texts_[txtPause]);
}

void TfrmMidiLab::SetMidiOutput(TMidiOutPlayer* player, int device) {
  midiOut_ = player;
  midiOutDevice_ = device;
  if (midiOut_) midiOut_->Open(device);
  SetSynthesizerMute(device, false);
}

namespace {

// A title line shows its text in the character set the decision for song
// texts gives, the lyrics' set (the program's setting) the base.
void ShowTitleLine(TLabel* line, const std::string& text, uint8_t charset) {
  line->Font()->SetCharset(ShownCharset(text, charset));
  line->SetCaption(text);
}

}  // namespace

void TfrmMidiLab::SetTitleText(const std::string& text) {
  ShowTitleLine(lblInfo1, DoubleAmpersands(text), lyricManager_->Charset());
}

void TfrmMidiLab::SetSubtitleText(const std::string& text) {
  ShowTitleLine(lblInfo2, DoubleAmpersands(text), lyricManager_->Charset());
}

void TfrmMidiLab::SetExtraInfoText(const std::string& text) {
  ShowTitleLine(lblInfo3, text, lyricManager_->Charset());
}

void TfrmMidiLab::SetInfoLines(bool extra) {
  if (extra) return;
  lblInfo3->SetVisible(false);
  lblInfo1->SetHeight(kTallLineHeight);
  lblInfo2->SetBounds(lblInfo2->Left(), lblInfo1->Top() + lblInfo1->Height() + kTallLineGap, lblInfo2->Width(),
                      kTallLineHeight);
}

void TfrmMidiLab::StartSong(const std::string& path) {
  endState_ = seNone;
  cbViewAnimation->SetChecked(true);
  edtFileName->SetText(path);
  btnPlayClick(btnPlay);
  ShowModal();
  // The modal loop also ends when the program is asked to end: the song
  // stops then as a close stops it.
  EndPlaying();
}

void TfrmMidiLab::EndSession() {
  cbViewAnimation->SetChecked(false);
  if (midiOut_) midiOut_->Close();
}

void TfrmMidiLab::btnCloseClick(TObject*) { Close(); }

void TfrmMidiLab::FormKeyPress(TObject*, char& key) {
  if (key == kEscape) {
    if (playPointer_ && endState_ == seNone) btnPlayClick(btnPlay);
  } else if (key == ' ') {
    btnPauseClick(btnPause);
  } else if (key == 'G' || key == 'g') {
    btnVoiceGuideClick(btnVoiceGuide);
  }
}

void TfrmMidiLab::FormResize(TObject*) {
  if (lyricViewer_) lyricViewer_->Layout();
  if (barViewer_) barViewer_->Resize();
}

void TfrmMidiLab::PaintBox1Paint(TObject*) {
  if (lyricViewer_) lyricViewer_->Paint(true);
}

// Closing while a song plays ends it as Stop does, and forgets the end
// state: nothing plays on against the closed device, and no after-song step
// runs later for an entry the caller may have freed.
void TfrmMidiLab::FormCloseQuery(TObject*, bool& canClose) {
  EndPlaying();
  canClose = true;
}

void TfrmMidiLab::EndPlaying() {
  if (playPointer_) StopSong(true);
  if (audio_) audio_->StopCapture();
  endState_ = seNone;
}

void TfrmMidiLab::WndProc(TMessage& m) {
  if (m.Msg >= MM_WIM_OPEN && m.Msg <= MM_WIM_DATA) {
    if (audio_) audio_->soundInput->HandleMessage(m);
    return;
  }
  TForm::WndProc(m);
}
