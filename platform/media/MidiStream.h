// MIDI streams: buffers of timed events that a device plays by itself, with
// notifications to a window (a message target of the UI loop) when the
// stream opens, when an event marked for it is played, when a buffer is done
// and when the stream closes.
//
// A stream opens paused; midiStreamRestart plays the queued buffers in order
// and midiStreamStop silences the device and hands every queued buffer back
// as done. Event times are in ticks of the stream's time division (ticks per
// quarter note) at its tempo (microseconds per quarter note, 500000 at first).
#pragma once

#include <cstdint>

#include "platform/media/MidiOut.h"

struct HMIDISTRM__;
using HMIDISTRM = HMIDISTRM__*;

struct MIDIHDR {
  char* lpData;               // the events
  uint32_t dwBufferLength;
  uint32_t dwBytesRecorded;   // bytes of events in lpData
  DWORD_PTR dwUser;
  uint32_t dwFlags;           // MHDR_...
  MIDIHDR* lpNext;
  DWORD_PTR reserved;
  uint32_t dwOffset;          // offset of the event of the last position notification
  DWORD_PTR dwReserved[8];
};

// One stream event: a short one is these three words; a long one
// (MEVT_F_LONG) is followed by its parameter bytes, padded to whole words.
struct MIDIEVENT {
  uint32_t dwDeltaTime;  // ticks after the previous event
  uint32_t dwStreamID;   // 0
  uint32_t dwEvent;      // kind in the high byte, parameters in the low 24 bits
};

struct MIDIPROPTIMEDIV {
  uint32_t cbStruct;
  uint32_t dwTimeDiv;  // ticks per quarter note
};

struct MIDIPROPTEMPO {
  uint32_t cbStruct;
  uint32_t dwTempo;  // microseconds per quarter note
};

constexpr uint32_t MHDR_DONE = 0x01;
constexpr uint32_t MHDR_PREPARED = 0x02;
constexpr uint32_t MHDR_INQUEUE = 0x04;
constexpr uint32_t MHDR_ISSTRM = 0x08;

constexpr uint32_t MEVT_F_SHORT = 0x00000000;
constexpr uint32_t MEVT_F_LONG = 0x80000000;
constexpr uint32_t MEVT_F_CALLBACK = 0x40000000;
constexpr uint8_t MEVT_SHORTMSG = 0x00;
constexpr uint8_t MEVT_TEMPO = 0x01;
constexpr uint8_t MEVT_NOP = 0x02;

constexpr uint32_t MIDIPROP_SET = 0x80000000;
constexpr uint32_t MIDIPROP_GET = 0x40000000;
constexpr uint32_t MIDIPROP_TIMEDIV = 0x00000001;
constexpr uint32_t MIDIPROP_TEMPO = 0x00000002;

// Notifications, posted to the window given at open: wParam is the stream,
// lParam the buffer (MOM_DONE, MOM_POSITIONCB) or 0.
constexpr uint32_t MOM_OPEN = 0x3C7;
constexpr uint32_t MOM_CLOSE = 0x3C8;
constexpr uint32_t MOM_DONE = 0x3C9;
constexpr uint32_t MOM_POSITIONCB = 0x3CA;

// device: in, the device number (MIDI_MAPPER for the default). streams must
// be 1. flags: CALLBACK_NULL, or CALLBACK_WINDOW with callback the message
// target's handle.
MMRESULT midiStreamOpen(HMIDISTRM* stream, unsigned* device, uint32_t streams, DWORD_PTR callback,
                        DWORD_PTR instance, uint32_t flags);
// MIDIERR_STILLPLAYING while buffers are queued.
MMRESULT midiStreamClose(HMIDISTRM stream);
MMRESULT midiStreamOut(HMIDISTRM stream, MIDIHDR* header, unsigned headerSize);
MMRESULT midiStreamRestart(HMIDISTRM stream);
MMRESULT midiStreamStop(HMIDISTRM stream);
// property: MIDIPROP_SET or MIDIPROP_GET with MIDIPROP_TIMEDIV or MIDIPROP_TEMPO.
MMRESULT midiStreamProperty(HMIDISTRM stream, uint8_t* data, uint32_t property);

// Buffers are prepared before they are queued and unprepared once done. The
// handle is a stream handle cast to HMIDIOUT.
MMRESULT midiOutPrepareHeader(HMIDIOUT handle, MIDIHDR* header, unsigned headerSize);
MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, MIDIHDR* header, unsigned headerSize);
