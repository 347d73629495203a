// Reading a Standard MIDI File: the header chunk and each track chunk with
// its channel messages (running status included), meta events and
// system-exclusive messages, whole or split into continuation packets.
//
// Every length a file states is checked against what the chunk and the
// stream still hold before anything is set aside for it, so a damaged or
// hostile file costs no more memory than its own size.
#include "engine/MidiFile.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/BufferedStream.h"

namespace {

const char kReadFailure[] = "Stream read error";

bool ReadBigEndian(TBufferedReadStream& in, int bytes, uint32_t& value) {
  value = 0;
  for (int i = 0; i < bytes; ++i) {
    uint8_t b = 0;
    if (!in.ReadByte(b)) return false;
    value = (value << 8) | b;
  }
  return true;
}

// A variable-length number: 7 bits a byte, most significant group first, a
// set top bit means another byte follows. The value keeps its low 32 bits
// however many bytes the file uses.
bool ReadVarLen(TBufferedReadStream& in, uint32_t& value) {
  value = 0;
  uint8_t b = 0;
  do {
    if (!in.ReadByte(b)) return false;
    value = (value << 7) | (b & 0x7Fu);
  } while (b & 0x80);
  return true;
}

bool ReadBytes(TBufferedReadStream& in, uint32_t count, std::vector<uint8_t>& out) {
  out.resize(count);
  return count == 0 || in.Read(out.data(), count) == static_cast<int64_t>(count);
}

int64_t SaturatingAdd(int64_t a, uint32_t b) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  return a > kMax - static_cast<int64_t>(b) ? kMax : a + static_cast<int64_t>(b);
}

}  // namespace

void TMidiFile::SetError(int32_t code, const std::string& message) {
  ErrorCode = code;
  ErrorText = "Error #" + std::to_string(code) + " : " + message;
}

void TMidiFile::ClearTracks() {
  Events.clear();
  Tracks.clear();
}

void TMidiFile::Reset() {
  ClearTracks();
  LyricTrack = -1;
  LyricKind = 0;
  MelodyTrack = -1;
  MelodyChannel = -1;
  MelodyFound = false;
  Length = 0;
  InfoLines.clear();
  Header = TMidiHeader{};
}

int32_t TMidiFile::LoadFromFile(const std::string& path, bool notify) {
  InfoLines.clear();
  // Other readers may read the song at the same time (the import tool keys
  // it while the jukebox plays it); only writers are kept out.
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  return LoadFromStream(file, notify);
}

int32_t TMidiFile::LoadFromStream(TStream& stream, bool notify) {
  Reset();
  int32_t result = kMidiLoadOk;
  {
    TBufferedReadStream in(stream);
    if (ReadHeader(in, notify) != kMidiLoadOk) return kMidiHeaderFailed;
    for (int32_t i = 0; i < Header.NumTracks; ++i) {
      auto track = std::make_unique<TMidiTrack>(i);
      if (ReadTrack(in, *track, notify) != kMidiLoadOk) {
        result = kMidiTrackFailed;
        break;
      }
      Tracks.push_back(std::move(track));
    }
  }
  ComputeTimes();
  BuildEventList();
  FindMelody();
  ComputeDurations();
  return result;
}

// 1 when the id matches (without regard to case) and data follow it, 0 when
// it matches and ends the stream, 1001 (stored) otherwise.
int32_t TMidiFile::CheckChunkId(TBufferedReadStream& in, const char* id) {
  char read[4];
  if (in.Read(read, 4) != 4) {
    SetError(kMidiBadChunkId, kReadFailure);
    return kMidiBadChunkId;
  }
  for (int i = 0; i < 4; ++i) {
    if (std::tolower(static_cast<unsigned char>(read[i])) !=
        std::tolower(static_cast<unsigned char>(id[i]))) {
      SetError(kMidiBadChunkId, "Invalid header");
      return kMidiBadChunkId;
    }
  }
  return in.Remaining() > 0 ? 1 : 0;
}

int32_t TMidiFile::ReadHeader(TBufferedReadStream& in, bool notify) {
  if (CheckChunkId(in, "MThd") != 1) return kMidiNoHeader;
  uint32_t length = 0, format = 0, tracks = 0, division = 0;
  if (!ReadBigEndian(in, 4, length)) {
    SetError(kMidiBadChunkId, kReadFailure);
    return kMidiNoHeader;
  }
  Header.ChunkLength = length;
  Header.ChunkDataPosition = in.Position();
  if (!ReadBigEndian(in, 2, format) || !ReadBigEndian(in, 2, tracks) ||
      !ReadBigEndian(in, 2, division)) {
    SetError(kMidiBadChunkId, kReadFailure);
    return kMidiNoHeader;
  }
  Header.Format = static_cast<int16_t>(format);
  Header.NumTracks = static_cast<int16_t>(tracks);
  Header.Division = static_cast<int16_t>(division);
  if (notify && OnHeader) OnHeader(Header);
  // A longer header chunk is skipped; a shorter one is not re-positioned.
  int64_t end = Header.ChunkDataPosition + static_cast<int64_t>(length);
  if (end > in.Position()) in.SetPosition(end);
  return kMidiLoadOk;
}

namespace {

// The state of one track's reading.
struct TrackReader {
  TrackReader(TBufferedReadStream& stream, int64_t end) : in(stream), chunkEnd(end) {}

  TBufferedReadStream& in;
  int64_t chunkEnd;
  uint8_t runningStatus = 0;
  bool inContinuation = false;
  std::vector<uint8_t> pending;  // system-exclusive data gathered so far

