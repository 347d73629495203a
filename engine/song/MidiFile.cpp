// Reading a Standard MIDI File: the header chunk and each track chunk with
// its channel messages (running status included), meta events and
// system-exclusive messages, whole or split into continuation packets.
//
// Every length a file states is checked against what the chunk and the
// stream still hold before anything is set aside for it, so a damaged or
// hostile file costs no more memory than its own size.
#include "engine/song/MidiFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <limits>

namespace {

const char kReadFailure[] = "Stream read error";

int64_t SaturatingAdd(int64_t a, uint32_t b) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  return a > kMax - static_cast<int64_t>(b) ? kMax : a + static_cast<int64_t>(b);
}

// Files are small next to what they expand to, so a first read of this much
// takes most songs whole; the rest is read only when the file starts like one.
constexpr int64_t kFirstRead = 64 << 10;

bool StartsLikeMidi(const uint8_t* data, int64_t size) {
  static const char kId[] = "mthd";
  if (size < 4) return false;
  for (int i = 0; i < 4; ++i)
    if (std::tolower(data[i]) != kId[i]) return false;
  return true;
}

}  // namespace

// The bytes of a song held in memory, read front to back. Positions are
// those of the stream the bytes came from; like a stream's, the position may
// be set past the end, after which every read fails.
class TMidiByteReader {
 public:
  TMidiByteReader(const uint8_t* data, int64_t size, int64_t base) : data_(data), size_(size), base_(base) {}

  int64_t Position() const { return base_ + at_; }
  void SetPosition(int64_t position) { at_ = std::max<int64_t>(position - base_, 0); }
  int64_t Size() const { return base_ + size_; }
  int64_t Remaining() const { return at_ < size_ ? size_ - at_ : 0; }

  bool ReadByte(uint8_t& value) {
    if (at_ >= size_) return false;
    value = data_[at_++];
    return true;
  }
  bool ReadBigEndian(int bytes, uint32_t& value) {
    value = 0;
    if (Remaining() < bytes) {
      at_ = std::max(at_, size_);
      return false;
    }
    for (int i = 0; i < bytes; ++i) value = (value << 8) | data_[at_++];
    return true;
  }
  // A variable-length number: 7 bits a byte, most significant group first, a
  // set top bit means another byte follows. The value keeps its low 32 bits
  // however many bytes the file uses.
  bool ReadVarLen(uint32_t& value) {
    value = 0;
    uint8_t b = 0;
    do {
      if (at_ >= size_) return false;
      b = data_[at_++];
      value = (value << 7) | (b & 0x7Fu);
    } while (b & 0x80);
    return true;
  }
  // The next count bytes, or none (and the position at the end) when fewer are left.
  const uint8_t* Take(int64_t count) {
    if (Remaining() < count) {
      at_ = std::max(at_, size_);
      return nullptr;
    }
    const uint8_t* bytes = data_ + at_;
    at_ += count;
    return bytes;
  }

 private:
  const uint8_t* data_;
  int64_t size_;
  int64_t base_;
  int64_t at_ = 0;
};

void TMidiFile::SetError(int32_t code, const std::string& message) {
  ErrorCode = code;
  ErrorText = "Error #" + std::to_string(code) + " : " + message;
}

uint64_t TMidiFile::NewLoadSerial() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void TMidiFile::ClearTracks() {
  Events = {};
  Tracks.clear();
  eventMemory_.reset();
  loadSerial_ = NewLoadSerial();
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
  const int64_t size = file.Size();
  auto bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(std::max<int64_t>(size, 1)));
  // A file that does not start like a song fails on its first bytes: the
  // rest of it (it may be large) is never read.
  int64_t read = file.Read(bytes.get(), std::min(size, kFirstRead));
  if (read == kFirstRead && StartsLikeMidi(bytes.get(), read)) read += file.Read(bytes.get() + read, size - read);
  return LoadFromBuffer(bytes.get(), read, notify);
}

