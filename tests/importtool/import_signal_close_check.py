#!/usr/bin/env python3
"""LKSNetImport ended from outside, headless: once its dialog shows, SIGTERM
must close it through the main loop as a user's close does, and the program
must end with code 0 (a signal left to its default action ends it with -15).

    import_signal_close_check.py LKSNetImport
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile


def main():
    program = sys.argv[1]
    work = tempfile.mkdtemp(prefix="larkspur-import-signal-")
    try:
        folder = os.path.join(work, "program")
        os.makedirs(os.path.join(folder, "data", "music"))
        shutil.copy(program, os.path.join(folder, "LKSNetImport"))
        # Nothing is fetched unless OK is pressed; the host is unreachable all the same.
        with open(os.path.join(folder, "LKSNetImport.ini"), "w") as ini:
            ini.write("[Download]\nhost=http://127.0.0.1:9/none\n")
        script = os.path.join(work, "shown.script")
        with open(script, "w") as s:
            s.write('waitwindow "caption:Larkspur Import Tool"\necho shown\n')
        env = dict(os.environ, LARKSPUR_HEADLESS="1", LARKSPUR_INPUT_SCRIPT=script)
        env.pop("DISPLAY", None)
        tool = subprocess.Popen([os.path.join(folder, "LKSNetImport")], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            for line in tool.stdout:
                if line.strip() == "shown":
                    break
            else:
                print("the dialog never showed: %s" % tool.stderr.read())
                return 1
            tool.send_signal(signal.SIGTERM)
            code = tool.wait(timeout=30)
        except subprocess.TimeoutExpired:
            print("still running 30 s after SIGTERM")
            return 1
        finally:
            if tool.poll() is None:
                tool.kill()
                tool.wait()
        if code != 0:
            print("exit code %d after SIGTERM: %s" % (code, tool.stderr.read()))
            return 1
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
