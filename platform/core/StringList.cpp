/*
 * Keeps a TStrings list as a vector of items, each a text with an optional object. While sorted_
 * is set, the items stay in CompareStrings order: adding goes through Find's binary search, and
 * the calls that place by index (SetString, Insert, Exchange, Move) raise EListError. With
 * ownsObjects_ set, the list deletes any object it drops, replaces or outlives. Every change ends
 * in Changed, which calls OnChange at once or, while updateCount_ is above zero, marks the list so
 * the outermost EndUpdate calls it once. Text, SetText and the stream calls join lines with
 * lineBreak_ and split them at CR and LF.
 */
#include "platform/core/StringList.h"

#include <numeric>

#include "platform/core/SysUtils.h"

void RaiseListIndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// An owning list deletes every object still in it; a non-owning one leaves them alone.
TStrings::~TStrings() {
  for (Item& item : items_) FreeObject(item.object);
}

// --- access ------------------------------------------------------------------

void TStrings::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
}

void TStrings::CheckNotSorted() const {
  if (sorted_) throw EListError("Operation not allowed on sorted list");
}

const std::string& TStrings::Strings(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].text;
}

void TStrings::SetString(int index, std::string text) {
  CheckNotSorted();
  CheckIndex(index);
  items_[static_cast<size_t>(index)].text = std::move(text);
  Changed();
}

TObject* TStrings::Objects(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].object;
}

void TStrings::SetObject(int index, TObject* object) {
  CheckIndex(index);
  TObject*& slot = items_[static_cast<size_t>(index)].object;
  // Storing the object already in the slot returns early, so an owning list never deletes an
  // object it still keeps.
  if (slot == object) return;
  TObject* old = slot;
  slot = object;
  FreeObject(old);
  Changed();
}

void TStrings::FreeObject(TObject* object) const {
  if (ownsObjects_) delete object;
}

// --- adding and removing -------------------------------------------------------

int TStrings::Add(std::string text) { return AddObject(std::move(text), nullptr); }

int TStrings::AddObject(std::string text, TObject* object) {
  // A sorted list places the text itself and may return any index; an unsorted one appends and
  // returns the last index.
  if (sorted_) return InsertSorted(std::move(text), object);
  InsertItem(Count(), std::move(text), object);
  return Count() - 1;
}

int TStrings::InsertSorted(std::string text, TObject* object) {
  int index = 0;
  // Find leaves index at the first item not less than text, which is where a new item goes. When
  // an equal item is present, duplicates_ decides: dupIgnore returns the existing index without
  // inserting, and dupError raises.
  if (Find(text, index)) {
    switch (duplicates_) {
      case dupIgnore:
        return index;
      case dupError:
        throw EListError("String list does not allow duplicates");
      case dupAccept:
        // After the equal ones, so equal texts keep the order they came in.
        while (index < Count() && CompareStrings(items_[static_cast<size_t>(index)].text, text) == 0)
          ++index;
        break;
    }
  }
  InsertItem(index, std::move(text), object);
  return index;
}

void TStrings::InsertItem(int index, std::string text, TObject* object) {
  items_.insert(items_.begin() + index, Item{std::move(text), object});
  Changed();
}

void TStrings::AddStrings(const TStrings& source) {
  BeginUpdate();
  // An owning list takes only the texts, since keeping the source's objects would make it delete
  // objects the source also holds. Between BeginUpdate and EndUpdate, all the additions raise
  // OnChange once.
  for (const Item& item : source.items_) AddObject(item.text, ownsObjects_ ? nullptr : item.object);
  EndUpdate();
}

void TStrings::Assign(const TStrings& source) {
  // Assigning a list to itself would clear it before copying, so it is skipped.
  if (&source == this) return;
  BeginUpdate();
  Clear();
  AddStrings(source);
  EndUpdate();
}

void TStrings::Assign(TPersistent* source) {
  if (auto* strings = dynamic_cast<TStrings*>(source)) {
    Assign(*strings);
    return;
  }
  TPersistent::Assign(source);
}

void TStrings::Insert(int index, std::string text) { InsertObject(index, std::move(text), nullptr); }

void TStrings::InsertObject(int index, std::string text, TObject* object) {
  CheckNotSorted();
  // Unlike CheckIndex, this allows Count itself, so inserting at Count appends.
  if (index < 0 || index > Count()) RaiseListIndexError(index);
  InsertItem(index, std::move(text), object);
}

void TStrings::Delete(int index) {
  CheckIndex(index);
  TObject* object = items_[static_cast<size_t>(index)].object;
  // The item leaves the list before its object is deleted, as in Clear.
  items_.erase(items_.begin() + index);
  FreeObject(object);
  Changed();
}

void TStrings::Clear() {
  if (items_.empty()) return;
  // Take the items out first: an owned object's destructor may look at the list.
  std::vector<Item> old;
  old.swap(items_);
  for (Item& item : old) FreeObject(item.object);
  Changed();
}

void TStrings::Exchange(int index1, int index2) {
  CheckNotSorted();
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
  Changed();
}

void TStrings::Move(int currentIndex, int newIndex) {
  CheckNotSorted();
  CheckIndex(currentIndex);
  // newIndex is the position in the final list: moving 0 to 2 in [a, b, c] gives [b, c, a].
  CheckIndex(newIndex);
  if (currentIndex == newIndex) return;
  Item item = std::move(items_[static_cast<size_t>(currentIndex)]);
  items_.erase(items_.begin() + currentIndex);
  items_.insert(items_.begin() + newIndex, std::move(item));
  Changed();
}

