/*
 * Builds the shaped splash form in code. It places a masked region form, a picture holder, a
 * version label and two buttons parked off-form and hidden, plus a 10 ms timer that is off.
 * ShowSplash starts the timer, writes the program's version into the label and runs the form
 * modally. DoShow captures the screen under the form first, so it opens looking transparent. The
 * first tick of a run plays the reveal, and later ticks close the form once the display time has
 * passed since the reveal started. Both buttons prepare the shared About box first.
 */
#include "jukebox/Splash.h"

#include "jukebox/AboutBox.h"
#include "jukebox/DesignedPictures.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Label.h"
#include "services/FileVersion.h"
#include "services/FontTools.h"
#include "services/SkinnedDialog.h"
#include "services/UrlLauncher.h"
#include "singing/ImageTransition.h"
#include "singing/ScreenCapture.h"
#include "skinctl/BmpButton.h"
#include "skinctl/PictureHolder.h"
#include "skinctl/RegionForm.h"

// The application's splash, null until something creates it.
TfrmTransition* frmTransition = nullptr;

namespace {

constexpr int kWidth = 432, kHeight = 397;
constexpr int kButtonsTop = 339;
// Below the 397-pixel form, so the buttons cannot be seen or clicked until Reveal moves them up to
// kButtonsTop.
constexpr int kOutOfSight = 1024;
constexpr int kRevealMode = 1;
constexpr int kRevealValue = 1000;
// The URL launcher's mode that hands the address to the system's opener
// without waiting for it.
constexpr uint16_t kOpenWithoutWaiting = 1;

// The reveal plays once a run, whatever splash shows it.
bool revealed = false;
// The tick count when the run's reveal began; the display time is measured from here, so the
// transition itself counts toward it.
uint32_t revealStart = 0;

}  // namespace

TfrmTransition::TfrmTransition(TComponent* owner) : TForm(owner) {
  BeginLoad();
  SetName("frmTransition");
  SetBorderStyle(bsNone);
  SetClientSize(kWidth, kHeight);
  SetPosition(poScreenCenter);
  SetScaled(false);

  rgnForm = PlaceControl<TepRegionForm>(this, "rgnForm", Bounds(0, 0, kWidth, kHeight));
  rgnForm->SetDraggable(true);
  rgnForm->SetShowTitle(false);
  TBitmap mask;
  // Without the mask picture the region form keeps no mask.
  if (LoadDesignedBitmap(&mask, "splash-mask.bmp", false)) rgnForm->SetMask(&mask);

  bitmap = new TepBitmap(this);
  bitmap->SetName("bitmap");
  // The revealed picture, held off screen until Reveal uses it and then released.
  LoadDesignedPicture(bitmap->Bitmap(), "splash.bmp");

  Label1 = PlaceControl<TLabel>(this, "Label1", Bounds(24, 232, 169, 13));
  Label1->SetTransparent(true);
  Label1->Font()->SetName("Arial");
  Label1->Font()->SetSize(13);
  Label1->Font()->SetStyle(TFontStyles{fsBold});
  Label1->Font()->SetColor(clWhite);  // on the dark picture
  // Replaced in ShowSplash by the version read from the program file.
  Label1->SetCaption("Vers. 1.2.3.4");
  // Sized to its text: the designed 13 pixels are less than a line of a
  // 13-point font, and the box would cut off the dots on the baseline.
  Label1->SetAutoSize(true);

  btnAbout = PlaceControl<TepBMPButton>(this, "btnAbout", Bounds(17, kOutOfSight, 109, 33));
  LoadDesignedGlyphs(btnAbout, "btn-splash-about");
  btnAbout->SetTransparent(true);
  btnAbout->OnClick = [this](TObject* sender) { btnAboutClick(sender); };
  btnLastNews = PlaceControl<TepBMPButton>(this, "btnLastNews", Bounds(297, kOutOfSight, 109, 33));
  LoadDesignedGlyphs(btnLastNews, "btn-splash-news");
  btnLastNews->SetTransparent(true);
  btnLastNews->OnClick = [this](TObject* sender) { btnLastNewsClick(sender); };
  btnAbout->SetVisible(false);
  btnLastNews->SetVisible(false);
  // Enabled only once SetSplashNewsAddress gives a non-empty address.
  btnLastNews->SetEnabled(false);

  Timer1 = new TTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetEnabled(false);
  Timer1->SetInterval(10);
  Timer1->SetOnTimer([this](TObject* sender) { Timer1Timer(sender); });
  EndLoad();
  // Kept for the About box, which gets the splash's charset.
  charset_ = Font()->Charset();
}

