/*
 * Lets one process run per marker. PerformSingletonCode, run from Loaded or from a later
 * SetEnabled, claims the marker through instanceMarker_. A first instance keeps a
 * THandOverReceiver whose callback, Receive, zero-terminates each command line it is handed and
 * raises OnReceiveCommandLine. A second instance may hand over its own command line, raises
 * OnSecondInstance, and terminates the application unless the handler clears ShutDown. The
 * file-level processHoldsMarker flag makes every later component in the same process switch itself
 * off.
 */
#include "services/SingleAppInstance.h"

#include "platform/core/Files.h"
#include "platform/core/Properties.h"
#include "platform/system/HandOverReceiver.h"
#include "platform/ui/Forms.h"

namespace {

// Set once a component of this process has held its marker as the first
// instance; it stays set when that component lets the marker go.
bool processHoldsMarker = false;

}  // namespace

TSingleAppInstance::TSingleAppInstance(TComponent* owner) : TComponent(owner) {
  // Only a component built while its owner is loading starts enabled; Loaded then acts on it.
  enabled_ = owner != nullptr && (owner->ComponentState() & csLoading) != 0;
}

TSingleAppInstance::~TSingleAppInstance() { ReleaseInternalMapFile(); }

void TSingleAppInstance::Publish(TPublisher& p) {
  p.Bool("Enabled", &TSingleAppInstance::Enabled, &TSingleAppInstance::SetEnabled)
      .String("Marker", &TSingleAppInstance::Marker, &TSingleAppInstance::SetMarker)
      .Bool("PassCommandLine", &TSingleAppInstance::PassCommandLine, &TSingleAppInstance::PassCommandLine)
      .Event("OnReceiveCommandLine", &TSingleAppInstance::OnReceiveCommandLine,
             &TSingleAppInstance::OnReceiveCommandLine, "TReceiveCommandLineEvent")
      .Event("OnSecondInstance", &TSingleAppInstance::OnSecondInstance, &TSingleAppInstance::OnSecondInstance,
             "TSecondInstanceEvent");
}

void TSingleAppInstance::ResetProcessForTests() { processHoldsMarker = false; }

// ---- properties -------------------------------------------------------------------

void TSingleAppInstance::SetEnabled(bool value) {
  if (value == enabled_) return;
  // Turning a component on is refused here, so it never claims a second marker in the same
  // process.
  if (processHoldsMarker && value) return;  // another component of ours holds the marker
  enabled_ = value;
  // While the owner is still being read, Loaded does this work later.
  if ((ComponentState() & csReading) == 0) PerformSingletonCode();
}

void TSingleAppInstance::SetMarker(const std::string& value) {
  if (value == marker_) return;
  // The check throws before the assignment, so a bad text leaves the old marker in place.
  AssertValidMarkerText(value);
  marker_ = value;
}

bool TSingleAppInstance::IsValidMarkerText(const std::string& text) { return text.find('\\') == std::string::npos; }

void TSingleAppInstance::AssertValidMarkerText(const std::string& text) {
  if (!IsValidMarkerText(text)) throw Exception("A marker may not contain the '\\' character");
}

std::string TSingleAppInstance::TranslateSlashes(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c == '\\' || c == '/') c = '_';
  }
  return result;
}

// ---- the marker ---------------------------------------------------------------------

void TSingleAppInstance::Loaded() {
  TComponent::Loaded();
  if (processHoldsMarker) {
    enabled_ = false;
    return;
  }
  PerformSingletonCode();
}

void TSingleAppInstance::PerformSingletonCode() {
  if (!enabled_) {
    ReleaseInternalMapFile();
    return;
  }
  // The default marker is the program path with its slashes turned into underscores, so it passes
  // SetMarker's backslash check: "/opt/app/run" becomes "_opt_app_run".
  if (marker_.empty()) SetMarker(TranslateSlashes(GetProgramPath()));
  if (CreateInternalMapFile()) {
    processHoldsMarker = true;
  } else {
    TakeSecondInstanceAction();
  }
}

bool TSingleAppInstance::CreateInternalMapFile() {
  switch (instanceMarker_.Claim(marker_)) {
    case mcFirst:
      // The listening socket stands for the first instance's hidden window.
      receiver_ = std::make_unique<THandOverReceiver>(
          instanceMarker_.ListeningFd(), [this](uint32_t tag, const std::string& bytes) { Receive(tag, bytes); });
      return true;
    case mcSecond:
      return false;
    // The marker belongs to another user, so this process runs as a first instance but has no
    // receiver.
    case mcForeign:
      return true;
  }
  return true;
}

void TSingleAppInstance::ReleaseInternalMapFile() {
  receiver_.reset();
  instanceMarker_.Release();
}

// ---- a second instance -------------------------------------------------------------

void TSingleAppInstance::TakeSecondInstanceAction() {
  if (PassCommandLine) PassThisInstanceCommandLine();
  // ShutDown starts out true; a handler that sets it to false keeps this instance running.
  bool shutDown = true;
  DoOnSecondInstance(shutDown);
  if (shutDown) Application->Terminate();
}

void TSingleAppInstance::PassThisInstanceCommandLine() {
  const std::string commandLine = GetCommandLineA();
  // With its terminating zero, as the first instance hands it on.
  HandOverToInstance(marker_, 0, std::string_view(commandLine.c_str(), commandLine.size() + 1));
}

void TSingleAppInstance::DoOnSecondInstance(bool& ShutDown) {
  if (OnSecondInstance) OnSecondInstance(this, ShutDown);
}

// ---- the first instance -------------------------------------------------------------

void TSingleAppInstance::Receive(uint32_t, const std::string& bytes) {
  // Whatever a sender put in, the copy ends with a zero of ours.
  auto copy = std::make_shared<std::vector<char>>(bytes.begin(), bytes.end());
  // The added zero is not counted in receivedSize_.
  copy->push_back('\0');
  received_ = copy;
  receivedSize_ = bytes.size();
  // Sending no bytes gives the handler null rather than an empty string.
  DoReceiveCommandLine(bytes.empty() ? nullptr : copy->data());
}

void TSingleAppInstance::DoReceiveCommandLine(const char* CommandLine) {
  if (OnReceiveCommandLine) OnReceiveCommandLine(this, CommandLine);
}
