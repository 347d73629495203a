// The HTTP client against the fixture on 127.0.0.1: its events in order on
// the UI thread, errors never told as documents, and silence after Abort or
// after the client is freed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/core/MessageLoop.h"
#include "platform/net/HttpCli.h"
#include "tests/importtool/HttpFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class HttpCliTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
    folder = new testsupport::TempDir;
    testsupport::WriteFile(folder->file("default.zip"), Body());
    server = new THttpFixture(folder->file("default.zip"));
  }
  static void TearDownTestSuite() {
    delete server;
    delete folder;
  }
  static std::string Body() {
    std::string body;
    for (int i = 0; i < 200000; ++i) body += char('a' + i % 26);
    return body;
  }

  void SetUp() override {
    MainLoop().Reset();
    client = new THttpCli(nullptr);
    client->SetConnectTimeoutMs(1000);
    client->SetStallTimeoutMs(1000);
    client->OnDocBegin = [this](TObject*) { Log("begin"); };
    client->OnDocData = [this](TObject*, const char* data, size_t length) {
      if (events.empty() || events.back() != "data") Log("data");
      received.append(data, length);
    };
    client->OnDocEnd = [this](TObject*) { Log("end"); };
    client->OnRequestDone = [this](TObject*, THttpRequest, int error) {
      Log("done " + std::to_string(error));
      done = true;
    };
    client->OnSocketError = [this](TObject*, int) { Log("socket error"); };
  }
  void TearDown() override {
    delete client;
    MainLoop().Reset();
  }

  void Log(const std::string& event) {
    EXPECT_EQ(std::this_thread::get_id(), uiThread) << "events come on the UI thread";
    events.push_back(event);
  }
  void Get(const std::string& url) {
    client->SetURL(url);
    client->GetASync();
  }
  // Runs the loop until the request is done or ms pass.
  void RunFor(int ms, bool untilDone = true) {
    bool late = false;
    const TTimerId deadline = MainLoop().SetTimer(uint32_t(ms), [&] { late = true; });
    MainLoop().RunUntil([&] { return late || (untilDone && done); });
    MainLoop().KillTimer(deadline);
  }
  static std::string Url(const std::string& name) { return server->Host(name) + "/update/music/default.zip"; }

  static inline testsupport::TempDir* folder = nullptr;
  static inline THttpFixture* server = nullptr;
  THttpCli* client = nullptr;
  std::vector<std::string> events;
  std::string received;
  bool done = false;
  std::thread::id uiThread = std::this_thread::get_id();
};

TEST_F(HttpCliTest, ADocumentArrivesWholeAndInOrder) {
  for (const char* name : {"ok", "chunked", "redirect"}) {
    SCOPED_TRACE(name);
    events.clear();
    received.clear();
    done = false;
    Get(Url(name));
    RunFor(10000);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "data", "end", "done 0"}));
    EXPECT_EQ(received, Body());
    EXPECT_EQ(client->StatusCode(), 200);
    EXPECT_FALSE(client->Busy());
  }
}

TEST_F(HttpCliTest, FailuresEndWithAnErrorNeverAsADocument) {
  struct Case {
    std::string url;
    std::string last;
  } cases[] = {
      {Url("notfound"), "done 404"},
      {Url("error"), "done 500"},
      {Url("truncate"), "done 18"},  // a body shorter than its length
      {Url("stall"), "done 28"},     // nothing for the stall time
      {"http://127.0.0.1:" + std::to_string(RefusedPort()) + "/x", "done 7"},
      {"file:///etc/hostname", "done 1"},  // only http and https
      {"ftp://127.0.0.1/x", "done 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    events.clear();
    done = false;
    Get(c.url);
    RunFor(10000);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), c.last);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 0);
    EXPECT_FALSE(client->ErrorText().empty());
  }
}

// A body one byte past the size limit ends in error 63, whether its length
// is stated (ok) or only found as it streams (chunked, endless); one of just
// the limit arrives. A request that keeps trickling past its time limit ends
// in a timeout (28), though it never stalls.
TEST_F(HttpCliTest, ADocumentPastTheSizeOrTimeLimitEndsInAnError) {
  const uint64_t size = Body().size();
  struct Case {
    const char* name;
    uint64_t maxBytes;
    uint32_t timeLimitMs;
    std::string last;
  } cases[] = {
      {"ok", size - 1, 0, "done 63"}, {"chunked", size - 1, 0, "done 63"}, {"endless", size, 0, "done 63"},
      {"ok", size, 0, "done 0"},      {"chunked", size, 0, "done 0"},      {"trickle", 0, 300, "done 28"},
  };
  client->SetStallTimeoutMs(20000);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " limited to " + std::to_string(c.maxBytes) + " bytes, " +
                 std::to_string(c.timeLimitMs) + " ms");
    events.clear();
    received.clear();
    done = false;
    client->SetMaxBytes(c.maxBytes);
    client->SetTimeLimitMs(c.timeLimitMs);
    Get(Url(c.name));
    RunFor(10000);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), c.last);
    if (c.last == "done 0") continue;
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 0);
    EXPECT_LE(received.size(), c.maxBytes == 0 ? size : c.maxBytes);
    EXPECT_FALSE(client->ErrorText().empty());
  }
}

TEST_F(HttpCliTest, NothingIsToldAfterAbortOrAfterTheClientIsFreed) {
  Get(Url("stall"));
  RunFor(300, false);
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "data"}));
  client->Abort();
  EXPECT_FALSE(client->Busy());
  RunFor(1500, false);  // past the stall time
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "data"}));

  events.clear();
  Get(Url("ok"));
  delete client;  // queued events of the freed client are dropped
  client = nullptr;
  RunFor(500, false);
  EXPECT_TRUE(events.empty());
}

}  // namespace
