// Every text the audio-device screen shows in a label fits that label: in each
// shipped skin's fonts, in each language of the shipped language library and
// with the built-in English texts, a wrapped caption needs no more lines than
// the label has room for and no word runs past its right edge. The texts are
// measured as the label draws them, by a label of the same width and font
// that sizes itself to its text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Charsets.h"
#include "jukebox/AudioDeviceScreen.h"
#include "platform/ui/Label.h"
#include "services/TextSource.h"
#include "tests/services/DialogFixture.h"
#include "tests/support/TestSupport.h"

namespace {

struct TLanguage {
  int index;  // in the library; -1 for the built-in texts
  const char* charset;
};

const TLanguage kLanguages[] = {
    {-1, "DEFAULT_CHARSET"}, {0, "DEFAULT_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "CHINESEBIG5_CHARSET"}};

const char* const kShippedSkins[] = {"default", "daylight"};

struct TTextSize {
  int width, height;
};

// The size the label's caption takes when wrapped at the label's width.
TTextSize TextSize(TLabel* label) {
  TLabel probe(nullptr);
  probe.SetAutoSize(false);
  probe.SetBounds(0, 0, label->Width(), label->Height());
  probe.SetWordWrap(label->WordWrap());
  probe.Font()->Assign(label->Font());
  probe.SetCaption(label->Caption());
  probe.SetAutoSize(true);
  return {probe.Width(), probe.Height()};
}

class ShippedTextsFitTest : public DialogFixture {
 protected:
  void TearDown() override {
    texts_.reset();
    DialogFixture::TearDown();
  }

  // A pack of the shipped skin's settings alone: the fonts are all a label takes from it.
  void OpenShippedSkin(const std::string& name) {
    const std::string ini = testsupport::ReadFile(std::string(SHIPPED_SKIN_DIR) + "/" + name + ".ini");
    folder_.Put("data/skins/Test.skin", skinfixtures::PackBytes(skinfixtures::SolidBmp(clWhite), {{"skin.ini", ini}}));
    ASSERT_TRUE(pack_.Open("Test", false));
  }

  void UseLanguage(int index) {
    texts_.reset();
    if (index < 0) return;
    texts_ = std::make_unique<CLocalizedTextResources>();
    texts_->loadDLL(LARKSPUR_LOC_LIBRARY);
    ASSERT_EQ(ORMLGlobal, texts_.get());
    ASSERT_TRUE(texts_->selectLanguage(index));
  }

  static void ExpectLabelsHoldTheirTexts(TComponent* screen) {
    int checked = 0;
    for (int i = 0; i < screen->ComponentCount(); ++i) {
      auto* label = dynamic_cast<TLabel*>(screen->Components(i));
      if (label == nullptr || label->Caption().empty()) continue;
      SCOPED_TRACE(label->Name() + " \"" + label->Caption() + "\"");
      const TTextSize needed = TextSize(label);
      EXPECT_LE(needed.height, label->Height()) << "lines cut at the bottom";
      EXPECT_LE(needed.width, label->Width()) << "a word runs past the right edge";
      ++checked;
    }
    EXPECT_EQ(checked, 7) << "every label of the screen has a text";
  }

  std::unique_ptr<CLocalizedTextResources> texts_;
};

TEST_F(ShippedTextsFitTest, AudioScreenLabelsHoldTheirTextsInEverySkinAndLanguage) {
  for (const char* skin : kShippedSkins) {
    OpenShippedSkin(skin);
    for (const TLanguage& language : kLanguages) {
      SCOPED_TRACE(std::string(skin) + ", language " + std::to_string(language.index));
      UseLanguage(language.index);
      auto screen = std::make_unique<TfrmAudioParams>(Application);
      screen->ApplyAudioParamsSkin(&pack_, CharsetFromName(language.charset), true);
      screen->FillDeviceLists();
      ExpectLabelsHoldTheirTexts(screen.get());
    }
    pack_.Close();
  }
}

}  // namespace
