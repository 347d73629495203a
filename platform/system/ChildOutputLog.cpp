#include "platform/system/ChildOutputLog.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <thread>

#include "platform/core/ProgramLog.h"

namespace {

constexpr size_t kMostNotes = 256;
// A longer line is cut here: a note is for a person to read.
constexpr size_t kLongestLine = 1000;
constexpr size_t kReadChunk = 4096;

std::mutex notesLock;
std::set<std::string>& Noted() {
  static auto* noted = new std::set<std::string>;
  return *noted;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

void NoteLine(std::string line, const std::string& programName) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (IsBlank(line)) return;
  if (line.rfind(programName + ":", 0) != 0) line = programName + ": " + line;
  LogNoteOnce(line);
}

// Splits what a child writes into lines; a line past the longest is noted
// cut, and the rest of it dropped.
class TLineSplitter {
 public:
  explicit TLineSplitter(std::string programName) : programName_(std::move(programName)) {}

  void Take(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      if (data[i] == '\n') {
        if (!cut_) NoteLine(line_, programName_);
        line_.clear();
        cut_ = false;
      } else if (!cut_ && line_.size() == kLongestLine) {
        NoteLine(line_, programName_);
        cut_ = true;
      } else if (!cut_) {
        line_ += data[i];
      }
    }
  }
  void End() {
    if (!cut_) NoteLine(line_, programName_);
  }

 private:
  std::string programName_;
  std::string line_;
  bool cut_ = false;
};

void ReadLines(int fd, const std::string& programName) {
  TLineSplitter lines(programName);
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    lines.Take(chunk, size_t(n));
  }
  lines.End();
  ::close(fd);
}

}  // namespace

void ReadChildOutputIntoLog(int fd, const std::string& programName) {
  // Detached: a program the child started (a browser) may keep the pipe open
  // longer than anybody here waits.
  std::thread(ReadLines, fd, programName).detach();
}

void LogNoteOnce(const std::string& note) {
  {
    std::lock_guard<std::mutex> guard(notesLock);
    if (Noted().size() >= kMostNotes || !Noted().insert(note).second) return;
  }
  LogNote(note);
}

void ForgetLoggedNotesForTests() {
  std::lock_guard<std::mutex> guard(notesLock);
  Noted().clear();
}
