// One open wave input device: its queue of buffers and the capture thread
// that fills them from the source and hands each full one back to the
// message target.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Sync.h"
#include "platform/media/CaptureSource.h"

namespace media {

class WaveInStream {
 public:
  // source is open for format. Posts MM_WIM_OPEN and starts the capture thread.
  WaveInStream(std::unique_ptr<CaptureSource> source, const WAVEFORMATEX& format, uintptr_t target,
               HWAVEIN handle);
  ~WaveInStream();
  WaveInStream(const WaveInStream&) = delete;
  WaveInStream& operator=(const WaveInStream&) = delete;

  MMRESULT AddBuffer(WAVEHDR* header);
  MMRESULT Start();
  MMRESULT Reset();
  // Ends the capture thread, closes the source and posts MM_WIM_CLOSE;
  // WAVERR_STILLPLAYING while buffers are queued.
  MMRESULT Close();
  bool Queued(const WAVEHDR* header);

 private:
  void Run(TClockThreadReservation reservation);
  // Frames to ask the source for in one read.
  int ChunkFrames();
  void Deliver(const uint8_t* bytes, int count);
  void Post(uint32_t msg, WAVEHDR* header);

  std::unique_ptr<CaptureSource> source_;
  const int blockAlign_;
  const int framesPer20ms_;
  const uintptr_t target_;
  const HWAVEIN handle_;

  std::mutex lock_;  // guards what follows
  std::deque<WAVEHDR*> queue_;
  uint32_t headFilled_ = 0;  // bytes already in the first queued buffer
  bool started_ = false;
  bool closing_ = false;
  bool failed_ = false;

  TEvent wake_{false, false};  // auto-reset: one wait released per signal
  std::vector<uint8_t> chunk_;  // capture thread only
  std::thread worker_;
};

}  // namespace media
