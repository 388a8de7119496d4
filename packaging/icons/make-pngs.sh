#!/usr/bin/env bash
# Renders the PNG sizes of the icon from vemo.svg (needs rsvg-convert, package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" vemo.svg -o "vemo-$size.png"
done
