// Buffered views of another stream. Readers of songs and catalogues take a
// few bytes at a time; going to a file for each of them would cost a system
// call per field, so they read and write through these instead.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Stream.h"

// Reads the source in large blocks. The source must not change while the
// view is in use; when the view goes away the source is left at the view's
// position, as if it had been read directly.
class TBufferedReadStream : public TStream {
 public:
  explicit TBufferedReadStream(TStream& source, int64_t bufferSize = 1 << 16);
  ~TBufferedReadStream() override;
  TBufferedReadStream(const TBufferedReadStream&) = delete;
  TBufferedReadStream& operator=(const TBufferedReadStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  // A read-only view: writes store nothing.
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return size_; }
  void SetSize(int64_t) override;

  // One byte; false at the end of the source.
  bool ReadByte(uint8_t& value) {
    int64_t at = position_ - bufferStart_;
    if (at >= 0 && at < bufferFill_) {
      value = buffer_[static_cast<size_t>(at)];
      ++position_;
      return true;
    }
    return ReadByteSlow(value);
  }
  // Bytes between the position and the end of the source.
  int64_t Remaining() const { return position_ < size_ ? size_ - position_ : 0; }

 private:
  bool ReadByteSlow(uint8_t& value);
  void Fill();

  TStream& source_;
  std::vector<uint8_t> buffer_;
  int64_t bufferStart_ = 0;  // source offset of buffer_[0]
  int64_t bufferFill_ = 0;   // valid bytes in buffer_
  int64_t position_ = 0;
  int64_t size_ = 0;
};

// Collects writes and hands them to the target in large blocks. Any write the
// target did not take whole marks the stream failed; Flush() reports it.
class TBufferedWriteStream : public TStream {
 public:
  explicit TBufferedWriteStream(TStream& target, int64_t bufferSize = 1 << 20);
  ~TBufferedWriteStream() override;
  TBufferedWriteStream(const TBufferedWriteStream&) = delete;
  TBufferedWriteStream& operator=(const TBufferedWriteStream&) = delete;

  // A write-only view: reads give nothing.
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override;
  void SetSize(int64_t size) override;

  // Hands what is buffered to the target; false when any write so far fell short.
  bool Flush();
  bool Failed() const { return failed_; }

 private:
  TStream& target_;
  size_t capacity_;
  std::vector<uint8_t> buffer_;  // grows up to capacity_, then goes to the target
  bool failed_ = false;
};
