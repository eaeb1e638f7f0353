#!/usr/bin/env python3
"""Compiles every header of the tree alone (a translation unit that includes only it),
and with --sources every source file alone, so that each file includes what it uses: a
build without the unity batches, or of the model targets only, then compiles whatever
order the files come in.

  check-headers.py BUILD_DIR [--sources | --sources-only] [--jobs N] [--root ROOT]
                   [PATH_PREFIX...]
  check-headers.py --rooms [ROOT]

The compiler and its flags are the build's own (BUILD_DIR/compile_commands.json, which
the configure step writes): a source gets those of the target that compiles it (of its
unity batch), a header those of the target that compiles its folder; test, benchmark and
fuzz helpers, and files of a folder no target compiles, get those of every target.

What is already shown is not compiled again:
- a source the build compiles alone (a compile of its own, or the first of a unity
  batch), where the build's object is newer than every file that compile read (Ninja's
  dependency log), without a precompiled header;
- a header that is the first thing a source includes, where that source compiled alone
  (by the build, or here) with nothing forced in before it;
- a unit that compiled alone before: it left a verdict in the user's cache
  ($QV_COMPILE_ALONE_CACHE, by default ~/.cache/quorvane/compile-alone), the digest of its
  command and of every file the compiler read for it, paths of the tree and the build
  folder taken from there, so that the next run, in this tree or a fresh clone, compiles
  only the units whose command or files changed.
The rest are compiled for their syntax only, without warnings (the build gives those), at
low priority (other work on the machine goes first), N at a time (every core by default). Prints each failure with the
compiler's first lines; exits 1 when any failed. ROOT (the tree by default) is the tree
whose files are checked.

Both forms first check where windows live: a file that includes a Qt header or a header
of a ui/ folder is itself in a ui/ folder, or is a program's main.cpp; tests, benchmarks
and fuzz targets excepted. --rooms checks only that, in ROOT (the tree by default).
"""
import hashlib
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
    item (a flag and its separate argument as a pair), so that they can be merged. A
    forced include is kept (the tests' path helpers), a precompiled header's is not."""
    words = shlex.split(command)
    tool, flags, i = [], [], 0
    while i < len(words) and not words[i].startswith("-"):
        tool.append(words[i])
        i += 1
    while i < len(words):
        w = words[i]
        if w in ("-I", "-isystem", "-D", "-include"):
            if not (w == "-include" and "cmake_pch" in words[i + 1]):
                flags.append((w, words[i + 1]))
            i += 2
            continue
        if w.startswith(("-I", "-D", "-std=", "-isystem", "-f", "-W")) and not w.startswith(
                ("-fPIE", "-Winvalid-pch")):
            flags.append(w)
        i += 1
    return tool, flags


def compiler_identity(tool):
    """What tells one compiler from another: its resolved program's path, size and time."""
    words = []
    for w in tool:
        path = shutil.which(w) or w
        try:
            st = os.stat(os.path.realpath(path))
            words.append("%s:%d:%d" % (os.path.realpath(path), st.st_size, st.st_mtime_ns))
        except OSError:
            words.append(w)
    return " ".join(words)


def read_depfile(path, cwd):
    """The files a compile read, from its make-style dependency list."""
    try:
        with open(path) as f:
            text = f.read()
    except OSError:
        return None
    words = text.replace("\\\n", " ").split()
    deps = []
    for w in words[1:] if words and words[0].endswith(":") else words:
        if w.endswith(":"):
            continue
        deps.append(os.path.normpath(os.path.join(cwd, w)))
    return deps


class Verdicts:
    """Units that compiled alone, each under the digest of its command and of the files it
    read; paths below the build folder and the tree's root are kept from there, so that a
    fresh clone of the tree finds them. A file is read once per run."""

    def __init__(self, folder, root, build):
        self.folder = folder
        # The build folder first: it may lie inside the tree. A place is a whole path or
        # the start of one.
        self.places = [(re.compile(re.escape(place) + r"(?=[/\s'\"]|$)"), place, mark)
                       for place, mark in ((build, "@BUILD@"), (root, "@ROOT@"))]
        self.known = {}
        try:
            os.makedirs(folder, exist_ok=True)
        except OSError:
            self.folder = None

    def _portable(self, text):
        for pattern, _, mark in self.places:
            text = pattern.sub(mark, text)
        return text

    def _local(self, text):
        for _, place, mark in self.places:
            text = text.replace(mark, place)
        return text

    def _digest_of(self, path):
        d = self.known.get(path)
        if d is None:
            try:
                with open(path, "rb") as f:
                    d = hashlib.blake2b(f.read(), digest_size=16).hexdigest()
            except OSError:
                d = "missing"
            self.known[path] = d
        return d

    def _entry(self, unit, command):
        key = hashlib.blake2b((unit + "\n" + self._portable(command)).encode(),
                              digest_size=16).hexdigest()
        return os.path.join(self.folder, key[:2], key + ".json")

    def _stamp(self, command, portable_deps):
        h = hashlib.blake2b(self._portable(command).encode(), digest_size=16)
        for p in portable_deps:
            h.update(("\n%s %s" % (p, self._digest_of(self._local(p)))).encode())
        return h.hexdigest()

    def passed(self, unit, command):
        """True when the unit compiled alone with this command and nothing it read has
        changed since."""
        if not self.folder:
            return False
        try:
            with open(self._entry(unit, command)) as f:
                entry = json.load(f)
            return entry["stamp"] == self._stamp(command, entry["deps"])
        except (OSError, ValueError, KeyError, TypeError):
            return False

    def record(self, unit, command, deps):
        if not self.folder:
            return
        portable = [self._portable(p) for p in deps]
        path = self._entry(unit, command)
        try:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            tmp = "%s.%d.tmp" % (path, os.getpid())
            with open(tmp, "w") as f:
                json.dump({"stamp": self._stamp(command, portable), "deps": portable}, f)
            os.replace(tmp, path)
        except OSError:
            pass


def object_of(command, directory):
    """The object a compile command writes, as a normalised path."""
    words = shlex.split(command)
    for i, w in enumerate(words[:-1]):
        if w == "-o":
            return os.path.normpath(os.path.join(directory, words[i + 1]))
    return None


def ninja_deps(build):
    """{object path: (deps mtime in ns, [files its compile read])} from Ninja's dependency
    log, for the objects whose log entry is still theirs; empty without Ninja."""
    if not os.path.exists(os.path.join(build, ".ninja_deps")) or not shutil.which("ninja"):
        return {}
    r = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True)
    if r.returncode != 0:
        return {}
    found, current = {}, None
    head = re.compile(r"^(.*): #deps \d+, deps mtime (\d+) \((VALID|STALE)\)$")
    for line in r.stdout.splitlines():
        m = head.match(line)
        if m:
            current = None
            if m.group(3) == "VALID":
                current = []
                found[os.path.normpath(os.path.join(build, m.group(1)))] = (int(m.group(2)),
                                                                           current)
        elif line.startswith("    ") and current is not None:
            current.append(os.path.normpath(os.path.join(build, line.strip())))
    return found


