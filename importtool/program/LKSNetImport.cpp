// LKSNetImport: fetches the sample songs and adds them to the catalogue.
#include <exception>

#include "importtool/ImportToolForm.h"
#include "platform/core/Files.h"
#include "platform/core/TerminationSignals.h"

TfrmVrtImportTool* frmVrtImportTool = nullptr;

int main(int argc, char** argv) {
  // Before any thread starts, so SIGTERM, SIGINT and SIGHUP close the window
  // the way a user does, through the main loop.
  SetUpProgramSignals();
  // Every program hands its arguments to the core; the tool itself reads none.
  SetProgramArguments(argc, argv);
  try {
    Application->Initialize();
    Application->SetTitle("Larkspur Import Tool");
    Application->CreateForm(frmVrtImportTool);
    Application->Run();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  return 0;
}
