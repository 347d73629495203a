// LarkspurLoc: the user-interface texts of every language and the three
// functions the program asks about them. The program reads the layout
// through _DLLUpdate2 and _DLLUpdate3 and every text through
// LoadResourceString; these four are the library's only exports.
//
// One thread at a time: _DLLUpdate3 answers in one buffer that its next call
// overwrites.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "langlib/StringTable.h"

#define LOC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Texts the library reads for itself go through a buffer of this size, with
// room for one byte less and the zero forced into the last byte.
constexpr int kBufferSize = 512;
constexpr unsigned kFirstDescriptorId = 4;

const TLocString* FindString(unsigned id) {
  const TLocString* end = kLocStrings + kLocStringCount;
  const TLocString* found =
      std::lower_bound(kLocStrings, end, id, [](const TLocString& s, unsigned wanted) { return s.id < wanted; });
  return found != end && found->id == id ? found : nullptr;
}

// At most limit - 1 bytes and a zero; the number of bytes, 0 for a missing id.
int CopyString(unsigned id, char* buffer, int limit) {
  if (buffer == nullptr || limit < 1) return 0;
  const TLocString* s = FindString(id);
  const int count = s == nullptr ? 0 : static_cast<int>(std::min(s->length, static_cast<unsigned>(limit - 1)));
  if (count > 0) std::memcpy(buffer, s->bytes, static_cast<size_t>(count));
  buffer[count] = '\0';
  return count;
}

// Reads string id into a kBufferSize buffer; false when it is missing.
bool ReadInto(long long id, char* buffer) {
  buffer[0] = '\0';
  if (id < 0 || id > 0xFFFFFFFFll) return false;
  const int count = CopyString(static_cast<unsigned>(id), buffer, kBufferSize - 1);
  buffer[kBufferSize - 1] = '\0';
  return count > 0;
}

}  // namespace

LOC_EXPORT void _DLLUpdate() {}

// 10: the language count, 11: the default language, 12: the standard flag,
// 13: the component-text count, 14: the first component-key id; -1 for
// another kind or a missing string.
LOC_EXPORT int _DLLUpdate2(int kind) {
  static const unsigned kIdOfKind[] = {0, 1, 2, 3, 5};
  if (kind < 10 || kind > 14) return -1;
  char buffer[kBufferSize];
  if (!ReadInto(kIdOfKind[kind - 10], buffer)) return -1;
  return std::atoi(buffer);
}

// 20: language's code, 21: its display name, 22: its text base; null for
// another kind or a missing descriptor. The text stays until the next call.
LOC_EXPORT const char* _DLLUpdate3(int kind, int language) {
  static char answer[kBufferSize];
  char first[kBufferSize];
  if (!ReadInto(kFirstDescriptorId, first)) return nullptr;
  if (kind < 20 || kind > 22) return nullptr;
  const long long id = std::atoll(first) + 3ll * language + (kind - 20);
  return ReadInto(id, answer) ? answer : nullptr;
}

// At most limit - 1 bytes and a zero; the number of bytes, 0 for a missing id.
LOC_EXPORT int LoadResourceString(unsigned id, char* buffer, int limit) { return CopyString(id, buffer, limit); }
