// The indicator button's blinking caption.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "skinctl/IndiButton.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using IndiButtonTest = ControlFixture;

TEST_F(IndiButtonTest, APressBlinksTheCaptionOffOnOffOnAndEndsLit) {
  // Under driven time the clock advances only as timers fire, so the elapsed time below is exact.
  TDrivenClockScope driven;
  auto* b = new TepIndiButton(form);
  b->SetBounds(10, 10, 100, 40);
  b->SetParent(form);
  form->Show();
  b->Perform(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  std::vector<bool> lit;
  const uint64_t start = NowMs();
  // Each change in whether the caption is lit is recorded, until four changes are seen.
  while (lit.size() < 4) {
    const bool before = b->CaptionLit();
    MainLoop().HandleMessage();
    if (b->CaptionLit() != before) lit.push_back(b->CaptionLit());
  }
  EXPECT_EQ(lit, (std::vector<bool>{false, true, false, true}));
  // Four changes, 115 ms apart, take 460 ms.
  EXPECT_EQ(NowMs() - start, 4 * 115u);
  // The frame is still lit once the blinking ends.
  EXPECT_TRUE(b->FrameLit());
}

}  // namespace
