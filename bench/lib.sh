# Shared by the whole-process benchmark scripts; sourced, not run.

# best_of RUNS FORMAT PREPARE COMMAND...: runs COMMAND RUNS times under
# /usr/bin/time -f FORMAT (whose first field is %e) and prints the line of
# the run with the least elapsed time. PREPARE is shell text run before
# each run, untimed. A failing run shows its stderr and stops.
best_of() {
  local runs=$1 format=$2 prepare=$3 best="" line out
  shift 3
  out=$(mktemp -d)
  for _ in $(seq "$runs"); do
    eval "$prepare"
    /usr/bin/time -o "$out/time" -f "$format" "$@" >/dev/null 2>"$out/stderr" ||
      { cat "$out/stderr" >&2; rm -rf "$out"; exit 1; }
    line=$(tail -1 "$out/time")
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
      best=$line
    fi
  done
  rm -rf "$out"
  echo "$best"
}

# The uncompressed size of a data file's content, in KB.
content_kb() {
  python3 -c 'import sys, zlib; print(len(zlib.decompress(open(sys.argv[1], "rb").read())) // 1024)' "$1"
}
