// Tagged blocks: a 30-character text header that names the payload's kind
// and gives its length, followed by the payload. Song records, catalogues and
// skin packs are sequences of such blocks, read by position.
//
// Header: '@', the tag right-aligned in 7 characters ("STR" text, "BIN"
// binary), '[', the payload length right-aligned in 20 digits, ']' (the
// output of "@%7s[%20d]"). Binary payloads are the value's bytes, integers
// little-endian. Readers never look at the tag.
//
// Every reader checks a stored length against what the stream still holds
// before it sets anything aside, so a damaged length costs nothing.
//
// The readers of texts and binary values may be given the tag of the other
// kind to refuse ("BIN" for a text, "STR" for a value): a reader that finds
// it leaves the stream at the block's start and returns false, as for a bad
// header. A format read out of step with its blocks (after damage) finds out
// at once that way; a damaged tag of neither kind is still read.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Stream.h"

constexpr int64_t kBlockHeaderSize = 30;

std::string FormatBlockHeader(std::string_view tag, int64_t length);

// Reads a header. On a bad one (too short, '@' '[' ']' missing, a negative
// length) the stream is put back where it was, the tag emptied, the length 0.
bool ReadBlockHeader(TStream& stream, std::string& tag, int64_t& length);

bool WriteStringBlock(TStream& stream, std::string_view text);
// False with the text untouched on a bad header or a payload cut short.
bool ReadStringBlock(TStream& stream, std::string& text, std::string_view refusedTag = {});

bool WriteBinaryBlock(TStream& stream, const void* buffer, int64_t size);
// Reads a payload of exactly expectedSize bytes into buffer. A block of
// another length is skipped and gives false with the buffer untouched.
bool ReadBinaryBlock(TStream& stream, void* buffer, int64_t expectedSize, std::string_view refusedTag = {});

// Little-endian integers as binary blocks (the bytes as they lie in memory).
static_assert(std::endian::native == std::endian::little, "records store integers little-endian");
template <typename T>
bool WriteValueBlock(TStream& stream, T value) {
  return WriteBinaryBlock(stream, &value, sizeof value);
}
template <typename T>
bool ReadValueBlock(TStream& stream, T& value, std::string_view refusedTag = {}) {
  return ReadBinaryBlock(stream, &value, sizeof value, refusedTag);
}

// Moves past the next block; false on a bad header.
bool SkipBlock(TStream& stream);

// Appends the next block's payload to destination; false on a bad header.
// A payload shorter than its header says raises EReadError.
bool CopyBlockToStream(TStream& stream, TMemoryStream& destination);
