// Skin packs and skin folders: where a skin is found, what a pack's index
// holds, what each loader gives for present and missing pictures, and damaged
// packs that must open at once with what they have.
//
// Damaged skins, in a pack and in a folder: a picture that does not decode
// or states a size that no screen of the program needs is refused, its
// target takes the empty designed look and the rest of the skin still loads;
// what one skin decodes in all is bounded; a skin is whole only when every
// picture of it reads.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "platform/core/IniFiles.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Jpeg.h"
#include "services/SkinPack.h"
#include "tests/services/SkinFixtures.h"

namespace {

using namespace skinfixtures;

std::string ReadAll(TStream& stream) {
  std::string bytes(size_t(stream.Size()), '\0');
  stream.SetPosition(0);
  stream.Read(bytes.data(), stream.Size());
  return bytes;
}

TColor PixelOf(TBitmap& bitmap) { return bitmap.Canvas()->Pixel(1, 1); }

std::vector<std::string> EntryNames(const TSkinPack& pack) {
  std::vector<std::string> names;
  for (const TSkinPackEntry& e : pack.Entries()) names.push_back(e.Name);
  return names;
}

class SkinPackTest : public ::testing::Test {
 protected:
  // A skin pack "Blue" whose main picture is blue and that has no "skin.bmp"
  // entry, and a skin folder "Green" with a green "skin.bmp".
  void PutBluePack(const TEntries& entries) {
    folder_.Put("data/skins/Blue.skin", PackBytes(SolidBmp(clBlue), entries));
  }
  void PutGreenFolder() { folder_.Put("data/skins/Green/skin.bmp", SolidBmp(clLime)); }

