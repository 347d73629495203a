// Keyboard accelerators in captions: "&Save" is reached by Alt+S, "&&" is a
// plain '&'.
#pragma once

#include <string>

// The accelerator of caption in upper case, or 0 when it has none.
char AccelChar(const std::string& caption);
// Whether key (a letter or digit, either case) is the accelerator of caption.
bool IsAccel(char key, const std::string& caption);
