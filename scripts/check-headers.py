#!/usr/bin/env python3
"""Compiles every header of the tree alone (a translation unit that includes only it),
so that each header includes what it uses: a build without the unity batches, or of the
model targets only, then compiles whatever order the files come in.

  check-headers.py BUILD_DIR [--sources] [--jobs N] [PATH_PREFIX...]
  check-headers.py --rooms [ROOT]

The compiler and its flags are the build's own (BUILD_DIR/compile_commands.json, which
the configure step writes): a header gets the include folders and definitions of the
target that compiles its folder; test, benchmark and fuzz helpers, and headers of a
folder no target compiles, get those of every target. With --sources each source file
is checked alone as well. The units are compiled without optimisation into
BUILD_DIR/header-check, through ccache when it is installed, so that a second run
recompiles only what changed. Prints each failure with the compiler's first lines;
exits 1 when any failed.

Both forms first check where windows live: a file that includes a Qt header or a header
of a ui/ folder is itself in a ui/ folder, or is a program's main.cpp; tests, benchmarks
and fuzz targets excepted. --rooms checks only that, in ROOT (the tree by default).
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = ("build/", ".git/", "tests/data/")
# What a window includes: Qt, or another window's header.
WINDOW_INCLUDE = re.compile(r'^\s*#\s*include\s*(<Qt?[A-Z][^>]*>|"(?:[^"]*/)?ui/[^"]*")', re.M)


def in_ui_folder(path):
    return "ui" in path.split("/")[:-1]


def misplaced_windows(root):
    """(path, include) of each file outside a ui/ folder that includes a window's header."""
    found = []
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root)
        rel_top = "" if rel_top == "." else rel_top + "/"
        if rel_top.startswith(SKIP + ("tests/", "bench/", "fuzz/")):
            dirs[:] = []
            continue
        dirs.sort()
        for name in sorted(files):
            path = rel_top + name
            if not name.endswith((".h", ".cpp")) or in_ui_folder(path) or name == "main.cpp":
                continue
            with open(os.path.join(root, path), encoding="latin-1") as f:
                m = WINDOW_INCLUDE.search(f.read())
            if m:
                found.append((path, m.group(1)))
    return found


def check_rooms(root):
    found = misplaced_windows(root)
    for path, include in found:
        print("%s includes %s outside a ui/ folder" % (path, include))
    return len(found)


def flags_of(command):
    """The compiler and the include and definition flags of a command, each flag one
    item (a flag and its separate argument as a pair), so that they can be merged."""
    words = shlex.split(command)
    tool, flags, i = [], [], 0
    while i < len(words) and not words[i].startswith("-"):
        tool.append(words[i])
        i += 1
    while i < len(words):
        w = words[i]
        if w in ("-I", "-isystem", "-D", "-include"):
            if w != "-include":
                flags.append((w, words[i + 1]))
            i += 2
            continue
        if w.startswith(("-I", "-D", "-std=", "-isystem", "-f", "-W")) and not w.startswith(
                ("-fPIE", "-Winvalid-pch")):
            flags.append(w)
        i += 1
    return tool, flags


def main(argv):
    args = argv[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    if args[0] == "--rooms":
        root = os.path.abspath(args[1]) if len(args) > 1 else ROOT
        failed = check_rooms(root)
        print("%d files outside ui/ folders include windows" % failed)
        return 1 if failed else 0
    build = os.path.abspath(args.pop(0))
    sources, jobs, prefixes = False, os.cpu_count() or 2, []
    while args:
        a = args.pop(0)
        if a == "--sources":
            sources = True
        elif a == "--jobs":
            jobs = int(args.pop(0))
        else:
            prefixes.append(a)
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)

    # The union keeps each macro's first definition.
    by_folder, union, defined, tool = {}, [], set(), None
    for e in entries:
        t, fl = flags_of(e["command"])
        tool = tool or t
        for w in fl:
            if w not in union and not (isinstance(w, str) and w.startswith("-D") and
                                       w.split("=")[0] in defined):
                union.append(w)
                if isinstance(w, str) and w.startswith("-D"):
                    defined.add(w.split("=")[0])
        src = os.path.relpath(e["file"], ROOT)
        if not src.startswith("build/"):
            by_folder.setdefault(os.path.dirname(src), fl)
    # Unity batches: the folder's sources are named inside the generated files.
    for e in entries:
        if "/Unity/" in e["file"] and os.path.exists(e["file"]):
            _, fl = flags_of(e["command"])
            with open(e["file"]) as f:
                for line in f:
                    if line.startswith("#include"):
                        src = os.path.relpath(line.split('"')[1], ROOT)
                        by_folder.setdefault(os.path.dirname(src), fl)

    def folder_flags(path):
        if path.startswith(("tests/", "bench/", "fuzz/")):
            return union
        d = os.path.dirname(path)
        while True:
            if d in by_folder:
                return by_folder[d]
            if not d:
                return union
            d = os.path.dirname(d)

    work = []
    for top, dirs, files in os.walk(ROOT):
        rel_top = os.path.relpath(top, ROOT)
        rel_top = "" if rel_top == "." else rel_top + "/"
        if rel_top.startswith(SKIP):
            dirs[:] = []
            continue
        for name in sorted(files):
            path = rel_top + name
            if prefixes and not path.startswith(tuple(prefixes)):
                continue
            if name.endswith(".h") or (sources and name.endswith(".cpp")):
                work.append(path)

    out_root = os.path.join(build, "header-check")
    launcher = []
    if shutil.which("ccache"):
        launcher = ["/usr/bin/env", "CCACHE_BASEDIR=" + ROOT,
                    "CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime",
                    "ccache"]

    def check(path):
        fl = folder_flags(path)
        obj = os.path.join(out_root, path + ".o")
        os.makedirs(os.path.dirname(obj), exist_ok=True)
        if path.endswith(".h"):
            unit = os.path.join(out_root, path + ".cpp")
            text = '#include "%s"\n' % path
            # Rewritten only when it differs, so that ccache sees the same unit.
            if not os.path.exists(unit) or open(unit).read() != text:
                with open(unit, "w") as f:
                    f.write(text)
        else:
            unit = os.path.join(ROOT, path)
        words = [w for f in fl for w in (f if isinstance(f, tuple) else (f,))]
        cmd = launcher + tool + words + ["-I" + ROOT, "-O0", "-c", unit, "-o", obj]
        r = subprocess.run(cmd, capture_output=True, text=True, cwd=build)
        return path, r.returncode, r.stderr

    failed = check_rooms(ROOT)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, rc, err in pool.map(check, work):
            if rc != 0:
                failed += 1
                first = [l for l in err.splitlines() if "error" in l][:3]
                print("%s does not compile alone:\n  %s" % (path, "\n  ".join(first)))
    print("%d of %d files compile alone" % (len(work) - failed, len(work)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
