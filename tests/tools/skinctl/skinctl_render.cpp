// skinctl_render OUTDIR [--only NAME,...]: draws every skinned control in
// its states, headless, from pictures it draws itself, and writes
// OUTDIR/<control>-<state>.png (the control with 8 pixels around it) and a
// labelled OUTDIR/sheet.png. It prints, the same on every run, each picture
// written, the hit map of each control that tests hits (# where a press
// takes effect), and what fixed mouse scripts made the controls do.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/automation/InputInjection.h"
#include "platform/core/MessageLoop.h"
#include "platform/display/Display.h"
#include "platform/gfx/Png.h"
#include "platform/media/PlaySound.h"
#include "platform/ui/Forms.h"
#include "skinctl/AniImage.h"
#include "platform/core/Clock.h"
#include "platform/ui/Messages.h"
#include "skinctl/BmpButton.h"
#include "skinctl/BmpCheckBox.h"
#include "skinctl/BmpRadioButton.h"
#include "skinctl/ButtonGControl.h"
#include "skinctl/ButtonCControl.h"
#include "skinctl/ButtonGTControl.h"
#include "skinctl/IndiButton.h"
#include "skinctl/NumPanel.h"
#include "skinctl/MediaPanel.h"
#include "skinctl/MediaBevel.h"
#include "skinctl/Tracker.h"
#include "skinctl/Morphing.h"
#include "skinctl/RndPanel.h"
#include "skinctl/EffectRndPanel.h"
#include "skinctl/RunPanel.h"
#include "skinctl/RunStr.h"
#include "skinctl/ShadowPanel.h"
#include "skinctl/BmpSlider.h"
#include "skinctl/BmpSwitch.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/IndiGauge.h"
#include "skinctl/RegionForm.h"
#include "skinctl/Bevel.h"
#include "skinctl/SkinImage.h"
#include "skinctl/GroupBox.h"
#include "skinctl/SkinLabel.h"
#include "skinctl/TextLabel.h"
#include "skinctl/BitLabel.h"
#include "skinctl/ShadowLabel.h"
#include "skinctl/WaveLabel.h"
#include "skinctl/RegionShapes.h"
#include "skinctl/RegionSpeedButton.h"
#include "skinctl/Regulator.h"
#include "skinctl/SkinSwitch.h"
#include "skinctl/OpenBox.h"
#include "skinctl/SkinComboBox.h"
#include "skinctl/Splitter.h"
#include "skinctl/SkinListBox.h"
#include "tests/tools/skinctl/ControlArt.h"
#include "tests/tools/skinctl/SkinArt.h"

namespace {

// Filled by control callbacks during the current Step. Step clears it before the action and prints
// it afterwards.
std::vector<std::string> events;  // of the step in progress

// Records "paint" whenever the face is repainted, so the button script shows which steps caused a
// repaint.
class TLoggedButton : public TepSpecialButton {
 public:
  using TepSpecialButton::TepSpecialButton;

 protected:
  void PaintFace() override {
    events.push_back("paint");
    TepSpecialButton::PaintFace();
  }
};

void Pump() {
  // Handles eight rounds of pending messages, so messages posted while earlier ones were handled
  // are also processed. A fixed count keeps runs alike.
  for (int i = 0; i < 8; ++i) MainLoop().ProcessMessages();
}

class TRenderer {
 public:
  TRenderer(std::string outDir, std::set<std::string> only) : outDir_(std::move(outDir)), only_(std::move(only)) {}

  void Run() {
    // The main form must exist first, because every section parents its controls to panel_. Many
    // sections hide their controls at the end, so they do not show in the 8-pixel margins of later
    // captures. The sheet comes last because it uses every shot taken.
    BuildMainForm();
    if (Wanted("button")) Buttons();
    if (Wanted("switch")) Switches();
    if (Wanted("gauge")) Gauges();
    if (Wanted("imagepanel")) ImagePanels();
    if (Wanted("animation")) Animation();
    if (Wanted("region")) RegionSurfaces();
    if (Wanted("unplaced")) Unplaced();
    if (Wanted("slider")) Sliders();
    if (Wanted("listbox")) ListBoxes();
    if (Wanted("combobox")) ComboBoxes();
    if (Wanted("groupbox")) GroupBoxes();
    if (Wanted("openbox")) OpenBoxes();
    if (Wanted("label")) Labels();
    if (Wanted("bevel")) BevelsAndImages();
    if (Wanted("round")) RoundControls();
    if (Wanted("shape")) Shapes();
    if (Wanted("splitter")) Splitters();
    WriteSheet();
  }

 private:
  struct TShot {
    // The file name without ".png"; it is also the label on the sheet.
    std::string name;
    std::unique_ptr<TBitmap> picture;
  };

  // An empty set from main selects every section. Otherwise only exact matches of the section keys
  // used in Run are drawn.
  bool Wanted(const std::string& control) const { return only_.empty() || only_.count(control); }

  void BuildMainForm() {
    // A borderless 640 x 400 form at screen (0, 0), covered by a panel tiled with 64 x 64
    // checkers, so every capture shows its control over a known background.
    form_ = new TForm(nullptr);
    form_->SetBorderStyle(bsNone);
    form_->SetBounds(0, 0, 640, 400);
    wallpaper_ = new TepBitmap(form_);
    wallpaper_->Bitmap()->SetGraphic(skinart::Checkers(64, 64).get());
    panel_ = new TepImagePanel(form_);
    panel_->SetBounds(0, 0, 640, 400);
    panel_->SetBevelOuter(bvNone);
    panel_->SetWallpaper(wallpaper_);
    panel_->SetParent(form_);
    form_->Show();
    Pump();
  }

  // ---- pictures ----------------------------------------------------------

