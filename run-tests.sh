#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
# Fails when the build used a package that install-deps.sh does not install.
bash scripts/check-deps.sh
ctest --preset ci -j "$(nproc)"
