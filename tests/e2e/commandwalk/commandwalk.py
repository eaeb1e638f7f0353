#!/usr/bin/env python3
"""Checks a command walk's record (QV_WALK_RECORD, platform/ui/scripted/commandwalk.h) against
the walk's table of what each command may do (tests/e2e/commandwalk/<Program>.txt).

  commandwalk.py check TABLE RECORD      faults one a line, exit status 1 when there is any
  commandwalk.py summary RECORD          commands walked, disabled, skipped; time
  commandwalk.py planted TABLE RECORD    the checker's own check: without the table's
                                         "writes" lines every command that wrote a file
                                         of the watched folder is named as a fault

A fault names the program, the command's menu path and the rule. The walk flags:
- a crash, a hang, a command that did not come back, a command that threw;
- a dialog that would not close, a question that kept coming back, a window that did not
  repaint;
- a file of the watched folder made, changed, rewritten or removed that the table does not
  let the command write;
- a window left open that the table does not let it leave;
- a message about a file that fails and names none (no file name, path or folder in it);
- more memory in use after the command than before by more than the table's bound
  (DEFAULT_HEAP_MIB unless it says; blocks mapped outside the arena count), or growing as
  the run is opened again;
- a line of the table for a command the program does not have;
- a command other than Exit that ends the program, unless an "ends" line allows it;
- an enabled command neither walked nor recorded as disabled or skipped;
- an error or warning message that no "message" line allows by its text;
- a file made, changed or removed while the walk opened its run again;
- open file descriptors growing with each of the last openings of the run again;
- a command longer than its "limit" (seconds; DEFAULT_LIMIT_S unless the table says);
- a "requires" line's write or message that did not happen.
Files outside the sample copy are recorded under their folder's label (HOME/..., SETTINGS/...,
DATA/..., TMP/..., CWD/...) and checked as those inside it.
A "FAULT" line of the table marks a command's flagged behaviour as a known fault: printed
as "known fault: ..." and not failing, until the walk no longer flags it (then the line is
to go: "fixed: ...").
"""
import fnmatch
import os
import re
import sys

DEFAULT_HEAP_MIB = 7
# Seconds a command may take unless its "limit" line says; the walk itself gives up at 600.
DEFAULT_LIMIT_S = 120
# Openings of the run again, one after another, that each leave more descriptors open: a leak.
DESCRIPTOR_STEPS = 3
AGAIN = " (again)"
KINDS = {"skip", "last", "then", "restore", "writes", "window", "message", "repeats", "heap",
         "fault", "ends", "limit", "requires", "state", "toggles"}
# The command that ends a program as its own last one.
EXIT = re.compile(r"^&File > E&xit$|^&File > Exit$")

# A message about a file that went wrong: it mentions a file or folder and a failure.
ABOUT_FILE = re.compile(r"\b(files?|folders?|director(y|ies)|path)\b", re.I)
FAILURE = re.compile(r"(cannot|can't|could not|couldn't|unable|not found|does not exist|"
                     r"doesn't exist|failed|failure|error|invalid|missing|no such|not a valid|"
                     r"damaged|corrupt|not be (read|opened|written|saved))", re.I)
# A failure to open, read or write that is about a file whatever its words.
FILE_FAILURE = re.compile(r"(cannot|can't|could not|couldn't|unable to|failed to|error) "
                          r"(open|read|write|save|create|find|load)", re.I)
# A file's name (with an extension) or a path.
# (An extension starts with a letter or "$": "5.2" is a number, not a file.)
NAMES_FILE = re.compile(r"([\w$~-]\.[A-Za-z$][A-Za-z0-9$]{0,3}\b|[/\\][\w.$ -]+)")


class Table:
    def __init__(self, path, common=True):
        self.lines = []
        self.faults = []
        # The lines every program shares (All.txt beside the program's own table).
        shared = os.path.join(os.path.dirname(os.path.abspath(__file__)), "All.txt")
        if common and os.path.isfile(shared) and os.path.abspath(path) != shared:
            self.read(shared, shared=True)
        self.read(path)

    def read(self, path, shared=False):
        with open(path, encoding="latin-1") as f:
            for n, raw in enumerate(f, 1):
                line = raw.strip()
                if not line or line.startswith("#"):
                    continue
                fields = [x.strip() for x in line.split(" | ")]
                if len(fields) < 3:
                    self.faults.append("%s:%d: not '<menu path> | <rule> | <kind> | ...'" % (path, n))
                    continue
                while len(fields) < 5:
                    fields.append("")
                cmd, rule, kind, value, reason = fields[:5]
                # "<rule>@<state>": the line holds in that state only.
                rule, _, state = rule.lower().partition("@")
                kind = kind.lower()
                if kind == "fault:":
                    kind = "fault"
                if rule not in ("cancel", "accept", "both") or kind not in KINDS:
                    self.faults.append("%s:%d: unknown rule or kind in %r" % (path, n, line))
                    continue
                if kind not in ("skip", "last", "restore", "then", "fault") and not reason:
                    self.faults.append("%s:%d: no reason given: %r" % (path, n, line))
                self.lines.append(dict(path=cmd, rule=rule, kind=kind, value=value, reason=reason, n=n,
                                       shared=shared, state=state.strip()))

    def in_state(self, state):
        """Only the lines that hold in the state walked (those of every state and its own);
        a command's "requires" lines of the state replace its lines of every state."""
        state = state.lower()
        self.lines = [l for l in self.lines if l["state"] in ("", state)]
        stated = {l["path"] for l in self.lines if l["kind"] == "requires" and l["state"]}
        self.lines = [l for l in self.lines
                      if not (l["kind"] == "requires" and not l["state"] and l["path"] in stated)]

    def get(self, cmd, rule, kind):
        return [l for l in self.lines
                if l["kind"] == kind and l["rule"] in (rule, "both") and l["path"] in (cmd, "*")]


