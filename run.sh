#!/usr/bin/env bash
# Installs what is missing, builds, generates the demo data and starts Kelvidore.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh kelvidore kv_demo_data
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" build/bin/kelvidore "$@"
fi
exec build/bin/kelvidore "$@"
