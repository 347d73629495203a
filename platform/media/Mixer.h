// Mixer devices as the multimedia layer offers them: lines (destinations and
// the sources that feed them) with volume and mute controls read and set by
// value.
//
// Mixer n belongs to wave input device n: for an ALSA device it is ALSA's
// simple mixer of the same card ("default" for the default device), for a
// WAV-file device a volume of its own that scales the file's sound. Every
// mixer has two destinations:
//   0 speakers (MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), fed by the
//     synthesizer (volume and mute: the built-in synthesizer's gain, MIDI
//     output device 0) and, when the card has one, the microphone's
//     playback (monitor) volume;
//   1 wave in (MIXERLINE_COMPONENTTYPE_DST_WAVEIN), fed by the microphone's
//     capture volume and switch, when the card has such an element.
// A card without an element simply lacks that source line.
#pragma once

#include <cstdint>

#include "platform/media/MidiOut.h"

struct HMIXER__;
using HMIXER = HMIXER__*;
using LPHMIXER = HMIXER*;
// A mixer handle, or a mixer device number cast to one (MIXER_OBJECTF_MIXER).
struct HMIXEROBJ__;
using HMIXEROBJ = HMIXEROBJ__*;

constexpr MMRESULT MIXERR_INVALLINE = 1024;
constexpr MMRESULT MIXERR_INVALCONTROL = 1025;
constexpr MMRESULT MIXERR_INVALVALUE = 1026;

constexpr uint32_t MIXER_OBJECTF_MIXER = 0x00000000;
constexpr uint32_t MIXER_OBJECTF_HMIXER = 0x80000000;

constexpr uint32_t MIXER_GETLINEINFOF_DESTINATION = 0x00000000;
constexpr uint32_t MIXER_GETLINEINFOF_SOURCE = 0x00000001;
constexpr uint32_t MIXER_GETLINEINFOF_LINEID = 0x00000002;
constexpr uint32_t MIXER_GETLINEINFOF_COMPONENTTYPE = 0x00000003;
constexpr uint32_t MIXER_GETLINECONTROLSF_ALL = 0x00000000;
constexpr uint32_t MIXER_GETLINECONTROLSF_ONEBYID = 0x00000001;
constexpr uint32_t MIXER_GETLINECONTROLSF_ONEBYTYPE = 0x00000002;
constexpr uint32_t MIXER_GETCONTROLDETAILSF_VALUE = 0x00000000;
constexpr uint32_t MIXER_SETCONTROLDETAILSF_VALUE = 0x00000000;

constexpr uint32_t MIXERLINE_COMPONENTTYPE_DST_SPEAKERS = 0x00000004;
constexpr uint32_t MIXERLINE_COMPONENTTYPE_DST_WAVEIN = 0x00000007;
constexpr uint32_t MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE = 0x00001003;
constexpr uint32_t MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER = 0x00001004;

constexpr uint32_t MIXERCONTROL_CONTROLTYPE_MUTE = 0x20010002;
constexpr uint32_t MIXERCONTROL_CONTROLTYPE_VOLUME = 0x50030001;
constexpr uint32_t MIXERCONTROL_CONTROLF_UNIFORM = 0x00000001;

constexpr int MIXER_SHORT_NAME_CHARS = 16;
constexpr int MIXER_LONG_NAME_CHARS = 64;

struct MIXERLINEA {
  uint32_t cbStruct;
  uint32_t dwDestination;
  uint32_t dwSource;
  uint32_t dwLineID;
  uint32_t fdwLine;
  DWORD_PTR dwUser;
  uint32_t dwComponentType;
  uint32_t cChannels;
  uint32_t cConnections;  // sources of a destination
  uint32_t cControls;
  char szShortName[MIXER_SHORT_NAME_CHARS];
  char szName[MIXER_LONG_NAME_CHARS];
  struct {
    uint32_t dwType;
    uint32_t dwDeviceID;
    uint16_t wMid;
    uint16_t wPid;
    uint32_t vDriverVersion;
    char szPname[MAXPNAMELEN];
  } Target;
};

struct MIXERCONTROLA {
  uint32_t cbStruct;
  uint32_t dwControlID;
  uint32_t dwControlType;
  uint32_t fdwControl;
  uint32_t cMultipleItems;
  char szShortName[MIXER_SHORT_NAME_CHARS];
  char szName[MIXER_LONG_NAME_CHARS];
  union {
    struct {
      int32_t lMinimum;
      int32_t lMaximum;
    };
    struct {
      uint32_t dwMinimum;
      uint32_t dwMaximum;
    };
    uint32_t dwReserved[6];
  } Bounds;
  union {
    uint32_t cSteps;
    uint32_t dwReserved[6];
  } Metrics;
};

struct MIXERLINECONTROLSA {
  uint32_t cbStruct;
  uint32_t dwLineID;
  union {
    uint32_t dwControlID;
    uint32_t dwControlType;
  };
  uint32_t cControls;
  uint32_t cbmxctrl;
  MIXERCONTROLA* pamxctrl;
};

struct MIXERCONTROLDETAILS {
  uint32_t cbStruct;
  uint32_t dwControlID;
  uint32_t cChannels;
  uint32_t cMultipleItems;
  uint32_t cbDetails;
  void* paDetails;
};

struct MIXERCONTROLDETAILS_UNSIGNED {
  uint32_t dwValue;
};
struct MIXERCONTROLDETAILS_BOOLEAN {
  int32_t fValue;
};

unsigned mixerGetNumDevs();
// How many times a mixer was read from its device since the start (tests):
// opening the mixer of a device whose mixer is open reads nothing again.
unsigned MixerDeviceReads();
// callback, instance and flags other than MIXER_OBJECTF_MIXER are not taken.
MMRESULT mixerOpen(LPHMIXER handle, unsigned device, DWORD_PTR callback, DWORD_PTR instance, uint32_t flags);
MMRESULT mixerClose(HMIXER handle);
MMRESULT mixerGetLineInfoA(HMIXEROBJ mixer, MIXERLINEA* line, uint32_t flags);
MMRESULT mixerGetLineControlsA(HMIXEROBJ mixer, MIXERLINECONTROLSA* controls, uint32_t flags);
// Values per channel: MIXERCONTROLDETAILS_UNSIGNED for volumes,
// MIXERCONTROLDETAILS_BOOLEAN for mutes; cChannels 1 reads or sets all.
MMRESULT mixerGetControlDetailsA(HMIXEROBJ mixer, MIXERCONTROLDETAILS* details, uint32_t flags);
MMRESULT mixerSetControlDetails(HMIXEROBJ mixer, MIXERCONTROLDETAILS* details, uint32_t flags);
