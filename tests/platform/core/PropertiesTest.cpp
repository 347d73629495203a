/*
 * Tests the runtime property registry. Each class registered with LARKSPUR_CLASS supplies a static
 * Publish that records named getters and setters, and GetPropList and GetPropInfo expose them per
 * class, with the parent's entries first. The widgets here publish one property of each kind, and
 * a subclass republishes one name with its own accessors. An unrelated "Font" class lets the
 * owner-tree walk show that a property is matched by type name as well as by name. The tests read
 * and write values by name, expect EPropertyError with nothing changed on misuse, and check that
 * concurrent first use of a class yields one shared list.
 */
#include "platform/core/Properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Component.h"

namespace {

using TNotifyEvent = std::function<void(TObject*)>;
// Published through Enum with the type name "TAlign", which GetPropInfo then reports as TypeName.
enum TAlign { alNone, alTop, alClient };

// Value class for the Font property: Assign copies charset from another TFont, so a widget keeps
// its own font object and only takes the charset of what it is given.
class TFont : public TPersistent {
  LARKSPUR_CLASS(TFont, TPersistent)

 public:
  int charset = 0;
  void Assign(TPersistent* source) override {
    if (auto* font = dynamic_cast<TFont*>(source)) {
      charset = font->charset;
      return;
    }
    // Any source that is not a TFont is left to the base class's Assign.
    TPersistent::Assign(source);
  }
};

// Another class called "Font" elsewhere: the font helpers must not take it.
class TLegacyFont : public TPersistent {
  LARKSPUR_CLASS(TLegacyFont, TPersistent)

 public:
  // Same field name as TFont's, yet the font walk must leave it at 0 because the property's type
  // name differs.
  int charset = 0;
};

// A control-like component with one published property of every kind.
class TWidget : public TComponent {
  LARKSPUR_CLASS(TWidget, TComponent)

 public:
  using TComponent::TComponent;
  // The widget owns the font allocated in font_'s initializer; SetFont never replaces the pointer,
  // so deleting it here frees the only copy.
  ~TWidget() override { delete font_; }

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align) { align_ = align; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  double Opacity() const { return opacity_; }
  void SetOpacity(double opacity) { opacity_ = opacity; }
  unsigned Anchors() const { return anchors_; }
  void SetAnchors(unsigned anchors) { anchors_ = anchors; }
  TFont* Font() const { return font_; }
  // Copies into the owned font instead of storing the argument, which is why GetObjectProp still
  // returns w->Font() after a stack font is set.
  void SetFont(TFont* font) { font_->Assign(font); }
  // A fixed value with no setter, published read-only: IsWritable is false and SetOrdProp on it
  // raises.
  int Count() const { return 7; }

  // Published as a plain field: Publish passes the same member pointer for reading and writing.
  std::string hint;
  // Stored and read back as a std::function of exactly this signature; GetMethodProp and
  // SetMethodProp with another function type raise.
  TNotifyEvent OnClick;

 protected:
  // Registration order here fixes list order after the inherited Name and Tag entries.
  static void Publish(TPublisher& p) {
    p.String("Caption", &TWidget::Caption, &TWidget::SetCaption);
    p.String("Hint", &TWidget::hint, &TWidget::hint);
    p.Enum("Align", &TWidget::Align, &TWidget::SetAlign, "TAlign");
    p.Bool("Visible", &TWidget::Visible, &TWidget::SetVisible);
    p.Float("Opacity", &TWidget::Opacity, &TWidget::SetOpacity);
    p.Set("Anchors", &TWidget::Anchors, &TWidget::SetAnchors, "TAnchors");
    p.Object("Font", &TWidget::Font, &TWidget::SetFont);
    // A null setter is what makes Count read-only.
    p.Integer("Count", &TWidget::Count, nullptr);
    p.Event("OnClick", &TWidget::OnClick, &TWidget::OnClick);
  }

 private:
  std::string caption_;
  TAlign align_ = alNone;
  bool visible_ = true;
  double opacity_ = 1.0;
  unsigned anchors_ = 0;
  TFont* font_ = new TFont;
};

// Publishes Caption again (its own way) and one more property.
class TFancyWidget : public TWidget {
  LARKSPUR_CLASS(TFancyWidget, TWidget)