void TfrmTransition::ResetRunForTests() {
  revealed = false;
  revealStart = 0;
}

void TfrmTransition::SetSplashCharset(TFontCharset charset) {
  charset_ = charset;
  SetChildFontsCharset(this, charset);
}

void TfrmTransition::SetSplashNewsAddress(const std::string& address) {
  newsAddress_ = address;
  btnLastNews->SetEnabled(!address.empty());
}

std::string TfrmTransition::NewsPage() const {
  // An empty address stays empty, and with no language code the address is opened unchanged.
  if (newsAddress_.empty() || languageCode_.empty()) return newsAddress_;
  return AddQueryValue(newsAddress_, "lang", languageCode_);
}

void TfrmTransition::ShowSplash() {
  // Started before ShowModal, which blocks; its ticks run inside the modal loop and end it.
  Timer1->SetEnabled(true);
  Label1->SetVisible(false);
  uint16_t major = 0, minor = 0, release = 0, build = 0;
  GetFileVersionNumbers(GetProgramPath(), major, minor, release, build);
  Label1->SetCaption(Format("Vers. %d.%d.%d.%d", major, minor, release, build));
  ShowModal();
}

// The splash opens onto what lay under it until the reveal starts: the
// screen is read once the splash has its place on it (it is centred as it
// shows), just before it appears.
void TfrmTransition::DoShow() {
  const TRect bounds = BoundsRect();
  TBitmap under;
  CaptureScreen(&under, bounds.Left, bounds.Top, kWidth, kHeight);
  // This bitmap is a local of DoShow.
  rgnForm->Picture()->SetGraphic(&under);
  TForm::DoShow();
}

void TfrmTransition::Timer1Timer(TObject*) {
  // Off while the tick runs, so no tick arrives during the reveal's transition.
  Timer1->SetEnabled(false);
  // A later splash in the same run skips the reveal and measures its time from the first splash's
  // reveal.
  if (!revealed) {
    revealed = true;
    revealStart = GetTickCount();
    Reveal();
  }
  Timer1->SetEnabled(true);
  if (GetTickCount() - revealStart >= displayMs_) {
    Timer1->SetEnabled(false);
    // Ends ShowModal; with the default 7000 ms this is the first tick at least 7000 ms after the
    // reveal started.
    SetModalResult(mrOk);
  }
}

void TfrmTransition::Reveal() {
  TGraphic* picture = bitmap->Bitmap()->Graphic();
  // With no splash picture the label and buttons still appear over the captured screen.
  if (picture && !picture->Empty())
    PlayImageTransition(rgnForm, rgnForm->Picture(), Width(), Height(), bitmap->Bitmap()->Bitmap(), kRevealMode,
                        kRevealValue);
  Label1->SetVisible(true);
  bitmap->Bitmap()->SetGraphic(nullptr);
  btnAbout->SetTop(kButtonsTop);
  btnLastNews->SetTop(kButtonsTop);
  btnAbout->SetVisible(true);
  btnLastNews->SetVisible(true);
}

void TfrmTransition::PrepareAbout() {
  // Created once, owned by Application, and reused by both buttons.
  if (!frmAbout) frmAbout = new TfrmAbout(Application);
  frmAbout->SetAboutCharset(charset_);
  frmAbout->SetAboutInfo(Label1->Caption());
}

void TfrmTransition::btnAboutClick(TObject*) {
  PrepareAbout();
  frmAbout->ShowModal();
}

void TfrmTransition::btnLastNewsClick(TObject*) {
  PrepareAbout();
  const std::string page = NewsPage();
  // Nothing is opened for an empty page, and the About box shows either way.
  if (!page.empty()) new USdkUrlLauncher(0, false, kOpenWithoutWaiting, page);
  frmAbout->ShowModal();
}
