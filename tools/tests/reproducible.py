"""The generator gives the same bytes on every run: a second run into a fresh folder,
with another string-hash seed, must match the program folder the build laid out.

Run by ctest with LARKSPUR_BIN_DIR set to that program folder.
"""

import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def files_under(top):
    found = set()
    for folder, _, names in os.walk(top):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), top))
    return found


class Reproducible(unittest.TestCase):
    def test_a_second_run_gives_identical_files(self):
        built = os.environ.get("LARKSPUR_BIN_DIR")
        self.assertTrue(built and os.path.isdir(os.path.join(built, "data")),
                        "LARKSPUR_BIN_DIR must name the program folder the build laid out")
        with tempfile.TemporaryDirectory() as fresh:
            env = dict(os.environ, PYTHONHASHSEED="4242", PYTHONDONTWRITEBYTECODE="1")
            subprocess.run([sys.executable, os.path.join(TOOLS, "gen_data.py"), "--quiet", "--out", fresh],
                           check=True, env=env)
            ours = files_under(os.path.join(fresh, "data"))
            theirs = files_under(os.path.join(built, "data"))
            shipped = ours - {"jukebox.dat"}
            self.assertTrue(shipped <= theirs, "missing from the build: %s" % sorted(shipped - theirs))
            for name in sorted(shipped):
                with self.subTest(name):
                    self.assertTrue(filecmp.cmp(os.path.join(fresh, "data", name), os.path.join(built, "data", name),
                                                shallow=False), "%s differs between runs" % name)
            for name in ("Larkspurlic.txt", "LKSNetImport.ini"):
                self.assertTrue(filecmp.cmp(os.path.join(fresh, name), os.path.join(built, name), shallow=False), name)


if __name__ == "__main__":
    unittest.main()
