// What the main window works with besides its controls: the settings as they
// stand while the program runs, the skin pack, the catalogue and the player
// it hands to the other screens, and what its start and its skin decided.
// The window owns one; the other screens are given parts of it, and a caller
// that wants to know what the window holds reads it here.
#pragma once

#include <memory>
#include <string>

#include "engine/catalogue/EntryCollection.h"
#include "engine/playback/MidiOutPlayer.h"
#include "jukebox/DesignedColours.h"
#include "jukebox/JukeBoxConfig.h"
#include "jukebox/MainWindowSettings.h"
#include "platform/gfx/GraphicsObjects.h"
#include "services/SkinPack.h"

struct TMainWindowState {
  // Read at the start; the settings screen changes the devices and the
  // click sounds, the list editor the custom list names, and the close
  // writes the kept values back.
  TMainWindowSettings settings;
  // The code of the language in use ("" without a language library).
  std::string languageCode;
  // Another copy of the program was running when this one started.
  bool secondInstance = false;
  // The start changed the display, so the close restores it.
  bool displaySwitched = false;
  // Why the saved skin is not the one shown (StartSkin.h), told once at the
  // end of the start; "" when there is nothing to tell.
  std::string skinNotice;

  std::unique_ptr<TSkinPack> skinPack;
  std::unique_ptr<UMidiEntryCollection> catalogue;
  std::unique_ptr<TMidiOutPlayer> outPlayer;
  CJukeBoxConfig thresholds;

  // The filter box at rest and while the typed text settles, and the song
  // rows' font: as designed until the skin gives its own.
  TColor filterColorOff = kMainFilterRestColour;
  TColor filterColorOn = kFilterSettlingColour;
  std::unique_ptr<TFont> titleFont;

  // The address with the current language's code as its "lang" value.
  std::string PageWithLanguage(const std::string& address) const;
};