  void Capture(const std::string& name, TControl* control) {
    // Pumps first so pending paints reach the screen. The picture is read back from the desktop
    // pixels, not painted from the control.
    Pump();
    TRect r = control->BoundsRect();
    // Bounds are relative to the parent, so the parent converts them to screen coordinates. A
    // control with no parent has its bounds taken as screen coordinates already.
    const TPoint origin = control->Parent() ? control->Parent()->ClientToScreen({r.Left, r.Top}) : TPoint{r.Left, r.Top};
    // Adds 8 pixels on each side. A 48 x 32 button gives a 64 x 48 picture.
    r = Bounds(origin.X - 8, origin.Y - 8, r.Width() + 16, r.Height() + 16);
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf32bit);
    picture->SetSize(r.Width(), r.Height());
    TDisplay& d = Display();
    const TRect desk = d.DesktopBounds();
    for (int y = 0; y < r.Height(); ++y) {
      auto* row = static_cast<uint32_t*>(picture->ScanLine(y));
      for (int x = 0; x < r.Width(); ++x) {
        // Converts screen coordinates to offsets in the desktop buffer, which need not start at
        // (0, 0). Each pixel is read as 4 bytes at DesktopStride bytes per row. Pixels off the
        // desktop are written as 0.
        const int dx = r.Left + x - desk.Left, dy = r.Top + y - desk.Top;
        const bool inside = dx >= 0 && dy >= 0 && dx < desk.Width() && dy < desk.Height();
        row[x] = inside ? *reinterpret_cast<const uint32_t*>(d.DesktopPixels() + dy * d.DesktopStride() + dx * 4) : 0;
      }
    }
    const std::string file = name + ".png";
    SavePngFile(*picture, outDir_ + "/" + file);
    std::printf("png %s %dx%d\n", file.c_str(), r.Width(), r.Height());
    shots_.push_back({name, std::move(picture)});
  }

  void HitMap(const std::string& name, TControl* control, const std::function<bool(int, int)>& over) {
    // Uses client coordinates with no margin. It prints one text row per pixel row, '#' where
    // `over` is true and '.' elsewhere.
    std::printf("hitmap %s %dx%d\n", name.c_str(), control->Width(), control->Height());
    for (int y = 0; y < control->Height(); ++y) {
      std::string row;
      for (int x = 0; x < control->Width(); ++x) row += over(x, y) ? '#' : '.';
      std::printf("%s\n", row.c_str());
    }
  }

  // Runs one step of a mouse script and prints what it made happen.
  void Step(const std::string& control, int step, const std::function<void()>& action,
            const std::function<bool()>& hovered = nullptr) {
    events.clear();
    // Hover is sampled before the action and after the pump. A change is printed as the step's
    // first event, ahead of the callback events. Steps run without `hovered` print no hover lines.
    const bool before = hovered && hovered();
    action();
    Pump();
    if (hovered && hovered() != before) events.insert(events.begin(), hovered() ? "hover+" : "hover-");
    for (const std::string& e : events) std::printf("event %s %d %s\n", control.c_str(), step, e.c_str());
  }

  // Client to screen, for injecting input at a point of the control.
  TPoint At(TControl* c, int x, int y) { return c->ClientToScreen({x, y}); }

  // ---- controls ---------------------------------------------------------

