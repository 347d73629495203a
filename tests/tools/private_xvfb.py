"""A private Xvfb for the tests that run programs on the X11 presenter."""
import os
import subprocess
import sys


def start_xvfb():
    """A 1024x768 server on a free display number, which it reports when ready:
    the server process and its DISPLAY name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as ready:
        number = ready.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return server, ":" + number
