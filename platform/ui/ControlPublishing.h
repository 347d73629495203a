// Published properties that many standard controls share, listed once: each
// control's Publish calls the groups it offers after its own entries.
#pragma once

#include "platform/ui/Controls.h"

// Align, Visible, Enabled, ShowHint and ParentShowHint.
void PublishPlacement(TPublisher& p);
// Color, Font, ParentColor and ParentFont.
void PublishLook(TPublisher& p);
// OnClick, OnDblClick and the mouse events.
void PublishMouseEvents(TPublisher& p);
