#!/usr/bin/env python3
"""Runs clang-tidy (.clang-tidy) over the program's own sources, src/ and app/, in parallel.

Usage: tools/run-clang-tidy.py BUILD_DIR [JOBS]

Takes the sources from BUILD_DIR/compile_commands.json. A source passes once and is checked again
only when its object file is newer than its pass (the build remakes the object whenever the
source or a header it includes changes) or .clang-tidy changed: a second run after a small change
checks only what the change touched. Exits non-zero when any source has a finding.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECKED = ("src/", "app/")


def sources(build_dir):
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as commands:
        for entry in json.load(commands):
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            relative = os.path.relpath(source, ROOT)
            if relative.startswith(CHECKED):
                built = object_file(entry)
                yield relative, os.path.join(entry["directory"], built) if built else None


def object_file(entry):
    if "output" in entry:
        return entry["output"]
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    return words[words.index("-o") + 1] if "-o" in words else None


def mtime(path):
    try:
        return os.stat(path).st_mtime
    except OSError:
        return None


def main():
    build_dir = os.path.abspath(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() or 1
    stamps = os.path.join(build_dir, "clang-tidy-passed")
    os.makedirs(stamps, exist_ok=True)
    config_time = mtime(os.path.join(ROOT, ".clang-tidy"))

    def stale(source, output):
        stamp = mtime(os.path.join(stamps, source.replace("/", "%")))
        built = mtime(output) if output else None
        return stamp is None or built is None or built > stamp or config_time > stamp

    def check(source):
        run = subprocess.run(["clang-tidy", "-p", build_dir, "--quiet", source], cwd=ROOT,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
        if run.returncode == 0:
            with open(os.path.join(stamps, source.replace("/", "%")), "w", encoding="utf-8"):
                pass
        return source, run.returncode, run.stdout

    todo = sorted({source for source, output in sources(build_dir) if stale(source, output)})
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for source, status, output in pool.map(check, todo):
            if status != 0:
                failed += 1
                print(output, end="")
    print(f"clang-tidy: {len(todo)} sources checked, {failed} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
