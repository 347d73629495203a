// The presenter for runs without a screen: tests and whole-program runs in
// CI. It shows nothing; its monitors come from LARKSPUR_MONITORS (or a spec
// given by a test), and it remembers what it was asked to show so tests can
// check it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/DisplayTypes.h"

class THeadlessPresenter : public TPresenter {
 public:
  explicit THeadlessPresenter(std::vector<TMonitorDevice> devices)
      : devices_(std::move(devices)) {}

  const char* Name() const override { return "headless"; }
  std::vector<TMonitorDevice> Devices() override { return devices_; }
  void Start(TInputSink* sink) override { sink_ = sink; }
  void SetSource(const uint8_t*, int, const TRect&) override {}
  void SetView(const TPresenterView& view) override { view_ = view; }
  void Present(const std::vector<TRect>& changed) override;
  void SetPointerShape(TPointerShape shape) override { shape_ = shape; }
  void SetTitle(const std::string& title) override { title_ = title; }
  bool SaveShownPng(const std::string&) override { return false; }
  void SetTopWindows(const std::vector<TTopWindow>& windows) override { tops_ = windows; }

  // What it was last asked to show.
  const TPresenterView& View() const { return view_; }
  TPointerShape Shape() const { return shape_; }
  const std::string& Title() const { return title_; }
  // The top-level windows the window system told it of last.
  const std::vector<TTopWindow>& TopWindows() const { return tops_; }
  // How many times it was asked to show something, and the area of the
  // changes since ResetCounts().
  int Presents() const { return presents_; }
  const TRect& ChangedBounds() const { return changedBounds_; }
  void ResetCounts();
  // Called at each Present, after it was counted: a test looks at every
  // frame shown (the desktop's pixels in View()).
  void SetPresentObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  std::vector<TMonitorDevice> devices_;
  TInputSink* sink_ = nullptr;
  TPresenterView view_;
  TPointerShape shape_ = TPointerShape::Arrow;
  std::string title_;
  std::vector<TTopWindow> tops_;
  int presents_ = 0;
  TRect changedBounds_;
  std::function<void()> observer_;
};