  ProgramFolder folder_;
  TSkinPack pack_{folder_.TempPrefix()};
};

TEST_F(SkinPackTest, AProbeFindsPacksAlwaysAndFoldersOnlyWithTheSwitchOn) {
  PutBluePack({});
  PutGreenFolder();
  folder_.Put("data/skins/NoPreview/skin.ini", "[Main]\n");
  folder_.Put("data/plugins/common.skin", PackBytes(SolidBmp(clRed), {}));
  struct Case {
    const char* name;
    bool imageSet;
    int switchOff, switchOn;  // 2 a pack file, 1 a folder, 0 nowhere
  };
  const Case cases[] = {
      {"Blue", false, 2, 2},
      {"BLUE", false, 2, 2},          // the pack file is found whatever its case
      {"Blue", true, 0, 1},           // not an image set, but any image-set name is a folder
      {"Green", false, 0, 1},         // a folder with skin.bmp
      {"green", false, 0, 1},
      {"NoPreview", false, 0, 0},     // a folder without skin.bmp is no skin
      {"Missing", false, 0, 0},
      {"common", true, 2, 2},
      {"slide", true, 0, 1},          // no folder at all: still folder form with the switch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSkinFoldersAllowed(false);
    EXPECT_EQ(int(ProbeSkin(c.name, c.imageSet)), c.switchOff);
    SetSkinFoldersAllowed(true);
    EXPECT_EQ(int(ProbeSkin(c.name, c.imageSet)), c.switchOn);
  }
}

TEST_F(SkinPackTest, OpenTakesTheNameWithoutPathOrExtensionAndKeepsItWhenNothingIsFound) {
  PutBluePack({});
  ASSERT_TRUE(pack_.Open("somewhere/else/Blue.skin", false));
  EXPECT_EQ(pack_.Name(), "Blue");
  EXPECT_EQ(pack_.State(), TSkinPack::TState::Pack);
  EXPECT_EQ(pack_.PackPath(), folder_.path() + "data/skins/Blue.skin");
  EXPECT_TRUE(pack_.FolderPath().empty());
  pack_.Close();
  EXPECT_EQ(pack_.State(), TSkinPack::TState::Closed);

  EXPECT_FALSE(pack_.Open("Nowhere.skin", false));
  EXPECT_EQ(pack_.Name(), "Nowhere");
  EXPECT_EQ(pack_.State(), TSkinPack::TState::Closed);
  EXPECT_FALSE(pack_.Contains("skin.ini"));
  EXPECT_EQ(pack_.GetStream("skin.ini"), nullptr);
  EXPECT_EQ(pack_.GetIni("skin.ini"), nullptr);
}

// Skin names may hold dots of their own; only the pack extension comes off,
// so a dotted name opens as a folder and as a pack, and the name the pack
// keeps opens the same skin again.
TEST_F(SkinPackTest, NamesWithDotsOpenAsFoldersAndPacks) {
  PutBluePack({});
  folder_.Put("data/skins/neo.blue/skin.bmp", SolidBmp(clLime));
  folder_.Put("data/skins/neo.red.skin", PackBytes(SolidBmp(clRed), {}));
  SetSkinFoldersAllowed(true);
  struct Case {
    std::string asked;
    const char* name;
    TSkinPack::TState state;
  };
  const Case cases[] = {
      {"Blue", "Blue", TSkinPack::TState::Pack},
      {"neo.blue", "neo.blue", TSkinPack::TState::Folder},
      {"neo.red", "neo.red", TSkinPack::TState::Pack},
      {"neo.red.skin", "neo.red", TSkinPack::TState::Pack},
      {"neo.red.SKIN", "neo.red", TSkinPack::TState::Pack},
      {folder_.path() + "data/skins/neo.red.skin", "neo.red", TSkinPack::TState::Pack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    ASSERT_TRUE(pack_.Open(c.asked, false));
    EXPECT_EQ(pack_.Name(), c.name);
    EXPECT_EQ(pack_.State(), c.state);
    pack_.Close();
    ASSERT_TRUE(pack_.Open(pack_.Name(), false));
    EXPECT_EQ(pack_.State(), c.state);
    pack_.Close();
  }
}

TEST_F(SkinPackTest, EntriesMatchWhateverTheirCaseAndTheFirstOfEqualNamesWins) {
  PutBluePack({{"Main-BG-01.jpg", "first"}, {"skin.ini", "[Main]\n"}, {"main-bg-01.JPG", "second"}});
  ASSERT_TRUE(pack_.Open("Blue", false));
  EXPECT_EQ(EntryNames(pack_), (std::vector<std::string>{"Main-BG-01.jpg", "skin.ini", "main-bg-01.JPG"}));
  EXPECT_TRUE(pack_.Contains("MAIN-bg-01.jpg"));
  EXPECT_FALSE(pack_.Contains("main-bg-02.jpg"));
  std::unique_ptr<TStream> s = pack_.GetStream("main-bg-01.jpg");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Position(), 0);
  EXPECT_EQ(ReadAll(*s), "first");
}

TEST_F(SkinPackTest, APackGivesItsMainPictureForSkinBmp) {
  PutBluePack({{"other.bmp", SolidBmp(clRed)}});
  ASSERT_TRUE(pack_.Open("Blue", false));
  TBitmap bitmap;
  ASSERT_TRUE(pack_.LoadBitmap(&bitmap, "SKIN.bmp", false));
  EXPECT_EQ(PixelOf(bitmap), clBlue);
  TBitmap skin;
  ASSERT_TRUE(TSkinPack::LoadSkinBitmap(&pack_, &skin, false));
  EXPECT_EQ(PixelOf(skin), clBlue);
  std::unique_ptr<TStream> main = pack_.GetMainBitmapStream();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ReadAll(*main), SolidBmp(clBlue));
}

TEST_F(SkinPackTest, AMissingPictureEmptiesItsTargetInAFolderButNotInAPack) {
  PutBluePack({});
  PutGreenFolder();
  SetSkinFoldersAllowed(true);
  for (const char* skin : {"Blue", "Green"}) {
    SCOPED_TRACE(skin);
    ASSERT_TRUE(pack_.Open(skin, false));
    const bool folderForm = pack_.State() == TSkinPack::TState::Folder;
    TBitmap bitmap;
    bitmap.SetSize(3, 3);
    EXPECT_FALSE(pack_.LoadBitmap(&bitmap, "btn-play-up.bmp", true));
    EXPECT_EQ(bitmap.Empty(), folderForm);
    TPicture picture;
    picture.Bitmap()->SetSize(3, 3);
    EXPECT_FALSE(pack_.LoadPicture(&picture, "main-bg-01.jpg"));
    EXPECT_EQ(picture.Graphic() == nullptr || picture.Graphic()->Empty(), folderForm);
    pack_.Close();
  }
}

