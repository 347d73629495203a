// The program's windows that live from the start to the end of the run,
// made by the program's start in a fixed order, and what the main window
// does to all of them at once.
#pragma once

#include "platform/gfx/GraphicsObjects.h"

class TSkinPack;

// Skins every screen the program's start made besides the main window with
// the pack; with applyCharset their fonts first get the charset.
void SkinProgramScreens(TSkinPack* pack, TFontCharset charset, bool applyCharset);

// Frees the application's windows, the last made first, while everything
// they use at their end (the display's saved mode among it) is still there.
void FreeProgramWindows();