 public:
  using TWidget::TWidget;
  // Wraps the caption in asterisks, so caption "hi" reads back through the property as "*hi*".
  std::string FancyCaption() const { return "*" + Caption() + "*"; }
  // Takes const char*, so SetStrProp must convert its std::string to the setter's parameter type.
  void SetFancyCaption(const char* caption) { SetCaption(caption); }
  int glow = 0;

 protected:
  static void Publish(TPublisher& p) {
    p.Integer("Glow", &TFancyWidget::glow, &TFancyWidget::glow);
    // "caption" matches the inherited "Caption" ignoring case, so it takes Caption's slot at index
    // 2, while the new Glow goes after all inherited entries.
    p.String("caption", &TFancyWidget::FancyCaption, &TFancyWidget::SetFancyCaption);
  }
};

// Nothing published of its own.
class TPlainWidget : public TWidget {
  // Publishes nothing, so its list compares equal to TWidget's.
  LARKSPUR_CLASS(TPlainWidget, TWidget)

 public:
  using TWidget::TWidget;
};

// A component whose "Font" is of another class.
class TOldPanel : public TComponent {
  LARKSPUR_CLASS(TOldPanel, TComponent)

 public:
  using TComponent::TComponent;
  // Returns the embedded TLegacyFont; the published property has no setter.
  TLegacyFont* Font() { return &font_; }

 protected:
  static void Publish(TPublisher& p) { p.Object("Font", &TOldPanel::Font, nullptr); }

 private:
  TLegacyFont font_;
};

// Flattens a property list to its names in list order, so lists compare as plain vectors.
std::vector<std::string> Names(const TPropList& list) {
  std::vector<std::string> names;
  for (const TPropInfo* info : list) names.push_back(info->Name());
  return names;
}

}  // namespace

TEST(PublishedProperties, ListedParentFirstInDeclaredOrderWithRepublishedNamesInPlace) {
  const std::vector<std::string> widget = {"Name",    "Tag",    "Caption", "Hint",
                                           "Align",   "Visible", "Opacity", "Anchors",
                                           "Font",    "Count",  "OnClick"};
  // Name and Tag come from TComponent, ahead of the widget's own nine properties.
  EXPECT_EQ(Names(GetPropList(TWidget::StaticClass())), widget);
  EXPECT_EQ(Names(GetPropList(TComponent::StaticClass())), (std::vector<std::string>{"Name", "Tag"}));
  EXPECT_TRUE(GetPropList(TObject::StaticClass()).empty());
  EXPECT_EQ(GetPropList(TPlainWidget::StaticClass()), GetPropList(TWidget::StaticClass()));

  std::vector<std::string> fancy = widget;
  // The republished name replaces Caption in place; only the new Glow is appended.
  fancy[2] = "caption";
  fancy.push_back("Glow");
  EXPECT_EQ(Names(GetPropList(TFancyWidget::StaticClass())), fancy);

  TFancyWidget w(nullptr);
  w.SetCaption("hi");
  // The name is looked up ignoring case and answered by the republished getter.
  EXPECT_EQ(GetStrProp(&w, "CAPTION"), "*hi*");
  SetStrProp(&w, "Caption", "yo");  // through the const char* setter
  EXPECT_EQ(w.Caption(), "yo");
  TWidget& asWidget = w;
  EXPECT_EQ(GetStrProp(&asWidget, "Caption"), "*yo*") << "found by the object's own class";
}

