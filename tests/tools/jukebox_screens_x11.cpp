// Shows the import chooser, the import wizard on each of its pages, the
// settings screen and the audio-device screen on whatever presenter the
// environment gives (X11 under Xvfb, or headless), pumping messages so every
// control paints, and prints one line per screen shown.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/catalogue/EntryCollection.h"
#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "platform/core/Files.h"
#include "platform/display/Display.h"
#include "platform/ui/Forms.h"
#include "services/FileEnumerator.h"
#include "skinctl/BmpButton.h"
#include "tests/engine/MidiBuilder.h"

namespace {

namespace fs = std::filesystem;

// Runs twenty rounds of message processing, a fixed count rather than until idle, so the paint and
// layout messages queued by Show or Hide are handled before the form is measured.
void Pump() {
  for (int i = 0; i < 20; ++i) Application->ProcessMessages();
}

// Pumps after Hide as well as after Show, so each screen is fully hidden before the next one
// appears; the printed line gives the client size and the visibility seen after painting.
void ShowFor(TForm* form, const std::string& what) {
  form->Show();
  Pump();
  std::printf("%s shown %dx%d visible=%d\n", what.c_str(), form->ClientWidth(), form->ClientHeight(),
              int(form->Visible()));
  form->Hide();
  Pump();
}

// Builds a one-track song with a track name, twelve "La" lyrics and one note, so the folder scan
// finds a playable file with lyrics.
std::string ASong() {
  midi_test::TrackBytes t;
  t.TrackName(0, "Demo");
  for (int i = 0; i < 12; ++i) t.Lyric(0, "La");
  t.NoteOn(0, 0, 60, 100).NoteOff(480, 0, 60).End();
  return midi_test::Song(0, 480, {t});
}

}  // namespace

int main() {
  // mkdtemp replaces the XXXXXX in place. The trailing slash on root lets later paths be formed by
  // plain concatenation.
  char pattern[] = "/tmp/larkspur-screens-XXXXXX";
  const std::string root = std::string(mkdtemp(pattern)) + "/";
  fs::create_directories(root + "data/tmp");
  fs::create_directories(root + "music");
  std::ofstream(root + "music/demo.mid", std::ios::binary) << ASong();
  SetProgramPathOverride(root + "Larkspur");
  int status = 0;
  try {
    Application->Initialize();
    std::printf("presenter %s\n", Display().PresenterName());
    UMidiEntryCollection catalogue;
    catalogue.Open(root + "data/jukebox.dat");
    frmSelectImport = new TfrmSelectImport(Application);
    frmJukeBox = new TfrmJukeBox(Application);
    frmSettings = new TfrmSettings(Application);
    frmAudioParams = new TfrmAudioParams(Application);
    ShowFor(frmSelectImport, "chooser");
    frmJukeBox->SetTargetJukebox(&catalogue);
    frmJukeBox->StartFolderScan(root + "music");
    // Blocks until the folder walk thread ends, so page 1 is shown with its scan complete.
    frmJukeBox->WalkThread()->WaitFor();
    ShowFor(frmJukeBox, "wizard page 1");
    frmJukeBox->btnNextClick(frmJukeBox->btnNext);
    ShowFor(frmJukeBox, "wizard page 2");
    while (frmJukeBox->Page() == TWizardPage::Analysis) frmJukeBox->timerAnalysisTimer(nullptr);
    frmJukeBox->timerAnalysisTimer(nullptr);
    ShowFor(frmJukeBox, "wizard page 3");
    frmSettings->SetSettingsJukebox(&catalogue);
    frmSettings->ListSkins(root + "data/skins/");
    ShowFor(frmSettings, "settings");
    frmAudioParams->FillDeviceLists();
    ShowFor(frmAudioParams, "audio");
    // Deletes the forms in the reverse order of their creation.
    delete frmAudioParams;
    delete frmSettings;
    delete frmJukeBox;
    delete frmSelectImport;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "jukebox_screens_x11: %s\n", e.what());
    status = 1;
  }
  // Reached after an exception too, because the catch only sets status, so the temporary tree is
  // removed on both paths.
  fs::remove_all(root);
  return status;
}
