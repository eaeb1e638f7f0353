#!/usr/bin/env bash
# The grid viewer started as a process of its own, offscreen: refused without a running
# designer, and beside one with the sample project open it starts, paints and ends
# without a message, leaving the project's folders as they were.
#   gridviewer_smoke.sh <QvDesignR5> <QvMeshR5> <staged data folder>
set -u
designer=$1
viewer=$2
data=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../support/smoke.sh"

expect_refused_alone "$viewer" -q 'Grid Viewer can only be started from Quorvane'
start_designer_on_sample
expect_quiet_start "the grid viewer" "$viewer"
echo "grid viewer smoke test passed"