def read_record(path):
    with open(path, encoding="latin-1") as f:
        return [line.rstrip("\n").split("\t") for line in f]


class Block:
    def __init__(self, ident, path):
        self.id = ident
        self.path = path
        self.events = []
        self.done = None


def parse(record):
    head = None
    commands = []
    blocks = []
    restores = []
    others = []
    current = None
    for f in record:
        kind = f[0]
        if kind == "walk":
            head = f
        elif kind == "command":
            commands.append(f[2])
        elif kind == "start":
            current = Block(f[1], f[2])
            blocks.append(current)
        elif kind == "restore":
            current = Block("0", "(restore)")
            restores.append(current)
        elif kind in ("done", "restored"):
            if current:
                current.done = f
            current = None
        elif current is not None:
            current.events.append(f)
        else:
            others.append(f)
    return head, commands, blocks, restores, others


def allowed_file(table, cmd, rule, path):
    for l in table.get(cmd, rule, "writes"):
        for pattern in l["value"].split():
            if fnmatch.fnmatchcase(path, pattern) or fnmatch.fnmatchcase(path.rstrip("/"), pattern):
                return True
    return False


def matches(table, cmd, rule, kind, text):
    return any(re.search(l["value"], text) for l in table.get(cmd, rule, kind))


def message_names_no_file(text):
    if not (ABOUT_FILE.search(text) and FAILURE.search(text)) and not FILE_FAILURE.search(text):
        return False
    return not NAMES_FILE.search(text.replace("\\n", " "))


