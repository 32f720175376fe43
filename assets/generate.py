#!/usr/bin/env python3
"""Writes the placeholder asset pack described by manifest.json."""
import argparse
import json
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(HERE, "manifest.json")) as f:
        manifest = json.load(f)
    with open(os.path.join(args.out, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
    if os.path.exists(FALLBACK_FONT):
        shutil.copyfile(FALLBACK_FONT, os.path.join(args.out, "DejaVuSans.ttf"))


if __name__ == "__main__":
    main()
