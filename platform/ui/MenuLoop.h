// The loop of a popup menu that is showing: while it runs it takes every
// mouse button and key of the program (the application routes them here
// first), so nothing under the menu reacts.
#pragma once

#include "platform/ui/Menus.h"

// Shows the sub-items of root at a desktop point and returns the item the
// user picked, or nullptr when the menu was dismissed. A menu asked for
// while one is showing is not shown (nullptr).
TMenuItem* RunPopupMenu(TMenuItem* root, TPoint at);
// True when a menu is showing and took the event.
bool MenuInterceptMouse(UINT msg, TPoint desktop);
bool MenuInterceptKey(UINT msg, WORD key);
// An item being freed dismisses a menu that shows it or holds it.
void MenuForgetItem(TMenuItem* item);
