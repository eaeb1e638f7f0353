#!/usr/bin/env bash
# Builds the suite and starts the designer on the staged copy of the sample project.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/ci/QVExe/QvDesignR5 build/ci/Data/Sample/Sample.QVP
