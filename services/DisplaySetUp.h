// The display for the program's 800 x 600 screens: which monitor it runs on,
// switching that monitor to 800 x 600 for the run and back at exit, and
// placing every screen at the monitor's top-left corner.
//
// The monitors that offer 800 x 600 at 32 bits are the candidates. One is
// taken without a question; with none, device 0 (the primary) is; with more,
// the monitor chooser asks the user, listing exactly the candidates, and the
// first candidate is taken when the user leaves no line selected. The switch
// is never stored in the system's settings.
//
// Until a set-up has found the chosen monitor on the desktop (and always when
// none ran), PlaceForm centres windows on the primary screen instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/GraphicsObjects.h"

class TCustomForm;
class TSkinPack;
class TMonitorsConfiguration;

// What asks the user which monitor to use: shows the lines, one per
// candidate ("<device>. <description> (<width>x<height>)", the first one
// selected), skinned from the pack with the charset, and returns the line
// selected when the user closed it, or an empty text when none was.
using TMonitorChooser =
    std::function<std::string(const std::vector<std::string>& lines, TSkinPack* pack, TFontCharset charset)>;

// The chooser the set-up asks when there is more than one candidate; without
// one (none set, or an empty function) the first candidate is taken. The
// program's own is the skinned dialog of MonitorSelectorChooser
// (services/MonitorSelector.h), which also takes the language to show.
void SetMonitorChooser(TMonitorChooser chooser);

// Chooses, switches and finds the monitor as above. On success monitorIndex,
// left and top get the chosen device and its origin and the result is false;
// when the chosen device is not among the desktop's monitors they stay 0 and
// the result is true (windows are then centred).
bool SetUpDisplay(TSkinPack* pack, TFontCharset charset, int& monitorIndex, int& left, int& top);

// Switches the chosen monitor back to the mode it had before the set-up
// (when that was not 800 x 600) and forgets the monitor list.
void RestoreDisplay();

// Gives the form this size, at the chosen monitor's origin, or centred on the
// primary screen (halves truncated toward zero) while nothing is placed.
void PlaceForm(TCustomForm* form, int width, int height);

// The monitor list of the last set-up (nullptr before one and after the
// restore); for tests and the chooser.
const TMonitorsConfiguration* DisplayMonitorList();

// Tests: forgets every set-up, as at program start (nothing placed, no
// chooser, no monitor list). The display's modes are not touched.
void ResetDisplaySetUpForTests();
