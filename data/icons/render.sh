#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quillmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon's PNG sizes from its two drawings; run by hand after
# changing a drawing and commit the PNGs (the build never renders them).
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
id=org.quillmere.Quillmere
for size in 16 32 48 64 128 256; do
  source=hicolor/scalable/apps/$id.svg
  # The small drawing keeps the smallest sizes legible.
  [ "$size" -le 32 ] && source=$id-small.svg
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$source" -o "hicolor/${size}x${size}/apps/$id.png"
done
