// Linked into a program (as an object, not from the library) that input
// scripts may drive: before main it tells the window system how to start the
// script LARKSPUR_INPUT_SCRIPT names. Programs built without it carry none
// of the automation.
#include "platform/automation/InputScript.h"
#include "platform/ui/ScriptedRun.h"

namespace {
const bool kStarterSet = (SetInputScriptStarter(StartInputScriptFromEnvironment), true);
}  // namespace
