// Damaged skins, in a pack and in a folder: a picture that does not decode
// or states a size that no screen of the program needs is refused, its
// target takes the empty designed look and the rest of the skin still loads;
// what one skin decodes in all is bounded; a skin is whole only when every
// picture of it reads.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "services/SkinPack.h"
#include "tests/services/SkinFixtures.h"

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
