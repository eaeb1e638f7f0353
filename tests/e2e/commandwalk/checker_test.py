#!/usr/bin/env python3
"""The walk's checker on records of planted faults: each is failed with the program, the
command's menu path and the rule; what the table allows passes.
  checker_test.py"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import commandwalk  # noqa: E402

HEAD = ["walk\tTool\tcancel\t2", "command\t57603\t&File > &Save", "command\t32772\t&Edit > &Run Data"]


def block(path, outcome="ran", events=(), ident="1", heap=(1000, 1000), ms=5):
    return (["start\t%s\t%s" % (ident, path)] + list(events) +
            ["done\t%s\t%s\t%s\t%d\t1\t1\t%d\t%d" % (ident, path, outcome, ms, heap[0], heap[1])])


def restore(events=(), heap=1000, fds=20):
    return ["restore\tSample"] + list(events) + ["restored\tran\t5\t%d\t%d" % (heap, fds)]


STATE_HEAD = "walk\tTool\tcancel\t2\tcalculated"
# The end of a walk that ran Save only: Run Data was disabled in its turn.
END = ["disabled\t32772\t&Edit > &Run Data", "ended", "closed"]


CASES = [
    # (what, record lines after the head, table, the fault's words or None when it passes)
    ("a clean walk", block("&File > &Save") + END, "", None),
    ("a command that threw", block("&File > &Save", "threw planted") + END, "",
     "Tool, &File > &Save (cancel): ended threw planted"),
    ("a dialog that never closed",
     block("&Edit > &Run Data", "stuck Run Data", ["dialog\tstuck\tRun Data"]) +
     block("&File > &Save", ident="2") + ["ended", "closed"], "",
     "Tool, &Edit > &Run Data (cancel): the dialog 'Run Data' would not close"),
    ("a save that should not write",
     block("&Edit > &Run Data", events=["file\tchanged\tRadar/SMP01.QVD"]) +
     block("&File > &Save", ident="2") + ["ended", "closed"], "",
     "Tool, &Edit > &Run Data (cancel): changed Radar/SMP01.QVD"),
    ("a save the table allows",
     block("&File > &Save", events=["file\tchanged\tRadar/SMP01.QVD"]) + END,
     "&File > &Save | both | writes | Radar/*.QVD | saves the run\n", None),
    ("a crash", ["start\t1\t&File > &Save", "crash\t1\t&File > &Save\tSIGSEGV"], "",
     "Tool, &File > &Save (cancel): crashed (SIGSEGV)"),
    ("a hang", ["start\t1\t&File > &Save", "hang\t1\t&File > &Save\tno event for 30 s"], "",
     "Tool, &File > &Save (cancel): hung: no event for 30 s"),
    ("a window left open", block("&File > &Save", events=["window\tRun Data"]) + END, "",
     "left the window 'Run Data' open"),
    ("a message naming no file",
     block("&File > &Save", events=["message\tOK\tTool\tCould not open the file\twarning"]) + END, "",
     "a message about a file names none"),
    ("a message naming its file",
     block("&File > &Save", events=["message\tOK\tTool\tCould not open Radar/SMP01.QVD\tnone"]) + END,
     "", None),
    ("memory kept", block("&File > &Save", heap=(0, 40 << 20)) + END, "",
     "40.0 MiB more memory"),
    ("an 8 MiB block kept", block("&File > &Save", heap=(1 << 20, 9 << 20)) + END, "",
     "8.0 MiB more memory"),
    ("a stale table line", block("&File > &Save") + END,
     "&File > &Gone | both | window | x | left\n", "which the program has no command for"),
    ("a known fault", block("&File > &Save", "threw planted") + END,
     "&File > &Save | cancel | FAULT | throws on an empty run\n", None),
    ("no clean end", block("&File > &Save"), "", "the walk did not end"),
    ("a command that ends the program", block("&File > &Save", "ended-program"), "",
     "Tool, &File > &Save (cancel): ended the program"),
    ("an end the table allows", block("&File > &Save", "ended-program") + ["closed"],
     "&File > &Save | both | ends | - | the wizard ends with its last page\n", None),
    ("an enabled command the walk skipped", block("&File > &Save") + ["ended", "closed"], "",
     "Tool, &Edit > &Run Data (cancel): neither walked nor recorded as disabled or skipped"),
    ("an error message naming no file",
     block("&File > &Save", events=["message\tOK\tTool\tThe calculation failed: division by zero\terror"]) + END,
     "", "Tool, &File > &Save (cancel): an error message"),
    ("an error message the table allows",
     block("&File > &Save", events=["message\tOK\tTool\tThe calculation failed: no turbines\terror"]) + END,
     "&File > &Save | both | message | ^The calculation failed: no turbines$ | a run without turbines\n", None),
    ("a number is no file name",
     block("&File > &Save", events=["message\tOK\tTool\tThe file could not be read at version 5.2\tnone"]) + END,
     "", "a message about a file names none"),
    ("a write into HOME", block("&File > &Save", events=["file\tmade\tHOME/Sample.pdf"]) + END, "",
     "Tool, &File > &Save (cancel): made HOME/Sample.pdf"),
    ("a file removed while restoring",
     block("&File > &Save") + restore(["file\tremoved\tRadar/SMP01.QVD"]) + END, "",
     "Tool, (restore) (cancel): removed Radar/SMP01.QVD while the run was opened again"),
    ("descriptors left open by each opening",
     block("&File > &Save") + restore(fds=15) + restore(fds=20) + restore(fds=21) +
     restore(fds=22) + restore(fds=23) + restore(fds=24) + END, "",
     "3 more open file descriptors over the last 4 openings"),
    ("descriptors a command opens once", block("&File > &Save") + restore(fds=22) + restore(fds=22) +
     restore(fds=29) + restore(fds=29) + restore(fds=29) + END, "", None),
    ("descriptors the first openings make once",
     block("&File > &Save") + restore(fds=15) + restore(fds=25) + restore(fds=25) +
     restore(fds=25) + END, "", None),
    ("a command over its limit", block("&File > &Save", ms=200000) + END, "",
     "Tool, &File > &Save (cancel): took 200.0 s, over its limit of 120 s"),
    ("a limit the table widens", block("&File > &Save", ms=200000) + END,
     "&File > &Save | both | limit | 300 | the sample's whole calculation\n", None),
    ("a required write that does not happen", block("&File > &Save") + END,
     "&File > &Save | both | requires | writes Radar/*.QVD | Save writes the run\n",
     "Tool, &File > &Save (cancel): did not do what line 1 requires: writes Radar/*.QVD"),
    ("a required write that happens",
     block("&File > &Save", events=["file\tchanged\tRadar/SMP01.QVD"]) + END,
     "&File > &Save | both | requires | writes Radar/*.QVD | Save writes the run\n"
     "&File > &Save | both | writes | Radar/*.QVD | saves the run\n", None),
    # Walked in a state (the head names it): its steps are a command of their own.
    ("a state not reached",
     [STATE_HEAD] + block("(state calculated)", events=["state-failed\t32774 is disabled"], ident="0") +
     block("&File > &Save") + END, "",
     "Tool, (state calculated) (cancel, in the state calculated): the state 'calculated' was not "
     "reached: 32774 is disabled"),
    ("a line of another state",
     [STATE_HEAD] + block("&File > &Save", events=["file\tchanged\tRadar/SMP01.QVD"]) + END,
     "&File > &Save | both@other | writes | Radar/*.QVD | saves the run\n",
     "Tool, &File > &Save (cancel, in the state calculated): changed Radar/SMP01.QVD"),
    ("a line of the state walked",
     [STATE_HEAD] + block("&File > &Save", events=["file\tchanged\tRadar/SMP01.QVD"]) + END,
     "&File > &Save | both@calculated | writes | Radar/*.QVD | saves the run\n", None),
    # A tool running beside: what a command must do there replaces what it must do elsewhere.
    ("a refusal the state requires instead of a write",
     [STATE_HEAD] + block("&File > &Save", events=["message\tOK\tQuorvane\tClose down Tool\tnone"]) + END,
     "&File > &Save | both | requires | writes Radar/*.QVD | Save writes the run\n"
     "&File > &Save | both@calculated | requires | message ^Close down | refused while a tool runs\n", None),
    ("a refusal the state requires that does not happen",
     [STATE_HEAD] + block("&File > &Save", events=["file\tchanged\tRadar/SMP01.QVD"]) + END,
     "&File > &Save | both | requires | writes Radar/*.QVD | Save writes the run\n"
     "&File > &Save | both | writes | Radar/*.QVD | saves the run\n"
     "&File > &Save | both@calculated | requires | message ^Close down | refused while a tool runs\n",
     "Tool, &File > &Save (cancel, in the state calculated): did not do what line 3 requires: "
     "message ^Close down"),
]


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as d:
        for what, lines, table_text, expected in CASES:
            record, table = os.path.join(d, "record"), os.path.join(d, "table.txt")
            head = HEAD
            if lines and lines[0].startswith("walk\t"):
                head, lines = [lines[0]] + HEAD[1:], lines[1:]
            with open(record, "w") as f:
                f.write("\n".join(head + lines) + "\n")
            with open(table, "w") as f:
                f.write(table_text)
            with open(os.devnull, "w") as quiet:
                saved, sys.stdout = sys.stdout, quiet
                try:
                    faults = commandwalk.check(table, record)
                finally:
                    sys.stdout = saved
            ok = not faults if expected is None else any(expected in f for f in faults)
            if not ok:
                failures += 1
                print("FAIL %s: %s" % (what, faults or "no fault"))
    print("checker: %d cases, %d failed" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
