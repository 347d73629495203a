/*
 * Loads the voice settings from the ini file and puts every out-of-range value back to the default
 * taken from a default-constructed instance.
 */
#include "engine/voice/VoiceSettings.h"

#include "platform/core/IniFiles.h"

namespace {

void Keep(int& value, int low, int high, int fallback) {
  if (value < low || value > high) value = fallback;
}

}  // namespace

void TVoiceSettings::Sanitise() {
  const TVoiceSettings defaults;
  Keep(rate, 4000, 96000, defaults.rate);
  if (channels != 1 && channels != 2) channels = defaults.channels;
  if (bits != 8 && bits != 16) bits = defaults.bits;
  Keep(order, 6, 16, defaults.order);
  Keep(bufferSize, 64, 1 << 22, defaults.bufferSize);
  // A frame must fit in the pipe with room to spare, or none is ever analysed.
  if (FrameSize() >= bufferSize) bufferSize = defaults.bufferSize;
  if (FrameSize() >= bufferSize) order = defaults.order;
  // This is checked after order is final, because its upper bound is the frame size.
  Keep(shiftRatio, 1, FrameSize(), defaults.shiftRatio);
  Keep(level, 1, 64, defaults.level);
}

void TVoiceSettings::Read(TCustomIniFile& ini) {
  const TVoiceSettings defaults;
  rate = ini.ReadInteger("sampling", "rate", defaults.rate);
  channels = ini.ReadInteger("sampling", "channels", defaults.channels);
  bits = ini.ReadInteger("sampling", "bits", defaults.bits);
  bufferSize = ini.ReadInteger("buffering", "bufferSize", defaults.bufferSize);
  level = ini.ReadInteger("smoothing", "level", defaults.level);
  shiftRatio = ini.ReadInteger("smoothing", "shiftratio", defaults.shiftRatio);
  order = ini.ReadInteger("spectrum", "order", defaults.order);
  Sanitise();
}
