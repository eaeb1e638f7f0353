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


def block(path, outcome="ran", events=(), ident="1", heap=(1000, 1000)):
    return (["start\t%s\t%s" % (ident, path)] + list(events) +
            ["done\t%s\t%s\t%s\t5\t1\t1\t%d\t%d" % (ident, path, outcome, heap[0], heap[1])])


CASES = [
    # (what, record lines after the head, table, the fault's words or None when it passes)
    ("a clean walk", block("&File > &Save") + ["ended", "closed"], "", None),
    ("a command that threw", block("&File > &Save", "threw planted") + ["ended", "closed"], "",
     "Tool, &File > &Save (cancel): ended threw planted"),
    ("a dialog that never closed",
     block("&Edit > &Run Data", "stuck Run Data", ["dialog\tstuck\tRun Data"]) + ["ended", "closed"], "",
     "Tool, &Edit > &Run Data (cancel): the dialog 'Run Data' would not close"),
    ("a save that should not write",
     block("&Edit > &Run Data", events=["file\tchanged\tRadar/SMP01.QVD"]) + ["ended", "closed"], "",
     "Tool, &Edit > &Run Data (cancel): changed Radar/SMP01.QVD"),
    ("a save the table allows",
     block("&File > &Save", events=["file\tchanged\tRadar/SMP01.QVD"]) + ["ended", "closed"],
     "&File > &Save | both | writes | Radar/*.QVD | saves the run\n", None),
    ("a crash", ["start\t1\t&File > &Save", "crash\t1\t&File > &Save\tSIGSEGV"], "",
     "Tool, &File > &Save (cancel): crashed (SIGSEGV)"),
    ("a hang", ["start\t1\t&File > &Save", "hang\t1\t&File > &Save\tno event for 30 s"], "",
     "Tool, &File > &Save (cancel): hung: no event for 30 s"),
    ("a window left open", block("&File > &Save", events=["window\tRun Data"]) + ["ended", "closed"], "",
     "left the window 'Run Data' open"),
    ("a message naming no file",
     block("&File > &Save", events=["message\tOK\tTool\tCould not open the file"]) + ["ended", "closed"], "",
     "a message about a file names none"),
    ("a message naming its file",
     block("&File > &Save", events=["message\tOK\tTool\tCould not open Radar/SMP01.QVD"]) + ["ended", "closed"],
     "", None),
    ("memory kept", block("&File > &Save", heap=(0, 40 << 20)) + ["ended", "closed"], "",
     "40.0 MiB more memory"),
    ("a stale table line", block("&File > &Save") + ["ended", "closed"],
     "&File > &Gone | both | window | x | left\n", "which the program has no command for"),
    ("a known fault", block("&File > &Save", "threw planted") + ["ended", "closed"],
     "&File > &Save | cancel | FAULT | throws on an empty run\n", None),
    ("no clean end", block("&File > &Save"), "", "the walk did not end"),
]


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as d:
        for what, lines, table_text, expected in CASES:
            record, table = os.path.join(d, "record"), os.path.join(d, "table.txt")
            with open(record, "w") as f:
                f.write("\n".join(HEAD + lines) + "\n")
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
