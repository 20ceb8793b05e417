#!/usr/bin/env bash
# The arrows between the source folders point one way: each folder (with its subfolders)
# includes only the folders listed for it here. The system's window and graphics headers keep to
# their rooms too: SDL only in src/sdl, OpenGL (epoxy, and the renderers' gl/ headers) only in
# gl/ folders, Dear ImGui only in the UI and the SDL back end. A file name outside plain ASCII is
# refused too, since build, packaging and code-reading tools skip or mangle such names. Prints
# every include that breaks a rule.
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
  [render]="host|render"
  [ui]="host|engine|control|platform|render|ui"
  [sound]="host|engine|sound"
  [frontend]="host|engine|control|scenario|platform|render|ui|sound|frontend"
  [sdl]="host|engine|ui|sound|frontend|sdl"
  [app]=".*"
  [page]="host|engine|control|platform|ui|page"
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
  done < <(grep -rHnE '^#include "[^/"]+/' "$folder" 2>/dev/null)
  # Game code's headers are what other game code sees: the seam and their own folder only.
  if [[ $folder =~ ^($game)$ ]]; then
    while IFS=: read -r file line text; do
      echo "$file:$line: a header of game code includes only src/host and its own folder: $text"
      status=1
    done < <(grep -HnE '^#include "' "$folder"/*.h | grep -vE "#include \"(host|$folder)/")
  fi
done

# System headers: which folders may include a window system, a graphics API or the UI library.
while IFS=: read -r file line text; do
  [[ $file == sdl/* ]] && continue
  echo "$file:$line: only src/sdl includes SDL: $text"
  status=1
done < <(grep -rHnE '^#include [<"]SDL' . | sed 's|^\./||')
while IFS=: read -r file line text; do
  [[ $file == */gl/* ]] && continue
  echo "$file:$line: only a gl/ folder includes OpenGL: $text"
  status=1
done < <(grep -rHnE '^#include (<(epoxy|GL|GLES[0-9]*)/|"[a-z]+/gl/)' . | sed 's|^\./||')
while IFS=: read -r file line text; do
  [[ $file == ui/* || $file == sdl/* ]] && continue
  echo "$file:$line: only src/ui and src/sdl include Dear ImGui: $text"
  status=1
done < <(grep -rHnE '^#include <(imgui|backends/imgui)' . | sed 's|^\./||')

while IFS= read -r name; do
  echo "$name: a file name outside plain ASCII"
  status=1
done < <(cd .. && git ls-files -z src tests bench tools scenes assets config scripts 2>/dev/null |
           tr '\0' '\n' | LC_ALL=C grep -P '[^\x20-\x7e]')
exit $status
