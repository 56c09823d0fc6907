#!/usr/bin/env python3
"""Checks that every folder under src/ includes only from its own floor or floors below it.

The floors, bottom-up, are listed in FLOORS; a sub-folder (scope/ui) sits just above its folder
(scope). Prints each include that reaches up and exits 1 when there is one."""
import os
import re
import sys

FLOORS = ["base", "widgets", "link", "board", "generator", "scope", "phasors", "monitor", "app"]
SUB_FLOORS = ["settings", "", "audio", "ui"]  # inside one folder, bottom-up


def rank(path):
    parts = path.split("/")
    top = FLOORS.index(parts[0])
    sub = SUB_FLOORS.index(parts[1] if len(parts) > 2 else "")
    return (top, sub)


def main(src):
    include = re.compile(r'^\s*#include "([^"]+)"', re.M)
    faults = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            here = os.path.relpath(os.path.join(folder, name), src)
            with open(os.path.join(src, here), encoding="utf-8") as f:
                for target in include.findall(f.read()):
                    if "/" not in target:
                        faults.append(f"{here}: includes \"{target}\" without its folder")
                    elif not os.path.exists(os.path.join(src, target)):
                        continue  # a header from outside src/ (generated or a library)
                    elif rank(target) > rank(here):
                        faults.append(f"{here}: includes \"{target}\" from a floor above")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")))
