// Every text the audio-device screen and the import wizard show in a label
// fits that label: in each shipped skin's fonts, in each language of the
// shipped language library and with the built-in English texts, a caption
// needs no more lines than the label has room for and no word runs past its
// right edge. The texts are measured as the label draws them, by a label of
// the same width and font that sizes itself to its text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/song/Charsets.h"
#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportWizard.h"
#include "platform/automation/WindowTreeDump.h"
#include "platform/ui/Label.h"
#include "services/Localizer.h"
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

// A screen as the program skins it; fill() then sets the texts it reads from
// the library's standard texts as it is shown (the wizard's come from the
// component texts alone until a folder is walked).
struct TScreenCase {
  const char* name;
  std::function<std::unique_ptr<TForm>(TSkinPack*, TFontCharset)> make;
  std::function<void(TForm*)> fill;
};

const TScreenCase kScreens[] = {
    {"audio",
     [](TSkinPack* pack, TFontCharset charset) -> std::unique_ptr<TForm> {
       auto screen = std::make_unique<TfrmAudioParams>(Application);
       screen->ApplyAudioParamsSkin(pack, charset, true);
       return screen;
     },
     [](TForm* form) { static_cast<TfrmAudioParams*>(form)->FillDeviceLists(); }},
    {"import wizard",
     [](TSkinPack* pack, TFontCharset charset) -> std::unique_ptr<TForm> {
       auto wizard = std::make_unique<TfrmJukeBox>(Application);
       wizard->ApplyImportSkin(pack, charset, false);
       return wizard;
     },
     [](TForm*) {}},
};

class ShippedTextsFitTest : public DialogFixture {
 protected:
  void TearDown() override {
    localizer_.reset();
    DialogFixture::TearDown();
  }

  // A pack of the shipped skin's settings alone: the fonts are all a label takes from it.
  void OpenShippedSkin(const std::string& name) {
    const std::string ini = testsupport::ReadFile(std::string(SHIPPED_SKIN_DIR) + "/" + name + ".ini");
    folder_.Put("data/skins/Test.skin", skinfixtures::PackBytes(skinfixtures::SolidBmp(clWhite), {{"skin.ini", ini}}));
    ASSERT_TRUE(pack_.Open("Test", false));
  }

  // The language's component texts go to every window of the application, as
  // the program switches languages; its standard texts are read as needed.
  void UseLanguage(int index) {
    if (index < 0) return;
    localizer_ = std::make_unique<TOrlMultilang>(nullptr);
    localizer_->SetDLLName(LARKSPUR_LOC_LIBRARY);
    localizer_->initFromDLL();
    ASSERT_EQ(ORMLGlobal, &localizer_->TextSource());
    ASSERT_TRUE(localizer_->setLangIndex(index));
  }

  static void ExpectLabelsHoldTheirTexts(TComponent* screen) {
    int checked = 0;
    for (int i = 0; i < screen->ComponentCount(); ++i) {
      auto* label = dynamic_cast<TLabel*>(screen->Components(i));
      if (label == nullptr || label->Caption().empty()) continue;
      SCOPED_TRACE(label->Name() + " \"" + label->Caption() + "\"");
      const TPoint needed = LabelTextSize(label);
      EXPECT_LE(needed.Y, label->Height()) << "lines cut at the bottom";
      EXPECT_LE(needed.X, label->Width()) << "text runs past the right edge";
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }

  std::unique_ptr<TOrlMultilang> localizer_;
};

TEST_F(ShippedTextsFitTest, LabelsHoldTheirTextsInEverySkinAndLanguage) {
  for (const char* skin : kShippedSkins) {
    OpenShippedSkin(skin);
    for (const TLanguage& language : kLanguages) {
      for (const TScreenCase& screen : kScreens) {
        SCOPED_TRACE(std::string(skin) + ", language " + std::to_string(language.index) + ", " + screen.name);
        std::unique_ptr<TForm> form = screen.make(&pack_, CharsetFromName(language.charset));
        UseLanguage(language.index);
        screen.fill(form.get());
        ExpectLabelsHoldTheirTexts(form.get());
        localizer_.reset();
      }
    }
    pack_.Close();
  }
}

}  // namespace
