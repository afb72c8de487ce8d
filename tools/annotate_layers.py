#!/usr/bin/env python3
"""Writes, after each pair of tests/game_layers_baseline.txt, what the includer
calls or reads through the included services header, and lists pairs whose
include is used for nothing (those includes should go).

    python3 tools/annotate_layers.py [repo-root]
"""
import re
import sys
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
game = root / "Src" / "Game"
baseline = root / "tests" / "game_layers_baseline.txt"

_declared = {}


def declared(header):
    """Names a services header declares: functions, globals, records, constants."""
    if header not in _declared:
        text = re.sub(r"//.*", "", (game / header).read_text())
        ids = set(re.findall(r"\b([A-Za-z_]\w*)\s*\(", text))
        ids |= set(re.findall(r"extern\s+[^;]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*;", text))
        ids |= set(re.findall(r"^\s*(?:struct|enum(?:\s+class)?)\s+([A-Za-z_]\w*)\s*[:{]", text, re.M))
        ids |= set(re.findall(r"^\s*(?:inline\s+)?constexpr\s+[^=]*?\b([A-Za-z_]\w*)\s*=", text, re.M))
        _declared[header] = ids
    return _declared[header]


def used(includer, header):
    text = re.sub(r"//.*", "", (game / includer).read_text())
    text = re.sub(r"#\s*include.*", "", text)
    names = sorted(n for n in declared(header) if re.search(r"\b" + re.escape(n) + r"\b", text))
    # Prefix_Verb names say most; plain type names only when nothing else is used.
    named = [n for n in names if re.match(r"^[A-Za-z][A-Za-z0-9]*_\w+$", n) and not n.endswith("_t")]
    return named or [n for n in names if n not in ("float", "int", "Get")]


def main():
    out, unused = [], []
    for line in baseline.read_text().splitlines():
        pair = line.split("#", 1)[0].split()
        if len(pair) != 2:
            out.append(line)
            continue
        names = used(*pair)
        if not names:
            unused.append(" ".join(pair))
        note = ", ".join(names[:4]) + (f" and {len(names) - 4} more" if len(names) > 4 else "")
        out.append(f"{' '.join(pair):<62} # {note}".rstrip())
    baseline.write_text("\n".join(out) + "\n")
    for pair in unused:
        print("used for nothing:", pair)
    return 1 if unused else 0


if __name__ == "__main__":
    sys.exit(main())