  TepWavePlayer* Player(const char* name) {
    // Asynchronous play. The BeforePlay hook logs "sound <name>", so a script shows which sound
    // would start without listening for it.
    auto* p = new TepWavePlayer(form_);
    p->SetName(name);
    p->SetOptions(WavePlayOption(wpoAsync));
    // A tiny silent WAVE image: 8 frames of 8-bit mono at 8000 Hz.
    std::string wav = "RIFF";
    auto le = [&wav](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) wav.push_back(char(v >> (8 * i)));
    };
    // The RIFF size counts everything after this field: 36 bytes of "WAVE", fmt chunk and data
    // header, plus the 8 data bytes.
    le(36 + 8, 4);
    wav += "WAVEfmt ";
    // The fmt chunk in order: size 16, PCM format 1, one channel, 8000 samples/s, 8000 bytes/s,
    // block align 1, 8 bits per sample.
    le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(8000, 4), le(1, 2), le(8, 2);
    wav += "data";
    le(8, 4);
    // In unsigned 8-bit PCM, 128 is the midpoint, so these samples are silence.
    wav.append(8, char(128));
    TMemoryStream s;
    s.WriteBuffer(wav.data(), int64_t(wav.size()));
    // Rewinds so LoadFromStream reads the image from its first byte.
    s.SetPosition(0);
    p->Wave()->LoadFromStream(s);
    // Copies the name into a string for the lambda to capture, rather than holding the caller's
    // pointer.
    const std::string n = name;
    p->BeforePlay = [n](TObject*) { events.push_back("sound " + n); };
    return p;
  }

  void Buttons() {
    auto* b = new TLoggedButton(form_);
    b->SetBounds(20, 20, 48, 32);
    // The four state glyphs differ only in face colour, so each state can be told apart in the
    // pictures.
    b->SetUpGlyph(skinart::ButtonGlyph(RGB(90, 170, 90)).get());
    b->SetActiveGlyph(skinart::ButtonGlyph(RGB(230, 200, 60)).get());
    b->SetDownGlyph(skinart::ButtonGlyph(RGB(70, 110, 200)).get());
    b->SetUnEnGlyph(skinart::ButtonGlyph(RGB(160, 160, 160)).get());
    b->SetParent(panel_);
    // The same four states are shot twice, opaque and then transparent, under different file
    // prefixes.
    for (bool transparent : {false, true}) {
      b->SetTransparent(transparent);
      const std::string prefix = transparent ? "button-transparent-" : "button-";
      // (600, 380) is a point of the form away from the button, used to clear hover before the up
      // state.
      InjectMouseMove({600, 380});
      Capture(prefix + "up", b);
      InjectMouseMove(At(b, 5, 5));
      Capture(prefix + "active", b);
      InjectMouseButton(TPointerButton::Left, true, At(b, 5, 5));
      Capture(prefix + "down", b);
      // Releases and moves away before disabling, so the disabled picture carries no hover or
      // press.
      InjectMouseButton(TPointerButton::Left, false, At(b, 5, 5));
      InjectMouseMove({600, 380});
      b->SetEnabled(false);
      Capture(prefix + "un", b);
      b->SetEnabled(true);
      Pump();
    }
    // Expect the rounded corners and the keyed hole at x 30 to 39, y 10 to 19 to show as '.'.
    HitMap("button", b, [b](int x, int y) { return b->IsOverFace(x, y); });
    // The sounds and handlers are attached only after the pictures, so the captures log nothing.
    b->SetClickSound(Player("Click"));
    b->SetActiveSound(Player("Hover"));
    b->OnClick = [](TObject*) { events.push_back("click"); };
    b->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("down"); };
    b->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
    auto hovered = [b] { return b->Hovered(); };
    // The script enters the face, moves into the hole and back, clicks at (10, 10), then presses,
    // drags out to x 100 (past the 48-pixel width) and releases there.
    const std::vector<std::function<void()>> script = {
        [&] { InjectMouseMove(At(b, 5, 5)); },
        [&] { InjectMouseMove(At(b, 35, 15)); },  // the hole
        [&] { InjectMouseMove(At(b, 10, 10)); },
        [&] { InjectMouseButton(TPointerButton::Left, true, At(b, 10, 10)); },
        [&] { InjectMouseButton(TPointerButton::Left, false, At(b, 10, 10)); },
        [&] { InjectMouseButton(TPointerButton::Left, true, At(b, 10, 10)); },
        [&] { InjectMouseMove(At(b, 100, 10)); },
        [&] { InjectMouseButton(TPointerButton::Left, false, At(b, 100, 10)); },
    };
    // Steps are numbered from 1 in the output.
    for (size_t i = 0; i < script.size(); ++i) Step("button", int(i + 1), script[i], hovered);
    b->SetVisible(false);
  }

  void Switches() {
    auto* s = new TepBMPSwitch(form_);
    s->SetBounds(20, 80, 48, 32);
    s->SetOnGlyph(skinart::SwitchGlyph(true).get());
    s->SetOffGlyph(skinart::SwitchGlyph(false).get());
    s->SetTransparent(true);
    s->SetParent(panel_);
    // This first shot is taken in the state the switch is constructed with and is named switch-on.
    // The next follows SetState(sOff).
    Capture("switch-on", s);
    s->SetState(TepBMPSwitch::sOff);
    Capture("switch-off", s);
    HitMap("switch", s, [s](int x, int y) { return s->IsOverFace(x, y); });
    s->OnOn = [](TObject*) { events.push_back("on"); };
    s->OnOff = [](TObject*) { events.push_back("off"); };
    // Clicks the centre, then column 0, which is keyed out in both glyphs, then the centre again.
    // The switch hit map shows whether column 0 counts.
    Step("switch", 1, [&] { InjectClick(At(s, 24, 16)); });
    Step("switch", 2, [&] { InjectClick(At(s, 0, 16)); });
    Step("switch", 3, [&] { InjectClick(At(s, 24, 16)); });
  }

  void Gauges() {
    auto* h = new TepIndiGauge(form_);
    h->SetBounds(100, 20, 100, 20);
    h->SetNormalValue(80);
    h->SetParent(panel_);
    auto* v = new TepIndiGauge(form_);
    v->SetBounds(220, 20, 15, 71);
    v->SetGaugeKind(gkVerticalBar);
    v->SetNormalValue(95);
    v->SetParent(panel_);
    // 85 lies above the horizontal gauge's normal value of 80 but below the vertical gauge's 95,
    // so the two differ there. At 100 both are past their normal values.
    for (int value : {0, 50, 85, 100}) {
      h->SetProgress(value);
      v->SetProgress(value);
      Capture("gauge-horizontal-" + std::to_string(value), h);
      Capture("gauge-vertical-" + std::to_string(value), v);
    }
  }

  void ImagePanels() {
    auto* p = new TepImagePanel(form_);
    p->SetBounds(260, 20, 120, 40);
    p->SetCaption("Caption");
    p->SetBevelWidth(2);
    p->SetParent(panel_);
    const std::pair<const char*, TBevelCut> bevels[] = {
        {"none", bvNone}, {"lowered", bvLowered}, {"raised", bvRaised}, {"space", bvSpace}};
    // Shots the same panel through each bevel cut. The alignment loop below keeps the last cut,
    // bvSpace.
    for (auto [name, cut] : bevels) {
      p->SetBevelOuter(cut);
      Capture(std::string("imagepanel-bevel-") + name, p);
    }
    const std::pair<const char*, TAlignment> aligns[] = {
        {"left", taLeftJustify}, {"center", taCenter}, {"right", taRightJustify}};
    for (auto [name, a] : aligns) {
      p->SetAlignment(a);
      Capture(std::string("imagepanel-align-") + name, p);
    }
    p->SetWallpaper(wallpaper_);
    Capture("imagepanel-wallpaper-tiled", p);
    auto* empty = new TepBitmap(form_);
    // An empty TepBitmap in place of the tiled one, for the no-wallpaper case.
    p->SetWallpaper(empty);
    Capture("imagepanel-wallpaper-none", p);
  }

  void Animation() {
    // Only the position is set; the size is left to the control and its glyph.
    auto* a = new TepAniImage(form_);
    a->SetLeft(400);
    a->SetTop(20);
    a->SetParent(panel_);
    a->SetGlyph(skinart::GearStrip().get());
    for (int frame = 1; frame <= 4; ++frame) {
      // Frames are numbered 1 to 4, one per 24-pixel frame of the gear strip.
      a->SetGlyphNum(frame);
      Capture("animation-" + std::to_string(frame), a);
    }
  }

  void RegionSurfaces() {
    auto* dialog = new TForm(nullptr);
    // A separate top-level form at x 700, right of the 640-wide main form but inside the 1024 x
    // 768 headless desktop.
    dialog->SetBounds(700, 40, 64, 48);
    auto* surface = new TepRegionForm(dialog);
    surface->SetParent(dialog);
    dialog->Show();
    TPicture picture;
    picture.SetGraphic(skinart::DialogPicture().get());
    surface->SetPicture(&picture);
    Capture("region-picture", surface);
    // The picture is cleared, so the later shots show the mask, title and bevel alone.
    surface->Picture()->SetGraphic(nullptr);
    surface->SetMask(skinart::DialogMask().get());
    surface->SetTitleHeight(12);
    surface->SetShowTitle(true);
    // Focus is injected on and off so the title is drawn active and then inactive. Invalidate
    // forces each repaint before capture.
    InjectInputFocus(true);
    dialog->Invalidate();
    Capture("region-title-active", surface);
    InjectInputFocus(false);
    dialog->Invalidate();
    Capture("region-title-inactive", surface);
    InjectInputFocus(true);
    surface->SetShowTitle(false);
    surface->SetShowBevel(true);
    Capture("region-bevel", surface);
    HitMap("region", surface, [dialog](int x, int y) {
      // Counts a pixel only where the dialog's own window is on screen, so the map shows the
      // region the mask actually cut.
      return WindowFromPoint(dialog->ClientToScreen({x, y})) == dialog->Handle();
    });
    auto moved = [dialog] {
      events.push_back("move " + std::to_string(dialog->Left()) + "," + std::to_string(dialog->Top()));
    };
    // Drags from (32, 30) to (22, 40) in 2 moves. It logs the dialog's position right after,
    // inside the same step.
    Step("region", 1, [&] { InjectDrag(At(surface, 32, 30), At(surface, 22, 40), 2); moved(); });
    // Deleted, so the dialog is gone before later sections run.
    delete dialog;
  }

  // The controls no window places, as constructed, side by side.
  void Unplaced() {
    // Controls keep their constructed size. Each is placed 20 pixels right of the last at y 130,
    // and x returns to 20 once it passes 560. Each is hidden after its shot, so a wrapped control
    // never overlaps a visible one.
    int x = 20;
    auto place = [&](const char* name, TControl* c) {
      c->SetLeft(x);
      c->SetTop(130);
      c->SetParent(panel_);
      x += c->Width() + 20;
      if (x > 560) x = 20;
      Capture(std::string("unplaced-") + name, c);
      c->SetVisible(false);
    };
    place("checkbox", new TepBMPCheckBox(form_));
    place("radiobutton", new TepBMPRadioButton(form_));
    place("indibutton", new TepIndiButton(form_));
    place("numpanel", new TepNumPanel(form_));
    place("mediapanel", new TepMediaPanel(form_));
    place("mediabevel", new TepMediaBevel(form_));
    place("tracker", new TepTracker(form_));
    place("morphing", new TepMorphing(form_));
    place("rndpanel", new TepRndPanel(form_));
    place("effectrndpanel", new TepEffectRndPanel(form_));
    place("shadowpanel", new TepShadowPanel(form_));
    place("runpanel", new TepRunPanel(form_));
    place("runstr", new TepRunStr(form_));
    place("buttongcontrol", new TButtonGControl(form_));
    place("buttongtcontrol", new TButtonGTControl(form_));
    place("buttoncontrol", new TButtonCControl(form_));
  }

  // ---- sliders and lists ---------------------------------------------------

  void Sliders() {
    auto* h = new TepBMPSlider(form_);
    h->SetBounds(20, 140, 200, 48);
    // Slots 0 and 1 hold the horizontal thumb (16 x 24, two states) and ruler. Slots 2 and 3 hold
    // the vertical ones (24 x 16 thumb, upright ruler).
    h->SetImage(0, controlart::Thumb(16, 24, 2).get());
    h->SetImage(1, controlart::Ruler(40, 8, true).get());
    h->SetImage(2, controlart::Thumb(24, 16, 2).get());
    h->SetImage(3, controlart::Ruler(40, 8, false).get());
    h->SetTransparent(true);
    h->SetParent(panel_);
    for (int v : {0, 50, 100}) {
      h->SetValue(v);
      Capture("slider-horizontal-" + std::to_string(v), h);
    }
    h->Thumb()->SetDown(true);
    Capture("slider-thumb-down", h);
    h->Thumb()->SetDown(false);
    // The state count and a one-state thumb image are changed together, so the image width matches
    // the count.
    h->SetNumThumbStates(1);
    h->SetImage(0, controlart::Thumb(16, 24, 1).get());
    Capture("slider-one-state", h);
    // Dropping soShowPoints gives the tick-free shot. Adding it back with focus gives the dotted
    // and framed focus shots.
    h->SetOptions(SliderOption(soShowFocus) | SliderOption(soSmooth));
    Capture("slider-no-ticks", h);
    h->SetOptions(SliderOption(soShowFocus) | SliderOption(soShowPoints) | SliderOption(soSmooth));
    h->SetFocus();
    Capture("slider-focus-dotted", h);
    h->SetUseFocusFrame(true);
    Capture("slider-focus-framed", h);
    h->SetUseFocusFrame(false);

    auto* v = new TepBMPSlider(form_);
    v->SetBounds(240, 140, 56, 160);
    // The vertical slider is given only the slots 2 and 3 pictures.
    v->SetImage(2, controlart::Thumb(24, 16, 2).get());
    v->SetImage(3, controlart::Ruler(40, 8, false).get());
    v->SetOrientation(soVertical);
    v->SetTransparent(true);
    v->SetParent(panel_);
    for (int value : {0, 50, 100}) {
      v->SetValue(value);
      Capture("slider-vertical-" + std::to_string(value), v);
    }
    v->SetVisible(false);

    // The audio screen's slider: 337 x 40, a 40 x 15 thumb of one state, no
    // ruler picture, 0 to 100 in steps of 5.
    auto* audio = new TepBMPSlider(form_);
    audio->SetBounds(20, 320, 337, 40);
    audio->SetNumThumbStates(1);
    audio->SetImage(0, controlart::Thumb(40, 15, 1).get());
    audio->SetIncrement(5);
    audio->SetParent(panel_);
    audio->SetValue(50);
    Capture("slider-audio-50", audio);
    audio->SetVisible(false);

    // The hit map reads the thumb's window shape through WindowFromPoint, so it follows the pump
    // that applies the transparency.
    h->SetThumbTransparent(true);
    TSliderThumb* thumb = h->Thumb();
    Pump();
    HitMap("slider-thumb", thumb, [thumb](int x, int y) {
      return WindowFromPoint(thumb->ClientToScreen({x, y})) == thumb->Handle();
    });
    SliderScript(h);
    h->SetVisible(false);
  }

  // Keys, a drag of the thumb and a held press on the ruler, each step
  // printing the values it went through.
  void SliderScript(TepBMPSlider* s) {
    // A step of 10 from value 0 makes each logged value show how far a key or a drag moved it.
    s->SetIncrement(10);
    s->SetValue(0);
    s->SetFocus();
    s->OnChange = [](TObject* sender) {
      events.push_back("value " + std::to_string(static_cast<TepBMPSlider*>(sender)->Value()));
    };
    const std::vector<std::function<void()>> keys = {
        [] { InjectKeyPress(VK_RIGHT); }, [] { InjectKeyPress(VK_RIGHT); }, [] { InjectKeyPress(VK_END); },
        [] { InjectKeyPress(VK_LEFT); },  [] { InjectKeyPress(VK_HOME); },
    };
    int step = 0;
    for (const auto& k : keys) Step("slider", ++step, k);
    // Recomputed at each use because the thumb moves. (8, 12) is the middle of the 16 x 24 thumb.
    auto grip = [s] { return s->Thumb()->ClientToScreen({8, 12}); };
    Step("slider", ++step, [&] { InjectDrag(grip(), {grip().X + 60, grip().Y}, 3); });
    // The -200 drag overshoots the ruler's left end.
    Step("slider", ++step, [&] { InjectDrag(grip(), {grip().X - 200, grip().Y}, 2); });
    // Held beside the thumb: a jump at once and one every 400 ms.
    TDrivenClockScope driven;
    // Pressed at x 150 of the ruler, beside the thumb rather than on it.
    const TPoint held = s->ClientToScreen({150, 12});
    Step("slider", ++step, [&] {
      InjectMouseButton(TPointerButton::Left, true, held);
      const uint64_t start = NowMs();
      while (NowMs() - start < 1200) MainLoop().HandleMessage();
      InjectMouseButton(TPointerButton::Left, false, held);
    });
    // Detached, so value changes after the script are not logged.
    s->OnChange = nullptr;
  }

  void ListBoxes() {
    auto* list = new TepListBox(form_);
    list->SetBounds(320, 140, 200, 100);
    list->SetColor(TColor(RGB(16, 24, 48)));
    list->Font()->SetColor(clWhite);
    list->SetSelectColor(TColor(RGB(250, 200, 60)));
    list->SetSelectTextColor(clBlack);
    list->SetUseFocusFrame(false);
    for (const char* name : {"Software synthesizer", "USB MIDI port 1", "USB MIDI port 2", "Wavetable"})
      list->Items()->Add(name);
    list->SetParent(panel_);
    // Item 1 is selected and the list is focused, so the select colours and the focus frame
    // setting take effect in the shots.
    list->SetItemIndex(1);
    list->SetFocus();
    Capture("listbox-audio", list);
    list->SetUseFocusFrame(true);
    list->SetItemWallPaper(controlart::RowTile(TColor(RGB(40, 60, 90))).get());
    list->SetSelectItemWallPaper(controlart::RowTile(TColor(RGB(200, 160, 40))).get());
    list->SetTransparentSelect(false);
    Capture("listbox-wallpaper", list);
    list->SetGlyph(controlart::Diamond(TColor(RGB(120, 200, 255))).get());
    list->SetSelectGlyph(controlart::Diamond(clRed).get());
    Capture("listbox-glyphs", list);
    auto* images = new TImageList(form_);
    images->SetWidth(10);
    images->SetHeight(10);
    // Two 10 x 10 diamonds added with kKey as the mask colour, for the image-list shot.
    for (TColor c : {clLime, clAqua}) images->AddMasked(controlart::Diamond(c).get(), skinart::kKey);
    list->SetImageList(images);
    Capture("listbox-imagelist", list);
    list->SetVisible(false);
  }

  void ComboBoxes() {
    auto* combo = new TepComboBox(form_);
    combo->SetBounds(20, 20, 180, 22);
    combo->SetColor(TColor(RGB(16, 24, 48)));
    combo->Font()->SetColor(clWhite);
    combo->SetSelectColor(TColor(RGB(250, 200, 60)));
    combo->SetSelectTextColor(clBlack);
    combo->SetItemHeight(18);
    combo->SetGlyph(controlart::Diamond(TColor(RGB(120, 200, 255))).get());
    combo->SetSelectGlyph(controlart::Diamond(clRed).get());
    for (const char* name : {"Small", "Medium", "Large", "Huge"}) combo->Items()->Add(name);
    combo->SetItemIndex(1);
    combo->SetParent(panel_);
    Capture("combobox-closed", combo);
    combo->SetFocus();
    Capture("combobox-focused", combo);
    // The list is dropped down and pumped, so its window is on screen before the wider capture.
    combo->SetDroppedDown(true);
    Pump();
    // The open list stands below the box: the picture takes both.
    TRect both = combo->BoundsRect();
    // Four items of 18 pixels plus 2 below the box. A 22-pixel box gives a 96-pixel-tall area.
    both.Bottom += 4 * 18 + 2;
    auto* area = new TepImagePanel(form_);
    area->SetBoundsRect(both);
    // The area panel is never parented, so Capture reads its bounds as screen coordinates. Those
    // equal the combo box's bounds because the form and the panel both sit at screen (0, 0).
    // Capture reads the desktop, so the picture shows the open list.
    Capture("combobox-open", area);
    delete area;
    combo->SetDroppedDown(false);
    combo->SetVisible(false);
  }

  void GroupBoxes() {
    auto* group = new TepGroupBox(form_);
    group->SetBounds(20, 20, 185, 105);
    group->SetCaption("Devices");
    group->SetInnerColor(clWhite);
    group->SetOuterColor(TColor(RGB(60, 60, 80)));
    group->SetParent(panel_);
    Capture("groupbox-plain", group);
    group->SetWallpaper(wallpaper_);
    Capture("groupbox-wallpaper", group);
    group->SetVisible(false);
  }

  void OpenBoxes() {
    auto* box = new TepOpenBox(form_);
    box->SetBounds(20, 20, 140, 100);
    // The open height equals the box's height of 100, so the box starts open.
    box->SetOpenHeight(100);
    box->SetGlyph(controlart::Diamond(TColor(RGB(60, 120, 220))).get());
    box->SetParent(panel_);
    Capture("openbox-open", box);
    InjectMouseMove(At(box, 10, 10));
    Capture("openbox-open-hovered", box);
    // The handlers log the box height at the moment each one runs, showing the height on closing
    // and on opening.
    box->OnCloseBox = [box](TObject*) { events.push_back("close height " + std::to_string(box->Height())); };
    box->OnOpenBox = [box](TObject*) { events.push_back("open height " + std::to_string(box->Height())); };
    Step("openbox", 1, [&] { InjectClick(At(box, 10, 10)); });
    // Moves away before the closed shot, so it shows no hover.
    InjectMouseMove({600, 380});
    Capture("openbox-closed", box);
    Step("openbox", 2, [&] { InjectClick(At(box, 10, 10)); });
    box->SetEnabled(false);
    Capture("openbox-disabled", box);
    box->SetVisible(false);
  }

  void Labels() {
    auto* plain = new TepLabel(form_);
    plain->SetBounds(20, 20, 120, 24);
    plain->Font()->SetSize(12);
    plain->SetCaption("Larkspur");
    plain->SetParent(panel_);
    Capture("label-3d", plain);
    plain->SetColor(TColor(RGB(40, 40, 120)));
    plain->SetTransparent(true);
    // The settings accumulate: the tint shot keeps the colour, and the gradient shot adds a
    // gradient to both.
    plain->SetMiddleTransparent(true);
    Capture("label-tint", plain);
    plain->SetGradEffect(true);
    plain->SetGradColor(clYellow);
    Capture("label-gradient", plain);
    plain->SetVisible(false);

    auto* text = new TepTextLabel(form_);
    text->SetBounds(160, 20, 120, 60);
    text->Lines()->Add("Sing along with the words as they light up");
    text->SetText3D(true);
    text->SetTextInnerColor(clWhite);
    text->SetTextOuterColor(clGray);
    text->SetParent(panel_);
    Capture("label-text-3d", text);
    text->SetVisible(false);

    auto* bit = new TepBitLabel(form_);
    bit->SetBounds(300, 20, 140, 40);
    bit->Font()->SetSize(20);
    bit->Font()->SetStyle({fsBold});
    bit->SetCaption("Score");
    bit->SetWallpaper(skinart::Checkers(32, 32).get());
    bit->Set3DText(true);
    bit->SetParent(panel_);
    Capture("label-bit", bit);
    bit->SetVisible(false);

    auto* shadow = new TepShadowLabel(form_);
    shadow->SetBounds(20, 80, 120, 30);
    shadow->Font()->SetSize(14);
    shadow->SetCaption("Shadow");
    shadow->SetShadowOffset(4);
    shadow->SetParent(panel_);
    Capture("label-shadow", shadow);
    shadow->SetBlurShadow(true);
    Capture("label-shadow-blurred", shadow);
    shadow->SetVisible(false);

    auto* wave = new TepWaveLabel(form_);
    wave->SetBounds(160, 100, 120, 30);
    wave->Font()->SetSize(14);
    wave->SetCaption("Wavy words");
    wave->SetTextY(6);
    wave->SetParent(panel_);
    Capture("label-wave-straight", wave);
    wave->SetXDiv(6);
    wave->SetYDiv(8);
    wave->SetRatioVal(3);
    Capture("label-wave", wave);
    wave->SetVisible(false);
  }

  void BevelsAndImages() {
    auto* bevel = new TepBevel(form_);
    bevel->SetBounds(20, 20, 60, 40);
    bevel->SetParent(panel_);
    // Six shapes in two styles each give 12 captures named bevel-<shape>-<style>.
    const std::pair<const char*, TepBevelShape> shapes[] = {{"box", bsBox},         {"frame", bsFrame},
                                                            {"topline", bsTopLine}, {"bottomline", bsBottomLine},
                                                            {"leftline", bsLeftLine}, {"rightline", bsRightLine}};
    for (auto [name, shape] : shapes) {
      bevel->SetShape(shape);
      for (auto [styleName, style] : {std::pair{"lowered", bsLowered}, std::pair{"raised", bsRaised}}) {
        bevel->SetStyle(style);
        Capture(std::string("bevel-") + name + "-" + styleName, bevel);
      }
    }
    bevel->SetVisible(false);
    auto* image = new TepImage(form_);
    // 96 x 64 is twice the 48 x 32 glyph, so plain, stretched and tiled drawing look different.
    image->SetBounds(100, 20, 96, 64);
    image->SetGlyph(skinart::ButtonGlyph(TColor(RGB(90, 170, 90))).get());
    image->SetParent(panel_);
    Capture("image-plain", image);
    image->SetGlyphTransparent(true);
    Capture("image-transparent", image);
    image->SetStretch(true);
    Capture("image-stretched-transparent", image);
    image->SetGlyphTransparent(false);
    Capture("image-stretched", image);
    // Tiling is turned on with stretch still set and transparency off.
    image->SetWallStyle(true);
    Capture("image-tiled", image);
    image->SetVisible(false);
  }

  void RoundControls() {
    auto* reg = new TepRegulator(form_);
    reg->SetBounds(20, 20, 30, 150);
    reg->SetColor(TColor(RGB(70, 80, 110)));
    reg->SetParent(panel_);
    for (int v : {0, 75, 100}) {
      reg->SetValue(v);
      Capture("regulator-" + std::to_string(v), reg);
    }
    // Set back to 50 and pumped, so the knob hit map is taken with the knob at that value.
    reg->SetValue(50);
    Pump();
    HitMap("regulator-knob", reg, [reg](int x, int y) { return reg->OnKnob(x, y); });
    auto* sw = new TepSwitch(form_);
    sw->SetBounds(80, 20, 35, 70);
    sw->SetParent(panel_);
    Capture("switch-round-off", sw);
    sw->SetState(TepSwitch::sOn);
    Capture("switch-round-on", sw);
    HitMap("switch-round", sw, [sw](int x, int y) {
      // A pixel counts only if it is on the switch's window and OnBody also accepts it.
      return WindowFromPoint(sw->ClientToScreen({x, y})) == sw->Handle() && sw->OnBody(x, y);
    });
    reg->SetVisible(false);
    sw->SetVisible(false);
  }

  void Shapes() {
    auto* shape = new TepRegionGraphicControl(form_);
    shape->SetLeft(20);
    shape->SetTop(20);
    shape->SetColor(TColor(RGB(200, 80, 60)));
    auto mask = std::make_unique<TBitmap>();
    mask->SetSize(40, 30);
    mask->Canvas()->Brush()->SetColor(clWhite);
    mask->Canvas()->FillRect({0, 0, 40, 30});
    mask->Canvas()->Brush()->SetColor(clBlack);
    mask->Canvas()->Ellipse(0, 0, 40, 30);
    // The mask is white with a black 40 x 30 ellipse and a black bar over x 15 to 24 at full
    // height. The same mask shapes the speed buttons later.
    mask->Canvas()->FillRect({15, 0, 25, 30});
    shape->SetParent(panel_);
    shape->SetMask(mask.get());
    Capture("shape-filled", shape);
    HitMap("shape", shape, [shape](int x, int y) { return shape->InShape(x, y); });
    shape->SetVisible(false);
    // Passes the raw pointer; the unique_ptr keeps the mask alive until this call returns.
    ShapedSpeedButtons(mask.get());
  }

  void Splitters() {
    auto* holder = new TepImagePanel(form_);
    holder->SetBounds(20, 20, 200, 80);
    holder->SetBevelOuter(bvNone);
    holder->SetParent(panel_);
    auto* left = new TepImagePanel(form_);
    left->SetBounds(0, 0, 80, 80);
    left->SetBevelOuter(bvNone);
    left->SetColor(TColor(RGB(90, 120, 160)));
    left->SetAlign(alLeft);
    // The 80-pixel panel is aligned left in the 200 x 80 holder, with the 5-pixel splitter just
    // right of it at x 80.
    left->SetParent(holder);
    auto* splitter = new TepSplitter(form_);
    splitter->SetLeft(80);
    splitter->SetWidth(5);
    splitter->SetParent(holder);
    Capture("splitter-beveled", splitter);
    splitter->SetUseGlyph(true);
    splitter->SetSplitterGlyph(controlart::RowTile(TColor(RGB(200, 160, 40))).get());
    Capture("splitter-glyph", splitter);
    // Logs the left panel's width after each drag, showing how far the splitter resized it.
    splitter->OnMoved = [left](TObject*) { events.push_back("moved width " + std::to_string(left->Width())); };
    const TPoint grip = splitter->ClientToScreen({2, 40});
    Step("splitter", 1, [&] { InjectDrag(grip, {grip.X + 30, grip.Y}, 3); });
    // The grip point is taken again after the first drag moves the splitter. The second drag
    // pushes 200 pixels left, past the holder's edge.
    const TPoint again = splitter->ClientToScreen({2, 40});
    Step("splitter", 2, [&] { InjectDrag(again, {again.X - 200, again.Y}, 3); });
    holder->SetVisible(false);
  }

  void ShapedSpeedButtons(TBitmap* mask) {
    std::vector<TepRegionSpeedButton*> buttons;
    for (int i = 0; i < 2; ++i) {
      auto* b = new TepRegionSpeedButton(form_);
      b->SetParent(panel_);
      // Both buttons share the mask and group index 1. They sit 60 pixels apart, and each click
      // logs whether that button is down.
      b->SetMask(mask);
      b->SetLeft(20 + 60 * i);
      b->SetTop(80);
      b->SetGlyph(controlart::Diamond(TColor(RGB(60, 120, 220))).get());
      b->SetGroupIndex(1);
      const std::string name = "speed" + std::to_string(i + 1);
      b->OnClick = [b, name](TObject*) { events.push_back(name + (b->Down() ? " down" : " up")); };
      buttons.push_back(b);
    }
    TepRegionSpeedButton* b = buttons[0];
    InjectMouseMove({600, 380});
    Capture("speedbutton-up", b);
    // (20, 15) is the mask's centre, inside the ellipse and the bar.
    InjectMouseButton(TPointerButton::Left, true, At(b, 20, 15));
    Capture("speedbutton-pressed", b);
    InjectMouseButton(TPointerButton::Left, false, At(b, 20, 15));
    InjectMouseMove({600, 380});
    Capture("speedbutton-held-down", b);
    // AllowAllUp is needed for SetDown(false) to release the held button. It is turned off again
    // before the click script.
    b->SetAllowAllUp(true);
    b->SetDown(false);
    b->SetFlat(true);
    InjectMouseMove(At(b, 20, 15));
    Capture("speedbutton-flat-hovered", b);
    InjectMouseMove({600, 380});
    b->SetFlat(false);
    b->SetEnabled(false);
    Capture("speedbutton-disabled", b);
    b->SetEnabled(true);
    // Asks the button's own hit test, passing x and y packed into the lparam.
    HitMap("speedbutton", b, [b](int x, int y) { return b->Perform(CM_HITTEST, 0, MAKELPARAM(x, y)) != 0; });
    b->SetAllowAllUp(false);
    Step("speedbutton", 1, [&] { InjectClick(At(buttons[0], 20, 15)); });
    Step("speedbutton", 2, [&] { InjectClick(At(buttons[1], 20, 15)); });
    Step("speedbutton", 3, [&] { InjectClick(At(buttons[1], 20, 15)); });
    // (1, 1) is white in the mask, outside both the ellipse and the bar.
    Step("speedbutton", 4, [&] { InjectClick(At(buttons[0], 1, 1)); });
    for (auto* button : buttons) button->SetVisible(false);
  }

  // ---- the sheet -----------------------------------------------------------

  void WriteSheet() {
    // Each cell is as wide as the widest picture, at least 150, plus the gap. It is as tall as the
    // tallest picture plus a 16-pixel label line and the gap.
    constexpr int kColumns = 6, kLabel = 16, kGap = 8;
    int cellW = 0, cellH = 0;
    for (const TShot& s : shots_) {
      cellW = std::max(cellW, s.picture->Width());
      cellH = std::max(cellH, s.picture->Height());
    }
    cellW = std::max(cellW, 150) + kGap;
    cellH += kLabel + kGap;
    // Rows round up: 13 shots make (13 + 5) / 6 = 3 rows.
    const int rows = (int(shots_.size()) + kColumns - 1) / kColumns;
    TBitmap sheet;
    // The max with 1 keeps the sheet at least 1 pixel high when there are no shots and rows is 0.
    sheet.SetSize(std::max(1, kColumns * cellW), std::max(1, rows * cellH));
    TCanvas* c = sheet.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect({0, 0, sheet.Width(), sheet.Height()});
    for (size_t i = 0; i < shots_.size(); ++i) {
      const int x = int(i % kColumns) * cellW + kGap / 2, y = int(i / kColumns) * cellH + kGap / 2;
      c->Draw(x, y, shots_[i].picture.get());
      // A clear brush keeps the label text from painting a background box.
      c->Brush()->SetStyle(bsClear);
      c->Font()->SetColor(clBlack);
      // The label sits at the same offset in every cell, just below the tallest picture.
      c->TextOut(x, y + cellH - kLabel - kGap, shots_[i].name);
    }
    SavePngFile(sheet, outDir_ + "/sheet.png");
    std::printf("png sheet.png %dx%d\n", sheet.Width(), sheet.Height());
  }

  std::string outDir_;
  std::set<std::string> only_;
  std::vector<TShot> shots_;
  TForm* form_ = nullptr;
  TepImagePanel* panel_ = nullptr;
  TepBitmap* wallpaper_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: skinctl_render OUTDIR [--only NAME,...]\n");
    return 2;
  }
  std::set<std::string> only;
  // Arguments after OUTDIR are read in pairs. Each must be "--only" followed by a comma-separated
  // list. Repeated pairs add to the same set.
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) != "--only") {
      std::fprintf(stderr, "skinctl_render: unknown option %s\n", argv[i]);
      return 2;
    }
    std::stringstream names(argv[i + 1]);
    for (std::string name; std::getline(names, name, ',');) only.insert(name);
  }
  std::error_code error;
  // The error_code overload reports failure in `error` instead of throwing, and an existing
  // directory is accepted.
  std::filesystem::create_directories(argv[1], error);
  // These are set before Application->Initialize, so the application starts on a headless single
  // 1024 x 768 desktop.
  setenv("LARKSPUR_HEADLESS", "1", 1);
  setenv("LARKSPUR_MONITORS", "1024x768", 1);
  try {
    SetSoundRecorder();
    Application->Initialize();
    TRenderer(argv[1], only).Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skinctl_render: %s\n", e.what());
    return 1;
  }
  return 0;
}