TEST_F(SkinPackTest, PicturesLoadByTheirExtension) {
  const std::string jpeg = SolidJpeg(8, 6, clRed);
  PutBluePack({{"BG.JPG", jpeg}, {"glyph.BMP", SolidBmp(4, 4, clLime, clFuchsia)}, {"click.wav", "RIFF"}});
  folder_.Put("data/skins/Green/skin.bmp", SolidBmp(clLime));
  folder_.Put("data/skins/Green/bg.jpg", jpeg);
  SetSkinFoldersAllowed(true);
  for (const char* skin : {"Blue", "Green"}) {
    SCOPED_TRACE(skin);
    ASSERT_TRUE(pack_.Open(skin, false));
    TPicture picture;
    ASSERT_TRUE(pack_.LoadPicture(&picture, "bg.jpg"));
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->ClassName(), "TJPEGImage");
    EXPECT_EQ(picture.Width(), 8);
    pack_.Close();
  }
  ASSERT_TRUE(pack_.Open("Blue", false));
  TPicture picture;
  ASSERT_TRUE(pack_.LoadPicture(&picture, "glyph.bmp"));
  EXPECT_EQ(picture.Graphic()->ClassName(), "TBitmap");
  EXPECT_EQ(PixelOf(*picture.Bitmap()), clLime);
  // A pack entry of another kind is found but loads nothing.
  TPicture untouched;
  EXPECT_TRUE(pack_.LoadPicture(&untouched, "click.wav"));
  EXPECT_EQ(untouched.Graphic(), nullptr);

  // A transparent bitmap leaves out the colour of its lower-left pixel.
  TBitmap glyph;
  ASSERT_TRUE(pack_.LoadBitmap(&glyph, "glyph.bmp", true));
  EXPECT_TRUE(glyph.Transparent());
  EXPECT_EQ(glyph.TransparentColor(), clFuchsia);
}

TEST_F(SkinPackTest, AnImageListStopsAtTheFirstGapAndAt99) {
  TEntries gap, hundred;
  for (int i : {1, 2, 3, 4, 5, 6, 7, 9}) gap.push_back({"star-0" + std::to_string(i) + ".bmp", SolidBmp(5, 3, clRed, clRed)});
  for (int i = 1; i <= 100; ++i) hundred.push_back({"n" + std::to_string(i) + ".bmp", SolidBmp(clRed)});
  folder_.Put("data/plugins/gap.skin", PackBytes(SolidBmp(clBlue), gap));
  folder_.Put("data/plugins/hundred.skin", PackBytes(SolidBmp(clBlue), hundred));
  TImageList list(nullptr);
  ASSERT_TRUE(pack_.Open("gap", true));
  EXPECT_EQ(TSkinPack::LoadImageList(&pack_, &list, "star-%02d.bmp", "", true, true), 7);
  EXPECT_EQ(list.Count(), 7);
  EXPECT_EQ(list.Width(), 5);  // the first image's size
  EXPECT_EQ(list.Height(), 3);
  pack_.Close();
  ASSERT_TRUE(pack_.Open("hundred", true));
  EXPECT_EQ(TSkinPack::LoadImageList(&pack_, &list, "n%d.bmp", "", true, true), 99);
  EXPECT_EQ(list.Count(), 99);
}

TEST_F(SkinPackTest, IniSettingsComeFromAPackOrAFolder) {
  PutBluePack({{"Skin.INI", "[Message]\nmessage.font=Tahoma,FF0000\n"}});
  ASSERT_TRUE(pack_.Open("Blue", false));
  std::unique_ptr<TMemIniFile> ini = pack_.GetIni("skin.ini");
  ASSERT_NE(ini, nullptr);
  EXPECT_EQ(ini->ReadString("Message", "message.font", ""), "Tahoma,FF0000");
  EXPECT_EQ(ini->FileName(), folder_.TempPrefix() + "00001.tmp");
  EXPECT_EQ(pack_.NextTempFileName(), folder_.TempPrefix() + "00002.tmp");
  EXPECT_EQ(pack_.GetIni("other.ini"), nullptr);
  pack_.Close();

  PutGreenFolder();
  SetSkinFoldersAllowed(true);
  ASSERT_TRUE(pack_.Open("Green", false));
  EXPECT_EQ(pack_.FolderPath(), folder_.path() + "data/skins/Green/");
  std::unique_ptr<TMemIniFile> empty = pack_.GetIni("skin.ini");  // no such file: an empty ini
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->ReadString("Message", "message.font", "designed"), "designed");
}

