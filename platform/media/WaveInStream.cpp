/*
 * Runs one open wave input: a mutex-guarded queue of caller buffers, and a capture thread that
 * reads the source in chunks and fills the buffers in order. AddBuffer, Start, Reset and Close
 * change the queue or the flags under the lock and then signal the wake event. Run reads those
 * flags, starts or stops the source, and sleeps on the event when there is nothing to do. Each
 * full buffer, and each buffer returned by Reset, is posted back as MM_WIM_DATA with its recorded
 * byte count.
 */
#include "platform/media/WaveInStream.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"

namespace media {


WaveInStream::WaveInStream(std::unique_ptr<CaptureSource> source, const WAVEFORMATEX& format,
                           uintptr_t target, HWAVEIN handle)
    : source_(std::move(source)),
      blockAlign_(format.nBlockAlign),
      framesPer20ms_(std::max<int>(1, static_cast<int>(format.nSamplesPerSec / 50))),
      target_(target),
      handle_(handle) {
  // Posted before the thread starts, so it is posted ahead of any data message from the thread.
  Post(MM_WIM_OPEN, nullptr);
  // Known to the clock from now on, so driven time cannot jump before the
  // capture thread runs.
  TClockThreadReservation reservation;
  worker_ = std::thread([this, r = std::move(reservation)]() mutable { Run(std::move(r)); });
}

WaveInStream::~WaveInStream() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Set under the lock so the thread sees it on its next pass. Both wakes are needed, because
    // the thread may be waiting on its event or inside a paced read.
    closing_ = true;
  }
  wake_.SetEvent();
  source_->Wake();
  if (worker_.joinable()) worker_.join();
}

void WaveInStream::Post(uint32_t msg, WAVEHDR* header) {
  // A target of 0 gets no messages.
  if (target_ != 0)
    PostMessageTo(target_, msg, reinterpret_cast<uintptr_t>(handle_), reinterpret_cast<intptr_t>(header));
}

bool WaveInStream::Queued(const WAVEHDR* header) {
  std::lock_guard<std::mutex> guard(lock_);
  return std::find(queue_.begin(), queue_.end(), header) != queue_.end();
}

MMRESULT WaveInStream::AddBuffer(WAVEHDR* header) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    // A buffer must hold at least one whole frame, or it could never fill and come back.
    if (header->dwBufferLength < static_cast<uint32_t>(blockAlign_)) return MMSYSERR_INVALPARAM;
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    header->dwBytesRecorded = 0;
    queue_.push_back(header);
  }
  wake_.SetEvent();
  return MMSYSERR_NOERROR;
}

MMRESULT WaveInStream::Start() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    started_ = true;
  }
  wake_.SetEvent();
  return MMSYSERR_NOERROR;
}

MMRESULT WaveInStream::Reset() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    started_ = false;
    // Every queued buffer comes back, in order, with what it holds so far.
    for (size_t i = 0; i < queue_.size(); ++i) {
      WAVEHDR* header = queue_[i];
      // Only the first buffer has received bytes; the rest come back empty.
      header->dwBytesRecorded = i == 0 ? headFilled_ : 0;
      header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
      Post(MM_WIM_DATA, header);
    }
    queue_.clear();
    headFilled_ = 0;
  }
  wake_.SetEvent();
  // Cuts a paced read short, so the thread sees the reset without waiting for the chunk to come
  // due.
  source_->Wake();
  return MMSYSERR_NOERROR;
}

MMRESULT WaveInStream::Close() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Buffers still queued must first be returned by a reset.
    if (!queue_.empty()) return WAVERR_STILLPLAYING;
    closing_ = true;
  }
  wake_.SetEvent();
  source_->Wake();
  // Joining before source_->Close keeps the thread from reading a closed source.
  if (worker_.joinable()) worker_.join();
  source_->Close();
  Post(MM_WIM_CLOSE, nullptr);
  return MMSYSERR_NOERROR;
}

int WaveInStream::ChunkFrames() {
  std::lock_guard<std::mutex> guard(lock_);
  if (queue_.empty()) return framesPer20ms_;
  const WAVEHDR* head = queue_.front();
  // Example: a 1000-byte buffer with 4-byte frames that already holds 400 bytes leaves 150 frames,
  // so the read ends exactly where the buffer does.
  const int left = static_cast<int>((head->dwBufferLength - headFilled_) / blockAlign_);
  return std::max(left, 1);
}

void WaveInStream::Deliver(const uint8_t* bytes, int count) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!started_) return;  // a reset came while the source was read
  while (count > 0 && !queue_.empty()) {
    WAVEHDR* head = queue_.front();
    const uint32_t room = head->dwBufferLength - headFilled_;
    const uint32_t n = std::min<uint32_t>(room, static_cast<uint32_t>(count));
    std::memcpy(head->lpData + headFilled_, bytes, n);
    headFilled_ += n;
    bytes += n;
    count -= static_cast<int>(n);
    // A buffer goes back once it cannot take another whole frame.
    if (head->dwBufferLength - headFilled_ < static_cast<uint32_t>(blockAlign_)) {
      // Example: a 1002-byte buffer with 4-byte frames goes back after 1000 bytes, with 2 bytes
      // unused.
      head->dwBytesRecorded = headFilled_;
      head->dwFlags = (head->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
      queue_.pop_front();
      headFilled_ = 0;
      Post(MM_WIM_DATA, head);
    }
  }
}

void WaveInStream::Run(TClockThreadReservation reservation) {
  TClockThreadScope known(std::move(reservation), "wave input capture");
  bool running = false;
  for (;;) {
    bool closing, started, ready;
    {
      std::lock_guard<std::mutex> guard(lock_);
      closing = closing_;
      // A failed source counts as stopped, so the loop stops it and waits.
      started = started_ && !failed_;
      // A source that makes sound on demand waits for a buffer to fill; one
      // that runs in real time keeps reading and drops what finds no buffer.
      ready = started && (source_->Paced() || !queue_.empty());
    }
    if (closing) break;
    if (!started && running) {
      source_->Stop();
      running = false;
    }
    if (!ready) {
      // Woken by AddBuffer, Start, Reset or a close.
      wake_.WaitFor(INFINITE);
      continue;
    }
    if (!running) {
      source_->Start();
      running = true;
    }
    const int frames = ChunkFrames();
    // Resized on every pass, because the chunk follows the room left in the head buffer.
    chunk_.resize(static_cast<size_t>(frames) * blockAlign_);
    const int got = source_->Read(chunk_.data(), frames);
    if (got < 0) {
      // The source is gone; the queued buffers come back at the reset.
      std::lock_guard<std::mutex> guard(lock_);
      failed_ = true;
      continue;
    }
    // A read cut short by Wake returns 0 and delivers nothing. When no buffers are queued, Deliver
    // keeps none of a paced source's frames.
    Deliver(chunk_.data(), got * blockAlign_);
  }
  // Stops the source if it was still running when the loop ended.
  if (running) source_->Stop();
}

}  // namespace media