def check(table_path, record_path):
    table = Table(table_path)
    faults = list(table.faults)
    record = read_record(record_path)
    head, commands, blocks, restores, others = parse(record)
    if not head:
        return ["%s: no walk in the record" % record_path]
    program, rule = head[1], head[2]
    state = head[4] if len(head) > 4 else ""
    table.in_state(state)
    where = lambda b: "%s, %s (%s)" % (program, b.path, label)
    # The rule, and the state the commands were walked in, as each fault names them.
    label = rule + (", in the state " + state if state else "")
    fault_lines = [l for l in table.lines if l["kind"] == "fault" and l["rule"] in (rule, "both")]
    flagged = {}

    def flag(block, what):
        flagged.setdefault(block.path, []).append(what)

    listed = set(commands) | {f[2] for f in others if f[0] in ("skipped", "disabled", "gone")}
    for l in table.lines:
        if l["path"] not in ("*", "(restore)") and not l["path"].startswith("(state ") and \
                l["path"] not in listed and not l["shared"] and \
                l["rule"] in (rule, "both"):
            faults.append("%s: the table names %r (line %d), which the program has no command for"
                          % (program, l["path"], l["n"]))
    for f in record:
        if f[0] == "crash":
            faults.append("%s, %s (%s): crashed (%s)" % (program, f[2], label, f[3] if len(f) > 3 else ""))
        elif f[0] == "hang":
            faults.append("%s, %s (%s): hung: %s" % (program, f[2], label, f[3] if len(f) > 3 else ""))
    for b in blocks + restores:
        if b.done is None:
            if not any(f[0] in ("crash", "hang") for f in record):
                faults.append("%s: never came back" % where(b))
            continue
        outcome = b.done[3] if b.done[0] == "done" else b.done[1]
        files = {}
        # A command run again to switch back what it switched on keeps its table lines.
        key = b.path[:-len(AGAIN)] if b.path.endswith(AGAIN) else b.path
        if outcome not in ("ran", "ended-program"):
            flag(b, "ended %s" % outcome)
        if outcome == "ended-program" and not EXIT.match(key) and not table.get(key, rule, "ends"):
            flag(b, "ended the program, which no \"ends\" line allows")
        limit = DEFAULT_LIMIT_S
        for l in table.get(key, rule, "limit"):
            limit = float(l["value"])
        ms = int(b.done[4]) if b.done[0] == "done" and len(b.done) > 4 else \
            int(b.done[2]) if len(b.done) > 2 else 0
        if ms > limit * 1000:
            flag(b, "took %.1f s, over its limit of %g s" % (ms / 1000.0, limit))
        restoring = b.path == "(restore)"
        for e in b.events:
            if e[0] == "dialog" and e[1] == "stuck":
                flag(b, "the dialog %r would not close" % e[2])
            elif e[0] == "repeated" and not matches(table, key, rule, "repeats", e[1]):
                flag(b, "the question kept coming back: %r" % e[1])
            elif e[0] == "file" and not allowed_file(table, key, rule, e[2]):
                files.setdefault(e[1] + (" while the run was opened again" if restoring else ""),
                                 []).append(e[2])
            elif e[0] == "window" and not matches(table, key, rule, "window", e[1]):
                flag(b, "left the window %r open" % e[1])
            elif e[0] == "message" and not matches(table, key, rule, "message", e[3]):
                icon = e[4] if len(e) > 4 else ""
                if message_names_no_file(e[3]):
                    flag(b, "a message about a file names none: %r" % e[3])
                elif icon in ("error", "warning"):
                    flag(b, "an %s message no \"message\" line allows: %r" % (icon, e[3]))
            elif e[0] == "then":
                flag(b, "its ending step %r: %s" % (e[2], e[1]))
            elif e[0] == "restore-failed":
                flag(b, "the document could not be opened again: %s" % e[1])
            elif e[0] == "state-failed":
                flag(b, "the state %r was not reached: %s" % (state, e[1]))
        if files:
            flag(b, "; ".join("%s %s" % (how.split(" while ")[0], ", ".join(paths)) +
                              (" while the run was opened again" if " while " in how else "")
                              for how, paths in sorted(files.items())))
        # What the command must do, as the program's description gives it.
        if not restoring:
            for l in table.get(key, rule, "requires"):
                what, _, pattern = l["value"].partition(" ")
                if what == "writes":
                    done = any(e[0] == "file" and any(fnmatch.fnmatchcase(e[2], p) for p in pattern.split())
                               for e in b.events)
                elif what == "message":
                    done = any(e[0] == "message" and re.search(pattern, e[3]) for e in b.events)
                else:
                    faults.append("%s: the table's line %d requires %r, neither writes nor message"
                                  % (program, l["n"], l["value"]))
                    continue
                if not done and not b.path.endswith(AGAIN):
                    flag(b, "did not do what line %d requires: %s" % (l["n"], l["value"]))
        if b.done[0] == "done" and len(b.done) >= 9:
            bound = DEFAULT_HEAP_MIB
            for l in table.get(b.path, rule, "heap"):
                bound = float(l["value"])
            grown = (int(b.done[8]) - int(b.done[7])) / 1048576.0
            if grown > bound:
                flag(b, "%.1f MiB more memory in use afterwards" % grown)
    # Every command the program listed was walked, or recorded as disabled or skipped.
    # A command run while another worked (a calculation's Stop) is walked too.
    walked = {b.path for b in blocks} | {e[2] for b in blocks + restores for e in b.events
                                         if e[0] == "during" and len(e) > 2}
    accounted = {f[2] for f in others if f[0] in ("skipped", "disabled", "gone")}
    # (A walk a command ended, allowed or flagged, walks nothing after it.)
    ended_early = any(f[0] in ("crash", "hang") for f in record) or \
        any(b.done and b.done[0] == "done" and b.done[3] == "ended-program" for b in blocks)
    for cmd in commands:
        if cmd not in walked and cmd not in accounted and not ended_early:
            faults.append("%s, %s (%s): neither walked nor recorded as disabled or skipped"
                          % (program, cmd, label))
    for l in table.lines:
        if l["kind"] == "requires" and l["rule"] in (rule, "both") and l["path"] in listed and \
                l["path"] not in walked:
            faults.append("%s, %s (%s): not walked, so what line %d requires was never tried"
                          % (program, l["path"], label, l["n"]))
    # The run opened again and again keeps no more descriptors open each time: a command
    # may open some once (a file dialog's watcher, a calculation's results shown), but each
    # of the last openings leaving more than the one before is a leak.
    fds = [int(b.done[4]) for b in restores if b.done and len(b.done) > 4]
    steps = list(zip(fds, fds[1:]))[-DESCRIPTOR_STEPS:]
    if len(steps) == DESCRIPTOR_STEPS and all(b > a for a, b in steps):
        faults.append("%s (%s): %d more open file descriptors over the last %d openings of the "
                      "run again" % (program, label, steps[-1][1] - steps[0][0], len(steps) + 1))
    # The run opened again and again holds no more memory each time.
    heaps = [int(b.done[3]) for b in restores if b.done and len(b.done) > 3]
    if len(heaps) > 1:
        bound = DEFAULT_HEAP_MIB
        for l in table.get("*", rule, "heap"):
            bound = float(l["value"])
        grown = (heaps[-1] - heaps[0]) / 1048576.0
        if grown > bound:
            faults.append("%s (%s): %.1f MiB more memory in use after %d openings of the run again"
                          % (program, label, grown, len(heaps)))
    for f in others:
        if f[0] == "restore-failed":
            faults.append("%s (%s): the document could not be opened again: %s" % (program, label, f[1]))
    ends = [f for f in record if f[0] == "ended"] or \
        [b for b in blocks if b.done and b.done[3] == "ended-program"]
    if not ends and not any(f[0] in ("crash", "hang") for f in record):
        faults.append("%s (%s): the walk did not end" % (program, label))
    if not any(f[0] == "closed" for f in record) and not any(f[0] in ("crash", "hang") for f in record):
        faults.append("%s (%s): the program did not end cleanly" % (program, label))
    for path, whats in flagged.items():
        base = path[:-len(AGAIN)] if path.endswith(AGAIN) else path
        known = [l for l in fault_lines if l["path"] == base]
        for what in whats:
            line = "%s, %s (%s): %s" % (program, path, label, what)
            if known:
                print("known fault: " + line)
            else:
                faults.append(line)
    for l in fault_lines:
        if l["path"] not in flagged and l["path"] + AGAIN not in flagged and l["path"] in listed:
            print("fixed: %s, %s (%s): the walk no longer flags %r; the FAULT line can go"
                  % (program, l["path"], label, l["value"]))
    return faults


