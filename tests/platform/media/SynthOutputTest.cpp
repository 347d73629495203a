// The built-in synthesizer, played from a process that has SDL 1.2 loaded
// and initialised as the singing screen has it.

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/ProgramLog.h"
#include "platform/system/ChildOutputLog.h"
#include "platform/media/MidiOut.h"
#include "tests/support/TestSupport.h"

namespace {

bool HaveSoundFont() {
  return access("/usr/share/sounds/sf2/FluidR3_GM.sf2", R_OK) == 0 ||
         access("/usr/share/sounds/sf2/default-GM.sf2", R_OK) == 0;
}

// The largest absolute sample of raw 16-bit audio.
int Loudest(const std::string& raw) {
  int loudest = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    int16_t sample;
    std::memcpy(&sample, raw.data() + i, 2);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  return loudest;
}

}  // namespace

TEST(SynthOutput, PlaysANoteInAProcessThatHoldsSdl12) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI sound font installed";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();

  testsupport::TempDir dir;
  std::string rendered = dir.file("synth.raw");
  setenv("LARKSPUR_SYNTH_AUDIO_DRIVER", "file", 1);
  setenv("LARKSPUR_SYNTH_AUDIO_FILE", rendered.c_str(), 1);
  HMIDIOUT handle = nullptr;
  ASSERT_EQ(midiOutOpen(&handle, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR)
      << MidiOutDeviceProblem(0);
  EXPECT_EQ(midiOutSetVolume(handle, 0xFFFFFFFF), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutShortMsg(handle, 0xC0 | (0 << 8)), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutShortMsg(handle, 0x90 | (60 << 8) | (120 << 16)), MMSYSERR_NOERROR);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(midiOutClose(handle), MMSYSERR_NOERROR);
  unsetenv("LARKSPUR_SYNTH_AUDIO_DRIVER");
  unsetenv("LARKSPUR_SYNTH_AUDIO_FILE");

  std::string audio = testsupport::ReadFile(rendered);
  EXPECT_GT(audio.size(), 4410u * 4) << "at least 100 ms of stereo audio";
  EXPECT_GT(Loudest(audio), 1000) << "the piano note is heard";
  // The video side of SDL 1.2 still works after the synthesizer came and went.
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0, 0, 0, 0);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(SDL_FillRect(surface, nullptr, 0x00FF00), 0);
  SDL_FreeSurface(surface);
  SDL_Quit();
}

TEST(SynthOutput, MissingSoundFontIsAClearDeviceError) {
  SetMidiSynthSoundFont("/nonexistent/font.sf2");
  HMIDIOUT handle = nullptr;
  EXPECT_EQ(midiOutOpen(&handle, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE);
  EXPECT_EQ(handle, nullptr);
  EXPECT_NE(MidiOutDeviceProblem(0).find("/nonexistent/font.sf2"), std::string::npos);
  SetMidiSynthSoundFont("");

  // A font named in the program's settings, relative to the program's folder.
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.file("Larkspur.ini"), "[Device]\nsoundfont=fonts/missing.sf2\n");
  SetProgramPathOverride(dir.file("Larkspur"));
  EXPECT_EQ(midiOutOpen(&handle, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE);
  EXPECT_NE(MidiOutDeviceProblem(0).find(dir.file("fonts/missing.sf2")), std::string::npos)
      << MidiOutDeviceProblem(0);
  SetProgramPathOverride("");
}

namespace {

// The lines of the log that hold part, once count of them are there; fewer
// when they did not come within ten seconds (the helper and the reader of
// its output run in real time).
std::vector<std::string> LogLinesWith(const std::string& log, const std::string& part, size_t count) {
  std::vector<std::string> found;
  for (int waited = 0; waited < 10000; waited += 5) {
    found.clear();
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
      if (line.find(part) != std::string::npos) found.push_back(line);
    if (found.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return found;
}

}  // namespace

// Without a sound card the helper's audio library complains on its standard
// error, for every song: the complaints reach the program's log, each once,
// and the terminal nothing.
TEST(SynthOutput, TheHelpersOutputGoesToTheLogOnceNotToTheTerminal) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.file("font.sf2"), "a sound font");
  const std::string host = dir.file("larkspur-synth");
  testsupport::WriteFile(host,
                         "#!/bin/sh\n"
                         "echo 'larkspur-synth: Failed to open the \"default\" audio device' >&2\n"
                         "echo 'ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default'\n"
                         "printf 'ERno audio output could be opened for the synthesizer' >&3\n"
                         "echo \"stand-in $$ ended\" >&2\n");
  ASSERT_EQ(chmod(host.c_str(), 0700), 0);
  setenv("LARKSPUR_SYNTH_HOST", host.c_str(), 1);
  SetMidiSynthSoundFont(dir.file("font.sf2"));
  const std::string log = dir.file("program.log");
  SetProgramLogPath(log);
  ForgetLoggedNotesForTests();

  testing::internal::CaptureStderr();
  for (int song = 0; song < 2; ++song) {
    HMIDIOUT handle = nullptr;
    EXPECT_EQ(midiOutOpen(&handle, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
    EXPECT_EQ(MidiOutDeviceProblem(0), "no audio output could be opened for the synthesizer");
  }
  const std::string terminal = testing::internal::GetCapturedStderr();
  const std::vector<std::string> ended = LogLinesWith(log, "ended", 2);
  const std::vector<std::string> lines = LogLinesWith(log, "larkspur-synth: ", 0);
  SetProgramLogPath("");
  SetMidiSynthSoundFont("");
  unsetenv("LARKSPUR_SYNTH_HOST");

  EXPECT_EQ(terminal, "");
  EXPECT_EQ(ended.size(), 2u) << "each helper's last line reaches the log";
  const std::vector<std::string> expected = {
      "larkspur-synth: Failed to open the \"default\" audio device",
      "larkspur-synth: ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default"};
  for (const std::string& line : expected)
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
}
