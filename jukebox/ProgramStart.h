// The program's start: what Larkspur does between loading its main window
// and the window's first timer tick, one step after the other:
//
//   program folder       becomes the current folder; its data/tmp is made
//                        when missing
//   working parts        the skin pack (unpacking into data/tmp); the random
//                        generator seeded from the clock
//   language library     the localiser binds the library beside the program
//   monitor chooser      with several monitors the display set-up asks which
//                        one, in the language in use
//   settings             Larkspur.ini is read
//   language             the saved language is applied and its code kept;
//                        every font of the main window takes the charset
//   splash               shown for its time, unless the developer switch is on
//   skin                 the saved one, else another that opens (StartSkin.h)
//   catalogue            data/jukebox.dat opened (made when missing) and held
//                        until the close; the MIDI output player made
//   lists                the main window in its skin, on the PLAY LIST
//   display              800 x 600 on the chosen monitor, unless the
//                        developer switch is on or another copy runs
//   timer                the main window's timer starts; its third tick ends
//                        the start (MainWindow.cpp)
//
// Only a failure of the outside world stops the start: the platform's error
// of a step (a catalogue another program holds, as when a second copy
// starts) is thrown on, and no later step runs. The rest is not a failure:
// without the language library the texts stay English, a skin that cannot
// be used gives way to another, a missing settings file gives the defaults.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/GraphicsObjects.h"

class TOrlMultilang;
struct TMainWindowState;

// What the start asks of the main window, the one window there is while it
// runs, and of the screens it shows on its way. The main window is one
// (MainWindow.h); a test stands in with a recorder.
class TStartWindow {
 public:
  virtual ~TStartWindow() = default;

  // What the window holds: the start fills in its settings, language code,
  // skin pack, skin notice, catalogue and player; loading the window told
  // whether another copy of the program runs.
  virtual TMainWindowState& State() = 0;
  // The window's localiser, which the start binds to the language library.
  virtual TOrlMultilang& Localizer() = 0;
  // Every font of the window takes the charset.
  virtual void TakeCharset(TFontCharset charset) = 0;
  // The splash, shown modally for its time.
  virtual void ShowSplash() = 0;
  // The window in its skin, its lists built, on the PLAY LIST's first page.
  virtual void ShowStartLists() = 0;
  // The chosen monitor switched to 800 x 600, every screen placed on it.
  virtual void SwitchDisplay() = 0;
  virtual void StartTimer() = 0;
};

// The steps above on one window, run in their order; each may be run alone,
// for a test to look at what it leaves behind.
class TProgramStart {
 public:
  explicit TProgramStart(TStartWindow& window);

  // The names of the steps, in their order.
  static std::vector<std::string> StepNames();
  // Runs the next step; false when none was left.
  bool RunNextStep();
  void Run();

 private:
  struct TStep;
  static const std::vector<TStep>& Steps();

  void PrepareProgramFolder();
  void MakeWorkingParts();
  void BindLanguageLibrary();
  void SetUpMonitorChooser();
  void ReadSettings();
  void TakeLanguageAndCharset();
  void ShowSplash();
  void OpenStartSkin();
  void OpenCatalogue();
  void ShowLists();
  void SetUpDisplay();
  void StartTimer();

  TStartWindow& window_;
  TMainWindowState& state_;
  // The folder the skin pack unpacks into.
  std::string temporary_;
  size_t next_ = 0;
};

// The whole start on the window.
void RunProgramStart(TStartWindow& window);
