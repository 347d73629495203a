// The capture and analysis settings of the singing screen, from the
// [sampling], [buffering], [smoothing] and [spectrum] sections of the
// program's ini file. Every value is checked: one out of range falls back to
// its default, so a hand-edited file can never divide by zero or make a
// frame that never fills.
#pragma once

class TCustomIniFile;

struct TVoiceSettings {
  int rate = 11025;         // [sampling] rate, Hz
  int channels = 2;         // [sampling] channels
  int bits = 16;            // [sampling] bits
  int bufferSize = 32768;   // [buffering] bufferSize: samples the pipe holds
  int level = 1;            // [smoothing] level: spectra averaged
  int shiftRatio = 1;       // [smoothing] shiftratio: frames start N / ratio apart
  int order = 13;           // [spectrum] order: frames of 2^order samples

  int FrameSize() const { return 1 << order; }
  // How long a frame lasts (743 ms at the defaults).
  int FrameMs() const { return static_cast<int>(static_cast<long long>(FrameSize()) * 1000 / rate); }

  // Reads the seven keys (a missing key keeps its default), then Sanitise.
  void Read(TCustomIniFile& ini);
  // Puts every value that is out of range back to its default.
  void Sanitise();
};
