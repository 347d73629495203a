#include "platform/net/HttpCli.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/MessageLoop.h"

namespace {

// Bytes received but not yet handed to the UI thread. The worker waits above
// this, so a slow receiver keeps memory flat instead of queueing the body.
constexpr size_t kMaxQueuedBytes = 1 << 20;
constexpr long kMaxRedirects = 5;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsSuccess(long status) { return status >= 200 && status <= 299; }

// Failures of the connection itself, as opposed to what the server said.
bool IsProxyError(CURLcode code) {
  return code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_PROXY;
}
bool IsSocketError(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSL_CONNECT_ERROR:
      return true;
    default:
      return false;
  }
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

// One GET: its curl handles, the worker that drives them, and what the worker
// has received but the UI thread not yet taken.
struct THttpCli::TTransfer : std::enable_shared_from_this<TTransfer> {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  THttpCli* client = nullptr;
  std::weak_ptr<int> clientLife;
  std::thread worker;
  std::atomic<bool> cancelled{false};

  std::mutex mutex;
  std::condition_variable roomFreed;
  size_t queued = 0;  // guarded by mutex

  // The worker's own until it has been joined.
  bool begun = false;
  long refusedStatus = 0;
  uint64_t maxBytes = 0;  // 0: no limit
  uint64_t received = 0;
  bool tooLarge = false;

  ~TTransfer() {
    if (multi != nullptr && easy != nullptr) curl_multi_remove_handle(multi, easy);
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (multi != nullptr) curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
  }

  void Cancel() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      cancelled = true;
    }
    roomFreed.notify_all();
    if (multi != nullptr) curl_multi_wakeup(multi);
  }
  // Aborting and freeing the client both happen on the UI thread, where the
  // events run, so this cannot change while an event is being delivered.
  bool Live() const { return !cancelled && !clientLife.expired(); }

  // Runs the event on the UI thread, after everything posted before it,
  // unless the transfer has been aborted or its client freed by then.
  void Post(std::function<void()> event) {
    MainLoop().Post([self = shared_from_this(), event = std::move(event)] {
      if (self->Live()) event();
    });
  }
  void Taken(size_t length) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      queued -= length;
    }
    roomFreed.notify_all();
  }
};

struct THttpCli::TOutcome {
  CURLcode result = CURLE_OK;
  long status = 0;
  std::string text;
};

THttpCli::THttpCli(TComponent* owner) : TComponent(owner), life_(std::make_shared<int>(0)) {
  InitCurlOnce();
}

THttpCli::~THttpCli() {
  life_.reset();
  Abort();
}

void THttpCli::Abort() {
  std::shared_ptr<TTransfer> t = std::move(transfer_);
  if (!t) return;
  t->Cancel();
  if (t->worker.joinable()) t->worker.join();
}

void THttpCli::GetASync() {
  Abort();
  statusCode_ = 0;
  errorText_.clear();
  auto t = std::make_shared<TTransfer>();
  t->client = this;
  t->clientLife = life_;
  t->easy = curl_easy_init();
  t->multi = curl_multi_init();
  if (t->easy == nullptr || t->multi == nullptr) throw Exception("The HTTP client cannot start");
  Configure(*t);
  curl_multi_add_handle(t->multi, t->easy);
  transfer_ = t;
  t->worker = std::thread([t] { Run(t); });
}

