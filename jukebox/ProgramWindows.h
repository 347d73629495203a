// The program's windows that live from the start to the end of the run,
// made by the program's start in a fixed order, and what the main window
// does to all of them at once.
#pragma once

#include "platform/gfx/GraphicsObjects.h"

class TSkinPack;

// Makes the main window (frmMain), owned by the application, and runs the
// program's start on it (ProgramStart.h); it is then the main form. A start
// that fails throws on, with frmMain left nullptr.
void CreateMainWindow();

// Makes the program's windows, owned by the application, in their order:
// the main window with the start (CreateMainWindow), the high-score dialog,
// the message box, the import wizard, the settings screen, the
// import-source chooser, the singing screen and the audio-device screen.
void CreateProgramWindows();

// Once the start is over: the import wizard, the message box, the
// high-score dialog and the settings screen take the pack, their fonts the
// charset. A window whose skin step fails keeps what it got and marks the
// pack damaged; the others are still skinned. Without a skin (the pack
// closed) every button of every window gets a plain face.
void SkinScreensAtStart(TSkinPack* pack, TFontCharset charset);
// After the settings screen changed the skin: the import wizard, the message
// box and the high-score dialog take the new pack; character sets stay. A
// failing step is passed over as at start.
void ReskinScreens(TSkinPack* pack, TFontCharset charset);

// Frees the application's windows, the last made first, while everything
// they use at their end (the display's saved mode among it) is still there.
void FreeProgramWindows();
