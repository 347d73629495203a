/*
 * Writes and reads tagged blocks, each a 30-byte text header followed by its payload. Writers
 * format the header by hand and emit the header, then the payload. Readers parse the header with
 * ReadBlockHeader, which rewinds on anything malformed, then check the stored length against the
 * bytes that remain before reading. ReadHeaderNotTagged lets the text and value readers refuse a
 * block of the other kind without consuming it. Skipping never moves past the stream's end,
 * however large a damaged length is.
 */
#include "engine/catalogue/BlockStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Tag field width: header bytes 1 to 7, between '@' and '['.
constexpr int kTagWidth = 7;

// Bytes between the position and the end of the stream.
int64_t Remaining(TStream& stream) {
  int64_t left = stream.Size() - stream.Position();
  // A position past the end counts as nothing left, never as a negative amount.
  return left > 0 ? left : 0;
}

// Moves past a payload, to the end of the stream at the furthest.
void SkipPayload(TStream& stream, int64_t length) {
  stream.Seek(std::min(length, Remaining(stream)), TSeekOrigin::soCurrent);
}

// Control characters and NUL count as blanks when the tag is trimmed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Leading spaces, a sign, then digits up to the first other character; no
// digits read as 0. Values beyond 64 bits saturate.
int64_t ParseLength(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    int digit = text[i] - '0';
    // Saturation is checked before multiplying: value 922337203685477580 takes digit 7 to reach
    // exactly kMax, but digit 8 would overflow, so the value sticks at kMax.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

// "@%7s[%20d]" by hand: records are written block by block, tens of
// thousands of them at a time.
void FormatHeader(std::string_view tag, int64_t length, char (&header)[kBlockHeaderSize]) {
  std::memset(header, ' ', kBlockHeaderSize);
  header[0] = '@';
  tag = tag.substr(0, kTagWidth);
  // Right-aligns the tag: "STR" lands at bytes 5 to 7, and bytes 1 to 4 stay spaces.
  std::memcpy(header + 1 + kTagWidth - tag.size(), tag.data(), tag.size());
  header[8] = '[';
  header[29] = ']';
  const bool negative = length < 0;
  // Negating in unsigned arithmetic keeps the magnitude of the most negative int64 representable.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(length) : static_cast<uint64_t>(length);
  // Digits go right to left from byte 28: length 5 puts '5' at byte 28 and leaves bytes 9 to 27 as
  // spaces.
  int at = 28;
  do {
    header[at--] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0 && at >= 9);
  if (negative && at >= 9) header[at] = '-';
}

bool WriteBlock(TStream& stream, std::string_view tag, const void* payload, int64_t size) {
  char header[kBlockHeaderSize];
  FormatHeader(tag, size, header);
  stream.Write(header, kBlockHeaderSize);
  // An empty payload writes only the header and the payload pointer is not touched.
  if (size > 0) stream.Write(payload, size);
  return true;
}

}  // namespace

std::string FormatBlockHeader(std::string_view tag, int64_t length) {
  char header[kBlockHeaderSize];
  FormatHeader(tag, length, header);
  return std::string(header, kBlockHeaderSize);
}

bool ReadBlockHeader(TStream& stream, std::string& tag, int64_t& length) {
  const int64_t start = stream.Position();
  char header[kBlockHeaderSize];
  // Cleared first, so every failure path hands back an empty tag and length 0.
  tag.clear();
  length = 0;
  if (stream.Read(header, kBlockHeaderSize) == kBlockHeaderSize && header[0] == '@' && header[8] == '[' &&
      header[29] == ']') {
    std::string_view field(header + 1, kTagWidth);
    // The tag ends at its first NUL, then surrounding blanks are trimmed: "    STR" reads as
    // "STR".
    field = field.substr(0, std::min(field.find('\0'), field.size()));
    while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
    while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
    int64_t stored = ParseLength(std::string_view(header + 9, 20));
    // A negative stored length is refused like a malformed header.
    if (stored >= 0) {
      tag.assign(field);
      length = stored;
      return true;
    }
  }
  // Every failure rewinds to the header's start, so the same bytes can be tried another way.
  stream.SetPosition(start);
  return false;
}

bool WriteStringBlock(TStream& stream, std::string_view text) {
  return WriteBlock(stream, "STR", text.data(), static_cast<int64_t>(text.size()));
}

namespace {

// A header, unless it carries the refused tag: then the stream goes back to
// the block's start.
bool ReadHeaderNotTagged(TStream& stream, std::string_view refusedTag, int64_t& length) {
  std::string tag;
  const int64_t start = stream.Position();
  if (!ReadBlockHeader(stream, tag, length)) return false;
  // An empty refusedTag refuses nothing.
  if (refusedTag.empty() || tag != refusedTag) return true;
  stream.SetPosition(start);
  length = 0;
  return false;
}

}  // namespace

bool ReadStringBlock(TStream& stream, std::string& text, std::string_view refusedTag) {
  int64_t length = 0;
  if (!ReadHeaderNotTagged(stream, refusedTag, length)) return false;
  // A length beyond what is left is never allocated: the stream skips to its end and the text
  // keeps its old value.
  if (length > Remaining(stream)) {
    SkipPayload(stream, length);
    return false;
  }
  std::string payload(static_cast<size_t>(length), '\0');
  // A short read gives false with the stream moved past what was read; the text still keeps its
  // old value.
  if (length > 0 && stream.Read(payload.data(), length) != length) return false;
  text = std::move(payload);
  return true;
}

bool WriteBinaryBlock(TStream& stream, const void* buffer, int64_t size) {
  return WriteBlock(stream, "BIN", buffer, size);
}

bool ReadBinaryBlock(TStream& stream, void* buffer, int64_t expectedSize, std::string_view refusedTag) {
  int64_t length = 0;
  if (!ReadHeaderNotTagged(stream, refusedTag, length)) return false;
  // A block of another length, such as an 8-byte block read into an int32, is skipped whole, at
  // most to the stream's end.
  if (length != expectedSize) {
    SkipPayload(stream, length);
    return false;
  }
  return length == 0 || stream.Read(buffer, length) == length;
}

bool SkipBlock(TStream& stream) {
  std::string tag;
  int64_t length = 0;
  if (!ReadBlockHeader(stream, tag, length)) return false;
  SkipPayload(stream, length);
  return true;
}

bool CopyBlockToStream(TStream& stream, TMemoryStream& destination) {
  std::string tag;
  int64_t length = 0;
  if (!ReadBlockHeader(stream, tag, length)) return false;
  // Unlike the other readers, a cut-short payload raises here instead of returning false.
  if (length > Remaining(stream)) throw EReadError("Stream read error");
  if (length > 0) destination.CopyFrom(stream, length);
  return true;
}
