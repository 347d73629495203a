// The thresholds of the PLAY LIST's ranked modes: what a song needs to be
// listed there, and how many of the best are listed at most.
#pragma once

#include <cstdint>

struct CJukeBoxConfig {
  int32_t MinimumRating = 1;       // best ratings
  int32_t MinimumPlayCount = 5;    // greatest hits
  int32_t GreatestHitsSize = 20;
  int32_t MinimumBestScore = 1000;  // best score
  int32_t BestScoreSize = 50;
};