def shown_by_build(build, entries, root):
    """The sources (paths from ROOT) that the build compiled alone and whose object is
    newer than every file that compile read: a source with a compile of its own, or the
    first of a unity batch (nothing comes before it in the batch). A compile with a
    precompiled header shows nothing."""
    deps = ninja_deps(build)
    if not deps:
        return set()
    mtimes = {}

    def mtime(path):
        if path not in mtimes:
            try:
                mtimes[path] = os.stat(path).st_mtime_ns
            except OSError:
                mtimes[path] = None
        return mtimes[path]

    shown = set()
    for e in entries:
        if "cmake_pch" in e["command"]:
            continue
        obj = object_of(e["command"], e["directory"])
        if obj not in deps:
            continue
        stamp, read = deps[obj]
        made = mtime(obj)
        if made is None or made > stamp or any(mtime(d) is None or mtime(d) > stamp
                                               for d in read):
            continue
        source = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if "/Unity/" in source:
            try:
                with open(source) as f:
                    first = next((l for l in f if l.startswith("#include")), None)
            except OSError:
                continue
            if not first:
                continue
            source = first.split('"')[1]
        rel = os.path.relpath(source, root)
        if not rel.startswith(("../", "build/")):
            shown.add(rel)
    return shown


COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"\s*$')


