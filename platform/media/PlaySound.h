// The system's simple sound player: one short sound at a time for the whole
// program, played from a ".wav" image in memory (the click and hover sounds
// of the skins).
//
// The image is read and its samples copied when the call starts, so the
// caller may refill or free its bytes while the sound plays. One voice plays
// on ALSA's "default" device with a short period; a new sound stops the one
// that plays. With no sound device the sound is silence and the call still
// succeeds.
//
// Tests and headless runs replace the device by a recorder (SetSoundRecorder,
// or LARKSPUR_SOUND_RECORD=FILE at the first sound): it keeps, in clock time,
// every start, stop and natural end with the flags and frame counts, and
// takes as long as the sound would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum : unsigned {
  SND_SYNC = 0x0000,       // returns when the sound has ended
  SND_ASYNC = 0x0001,      // returns at once
  SND_NODEFAULT = 0x0002,  // no default sound when the image cannot be played
  SND_MEMORY = 0x0004,     // the sound is a ".wav" image in memory
  SND_LOOP = 0x0008,       // repeats until stopped (with SND_ASYNC only)
  SND_NOSTOP = 0x0010,     // fails instead of stopping a sound that plays
};

// Plays the image of size bytes with the flags above. A null image or a size
// of 0 stops the sound that plays and returns true. An image that is no
// readable ".wav" plays nothing and returns false (there is no default
// sound), as does SND_NOSTOP while a sound plays. Without SND_ASYNC the call
// returns when the sound has ended; SND_LOOP without SND_ASYNC plays once.
bool PlaySoundImage(const void* image, size_t size, unsigned flags);

// The platform's form: with SND_MEMORY, sound is a ".wav" image whose length
// comes from its RIFF header (the caller must hold that many bytes); a null
// sound stops the one that plays. Names of sound files are not supported
// (false).
bool sndPlaySoundA(const char* sound, unsigned flags);

// Whether a sound plays now.
bool SoundPlaying();

// ---- the recorder ---------------------------------------------------------
enum class TSoundEventKind { Start, Stop, End };

struct TSoundEvent {
  uint64_t timeMs;        // NowMs() when it happened
  TSoundEventKind kind;   // Start: a sound began; Stop: it was cut off; End: it ran out
  unsigned flags;         // the flags of the call that started the sound
  int64_t frames;         // Start: frames of one pass; Stop/End: frames played in all
  int rate;               // frames per second of the copy that plays
};

// Stops what plays and makes later sounds go to a recorder (a path also
// writes each event as a line "ms start|stop|end flags=N frames=N rate=N").
void SetSoundRecorder(const std::string& path = "");
// Stops what plays and goes back to the sound device.
void SetSoundDevice();
// The events the recorder kept since it was set.
std::vector<TSoundEvent> SoundRecording();
