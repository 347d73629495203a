// Larkspur: the karaoke jukebox. Makes the program's windows in their
// order, the main window first with the program's start on it
// (jukebox/ProgramStart.h), and runs them until the main window closes.
#include <exception>

#include "jukebox/ProgramWindows.h"
#include "platform/core/Files.h"
#include "platform/core/TerminationSignals.h"
#include "platform/ui/Forms.h"

int main(int argc, char** argv) {
  SetProgramArguments(argc, argv);
  // Before any library starts a thread: the ending signals then reach the
  // program's loop only, which closes the windows as the user would.
  SetUpProgramSignals();
  try {
    Application->Initialize();
    Application->SetTitle("Larkspur");
    CreateProgramWindows();
    Application->Run();
    FreeProgramWindows();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  return 0;
}
