// A capture test's sound: a WAV-file input device playing 0.5 s of a 11025 Hz
// mono ramp that counts samples (sample i has the value i), in real time and
// in driven time, so each buffer and each frame shows where it began.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/media/WaveInFileDevice.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

class RampCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<float> ramp(5512);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 32768.0f;
    testsupport::WriteFile(dir.file("ramp.wav"), testsupport::WavBytes(ramp, 11025, 1, 16));
    device = static_cast<int>(WaveInAddFileDevice(dir.file("ramp.wav"), TWaveFilePace::RealTime));
  }
  void TearDown() override { WaveInRemoveFileDevices(); }

  TDrivenClockScope driven;
  testsupport::TempDir dir;
  int device = -1;
};
