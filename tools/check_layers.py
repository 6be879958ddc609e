#!/usr/bin/env python3
"""Fails on an #include "..." that crosses layers in a way LAYERS.md does not allow.

Every source file (.h, .cpp) under the folders LAYERS.md names belongs to the layer whose folder
is the longest prefix of its path. A quoted include names a file of the repository, relative to
the root or to the including file; it may point into the file's own layer or into a layer its
row lists. Anything else is printed as FILE:LINE: LAYER -> LAYER (the include) and the check
exits 1. Usage: tools/check_layers.py [repository root]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table(path):
    """Answers {layer: (folders, allowed patterns)} from the table's rows."""
    layers = {}
    for line in path.read_text().splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if not line.startswith("|") or len(cells) != 3 or set(cells[0]) <= set("-: "):
            continue
        name, folders, allowed = (cell.replace("`", "") for cell in cells)
        if name == "layer":
            continue  # the header row
        layers[name] = (folders.split(), allowed.split())
    return layers


def owner(path, folders):
    """The layer of the longest folder that holds `path`, or None."""
    best = None
    for folder, layer in folders.items():
        if path == folder or path.startswith(folder.rstrip("/") + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, layer)
    return best and best[1]


def allows(patterns, layer):
    return any(layer == p or (p.endswith("*") and layer.startswith(p[:-1])) for p in patterns)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    layers = read_table(root / "LAYERS.md")
    folders = {folder: name for name, (owned, _) in layers.items() for folder in owned}
    faults = []
    for top in sorted({folder.split("/")[0] for folder in folders}):
        for source in sorted((root / top).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            relative = source.relative_to(root).as_posix()
            layer = owner(relative, folders)
            if layer is None:
                faults.append(f"{relative}: in no layer of LAYERS.md")
                continue
            for number, line in enumerate(source.read_text().splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                beside = (source.parent / target).resolve()
                if beside.exists() and beside.is_relative_to(root):
                    target = beside.relative_to(root).as_posix()
                elif not (root / target).exists():
                    faults.append(f"{relative}:{number}: includes {target}, which is not here")
                    continue
                to = owner(target, folders)
                if to != layer and not allows(layers[layer][1], to or ""):
                    faults.append(f"{relative}:{number}: {layer} -> {to} ({target})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) outside the layers of LAYERS.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
