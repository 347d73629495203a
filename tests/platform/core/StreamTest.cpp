/*
 * Tests the stream classes. TMemoryStream reads short at the end, zero-fills gaps when writing
 * past the end and refuses negative seeks, and CopyFrom with count 0 copies the whole source.
 * TFileStream maps its open and share flags to errors and locks, checked both within the process
 * and across a fork. Opens of pipes and devices run in a child process with an alarm, so an open
 * that blocks fails the test instead of hanging it.
 */
#include "platform/core/Stream.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "tests/support/TestSupport.h"

TEST(MemoryStream, ReadReturnsFewerBytesAtTheEndAndReadBufferRaises) {
  TMemoryStream s;
  s.WriteBuffer("abcdef", 6);
  s.SetPosition(4);
  char buf[8] = {};
  // Only 2 of the 8 requested bytes remain after position 4 of 6, and Read returns that count
  // instead of raising.
  EXPECT_EQ(s.Read(buf, 8), 2);
  EXPECT_EQ(std::string(buf, 2), "ef");
  EXPECT_EQ(s.Read(buf, 8), 0);
  s.SetPosition(4);
  // ReadBuffer needs the full count: 3 is more than the 2 remaining, so it raises EReadError.
  EXPECT_THROW(s.ReadBuffer(buf, 3), EReadError);
  s.SetPosition(4);
  EXPECT_NO_THROW(s.ReadBuffer(buf, 2));
}

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
  TMemoryStream s;
  s.WriteBuffer("ab", 2);
  // Moves the position from 2 to 4 without writing; the write at 4 makes the size 5, with bytes 2
  // and 3 zero.
  s.Seek(2, TSeekOrigin::soCurrent);
  s.WriteBuffer("z", 1);
  ASSERT_EQ(s.Size(), 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Memory()), 5), std::string("ab\0\0z", 5));
  EXPECT_EQ(s.Seek(-1, TSeekOrigin::soBeginning), 5) << "a position before the start is refused";
}

TEST(Stream, CopyFromWithZeroCountCopiesTheWholeSource) {
  TMemoryStream src, dst;
  std::string big(200000, 'x');
  // A single 'y' at 12345 makes a copy of the wrong bytes detectable.
  big[12345] = 'y';
  src.WriteBuffer(big.data(), static_cast<int64_t>(big.size()));
  // The source's position is at its end after writing, yet all 200000 bytes are copied, so count 0
  // copies from the start.
  EXPECT_EQ(dst.CopyFrom(src, 0), static_cast<int64_t>(big.size()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(dst.Memory()), big.size()), big);
  src.SetPosition(big.size() - 10);
  // Only 10 bytes remain from that position, so asking for 11 raises.
  EXPECT_THROW(dst.CopyFrom(src, 11), EReadError);
}

TEST(FileStream, RoundTripAndOpenErrors) {
  testsupport::TempDir dir;
  {
    // The inner scope closes the file before it is read back.
    TFileStream f(dir.file("a.bin"), fmCreate);
    f.WriteBuffer("hello", 5);
    EXPECT_EQ(f.Size(), 5);
    EXPECT_TRUE(f.FlushToDisk());
  }
  TMemoryStream m;
  m.LoadFromFile(dir.file("a.bin"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Memory()), 5), "hello");
  EXPECT_THROW(TFileStream(dir.file("missing"), fmOpenRead), EFOpenError);
  EXPECT_THROW(TFileStream(dir.file("no/such/folder/x"), fmCreate), EFCreateError);
  // A directory is refused like a missing file.
  EXPECT_THROW(TFileStream(dir.path(), fmOpenRead), EFOpenError);
}

