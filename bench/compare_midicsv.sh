#!/bin/bash
# Times midi_dump (the engine reading, analysing and printing a song) against
# midicsv (an independent reader that prints every event) as whole processes,
# run in turn on a large karaoke song built here with csvmidi and on each
# folder of songs, and prints the median time of each and the ratio.
#
# usage: bench/compare_midicsv.sh MIDI_DUMP [BEFORE_MIDI_DUMP] [FOLDER...]
#   BEFORE_MIDI_DUMP  another build of midi_dump (say, of an earlier commit)
#                     timed in the same turns; its output must be the same
#   FOLDER            more folders of songs (tests/data/midi is always timed)
# Environment: REPS (rounds, default 11), EVENTS (size of the large song,
# default 200000), CPU (a processor to pin every run to with taskset).
set -euo pipefail

tool=$(realpath "$1"); shift
before=""
if [[ $# -gt 0 && -x "$1" && ! -d "$1" ]]; then before=$(realpath "$1"); shift; fi
here=$(cd "$(dirname "$0")/.." && pwd)
folders=("$here/tests/data/midi" "$@")
reps=${REPS:-11}
events=${EVENTS:-200000}
pin=()
[[ -n "${CPU:-}" ]] && pin=(taskset -c "$CPU")
for need in midicsv csvmidi; do
  command -v $need >/dev/null || { echo "compare_midicsv: $need is missing (Debian package midicsv)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The large song: a conductor track with tempo changes, "@T" texts and a
# system-exclusive message, a lyric track, a melody and 13 accompaniment
# tracks of notes, controllers and pitch bends.
awk -v events="$events" '
BEGIN {
  syl = int(events / 20)
  print "0, 0, Header, 1, 16, 480"
  print "1, 0, Start_track"
  print "1, 0, Title_t, \"Conductor\""
  print "1, 0, Text_t, \"@TBenchmark song\""
  print "1, 0, Text_t, \"@TNobody\""
  print "1, 0, Time_signature, 4, 2, 24, 8"
  print "1, 0, System_exclusive, 5, 126, 127, 9, 1, 247"
  t = 0
  for (i = 0; i < syl / 16; i++) { print "1, " t ", Tempo, " (400000 + (i % 7) * 20000); t += 1920 }
  print "1, " t ", End_track"
  print "2, 0, Start_track"
  t = 0
  for (i = 0; i < syl; i++) { print "2, " t ", Lyric_t, \"" (i % 8 == 7 ? "la " : "la") "\""; t += 120 }
  print "2, " t ", End_track"
  print "3, 0, Start_track"
  print "3, 0, Program_c, 3, 52"
  t = 0
  for (i = 0; i < syl; i++) {
    n = 60 + i % 12
    print "3, " t ", Note_on_c, 3, " n ", 100"; t += 100
    print "3, " t ", Note_off_c, 3, " n ", 0"; t += 20
  }
  print "3, " t ", End_track"
  per = int((events - 3 * syl) / 13 / 2)
  for (k = 0; k < 13; k++) {
    tr = k + 4; ch = (k < 3 ? k : k + 1)
    print tr ", 0, Start_track"
    print tr ", 0, Program_c, " ch ", " (k * 5)
    t = 0
    for (i = 0; i < per; i++) {
      n = 36 + (i * 7 + k) % 48
      if (i % 50 == 25) print tr ", " t ", Pitch_bend_c, " ch ", " (8192 + (i % 9) * 100)
      else if (i % 50 == 10) print tr ", " t ", Control_c, " ch ", 11, " (i % 128)
      else print tr ", " t ", Note_on_c, " ch ", " n ", 80"
      t += 30
      print tr ", " t ", Note_on_c, " ch ", " n ", 0"
      t += (i % 3 == 0 ? 0 : 30)
    }
    print tr ", " t ", End_track"
  }
  print "0, 0, End_of_file"
}' > "$work/big.csv"
csvmidi "$work/big.csv" "$work/big.kar"

# One round: every file of the set once, one process each; prints ms.
round() {
  local start=$EPOCHREALTIME
  for f in "${files[@]}"; do "${pin[@]}" "$@" "$f" >/dev/null; done
  local end=$EPOCHREALTIME
  echo "$(( (${end/./} - ${start/./}) / 1000 ))"
}
median() { sort -n | awk '{ v[NR] = $1 } END { m = v[int((NR + 1) / 2)]; printf "%d %d %d\n", m, v[1], v[NR] }'; }

compare() {
  local name=$1
  local ours=() theirs=() earlier=()
  if [[ -n "$before" ]]; then
    for f in "${files[@]}"; do
      cmp -s <("$tool" "$f") <("$before" "$f") && cmp -s <("$tool" "$f" --merged) <("$before" "$f" --merged) ||
        { echo "compare_midicsv: the two builds print $f differently" >&2; exit 1; }
    done
  fi
  for ((r = 0; r < reps; r++)); do
    ours+=("$(round "$tool")")
    theirs+=("$(round midicsv)")
    [[ -n "$before" ]] && earlier+=("$(round "$before")")
  done
  read -r om omin omax < <(printf '%s\n' "${ours[@]}" | median)
  read -r tm tmin tmax < <(printf '%s\n' "${theirs[@]}" | median)
  local line
  line=$(printf '%-28s midi_dump %5d ms (%d-%d)  midicsv %5d ms (%d-%d)  ratio %.2f' \
    "$name" "$om" "$omin" "$omax" "$tm" "$tmin" "$tmax" "$(awk -v a="$om" -v b="$tm" 'BEGIN { print b ? a / b : 0 }')")
  if [[ -n "$before" ]]; then
    read -r bm bmin bmax < <(printf '%s\n' "${earlier[@]}" | median)
    line+=$(printf '  before %5d ms (%d-%d)  ratio %.2f' "$bm" "$bmin" "$bmax" \
      "$(awk -v a="$bm" -v b="$tm" 'BEGIN { print b ? a / b : 0 }')")
  fi
  echo "$line"
}

echo "medians of $reps rounds (fastest-slowest), whole processes, load: $(cut -d' ' -f1-3 /proc/loadavg)"
files=("$work/big.kar")
compare "large song ($(midicsv "$work/big.kar" | wc -l) rows)"
for folder in "${folders[@]}"; do
  mapfile -t files < <(find "$folder" -maxdepth 1 -type f \( -iname '*.mid' -o -iname '*.kar' \) | sort)
  [[ ${#files[@]} -gt 0 ]] || continue
  compare "$(basename "$folder") (${#files[@]} songs)"
done
