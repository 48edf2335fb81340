#!/usr/bin/env bash
# Checks that need no build: the tree is formatted with the pinned clang-format, and no file outside the
# backend includes a backend or third-party engine library header.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=clang-format-14
command -v "$fmt" >/dev/null || { echo "lint: $fmt is missing (tools/install-deps.sh installs it)"; exit 2; }
bad=$(git ls-files '*.cpp' '*.h' | xargs "$fmt" --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u || true)
if [ -n "$bad" ]; then
    echo "lint: not formatted with $fmt (run: $fmt -i FILE):"; echo "$bad" | sed 's/^/    /'; exit 1
fi
# stb_truetype (platform/ui/FontAtlas.cpp) is accepted outside the backend: a header-only font
# rasterizer over bytes in memory, with no window, device or driver behind it, so the font atlas
# stays testable headless. The build enforces the rest: platform, game and content code compile
# against an include root without platform/backend (CMakeLists.txt, DEADWAVE_API_ROOT).
leak=$(git grep -nE '#include *[<"](SDL|GL/|epoxy/|btBullet|Bullet|LinearMath|Recast|Detour|DetourCrowd|AL/|platform/backend/)' \
    -- 'src/*.cpp' 'src/*.h' ':!src/platform/backend/*' || true)
if [ -n "$leak" ]; then
    echo "lint: engine library or backend header included outside src/platform/backend/:"; echo "$leak" | sed 's/^/    /'; exit 1
fi
echo "lint: formatted, layering holds"
