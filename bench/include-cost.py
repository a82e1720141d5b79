#!/usr/bin/env python3
"""What one header costs the program's own sources: compiles every file under src/ of a configured
build (without ccache, objects thrown away), and compares the CPU time of the files that reach the
header with that of the files that do not.

    python3 bench/include-cost.py build [nlohmann/json.hpp] [-j 8]
"""
import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import tempfile
import time


def compile_one(entry, header):
    args = shlex.split(entry["command"])
    if os.path.basename(args[0]) == "ccache":
        args = args[1:]
    # Drop the output and dependency options; write both to a scratch folder instead.
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-MD", "-MMD"):
            continue
        kept.append(a)
    with tempfile.TemporaryDirectory() as tmp:
        dep = os.path.join(tmp, "deps")
        cmd = kept + ["-o", os.path.join(tmp, "out.o"), "-MD", "-MF", dep]
        start = time.monotonic()
        proc = subprocess.Popen(cmd, cwd=entry["directory"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        err = proc.stderr.read()
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        wall = time.monotonic() - start
        if proc.returncode != 0:
            raise RuntimeError(f"{entry['file']}: {err.decode()[:400]}")
        with open(dep) as f:
            reaches = header in f.read()
    return entry["file"], reaches, usage.ru_utime + usage.ru_stime, wall


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("header", nargs="?", default="nlohmann/json.hpp")
    parser.add_argument("-j", type=int, default=8)
    opts = parser.parse_args()
    with open(os.path.join(opts.build, "compile_commands.json")) as f:
        entries = json.load(f)
    root = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    src = os.path.join(root, "src") + os.sep
    entries = [e for e in entries if os.path.realpath(e["file"]).startswith(src)]
    with concurrent.futures.ThreadPoolExecutor(opts.j) as pool:
        results = list(pool.map(lambda e: compile_one(e, opts.header), entries))

    def mean(xs):
        return sum(xs) / len(xs) if xs else 0.0

    with_header = [r for r in results if r[1]]
    without = [r for r in results if not r[1]]
    print(f"{len(with_header)} of {len(results)} source files reach {opts.header}")
    print(f"mean compile CPU time: with {mean([r[2] for r in with_header]):.2f} s, "
          f"without {mean([r[2] for r in without]):.2f} s")
    print(f"mean compile wall time (-j {opts.j}): with {mean([r[3] for r in with_header]):.2f} s, "
          f"without {mean([r[3] for r in without]):.2f} s")
    print(f"total compile CPU time: {sum(r[2] for r in results):.1f} s")

if __name__ == "__main__":
    main()
