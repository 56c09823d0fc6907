#!/usr/bin/env python3
"""Sends the bytes of a wire file to a serial device, one five-byte packet every 12 ms, as the
program sent them to its board: a peer program that sends nothing itself then gets the same
stream. The device is opened beside the program that holds it; the board hears the bytes as if
that program had sent them.

    feedwire.py wire-file device
"""
import os
import sys
import time

PACKET = 5
SPACING_S = 0.012


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as wire:
        data = wire.read()
    fd = os.open(sys.argv[2], os.O_WRONLY | os.O_NOCTTY)
    try:
        for start in range(0, len(data), PACKET):
            os.write(fd, data[start:start + PACKET])
            time.sleep(SPACING_S)
    finally:
        os.close(fd)


if __name__ == "__main__":
    main()
