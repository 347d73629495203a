// Setting the texts of a whole component tree by key path.
//
// A key names a published property of a control: the path of the control,
// "->", the property's name. A control's path is its owner's path, "->" and
// its own name; a component that is not a control passes on no path, so
// what it owns starts again from its own name. A form owned by the
// application thus has its own name as path ("frmJukeBox->Caption"), and
// its label "frmJukeBox->lblAction" ("frmJukeBox->lblAction->Caption").
// Only named controls get texts; keys that match nothing are ignored.
#pragma once

#include <string>

class TComponent;
class TStrings;

// Sets, for every control under owner, each text property named in filter
// (without a filter: Caption, Text and Hint) and each string-list property
// whose key is in keys, to unescapeText of the text at the same index (the
// first matching key counts). keys and texts run in parallel.
void applyComponentTexts(TComponent* owner, const TStrings& keys, const TStrings& texts,
                         const TStrings* filter = nullptr);

// Stored texts write line breaks as escapes: \n, then \r, then \t, then \"
// are replaced everywhere, each kind in turn; a backslash has no escape of
// its own.
std::string unescapeText(const std::string& text);
