#!/bin/sh
# folder_walk on a tree whose links loop (a link to the root, two folders
# linking to each other): the walk ends, and lists each folder and each song
# once, in the order the events came.
set -eu
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/songs"
mkdir -p "$root/a" "$root/b" "$root/c"
printf 'abc' > "$root/top.kar"
printf 'abcde' > "$root/a/one.mid"
printf 'x' > "$root/c/two.MIDI"
printf 'x' > "$root/c/notes.txt"
ln -s .. "$root/a/up"
ln -s ../c "$root/b/to-c"
ln -s ../b "$root/c/to-b"

"$tool" "$root" | sed "s|$root|~|" > "$work/log"
cat > "$work/expected" <<END
start
file ~/top.kar
dir 1 3 0 ~
file ~/a/one.mid
dir 1 8 0 ~/a
dir 0 8 0 ~/b
file ~/c/two.MIDI
dir 1 9 0 ~/c
end 3 9 0
END
diff "$work/expected" "$work/log"
echo "folder_walk: the looped tree walked once"
