// The microphone volume and the synthesizer's mute through the mixer, as
// the audio screen and the singing screen use them. A packed level holds the
// first channel's level (0-255) in bits 16 and up and the last channel's in
// the low bits.
#pragma once

// The mean of the two channels of a packed level, in percent. A failed read
// (-1) gives 49: callers check for -1 before they show a level.
int MixerValueToPercent(int packed);
// percent (0-100) as the same level on both channels.
int PercentToMixerValue(int percent);

// The volume of the microphone line feeding the wave-in destination (or the
// speakers, without waveIn) of mixer device mixer, packed; -1 when the mixer
// cannot be opened, the line has no volume, or the volume has no range.
int GetMicrophoneVolume(int mixer, bool waveIn);
// Sets that volume from a packed level; does nothing where the read fails.
void SetMicrophoneVolume(int mixer, bool waveIn, int packed);
// Sets or clears the mute of the synthesizer line of mixer device mixer.
void SetSynthesizerMute(int mixer, bool mute);
