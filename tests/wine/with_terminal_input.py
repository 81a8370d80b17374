#!/usr/bin/python3
"""Runs a command with a new pseudo-terminal as its standard input and controlling terminal.

Its standard output and error stay as they are: so the Windows test runner gets a console under
wine (HACKING.md says why). What wine writes to the terminal itself is read and dropped, so that
it never blocks on a full one.

    with_terminal_input.py COMMAND [ARG]...
"""
import os
import pty
import subprocess
import sys
import threading


def drain(master):
    try:
        while os.read(master, 4096):
            pass
    except OSError:  # EIO once nothing has the terminal open any more
        pass


def main():
    master, slave = pty.openpty()
    child = subprocess.Popen(sys.argv[1:], stdin=slave, start_new_session=True,
                             preexec_fn=lambda: os.close(os.open(os.ttyname(0), os.O_RDWR)))
    os.close(slave)
    reader = threading.Thread(target=drain, args=(master,), daemon=True)
    reader.start()
    status = child.wait()
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    sys.exit(main())
