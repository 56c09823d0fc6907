#!/usr/bin/env python3
"""Checks that every folder under src/ includes only from its own floor or floors below it.

The floors, bottom-up, are listed in FLOORS. Inside a folder its sub-folders are floors too, listed
bottom-up in SUB_FLOORS ("" is the folder itself); a folder with its own order names it in
FOLDER_SUB_FLOORS. Prints each include that reaches up, and each sub-folder holding sources that its
folder's list does not name, and exits 1 when there is one."""
import os
import re
import sys

FLOORS = ["base", "widgets", "link", "board", "generator", "scope", "response", "review", "phasors", "monitor", "setup", "app"]
SUB_FLOORS = ["settings", "", "audio", "ui"]  # inside one folder, bottom-up
FOLDER_SUB_FLOORS = {
    # The scope follows its data: channels and their rings, one graph's drawing, the trigger (which
    # draws its marker on a graph), the engine with the logic of its controls, the reference
    # traces (drawn under the channels' traces), the intake (which feeds the engine),
    # measurements and the spectrum, the records taken from the frames, the live scope that owns
    # and wires them all, then the panels.
    "scope": ["channels", "display", "trigger", "engine", "reference", "intake", "measure", "record",
              "", "ui"],
}


def sub_floors(top):
    return FOLDER_SUB_FLOORS.get(top, SUB_FLOORS)


def sub_folder(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else ""


def rank(path):
    top = path.split("/")[0]
    return (FLOORS.index(top), sub_floors(top).index(sub_folder(path)))


def main(src):
    include = re.compile(r'^\s*#include "([^"]+)"', re.M)
    faults = []
    unknown = set()
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            here = os.path.relpath(os.path.join(folder, name), src)
            top = here.split("/")[0]
            if top not in FLOORS:
                unknown.add(f"{top}: a folder that FLOORS does not name")
                continue
            if sub_folder(here) not in sub_floors(top):
                unknown.add(f"{top}/{sub_folder(here)}: a sub-folder that its folder's floors do not name")
                continue
            with open(os.path.join(src, here), encoding="utf-8") as f:
                for target in include.findall(f.read()):
                    if "/" not in target:
                        faults.append(f"{here}: includes \"{target}\" without its folder")
                    elif not os.path.exists(os.path.join(src, target)):
                        continue  # a header from outside src/ (generated or a library)
                    elif target.split("/")[0] not in FLOORS or \
                            sub_folder(target) not in sub_floors(target.split("/")[0]):
                        continue  # reported once as a folder the floors do not name
                    elif rank(target) > rank(here):
                        faults.append(f"{here}: includes \"{target}\" from a floor above")
    for fault in sorted(unknown) + faults:
        print(fault)
    return 1 if faults or unknown else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")))
