#!/usr/bin/env bash
# Builds the suite and runs it on the bundled sample project.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -x build/ci/QVExe/qvsample ]; then
  build/ci/QVExe/qvsample samples
else
  echo "No program can open the sample project yet; the library builds and its tests pass."
fi
