"""Runs the calling script again under an X server of its own (scripts/private-xvfb.sh).

The shell script is the one way the project starts an X server for a test or a benchmark: Xvfb
picks a free display number itself, so that a benchmark beside other builds' X servers never
reaches someone else's screen, and runs with -noreset, as a display a kiosk or a desktop keeps
running does.
"""
import os
import sys

WRAPPER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts",
                       "private-xvfb.sh")


def ensure(screen):
    """Returns the environment of the X server of SCREEN ("WIDTHxHEIGHT"); the first time, runs
    this script again under one and never returns."""
    if os.environ.get("PG_PRIVATE_XVFB") != "1":
        os.execv(WRAPPER, [WRAPPER, screen, sys.executable, *sys.argv])
    return dict(os.environ)
