/*
 * Tests two font helpers. SetFontFromSpec reads a comma-separated spec of name, colour, pitch,
 * size, bold, italic and underline into a TFont. SetChildFontsCharset walks the components a form
 * owns, at any depth, and sets the charset of the Font that each control publishes.
 */
#include <gtest/gtest.h>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/core/Component.h"
#include "platform/core/Properties.h"
#include "services/FontTools.h"

TEST(SetFontFromSpec, AppliesTheFieldsThatACommaCloses) {
  TFont full;
  full.SetStyle({fsStrikeOut});
  SetFontFromSpec(full, "Arial,FFFFFF,0,12,1,0,1");
  EXPECT_EQ(full.Name(), "Arial");
  EXPECT_EQ(full.Color(), 0xFFFFFF);
  EXPECT_EQ(full.Pitch(), fpDefault);
  EXPECT_EQ(full.Size(), 12);
  EXPECT_EQ(full.Style(), (TFontStyles{fsBold, fsUnderline, fsStrikeOut})) << "strike-out is never touched";

  TFont partial;
  partial.SetName("Tahoma");
  partial.SetSize(9);
  const TColor color = partial.Color();
  // Only the name has a comma after it, so only the name changes.
  SetFontFromSpec(partial, "Arial,FFFFFF");
  EXPECT_EQ(partial.Name(), "Arial");
  EXPECT_EQ(partial.Color(), color) << "the colour has no comma after it";

  TFont untouched;
  untouched.SetName("Tahoma");
  SetFontFromSpec(untouched, "Arial");
  EXPECT_EQ(untouched.Name(), "Tahoma");

  TFont styled;
  styled.SetStyle({fsBold, fsItalic, fsUnderline});
  // Colours are written red first, so 0000FF is blue. Pitch 2 is fpFixed, a flag of 7 sets italic,
  // and the empty underline field clears underline.
  SetFontFromSpec(styled, "Verdana,0000FF,2,x,0,7,");
  EXPECT_EQ(styled.Color(), 0xFF0000) << "blue";
  EXPECT_EQ(styled.Pitch(), fpFixed);
  EXPECT_EQ(styled.Style(), (TFontStyles{fsItalic})) << "an empty underline field reads as 0";
}

namespace {

// Stand-ins for the class library's controls: the helper knows controls by
// the class name TControl.
class TControl : public TComponent {
  LARKSPUR_CLASS(TControl, TComponent)

 public:
  using TComponent::TComponent;
  TFont* Font() { return &font_; }
  // Counts every store, so the test can see that the helper writes the font back through this
  // setter once.
  void SetFont(TFont* font) {
    if (font != &font_) font_.Assign(font);
    ++fontStores;
  }
  int fontStores = 0;

 protected:
  static void Publish(TPublisher& p) { p.Object("Font", &TControl::Font, &TControl::SetFont); }

 private:
  TFont font_;
};

class TPanelish : public TControl {
  LARKSPUR_CLASS(TPanelish, TControl)

 public:
  using TControl::TControl;
};

// A component that is not a control, with a font of its own.
class TFontHolder : public TComponent {
  LARKSPUR_CLASS(TFontHolder, TComponent)

 public:
  using TComponent::TComponent;
  TFont* Font() { return &font_; }

 protected:
  // Published with no setter, so this font can be read but not stored back.
  static void Publish(TPublisher& p) { p.Object("Font", &TFontHolder::Font, nullptr); }

 private:
  TFont font_;
};

}  // namespace

TEST(SetChildFontsCharset, ReachesTheFontsOfControlsAtEveryDepth) {
  TComponent form(nullptr);
  auto* label = new TControl(&form);
  auto* panel = new TPanelish(&form);
  auto* inner = new TControl(panel);
  auto* holder = new TFontHolder(&form);
  auto* underHolder = new TControl(holder);

  // The walk descends through every owned component, the holder included, yet it sets fonts by the
  // class TControl, which TPanelish inherits.
  SetChildFontsCharset(&form, 136);
  EXPECT_EQ(label->Font()->Charset(), 136);
  EXPECT_EQ(panel->Font()->Charset(), 136);
  EXPECT_EQ(inner->Font()->Charset(), 136) << "owned by an owned control";
  EXPECT_EQ(underHolder->Font()->Charset(), 136) << "owned by a component that is not a control";
  EXPECT_EQ(holder->Font()->Charset(), DEFAULT_CHARSET) << "not a control";
  EXPECT_EQ(label->fontStores, 1) << "the font is stored back once";
}
