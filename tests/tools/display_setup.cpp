// Starts as the program does on its monitors, to drive the start-up headless
// with LARKSPUR_MONITORS and an input script (or by hand on a display):
// opens a skin of a program folder, sets up the display (asking with the
// skinned monitor chooser when more than one monitor can show 800 x 600 at
// 32 bits), places two 800 x 600 screens, shows the first until it is
// closed, then restores the display. With --message the skinned message box
// asks a question once the screen is up.
//
//   display_setup PROGRAM_FOLDER SKIN [--message]
//
// Prints, one a line: "chosen <device> <left> <top> <placed 0/1>", a
// "mode <device name> <width>x<height>x<bits>" line per device after the
// set-up, "screen <name> <left> <top> <width> <height>" per screen, the
// answer "message <1|2>" with --message, and after the restore a
// "restored <device name> <mode>" line per device.
#include <cstdio>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/TerminationSignals.h"
#include "platform/display/DisplaySettings.h"
#include "platform/ui/Forms.h"
#include "services/DisplaySetUp.h"
#include "services/MessageBox.h"
#include "services/MonitorSelector.h"
#include "services/SkinPack.h"

namespace {

TSkinPack* gPack = nullptr;

// A screen of the program: borderless, 800 x 600, placed when it is made.
class TfrmScreen : public TForm {
  LARKSPUR_CLASS(TfrmScreen, TForm)

 public:
  explicit TfrmScreen(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsNone);
    SetColor(clNavy);
    PlaceForm(this, 800, 600);
  }
};

// The main screen sets up the display at the end of its construction, so
// that the screens made after it are placed on the chosen monitor.
class TfrmStartScreen : public TfrmScreen {
  LARKSPUR_CLASS(TfrmStartScreen, TfrmScreen)

 public:
  explicit TfrmStartScreen(TComponent* owner) : TfrmScreen(owner) {
    int device = 0, left = 0, top = 0;
    const bool notPlaced = SetUpDisplay(gPack, DEFAULT_CHARSET, device, left, top);
    std::printf("chosen %d %d %d %d\n", device, left, top, notPlaced ? 0 : 1);
    PlaceForm(this, 800, 600);
  }
};

void PrintModes(const char* label) {
  DISPLAY_DEVICEA device;
  for (DWORD n = 0; EnumDisplayDevicesA(nullptr, n, &device, 0); ++n) {
    DEVMODEA mode;
    if (!EnumDisplaySettingsExA(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode, 0)) continue;
    std::printf("%s %s %dx%dx%d\n", label, device.DeviceName, int(mode.dmPelsWidth), int(mode.dmPelsHeight),
                int(mode.dmBitsPerPel));
  }
}

void PrintScreen(TCustomForm* screen) {
  const TRect r = screen->BoundsRect();
  std::printf("screen %s %d %d %d %d\n", screen->ClassName().c_str(), r.Left, r.Top, r.Width(), r.Height());
}

void AskOnceUp(TfrmMessage* box) {
  MainLoop().Post([box] {
    const int answer = ShowMessageBox(box, "Attention !", "Sing another song?", true, false);
    std::printf("message %d\n", answer);
    std::fflush(stdout);
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread starts: the termination signals close the windows
  // through the main loop.
  BlockTerminationSignals();
  if (argc < 3) {
    std::fprintf(stderr, "usage: display_setup PROGRAM_FOLDER SKIN [--message]\n");
    return 2;
  }
  const bool message = argc > 3 && std::string(argv[3]) == "--message";
  try {
    SetProgramPathOverride(std::string(argv[1]) + "/Larkspur");
    TSkinPack pack(GetProgramFolder() + "data/tmp");
    if (!pack.Open(argv[2], false)) {
      std::fprintf(stderr, "display_setup: no skin %s in %s\n", argv[2], argv[1]);
      return 1;
    }
    gPack = &pack;
    SetMonitorChooser(MonitorSelectorChooser());
    Application->Initialize();
    TfrmStartScreen* start = nullptr;
    Application->CreateForm(start);
    PrintModes("mode");
    TfrmScreen* second = nullptr;
    Application->CreateForm(second);
    PrintScreen(start);
    PrintScreen(second);
    if (message) {
      auto* box = new TfrmMessage(Application);
      ApplyMessageSkin(box, &pack, DEFAULT_CHARSET, true);
      AskOnceUp(box);
    }
    std::fflush(stdout);
    Application->Run();
    RestoreDisplay();
    PrintModes("restored");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "display_setup: %s\n", e.what());
    return 1;
  }
  return 0;
}
