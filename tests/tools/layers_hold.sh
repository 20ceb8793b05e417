#!/usr/bin/env bash
# The arrows between the source folders point one way: each folder includes only the folders
# listed for it here. A file name outside plain ASCII is refused too, since build, packaging and
# code-reading tools skip or mangle such names. Prints every include that breaks a rule.
set -u
cd "${1:?the project folder}/src"

game="ownership|ads|customisation|music|world"
declare -A allowed=(
  [host]="host"
  [engine]="host|engine"
  [physics]="host|engine|physics"
  [control]="host|control"
  [platform]="host|control|platform"
  [scenario]="host|engine|control|scenario"
  [desktop]="host|engine|control|scenario|platform|desktop"
  [app]=".*"
)
for folder in ownership ads customisation music world; do allowed[$folder]="host|$game"; done

status=0
for folder in */; do
  folder=${folder%/}
  rule=${allowed[$folder]:-}
  if [[ -z $rule ]]; then
    echo "src/$folder: a folder with no rule in $(basename "$0")"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$text")
    [[ $target =~ ^($rule)$ ]] && continue
    echo "$file:$line: $folder may not include $target: $text"
    status=1
  done < <(grep -HnE '^#include "[^/"]+/' "$folder"/* 2>/dev/null)
  # Game code's headers are what other game code sees: the seam and their own folder only.
  if [[ $folder =~ ^($game)$ ]]; then
    while IFS=: read -r file line text; do
      echo "$file:$line: a header of game code includes only src/host and its own folder: $text"
      status=1
    done < <(grep -HnE '^#include "' "$folder"/*.h | grep -vE "#include \"(host|$folder)/")
  fi
done

while IFS= read -r name; do
  echo "$name: a file name outside plain ASCII"
  status=1
done < <(cd .. && git ls-files -z src tests bench tools scenes assets config scripts 2>/dev/null |
           tr '\0' '\n' | LC_ALL=C grep -P '[^\x20-\x7e]')
exit $status
