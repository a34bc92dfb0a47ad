#!/usr/bin/env python3
"""Checks that the product code's folders include one another one way only.

The layer map is the README's "Layout" section: its list items name folders in backticks,
bottom layer first; folders named on one item share a rank. A file may include its own folder
and any folder of a lower rank. It fails, naming file and line, when a folder includes one of a
higher rank, when two folders of one rank include each other, and when product code lies in a
folder the map does not name. Tests, benchmarks, tools and the separate registration tool are
not product code of the program.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import os
import re
import sys

NOT_PRODUCT = ("tests/", "bench/", "tools/", "fendrel/", "scripts/", "sample/", ".ci/", ".git/")
SOURCE = (".cpp", ".h")
# Quoted or bracketed: the repository's root is on the include path, so <kit/x.h> finds it too.
INCLUDE = re.compile(r'^\s*#\s*include\s+["<]([^">]+)[">]')
ITEM = re.compile(r"^\s*[-*]\s+((?:`[^`]+/`[,\s]*)+)")


def read_map(root):
    """Folder -> rank, from the README's Layout section."""
    ranks = {}
    in_layout = False
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                in_layout = line.strip().lstrip("#").strip().lower() == "layout"
                continue
            m = ITEM.match(line) if in_layout else None
            if m:
                rank = len(set(ranks.values()))
                for folder in re.findall(r"`([^`]+/)`", m.group(1)):
                    ranks[folder] = rank
    return ranks


def folder_of(path, ranks):
    """The longest mapped folder holding path, or None."""
    best = None
    for folder in ranks:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def product_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
        rel_dir = "" if rel_dir == "." else rel_dir + "/"
        dirnames[:] = sorted(d for d in dirnames
                             if not (rel_dir + d + "/").startswith(NOT_PRODUCT)
                             and not (rel_dir == "" and d.startswith("build")))
        for name in sorted(filenames):
            if name.endswith(SOURCE):
                yield rel_dir + name


def check(root):
    ranks = read_map(root)
    if not ranks:
        return ["README.md: no folders listed in the Layout section"]
    errors = []
    edges = {}  # (from folder, to folder) of one rank -> first "file:line"
    for rel in product_files(root):
        own = folder_of(rel, ranks)
        if own is None:
            where = f"folder {os.path.dirname(rel)}/" if os.path.dirname(rel) else "the repository's root"
            errors.append(f"{rel}: {where} is not in the layer map")
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for n, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = folder_of(m.group(1), ranks)
                if target is None or target == own:
                    continue
                if ranks[target] > ranks[own]:
                    errors.append(f"{rel}:{n}: {own} includes {target}, a layer above it")
                elif ranks[target] == ranks[own]:
                    edges.setdefault((own, target), f"{rel}:{n}")
    for (a, b), where in sorted(edges.items()):
        if (b, a) in edges:
            errors.append(f"{where}: {a} includes {b}, which includes it back ({edges[(b, a)]})")
    return errors


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    errors = check(root)
    for e in errors:
        print(e)
    if errors:
        print(f"layer check: {len(errors)} include(s) against the layer map")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
