// TfrmTransition: the shaped splash shown while the main window starts. It
// first shows the screen that lay under it, then reveals its picture pixel
// by pixel, shows the program's version and two buttons, About and the
// news page, and closes once its display time is over (the reveal counts
// toward it). The news button is disabled while no news address is set.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Timer.h"
#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Forms.h"

class TLabel;
class TepBitmap;
class TepBMPButton;
class TepRegionForm;

class TfrmTransition : public TForm {
  LARKSPUR_CLASS(TfrmTransition, TForm)

 public:
  explicit TfrmTransition(TComponent* owner);

  TepRegionForm* rgnForm = nullptr;
  TLabel* Label1 = nullptr;
  TepBMPButton* btnAbout = nullptr;
  TepBMPButton* btnLastNews = nullptr;
  TTimer* Timer1 = nullptr;
  TepBitmap* bitmap = nullptr;

  void SetSplashDuration(uint32_t ms) { displayMs_ = ms; }
  uint32_t SplashDuration() const { return displayMs_; }
  void SetSplashCharset(TFontCharset charset);
  // The language code the news page is asked in ("" asks without one).
  void SetSplashLinkParameters(const std::string& languageCode) { languageCode_ = languageCode; }
  void SetSplashNewsAddress(const std::string& address);
  // The news page's address as it is opened.
  std::string NewsPage() const;
  void ShowSplash();

  void Timer1Timer(TObject* sender);
  void btnAboutClick(TObject* sender);
  void btnLastNewsClick(TObject* sender);

  // Tests: the next splash plays its reveal again, as the first of a run.
  static void ResetRunForTests();

 protected:
  void DoShow() override;

 private:
  void PrepareAbout();
  void Reveal();

  uint32_t displayMs_ = 7000;
  std::string languageCode_;
  std::string newsAddress_;
  TFontCharset charset_;
};

extern TfrmTransition* frmTransition;
