#!/usr/bin/env bash
# Configures and builds the whole suite with the ci preset.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)"
