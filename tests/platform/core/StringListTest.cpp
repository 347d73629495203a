/*
 * Tests TStringList and TObjectList. It covers index checks that raise EListError and leave the
 * list unchanged, case-insensitive lookup and stable sorting, sorted lists with each duplicate
 * policy, and name=value pairs. It also covers text split at CR, LF and CRLF, loading and saving,
 * object ownership, and OnChange batched inside BeginUpdate and EndUpdate. Counted tallies live
 * instances through a shared int, so a test can see which list frees which object.
 */
#include "platform/core/StringList.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestSupport.h"

namespace {

// Copies a list's lines into a vector so whole lists compare in one assertion.
std::vector<std::string> Lines(const TStrings& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

using V = std::vector<std::string>;

// Counts live instances so tests can see who frees what.
struct Counted : TObject {
  // Counts up on construction and down on destruction through a reference to the test's counter.
  explicit Counted(int& live) : live_(live) { ++live_; }
  ~Counted() override { --live_; }
  int& live_;
};

}  // namespace

TEST(StringList, IndexErrorsNameTheIndex) {
  TStringList list;
  list.Add("a");
  try {
    list.Strings(5);
    FAIL() << "no exception";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (5)");
  }
  EXPECT_THROW(list.Strings(-1), EListError);
  EXPECT_THROW(list.Delete(1), EListError);
  EXPECT_THROW(list.Insert(2, "x"), EListError);
  EXPECT_NO_THROW(list.Insert(1, "b")) << "inserting at the end is allowed";
  // Move and Exchange need both indexes below Count, here 2; Insert alone may use Count.
  EXPECT_THROW(list.Move(0, 2), EListError);
  EXPECT_THROW(list.Exchange(0, 2), EListError);
  EXPECT_THROW(list.Objects(2), EListError);
  EXPECT_EQ(Lines(list), (V{"a", "b"})) << "a refused operation changes nothing";
}

TEST(StringList, InsertExchangeMoveAndIndexOfIgnoringCase) {
  TStringList list;
  list.Add("one");
  list.Add("two");
  list.Insert(0, "zero");
  // "zero one two" with items 0 and 2 exchanged gives "two one zero".
  list.Exchange(0, 2);
  EXPECT_EQ(Lines(list), (V{"two", "one", "zero"}));
  // Move takes the item out of index 0 and reinserts it at index 2.
  list.Move(0, 2);
  EXPECT_EQ(Lines(list), (V{"one", "zero", "two"}));
  list.Move(2, 0);
  EXPECT_EQ(Lines(list), (V{"two", "one", "zero"}));
  EXPECT_EQ(list.IndexOf("ZERO"), 2);
  EXPECT_EQ(list.IndexOf("three"), -1);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("ZERO"), -1);
  list.Delete(0);
  EXPECT_EQ(Lines(list), (V{"one", "zero"}));
}

TEST(StringList, SortIsStableAndIgnoresCaseUnlessAsked) {
  TStringList list;
  for (const char* s : {"b", "A", "a", "B", "c", "_"}) list.Add(s);
  list.Sort();
  // Ignoring case, "A" and "a" tie and keep input order, as do "b" and "B"; "_" sorts after the
  // letters because the comparison is upper-cased.
  EXPECT_EQ(Lines(list), (V{"A", "a", "b", "B", "c", "_"}));
  list.SetCaseSensitive(true);
  list.Sort();
  // Case-sensitive order is byte order: uppercase, then '_', then lowercase.
  EXPECT_EQ(Lines(list), (V{"A", "B", "_", "a", "b", "c"}));

  // CustomSort by length, stable among equal lengths.
  TStringList words;
  for (const char* s : {"ccc", "a", "bb", "b", "aa"}) words.Add(s);
  // The comparer returns negative, zero or positive; equal lengths keep input order, so "a" stays
  // before "b" and "bb" before "aa".
  words.CustomSort([](TStrings& l, int i, int j) {
    return static_cast<int>(l[i].size()) - static_cast<int>(l[j].size());
  });
  EXPECT_EQ(Lines(words), (V{"a", "b", "bb", "aa", "ccc"}));
}

