// An asynchronous HTTP client for the UI thread: one GET at a time, its
// answer told through events, each delivered on the UI thread through the
// message loop, in the order things happened on the wire.
//
// The transfer runs on a worker thread; the UI never waits for the network.
// Abort() and freeing the client end the transfer at once, and no event of it
// is delivered afterwards.
//
// A request ends either as a document (OnDocBegin, OnDocData..., OnDocEnd,
// then OnRequestDone with error 0) or with an error (OnRequestDone with a
// non-zero error, after OnSocketError or OnSocksError when the connection
// itself failed). Bytes of a document may have been delivered before the
// error: they are not a document and the receiver throws them away. Errors:
//  - a final status outside 200-299 (the error is that status; its body is
//    not delivered);
//  - no connection within the connect timeout, nothing received for the
//    stall timeout, the whole request not done within its time limit, a name
//    or connection failure, a body shorter than its Content-Length or a
//    broken chunked body (the error is below 100);
//  - a body larger than the size limit, whether its length is stated up
//    front or found while it streams (the error is 63, the request ends as
//    soon as the limit is passed).
// Only http and https are spoken, redirects included (at most 5 followed);
// certificates are verified.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"

enum THttpRequest { httpGET };

class THttpCli : public TComponent {
  LARKSPUR_CLASS(THttpCli, TComponent)

 public:
  explicit THttpCli(TComponent* owner);
  ~THttpCli() override;

  const std::string& URL() const { return url_; }
  void SetURL(std::string value) { url_ = std::move(value); }
  const std::string& Agent() const { return agent_; }
  void SetAgent(std::string value) { agent_ = std::move(value); }
  const std::string& Accept() const { return accept_; }
  void SetAccept(std::string value) { accept_ = std::move(value); }
  // When false the request asks every cache on the way for a fresh copy.
  bool CacheAllowed() const { return cacheAllowed_; }
  void SetCacheAllowed(bool value) { cacheAllowed_ = value; }
  // Milliseconds allowed to set up the connection, and without a byte
  // received once it is up (rounded up to whole seconds).
  void SetConnectTimeoutMs(uint32_t value) { connectTimeoutMs_ = value; }
  void SetStallTimeoutMs(uint32_t value) { stallTimeoutMs_ = value; }
  // The longest the whole request may take, connection included, in
  // milliseconds; 0 sets no limit.
  void SetTimeLimitMs(uint32_t value) { timeLimitMs_ = value; }
  // The largest body accepted, in bytes; 0 sets no limit.
  void SetMaxBytes(uint64_t value) { maxBytes_ = value; }

  // Starts a GET of URL; a request still running is aborted first.
  void GetASync();
  // Ends the running request; none of its events is delivered any more.
  void Abort();
  bool Busy() const { return transfer_ != nullptr; }

  // The final status of the last request (0 before a response), and the
  // last error in words.
  int StatusCode() const { return statusCode_; }
  const std::string& ErrorText() const { return errorText_; }

  std::function<void(TObject* sender)> OnDocBegin;
  std::function<void(TObject* sender, const char* data, size_t length)> OnDocData;
  std::function<void(TObject* sender)> OnDocEnd;
  std::function<void(TObject* sender, THttpRequest request, int error)> OnRequestDone;
  std::function<void(TObject* sender, int error)> OnSocketError;
  std::function<void(TObject* sender, int error)> OnSocksError;

 private:
  struct TTransfer;
  struct TOutcome;

  void Configure(TTransfer& transfer);
  static void Run(const std::shared_ptr<TTransfer>& transfer);
  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  void Complete(const std::shared_ptr<TTransfer>& transfer, const TOutcome& outcome);
  void Fire(const std::shared_ptr<TTransfer>& transfer, const std::function<void()>& event);

  std::string url_;
  std::string agent_;
  std::string accept_ = "*/*";
  bool cacheAllowed_ = true;
  uint32_t connectTimeoutMs_ = 20000;
  uint32_t stallTimeoutMs_ = 30000;
  uint32_t timeLimitMs_ = 0;
  uint64_t maxBytes_ = 0;
  int statusCode_ = 0;
  std::string errorText_;
  std::shared_ptr<TTransfer> transfer_;
  // Expires with the client: events queued for it are then dropped.
  std::shared_ptr<int> life_;
};
