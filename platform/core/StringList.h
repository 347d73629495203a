// Lists of texts: TStrings/TStringList (each text with an optional object,
// kept in order or sorted, with name=value pairs and line-based loading and
// saving) and TObjectList<T>, a list that owns its items.
//
// TStrings is the type that controls and published properties hand out
// (a memo's lines, a list box's items); TStringList is the list a program
// makes for itself. Both are the same list: TStringList only adds its name.
//
// Indices are 0-based. An index outside the list raises EListError
// "List index out of bounds (N)".
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Object.h"
#include "platform/core/Stream.h"

// What a sorted list does when a text that is already there is added again.
enum TDuplicates { dupIgnore, dupAccept, dupError };

[[noreturn]] void RaiseListIndexError(int index);

class TStrings : public TPersistent {
  LARKSPUR_CLASS(TStrings, TPersistent)

 public:
  // Returns negative, zero or positive, like CompareText.
  using SortCompare = std::function<int(TStrings& list, int index1, int index2)>;
  using ChangeEvent = std::function<void(TObject* sender)>;

  TStrings() = default;
  ~TStrings() override;
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  // Not allowed on a sorted list (EListError).
  void SetString(int index, std::string text);
  TObject* Objects(int index) const;
  // With OwnsObjects the object that was there is freed.
  void SetObject(int index, TObject* object);

  // Appends, or on a sorted list inserts in order; returns the index. On a
  // sorted list a text already there is handled by Duplicates: dupIgnore
  // returns the existing index, dupError raises EListError, dupAccept adds it
  // after the equal ones.
  int Add(std::string text);
  int AddObject(std::string text, TObject* object);
  void AddStrings(const TStrings& source);
  // Replaces the texts with the source's. Objects are copied only into a list
  // that does not own them (an owning list would free them twice).
  void Assign(const TStrings& source);
  // The same from any list of texts; other sources as TPersistent says.
  void Assign(TPersistent* source) override;
  // Not allowed on a sorted list (EListError).
  void Insert(int index, std::string text);
  void InsertObject(int index, std::string text, TObject* object);
  void Delete(int index);
  void Clear();
  void Exchange(int index1, int index2);
  void Move(int currentIndex, int newIndex);

  // -1 when absent. Texts compare without regard to case unless CaseSensitive.
  int IndexOf(std::string_view text) const;
  int IndexOfObject(const TObject* object) const;

  // name=value pairs: the name is the text before the first '='.
  int IndexOfName(std::string_view name) const;
  std::string Names(int index) const;  // empty for a line without '='
  std::string Values(std::string_view name) const;  // empty when absent
  // Sets or adds "name=value"; an empty value deletes the pair.
  void SetValue(std::string_view name, std::string_view value);
  std::string ValueFromIndex(int index) const;  // empty for a line without '='

  // A stable sort by CompareText (CompareStr when CaseSensitive).
  void Sort();
  // A stable sort by the caller's comparison; does nothing on a sorted list.
  void CustomSort(const SortCompare& compare);
  // Binary search of a sorted list: true when found; index is the first
  // equal text, or where the text would be inserted.
  bool Find(std::string_view text, int& index) const;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);
  bool OwnsObjects() const { return ownsObjects_; }
  void SetOwnsObjects(bool owns) { ownsObjects_ = owns; }

  // Every line followed by LineBreak.
  std::string Text() const;
  // Splits at CR LF, LF or a lone CR; a last line without a line end is kept.
  void SetText(std::string_view text);
  const std::string& LineBreak() const { return lineBreak_; }
  void SetLineBreak(std::string lineBreak) { lineBreak_ = std::move(lineBreak); }

  // Loads from the stream's position to its end; raises the stream's errors.
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::string& path);
  void SaveToStream(TStream& stream) const;
  void SaveToFile(const std::string& path) const;

  // OnChange fires after every change, or once at the outermost EndUpdate
  // when something changed in between.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  ChangeEvent OnChange;

 private:
  struct Item {
    std::string text;
    TObject* object = nullptr;
  };

  void CheckIndex(int index) const;
  void CheckNotSorted() const;
  int CompareStrings(std::string_view a, std::string_view b) const;
  int InsertSorted(std::string text, TObject* object);
  void InsertItem(int index, std::string text, TObject* object);
  void FreeObject(TObject* object) const;
  void Changed();

  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  bool ownsObjects_ = false;
  TDuplicates duplicates_ = dupIgnore;
  std::string lineBreak_ = "\r\n";
  int updateCount_ = 0;
  bool changedDuringUpdate_ = false;
};

class TStringList : public TStrings {
  LARKSPUR_CLASS(TStringList, TStrings)

 public:
  TStringList() = default;
};

// A list of owned pointers: Delete, Remove, Clear and the destructor free the
// items; Extract takes one out without freeing it.
template <typename T>
class TObjectList {
 public:
  TObjectList() = default;
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  T* Items(int index) const { return items_[Checked(index)].get(); }
  T* operator[](int index) const { return Items(index); }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }

  // Takes ownership; returns the index.
  int Add(T* item) {
    items_.emplace_back(item);
    return Count() - 1;
  }
  void Insert(int index, T* item) {
    if (index < 0 || index > Count()) RaiseListIndexError(index);
    items_.emplace(items_.begin() + index, item);
  }
  int IndexOf(const T* item) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[i].get() == item) return i;
    return -1;
  }
  void Delete(int index) { items_.erase(items_.begin() + Checked(index)); }
  // Frees the item; returns its former index, or -1 when it was not here.
  int Remove(const T* item) {
    int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
  }
  // Takes the item out without freeing it; nullptr when it was not here.
  T* Extract(const T* item) {
    int index = IndexOf(item);
    if (index < 0) return nullptr;
    T* taken = items_[index].release();
    items_.erase(items_.begin() + index);
    return taken;
  }
  void Clear() { items_.clear(); }
  void Exchange(int index1, int index2) { std::swap(items_[Checked(index1)], items_[Checked(index2)]); }
  void Move(int currentIndex, int newIndex) {
    Checked(newIndex);
    std::unique_ptr<T> item = std::move(items_[Checked(currentIndex)]);
    items_.erase(items_.begin() + currentIndex);
    items_.insert(items_.begin() + newIndex, std::move(item));
  }
  // A stable sort; less(a, b) is true when a goes before b.
  template <typename Less>
  void Sort(Less less) {
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                       return less(a.get(), b.get());
                     });
  }

 private:
  size_t Checked(int index) const {
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return static_cast<size_t>(index);
  }

  std::vector<std::unique_ptr<T>> items_;
};
