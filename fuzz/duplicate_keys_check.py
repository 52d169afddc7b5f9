#!/usr/bin/env python3
"""The duplicate-key walker (korv-duplicate-keys) against Python's JSON reader.

Generates plans with and without a key given twice, in the spellings a plan
file may use (escapes, blanks, byte-order mark, nesting, non-ASCII keys), and
compares the walker's first key given twice with the one Python's reader
finds through object_pairs_hook, in the same reading order. Plans either
reader refuses are skipped. Each disagreement is written to OUT and named;
any fails the check.

    duplicate_keys_check.py VERDICT_PROGRAM OUT [--count N] [--seed S]
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

KEYS = ["a", "b", "1", "2", "tx", "rx", "format", "channels", "Microphone Mute", "\u00e9t\u00e9"]
BLANKS = ["", " ", "  ", "\t", "\n", "\r\n", " \n  "]
BOM = b"\xef\xbb\xbf"


class Pairs:
    """An object as the reader met it: its keys and values in order."""

    def __init__(self, pairs):
        self.pairs = pairs


def first_twice(value, path=""):
    """The path of the first key given twice, read as the walker reads."""
    if isinstance(value, Pairs):
        seen = set()
        for key, item in value.pairs:
            key_path = key if not path else path + "." + key
            if key in seen:
                return key_path
            seen.add(key)
            found = first_twice(item, key_path)
            if found is not None:
                return found
    elif isinstance(value, list):
        for index, item in enumerate(value):
            found = first_twice(item, str(index) if not path else path + "." + str(index))
            if found is not None:
                return found
    return None


def spelled_key(rng, key):
    """A key as a plan may spell it: plain, or with some characters escaped."""
    out = []
    for ch in key:
        pick = rng.random()
        if pick < 0.15:
            out.append("\\u%04x" % ord(ch))
        elif pick < 0.2 and ch == "/":
            out.append("\\/")
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def blank(rng):
    return rng.choice(BLANKS)


def scalar(rng):
    return rng.choice(['"150.0125"', '"Mute"', '"a \\"quoted\\" word"', '"back\\\\slash"', "0", "-12",
                       "3.5e2", "true", "false", "null", '""', '"}"', '"{\\"x\\": 1}"'])


def value(rng, depth, twice):
    pick = rng.random()
    if depth < 3 and pick < 0.35:
        return obj(rng, depth + 1, twice)
    if depth < 3 and pick < 0.5:
        items = [value(rng, depth + 1, twice) for _ in range(rng.randint(0, 3))]
        return "[" + blank(rng) + ("," + blank(rng)).join(items) + blank(rng) + "]"
    return scalar(rng)


def obj(rng, depth, twice):
    count = rng.randint(0, 4)
    if twice:
        keys = [rng.choice(KEYS) for _ in range(count)]
    else:
        keys = rng.sample(KEYS, count)
    members = [blank(rng) + spelled_key(rng, k) + blank(rng) + ":" + blank(rng) + value(rng, depth, twice)
               for k in keys]
    return "{" + ",".join(members) + blank(rng) + "}"


def plan(rng):
    twice = rng.random() < 0.5
    text = blank(rng) + obj(rng, 0, twice) + blank(rng)
    data = text.encode("utf-8")
    if rng.random() < 0.05:
        data = BOM + data
    return data


def python_verdict(data):
    """(read, first key given twice or None)."""
    try:
        parsed = json.loads(data, object_pairs_hook=Pairs)
    except ValueError:
        return False, None
    return isinstance(parsed, Pairs), first_twice(parsed)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("verdict")
    parser.add_argument("out")
    parser.add_argument("--count", type=int, default=4000)
    parser.add_argument("--seed", type=int, default=2027)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    plans = [plan(rng) for _ in range(args.count)]
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for number, data in enumerate(plans):
            paths.append(os.path.join(folder, "plan-%05d.json" % number))
            with open(paths[-1], "wb") as file:
                file.write(data)
        lines = []
        for start in range(0, len(paths), 500):
            run = subprocess.run([args.verdict] + paths[start:start + 500], capture_output=True,
                                 text=True, check=True)
            lines += run.stdout.splitlines()
    if len(lines) != len(plans):
        sys.exit("duplicate keys: %d verdicts for %d plans" % (len(lines), len(plans)))
    compared = given_twice = skipped = 0
    disagreements = []
    for number, (data, line) in enumerate(zip(plans, lines)):
        _, qt_read, walker = line.split("\t", 2)
        read, python = python_verdict(data)
        if qt_read != "1" or not read:
            skipped += 1
            continue
        compared += 1
        given_twice += python is not None
        if (walker or None) != python:
            disagreements.append((number, data, walker, python))
    for number, data, walker, python in disagreements:
        os.makedirs(args.out, exist_ok=True)
        path = os.path.join(args.out, "plan-%05d.json" % number)
        with open(path, "wb") as file:
            file.write(data)
        mark = " (starts with a byte-order mark)" if data.startswith(BOM) else ""
        print("duplicate keys: %s%s: walker %r, Python %r" % (path, mark, walker or None, python))
    print("duplicate keys: %d plans, %d compared (%d with a key twice), %d skipped, %d disagree"
          % (len(plans), compared, given_twice, skipped, len(disagreements)))
    return 1 if disagreements else 0


if __name__ == "__main__":
    sys.exit(main())
