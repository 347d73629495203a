#!/bin/sh
# midi_play with the recording device that LARKSPUR_MIDI_RECORD asks for:
# it is listed as device 1, and playing to it writes one line per message
# ("ms status-hex data1 data2").
set -eu
tool=$1
song=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LARKSPUR_MIDI_RECORD="$work/recording.txt"

"$tool" --list | grep -qx "1: Recording device"
"$tool" "$song" --device 1 --for 300 > "$work/log"
grep -q "lateness in ms: median" "$work/log"
test -s "$work/recording.txt"
awk 'NF != 4 || $1 !~ /^[0-9]+$/ || $2 !~ /^[89A-E][0-9A-F]$/ || $3 > 127 || $4 > 127 { bad = 1 }
     END { exit bad }' "$work/recording.txt"
echo "midi_play: recorded $(wc -l < "$work/recording.txt") messages"