def summary(record_path):
    head, commands, blocks, restores, others = parse(read_record(record_path))
    skipped = sum(1 for f in others if f[0] == "skipped")
    ms = sum(int(b.done[4]) for b in blocks if b.done and b.done[0] == "done")
    ms += sum(int(b.done[2]) for b in restores if b.done)
    walked = {b.path for b in blocks if not b.path.endswith(AGAIN) and not b.path.startswith("(state ")} | \
        {e[2] for b in blocks + restores for e in b.events if e[0] == "during" and len(e) > 2}
    # (A command disabled at its turn that ran while a calculation worked counts as walked.)
    disabled = sum(1 for f in others if f[0] == "disabled" and f[2] not in walked)
    walked = len(walked)
    label = head[2] + (", in the state " + head[4] if len(head) > 4 else "")
    return "%s (%s): %d commands, %d walked, %d disabled, %d skipped, %d restores, %.1f s in commands" % (
        head[1], label, len(commands), walked, disabled, skipped, len(restores), ms / 1000.0)


def planted(table_path, record_path):
    """Faults of the checker itself: a command that wrote a file and is not named once the
    table no longer lets it write."""
    import tempfile
    head, commands, blocks, restores, others = parse(read_record(record_path))
    # Files the lines every program shares let it write stay allowed.
    shared_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "All.txt")
    shared = Table(shared_path, common=False) if os.path.isfile(shared_path) else None
    rule = head[2]

    def unshared(b, path):
        key = b.path[:-len(AGAIN)] if b.path.endswith(AGAIN) else b.path
        return shared is None or not allowed_file(shared, key, rule, path)
    wrote = {b.path for b in blocks if any(e[0] == "file" and unshared(b, e[2]) for e in b.events)}
    with open(table_path, encoding="latin-1") as f:
        kept = [l for l in f if " | writes | " not in l]
    with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="latin-1", delete=False) as t:
        t.writelines(kept)
    try:
        with open(os.devnull, "w") as quiet:
            saved, sys.stdout = sys.stdout, quiet
            try:
                faults = check(t.name, record_path)
            finally:
                sys.stdout = saved
    finally:
        os.unlink(t.name)
    missed = [p for p in sorted(wrote)
              if not any(f.startswith("%s, %s (" % (head[1], p)) and ("made " in f or "changed " in f or
                                                                     "rewritten " in f or "removed " in f)
                         for f in faults)]
    return ["%s: the checker did not flag the unexpected files of %s" % (head[1], p) for p in missed], len(wrote)


def main(argv):
    if len(argv) == 4 and argv[1] == "planted":
        missed, count = planted(argv[2], argv[3])
        for m in missed:
            print(m)
        if not missed:
            print("without its table's writes the checker names all %d commands that wrote files" % count)
        return 1 if missed else 0
    if len(argv) == 4 and argv[1] == "check":
        faults = check(argv[2], argv[3])
        for f in faults:
            print(f)
        return 1 if faults else 0
    if len(argv) == 3 and argv[1] == "summary":
        print(summary(argv[2]))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
