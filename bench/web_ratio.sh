#!/usr/bin/env bash
# What the City's frame, a scripted drive through it and the game's start-up cost in the browser
# build beside the native one. Each benchmark is a whole `rodovia run`, natively (the release
# preset) and as WebAssembly under Node.js (the web preset's build/web/src/rodovia.js), and the
# ratio of the two is printed: the median over the rounds, and its range.
#   City frame    the time of 90000 headless frames of the City less that of 30000, over the
#                 60000 frames between: the loading of the wasm and of the scene cancels out.
#   drive (run)   tests/scenarios/city_drive.scn, the whole run with its start-up.
#   drive frame   the same run less the start-up run's time, over the frames the drive plays
#                 (read from its output: the City logs one line a frame), shown beside it.
#   start-up      `--frames 0`: the binary, or Node with the wasm, and the City's loading.
# Wall time of each process, not CPU time: Node runs the wasm's threads (and its own) on
# several cores, so its CPU time adds up work the native run does not do. Node's own start is in
# the start-up and drive runs, as a page's is in the browser.
#   bench/web_ratio.sh [ROUNDS]     (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}

cmake --preset release >/dev/null && cmake --build --preset release --target rodovia
# The web build needs the web toolchain's environment, which scripts/build-web sets up; it is not
# built here, so a build under way there is not disturbed.
if [[ ! -f build/web/src/rodovia.js ]]; then
  echo "web_ratio: build/web/src/rodovia.js is missing; build it with scripts/build-web --" >&2
  exit 1
fi
[[ -f tests/scenarios/city_drive.scn ]] || {
  echo "web_ratio: tests/scenarios/city_drive.scn is missing" >&2
  exit 1
}

python3 - "$rounds" <<'PY'
import statistics, subprocess, sys, tempfile, time

rounds = int(sys.argv[1])
few, many = 30000, 90000
builds = {"native": ["build/release/src/rodovia"],
          "wasm": ["node", "--no-experimental-fetch", "build/web/src/rodovia.js"]}
cache = tempfile.TemporaryDirectory()  # so the runs leave the user's cache folder alone
city = ["run", "--scenes", "scenes", "--cache-dir", cache.name, "--scene", "City", "--frames"]
runs = {"few": city + [str(few)], "many": city + [str(many)], "start": city + ["0"],
        "drive": ["run", "--scenes", "scenes", "--cache-dir", cache.name,
                  "--script", "tests/scenarios/city_drive.scn"]}
told = {"few": f"the City's {few} frames", "many": f"the City's {many} frames",
        "start": "the start-up", "drive": "the drive"}

def run(build, name):
    command = builds[build] + runs[name]
    start = time.perf_counter()
    done = subprocess.run(command, capture_output=True)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"web_ratio: {' '.join(command)} exited with {done.returncode}:\n"
                 + done.stderr.decode(errors="replace"))
    return seconds * 1e3, done.stdout

# Native and wasm runs take turns, and each round gives one ratio: a machine whose load comes and
# goes slows both builds of a round alike. Their outputs are compared as well: both builds play
# the same frames with the same dt, so a difference is one of their arithmetic.
times = {build: {name: [] for name in runs} for build in builds}
outputs = {build: {} for build in builds}
differing = set()
for round_ in range(1, rounds + 1):
    for name in runs:
        print(f"web_ratio: round {round_} of {rounds}: {told[name]} natively and under Node",
              file=sys.stderr)
        for build in builds:
            ms, outputs[build][name] = run(build, name)
            times[build][name].append(ms)
        if outputs["native"][name] != outputs["wasm"][name]:
            differing.add(told[name])

lines = {name: outputs["native"][name].count(b"\n") for name in runs}
if lines["few"] != few or lines["many"] != many:
    sys.exit("web_ratio: the City no longer logs one line a frame, so the drive's frames cannot "
             "be counted from its output")
drive_frames = lines["drive"]

def derived(build):
    t = times[build]
    return {"City frame": [(m - f) / (many - few) for f, m in zip(t["few"], t["many"])],
            "drive (run)": t["drive"],
            f"drive frame ({drive_frames})": [(d - s) / drive_frames
                                              for d, s in zip(t["drive"], t["start"])],
            "start-up": t["start"]}

native, wasm = derived("native"), derived("wasm")
ms = lambda v: f"{v:12.4f}" if v < 10 else f"{v:12.0f}"
print(f"{'benchmark':24} {'native ms':>12} {'wasm ms':>12} {'ratio':>7} {'range':>11}")
for name in native:
    ratios = [w / n for n, w in zip(native[name], wasm[name])]
    print(f"{name:24} {ms(statistics.median(native[name]))} {ms(statistics.median(wasm[name]))} "
          f"{statistics.median(ratios):6.2f}x {min(ratios):4.2f}-{max(ratios):.2f}x")
print("the wasm runs' output: " + (f"not the native runs' in {', '.join(sorted(differing))}"
                                   if differing else "the same as the native runs', every one"))
PY
