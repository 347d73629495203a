#!/bin/bash
# Times an import of many small song files into a new catalogue with
# catalogue_tool (each file keyed by size and CRC-32, analysed and appended)
# against a short Python script that does the least an import can do: stat,
# read and CRC-32 each file and insert its key and path into SQLite.
#
# usage: bench/compare_import.sh CATALOGUE_TOOL [BEFORE_CATALOGUE_TOOL]
#   BEFORE_CATALOGUE_TOOL  another build (say, of an earlier commit) timed in
#                          the same turns; its catalogue must list the same
# Environment: SONGS (default 10000), REPS (rounds, default 7), CPU (a
# processor to pin every run to with taskset).
set -euo pipefail

tool=$(realpath "$1")
before=${2:+$(realpath "$2")}
songs=${SONGS:-10000}
reps=${REPS:-7}
pin=()
[[ -n "${CPU:-}" ]] && pin=(taskset -c "$CPU")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/songs"

# Small karaoke songs, each different: "@T" title and artist, a lyric track
# of 40-80 syllables and a melody under it, and an accompaniment track.
python3 - "$work/songs" "$songs" <<'PY'
import struct, sys
folder, count = sys.argv[1], int(sys.argv[2])

def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))

def track(events):
    body = b"".join(varlen(d) + e for d, e in events) + b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body

def meta(kind, text):
    data = text.encode("latin-1")
    return b"\xff" + bytes([kind]) + varlen(len(data)) + data

for i in range(count):
    syllables = 40 + i % 41
    conductor = [(0, meta(1, "@TSong number %d" % i)), (0, meta(1, "@TSinger %d" % (i % 97))),
                 (0, b"\xff\x51\x03" + struct.pack(">I", 400000 + i % 200000)[1:])]
    words = [(0 if k == 0 else 240, meta(5, "la%d " % (k % 10))) for k in range(syllables)]
    melody, band = [], []
    for k in range(syllables):
        note = 60 + (i + k) % 12
        melody += [(0 if k == 0 else 40, bytes([0x93, note, 100])), (200, bytes([0x83, note, 0]))]
        band += [(0 if k == 0 else 120, bytes([0x90, 36 + k % 24, 80])), (120, bytes([0x80, 36 + k % 24, 0]))]
    song = b"MThd" + struct.pack(">IHHH", 6, 1, 4, 480) + b"".join(
        track(t) for t in (conductor, words, melody, band))
    with open("%s/song%05d.kar" % (folder, i), "wb") as f:
        f.write(song)
PY
mapfile -t files < <(find "$work/songs" -type f | sort)

cat > "$work/sqlite_import.py" <<'PY'
import os, sqlite3, sys, zlib
db = sqlite3.connect(sys.argv[1])
db.execute("create table songs (size integer, crc integer, path text, primary key (size, crc))")
for path in sys.argv[2:]:
    size = os.stat(path).st_size
    with open(path, "rb") as f:
        crc = zlib.crc32(f.read())
    db.execute("insert or ignore into songs values (?, ?, ?)", (size, crc, path))
db.commit()
PY

# One round of a command; prints ms.
timed() {
  rm -f "$work/new.dat" "$work/new.db"
  local start=$EPOCHREALTIME
  "${pin[@]}" "$@" >/dev/null
  local end=$EPOCHREALTIME
  echo "$(( (${end/./} - ${start/./}) / 1000 ))"
}
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%d %d %d\n", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

"$tool" "$work/new.dat" add "${files[@]}" | grep -qx "added $songs" || { echo "compare_import: not every song was added" >&2; exit 1; }
if [[ -n "$before" ]]; then
  "$tool" "$work/new.dat" list > "$work/ours.txt"
  rm -f "$work/new.dat"
  "$before" "$work/new.dat" add "${files[@]}" >/dev/null
  "$before" "$work/new.dat" list | cmp -s - "$work/ours.txt" || { echo "compare_import: the two builds' catalogues differ" >&2; exit 1; }
fi

ours=() theirs=() earlier=()
for ((r = 0; r < reps; r++)); do
  ours+=("$(timed "$tool" "$work/new.dat" add "${files[@]}")")
  theirs+=("$(timed python3 "$work/sqlite_import.py" "$work/new.db" "${files[@]}")")
  [[ -n "$before" ]] && earlier+=("$(timed "$before" "$work/new.dat" add "${files[@]}")")
done
read -r om omin omax < <(printf '%s\n' "${ours[@]}" | median)
read -r tm tmin tmax < <(printf '%s\n' "${theirs[@]}" | median)
echo "medians of $reps rounds (fastest-slowest), $songs songs of $(du -sh "$work/songs" | cut -f1), load: $(cut -d' ' -f1-3 /proc/loadavg)"
line=$(printf 'catalogue_tool add %5d ms (%d-%d)  SQLite script %5d ms (%d-%d)  ratio %.2f' "$om" "$omin" "$omax" \
  "$tm" "$tmin" "$tmax" "$(awk -v a="$om" -v b="$tm" 'BEGIN { print b ? a / b : 0 }')")
if [[ -n "$before" ]]; then
  read -r bm bmin bmax < <(printf '%s\n' "${earlier[@]}" | median)
  line+=$(printf '  before %5d ms (%d-%d)  ratio %.2f' "$bm" "$bmin" "$bmax" "$(awk -v a="$bm" -v b="$tm" 'BEGIN { print b ? a / b : 0 }')")
fi
echo "$line"
