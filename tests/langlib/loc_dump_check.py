"""loc_dump on the shipped library: the layout, the three languages with
97 texts each, and a few texts whose conversion back to UTF-8 shows."""
import subprocess
import sys

dump, library = sys.argv[1], sys.argv[2]
out = subprocess.run([dump, library], check=True, capture_output=True).stdout.decode("utf-8")
lines = out.splitlines()
expected = [
    "count 3", "default 0", "flag 0", "components 29", "keybase 500",
    "lang 0 us US 1000", "lang 1 fr FR 2000", "lang 2 ch CH 3000",
    "key 0 frmJukeBox->lblSearchingForFiles->Caption",
    "key 28 frmMonitorSelector->lblCaption->Caption",
    "text 1101 Melody off",
    "text 1036 \\r\\nYou are going to remove from jukebox:\\r\\n",
    "text 3028 注意！",
]
missing = [line for line in expected if line not in lines]
counts = {base: sum(1 for l in lines if l.startswith("text ") and int(l.split()[1]) // 1000 == base // 1000)
          for base in (1000, 2000, 3000)}
if missing or any(n != 97 for n in counts.values()) or any("<not " in l for l in lines):
    print(out)
    print("missing:", missing, "texts per language:", counts)
    sys.exit(1)
