#!/usr/bin/env bash
# Fails when a folder includes a header of a folder above it, or names a class of a folder above it in a
# forward declaration. Client libraries, lowest first: protobuf, util, core, games, lobby, tables, client;
# the platform knows none of them, and the stand-in servers (peers/) only the protocol.
# Usage: include-check.sh [source root]
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2
levels=(Classes/protobuf Classes/util Classes/core Classes/games Classes/lobby Classes/tables Classes/client)

declare -A level_of_header
for i in "${!levels[@]}"; do
    dir=${levels[$i]}
    [ -d "$dir" ] || continue
    while IFS= read -r h; do
        level_of_header[$(basename "$h")]=$i
    done < <(find "$dir" -name '*.h' -o -name '*.proto')
done
# Generated protocol headers belong to the lowest level.
for proto in Classes/protobuf/*.proto; do
    level_of_header["$(basename "${proto%.proto}").pb.h"]=0
done

# Classes defined in each level's headers, for the forward declarations.
declare -A level_of_class
for i in "${!levels[@]}"; do
    dir=${levels[$i]}
    [ -d "$dir" ] || continue
    while IFS= read -r cls; do
        level_of_class[$cls]=$i
    done < <(find "$dir" -name '*.h' -exec sed -n 's/^\(class\|struct\)[[:space:]]\+\([A-Za-z_][A-Za-z0-9_]*\)[[:space:]]*[:{].*/\2/p' {} +)
done

bad=0
check() {  # folder, its level (-1: platform)
    local dir=$1 own=$2
    while IFS= read -r file; do
        while IFS= read -r inc; do
            local name lvl
            # A header beside the file is its own folder's, whatever its name.
            [ -f "$(dirname "$file")/$inc" ] && continue
            name=$(basename "$inc")
            lvl=${level_of_header[$name]:-}
            [ -n "$lvl" ] || continue
            if [ "$lvl" -gt "$own" ]; then
                echo "$file includes \"$inc\" from ${levels[$lvl]}, above its own folder"
                bad=1
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
        while IFS= read -r cls; do
            local lvl=${level_of_class[$cls]:-}
            [ -n "$lvl" ] || continue
            if [ "$lvl" -gt "$own" ]; then
                echo "$file declares class $cls of ${levels[$lvl]}, above its own folder"
                bad=1
            fi
        done < <(sed -n 's/^[[:space:]]*\(class\|struct\)[[:space:]]\+\([A-Za-z_][A-Za-z0-9_]*\)[[:space:]]*;.*/\2/p' "$file")
    done < <(find "$dir" -name '*.h' -o -name '*.cpp')
}
for i in "${!levels[@]}"; do
    [ -d "${levels[$i]}" ] && check "${levels[$i]}" "$i"
done
check platform -1
check peers 0
if [ "$bad" -ne 0 ]; then
    exit 1
fi
echo "includes: every folder includes and declares only folders below it; peers/ only the protocol"