int32_t TMidiFile::LoadFromStream(TStream& stream, bool notify) {
  const int64_t start = stream.Position();
  const int64_t size = std::max<int64_t>(stream.Size() - start, 0);
  int64_t consumed = 0;
  int32_t result = 0;
  if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
    result = Load(memory->Memory() + (size > 0 ? start : 0), size, start, notify, consumed);
  } else {
    auto bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(std::max<int64_t>(size, 1)));
    const int64_t read = std::max<int64_t>(stream.Read(bytes.get(), size), 0);
    result = Load(bytes.get(), read, start, notify, consumed);
  }
  // The stream is left where reading stopped, as if read directly.
  stream.SetPosition(start + consumed);
  return result;
}

int32_t TMidiFile::LoadFromBuffer(const uint8_t* data, int64_t size, bool notify) {
  int64_t consumed = 0;
  return Load(data, size, 0, notify, consumed);
}

int32_t TMidiFile::Load(const uint8_t* data, int64_t size, int64_t base, bool notify, int64_t& consumed) {
  Reset();
  int32_t result = kMidiLoadOk;
  TMidiByteReader in(data, size, base);
  if (ReadHeader(in, notify) != kMidiLoadOk) {
    consumed = in.Position() - base;
    return kMidiHeaderFailed;
  }
  Tracks.reserve(static_cast<size_t>(std::max<int16_t>(Header.NumTracks, 0)));
  std::vector<size_t> eventCounts;
  eventMemory_ = SetAsideEvents(in, eventCounts);
  const TBulkAllocator<TORMidiEvent> storage(eventMemory_);
  for (int32_t i = 0; i < Header.NumTracks; ++i) {
    auto track = std::make_unique<TMidiTrack>(i, storage);
    const size_t expected = static_cast<size_t>(i) < eventCounts.size() ? eventCounts[static_cast<size_t>(i)] : 0;
    if (ReadTrack(in, *track, expected, notify) != kMidiLoadOk) {
      result = kMidiTrackFailed;
      break;
    }
    Tracks.push_back(std::move(track));
  }
  consumed = in.Position() - base;
  ComputeTimes();
  BuildEventList();
  FindMelody();
  ComputeDurations();
  return result;
}

namespace {

constexpr size_t kPrefaultFrom = size_t{64} << 10;

// A stated length and that many bytes after it, which may take no more than
// what is left of the chunk and the stream; false when either is not there.
bool TakePayload(TMidiByteReader& in, int64_t chunkEnd, const uint8_t*& bytes, uint32_t& length) {
  if (!in.ReadVarLen(length)) return false;
  const int64_t room = std::max<int64_t>(std::min(chunkEnd, in.Size()) - in.Position(), 0);
  if (static_cast<int64_t>(length) > room) return false;
  bytes = in.Take(length);
  return bytes != nullptr;
}

// How many events the bytes of a track chunk frame (delta time, then a channel
// message, a meta event or a system-exclusive packet), walked the way
// ReadTrack walks them but without building anything: as many as ReadTrack
// stores, or a few more, as system-exclusive packets that only continue a
// message count too. The reader is left where ReadTrack would leave it (the
// last event may cross the chunk's end); false where ReadTrack would fail.
bool CountTrackEvents(TMidiByteReader& in, int64_t chunkEnd, size_t& count) {
  uint8_t runningStatus = 0;
  while (in.Position() < chunkEnd) {
    uint32_t delta = 0;
    uint8_t byte = 0;
    if (!in.ReadVarLen(delta) || !in.ReadByte(byte)) return false;
    const bool runningOn = !(byte & 0x80);
    if (!runningOn)
      runningStatus = byte;
    else if (runningStatus == 0)
      return false;
    const uint8_t status = runningOn ? runningStatus : byte;
    if (const int dataBytes = ChannelDataBytes(status); dataBytes > 0) {
      if (!in.Take(dataBytes - (runningOn ? 1 : 0))) return false;
    } else if (!runningOn && (status == 0xFF || status == 0xF0 || status == 0xF7)) {
      uint8_t type = 0;
      const uint8_t* payload = nullptr;
      uint32_t length = 0;
      if ((status == 0xFF && !in.ReadByte(type)) || !TakePayload(in, chunkEnd, payload, length)) return false;
    } else {
      return false;
    }
    ++count;
  }
  return true;
}

}  // namespace

