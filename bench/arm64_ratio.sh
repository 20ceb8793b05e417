#!/usr/bin/env bash
# What the City's frame and the preference store's write-back cost on the phone's processor
# beside this machine's. Each benchmark runs natively (the release preset) and as the ARM64
# build under qemu-user (the arm64-bench preset, optimised, no sanitizers), and the ratio of the
# two median times is printed. The emulator's own slowness is in every ratio alike, so the
# ratios are read against each other and against earlier runs: a change that costs more on
# ARM64 than on x86-64 (a path that only ARM takes, an x86 shortcut that ARM lacks, more
# atomics or locks) raises its benchmark's ratio. Times under emulation are not a phone's.
#   bench/arm64_ratio.sh [REPETITIONS]     (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${1:-5}
scripts/setup --arm64

# The whole City's headless frame (with its physics, and without for the share the physics
# takes), the write-back of the five unlock values when none changed and when one changes every
# frame, and the unlock component's whole per-frame step.
filter='^BM_(CityFrame|CityFrameWithoutPhysics|WriteBackUnchanged_SqlitePrefs|WriteBackOneChanging_SqlitePrefs|DesbloqueioCarroFrame)$'
benches=(frame_bench prefs_bench)

cmake --preset release >/dev/null
cmake --build --preset release --target "${benches[@]}"
cmake --preset arm64-bench >/dev/null
cmake --build --preset arm64-bench --target "${benches[@]}"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
flags=(--benchmark_filter="$filter" --benchmark_repetitions="$repetitions"
       --benchmark_report_aggregates_only=true --benchmark_format=json)
for bench in "${benches[@]}"; do
  echo "arm64_ratio: $bench natively and under qemu-aarch64" >&2
  "build/release/bench/$bench" "${flags[@]}" >"$results/native-$bench.json"
  qemu-aarch64 "build/arm64-bench/bench/$bench" "${flags[@]}" >"$results/arm64-$bench.json"
done

python3 - "$results" <<'PY'
import json, pathlib, sys

def medians(kind):
    out = {}
    for f in sorted(pathlib.Path(sys.argv[1]).glob(kind + "-*.json")):
        for b in json.loads(f.read_text())["benchmarks"]:
            if b.get("aggregate_name") == "median":
                scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
                out[b["run_name"]] = b["real_time"] * scale
    return out

native, arm64 = medians("native"), medians("arm64")
print(f"{'benchmark':40} {'x86-64':>12} {'arm64 (qemu)':>14} {'ratio':>8}")
for name in native:
    if name in arm64:
        print(f"{name:40} {native[name]:10.0f}ns {arm64[name]:12.0f}ns {arm64[name] / native[name]:7.1f}x")
PY
