// A short history of the notes found in the voice. The singing screen resets
// it at every song start; nothing reads the history yet.
#pragma once

#include <array>

class CNoteProducer {
 public:
  static constexpr int kHistorySize = 10;

  CNoteProducer() { Reset(); }
  void Reset() {
    lastNote_ = -1;
    history_.fill(0);
    count_ = 0;
  }

  int LastNote() const { return lastNote_; }
  int Count() const { return count_; }

 private:
  int lastNote_ = -1;
  std::array<int, kHistorySize> history_{};
  int count_ = 0;
};
