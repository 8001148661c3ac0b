#!/usr/bin/env bash
# The README tells a newcomer the truth: every flag of its table is one the game takes, every picture it
# shows is in the tree, and every command in its screenshot, set-up and benchmark blocks names something that
# exists (a script in the tree, a target the build defines, a tool on this machine).
set -euo pipefail
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$game" --help >/dev/null
python3 - "$game" "$root" <<'PY'
import json, re, shutil, subprocess, sys
from pathlib import Path

game, root = sys.argv[1], Path(sys.argv[2])
readme = (root / "README.md").read_text()
help_text = subprocess.run([game, "--help"], capture_output=True, text=True, check=True).stdout
problems = []

def section(title):
    m = re.search(r"^## " + re.escape(title) + r"\n(.*?)(?=^## |\Z)", readme, re.S | re.M)
    if not m:
        problems.append(f"no section '## {title}'")
        return ""
    return m.group(1)

# Every flag in the flags table is accepted.
for row in section("Flags").splitlines():
    if not row.startswith("| `"):
        continue
    for cell in re.findall(r"`(--[a-z0-9-]+)", row.split("|")[1]):
        if not re.search(r"(^|[\s,])" + re.escape(cell) + r"\b", help_text, re.M):
            problems.append(f"flag {cell} is in the README but not in --help")

# Every command of the set-up and benchmark blocks exists.
targets = set()
for cmake in list(root.glob("**/CMakeLists.txt")):
    if "build" in cmake.relative_to(root).parts[:1]:
        continue
    targets |= set(re.findall(r"add_executable\(\s*([A-Za-z0-9_]+)", cmake.read_text()))
presets = {p["name"] for p in json.loads((root / "CMakePresets.json").read_text())["configurePresets"]}

def check_command(words, line):
    while words and re.match(r"^[A-Z_]+=", words[0]):
        words = words[1:]
    if not words:
        return
    cmd = words[0]
    if cmd in ("env", "sudo", "time", "xvfb-run"):
        check_command([w for w in words[1:] if not w.startswith("-")], line)
        if cmd != "xvfb-run" or shutil.which(cmd):
            return
    if cmd.startswith("build/"):
        parts = cmd.split("/")
        if len(parts) < 3 or parts[1] not in presets or parts[-1] not in targets:
            problems.append(f"'{cmd}' is not something the build makes ({line})")
    elif "/" in cmd:
        if not (root / cmd).exists():
            problems.append(f"'{cmd}' is not in the tree ({line})")
    elif not shutil.which(cmd):
        problems.append(f"'{cmd}' is not a command on this machine ({line})")

# Every picture it shows is in the tree.
for image in re.findall(r"!\[[^\]]*\]\(([^)]+)\)", readme):
    if not (root / image).is_file():
        problems.append(f"the picture '{image}' is not in the tree")

for title in ("Screenshots", "The two commands", "Benchmarks"):
    for block in re.findall(r"```(?:sh|bash)?\n(.*?)```", section(title), re.S):
        for line in block.splitlines():
            line = line.split("#", 1)[0].strip()
            for command in re.split(r"&&|\|\||\||;", line):
                check_command(command.split(), line)

for p in problems:
    print("README:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
