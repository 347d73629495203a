// Unpacking the sample archive on a worker thread, so the dialog stays
// responsive, shows how far it is and can stop it. Its events are delivered
// on the UI thread through the message loop, in order; none is delivered
// once Cancel() has been called or the unpacker freed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "importtool/SampleArchive.h"
#include "platform/core/Thread.h"

class TArchiveUnpacker : public TThread {
  LARKSPUR_CLASS(TArchiveUnpacker, TThread)

 public:
  // Call Start() once the events are set.
  TArchiveUnpacker(std::string archivePath, std::string targetFolder, const TUnpackLimits& limits);
  // Cancels the unpacking.
  ~TArchiveUnpacker() override;

  // The share of the bytes written, in percent, each time it grows.
  std::function<void(int percent)> OnProgress;
  // The unpacking has ended. The handler may free the unpacker.
  std::function<void(const TUnpackResult& result)> OnDone;

  // UI thread: stops the unpacking and waits until it has removed what it
  // wrote (an unpacking already past the point of no return finishes first).
  void Cancel();

 protected:
  void Execute() override;

 private:
  void Deliver(std::function<void()> event);
  void TellProgress(uint64_t done, uint64_t total);

  const std::string archivePath_;
  const std::string targetFolder_;
  const TUnpackLimits limits_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  // Taken by the worker; expires once the UI thread drops life_.
  const std::weak_ptr<int> alive_ = life_;
  int percentTold_ = -1;  // the worker's own
};
