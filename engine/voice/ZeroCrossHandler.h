// A rough pitch estimate from how often the signal crosses a level.
#pragma once

class CZeroCrossHandler {
 public:
  // Sign changes of sample - level between consecutive samples among
  // samples 1 to n-1 (sample 0 is left out). With useMean the level is the
  // mean of the n samples instead of the one given.
  static int CountCrossings(const int* samples, int n, float level, bool useMean);
  // Crossings over a stretch of seconds as a frequency in Hz (two crossings a period).
  static int Frequency(int crossings, double seconds);
};
