/*
 * Wraps another stream so that many small reads or writes reach it as a few large ones. The reader
 * keeps its own position and a window of source bytes starting at bufferStart_ and bufferFill_
 * long. It moves the source only when it refills or bypasses the window. The writer appends to a
 * vector and hands it on when full, or before any Seek, Size or SetSize. It records short target
 * writes in failed_ instead of reporting them per call.
 */
#include "engine/catalogue/BufferedStream.h"

#include <algorithm>
#include <cstring>

// --- TBufferedReadStream ----------------------------------------------------

TBufferedReadStream::TBufferedReadStream(TStream& source, int64_t bufferSize) : source_(source) {
  position_ = source.Position();
  size_ = source.Size();
  bufferStart_ = position_;
  // No larger than what there is to read: small files stay cheap.
  buffer_.resize(static_cast<size_t>(std::clamp<int64_t>(size_ - position_, 16, std::max<int64_t>(bufferSize, 16))));
}

TBufferedReadStream::~TBufferedReadStream() { source_.SetPosition(position_); }

void TBufferedReadStream::Fill() {
  // The source is repositioned on each fill because bypass reads move it too.
  source_.SetPosition(position_);
  bufferStart_ = position_;
  bufferFill_ = position_ < size_ ? source_.Read(buffer_.data(), static_cast<int64_t>(buffer_.size())) : 0;
}

bool TBufferedReadStream::ReadByteSlow(uint8_t& value) {
  if (position_ >= size_) return false;
  Fill();
  if (bufferFill_ <= 0) return false;
  value = buffer_[0];
  ++position_;
  return true;
}

int64_t TBufferedReadStream::Read(void* buffer, int64_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  int64_t done = 0;
  while (done < count && position_ < size_) {
    // An offset outside the valid bytes means the position has left the window, as after a Seek or
    // at the start.
    int64_t at = position_ - bufferStart_;
    if (at < 0 || at >= bufferFill_) {
      // A large read bypasses the buffer.
      if (count - done >= static_cast<int64_t>(buffer_.size())) {
        source_.SetPosition(position_);
        int64_t n = source_.Read(out + done, count - done);
        // Emptying the window makes the next small read refill from the new position.
        bufferFill_ = 0;
        if (n <= 0) break;
        done += n;
        position_ += n;
        continue;
      }
      Fill();
      if (bufferFill_ <= 0) break;
      at = 0;
    }
    int64_t n = std::min(count - done, bufferFill_ - at);
    std::memcpy(out + done, buffer_.data() + at, static_cast<size_t>(n));
    done += n;
    position_ += n;
  }
  return done;
}

int64_t TBufferedReadStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == TSeekOrigin::soBeginning ? 0
                 : origin == TSeekOrigin::soCurrent ? position_
                                                    : size_;
  // A target before the start is ignored and the position kept. A target beyond the end is
  // allowed, and reads there return 0.
  if (base + offset >= 0) position_ = base + offset;
  return position_;
}

void TBufferedReadStream::SetSize(int64_t) { throw EStreamError("Stream is read-only"); }

// --- TBufferedWriteStream ---------------------------------------------------

TBufferedWriteStream::TBufferedWriteStream(TStream& target, int64_t bufferSize)
    : target_(target), capacity_(static_cast<size_t>(std::max<int64_t>(bufferSize, 16))) {}

// Flush's result is discarded here, so only an earlier explicit Flush or Failed() reports a
// failure.
TBufferedWriteStream::~TBufferedWriteStream() { Flush(); }

int64_t TBufferedWriteStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  auto* in = static_cast<const uint8_t*>(buffer);
  // With a 1 MiB capacity, 700 KiB buffered plus a 500 KiB write flushes the 700 first and buffers
  // the 500. A write of 1 MiB or more goes straight to the target.
  if (buffer_.size() + static_cast<size_t>(count) > capacity_) {
    Flush();
    if (static_cast<size_t>(count) >= capacity_) {
      if (target_.Write(in, count) != count) failed_ = true;
      // The full count is reported even when the target fell short; only failed_ records it.
      return count;
    }
  }
  buffer_.insert(buffer_.end(), in, in + count);
  return count;
}

bool TBufferedWriteStream::Flush() {
  if (!buffer_.empty()) {
    const auto size = static_cast<int64_t>(buffer_.size());
    if (target_.Write(buffer_.data(), size) != size) failed_ = true;
    buffer_.clear();
  }
  return !failed_;
}

int64_t TBufferedWriteStream::Seek(int64_t offset, TSeekOrigin origin) {
  // Flushing first keeps the buffered bytes at the offsets they were written for.
  Flush();
  return target_.Seek(offset, origin);
}

int64_t TBufferedWriteStream::Size() {
  Flush();
  return target_.Size();
}

void TBufferedWriteStream::SetSize(int64_t size) {
  Flush();
  target_.SetSize(size);
}
