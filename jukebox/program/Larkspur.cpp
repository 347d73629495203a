// Larkspur: the karaoke jukebox. Makes the program's windows in their
// order, the main window first (its construction does the start-up work),
// and runs them until the main window closes.
#include <exception>

#include "jukebox/MainWindow.h"
#include "jukebox/ProgramWindows.h"
#include "platform/core/Files.h"
#include "platform/ui/Forms.h"
#include "services/MessageBox.h"
#include "singing/HiScoreDialog.h"
#include "singing/SingingScreen.h"

int main(int argc, char** argv) {
  SetProgramArguments(argc, argv);
  try {
    Application->Initialize();
    Application->SetTitle("Larkspur");
    Application->CreateForm(frmMain);
    Application->CreateForm(frmHiScore);
    Application->CreateForm(frmMessage);
    Application->CreateForm(frmMidiLab);
    Application->Run();
    FreeProgramWindows();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  return 0;
}