TEST(FileStream, ExclusiveOpenIsRefusedToASecondOpenerInThisAndAnotherProcess) {
  testsupport::TempDir dir;
  const std::string path = dir.file("catalogue.dat");
  testsupport::WriteFile(path, "1234");
  TFileStream first(path, fmOpenReadWrite | fmShareExclusive);
  EXPECT_THROW(TFileStream(path, fmOpenReadWrite | fmShareExclusive), EFOpenError);
  // A deny-write open conflicts with the held exclusive open.
  EXPECT_THROW(TFileStream(path, fmOpenRead | fmShareDenyWrite), EFOpenError);
  // Creating over a held file neither succeeds nor empties it.
  EXPECT_THROW(TFileStream(path, fmCreate), EFCreateError);
  EXPECT_EQ(first.Size(), 4);

  pid_t child = fork();
  ASSERT_GE(child, 0);
  // In the child, exit code 7 means the open was refused; _exit leaves without running the test
  // framework's cleanup in the child.
  if (child == 0) {
    try {
      TFileStream second(path, fmOpenReadWrite | fmShareExclusive);
      _exit(0);
    } catch (const EFOpenError&) {
      _exit(7);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7) << "the other process opened the held file";
}

TEST(FileStream, DenyNoneOpensShareAndLocksEndWithTheStream) {
  testsupport::TempDir dir;
  const std::string path = dir.file("shared.txt");
  testsupport::WriteFile(path, "x");
  {
    TFileStream a(path, fmOpenRead | fmShareDenyNone);
    TFileStream b(path, fmOpenRead | fmShareDenyNone);
    TFileStream c(path, fmOpenRead | fmShareDenyWrite);
    // Two deny-write readers coexist with each other and with the deny-none readers.
    TFileStream d(path, fmOpenRead | fmShareDenyWrite);
  }
  { TFileStream held(path, fmOpenRead | fmShareExclusive); }
  // The exclusive stream in the scope above has been destroyed, so a new exclusive open succeeds;
  // locks end with their stream.
  EXPECT_NO_THROW(TFileStream(path, fmOpenRead | fmShareExclusive));
}

namespace {

// Runs `open` in a child process that an alarm ends when the open blocks.
// Returns the child's exit code, or 100 + the signal that ended it.
int ExitOfBoundedChild(const std::function<int()>& open) {
  pid_t child = fork();
  if (child == 0) {
    // A child stuck in open is killed by SIGALRM after 10 seconds, and the parent sees 100 plus
    // that signal number.
    alarm(10);
    _exit(open());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? 100 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

TEST(FileStream, OnlyRegularFilesOpenAndNothingBlocks) {
  testsupport::TempDir dir;
  const std::string pipe = dir.file("song.mid");
  // A named pipe with no writer, on which an ordinary open for reading blocks.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  struct Case {
    const char* name;
    std::string path;
    uint16_t mode;
  } cases[] = {
      {"pipe read", pipe, fmOpenRead | fmShareDenyWrite},
      {"pipe read and write", pipe, fmOpenReadWrite | fmShareExclusive},
      {"pipe write", pipe, fmOpenWrite},
      {"pipe created over", pipe, fmCreate},
      {"device read", "/dev/zero", fmOpenRead | fmShareDenyNone},
      {"device write", "/dev/null", fmOpenWrite | fmShareDenyNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With no writer at the pipe's other end, an ordinary open would wait for one.
    EXPECT_EQ(ExitOfBoundedChild([&] {
                try {
                  TFileStream stream(c.path, c.mode);
                  return 1;
                } catch (const EFileStreamError& e) {
                  // Exit 0 only when the message quotes the path and says "not a regular file"; 1
                  // means the open succeeded, 2 a different message.
                  return e.Message().find("\"" + c.path + "\"") != std::string::npos &&
                                 e.Message().find("not a regular file") != std::string::npos
                             ? 0
                             : 2;
                }
              }),
              0);
  }
  // A writer at the other end: the open would not block, the reads would
  // never end. It is refused all the same.
  int writer = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  // Refused even though this open would not block, because a pipe is not a regular file.
  EXPECT_THROW(TFileStream(pipe, fmOpenRead | fmShareDenyWrite), EFOpenError);
  close(writer);
}
