/*
 * Turns a monitor spec string into TMonitorDevice records. ParseMonitorDescription splits the spec
 * at ';', ParseMonitor reads each monitor's leading mode and its blank-separated options, and
 * ParseMode reads each mode. Missing names, descriptions and origins are filled afterwards, with
 * origins laid out left to right. CompleteDevices then adjusts a device list: it adds 800x600x32
 * where that fits, chooses one primary and moves it to the front.
 */
#include "platform/display/MonitorDescription.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/core/SysUtils.h"

namespace {

bool ParseMode(const std::string& text, TDisplayMode& mode) {
  // Bits and rate default to 32 and 60: "1280x1024x32@75" splits into body "1280x1024x32" and rate
  // "75", giving {1280, 1024, 32, 75}.
  int w = 0, h = 0, bits = 32, hz = 60;
  std::string body = text, rate;
  if (size_t at = text.find('@'); at != std::string::npos) {
    body = text.substr(0, at);
    rate = text.substr(at + 1);
    if (!TryStrToInt(rate, hz) || hz <= 0) return false;
  }
  std::vector<std::string> parts;
  std::stringstream in(body);
  // One part per 'x' segment: "800x600" gives two parts, while "800x600x16x2" gives four and is
  // rejected.
  for (std::string part; std::getline(in, part, 'x');) parts.push_back(part);
  if (parts.size() < 2 || parts.size() > 3) return false;
  if (!TryStrToInt(parts[0], w) || !TryStrToInt(parts[1], h)) return false;
  if (parts.size() == 3 && !TryStrToInt(parts[2], bits)) return false;
  // mode is written only after every check passed, so a failure leaves the caller's mode
  // untouched.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  mode = TDisplayMode{w, h, bits, hz};
  return true;
}

std::string Blanks(std::string text) {
  // Options are split at blanks, so names and descriptions carry '_' for each blank.
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// N modes that differ from one another and from the current mode.
std::vector<TDisplayMode> ManyModes(int count, const TDisplayMode& current) {
  std::vector<TDisplayMode> modes;
  for (int i = 0; int(modes.size()) < count; ++i) {
    // Width steps by 8 across 200 values, then height rises by 8: i=0 gives 320x200, i=199 gives
    // 1912x200, i=200 gives 320x208. A mode equal to current is skipped, so the loop runs until
    // count distinct modes exist.
    TDisplayMode m{320 + 8 * (i % 200), 200 + 8 * (i / 200), 32, 60};
    if (!(m == current)) modes.push_back(m);
  }
  return modes;
}

bool ParseMonitor(const std::string& text, TMonitorDevice& device, bool& hasOrigin,
                  std::string& error) {
  std::stringstream in(text);
  std::string token;
  // The first token must be the current mode; a blank monitor text fails here too.
  if (!(in >> token) || !ParseMode(token, device.Current)) {
    error = "bad mode in monitor \"" + Trim(text) + "\"";
    return false;
  }
  bool listed = false;
  while (in >> token) {
    const size_t eq = token.find('=');
    const std::string key = LowerCase(token.substr(0, eq));
    // A token without '=' gives an empty value, as flag options expect; name with an empty value
    // falls through to the unknown-option error.
    const std::string value = eq == std::string::npos ? "" : token.substr(eq + 1);
    if (key == "primary") {
      device.Primary = true;
    } else if (key == "mirror") {
      device.Mirroring = true;
    } else if (key == "detached") {
      device.Attached = false;
    } else if (key == "name" && !value.empty()) {
      device.Name = Blanks(value);
    } else if (key == "desc") {
      device.Description = Blanks(value);
    } else if (key == "at") {
      const size_t comma = value.find(',');
      if (comma == std::string::npos || !TryStrToInt(value.substr(0, comma), device.Origin.X) ||
          !TryStrToInt(value.substr(comma + 1), device.Origin.Y)) {
        error = "bad origin \"" + value + "\"";
        return false;
      }
      hasOrigin = true;
    } else if (key == "modes") {
      // Each modes= appends to the list, while modecount= replaces it.
      std::stringstream list(value);
      for (std::string item; std::getline(list, item, ',');) {
        TDisplayMode m;
        if (!ParseMode(item, m)) {
          error = "bad mode \"" + item + "\"";
          return false;
        }
        device.Modes.push_back(m);
      }
      listed = true;
    } else if (key == "modecount") {
      int n = 0;
      if (!TryStrToInt(value, n) || n < 0 || n > 100000) {
        error = "bad mode count \"" + value + "\"";
        return false;
      }
      device.Modes = ManyModes(n, device.Current);
      listed = true;
    } else {
      error = "unknown monitor option \"" + token + "\"";
      return false;
    }
  }
  // Without a list, the current mode comes first, then 800x600 and 640x480 when within it and not
  // its size: 1024x768 lists 1024x768, 800x600, 640x480; 800x600 lists itself and 640x480.
  if (!listed) {
    device.Modes.push_back(device.Current);
    for (TDisplayMode m : {TDisplayMode{800, 600, 32, 60}, TDisplayMode{640, 480, 32, 60}}) {
      if (m.Width <= device.Current.Width && m.Height <= device.Current.Height &&
          !(m.Width == device.Current.Width && m.Height == device.Current.Height))
        device.Modes.push_back(m);
    }
  }
  return true;
}

}  // namespace

bool ParseMonitorDescription(const std::string& spec, std::vector<TMonitorDevice>& devices,
                      std::string& error) {
  devices.clear();
  std::stringstream in(spec);
  int nextX = 0;
  for (std::string part; std::getline(in, part, ';');) {
    if (Trim(part).empty()) continue;
    TMonitorDevice device;
    bool hasOrigin = false;
    if (!ParseMonitor(part, device, hasOrigin, error)) return false;
    // Numbering counts every monitor parsed so far, detached and mirroring ones included.
    const int number = int(devices.size()) + 1;
    if (device.Name.empty()) device.Name = "DISPLAY" + IntToStr(number);
    if (device.Description.empty()) device.Description = "Virtual monitor " + IntToStr(number);
    // Without at=, monitors sit side by side: after "1024x768 ; 1280x1024" the second gets (1024,
    // 0) and nextX becomes 2304. Detached and mirroring ones go to (0, 0) and never advance nextX.
    if (!hasOrigin) device.Origin = {device.Attached && !device.Mirroring ? nextX : 0, 0};
    if (device.Attached && !device.Mirroring)
      nextX = std::max(nextX, device.Origin.X + device.Current.Width);
    devices.push_back(device);
  }
  if (devices.empty()) {
    error = "no monitor described";
    return false;
  }
  if (devices.size() > 16) {
    error = "more than 16 monitors";
    return false;
  }
  return true;
}

std::vector<TMonitorDevice> DefaultHeadlessDevices() {
  std::vector<TMonitorDevice> devices;
  std::string error;
  ParseMonitorDescription("1024x768", devices, error);
  return devices;
}

void CompleteDevices(std::vector<TMonitorDevice>& devices) {
  int primary = -1;
  for (size_t i = 0; i < devices.size(); ++i) {
    TMonitorDevice& d = devices[i];
    // Every Primary flag is cleared and only the chosen device is set again below. The first
    // device asking to be primary that is attached and not mirroring wins, so duplicate or
    // impossible requests vanish.
    if (d.Primary && primary < 0 && d.Attached && !d.Mirroring) primary = int(i);
    d.Primary = false;
    const TDisplayMode small{800, 600, 32, 60};
    // Frequency is not compared, so 800x600x32 at any rate counts as offered; a device under
    // 800x600 in either dimension gets none.
    const bool offers = std::any_of(d.Modes.begin(), d.Modes.end(), [&](const TDisplayMode& m) {
      return m.Width == 800 && m.Height == 600 && m.BitsPerPel == 32;
    });
    if (!offers && d.Current.Width >= 800 && d.Current.Height >= 600) d.Modes.push_back(small);
  }
  if (primary < 0) {
    for (size_t i = 0; i < devices.size(); ++i) {
      if (devices[i].Attached && !devices[i].Mirroring) {
        primary = int(i);
        break;
      }
    }
  }
  // With no attached, non-mirroring device, none is primary and the order stays.
  if (primary < 0) return;
  devices[size_t(primary)].Primary = true;
  // The primary comes first, the others keep their order: a program that
  // takes device 0 when it has no better choice takes the primary.
  std::rotate(devices.begin(), devices.begin() + primary, devices.begin() + primary + 1);
}
