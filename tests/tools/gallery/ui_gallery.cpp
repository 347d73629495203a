// Shows the control gallery: on the X11 presenter when there is a display,
// headless (driven by LARKSPUR_INPUT_SCRIPT) otherwise. When the form closes
// it prints one line of what the user did, for scripted runs to check.
#include <cstdio>
#include <exception>

#include "platform/ui/Forms.h"
#include "tests/tools/gallery/GalleryForm.h"

int main() {
  TGalleryForm* gallery = nullptr;
  try {
    Application->Initialize();
    Application->CreateForm(gallery);
    Application->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ui_gallery: %s\n", e.what());
    return 1;
  }
  std::printf("ui_gallery: %s\n", gallery->Summary().c_str());
  return 0;
}
