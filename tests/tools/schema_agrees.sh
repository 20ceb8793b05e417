#!/usr/bin/env bash
# The JSON Schema that `rodovia schema` prints accepts every scene of the game and of the tests,
# and refuses each scene under rejected/, which the scene loader refuses too.
# Usage: schema_agrees.sh RODOVIA PYTHON SOURCE_DIR
set -euo pipefail
rodovia=$1 python=$2 source=$3
schema=$(mktemp)
trap 'rm -f "$schema"' EXIT
"$rodovia" schema >"$schema"
for bad in "$source"/tests/tools/rejected/*.json; do
  if "$rodovia" check "$bad" >/dev/null; then
    echo "$bad: the loader accepts it, so it does not belong under rejected/" >&2
    exit 1
  fi
done
"$python" "$source/tools/validate_scenes.py" "$schema" "$source"/scenes/*.json \
  "$source"/tests/scenarios/scenes/*.json "$source"/assets/prefabs/*.json \
  --reject "$source"/tests/tools/rejected/*.json
