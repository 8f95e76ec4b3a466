#!/bin/sh
# Renders the PNG sizes of the icon from icon.svg (run by hand after a change
# of the SVG, with rsvg-convert from librsvg2-bin, and commit the PNGs).
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256 512; do
    rsvg-convert -w "$size" -h "$size" icon.svg -o "icon-$size.png"
done
