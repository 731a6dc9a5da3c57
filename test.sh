#!/usr/bin/env bash
# Installs what is missing, builds, checks that a fresh machine would get every package the
# build used, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
scripts/check-deps.sh build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
