#!/usr/bin/env bash
# A picture of every screen: the scripted session, the tour and each game road run with --shots, each
# into its own folder under one gallery folder, with its transcript beside it.
#   bash scripts/gallery.sh [FOLDER]   (default gallery/; PELORIN names the program, JOBS the runs at once)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-gallery}
bin=${PELORIN:-$here/build/default/app/pelorin}
jobs=${JOBS:-4}
if [ ! -x "$bin" ]; then
  echo "gallery: no program at $bin (build it first)" >&2
  exit 2
fi
mkdir -p "$out"
# Each run has its own embedded servers on free ports, so runs go side by side.
run() {
  local name=$1
  shift
  rm -rf "${out:?}/$name"
  if "$bin" --shots "$out/$name" "$@" >"$out/$name.txt" 2>&1; then
    echo "$name: $(ls "$out/$name" | wc -l) pictures"
  else
    echo "$name: FAILED (see $out/$name.txt)"
    return 1
  fi
}
names=(session tour)
args=("" "--tour")
for road in $(sed -n 's/^PELORIN_ROAD(\([a-z]*\),.*/\1/p' "$here/app/Roads.def"); do
  names+=("$road")
  args+=("--game $road")
done
status=0
pids=()
for i in "${!names[@]}"; do
  # shellcheck disable=SC2086 # the arguments are words
  run "${names[$i]}" ${args[$i]} &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.5; done
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