def first_include(root, path):
    """The header (a path from ROOT) that a source includes before anything else, or
    None when something else comes first: only blank lines and comments may."""
    try:
        with open(os.path.join(root, path), encoding="latin-1") as f:
            text = COMMENT.sub("", f.read(65536))
    except OSError:
        return None
    for line in text.splitlines():
        if not line.strip():
            continue
        m = QUOTED_INCLUDE.match(line)
        if not m:
            return None
        name = m.group(1)
        for cand in (os.path.join(os.path.dirname(path), name), name):
            cand = os.path.normpath(cand)
            if os.path.isfile(os.path.join(root, cand)):
                return cand
        return None
    return None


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
    headers, sources, jobs, root, prefixes = True, False, os.cpu_count() or 2, ROOT, []
    while args:
        a = args.pop(0)
        if a == "--sources":
            sources = True
        elif a == "--sources-only":
            headers, sources = False, True
        elif a == "--jobs":
            jobs = int(args.pop(0))
        elif a == "--root":
            root = os.path.abspath(args.pop(0))
        else:
            prefixes.append(a)
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)

    # The union keeps each macro's first definition, and no forced include.
    by_folder, by_source, union, defined, tool = {}, {}, [], set(), None
    for e in entries:
        t, fl = flags_of(e["command"])
        tool = tool or t
        for w in fl:
            if isinstance(w, tuple) and w[0] == "-include":
                continue
            if w not in union and not (isinstance(w, str) and w.startswith("-D") and
                                       w.split("=")[0] in defined):
                union.append(w)
                if isinstance(w, str) and w.startswith("-D"):
                    defined.add(w.split("=")[0])
        src = os.path.relpath(e["file"], root)
        if not src.startswith(("build/", "../")):
            by_folder.setdefault(os.path.dirname(src), fl)
            by_source.setdefault(src, fl)
    # Unity batches: the target's sources are named inside the generated files.
    for e in entries:
        if "/Unity/" in e["file"] and os.path.exists(e["file"]):
            _, fl = flags_of(e["command"])
            with open(e["file"]) as f:
                for line in f:
                    if line.startswith("#include"):
                        src = os.path.relpath(line.split('"')[1], root)
                        by_folder.setdefault(os.path.dirname(src), fl)
                        by_source.setdefault(src, fl)

    def without_forced(fl):
        return [w for w in fl if not (isinstance(w, tuple) and w[0] == "-include")]

    def folder_flags(path):
        if path.startswith(("tests/", "bench/", "fuzz/")):
            return union
        d = os.path.dirname(path)
        while True:
            if d in by_folder:
                return without_forced(by_folder[d])
            if not d:
                return union
            d = os.path.dirname(d)

    work = []
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root)
        rel_top = "" if rel_top == "." else rel_top + "/"
        if rel_top.startswith(SKIP):
            dirs[:] = []
            continue
        for name in sorted(files):
            path = rel_top + name
            if prefixes and not path.startswith(tuple(prefixes)):
                continue
            if (headers and name.endswith(".h")) or (sources and name.endswith(".cpp")):
                work.append(path)

    out_root = os.path.join(build, "header-check")
    os.makedirs(out_root, exist_ok=True)
    identity = compiler_identity(tool)
    cache = os.environ.get("QV_COMPILE_ALONE_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"),
        "quorvane", "compile-alone")
    verdicts = Verdicts(cache, root, build)
    by_build = shown_by_build(build, entries, root)

    def unit_command(path):
        """The unit compiled for a file, and the command that compiles it alone. A
        header's unit is written here, before its verdict reads it, and rewritten only when
        it differs."""
        fl = by_source.get(path) if path.endswith(".cpp") else None
        if fl is None:
            fl = folder_flags(path)
        obj = os.path.join(out_root, path + ".o")
        if path.endswith(".h"):
            unit = os.path.join(out_root, path + ".cpp")
            text = '#include "%s"\n' % path
            if not os.path.exists(unit) or open(unit).read() != text:
                os.makedirs(os.path.dirname(unit), exist_ok=True)
                with open(unit, "w") as f:
                    f.write(text)
        else:
            unit = os.path.join(root, path)
        # Warnings are the build's business: the check asks only whether the unit compiles.
        words = [w for f in fl for w in (f if isinstance(f, tuple) else (f,))
                 if not (isinstance(f, str) and f.startswith("-W"))]
        cmd = tool + words + ["-I" + root, "-w", "-fsyntax-only", unit, "-MD", "-MT", obj,
                              "-MF", obj + ".d"]
        return unit, obj, cmd, identity + "\n" + shlex.join(cmd)

    def forces_nothing(path):
        fl = by_source.get(path)
        return fl is not None and not any(isinstance(w, tuple) and w[0] == "-include"
                                          for w in fl)

    def compile_alone(path):
        unit, obj, cmd, command = unit_command(path)
        os.makedirs(os.path.dirname(obj), exist_ok=True)
        # Low priority: the check fills the cores that other work leaves idle.
        r = subprocess.run(cmd, capture_output=True, text=True, cwd=build,
                           preexec_fn=lambda: os.nice(10))
        if r.returncode == 0:
            deps = read_depfile(obj + ".d", build)
            if deps:
                verdicts.record(path, command, deps)
        try:
            os.remove(obj + ".d")
        except OSError:
            pass
        return path, r.returncode, r.stderr

    failed = check_rooms(root)
    passed, how = set(), {"build": 0, "verdict": 0, "source": 0, "compiled": 0}
    failures = []

    def settle(results):
        nonlocal failed
        for path, rc, err in results:
            how["compiled"] += 1
            if rc == 0:
                passed.add(path)
                continue
            failed += 1
            first = [l for l in err.splitlines() if "error" in l][:3]
            failures.append("%s does not compile alone:\n  %s" % (path, "\n  ".join(first)))

    # The sources first, so that a header a passed source includes first needs no unit.
    todo = []
    for path in (p for p in work if p.endswith(".cpp")):
        if path in by_build:
            how["build"] += 1
            passed.add(path)
        elif verdicts.passed(path, unit_command(path)[3]):
            how["verdict"] += 1
            passed.add(path)
        else:
            todo.append(path)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        settle(pool.map(compile_alone, todo))

    # Which headers the sources that passed, built or checked, include first.
    first_of = {}
    candidates = [p for p in by_source if p.endswith(".cpp")] if headers else []
    for src in candidates:
        if forces_nothing(src) and (src in passed or src in by_build or
                                    verdicts.passed(src, unit_command(src)[3])):
            h = first_include(root, src)
            if h:
                first_of.setdefault(h, src)
    todo = []
    for path in (p for p in work if p.endswith(".h")):
        if path in first_of:
            how["source"] += 1
            passed.add(path)
        elif verdicts.passed(path, unit_command(path)[3]):
            how["verdict"] += 1
            passed.add(path)
        else:
            todo.append(path)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        settle(pool.map(compile_alone, todo))

    for line in sorted(failures):
        print(line)
    print("%d of %d files compile alone (%d compiled, %d shown by the build, %d headers by "
          "the source that includes them first, %d unchanged since they did)" %
          (len(passed), len(work), how["compiled"], how["build"], how["source"],
           how["verdict"]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
