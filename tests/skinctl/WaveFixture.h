// What the sound holder and player tests share: a wave filled with the bytes
// given, as a ".wav" file read from disk would fill it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Stream.h"
#include "skinctl/Wave.h"

namespace skintest {

inline void Fill(TepWave& wave, const std::string& bytes) {
  TMemoryStream s;
  s.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  s.SetPosition(0);
  wave.LoadFromStream(s);
}

}  // namespace skintest
