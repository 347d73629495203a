// LKSNetImport: fetches the sample songs and adds them to the catalogue.
#include <exception>

#include "importtool/ImportToolForm.h"

TfrmVrtImportTool* frmVrtImportTool = nullptr;

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  // The arguments go to the core once it keeps them; the tool itself reads none.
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
