// Whether bytes of a catalogue are a song record, judged by its blocks: what
// lets a damaged catalogue be read past the damage to the records after it.
//
// The readers of a record take its blocks by position and never look at a
// tag, so a record read out of step with its blocks (a location count that
// was damaged, a text that swallowed the block after it) can read whole and
// still be nonsense. Every block a writer makes carries the tag of its kind,
// "STR" for a text and "BIN" for a number: a block in a text's place tagged
// "BIN", or in a number's place tagged "STR", shows the reading is out of
// step. A tag that is neither is a damaged tag, not a sign of that.
#pragma once

#include <cstdint>

#include "platform/core/Stream.h"

// Whether the record of `locations` locations that starts at `offset` has a
// block of each kind where the record's layout has one. The stream is left
// where it was.
bool RecordBlocksHaveTheirKinds(TStream& stream, int64_t offset, int32_t locations);

// Whether the stream's position begins as a record does: two 4-byte numbers
// (the song key), then a text (the title). Damage later in a record leaves
// this, so it tells where a record began that can no longer be read. The
// stream is left where it was.
bool BeginsLikeRecord(TStream& stream);