TEST(PublishedProperties, FoundByNameIgnoringCaseWithKindAndTypeName) {
  struct Case {
    const char* name;
    TTypeKind kind;
    const char* typeName;
  } cases[] = {
      {"caption", tkString, "String"},  {"ALIGN", tkEnumeration, "TAlign"},
      {"Visible", tkBoolean, "Boolean"}, {"opacity", tkFloat, "Double"},
      {"Anchors", tkSet, "TAnchors"},    {"font", tkClass, "TFont"},
      {"Count", tkInteger, "Integer"},   {"OnClick", tkMethod, "TNotifyEvent"},
      {"Tag", tkInteger, "NativeInt"},
  };
  TWidget w(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPropInfo* info = GetPropInfo(&w, c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Kind(), c.kind);
    EXPECT_EQ(info->TypeName(), c.typeName);
    EXPECT_EQ(info->IsEvent(), c.kind == tkMethod);
    // PropClass is set only for class-kind properties and is null for every other kind.
    EXPECT_EQ(info->PropClass(), c.kind == tkClass ? TFont::StaticClass() : nullptr);
  }
  // An unknown name, an empty name and a null object all give nullptr instead of throwing.
  EXPECT_EQ(GetPropInfo(&w, "Colour"), nullptr);
  EXPECT_EQ(GetPropInfo(&w, ""), nullptr);
  EXPECT_EQ(GetPropInfo(static_cast<TObject*>(nullptr), "Caption"), nullptr);
  EXPECT_FALSE(GetPropInfo(&w, "Count")->IsWritable());
}

TEST(PublishedProperties, ReadAndWrittenByNameForEveryKind) {
  TComponent form(nullptr);
  // Owned by form, which frees it when form is destroyed.
  auto* w = new TWidget(&form);

  SetStrProp(w, "Caption", "Play");
  SetStrProp(w, "Hint", "Starts the song");
  EXPECT_EQ(w->Caption(), "Play");
  EXPECT_EQ(GetStrProp(w, "hint"), "Starts the song");

  SetOrdProp(w, "Align", alClient);
  // Booleans are ordinals here: 0 stores false, and it reads back as 0 below.
  SetOrdProp(w, "Visible", 0);
  // A set is written and read as its bit mask.
  SetOrdProp(w, "Anchors", 0b1010);
  SetOrdProp(w, "Tag", -42);
  EXPECT_EQ(w->Align(), alClient);
  EXPECT_FALSE(w->Visible());
  EXPECT_EQ(GetOrdProp(w, "Anchors"), 0b1010);
  EXPECT_EQ(GetOrdProp(w, "Tag"), -42);
  EXPECT_EQ(GetOrdProp(w, "Count"), 7);
  EXPECT_EQ(GetOrdProp(w, "visible"), 0);

  SetFloatProp(w, "Opacity", 0.25);
  EXPECT_EQ(GetFloatProp(w, "Opacity"), 0.25);

  TFont bigFont;
  bigFont.charset = 134;
  SetObjectProp(w, "Font", &bigFont);  // the setter copies it
  EXPECT_EQ(w->Font()->charset, 134);
  EXPECT_EQ(GetObjectProp(w, "Font"), w->Font());

  TObject* clicked = nullptr;
  SetMethodProp(w, "OnClick", TNotifyEvent([&](TObject* sender) { clicked = sender; }));
  // Fetches the stored function as TNotifyEvent and calls it with w as the sender.
  GetMethodProp<TNotifyEvent>(w, "OnClick")(w);
  EXPECT_EQ(clicked, w);

  // Setters keep their own rules: a name must still be valid and unique.
  SetStrProp(w, "Name", "btnPlay");
  // The owner finds components by name ignoring case.
  EXPECT_EQ(form.FindComponent("BTNPLAY"), w);
  // A name with a space is refused by the Name setter itself, raising EComponentError rather than
  // a property error.
  EXPECT_THROW(SetStrProp(w, "Name", "not valid"), EComponentError);
}

