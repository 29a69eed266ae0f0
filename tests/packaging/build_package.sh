#!/usr/bin/env bash
# Builds the Debian package of a build directory with CPack and unpacks it into a root of its
# own beside it, as dpkg would install it: <out>/klyuchik.deb and <out>/root/usr/...
# Usage: build_package.sh CPACK BUILD_DIR OUT_DIR
set -euo pipefail
cpack=$1
build_dir=$2
out_dir=$3

rm -rf "$out_dir"
mkdir -p "$out_dir"
if ! "$cpack" -G DEB -B "$out_dir" --config "$build_dir/CPackConfig.cmake" >"$out_dir/cpack.log" 2>&1; then
    cat "$out_dir/cpack.log" >&2
    exit 1
fi
debs=("$out_dir"/klyuchik_*.deb)
ln -s "$(basename "${debs[0]}")" "$out_dir/klyuchik.deb"
dpkg-deb --info "$out_dir/klyuchik.deb"
dpkg -x "$out_dir/klyuchik.deb" "$out_dir/root"
