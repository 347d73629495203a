// A fresh headless 1024 x 768 screen, window system and application for each
// test of a stage part that shows windows, with the message loop pumped
// around it so nothing of one test reaches the next.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/MessageLoop.h"
#include "platform/display/Display.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Window.h"

namespace stagetest {

class HeadlessScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop().Reset();
    TDisplay::ResetHeadless("1024x768");
    ResetWindowSystem();
    Application->ResetForTests();
    Pump();
  }
  // Derived fixtures free their forms first.
  void TearDown() override {
    Application->ResetForTests();
    ResetWindowSystem();
    Pump();
    MainLoop().Reset();
  }

  // Lets every posted paint and composition run.
  static void Pump() {
    for (int i = 0; i < 8; ++i) MainLoop().ProcessMessages();
  }

  // 0x00RRGGBB of the screen at a desktop point.
  static uint32_t ScreenRgb(int x, int y) {
    TDisplay& d = Display();
    const TRect b = d.DesktopBounds();
    const uint8_t* p =
        d.DesktopPixels() + std::ptrdiff_t(y - b.Top) * d.DesktopStride() + (x - b.Left) * 4;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  }
};

}  // namespace stagetest
