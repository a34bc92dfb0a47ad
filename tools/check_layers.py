#!/usr/bin/env python3
"""Checks that the product code's folders include one another one way only.

The layer map is the README's "Layout" section: its list items name folders in backticks,
bottom layer first; folders named on one item share a rank. A file may include its own folder
and any folder of a lower rank, narrowed by what its item says it includes:

  "Includes nothing of the program"        no other folder
  "Includes `a/` and `b/`"                  those folders only
  "Includes no other subsystem"             the folders every subsystem uses
  "May include `a/` ..."                    those, and the folders every subsystem uses
  ... "the folders listed before it", "every folder"   every folder of a lower rank
  ... "every data folder"                   the data folders of a lower rank
  ... ", and of Qt only Core and Gui"       no header of another Qt module

The folders every subsystem uses and the data folders are named in the section's opening text
("Every subsystem folder uses `x/` ...;", "the data folders are those from `a/` to `b/`").
An item that says nothing of what it includes may include every folder listed before it.

It fails, naming file and line, when a folder includes one of a higher rank or one its item
does not allow, when two folders of one rank include each other, on an include through a macro,
on a Qt header of a module the item does not allow (quoted or bracketed: Qt's include root is on
the path, so "QtWidgets/QWidget" compiles wherever <QtWidgets/QWidget> does), when product code
lies in a folder the map does not name, and when an item says what it includes in words this
check does not read. Quoted includes are looked up beside the including file first, as the
compiler does; one that names a file of the repository is not a Qt header. Source suffixes are
read whatever their case (".H" too). Tests, benchmarks, tools and the separate registration tool
are not product code of the program.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import glob
import os
import posixpath
import re
import shutil
import subprocess
import sys

NOT_PRODUCT = ("tests/", "bench/", "tools/", "fendrel/", "scripts/", "sample/", ".ci/", ".git/")
SOURCE = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc", ".inl", ".ipp", ".tcc", ".tpp")
DIRECTIVE = re.compile(r"^\s*#\s*include\b\s*(.*)$")
# Quoted or bracketed: the repository's root is on the include path, so <kit/x.h> finds it too.
INCLUDE = re.compile(r'^(["<])([^">]+)[">]')
ITEM = re.compile(r"^\s*[-*]\s+((?:`[^`]+/`[,\s]*)+)")
FOLDER = re.compile(r"`([^`]+/)`")
SENTENCE = re.compile(r"\b(Includes|May include)\b(.*?)(?:\.(?=\s|$)|$)", re.S)
PHRASES = {
    "nothing of the program": "nothing",
    "no other subsystem": "common",
    "the folders listed before it": "lower",
    "every folder": "lower",
    "every data folder": "data",
}
# Qt's Widgets headers, for when Qt's own headers cannot be found.
WIDGETS_FALLBACK = {
    "QAbstractButton", "QAbstractItemView", "QAbstractScrollArea", "QAbstractSlider", "QAbstractSpinBox",
    "QApplication", "QBoxLayout", "QButtonGroup", "QCheckBox", "QComboBox", "QDialog", "QDialogButtonBox",
    "QFileDialog", "QFrame", "QGridLayout", "QGroupBox", "QHBoxLayout", "QLabel", "QLayout", "QLineEdit",
    "QListWidget", "QMainWindow", "QMenu", "QMenuBar", "QMessageBox", "QPlainTextEdit", "QProgressBar",
    "QPushButton", "QRadioButton", "QScrollArea", "QScrollBar", "QSlider", "QSpinBox", "QStatusBar",
    "QTabBar", "QTabWidget", "QTableWidget", "QTextEdit", "QToolButton", "QToolTip", "QTreeWidget",
    "QVBoxLayout", "QWidget", "QtWidgets",
}


class Item:
    def __init__(self, line, folders, rank):
        self.line = line
        self.folders = folders
        self.rank = rank
        self.text = ""
        self.allowed = None  # None: every folder listed before it
        self.qt = None       # None: any Qt module


def read_layout(root):
    """The items of the README's Layout section, and the section's opening text."""
    items, intro = [], []
    in_layout = False
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            if line.startswith("#"):
                in_layout = line.strip().lstrip("#").strip().lower() == "layout"
                continue
            if not in_layout:
                continue
            m = ITEM.match(line)
            if m:
                items.append(Item(n, FOLDER.findall(m.group(1)), len(items)))
                items[-1].text = line[m.end():]
            elif items and line.strip() and line[0] in " \t":
                items[-1].text += line  # the item goes on
            elif not items:
                intro.append(line)
    return items, " ".join(" ".join(intro).split())


def read_map(root):
    """Folder -> its item, with what each item allows; and the map's own errors."""
    items, intro = read_layout(root)
    ranks = {f: it for it in items for f in it.folders}
    errors = []

    def named(text, where):
        out = []
        for f in FOLDER.findall(text):
            if f in ranks:
                out.append(f)
            else:
                errors.append(f"README.md:{where}: {f} is not in the layer map")
        return out

    m = re.search(r"Every subsystem folder uses (.*?)[;.]", intro)
    common = set(named(m.group(1), "Layout")) if m else None
    m = re.search(r"the data folders are those from `([^`]+/)` to `([^`]+/)`", intro)
    data = None
    if m and m.group(1) in ranks and m.group(2) in ranks:
        lo, hi = ranks[m.group(1)].rank, ranks[m.group(2)].rank
        data = {f for f, it in ranks.items() if lo <= it.rank <= hi}

    for it in items:
        text = " ".join(it.text.split())
        s = SENTENCE.search(text)
        if not s:
            continue
        who = ", ".join(it.folders)
        body = re.sub(r"\([^)]*\)", " ", s.group(2))
        q = re.search(r",?\s*and of Qt only (.+)$", body)
        if q:
            it.qt = {"Qt" + w for w in re.split(r",\s*|\s+and\s+", q.group(1).strip()) if w}
            body = body[:q.start()]
        allowed = set(common or ()) if s.group(1) == "May include" else set()
        for f in named(body, it.line):
            allowed.add(f)
        rest = FOLDER.sub(" ", body)
        for phrase, kind in PHRASES.items():
            if phrase not in rest:
                continue
            rest = rest.replace(phrase, " ")
            if kind == "common":
                if common is None:
                    errors.append(f"README.md:{it.line}: {who} says \"{phrase}\", but the Layout does not say "
                                  "which folders every subsystem uses")
                allowed |= common or set()
            elif kind == "lower":
                allowed |= {f for f, o in ranks.items() if o.rank < it.rank}
            elif kind == "data":
                if data is None:
                    errors.append(f"README.md:{it.line}: {who} says \"{phrase}\", but the Layout does not say "
                                  "which folders are data folders")
                allowed |= {f for f in data or () if ranks[f].rank < it.rank}
        rest = " ".join(re.sub(r"\band\b|,", " ", rest).split())
        if rest:
            # The item's own error says enough: its includes are not checked against it too.
            errors.append(f"README.md:{it.line}: {who}: \"{rest}\" is not read by the layer check")
            continue
        it.allowed = allowed
    return ranks, errors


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
            if name.lower().endswith(SOURCE):
                yield rel_dir + name


