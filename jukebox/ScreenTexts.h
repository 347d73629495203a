// What the import, settings and audio screens share: their numbered texts
// and their help topics.
#pragma once

#include <string>

// Standard text n of the current language, or the default when the program
// has no text source (as in tests).
std::string ScreenText(int n, const std::string& defaultText);

// Opens a topic of the program's help: the pages live beside the program,
// under its name with ".chm" in place of its extension.
void ShowScreenHelp(const std::string& topic);
