// Larkspur: the karaoke jukebox. Makes the program's windows in their
// order, the main window first (its construction does the start-up work),
// and runs them until the main window closes.
#include <exception>

#include "jukebox/ProgramWindows.h"
#include "platform/core/Files.h"
#include "platform/ui/Forms.h"

int main(int argc, char** argv) {
  SetProgramArguments(argc, argv);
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