def included_path(root, rel, quote, name):
    """The repository path an include names: a quoted one beside the including file first."""
    if quote == '"':
        beside = posixpath.normpath(posixpath.join(posixpath.dirname(rel), name))
        if name.startswith(("./", "../")) or os.path.isfile(os.path.join(root, beside)):
            return None if beside.startswith("../") else beside
    return posixpath.normpath(name)


class QtModules:
    """The Qt module a header belongs to, from Qt's installed headers."""

    def __init__(self):
        self._dirs = None
        self._cache = {}

    def _header_dirs(self):
        if self._dirs is None:
            found = []
            for tool, args in (("qtpaths6", ["--query", "QT_INSTALL_HEADERS"]),
                               ("qmake6", ["-query", "QT_INSTALL_HEADERS"])):
                exe = shutil.which(tool)
                if not exe:
                    continue
                try:
                    out = subprocess.run([exe] + args, capture_output=True, text=True, timeout=20).stdout.strip()
                except (OSError, subprocess.SubprocessError):
                    continue
                if out and os.path.isdir(out):
                    found.append(out)
                    break
            found += glob.glob("/usr/include/*/qt6") + glob.glob("/usr/include/qt6")
            self._dirs = [d for d in dict.fromkeys(found) if os.path.isdir(os.path.join(d, "QtCore"))]
        return self._dirs

    def module(self, name):
        """"QtWidgets" for <QWidget> or <QtWidgets/QLabel>; None for no Qt header."""
        parts = name.split("/")
        if len(parts) > 1:
            return parts[0] if re.fullmatch(r"Qt[A-Z]\w*", parts[0]) else None
        if not re.fullmatch(r"[Qq]\w*(\.h)?", name):
            return None
        if name not in self._cache:
            mod = None
            for d in self._header_dirs():
                for sub in sorted(os.listdir(d)):
                    if os.path.isfile(os.path.join(d, sub, name)):
                        mod = sub
                        break
                if mod:
                    break
            if mod is None and name in WIDGETS_FALLBACK:
                mod = "QtWidgets"
            self._cache[name] = mod
        return self._cache[name]


def check(root):
    ranks, errors = read_map(root)
    if not ranks:
        return ["README.md: no folders listed in the Layout section"]
    qt = QtModules()
    edges = {}  # (from folder, to folder) of one rank -> first "file:line"
    for rel in product_files(root):
        own = folder_of(rel, ranks)
        if own is None:
            where = f"folder {os.path.dirname(rel)}/" if os.path.dirname(rel) else "the repository's root"
            errors.append(f"{rel}: {where} is not in the layer map")
            continue
        item = ranks[own]
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for n, line in enumerate(f, 1):
                d = DIRECTIVE.match(line)
                if not d:
                    continue
                m = INCLUDE.match(d.group(1))
                if not m:
                    errors.append(f"{rel}:{n}: an include through a macro; name the header itself")
                    continue
                path = included_path(root, rel, m.group(1), m.group(2))
                ours = m.group(1) == '"' and path is not None and os.path.isfile(os.path.join(root, path))
                if item.qt is not None and not ours:
                    mod = qt.module(m.group(2))
                    if mod is not None and mod not in item.qt:
                        allowed = " and ".join(sorted(w[2:] for w in item.qt))
                        written = m.group(1) + m.group(2) + ('"' if m.group(1) == '"' else ">")
                        errors.append(f"{rel}:{n}: {own} includes {written} of Qt {mod[2:]}; "
                                      f"its line in the map allows Qt {allowed} only")
                        continue
                target = folder_of(path, ranks) if path else None
                if target is None or target == own:
                    continue
                if ranks[target].rank > item.rank:
                    errors.append(f"{rel}:{n}: {own} includes {target}, a layer above it")
                elif ranks[target].rank == item.rank:
                    edges.setdefault((own, target), f"{rel}:{n}")
                elif item.allowed is not None and target not in item.allowed:
                    errors.append(f"{rel}:{n}: {own} includes {target}, which its line in the map does not allow")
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
        print(f"layer check: {len(errors)} fault(s) against the layer map")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
