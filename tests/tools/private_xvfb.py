"""A private Xvfb for the tests that run programs on the X11 presenter."""
import contextlib
import os
import subprocess
import sys


def start_xvfb():
    """A 1024x768 server on a free display number, which it reports when ready:
    the server process and its DISPLAY name.

    The server does not reset when its last client leaves (-noreset): the
    tests start one program after another on it, and a connection made while
    the server resets may never be answered, which would hang the next
    program before it shows anything."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as ready:
        number = ready.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return server, ":" + number


@contextlib.contextmanager
def private_display():
    """A private server (start_xvfb) for a with block, stopped at its end: the
    environment for programs on it (DISPLAY set, LARKSPUR_HEADLESS unset)."""
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    env.pop("LARKSPUR_HEADLESS", None)
    try:
        yield env
    finally:
        server.terminate()
        server.wait()
