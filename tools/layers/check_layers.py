#!/usr/bin/env python3
"""Fails when an include points up the folder order that game/README.md gives.

The order is the numbered list under "## Include order" in game/README.md, lowest first: a file
may include files of its own folder and of any folder listed before it. An entry is a folder
(with its subfolders, unless they are listed themselves) or a single file. Every folder that holds
code must be listed (a new folder is placed in the order before it is used). Each include that
points up is reported as FILE:LINE, and the exit status is 1.

    check_layers.py [ROOT]     ROOT: the repository (default: two folders above this script)
"""
import pathlib
import re
import sys

ORDER_HEADING = "## Include order"
ORDER_ITEM = re.compile(r"^\s*\d+\.\s+`([^`]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = ("engine", "game")
SUFFIXES = (".h", ".cpp")


def read_order(readme: pathlib.Path) -> list[str]:
    order, inside = [], False
    for line in readme.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            inside = line.strip() == ORDER_HEADING
            continue
        match = ORDER_ITEM.match(line) if inside else None
        if match:
            order.append(match.group(1).strip("/"))
    return order


def folder_of(path: str, order: list[str]) -> str | None:
    """The longest entry that holds `path` (a repository-relative file path): a listed folder
    holds its files and subfolders, a listed file only itself."""
    best = None
    for entry in order:
        if (path == entry or path.startswith(entry + "/")) and (best is None or len(entry) > len(best)):
            best = entry
    return best


def check(root: pathlib.Path) -> list[str]:
    readme = root / "game" / "README.md"
    if not readme.is_file():
        return [f"{readme}: missing (it holds the include order)"]
    order = read_order(readme)
    if not order:
        return [f"{readme}: no numbered folder list under \"{ORDER_HEADING}\""]
    rank = {folder: i for i, folder in enumerate(order)}
    problems = []
    for top in SOURCES:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in SUFFIXES or not file.is_file():
                continue
            rel = file.relative_to(root).as_posix()
            own = folder_of(rel, order)
            if own is None:
                problems.append(f"{rel}:1: its folder is not in the include order of game/README.md")
                continue
            for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if not target.startswith(tuple(s + "/" for s in SOURCES)):
                    continue  # a library or a file beside it
                theirs = folder_of(target, order)
                if theirs is None:
                    problems.append(f"{rel}:{number}: includes {target}, whose folder is not in the include order")
                elif rank[theirs] > rank[own]:
                    problems.append(f"{rel}:{number}: includes {target} ({theirs}/), which stands above {own}/")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the order in game/README.md")
        return 1
    print("every include follows the order in game/README.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
