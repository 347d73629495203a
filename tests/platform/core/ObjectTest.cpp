/*
 * Checks the class information that LARKSPUR_CLASS gives, such as the class name, its parent and
 * InheritsFrom, along with TPersistent's two-sided Assign. Colour::Assign handles a Colour itself
 * and passes any other source to the base, which gives the source's AssignTo its chance; Shade's
 * AssignTo converts to a Colour. When neither side handles the pair, an EConvertError names both
 * classes, and "nil" stands in for a null source.
 */
#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"

namespace {

// Three values: a Colour takes a Shade by itself; a Shade knows how to give
// itself to a Colour only through AssignTo; a Texture knows neither.
class Shade;

class Colour : public TPersistent {
  LARKSPUR_CLASS(Colour, TPersistent)

 public:
  int rgb = 0;
  void Assign(TPersistent* source) override;
};

class Shade : public TPersistent {
  LARKSPUR_CLASS(Shade, TPersistent)

 public:
  int grey = 0;

 protected:
  void AssignTo(TPersistent* dest) override {
    if (auto* colour = dynamic_cast<Colour*>(dest)) {
      // Multiplying by 0x010101 copies the grey byte into all three bytes, so 0x10 becomes
      // 0x101010.
      colour->rgb = grey * 0x010101;
      return;
    }
    TPersistent::AssignTo(dest);
  }
};

class Texture : public TPersistent {
  LARKSPUR_CLASS(Texture, TPersistent)
};

// No class information of its own: answers as a Texture.
class PlainTexture : public Texture {};

void Colour::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<Colour*>(source)) {
    rgb = other->rgb;
    return;
  }
  // Anything other than a Colour goes to the base, which tries the source's AssignTo, as the Shade
  // case shows.
  TPersistent::Assign(source);
}

}  // namespace

TEST(ClassInfo, NamesParentsAndInheritance) {
  Colour colour;
  const TObject& asObject = colour;
  EXPECT_EQ(asObject.ClassName(), "Colour");
  EXPECT_EQ(asObject.ClassParent(), TPersistent::StaticClass());
  EXPECT_EQ(TPersistent::StaticClass()->ClassParent(), TObject::StaticClass());
  EXPECT_EQ(TObject::StaticClass()->ClassParent(), nullptr);
  EXPECT_TRUE(colour.InheritsFrom(Colour::StaticClass()));
  EXPECT_TRUE(colour.InheritsFrom(TObject::StaticClass()));
  EXPECT_FALSE(colour.InheritsFrom(Shade::StaticClass()));
  EXPECT_FALSE(colour.InheritsFrom(nullptr));
  // PlainTexture has no LARKSPUR_CLASS of its own, so it reports the nearest class that has one.
  EXPECT_EQ(PlainTexture().ClassName(), "Texture");
  EXPECT_EQ(TObject().ClassName(), "TObject");
}

TEST(Assign, TakesKnownSourcesAndFallsBackToTheSourcesAssignTo) {
  Colour a, b;
  b.rgb = 0x123456;
  a.Assign(&b);
  EXPECT_EQ(a.rgb, 0x123456);

  Shade grey;
  grey.grey = 0x10;
  a.Assign(&grey);
  EXPECT_EQ(a.rgb, 0x101010);
}

TEST(Assign, RaisesWhenNeitherSideKnowsTheOther) {
  Colour colour;
  Shade shade;
  Texture texture;
  struct Case {
    TPersistent* dest;
    TPersistent* source;
    const char* message;
  } cases[] = {
      {&colour, &texture, "Cannot assign a Texture to a Colour"},
      {&shade, &colour, "Cannot assign a Colour to a Shade"},
      {&texture, &shade, "Cannot assign a Shade to a Texture"},
      {&colour, nullptr, "Cannot assign a nil to a Colour"},
  };
  // Each pair must throw EConvertError with the given message; if no exception comes, the case
  // fails with its message.
  for (const Case& c : cases) {
    try {
      c.dest->Assign(c.source);
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}