TEST_F(SkinPackTest, WhatWasHandedOutOutlivesClose) {
  PutBluePack({{"skin.ini", "[Main]\nx=1\n"}});
  ASSERT_TRUE(pack_.Open("Blue", false));
  std::unique_ptr<TStream> stream = pack_.GetStream("skin.ini");
  std::unique_ptr<TMemIniFile> ini = pack_.GetIni("skin.ini");
  pack_.Close();
  EXPECT_EQ(ReadAll(*stream), "[Main]\nx=1\n");
  EXPECT_EQ(ini->ReadInteger("Main", "x", 0), 1);
  EXPECT_FALSE(pack_.Contains("skin.ini"));  // closed: nothing is found
}

TEST_F(SkinPackTest, TwoPacksReadOneFileAtOnce) {
  PutBluePack({{"a.txt", "A"}});
  TSkinPack other(folder_.TempPrefix());
  ASSERT_TRUE(pack_.Open("Blue", false));
  ASSERT_TRUE(other.Open("Blue", false));
  EXPECT_EQ(ReadAll(*other.GetStream("a.txt")), "A");
  EXPECT_EQ(ReadAll(*pack_.GetStream("a.txt")), "A");
}

TEST_F(SkinPackTest, AnImageSetWithoutPackOrFolderOpensEmptyWithTheSwitchOn) {
  SetSkinFoldersAllowed(true);
  ASSERT_TRUE(pack_.Open("photo", true));
  EXPECT_EQ(pack_.State(), TSkinPack::TState::Folder);
  EXPECT_FALSE(pack_.Contains("default.jpg"));
  TBitmap bitmap;
  EXPECT_FALSE(pack_.LoadBitmap(&bitmap, "default.jpg", false));
}

// Damaged packs open at once and keep exactly the entries that lie whole
// inside the file.
TEST_F(SkinPackTest, DamagedPacksOpenWithTheEntriesThatAreWhole) {
  const TEntries two = {{"a.ini", "AAAA"}, {"b.ini", "BBBBBBBB"}};
  const std::string good = PackBytes(SolidBmp(clBlue), two);
  const std::string main = SolidBmp(clBlue);
  auto countBlock = [](const std::string& payload) {
    char header[31];
    std::snprintf(header, sizeof header, "@%7s[%20zu]", "BIN", payload.size());
    return std::string(header, 30) + payload;
  };
  const std::string mainBlock = good.substr(0, 30 + main.size());
  struct Case {
    const char* what;
    std::string bytes;
    bool main;
    std::vector<std::string> entries;
    bool damaged;  // the pack holds less than it states
  };
  const Case cases[] = {
      {"whole", good, true, {"a.ini", "b.ini"}, false},
      {"no entries", PackBytes(main, {}), true, {}, false},
      {"last payload cut short", good.substr(0, good.size() - 1), true, {"a.ini"}, true},
      {"cut inside the second name", good.substr(0, mainBlock.size() + 34 + 35 + 20), true, {}, true},
      {"count of 2^31-1", PackBytes(main, two, 0x7FFFFFFF), true, {"a.ini", "b.ini"}, true},
      {"negative count", PackBytes(main, two, -5), true, {}, true},
      {"count block of 8 bytes", mainBlock + countBlock("\x02\0\0\0\0\0\0\0"), true, {}, true},
      {"no count block", mainBlock, true, {}, true},
      {"main picture cut short", good.substr(0, 40), false, {}, true},
      {"empty file", "", false, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder_.Put("data/skins/Damaged.skin", c.bytes);
    ASSERT_TRUE(pack_.Open("Damaged", false));
    EXPECT_EQ(EntryNames(pack_), c.entries);
    EXPECT_EQ(pack_.Damaged(), c.damaged);
    EXPECT_EQ(pack_.GetMainBitmapStream() != nullptr, c.main);
    TBitmap bitmap;
    EXPECT_EQ(pack_.LoadBitmap(&bitmap, "skin.bmp", false), c.main);
    for (const TSkinPackEntry& e : pack_.Entries()) {
      std::unique_ptr<TStream> s = pack_.GetStream(e.Name);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(ReadAll(*s), e.Name == "a.ini" ? "AAAA" : "BBBBBBBB");
    }
    pack_.Close();
  }
}

}  // namespace

