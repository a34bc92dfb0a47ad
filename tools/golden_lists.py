#!/usr/bin/env python3
"""Writes the call tables of the analysis scripts as golden lists for the tracing tests.

Usage: golden_lists.py DOCUMENT.md OUTPUT_DIR

Each table whose header starts "| # | Operation |" becomes OUTPUT_DIR/<CODE>_<n>.tsv, CODE being
the first code of the bold heading above it and n the table's number under that heading.
Columns: the row number, the operation, the cells as written (codes, before, after, style,
dimension, note), the row's condition and the arguments its call marker carries, joined by
"|". A cell the script computes is written in braces ({-d}, {Ls|Li}); never guessed.
"""
import os
import re
import sys

HEADER = "| # | Operation |"
COLUMNS = ["n", "op", "codes", "before", "after", "style", "dimension", "note", "cond", "args"]


def unquote(cell):
    cell = cell.strip()
    if len(cell) >= 2 and cell[0] == '"' and cell[-1] == '"':
        return cell[1:-1]
    return cell


def split_codes(cell):
    """The code arguments of a codes cell: "a", "b" ... ; "x" or "y" is a computed choice."""
    out = []
    for piece in re.findall(r'"[^"]*"(?:\s+or\s+"[^"]*")?', cell):
        alts = re.findall(r'"([^"]*)"', piece)
        out.append(alts[0] if len(alts) == 1 else "{" + "|".join(alts) + "}")
    return out


def number(cell):
    """A length or angle cell: its number without a degree sign; a formula stays marked."""
    cell = cell.strip().replace("\u00b0", "")
    if cell == "":
        return ""
    if re.fullmatch(r"-?\d+(\.\d+)?", cell):
        return cell
    return "{" + cell + "}"


def note_numbers(note):
    m = re.search(r"norm (-?[\d.]+), deviation (-?[\d.]+), radius (-?[\d.]+), label angle (-?[\d.]+)", note)
    return list(m.groups()) if m else None


def new_code(note):
    m = re.search(r'(?:new|defines) landmark "([^"]*)"', note)
    return m.group(1) if m else None


def row_args(op, codes, before, after, style, dim, note):
    name = op.replace("FchTra.", "")
    if name == "DrwTraAngulo":
        nums = note_numbers(note)
        if nums is None:
            raise ValueError("angle row without its four numbers: " + note)
        return codes + nums
    if name in ("DrwTraArcoBezier", "DrwTraBezier"):
        return codes + [style]
    if name == "NovoPtMedia":
        return codes + [new_code(note)]
    if name == "NovoPtDxDy":
        m = re.search(r"dx (-?[\d.]+), dy (-?[\d.]+)", note)
        return codes + [m.group(1), m.group(2), new_code(note)]
    if name == "NovoPtDist":
        dist = "{GetNormaFonseca/10}" if "GetNormaFonseca" in note else number(before)
        return codes + [dist, new_code(note)]
    if name in ("DefJanVViVVs", "LocPontoCod"):
        return codes
    return codes + [number(before), number(after), style, dim]


def condition(note):
    m = re.search(r'only for ([A-Z0-9-]+)', note)
    if m:
        return m.group(1)
    if "only when" in note:
        return "{condition}"
    return ""


def heading_code(line):
    m = re.match(r"\*\*([^*]+)\*\*", line)
    if not m:
        return None
    first = m.group(1).split(" and ")[0].strip()
    return first if re.fullmatch(r"[A-Z0-9][A-Z0-9-]*", first) else None


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: golden_lists.py DOCUMENT.md OUTPUT_DIR")
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = f.read().splitlines()
    os.makedirs(sys.argv[2], exist_ok=True)
    code, number_in_code, total_rows, tables = None, 0, 0, 0
    i = 0
    while i < len(lines):
        c = heading_code(lines[i])
        if c:
            code, number_in_code = c, 0
        if lines[i].startswith(HEADER):
            if code is None:
                sys.exit("table without an analysis heading at line %d" % (i + 1))
            number_in_code += 1
            rows = []
            i += 2
            while i < len(lines) and lines[i].startswith("|"):
                cells = [x.strip() for x in lines[i].strip().strip("|").split("|")]
                if len(cells) != 8:
                    sys.exit("line %d: %d cells" % (i + 1, len(cells)))
                n, op, codes, before, after, style, dim, note = cells
                # A note's cross-reference to the source document is not part of the row.
                note = re.sub(r"\s+of [A-Z][a-z]+ \d+\.\d+", "", note)
                op = op.strip("`")
                args = row_args(op, split_codes(codes), before, after, unquote(style), unquote(dim), note)
                rows.append([n, op.replace("FchTra.", ""), codes, before, after, unquote(style),
                             unquote(dim), note, condition(note), "|".join(args)])
                i += 1
            path = os.path.join(sys.argv[2], "%s_%d.tsv" % (code, number_in_code))
            with open(path, "w", encoding="utf-8", newline="\n") as out:
                out.write("\t".join(COLUMNS) + "\n")
                for r in rows:
                    out.write("\t".join(r) + "\n")
            print("%s_%d\t%d" % (code, number_in_code, len(rows)))
            total_rows += len(rows)
            tables += 1
            continue
        i += 1
    print("%d tables, %d rows" % (tables, total_rows))


if __name__ == "__main__":
    main()