// --- searching ---------------------------------------------------------------

int TStrings::CompareStrings(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? CompareStr(a, b) : CompareText(a, b);
}

int TStrings::IndexOf(std::string_view text) const {
  // A sorted list is searched by Find's binary search and an unsorted one linearly, both with the
  // list's case rule.
  if (sorted_) {
    int index = 0;
    return Find(text, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(items_[static_cast<size_t>(i)].text, text) == 0) return i;
  return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].object == object) return i;
  return -1;
}

bool TStrings::Find(std::string_view text, int& index) const {
  // For the items a and c, Find("b") sets index to 1 and returns false. The search holds only
  // while the items are in CompareStrings order.
  auto at = std::lower_bound(items_.begin(), items_.end(), text,
                             [this](const Item& item, std::string_view wanted) {
                               return CompareStrings(item.text, wanted) < 0;
                             });
  index = static_cast<int>(at - items_.begin());
  return at != items_.end() && CompareStrings(at->text, text) == 0;
}

// --- name=value pairs ----------------------------------------------------------

int TStrings::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& text = items_[static_cast<size_t>(i)].text;
    size_t equals = text.find('=');
    // Only the part before the first '=' is the name, so a line without '=' never matches.
    if (equals != std::string::npos && CompareStrings(std::string_view(text).substr(0, equals), name) == 0)
      return i;
  }
  return -1;
}

std::string TStrings::Names(int index) const {
  const std::string& text = Strings(index);
  size_t equals = text.find('=');
  return equals == std::string::npos ? std::string() : text.substr(0, equals);
}

std::string TStrings::ValueFromIndex(int index) const {
  const std::string& text = Strings(index);
  size_t equals = text.find('=');
  return equals == std::string::npos ? std::string() : text.substr(equals + 1);
}

std::string TStrings::Values(std::string_view name) const {
  int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStrings::SetValue(std::string_view name, std::string_view value) {
  int index = IndexOfName(name);
  // An empty value removes the name's line rather than storing "name=".
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  std::string line = std::string(name) + "=" + std::string(value);
  if (index >= 0 && !sorted_) {
    SetString(index, std::move(line));
    return;
  }
  // In a sorted list, the old line is deleted and the new one added where it sorts, with OnChange
  // raised once for both.
  BeginUpdate();
  if (index >= 0) Delete(index);  // a sorted list keeps its order by re-adding
  Add(std::move(line));
  EndUpdate();
}

// --- sorting -----------------------------------------------------------------

void TStrings::Sort() {
  // A sorted list is already in order. stable_sort keeps equal texts in their current order.
  if (sorted_ || items_.size() < 2) return;
  std::stable_sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
    return CompareStrings(a.text, b.text) < 0;
  });
  Changed();
}

void TStrings::CustomSort(const SortCompare& compare) {
  if (sorted_ || items_.size() < 2) return;
  // The comparison reads the list by index, so the list stays untouched
  // while the order is worked out, and is rearranged once at the end.
  std::vector<int> order(items_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  for (int i : order) sorted.push_back(std::move(items_[static_cast<size_t>(i)]));
  items_.swap(sorted);
  Changed();
}

void TStrings::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  // Sort runs while sorted_ is still false, since it returns early on a sorted list.
  if (sorted) Sort();
  sorted_ = sorted;
}

void TStrings::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == caseSensitive_) return;
  caseSensitive_ = caseSensitive;
  if (sorted_) {
    // sorted_ is cleared for a moment so that Sort does not return early. Re-sorting by the new
    // comparison keeps Find's binary search valid.
    sorted_ = false;
    Sort();
    sorted_ = true;
  }
}

// --- text --------------------------------------------------------------------

std::string TStrings::Text() const {
  size_t size = 0;
  // Every line, the last included, is followed by lineBreak_. The size is summed first so the text
  // is allocated once.
  for (const Item& item : items_) size += item.text.size() + lineBreak_.size();
  std::string text;
  text.reserve(size);
  for (const Item& item : items_) text.append(item.text).append(lineBreak_);
  return text;
}

void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  size_t start = 0;
  // Splits at CR, at LF, or at a CR followed by an LF, the pair counting as one break. So a CR LF
  // b LF gives the lines a and b, with no empty line after the final break, while two LFs in a row
  // leave an empty line between them.
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    Add(std::string(text.substr(start, end - start)));
    if (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n') ++end;
    start = end;
  }
  EndUpdate();
}

void TStrings::LoadFromStream(TStream& stream) {
  std::string bytes;
  char buffer[65536];
  // Reads from the stream's current position until Read returns nothing, then splits the whole
  // text at once.
  for (int64_t n; (n = stream.Read(buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<size_t>(n));
  SetText(bytes);
}

void TStrings::LoadFromFile(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TStrings::SaveToStream(TStream& stream) const {
  std::string text = Text();
  stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void TStrings::SaveToFile(const std::string& path) const {
  // fmCreate empties an existing file before the text is written.
  TFileStream file(path, fmCreate);
  SaveToStream(file);
}

// --- change notification --------------------------------------------------------

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored. Only the outermost one raises
  // OnChange, and only when something changed meanwhile.
  if (updateCount_ > 0 && --updateCount_ == 0 && changedDuringUpdate_) {
    changedDuringUpdate_ = false;
    Changed();
  }
}

void TStrings::Changed() {
  if (updateCount_ > 0) {
    changedDuringUpdate_ = true;
  } else if (OnChange) {
    OnChange(this);
  }
}