namespace {

using namespace skinfixtures;

// A realistic skin decodes some 6 million pixels (eight 800 x 600 screens and
// some 210 small pictures); a few times that, 128 MB at 32 bits, is the most
// a skin may cost. A damaged one made the program spend 19.7 GB.
constexpr int64_t kAffordablePixels = 32'000'000;

class SkinDamageTest : public ::testing::Test {
 protected:
  // The same files as a pack "<name>" and a folder "<name>-folder".
  void PutBothForms(const std::string& name, const TEntries& entries) {
    folder_.Put("data/skins/" + name + ".skin", PackBytes(SolidBmp(clBlue), entries));
    folder_.Put("data/skins/" + name + "-folder/skin.bmp", SolidBmp(clBlue));
    for (const auto& [file, bytes] : entries) folder_.Put("data/skins/" + name + "-folder/" + file, bytes);
    SetSkinFoldersAllowed(true);
  }

  static bool Empty(TPicture& picture) { return picture.Graphic() == nullptr || picture.Graphic()->Empty(); }

  ProgramFolder folder_;
  TSkinPack pack_{folder_.TempPrefix()};
};

TEST_F(SkinDamageTest, APictureThatCannotBeShownIsRefusedAndTheRestOfTheSkinStillLoads) {
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    bool loads;
    int width;
  };
  const Case cases[] = {
      {"a screen-sized JPEG", "bg.jpg", SolidJpeg(800, 600, clRed), true, 800},
      {"a bitmap somewhat larger than the screen", "bg.bmp", SolidBmp(1000, 750, clRed, clRed), true, 1000},
      {"a JPEG that does not decode", "bg.jpg", UndecodableJpeg(), false, 0},
      {"bytes that are no bitmap", "bg.bmp", "garbage", false, 0},
      {"a 60-byte bitmap of 5792 x 5792", "bg.bmp", RleBmp(5792, 5792), false, 0},
      {"a bitmap ten screens wide", "bg.bmp", RleBmp(8000, 8), false, 0},
  };
  for (const Case& c : cases) {
    PutBothForms("Skin", {{c.file, c.bytes}, {"good.bmp", SolidBmp(4, 4, clLime, clLime)}});
    for (const char* form : {"Skin", "Skin-folder"}) {
      SCOPED_TRACE(std::string(c.what) + " in " + form);
      ASSERT_TRUE(pack_.Open(form, false));
      TPicture picture;
      picture.Bitmap()->SetSize(3, 3);  // what the window showed before
      EXPECT_EQ(pack_.LoadPicture(&picture, c.file), c.loads);
      EXPECT_EQ(picture.Width(), c.width);
      EXPECT_EQ(Empty(picture), !c.loads);
      if (std::string(c.file).ends_with(".bmp")) {
        TBitmap bitmap;
        bitmap.SetSize(3, 3);
        EXPECT_EQ(pack_.LoadBitmap(&bitmap, c.file, true), c.loads);
        EXPECT_EQ(bitmap.Width(), c.width);
      }
      EXPECT_EQ(pack_.Damaged(), !c.loads);
      TBitmap good;
      ASSERT_TRUE(pack_.LoadBitmap(&good, "good.bmp", false));
      EXPECT_EQ(good.Canvas()->Pixel(1, 1), clLime);
      pack_.Close();
    }
  }
}

TEST_F(SkinDamageTest, WhatOneSkinDecodesIsBoundedInAllAndEachPictureCountsOnce) {
  // A skin as the shipped ones are loads whole.
  TEntries realistic;
  for (int i = 1; i <= 8; ++i) realistic.push_back({"bg-" + std::to_string(i) + ".bmp", RleBmp(800, 600)});
  for (int i = 1; i <= 210; ++i) realistic.push_back({"glyph-" + std::to_string(i) + ".bmp", RleBmp(80, 50)});
  folder_.Put("data/skins/Real.skin", PackBytes(SolidBmp(clBlue), realistic));
  ASSERT_TRUE(pack_.Open("Real", false));
  for (const auto& [file, bytes] : realistic) {
    TBitmap bitmap;
    EXPECT_TRUE(pack_.LoadBitmap(&bitmap, file, false)) << file;
  }
  EXPECT_FALSE(pack_.Damaged());
  pack_.Close();

  // 225 pictures of the screen's size: 108 million pixels if all decoded.
  TEntries many;
  for (int i = 1; i <= 225; ++i) many.push_back({"pic-" + std::to_string(i) + ".bmp", RleBmp(800, 600)});
  PutBothForms("Many", many);
  for (const char* form : {"Many", "Many-folder"}) {
    SCOPED_TRACE(form);
    ASSERT_TRUE(pack_.Open(form, false));
    int64_t decoded = 0;
    int loaded = 0;
    for (const auto& [file, bytes] : many) {
      TBitmap bitmap;
      if (!pack_.LoadBitmap(&bitmap, file, false)) continue;
      ++loaded;
      decoded += int64_t(bitmap.Width()) * bitmap.Height();
    }
    EXPECT_GT(loaded, 8) << "a skin may hold more than eight screens";
    EXPECT_LE(decoded, kAffordablePixels);
    EXPECT_TRUE(pack_.Damaged());
    // Once the bound is reached, a picture already taken is still given to
    // every other window that asks for it; what was refused stays refused.
    TBitmap again, last;
    EXPECT_TRUE(pack_.LoadBitmap(&again, many.front().first, false));
    EXPECT_FALSE(pack_.LoadBitmap(&last, many.back().first, false));
    pack_.Close();
  }
}

