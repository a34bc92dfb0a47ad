#!/usr/bin/env python3
"""Sorts the include blocks of the given files with clang-format, touching no other line."""
import subprocess, sys, re
for path in sys.argv[1:]:
    lines = open(path, encoding='utf-8', errors='surrogateescape').read().split('\n')
    rng = [f'--lines={i+1}:{i+1}' for i, l in enumerate(lines) if re.match(r'\s*#\s*include\b', l)]
    if not rng:
        continue
    subprocess.run(['clang-format', '-i', '--style=file', *rng, path], check=True)
