// What the program and its synthesizer host (larkspur-synth) say to each
// other over a sequenced-packet socket.
//
// The synthesizer runs in a process of its own: the audio library it is
// built on links SDL 2, and the program draws with SDL 1.2, which exports the
// same names; one process must not hold both. A separate process also keeps a
// fault of the audio stack from taking the game down.
//
// Host -> program: one packet when ready, "OK" or "ER" followed by the reason.
// Program -> host: packets of four bytes, the kind then three bytes:
//   'M' status, data 1, data 2      a short MIDI message
//   'G' low byte, high byte, 0      the volume (0-0xFFFF) that sets the gain
// The host ends when the program closes its end of the socket.
#pragma once

#include <cstdint>

namespace media {

constexpr int kSynthPacketSize = 4;
constexpr char kSynthMessage = 'M';
constexpr char kSynthGain = 'G';

// The gain of the synthesizer at full volume: loud enough for a whole General
// MIDI band without clipping on most songs.
constexpr float kSynthFullGain = 0.5f;

}  // namespace media
