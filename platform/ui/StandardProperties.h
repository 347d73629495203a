// The published properties every standard box shares (list box, memo,
// combo box): its colour and font and whether they follow the parent's,
// ShowHint, Enabled, Visible and Align.
#pragma once

#include "platform/core/Properties.h"

void PublishStandardLook(TPublisher& p);
