/*
 * Takes one jukebox entry through the singing screen. It finds the first location of the song that
 * exists as a file and picks a title, falling back to the file's cleaned display name. When asked,
 * it adds a line of the lyric and melody choices, configures the screen, starts the song and ends
 * the session. A missing file or a missing entry stops everything after an optional message,
 * before the screen is touched.
 */
#include "singing/PlayerLauncher.h"

#include <cstdio>
#include <string>

#include "engine/catalogue/MemoryEntry.h"
#include "platform/core/Files.h"
#include "services/MessageBox.h"
#include "services/TextSource.h"
#include "singing/SingingScreen.h"

namespace {

// The first location that exists as a file; "" when none does. The file is
// played whatever its contents: a song that fails to load ends at once on
// the screen.
std::string FirstExistingLocation(const TMidiEntry& record) {
  for (size_t i = 0; i < record.Locations.size(); ++i) {
    const std::string location = GetEntryLocation(record, int(i));
    if (FileExists(location)) return location;
  }
  return "";
}

std::string ExtraInfoLine(const TMidiEntry& record) {
  char line[96];
  // Tracks and channels are kept from 0 and shown from 1: LyricTrack 2, LyricKind 1, MelodyTrack 0
  // and MelodyChannel 9 give "L=3/1 A=1/10".
  std::snprintf(line, sizeof line, "L=%d/%d A=%d/%d", record.LyricTrack + 1, int(record.LyricKind),
                record.MelodyTrack + 1, record.MelodyChannel + 1);
  return line;
}

}  // namespace

void LaunchPlayer(TMidiOutPlayer* player, int midiOutDevice, int waveInDevice, TMidiMemoryEntry* entry,
                  bool extraInfo) {
  // Only forwards to PlayEntry.
  PlayEntry(player, midiOutDevice, waveInDevice, entry, extraInfo);
}

void PlayEntry(TMidiOutPlayer* player, int midiOutDevice, int waveInDevice, TMidiMemoryEntry* entry,
               bool extraInfo) {
  // A null entry or record leaves the location empty, so the early return below is taken and
  // *record is never read further down.
  const TMidiEntry* record = entry ? entry->Entry.get() : nullptr;
  std::string location = record ? FirstExistingLocation(*record) : "";
  std::string title = record ? record->GetTitle() : "";
  const std::string artist = record ? record->GetArtist() : "";
  // Named as the song lists name it, without the extension.
  if (title.empty() && artist.empty()) title = CleanTitle(ChangeFileExt(SongFileDisplayName(location), ""));
  if (location.empty()) {
    // Without the message window the refusal is silent.
    if (frmMessage)
      ShowMessageBox(frmMessage, ScreenText(67, "Attention"),
                     ScreenText(68, "Unable to play, because\r\n") + ScreenText(69, "no location found for this entry !"),
                     false, false);
    return;
  }
  TfrmMidiLab* screen = frmMidiLab;
  if (!screen) return;
  // The screen is given output, entry, input and texts before StartSong, and EndSession comes only
  // after it.
  screen->SetMidiOutput(player, midiOutDevice);
  screen->SetEntry(entry);
  screen->SetWaveInput(waveInDevice);
  screen->SetTitleText(title);
  screen->SetSubtitleText(artist);
  screen->SetExtraInfoText(extraInfo ? ExtraInfoLine(*record) : "");
  screen->SetInfoLines(extraInfo);
  screen->StartSong(location);
  screen->EndSession();
}
