#!/usr/bin/env python3
"""Checks what the menus of the suite's programs promise, from the notes that scripted runs
save beside a window (QV_SAVE_WINDOW's "<png>.txt": "menubar", "menu" and "key" lines).

  menus.py TXT...      one note per program, named "<anything>-<Program>.png.txt"

Faults, each printed on a line of its own (exit status 1 when there is any):
- a shortcut a menu text shows (after its tab) that no command of the window is bound to,
  or that several commands are bound to (then the key does nothing);
- a menu of the bar without a letter (Alt+letter cannot open it), or two with one letter;
- two items of one menu with one letter (the letter then selects without choosing),
  unless the menu's texts give both that letter (SHARED below).
"""
import collections
import os
import re
import sys

# Letters that two items of one menu share in the menus' own texts: (program, menu path,
# letter).
SHARED = {
    ("QvSightR5", "&View", "w"),  # "&Wind Farm Markers", "&Wind Farm Labels"
    ("QvEchoR5", "&View", "c"),  # "&Custom zoom", "&Circles"
}
# Programs whose window has no menu: the conversion program is a wizard alone.
NO_MENUS = {"QvXformR5"}


# A key that types a character, without Ctrl, Alt or Meta: a view's own key (the 3D view's
# F and R), which its key handler takes while it has the focus, not a command of the window.
VIEW_KEY = re.compile(r"^(Shift\+)?.$")


def mnemonic(text):
    """The letter after a single "&", lower case; None without one."""
    m = re.search(r"&([^&])", text.replace("&&", ""))
    return m.group(1).lower() if m else None


def check(path):
    program = os.path.basename(path).split(".")[0].split("-")[-1]
    faults = []
    titles = []
    items = collections.defaultdict(list)
    keys = {}
    shown = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("menubar "):
                titles.append(line[len("menubar "):])
            elif line.startswith("menu "):
                parts = line[len("menu "):].split("\t")
                if len(parts) != 4:
                    faults.append("%s: unreadable note line %r" % (program, line))
                    continue
                menu, text, show, bound = parts
                items[menu].append(text)
                keys_bound = bound.split(",") if bound else []
                # Without a shortcut in its text an item shows the one it is bound to.
                if show or keys_bound:
                    shown.append((menu, text, show or keys_bound[0], keys_bound))
            elif line.startswith("key "):
                key, _, count = line[len("key "):].rpartition("\t")
                keys[key] = int(count)
    if not titles and program not in NO_MENUS:
        faults.append("%s: no menus listed" % program)
    letters = collections.Counter(mnemonic(t) for t in titles)
    for t in titles:
        if mnemonic(t) is None:
            faults.append("%s: the menu %r has no letter" % (program, t))
        elif letters[mnemonic(t)] > 1:
            faults.append("%s: the menus of the bar share the letter of %r" % (program, t))
    for menu, text, show, bound in shown:
        if VIEW_KEY.match(show):
            continue
        if show.startswith("?"):
            faults.append("%s: %s > %r shows a shortcut that is not a key: %s" % (program, menu, text, show[1:]))
        elif keys.get(show, 0) == 0:
            faults.append("%s: %s > %r shows %s, which no command is bound to" % (program, menu, text, show))
        elif keys[show] > 1:
            faults.append("%s: %s > %r shows %s, which %d commands are bound to" % (program, menu, text, show, keys[show]))
    for menu, texts in items.items():
        count = collections.Counter(mnemonic(t) for t in texts if mnemonic(t))
        for letter, n in count.items():
            if n > 1 and (program, menu, letter) not in SHARED:
                same = [t for t in texts if mnemonic(t) == letter]
                faults.append("%s: in %s the items %s share the letter %s" % (program, menu, same, letter))
    return faults


def main(paths):
    faults = [f for p in paths for f in check(p)]
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