TEST(StringList, SortedListKeepsOrderAndHandlesDuplicatesAsConfigured) {
  struct Case { TDuplicates mode; V expected; bool raises; };
  const Case cases[] = {
      {dupIgnore, {"apple", "Banana", "cherry"}, false},
      {dupAccept, {"apple", "Banana", "BANANA", "banana", "cherry"}, false},
      {dupError, {"apple", "Banana", "cherry"}, true},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.mode);
    list.Add("cherry");
    list.Add("Banana");
    list.Add("apple");
    if (c.raises) {
      // "BANANA" equals "Banana" ignoring case, so dupError raises and the list keeps three lines;
      // dupIgnore drops the duplicates silently.
      EXPECT_THROW(list.Add("BANANA"), EListError);
    } else {
      list.Add("BANANA");
      list.Add("banana");
    }
    EXPECT_EQ(Lines(list), c.expected) << "mode " << c.mode;
    int index = -1;
    EXPECT_TRUE(list.Find("BANANA", index));
    // With dupAccept there are three equal texts at 1 to 3, and Find reports the first.
    EXPECT_EQ(index, 1) << "Find gives the first equal text";
    EXPECT_FALSE(list.Find("blueberry", index));
    // "blueberry" sorts after every banana and before "cherry", so the insert index is cherry's
    // index.
    EXPECT_EQ(index, static_cast<int>(c.expected.size()) - 1) << "where it would be inserted";
    EXPECT_EQ(list.IndexOf("CHERRY"), static_cast<int>(c.expected.size()) - 1);
  }

  TStringList sorted;
  sorted.Add("b");
  sorted.Add("a");
  sorted.SetSorted(true);
  EXPECT_EQ(Lines(sorted), (V{"a", "b"})) << "turning Sorted on sorts";
  EXPECT_EQ(sorted.Add("c"), 2);
  // In a sorted list, Add returns the position it chose, not the old count.
  EXPECT_EQ(sorted.Add("0"), 0);
  // Changes by position are refused in a sorted list because they could break its order.
  EXPECT_THROW(sorted.Insert(0, "x"), EListError);
  EXPECT_THROW(sorted.SetString(0, "x"), EListError);
  EXPECT_THROW(sorted.Exchange(0, 1), EListError);
  EXPECT_EQ(Lines(sorted), (V{"0", "a", "b", "c"}));
}

TEST(StringList, NameValuePairs) {
  TStringList list;
  list.Add("Title=My Song");
  list.Add("no separator here");
  list.Add("url=http://x/?a=b");
  list.Add("=empty name");
  EXPECT_EQ(list.Values("TITLE"), "My Song");
  EXPECT_EQ(list.Values("url"), "http://x/?a=b") << "the name ends at the first '='";
  EXPECT_EQ(list.Values("missing"), "");
  EXPECT_EQ(list.IndexOfName("Url"), 2);
  EXPECT_EQ(list.IndexOfName("no separator here"), -1);
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.ValueFromIndex(1), "");
  // "=empty name" has an empty name, so Names gives "" and ValueFromIndex gives everything after
  // the '='.
  EXPECT_EQ(list.Names(3), "");
  EXPECT_EQ(list.ValueFromIndex(3), "empty name");

  list.SetValue("title", "Other");
  // The whole line is rewritten, the name taking the caller's spelling.
  EXPECT_EQ(list[0], "title=Other") << "replaced in place";
  list.SetValue("artist", "Someone");
  EXPECT_EQ(list[4], "artist=Someone") << "a new pair goes at the end";
  list.SetValue("TITLE", "");
  EXPECT_EQ(list.IndexOfName("title"), -1) << "an empty value deletes the pair";
  EXPECT_EQ(list.Count(), 4);
  list.SetValue("nothing", "");
  // An empty value for a missing name adds nothing.
  EXPECT_EQ(list.Count(), 4);

  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetValue("b", "1");
  sorted.SetValue("a", "2");
  sorted.SetValue("b", "3");
  // On a sorted list, SetValue inserts new pairs in order and replaces existing ones.
  EXPECT_EQ(Lines(sorted), (V{"a=2", "b=3"}));
}

TEST(StringList, TextSplitsAtEveryKindOfLineEnd) {
  struct Case { const char* text; V lines; };
  // CR followed by LF is one break, and a lone CR or LF is one break each. Text after the last
  // break is one more line, but a trailing break adds no empty line, so "a\n\r" gives "a" and "".
  const Case cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"last line without end", {"last line without end"}},
      {"a\r\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"a\n\r", {"a", ""}},
      {"\r\n", {""}},
      {"", {}},
      {"\r\r\n\n", {"", "", ""}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetText(c.text);
    EXPECT_EQ(Lines(list), c.lines) << testing::PrintToString(std::string(c.text));
  }
  TStringList withNul;
  // The string is built with an explicit length of 5 so the embedded NUL survives.
  withNul.SetText(std::string("a\0b\nc", 5));
  EXPECT_EQ(withNul[0], std::string("a\0b", 3)) << "a NUL byte is an ordinary character";

  TStringList list;
  list.Add("x");
  list.Add("y");
  // Text ends every line, the last included, with the line break: CRLF unless SetLineBreak changes
  // it.
  EXPECT_EQ(list.Text(), "x\r\ny\r\n");
  list.SetLineBreak("\n");
  EXPECT_EQ(list.Text(), "x\ny\n");
}

TEST(StringList, LoadAndSaveThroughStreamsAndFiles) {
  TMemoryStream stream;
  std::string bytes = "skip|one\r\ntwo\nthree";
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Position 5 skips "skip|", and the old line "old" is replaced.
  stream.SetPosition(5);
  TStringList list;
  list.Add("old");
  list.LoadFromStream(stream);
  EXPECT_EQ(Lines(list), (V{"one", "two", "three"})) << "loads from the stream's position and replaces";

  testsupport::TempDir dir;
  list.SaveToFile(dir.file("lines.txt"));
  // Saving writes CRLF after every line, whatever ends the loaded lines had.
  EXPECT_EQ(testsupport::ReadFile(dir.file("lines.txt")), "one\r\ntwo\r\nthree\r\n");
  TStringList again;
  again.LoadFromFile(dir.file("lines.txt"));
  EXPECT_EQ(Lines(again), Lines(list));
  EXPECT_THROW(again.LoadFromFile(dir.file("missing.txt")), EFOpenError);
  EXPECT_EQ(again.Count(), 3) << "a failed load leaves the list as it was";
}