// Counts the events of the track chunks ahead and sets aside one block for
// them and for the merged list that points to them. Counting stops with the
// first chunk that reading will stop at.
std::shared_ptr<TBulkMemory> TMidiFile::SetAsideEvents(TMidiByteReader in, std::vector<size_t>& counts) const {
  size_t events = 0;
  for (int32_t i = 0; i < Header.NumTracks; ++i) {
    uint32_t length = 0;
    if (!in.Take(4) || !in.ReadBigEndian(4, length)) break;
    size_t count = 0;
    const bool whole = CountTrackEvents(in, in.Position() + static_cast<int64_t>(length), count);
    counts.push_back(count);
    events += count;
    if (!whole) break;
  }
  const size_t slack = alignof(TORMidiEvent) * static_cast<size_t>(std::max<int16_t>(Header.NumTracks, 0));
  auto memory = std::make_shared<TBulkMemory>(events * (sizeof(TORMidiEvent) + sizeof(TORMidiEvent*)) + slack + 16);
  // The events are written front to back right after: the pages of a block of
  // some size are taken in one go rather than one fault at a time. A small
  // block is not worth the call: its few pages are most often there already.
  if (memory->Capacity() >= kPrefaultFrom) memory->Prefault();
  return memory;
}

// 1 when the id matches (without regard to case) and data follow it, 0 when
// it matches and ends the stream, 1001 (stored) otherwise.
int32_t TMidiFile::CheckChunkId(TMidiByteReader& in, const char* id) {
  const uint8_t* read = in.Take(4);
  if (!read) {
    SetError(kMidiBadChunkId, kReadFailure);
    return kMidiBadChunkId;
  }
  for (int i = 0; i < 4; ++i) {
    if (std::tolower(read[i]) != std::tolower(static_cast<unsigned char>(id[i]))) {
      SetError(kMidiBadChunkId, "Invalid header");
      return kMidiBadChunkId;
    }
  }
  return in.Remaining() > 0 ? 1 : 0;
}

int32_t TMidiFile::ReadHeader(TMidiByteReader& in, bool notify) {
  if (CheckChunkId(in, "MThd") != 1) return kMidiNoHeader;
  uint32_t length = 0, format = 0, tracks = 0, division = 0;
  if (!in.ReadBigEndian(4, length)) {
    SetError(kMidiBadChunkId, kReadFailure);
    return kMidiNoHeader;
  }
  Header.ChunkLength = length;
  Header.ChunkDataPosition = in.Position();
  if (!in.ReadBigEndian(2, format) || !in.ReadBigEndian(2, tracks) || !in.ReadBigEndian(2, division)) {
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
  TrackReader(TMidiByteReader& bytes, int64_t end) : in(bytes), chunkEnd(end) {}

  TMidiByteReader& in;
  int64_t chunkEnd;
  uint8_t runningStatus = 0;
  bool inContinuation = false;
  std::vector<uint8_t> pending;  // system-exclusive data gathered so far

  // A length followed by that many bytes; false when either is not there.
  bool ReadPayload(std::vector<uint8_t>& data) {
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    if (!TakePayload(in, chunkEnd, bytes, length)) return false;
    data.assign(bytes, bytes + length);
    return true;
  }
};

bool EndsWithF7(const std::vector<uint8_t>& data) { return !data.empty() && data.back() == 0xF7; }

}  // namespace

int32_t TMidiFile::ReadTrack(TMidiByteReader& in, TMidiTrack& track, size_t expected, bool notify) {
  if (CheckChunkId(in, "MTrk") != 1) return kMidiNoTrack;
  uint32_t length = 0;
  if (!in.ReadBigEndian(4, length)) {
    SetError(kMidiBadChunkId, kReadFailure);
    return kMidiNoTrack;
  }
  track.ChunkDataPosition = in.Position();
  track.ChunkLength = length;
  track.RunningTicks = 0;
  if (notify && OnTrackStart) OnTrackStart(track);

  TrackReader reader{in, track.ChunkDataPosition + static_cast<int64_t>(length)};
  // Room for the events counted ahead, so they never move; should the count
  // fall short, the list grows as any list does.
  track.Events.reserve(expected);
  auto fail = [&](int32_t code, const std::string& message) {
    SetError(code, message);
    return code;
  };

  while (in.Position() < reader.chunkEnd) {
    uint32_t delta = 0;
    if (!in.ReadVarLen(delta)) return fail(kMidiInvalidByte, "Invalid delta time found");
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
