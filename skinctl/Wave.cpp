/*
 * Keeps a whole sound file's bytes in an owned memory stream. Each load reads into a fresh stream
 * and swaps it in only after the read succeeds, so a failed read leaves the old bytes in place.
 * Each successful change goes through Changed, which sets the modified flag and calls OnChange.
 * ReadData and WriteData wrap the bytes in a 4-byte little-endian count, and SaveToStream writes
 * the raw bytes.
 */
#include "skinctl/Wave.h"

TepWave::TepWave() : bytes_(std::make_unique<TMemoryStream>()) {}

TepWave::~TepWave() = default;

void TepWave::LoadFromStream(TStream& stream) {
  // The count is what lies between the stream's current position and its end.
  const int64_t count = stream.Size() - stream.Position();
  auto fresh = std::make_unique<TMemoryStream>();
  fresh->SetSize(count);
  stream.ReadBuffer(fresh->Memory(), count);
  bytes_ = std::move(fresh);
  Changed();
}

void TepWave::SaveToStream(TStream& stream) const { stream.WriteBuffer(bytes_->Memory(), bytes_->Size()); }

void TepWave::LoadFromFile(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TepWave::SaveToFile(const std::string& path) const {
  TFileStream file(path, fmCreate);
  SaveToStream(file);
}

void TepWave::Assign(TPersistent* source) {
  if (source == nullptr) {
    Changed();
    return;
  }
  // Sources that are not waves go to the base class's Assign.
  auto* other = dynamic_cast<TepWave*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // Assigning a wave to itself keeps its bytes but still calls Changed.
  if (other != this) {
    auto copy = std::make_unique<TMemoryStream>();
    copy->SetSize(other->Size());
    if (other->Size() > 0) std::copy(other->Bytes(), other->Bytes() + other->Size(), copy->Memory());
    bytes_ = std::move(copy);
  }
  Changed();
}

void TepWave::ReadData(TStream& stream) {
  uint8_t count[4];
  stream.ReadBuffer(count, 4);
  // The count is read least significant byte first: 0x10 0x01 0x00 0x00 gives 272.
  const int64_t n = int64_t(uint32_t(count[0]) | uint32_t(count[1]) << 8 | uint32_t(count[2]) << 16 |
                            uint32_t(count[3]) << 24);
  // A count beyond the stream is a read error before anything is allocated.
  if (n > stream.Size() - stream.Position()) throw EReadError("Stream read error");
  auto fresh = std::make_unique<TMemoryStream>();
  fresh->SetSize(n);
  stream.ReadBuffer(fresh->Memory(), n);
  bytes_ = std::move(fresh);
  Changed();
}

void TepWave::WriteData(TStream& stream) const {
  const uint32_t n = uint32_t(bytes_->Size());
  const uint8_t count[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
  stream.WriteBuffer(count, 4);
  SaveToStream(stream);
}

// Clearing the flag sends no notification; setting it does, through Changed.
void TepWave::SetModified(bool value) {
  if (value)
    Changed();
  else
    modified_ = false;
}

void TepWave::Changed() {
  modified_ = true;
  if (OnChange) OnChange(this);
}
