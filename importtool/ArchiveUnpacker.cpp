#include "importtool/ArchiveUnpacker.h"

#include <exception>

#include "platform/core/MessageLoop.h"

TArchiveUnpacker::TArchiveUnpacker(std::string archivePath, std::string targetFolder, const TUnpackLimits& limits)
    : archivePath_(std::move(archivePath)), targetFolder_(std::move(targetFolder)), limits_(limits) {}

TArchiveUnpacker::~TArchiveUnpacker() { Cancel(); }

void TArchiveUnpacker::Cancel() {
  life_.reset();
  Terminate();
  WaitFor();
}

// Worker thread.
void TArchiveUnpacker::Execute() {
  TUnpackWatch watch;
  watch.progress = [this](uint64_t done, uint64_t total) { TellProgress(done, total); };
  watch.cancelled = [this] { return Terminated(); };
  TUnpackResult result;
  try {
    result = UnpackArchiveFlat(archivePath_, targetFolder_, limits_, watch);
  } catch (const std::exception& e) {
    // Out of memory, most likely: the unpacking ended at an item it could not write.
    result.status = TUnpackStatus::kItemFailed;
    result.reason = e.what();
  }
  Deliver([this, result] {
    const auto done = OnDone;  // the handler may free this unpacker
    if (done) done(result);
  });
}

// Worker thread: one event for each percent, not for each block.
void TArchiveUnpacker::TellProgress(uint64_t done, uint64_t total) {
  const int percent = total == 0 ? 100 : int(done * 100 / total);
  if (percent <= percentTold_) return;
  percentTold_ = percent;
  Deliver([this, percent] {
    if (OnProgress) OnProgress(percent);
  });
}

// Runs the event on the UI thread unless the unpacker has been cancelled or
// freed by then; both happen on the UI thread, so it cannot change while the
// event runs.
void TArchiveUnpacker::Deliver(std::function<void()> event) {
  MainLoop().Post([alive = alive_, event = std::move(event)] {
    if (!alive.expired()) event();
  });
}