TEST(StringList, OwnedObjectsAreFreedOnDeleteClearReplaceAndDestruction) {
  int live = 0;
  {
    TStringList owning;
    owning.SetOwnsObjects(true);
    owning.AddObject("a", new Counted(live));
    owning.AddObject("b", new Counted(live));
    owning.AddObject("c", new Counted(live));
    owning.AddObject("d", new Counted(live));
    // Deleting a line frees its object, leaving 3 of 4 alive.
    owning.Delete(0);
    EXPECT_EQ(live, 3);
    owning.SetObject(0, new Counted(live));
    EXPECT_EQ(live, 3) << "the replaced object is freed";

    TStringList copy;
    copy.Assign(owning);
    EXPECT_EQ(copy.Objects(0), owning.Objects(0)) << "a non-owning copy shares the objects";
    TStringList owningCopy;
    owningCopy.SetOwnsObjects(true);
    owningCopy.Assign(owning);
    EXPECT_EQ(owningCopy.Objects(0), nullptr) << "an owning list never takes another's objects";
    EXPECT_EQ(Lines(owningCopy), (V{"b", "c", "d"}));

    TStrings* asProperty = new TStringList;
    // Assign through a TPersistent pointer still copies the lines, as the check below shows.
    asProperty->Assign(static_cast<TPersistent*>(&owning));
    EXPECT_EQ(Lines(*asProperty), (V{"b", "c", "d"})) << "assigned through TPersistent";
    EXPECT_EQ(asProperty->ClassName(), "TStringList");
    EXPECT_TRUE(asProperty->InheritsFrom(TStrings::StaticClass()));
    TPersistent notAList;
    // A plain TPersistent has no lines to copy, so Assign raises EConvertError.
    EXPECT_THROW(asProperty->Assign(&notAList), EConvertError);
    delete asProperty;

    owning.Clear();
    EXPECT_EQ(live, 0);
    // Left for the destructor to free.
    owning.AddObject("e", new Counted(live));
  }
  EXPECT_EQ(live, 0) << "the destructor frees the rest";

  Counted kept(live);
  {
    TStringList borrowing;
    borrowing.AddObject("kept", &kept);
    EXPECT_EQ(borrowing.IndexOfObject(&kept), 0);
  }
  EXPECT_EQ(live, 1) << "a list that does not own its objects leaves them alone";
}

TEST(StringList, OnChangeFiresOncePerUpdateBlock) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    ++changes;
  };
  list.Add("a");
  list.SetText("x\ny\nz");
  // Add and SetText fire once each, SetText once for all three lines.
  EXPECT_EQ(changes, 2);
  list.BeginUpdate();
  list.Add("b");
  list.Delete(0);
  list.BeginUpdate();
  // A nested block: only the outermost EndUpdate fires, and only if something changed.
  list.Sort();
  list.EndUpdate();
  EXPECT_EQ(changes, 2) << "nothing fires inside the outer block";
  list.EndUpdate();
  EXPECT_EQ(changes, 3);
  list.BeginUpdate();
  list.EndUpdate();
  EXPECT_EQ(changes, 3) << "an update without a change is silent";
}

TEST(ObjectList, OwnsItemsUntilExtracted) {
  int live = 0;
  Counted* extracted = nullptr;
  {
    TObjectList<Counted> list;
    Counted* a = new Counted(live);
    Counted* b = new Counted(live);
    Counted* c = new Counted(live);
    list.Add(a);
    list.Add(b);
    // The order is now c, a, b.
    list.Insert(0, c);
    EXPECT_EQ(list.IndexOf(a), 1);
    // Moving 0 to 2 gives a, b, c; the Exchange below gives b, a, c.
    list.Move(0, 2);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list.Last(), c);
    list.Exchange(0, 1);
    EXPECT_EQ(list.First(), b);
    EXPECT_THROW(list.Move(0, 3), EListError);
    EXPECT_EQ(list.Count(), 3) << "a refused move loses nothing";

    // Extract removes the item without freeing it, and a second Extract of it finds nothing.
    extracted = list.Extract(b);
    EXPECT_EQ(extracted, b);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Extract(b), nullptr);
    // Remove frees a and returns its former index, 0.
    EXPECT_EQ(list.Remove(a), 0);
    EXPECT_EQ(live, 2);
    EXPECT_THROW(list.Items(1), EListError);
    // Freed with the list, unlike the extracted b.
    list.Add(new Counted(live));
  }
  EXPECT_EQ(live, 1) << "the list freed all but the extracted item";
  delete extracted;
}
