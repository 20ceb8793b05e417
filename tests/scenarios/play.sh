#!/usr/bin/env bash
# Plays one scenario script with `rodovia run --scenes DIR --cache-dir TEMP --script FILE` and
# checks the result against what the script's header (its leading comment lines) declares:
#   # exit: N               the exit status (default 0)
#   # scenes: DIR           the scene folder, relative to the script's folder (default: scenes)
#   # args: ...             more arguments for the run (--scene NAME, --frames N)
#   # stdout: TEXT          standard output holds TEXT         (each of these may repeat)
#   # no-stdout: TEXT       standard output does not hold TEXT
#   # stdout-count: N TEXT  exactly N lines of standard output hold TEXT
#   # stderr: TEXT          the error stream holds TEXT
# Lines of the script that end in the comment "# fails" are the lines, and the only lines, that
# the error stream may report as FILE:LINE; when the run exits with 1, every line of the error
# stream is such a report of what was expected and what was found.
set -u
binary=$1
script=$2
here=$(cd "$(dirname "$script")" && pwd)

status=0
scenes=scenes
args=()
has_out=() lacks_out=() count_out=() has_err=()
while IFS= read -r line; do
  [[ -z ${line//[[:space:]]/} ]] && continue  # a blank line may set the header apart
  [[ $line == \#* ]] || break
  body=${line#\#}
  body=${body# }
  key=${body%%:*}
  value=${body#*: }
  case $key in
    exit) status=$value ;;
    scenes) scenes=$value ;;
    args) read -r -a args <<<"$value" ;;
    stdout) has_out+=("$value") ;;
    no-stdout) lacks_out+=("$value") ;;
    stdout-count) count_out+=("$value") ;;
    stderr) has_err+=("$value") ;;
  esac
done <"$script"

# The scenarios' own scene folders have no configuration beside them: their runs read the
# project's ad network settings, unless the script names others.
config=()
[[ " ${args[*]} " == *" --ads-config "* ]] || config=(--ads-config "$PWD/config/ads.json")

# Every run has a cache folder of its own, so a song one script copies is never another's.
out=$(mktemp) err=$(mktemp) cache=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$cache"' EXIT
"$binary" run --scenes "$here/$scenes" --cache-dir "$cache" --script "$script" "${config[@]}" \
  "${args[@]}" \
  >"$out" 2>"$err"
actual=$?

failed=0
problem() {
  echo "FAIL: $*"
  failed=1
}

[[ $actual == "$status" ]] || problem "exit status $actual, expected $status"
for text in "${has_out[@]}"; do
  grep -qF -- "$text" "$out" || problem "standard output lacks: $text"
done
for text in "${lacks_out[@]}"; do
  grep -qF -- "$text" "$out" && problem "standard output holds: $text"
done
for spec in "${count_out[@]}"; do
  want=${spec%% *} text=${spec#* }
  got=$(grep -cF -- "$text" "$out")
  [[ $got == "$want" ]] || problem "$got lines of standard output hold \"$text\", expected $want"
done
for text in "${has_err[@]}"; do
  grep -qF -- "$text" "$err" || problem "the error stream lacks: $text"
done

marked=$(grep -nE '^[^#].*# fails' "$script" | cut -d: -f1 | sort -n | tr '\n' ' ')
reported=$(while IFS= read -r line; do
  [[ $line == "$script:"* ]] || continue
  rest=${line#"$script:"}
  number=${rest%%:*}
  [[ $number =~ ^[0-9]+$ ]] && echo "$number"
done <"$err" | sort -nu | tr '\n' ' ')
[[ $marked == "$reported" ]] || problem "reported lines [ $reported], expected [ $marked]"

if [[ $status == 1 ]]; then
  while IFS= read -r line; do
    [[ $line =~ ^"$script":[0-9]+:\ expected\ .*,\ found\  ]] ||
      problem "not a report of an expectation: $line"
  done <"$err"
fi

if ((failed)); then
  echo "--- standard output"
  cat "$out"
  echo "--- error stream"
  cat "$err"
  exit 1
fi
exit 0
