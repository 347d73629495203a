// The regulator's knob mapping, its drag, and a regulator without travel.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "skinctl/Regulator.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using RegulatorTest = ShownFormFixture;

// Height 150 and width 30 leave 120 pixels of travel between the round ends at 15 and 135, so
// value 50 puts the knob at 135 - 120 * 50 / 100 = 75.
TEST_F(RegulatorTest, TheRegulatorMapsItsKnobAndFollowsADrag) {
  TDrivenClockScope driven;
  auto* reg = new TepRegulator(form);
  reg->SetBounds(20, 20, 30, 150);
  reg->SetParent(form);
  Pump();
  int changes = 0;
  reg->OnChange = [&changes](TObject*) { ++changes; };
  reg->SetValue(50);
  EXPECT_EQ(reg->KnobPosition(), 75);
  EXPECT_EQ(changes, 1);
  // The press lands on the knob at 75 and the move takes it 30 pixels up, to 45.
  InjectMouseButton(TPointerButton::Left, true, reg->ClientToScreen({15, 75}));
  InjectMouseMove(reg->ClientToScreen({15, 45}));
  // The driven clock advances only as messages are handled, so this loop pumps for 100 ms of it
  // and lets the drag be processed before the release.
  const uint64_t start = NowMs();
  while (NowMs() - start < 100) MainLoop().HandleMessage();
  InjectMouseButton(TPointerButton::Left, false, reg->ClientToScreen({15, 45}));
  EXPECT_EQ(reg->KnobPosition(), 45);
  EXPECT_EQ(reg->Value(), 75);  // Trunc(100 x (1 - 30 / 120))
  // One change comes from SetValue and one from the drag.
  EXPECT_EQ(changes, 2);
}

TEST_F(RegulatorTest, ARegulatorWithoutTravelRestsAtItsMinimum) {
  auto* reg = new TepRegulator(form);
  // Height 30 leaves no travel, so the value is kept but the knob sits at the top end, 15.
  reg->SetBounds(20, 20, 30, 30);  // no taller than its round ends
  reg->SetParent(form);
  Pump();
  reg->SetValue(40);
  EXPECT_EQ(reg->Value(), 40);
  EXPECT_EQ(reg->KnobPosition(), 15);
  reg->SetBounds(20, 20, 30, 150);
  // With no range the value is pulled to 0 and the knob rests at the bottom end, 150 - 15 = 135,
  // and later values are clamped to 0 too.
  reg->SetMaxValue(0);  // no range
  EXPECT_EQ(reg->Value(), 0);
  EXPECT_EQ(reg->KnobPosition(), 135);
  reg->SetValue(60);
  EXPECT_EQ(reg->Value(), 0);
  reg->Invalidate();
  Pump();  // paints without dividing by the empty range
}

TEST_F(RegulatorTest, ANewRangePullsTheValueInAndLeavesTheKnobWhereItWas) {
  auto* reg = new TepRegulator(form);
  reg->SetBounds(20, 20, 30, 150);
  reg->SetParent(form);
  Pump();
  int changes = 0;
  reg->OnChange = [&changes](TObject*) { ++changes; };
  reg->SetValue(10);
  const int knob = reg->KnobPosition();
  // 150 - 15 - 12 = 123.
  EXPECT_EQ(knob, 150 - 15 - 120 * 10 / 100);
  reg->SetMinValue(20);
  EXPECT_EQ(reg->MinValue(), 20);
  EXPECT_EQ(reg->Value(), 20);
  EXPECT_EQ(reg->KnobPosition(), knob);
  reg->SetMaxValue(15);  // below the minimum: the value stays at the minimum
  EXPECT_EQ(reg->MaxValue(), 15);
  EXPECT_EQ(reg->Value(), 20);
  // The three changes come from SetValue(10), from SetMinValue(20), which moved the value, and
  // from SetMaxValue(15), though the value stayed at 20.
  EXPECT_EQ(changes, 3);
  reg->SetMinValue(20);  // unchanged: nothing happens
  reg->SetMaxValue(15);
  EXPECT_EQ(changes, 3);
}

}  // namespace