TEST(PublishedProperties, MisuseRaisesPropertyErrorsAndChangesNothing) {
  TWidget w(nullptr);
  TComponent plain(nullptr);
  TLegacyFont legacy;
  w.SetCaption("kept");
  const TPropInfo* caption = GetPropInfo(&w, "Caption");

  EXPECT_THROW(GetStrProp(&w, "Colour"), EPropertyError);
  EXPECT_THROW(SetOrdProp(&w, "Colour", 1), EPropertyError);
  // Kind mismatch: Align is an enumeration, not a string, and Caption is not an ordinal.
  EXPECT_THROW(GetStrProp(&w, "Align"), EPropertyError);
  EXPECT_THROW(SetOrdProp(&w, "Caption", 1), EPropertyError);
  EXPECT_THROW(GetObjectProp(&w, "OnClick"), EPropertyError);
  // Count has no setter.
  EXPECT_THROW(SetOrdProp(&w, "Count", 3), EPropertyError);
  // A TLegacyFont is not a TFont, the class the Font property reports.
  EXPECT_THROW(SetObjectProp(&w, "Font", &legacy), EPropertyError);
  // Info taken from TWidget, used on a TComponent that does not publish Caption.
  EXPECT_THROW(SetStrProp(&plain, caption, "x"), EPropertyError);
  EXPECT_THROW(GetStrProp(&plain, caption), EPropertyError);
  // The event's type is TNotifyEvent, so a function of another signature is refused both ways.
  EXPECT_THROW(SetMethodProp(&w, "OnClick", std::function<void()>([] {})), EPropertyError);
  EXPECT_THROW(GetMethodProp<std::function<void()>>(&w, "OnClick"), EPropertyError);
  EXPECT_THROW(GetStrProp(&w, static_cast<const TPropInfo*>(nullptr)), EPropertyError);
  // After all of the refused calls, caption and font are unchanged.
  EXPECT_EQ(w.Caption(), "kept");
  EXPECT_EQ(w.Font()->charset, 0);
}

// The walk the font helpers do: every owned component, then what those own;
// a non-event property named "Font" of type "TFont" gets the charset and is
// stored back.
namespace {
void GiveFontsCharset(TComponent* owner, int charset) {
  // The recursive call after each child reaches components owned by owned ones, such as inner
  // under panel.
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* c = owner->Components(i);
    const TPropInfo* info = GetPropInfo(c, "Font");
    // The type name check is what skips TOldPanel, whose Font property is a TLegacyFont.
    if (info != nullptr && !info->IsEvent() && info->TypeName() == "TFont") {
      auto* font = static_cast<TFont*>(GetObjectProp(c, info));
      font->charset = charset;
      // Stores the font back through the property; for TWidget, SetFont assigns the font to
      // itself.
      SetObjectProp(c, info, font);
    }
    GiveFontsCharset(c, charset);
  }
}
}  // namespace

TEST(PublishedProperties, FontsFoundByTypeNameThroughTheOwnerTree) {
  TComponent form(nullptr);
  auto* top = new TWidget(&form);
  auto* panel = new TOldPanel(&form);
  auto* inner = new TFancyWidget(panel);
  auto* timer = new TComponent(&form);
  GiveFontsCharset(&form, 238);
  EXPECT_EQ(top->Font()->charset, 238);
  EXPECT_EQ(inner->Font()->charset, 238);
  // panel's own Font is left at 0, though the walk still reaches and updates inner beneath it.
  EXPECT_EQ(panel->Font()->charset, 0);
  // A plain TComponent publishes no Font, so the walk only recurses into it.
  EXPECT_EQ(GetPropInfo(timer, "Font"), nullptr);
}

TEST(PublishedProperties, FirstUseFromManyThreadsBuildsOneList) {
  // A class nobody has asked about yet in this program.
  class TLateWidget : public TWidget {
    LARKSPUR_CLASS(TLateWidget, TWidget)

   public:
    using TWidget::TWidget;
    int level = 0;

   protected:
    static void Publish(TPublisher& p) { p.Integer("Level", &TLateWidget::level, &TLateWidget::level); }
  };
  // Each thread records the address of the list it got; every address must be the same object.
  std::vector<const TPropList*> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] { seen[i] = &GetPropList(TLateWidget::StaticClass()); });
  }
  for (std::thread& t : threads) t.join();
  for (const TPropList* list : seen) {
    EXPECT_EQ(list, seen[0]);
    // 12 is the widget's 11 entries plus Level.
    EXPECT_EQ(list->size(), 12u);
  }
}
