#!/usr/bin/env bash
# Builds the suite and runs it on the bundled sample project.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
build/ci/QVExe/qvsample samples