// A numbered list whose first and third members are damaged: the list takes
// the size of the first member that loads, and every member keeps its
// number, the damaged ones drawing nothing.
TEST_F(SkinDamageTest, ADamagedMemberOfAnImageListKeepsItsPlaceAndDrawsNothing) {
  PutBothForms("List", {{"star-01.bmp", "garbage"},
                        {"star-02.bmp", SolidBmp(5, 3, clRed, clFuchsia)},
                        {"star-03.bmp", RleBmp(5792, 5792)},
                        {"star-04.bmp", SolidBmp(5, 3, clLime, clFuchsia)}});
  for (const char* form : {"List", "List-folder"}) {
    SCOPED_TRACE(form);
    ASSERT_TRUE(pack_.Open(form, false));
    TImageList list(nullptr);
    EXPECT_EQ(TSkinPack::LoadImageList(&pack_, &list, "star-%02d.bmp", "", true, true), 4);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Width(), 5);
    const TColor expected[] = {clWhite, clRed, clWhite, clLime};
    for (int i = 0; i < 4; ++i) {
      TBitmap canvas;
      canvas.SetSize(5, 3);
      canvas.Canvas()->Brush()->SetColor(clWhite);
      canvas.Canvas()->FillRect(Rect(0, 0, 5, 3));
      list.Draw(canvas.Canvas(), 0, 0, i);
      EXPECT_EQ(canvas.Canvas()->Pixel(2, 1), expected[i]) << "member " << i + 1;
    }
    EXPECT_TRUE(pack_.Damaged());
    pack_.Close();
  }
}

TEST_F(SkinDamageTest, ASkinIsWholeOnlyWhenItOpensAndEveryPictureReads) {
  const TEntries good = {{"bg.jpg", SolidJpeg(16, 12, clRed)}, {"btn-up.bmp", SolidBmp(clLime)}, {"skin.ini", "[Main]\n"}};
  PutBothForms("Good", good);
  TEntries oneBad = good;
  oneBad.push_back({"import-bg-01.jpg", UndecodableJpeg()});
  PutBothForms("OneBad", oneBad);
  TEntries giants;
  for (int i = 1; i <= 225; ++i) giants.push_back({"pic-" + std::to_string(i) + ".bmp", RleBmp(5792, 5792)});
  PutBothForms("Giants", giants);
  const std::string whole = PackBytes(SolidBmp(clBlue), good);
  folder_.Put("data/skins/Cut.skin", whole.substr(0, whole.size() - 10));
  folder_.Put("data/skins/Empty.skin", "");
  folder_.Put("data/skins/NoPreview.skin", PackBytes("not a bitmap", good));
  mkfifo((folder_.path() + "data/skins/Fifo.skin").c_str(), 0600);
  struct Case {
    const char* name;
    bool whole;
  };
  for (const Case& c : {Case{"Good", true}, Case{"Good-folder", true}, Case{"OneBad", false},
                        Case{"OneBad-folder", false}, Case{"Giants", false}, Case{"Giants-folder", false},
                        Case{"Cut", false}, Case{"Empty", false}, Case{"NoPreview", false}, Case{"Fifo", false},
                        Case{"Missing", false}}) {
    EXPECT_EQ(SkinOpensWhole(c.name, folder_.TempPrefix()), c.whole) << c.name;
  }
  // The pack in use is not touched by a trial.
  ASSERT_TRUE(pack_.Open("Good", false));
  EXPECT_FALSE(SkinOpensWhole("OneBad", folder_.TempPrefix()));
  EXPECT_EQ(pack_.Name(), "Good");
  EXPECT_FALSE(pack_.Damaged());
  EXPECT_TRUE(pack_.CheckPictures());
}

}  // namespace
