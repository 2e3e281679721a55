#!/usr/bin/env bash
# A picture of every screen: the scripted session, the tour and each game road run with --shots, each
# into its own folder under one gallery folder, with its transcript beside it.
#   bash scripts/gallery.sh [FOLDER]        (default: gallery/; PELORIN names the program)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-gallery}
bin=${PELORIN:-$here/build/default/app/pelorin}
if [ ! -x "$bin" ]; then
  echo "gallery: no program at $bin (build it first)" >&2
  exit 2
fi
mkdir -p "$out"
roads=$(sed -n 's/^PELORIN_ROAD(\([a-z]*\),.*/\1/p' "$here/app/Roads.def")
status=0
run() {
  local name=$1
  shift
  rm -rf "${out:?}/$name"
  if "$bin" --shots "$out/$name" "$@" >"$out/$name.txt" 2>&1; then
    echo "$name: $(ls "$out/$name" | wc -l) pictures"
  else
    echo "$name: FAILED (see $out/$name.txt)"
    status=1
  fi
}
run session
run tour --tour
for road in $roads; do
  run "$road" --game "$road"
done
exit $status
