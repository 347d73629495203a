// TepWave: the bytes of a whole ".wav" file held in memory exactly as on
// disk, the click and hover sounds of the skins. Its stored form "Data" is
// the byte count as 32-bit little-endian followed by the bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Stream.h"

class TepWave : public TPersistent {
  LARKSPUR_CLASS(TepWave, TPersistent)

 public:
  TepWave();
  ~TepWave() override;
  TepWave(const TepWave&) = delete;
  TepWave& operator=(const TepWave&) = delete;

  // Whether the wave has no byte stream, which a constructed wave always
  // has: a wave of 0 bytes is not empty in this sense.
  bool GetEmpty() const { return bytes_ == nullptr; }
  int64_t Size() const { return bytes_->Size(); }
  const uint8_t* Bytes() const { return bytes_->Memory(); }

  // Takes the source's size, then that many bytes from its current
  // position (a short source raises EReadError and keeps the old bytes).
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  // A missing file raises EFOpenError; the wave keeps its bytes.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;
  // From another wave: a copy of its bytes; from nullptr: only Changed.
  void Assign(TPersistent* source) override;

  // The stored form "Data".
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;

  bool Modified() const { return modified_; }
  // True: Changed; False: clears the flag without a notification.
  void SetModified(bool value);
  std::function<void(TObject*)> OnChange;

 private:
  void Changed();

  std::unique_ptr<TMemoryStream> bytes_;
  bool modified_ = false;
};
