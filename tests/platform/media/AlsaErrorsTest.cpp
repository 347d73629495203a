// The ALSA library's complaints go to the program's log, once for each place
// in the library that makes them, and never to the terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/ProgramLog.h"
#include "platform/media/WaveIn.h"
#include "tests/support/TestSupport.h"

namespace {

int LinesWith(const std::string& path, const std::string& part) {
  std::ifstream in(path);
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(part) != std::string::npos;
  return count;
}

TEST(AlsaErrorLogTest, AnAlsaErrorReachesTheLogOnceAndNotTheTerminal) {
  testsupport::TempDir dir;
  const std::string log = dir.file("program.log");
  SetProgramLogPath(log);
  // ALSA knows no PCM of this name and says so each time it is asked.
  const unsigned missing = WaveInAddAlsaDevice("larkspur_no_such_pcm");
  const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 11025, 22050, 2, 16, 0};
  testing::internal::CaptureStderr();
  for (int attempt = 0; attempt < 3; ++attempt) {
    HWAVEIN wave = nullptr;
    EXPECT_NE(waveInOpen(&wave, missing, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  }
  const std::string terminal = testing::internal::GetCapturedStderr();
  SetProgramLogPath("");
  EXPECT_EQ(terminal, "");
  EXPECT_EQ(LinesWith(log, "larkspur_no_such_pcm"), 1);
}

}  // namespace
