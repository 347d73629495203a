// A ring of integer samples between the capture callback, which pushes each
// decoded buffer, and the spectrum analysis, which reads frames that span
// several buffers. A full ring drops its oldest samples: the analysis wants
// the newest sound, never a backlog.
#pragma once

#include <vector>

class CDataPipe {
 public:
  explicit CDataPipe(int capacity);

  // Samples waiting to be read; at most capacity - 1.
  int Available() const;
  // Appends n samples; true when at least one old sample had to be dropped.
  bool Push(const int* samples, int n);
  // Copies up to n waiting samples without consuming them; returns the count.
  int Peek(int* destination, int n) const;
  // Consumes up to n samples; true when it stopped because the ring ran empty.
  bool Skip(int n);
  // Forgets every waiting sample (a new capture starts from fresh sound).
  void Clear();

  int Capacity() const { return capacity_; }
  int OverflowCount() const { return overflow_; }

 private:
  int capacity_;
  std::vector<int> samples_;
  int read_ = 0;
  int write_ = 0;
  int overflow_ = 0;
};