void THttpCli::Configure(TTransfer& t) {
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, agent_.c_str());
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs_));
  // Stalled: less than one byte a second over the whole stall time.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(std::max<uint32_t>(1, (stallTimeoutMs_ + 999) / 1000)));
  if (timeLimitMs_ != 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(timeLimitMs_));
  // A stated length above the limit is refused before the body comes; one
  // that is not stated is counted as it streams (OnBody).
  t.maxBytes = maxBytes_;
  if (maxBytes_ != 0) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes_));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t.cancelled);
  t.headers = curl_slist_append(t.headers, ("Accept: " + accept_).c_str());
  if (!cacheAllowed_) {
    t.headers = curl_slist_append(t.headers, "Cache-Control: no-cache");
    t.headers = curl_slist_append(t.headers, "Pragma: no-cache");
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

// Worker thread: received bytes go to the UI thread as they come.
size_t THttpCli::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<TTransfer*>(user);
  const size_t length = size * count;
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  if (!IsSuccess(status)) {
    // An error page is not the document asked for: stop here.
    t->refusedStatus = status;
    return 0;
  }
  t->received += length;
  if (t->maxBytes != 0 && t->received > t->maxBytes) {
    t->tooLarge = true;
    return 0;
  }
  {
    std::unique_lock<std::mutex> lock(t->mutex);
    t->roomFreed.wait(lock, [t] { return t->cancelled || t->queued < kMaxQueuedBytes; });
    if (t->cancelled) return 0;
    t->queued += length;
  }
  THttpCli* client = t->client;
  if (!t->begun) {
    t->begun = true;
    t->Post([client] {
      if (client->OnDocBegin) client->OnDocBegin(client);
    });
  }
  // The count is given back even when the event is dropped, so the worker
  // never waits for room that an aborted receiver will not make.
  auto bytes = std::make_shared<std::string>(data, length);
  auto self = t->shared_from_this();
  MainLoop().Post([self, client, bytes] {
    self->Taken(bytes->size());
    if (self->Live() && client->OnDocData) client->OnDocData(client, bytes->data(), bytes->size());
  });
  return length;
}

// Worker thread: drives the transfer until it ends or is aborted.
void THttpCli::Run(const std::shared_ptr<TTransfer>& t) {
  int running = 1;
  while (!t->cancelled && running != 0) {
    if (curl_multi_perform(t->multi, &running) != CURLM_OK) break;
    if (running != 0) curl_multi_poll(t->multi, nullptr, 0, 1000, nullptr);
  }
  if (t->cancelled) return;
  TOutcome outcome;
  outcome.result = CURLE_RECV_ERROR;
  int left = 0;
  while (CURLMsg* m = curl_multi_info_read(t->multi, &left)) {
    if (m->msg == CURLMSG_DONE) outcome.result = m->data.result;
  }
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &outcome.status);
  if (t->refusedStatus != 0) outcome.status = t->refusedStatus;
  outcome.text = t->errorBuffer[0] != '\0' ? t->errorBuffer : curl_easy_strerror(outcome.result);
  if (t->tooLarge) {
    outcome.result = CURLE_FILESIZE_EXCEEDED;
    outcome.text = "The document is larger than " + std::to_string(t->maxBytes) + " bytes";
  }
  THttpCli* client = t->client;
  t->Post([client, t, outcome] { client->Complete(t, outcome); });
}

void THttpCli::Fire(const std::shared_ptr<TTransfer>& t, const std::function<void()>& event) {
  if (t->Live() && event) event();
}

// UI thread: the transfer has ended; tell how.
void THttpCli::Complete(const std::shared_ptr<TTransfer>& t, const TOutcome& outcome) {
  if (t->worker.joinable()) t->worker.join();
  statusCode_ = int(outcome.status);
  int error = 0;
  if (t->refusedStatus != 0 || (outcome.result == CURLE_OK && !IsSuccess(outcome.status))) {
    error = int(outcome.status);
    errorText_ = "The server answered with status " + std::to_string(outcome.status);
  } else if (outcome.result != CURLE_OK) {
    error = int(outcome.result);
    errorText_ = outcome.text;
  }
  if (error == 0) {
    if (!t->begun) Fire(t, [this] { if (OnDocBegin) OnDocBegin(this); });
    Fire(t, [this] { if (OnDocEnd) OnDocEnd(this); });
  } else if (IsProxyError(outcome.result)) {
    Fire(t, [this, error] { if (OnSocksError) OnSocksError(this, error); });
  } else if (IsSocketError(outcome.result)) {
    Fire(t, [this, error] { if (OnSocketError) OnSocketError(this, error); });
  }
  if (!t->Live()) return;
  if (transfer_ == t) transfer_.reset();
  if (OnRequestDone) OnRequestDone(this, httpGET, error);
}
