// The listing of the shown forms that the input script's "dump" writes: where
// each control lies on the desktop, how much of it its parents leave in view
// and no other window covers, and its caption as one field.
#include "platform/automation/WindowTreeDump.h"

#include <map>
#include <sstream>

#include "platform/ui/Label.h"
#include "tests/platform/ui/TestControls.h"

namespace {

class WindowTreeDumpTest : public ControlFixture {
 protected:
  // The listing's lines by the path in their first field: the fields named in
  // the first line, each with its value.
  static std::map<std::string, std::map<std::string, std::string>> Rows() {
    std::istringstream in(WindowTreeListing());
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> names = Fields(line);
    std::map<std::string, std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
      const std::vector<std::string> values = Fields(line);
      EXPECT_EQ(values.size(), names.size()) << line;
      auto& row = rows[values[0]];
      for (size_t i = 0; i < names.size() && i < values.size(); ++i) row[names[i]] = values[i];
    }
    return rows;
  }

  // The fields of a line, an empty last one (no caption) included.
  static std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
  }

  // "left,top width x height" of the place, or of the shown part.
  static std::string Place(std::map<std::string, std::string>& row, const std::string& prefix = "") {
    return row[prefix + "left"] + "," + row[prefix + "top"] + " " + row[prefix + "width"] + "x" +
           row[prefix + "height"];
  }
};

TEST_F(WindowTreeDumpTest, ControlsAreListedWhereTheyLieAndAsFarAsTheyShow) {
  // A box reaching past the form's bottom right, another inside it reaching
  // past the box's, and a label with a caption of tabs, line breaks and a
  // backslash.
  TBox* panel = Add<TBox>(form, "Panel", Rect(300, 200, 500, 400), clRed);
  Add<TBox>(panel, "Inner", Rect(50, 50, 150, 150), clBlue);
  Add<TBox>(form, "Hidden", Rect(0, 0, 10, 10), clBlue)->SetVisible(false);
  auto* label = new TLabel(form);
  label->SetName("Note");
  label->SetBounds(10, 10, 100, 40);
  label->SetCaption("a\tb\nc\\");
  label->SetParent(form);
  form->Show();
  // A window of another program over the form's left half.
  HWND cover = FilledWindow(0, Rect(0, 0, 200, 300), RGB(0, 0, 0), "Cover");
  Pump();

  auto rows = Rows();
  ASSERT_EQ(rows.count("Main"), 1u);
  EXPECT_EQ(rows["Main"]["class"], "TForm");
  EXPECT_EQ(Place(rows["Main"]), "0,0 400x300");
  EXPECT_EQ(Place(rows["Main"], "shown_"), "0,0 400x300");
  // Of five columns of points across the form, two lie under the cover.
  EXPECT_EQ(rows["Main"]["in_view"], "60");

  EXPECT_EQ(Place(rows["Main->Panel"]), "300,200 200x200");
  EXPECT_EQ(Place(rows["Main->Panel"], "shown_"), "300,200 100x100");
  EXPECT_EQ(rows["Main->Panel"]["in_view"], "100");
  EXPECT_EQ(Place(rows["Main->Inner"]), "350,250 100x100");
  EXPECT_EQ(Place(rows["Main->Inner"], "shown_"), "350,250 50x50");

  EXPECT_EQ(rows.count("Main->Hidden"), 0u) << "a hidden control is not listed";

  EXPECT_EQ(rows["Main->Note"]["class"], "TLabel");
  EXPECT_EQ(rows["Main->Note"]["caption"], "a\\tb\\nc\\\\");
  EXPECT_EQ(rows["Main->Note"]["in_view"], "0") << "the label lies under the cover";
  DestroyWindow(cover);
}

}  // namespace
