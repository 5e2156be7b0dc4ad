#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders vireon.svg into the PNG sizes of the icon theme (hicolor/NxN/vireon.png).
# Run after changing the SVG; the PNGs are kept in git so a build needs no renderer.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for n in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "hicolor/${n}x${n}"
  rsvg-convert -w "$n" -h "$n" vireon.svg -o "hicolor/${n}x${n}/vireon.png"
done
