#!/usr/bin/env bash
# Builds the suite and starts the designer on the user's copy of the sample project.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
# The sample in the user's own data folder, which the first start makes from the
# installation's data.
data="${QV_USER_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvane}"
# The command line takes the project; its layout then opens as File > Open Layout... would
# open it (a scripted step for the designer only, so the tools it starts are left alone).
QV_OPEN_DOCUMENT="QvDesignR5=$data/Sample/Layout1.QVL" \
  exec build/ci/QVExe/QvDesignR5 "$data/Sample/Sample.QVP"
