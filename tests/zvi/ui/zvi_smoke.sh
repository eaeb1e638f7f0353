#!/usr/bin/env bash
# The ZVI program started as a process of its own, offscreen, against a running designer
# with the sample project open, in a user settings scope of its own.
#   zvi_smoke.sh <QvDesignR5> <QvSightR5> <staged data folder>
set -u
designer=$1
zvi=$2
data=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../support/smoke.sh"
rm -rf "$work/Sample/ZVI"

expect_refused_alone "$zvi" -qx 'Project must be opened first\\n'
start_designer_on_sample
expect_module_folders_made "$zvi" ZVI ZVI
expect_automation_start_refused "$zvi" QvSight
echo "ZVI smoke test passed"
