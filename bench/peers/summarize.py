#!/usr/bin/env python3
"""Medians and ratios of bench/peers/run.sh's results.tsv, as a Markdown table."""
import csv
import statistics
import sys

PEERS = {"packets": ("\"Packets\" page, every packet listed", "GtkTerm, hex view"),
         "fg": ("\"Function Generator\" page, six traces rolling", "PulseView, demo device, six analog channels at 1 kHz")}


def main():
    with open(sys.argv[1]) as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    print("| Case | Corvane, ms CPU per s (runs) | Peer, ms CPU per s (runs) | Ratio of medians | Ratios per run |")
    print("|---|---|---|---|---|")
    for kind, (ours, peer) in PEERS.items():
        runs = [r for r in rows if r["case"] == kind]
        if not runs:
            continue
        corvane = [float(r["corvane_ms_per_s"]) for r in runs]
        other = [float(r["peer_ms_per_s"]) for r in runs]
        ratios = ", ".join(r["ratio"] for r in runs)
        print(f"| {ours} / {peer} | **{statistics.median(corvane):.1f}** "
              f"({', '.join(f'{v:.1f}' for v in corvane)}) | **{statistics.median(other):.1f}** "
              f"({', '.join(f'{v:.1f}' for v in other)}) | "
              f"**{statistics.median(corvane) / statistics.median(other):.2f}x** | {ratios} |")


if __name__ == "__main__":
    main()