  // Bytes a stated length may take: what is left of the chunk and the stream.
  int64_t Room() const {
    int64_t left = std::min(chunkEnd, in.Size()) - in.Position();
    return left > 0 ? left : 0;
  }
  // A length followed by that many bytes; false when either is not there.
  bool ReadPayload(std::vector<uint8_t>& data) {
    uint32_t length = 0;
    if (!ReadVarLen(in, length) || static_cast<int64_t>(length) > Room()) return false;
    return ReadBytes(in, length, data);
  }
};

bool EndsWithF7(const std::vector<uint8_t>& data) { return !data.empty() && data.back() == 0xF7; }

}  // namespace

int32_t TMidiFile::ReadTrack(TBufferedReadStream& in, TMidiTrack& track, bool notify) {
  if (CheckChunkId(in, "MTrk") != 1) return kMidiNoTrack;
  uint32_t length = 0;
  if (!ReadBigEndian(in, 4, length)) {
    SetError(kMidiBadChunkId, kReadFailure);
    return kMidiNoTrack;
  }
  track.ChunkDataPosition = in.Position();
  track.ChunkLength = length;
  track.RunningTicks = 0;
  if (notify && OnTrackStart) OnTrackStart(track);

  TrackReader reader{in, track.ChunkDataPosition + static_cast<int64_t>(length)};
  // Events take three or four bytes as a rule; a length the file cannot
  // back up sets nothing aside.
  track.Events.reserve(static_cast<size_t>(std::min<int64_t>(length, in.Remaining()) / 4));
  auto fail = [&](int32_t code, const std::string& message) {
    SetError(code, message);
    return code;
  };

  while (in.Position() < reader.chunkEnd) {
    uint32_t delta = 0;
    if (!ReadVarLen(in, delta)) return fail(kMidiInvalidByte, "Invalid delta time found");
    track.RunningTicks = SaturatingAdd(track.RunningTicks, delta);
    uint8_t byte = 0;
    if (!in.ReadByte(byte)) return fail(kMidiInvalidByte, "Invalid byte found");
    if (reader.inContinuation && byte != 0xF7)
      return fail(kMidiNoContinuation, "didn't find expected continuation of a sysex");

    // A status byte becomes the running status, meta and system-exclusive
    // ones included; a data byte reuses it.
    uint8_t status = byte;
    bool haveFirstData = false;
    if (byte & 0x80) {
      reader.runningStatus = byte;
    } else {
      if (reader.runningStatus == 0) return fail(kMidiNoRunningStatus, "unexpected running status");
      status = reader.runningStatus;
      haveFirstData = true;
    }

    int dataBytes = ChannelDataBytes(status);
    if (dataBytes > 0) {
      TMidiChannelMessage message;
      message.DeltaTicks = delta;
      message.AbsoluteTicks = track.RunningTicks;
      message.Status = status & 0xF0;
      message.Channel = status & 0x0F;
      if (!haveFirstData && !in.ReadByte(byte)) return fail(kMidiInvalidByte, "invalid byte found");
      message.Data1 = byte;
      if (dataBytes == 2 && !in.ReadByte(message.Data2))
        return fail(kMidiInvalidByte, "invalid byte found");
      track.Events.emplace_back(message, track.Index);
      if (notify && OnChannelEvent) OnChannelEvent(message);
      continue;
    }
    if (haveFirstData || (status != 0xFF && status != 0xF0 && status != 0xF7))
      return fail(kMidiInvalidByte, "invalid byte found" + std::to_string(byte));

    TORMidiMetaEvent meta;
    meta.AbsoluteTicks = track.RunningTicks;
    meta.DeltaTicks = delta;
    if (status == 0xFF) {
      if (!in.ReadByte(meta.Type) || !reader.ReadPayload(meta.Data))
        return fail(kMidiInvalidByte, "invalid byte found");
      track.Events.emplace_back(std::move(meta), track.Index);
      if (notify && OnMetaEvent) OnMetaEvent(*track.Events.back().Meta);
      continue;
    }

    std::vector<uint8_t> packet;
    if (!reader.ReadPayload(packet)) return fail(kMidiInvalidByte, "invalid byte found");
    meta.Type = kMetaSysEx;
    if (status == 0xF0) {
      // A whole message, or the first packet of one.
      bool terminated = EndsWithF7(packet);
      reader.pending = std::move(packet);
      if (!terminated && !AcceptUnterminatedSysEx) {
        reader.inContinuation = true;
        continue;
      }
      meta.Complete = terminated;
      meta.Data = reader.pending;
      track.Events.emplace_back(std::move(meta), track.Index);
      if (notify && OnSysEx) OnSysEx(*track.Events.back().Meta);
    } else if (!reader.inContinuation) {
      // An escape: bytes to send as they are, outside any message.
      reader.pending = packet;
      meta.Complete = false;
      meta.Data = std::move(packet);
      track.Events.emplace_back(std::move(meta), track.Index);
      if (notify && OnSysExEscape) OnSysExEscape(*track.Events.back().Meta);
    } else {
      // A continuation packet; the one that ends in 0xF7 completes the message.
      bool last = EndsWithF7(packet);
      reader.pending.insert(reader.pending.end(), packet.begin(), packet.end());
      if (last) {
        reader.inContinuation = false;
        meta.Complete = true;
        meta.Data = std::move(reader.pending);
        reader.pending.clear();
        track.Events.emplace_back(std::move(meta), track.Index);
        if (notify && OnSysEx) OnSysEx(*track.Events.back().Meta);
      }
    }
  }
  if (notify && OnTrackEnd) OnTrackEnd(track);
  return kMidiLoadOk;
}
