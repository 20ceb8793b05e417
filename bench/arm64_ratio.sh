#!/usr/bin/env bash
# What the City's frame and the preference store's write-back cost on the phone's processor
# beside this machine's. Each benchmark runs natively (the release preset) and as the ARM64
# build under qemu-user (the arm64-bench preset, optimised, no sanitizers), and the ratio of
# the two CPU times is printed: the median over the rounds, and its range. The emulator's own
# slowness is in every ratio alike, so the ratios are read against each other and against
# earlier runs: a change that costs more on ARM64 than on x86-64 (a path that only ARM takes,
# an x86 shortcut that ARM lacks, more atomics or locks) raises its benchmark's ratio. Times
# under emulation are not a phone's.
#   bench/arm64_ratio.sh [ROUNDS]     (default 5)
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
# Native and emulated runs take turns, and each pair gives one ratio: a machine whose load comes
# and goes slows both runs of a pair alike. CPU time, so time the process spends waiting for a
# core does not count.
flags=(--benchmark_filter="$filter" --benchmark_format=json)
for ((round = 1; round <= repetitions; ++round)); do
  for bench in "${benches[@]}"; do
    echo "arm64_ratio: round $round of $repetitions: $bench natively and under qemu-aarch64" >&2
    "build/release/bench/$bench" "${flags[@]}" >"$results/native-$round-$bench.json"
    qemu-aarch64 "build/arm64-bench/bench/$bench" "${flags[@]}" >"$results/arm64-$round-$bench.json"
  done
done

python3 - "$results" "$repetitions" <<'PY'
import json, pathlib, statistics, sys

folder, rounds = pathlib.Path(sys.argv[1]), int(sys.argv[2])

def times(kind, round_):
    out = {}
    for f in sorted(folder.glob(f"{kind}-{round_}-*.json")):
        for b in json.loads(f.read_text())["benchmarks"]:
            scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            out[b["name"]] = b["cpu_time"] * scale
    return out

pairs = [(times("native", r), times("arm64", r)) for r in range(1, rounds + 1)]
print(f"{'benchmark':40} {'x86-64':>12} {'arm64 (qemu)':>14} {'ratio':>7} {'range':>13}")
for name in pairs[0][0]:
    native = [n[name] for n, a in pairs if name in a]
    arm64 = [a[name] for n, a in pairs if name in a]
    ratios = [a / n for n, a in zip(native, arm64)]
    print(f"{name:40} {statistics.median(native):10.0f}ns {statistics.median(arm64):12.0f}ns "
          f"{statistics.median(ratios):6.1f}x {min(ratios):5.1f}-{max(ratios):.1f}x")
PY
