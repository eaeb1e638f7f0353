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
fuzz helpers, and files of a folder no target compiles, get those of every target. The
units are compiled without optimisation into BUILD_DIR/header-check, through ccache when
it is installed. A unit that compiled leaves a verdict in the user's cache
($QV_COMPILE_ALONE_CACHE, by default ~/.cache/quorvane/compile-alone): the digest of its
command and of every file the compiler read for it, paths of the tree and the build folder
taken from there, so that the next run, in this tree or a fresh clone, compiles only the
units whose command or files changed, and costs seconds. Prints each failure with the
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
    launcher = []
    if shutil.which("ccache"):
        launcher = ["/usr/bin/env", "CCACHE_BASEDIR=" + root,
                    "CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime",
                    "ccache"]
    identity = compiler_identity(tool)
    cache = os.environ.get("QV_COMPILE_ALONE_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"),
        "quorvane", "compile-alone")
    verdicts = Verdicts(cache, root, build)

    def check(path):
        fl = by_source.get(path) if path.endswith(".cpp") else None
        if fl is None:
            fl = folder_flags(path)
        obj = os.path.join(out_root, path + ".o")
        depfile = obj + ".d"
        os.makedirs(os.path.dirname(obj), exist_ok=True)
        if path.endswith(".h"):
            unit = os.path.join(out_root, path + ".cpp")
            text = '#include "%s"\n' % path
            # Rewritten only when it differs, so that ccache sees the same unit.
            if not os.path.exists(unit) or open(unit).read() != text:
                with open(unit, "w") as f:
                    f.write(text)
        else:
            unit = os.path.join(root, path)
        words = [w for f in fl for w in (f if isinstance(f, tuple) else (f,))]
        cmd = tool + words + ["-I" + root, "-O0", "-c", unit, "-o", obj, "-MD", "-MF", depfile]
        command = identity + "\n" + shlex.join(cmd)
        if verdicts.passed(path, command):
            return path, 0, "", False
        r = subprocess.run(launcher + cmd, capture_output=True, text=True, cwd=build)
        # Only the verdict is kept: the objects would fill the build tree, and ccache
        # holds them.
        if os.path.exists(obj):
            os.remove(obj)
        if r.returncode == 0:
            deps = read_depfile(depfile, build)
            if deps:
                verdicts.record(path, command, deps)
        return path, r.returncode, r.stderr, True

    failed = check_rooms(root)
    alone, compiled = 0, 0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, rc, err, ran in pool.map(check, work):
            compiled += ran
            if rc == 0:
                alone += 1
                continue
            failed += 1
            first = [l for l in err.splitlines() if "error" in l][:3]
            print("%s does not compile alone:\n  %s" % (path, "\n  ".join(first)))
    print("%d of %d files compile alone (%d compiled, the others unchanged since they did)" %
          (alone, len(work), compiled))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
