// What the import screens' tests share: a program folder with its cache
// folder, a music folder of songs the test writes, a catalogue, and the
// wizard's analysis driven tick by tick as its timer would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/catalogue/EntryCollection.h"
#include "jukebox/ImportWizard.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"
#include "services/FileEnumerator.h"
#include "tests/engine/MidiBuilder.h"
#include "tests/jukebox/ImportSongs.h"
#include "tests/jukebox/LoopTime.h"
#include "tests/services/DialogFixture.h"
#include "tests/support/TestSupport.h"

class ImportFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    std::filesystem::create_directories(music_);
    catalogue_.Open(folder_.path() + "data/jukebox.dat");
    wizard_ = NewWizard();
  }
  void TearDown() override {
    delete wizard_;
    wizard_ = nullptr;
    DialogFixture::TearDown();
  }

  TfrmJukeBox* NewWizard() {
    auto* wizard = new TfrmJukeBox(Application);
    wizard->SetTargetJukebox(&catalogue_);
    return wizard;
  }

  // Writes a song under the music folder and returns its path.
  std::string PutSong(const std::string& name, int pitch, bool lyrics = true) {
    const std::string path = music_ + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testsupport::WriteFile(path, importtest::SongBytes(name, pitch, lyrics));
    return path;
  }

  // Walks the folder to its end, serving the walk's reports.
  void Scan(const std::string& folder) {
    wizard_->StartFolderScan(folder);
    wizard_->WalkThread()->WaitFor();
    ASSERT_FALSE(wizard_->WalkRunning());
  }

  // Runs the analysis timer's ticks while it would run, at most n.
  void RunTicks(int n = 1000) {
    for (int i = 0; i < n && wizard_->timerAnalysis->Enabled(); ++i) wizard_->timerAnalysisTimer(nullptr);
  }

  // Lets the wizard's timers and the walk run for ms of driven time.
  static void RunFor(uint32_t ms) { RunLoopFor(ms); }

  // Lets the filter's rest pass, the analysis held meanwhile: the tests
  // build records one tick at a time.
  void FilterRestPasses() {
    const bool analysing = wizard_->timerAnalysis->Enabled();
    wizard_->timerAnalysis->SetEnabled(false);
    RunFor(1500);
    wizard_->timerAnalysis->SetEnabled(analysing);
  }

  // Folder, Next, every file keyed: the selection page, no record built yet.
  void ScanAndKey(const std::string& folder) {
    Scan(folder);
    wizard_->btnNextClick(wizard_->btnNext);
    while (wizard_->Page() == TWizardPage::Analysis) wizard_->timerAnalysisTimer(nullptr);
  }

  // Folder, Next, every file keyed: page 3 with its records built.
  void ScanToSelection(const std::string& folder) {
    Scan(folder);
    wizard_->btnNextClick(wizard_->btnNext);
    RunTicks();
    ASSERT_EQ(wizard_->Page(), TWizardPage::Selection);
    RunTicks();
  }

  std::string music_ = folder_.path() + "music/";
  UMidiEntryCollection catalogue_;
  TfrmJukeBox* wizard_ = nullptr;
  TDrivenClockScope driven_;
};
