/*
 * Keeps one process-wide set-up state that SetUpDisplay fills, PlaceForm and DisplayMonitorList
 * read, and RestoreDisplay and the test reset clear. SetUpDisplay builds a fresh monitor list and
 * picks a device, asking the chooser only when two or more qualify. It then saves that device's
 * current mode, switches it to 800 x 600 x 32 unless it already has that size, and looks for it
 * among the desktop's monitors to get the origin. RestoreDisplay works from the saved mode, so it
 * has effect only after a set-up.
 */
#include "services/DisplaySetUp.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/core/SysUtils.h"
#include "platform/ui/Forms.h"
#include "services/MonitorsConfiguration.h"

namespace {

// The size and depth every screen of the program is made for.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kScreenDepth = 32;

// The chooser's lines start with the device number; three characters hold it.
constexpr size_t kLineNumberWidth = 3;

struct TDisplaySetUpState {
  std::unique_ptr<TMonitorsConfiguration> monitors;
  int chosen = 0;
  // The chosen device's mode read before the switch, which RestoreDisplay puts back.
  int savedWidth = 0, savedHeight = 0, savedDepth = 0;
  TPoint origin;
  // True until SetUpDisplay finds the chosen device on the desktop; PlaceForm centres forms while
  // it is true.
  bool notPlaced = true;
  TMonitorChooser chooser;
};

TDisplaySetUpState& State() {
  static TDisplaySetUpState state;
  return state;
}

std::vector<int> Candidates(const TMonitorsConfiguration& monitors) {
  std::vector<int> candidates;
  for (int device = 0; device < monitors.Count(); ++device) {
    int width = 0, height = 0, depth = 0;
    // A device qualifies only when its current mode can be read and it offers 800 x 600 at 32
    // bits.
    if (monitors.GetCurrentMode(device, width, height, depth) &&
        monitors.HasMode(device, kScreenWidth, kScreenHeight, kScreenDepth))
      candidates.push_back(device);
  }
  return candidates;
}

std::string ChooserLine(const TMonitorsConfiguration& monitors, int device) {
  const TMonitorDeviceRecord& record = monitors.Device(device);
  // The size shown is that of the device's first listed mode, not necessarily its current one.
  return Format("%d. %s (%dx%d)", device, record.Device.DeviceString, int(record.Modes[0].dmPelsWidth),
                int(record.Modes[0].dmPelsHeight));
}

// The decimal number at the start of a line; -1 when there is none.
int LeadingNumber(const std::string& line) {
  // Reads at most three leading digits: "12. Monitor" gives 12, "1234" gives 123, and an empty
  // line or one starting with no digit gives -1. std::max makes the first digit start from 0
  // rather than -1.
  int number = -1;
  for (size_t i = 0; i < std::min(line.size(), kLineNumberWidth) && std::isdigit(static_cast<unsigned char>(line[i]));
       ++i)
    number = std::max(number, 0) * 10 + (line[i] - '0');
  return number;
}

int AskForMonitor(const TMonitorsConfiguration& monitors, const std::vector<int>& candidates, TSkinPack* pack,
                  TFontCharset charset) {
  const TMonitorChooser& chooser = State().chooser;
  if (!chooser) return candidates.front();
  std::vector<std::string> lines;
  for (int device : candidates) lines.push_back(ChooserLine(monitors, device));
  const int picked = LeadingNumber(chooser(lines, pack, charset));
  // A number that names no candidate, -1 included, falls back to the first candidate.
  const bool listed = std::find(candidates.begin(), candidates.end(), picked) != candidates.end();
  return listed ? picked : candidates.front();
}

int ChooseDevice(const TMonitorsConfiguration& monitors, TSkinPack* pack, TFontCharset charset) {
  const std::vector<int> candidates = Candidates(monitors);
  // With no candidate, device 0 is used without checking that it offers the mode.
  if (candidates.empty()) return 0;
  if (candidates.size() == 1) return candidates.front();
  return AskForMonitor(monitors, candidates, pack, charset);
}

bool IsScreenSize(int width, int height) { return width == kScreenWidth && height == kScreenHeight; }

}  // namespace

void SetMonitorChooser(TMonitorChooser chooser) { State().chooser = std::move(chooser); }

bool SetUpDisplay(TSkinPack* pack, TFontCharset charset, int& monitorIndex, int& left, int& top) {
  TDisplaySetUpState& s = State();
  // Each call starts over: placement and outputs are reset and a new monitor list replaces the
  // previous one.
  s.notPlaced = true;
  s.origin = TPoint{0, 0};
  monitorIndex = left = top = 0;
  s.monitors = std::make_unique<TMonitorsConfiguration>();

  s.chosen = ChooseDevice(*s.monitors, pack, charset);
  s.savedWidth = s.savedHeight = s.savedDepth = 0;
  s.monitors->GetCurrentMode(s.chosen, s.savedWidth, s.savedHeight, s.savedDepth);
  // A monitor already at 800 x 600 keeps its depth.
  if (!IsScreenSize(s.savedWidth, s.savedHeight)) s.monitors->SetMode(s.chosen, kScreenWidth, kScreenHeight, kScreenDepth);

  for (int i = 0; i < Screen->MonitorCount(); ++i) {
    const TMonitor* monitor = Screen->Monitors(i);
    // Desktop monitors are matched by MonitorNum against the device index, so the origin is found
    // only when the two numberings agree.
    if (monitor->MonitorNum() != s.chosen) continue;
    s.origin = TPoint{monitor->Left(), monitor->Top()};
    monitorIndex = s.chosen;
    left = s.origin.X;
    top = s.origin.Y;
    s.notPlaced = false;
    break;
  }
  return s.notPlaced;
}

void RestoreDisplay() {
  TDisplaySetUpState& s = State();
  // A monitor that already was 800 x 600 was never switched, so it is not switched back.
  if (s.monitors && !IsScreenSize(s.savedWidth, s.savedHeight))
    s.monitors->SetMode(s.chosen, s.savedWidth, s.savedHeight, s.savedDepth);
  s.monitors.reset();
}

void PlaceForm(TCustomForm* form, int width, int height) {
  const TDisplaySetUpState& s = State();
  if (s.notPlaced) {
    // For example, a 1024 x 768 screen and an 800 x 600 form give left 112 and top 84.
    form->SetBounds((Screen->Width() - width) / 2, (Screen->Height() - height) / 2, width, height);
  } else {
    form->SetBounds(s.origin.X, s.origin.Y, width, height);
  }
}

const TMonitorsConfiguration* DisplayMonitorList() { return State().monitors.get(); }

void ResetDisplaySetUpForTests() { State() = TDisplaySetUpState{}; }
