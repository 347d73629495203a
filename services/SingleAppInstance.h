// TSingleAppInstance: lets one process per marker run. The first process to
// load a component with a marker holds it (an instance marker of the system
// layer, released by the system when the process ends, even in a crash);
// a later process of the same user that loads one with the same marker is a
// second instance: it may hand its command line to the first, is told
// through OnSecondInstance, and asks the application to terminate unless
// the handler objects.
//
// The component acts when its owner has been loaded (Loaded) or when it is
// enabled later. One built in code between its owner's BeginLoad and EndLoad
// starts enabled, as one read from a stored form does; one built otherwise
// starts disabled. Only one component per process can hold a marker: once
// one has, the others switch themselves off.
//
// A marker held by a process of another user is not this program's: the
// process then runs as a first instance without holding a marker.
//
// Failures of the marker's socket raise EOSError. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/system/InstanceMarker.h"

class THandOverReceiver;

using TReceiveCommandLineEvent = std::function<void(TObject* Sender, const char* CommandLine)>;
using TSecondInstanceEvent = std::function<void(TObject* Sender, bool& ShutDown)>;

class TSingleAppInstance : public TComponent {
  LARKSPUR_CLASS(TSingleAppInstance, TComponent)

 public:
  explicit TSingleAppInstance(TComponent* owner);
  ~TSingleAppInstance() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  const std::string& Marker() const { return marker_; }
  // Raises an Exception for a text with a backslash; the marker stays.
  void SetMarker(const std::string& value);
  // A second instance sends its command line to the first.
  bool PassCommandLine = true;

  // In the first instance, for each command line a second one handed over:
  // the text with its terminating zero, or null when it sent no bytes.
  TReceiveCommandLineEvent OnReceiveCommandLine;
  // In a second instance; ShutDown comes in true.
  TSecondInstanceEvent OnSecondInstance;

  // The bytes of the last command line received, without the zero this
  // component adds.
  size_t ReceivedSize() const { return receivedSize_; }

  static bool IsValidMarkerText(const std::string& text);
  static void AssertValidMarkerText(const std::string& text);
  // The text with every backslash and slash turned into an underscore.
  static std::string TranslateSlashes(const std::string& text);

  // Tests: forgets that this process has held a marker.
  static void ResetProcessForTests();

 protected:
  static void Publish(TPublisher& p);
  void Loaded() override;

  virtual void DoOnSecondInstance(bool& ShutDown);
  virtual void DoReceiveCommandLine(const char* CommandLine);

 private:
  void PerformSingletonCode();
  // True when this process is the first (or the marker is another user's).
  bool CreateInternalMapFile();
  void ReleaseInternalMapFile();
  void PassThisInstanceCommandLine();
  void TakeSecondInstanceAction();
  void Receive(uint32_t tag, const std::string& bytes);

  bool enabled_ = false;
  std::string marker_;
  TInstanceMarker instanceMarker_;
  std::unique_ptr<THandOverReceiver> receiver_;
  // The last command line received and zero-terminated; shared so that a
  // handler still reading it is not left with freed bytes when the next one
  // arrives during the handler.
  std::shared_ptr<std::vector<char>> received_;
  size_t receivedSize_ = 0;
};
