/*
 * Checks that TVoiceSettings keeps each field in range: Sanitise resets a bad value to its default
 * and leaves good ones alone, and Read takes values from an ini file's sections and rejects the
 * same bad values. FrameSize and FrameMs follow from the sanitised values.
 */
#include "engine/voice/VoiceSettings.h"

#include <gtest/gtest.h>

#include "platform/core/IniFiles.h"
#include "platform/core/StringList.h"

TEST(VoiceSettings, DefaultsGiveTheSingingScreensFrame) {
  TVoiceSettings settings;
  settings.Sanitise();
  EXPECT_EQ(settings.FrameSize(), 8192);
  // 8192 samples at the default rate of 11025 Hz last 8192 * 1000 / 11025 = 743.04 ms, given as
  // 743.
  EXPECT_EQ(settings.FrameMs(), 743);
}

TEST(VoiceSettings, ValuesOutOfRangeFallBackToTheirDefaults) {
  struct Case { const char* what; void (*spoil)(TVoiceSettings&); void (*check)(const TVoiceSettings&); };
  const Case cases[] = {
      {"rate 0", [](TVoiceSettings& s) { s.rate = 0; }, [](const TVoiceSettings& s) { EXPECT_EQ(s.rate, 11025); }},
      {"3 channels", [](TVoiceSettings& s) { s.channels = 3; },
       [](const TVoiceSettings& s) { EXPECT_EQ(s.channels, 2); }},
      {"12 bits", [](TVoiceSettings& s) { s.bits = 12; }, [](const TVoiceSettings& s) { EXPECT_EQ(s.bits, 16); }},
      {"shift ratio 0", [](TVoiceSettings& s) { s.shiftRatio = 0; },
       [](const TVoiceSettings& s) { EXPECT_EQ(s.shiftRatio, 1); }},
      {"shift ratio above N", [](TVoiceSettings& s) { s.shiftRatio = 8193; },
       [](const TVoiceSettings& s) { EXPECT_EQ(s.shiftRatio, 1); }},
      {"level 0", [](TVoiceSettings& s) { s.level = 0; }, [](const TVoiceSettings& s) { EXPECT_EQ(s.level, 1); }},
      {"order 40", [](TVoiceSettings& s) { s.order = 40; }, [](const TVoiceSettings& s) { EXPECT_EQ(s.order, 13); }},
      {"pipe not above N", [](TVoiceSettings& s) { s.bufferSize = 8192; },
       [](const TVoiceSettings& s) { EXPECT_EQ(s.bufferSize, 32768); }},
      {"N that no pipe default holds", [](TVoiceSettings& s) { s.order = 16; },
       [](const TVoiceSettings& s) {
         // Order 16 is brought back to 13 rather than the buffer being grown, and the buffer keeps
         // its default.
         EXPECT_EQ(s.order, 13);
         EXPECT_EQ(s.bufferSize, 32768);
       }},
  };
  // Each case starts from fresh defaults and spoils one field, so any reset seen belongs to that
  // field alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVoiceSettings settings;
    c.spoil(settings);
    settings.Sanitise();
    c.check(settings);
  }

  TVoiceSettings kept;  // values in range stay
  kept.rate = 22050;
  kept.channels = 1;
  kept.bits = 8;
  kept.order = 11;
  kept.shiftRatio = 5;
  kept.level = 4;
  // 4096 is accepted with order 11, though 8192 is refused at the default order.
  kept.bufferSize = 4096;
  kept.Sanitise();
  EXPECT_EQ(kept.rate, 22050);
  EXPECT_EQ(kept.channels, 1);
  EXPECT_EQ(kept.bits, 8);
  EXPECT_EQ(kept.order, 11);
  EXPECT_EQ(kept.shiftRatio, 5);
  EXPECT_EQ(kept.level, 4);
  EXPECT_EQ(kept.bufferSize, 4096);
}

TEST(VoiceSettings, ReadsTheIniFileAndChecksWhatItReads) {
  TStringList lines;
  for (const char* line : {"[sampling]", "rate=22050", "channels=1", "bits=0", "[SMOOTHING]", "ShiftRatio=5",
                           "level=-3", "[spectrum]", "order=11"})
    lines.Add(line);
  // Sections and keys are given in mixed case ([SMOOTHING], ShiftRatio) and are still read.
  TMemIniFile ini("");
  ini.SetStrings(lines);
  TVoiceSettings settings;
  settings.Read(ini);
  EXPECT_EQ(settings.rate, 22050);
  EXPECT_EQ(settings.channels, 1);
  EXPECT_EQ(settings.bits, 16) << "0 bits would divide by zero";
  EXPECT_EQ(settings.shiftRatio, 5);
  // -3 is out of range, so the level falls back to 1, as it does in Sanitise.
  EXPECT_EQ(settings.level, 1);
  EXPECT_EQ(settings.order, 11);
  EXPECT_EQ(settings.bufferSize, 32768) << "missing: the default";
}
