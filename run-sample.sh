#!/usr/bin/env bash
# Builds the suite and starts the designer on the user's copy of the sample project.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
# The sample in the user's own data folder, which the first start makes from the
# installation's data.
data="${QV_USER_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvane}"
exec build/ci/QVExe/QvDesignR5 "$data/Sample/Sample.QVP"
