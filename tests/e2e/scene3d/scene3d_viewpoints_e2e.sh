#!/usr/bin/env bash
# The present view kept as a viewpoint, as a planner does it: the designer starts the 3D
# program on the sample's 3D run, File > Viewpoint Files > Open takes the sample's viewpoint
# file, Edit > Viewpoints > Add asks whether to add the present view (Yes), and File >
# Viewpoint Files > Save writes it. The file then holds the sample's viewpoint and a new one
# numbered one above it, standing where the home viewpoint stands and looking its way, with
# the home viewpoint's target not in use; the view still shows the sky above the terrain.
#   scene3d_viewpoints_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d_data.sh"
e2e_run_limit=300
first_start
install_scene_data
# A first start makes the folders and says so; the viewpoint run is the second.
from_tools first QvSceneR5 918 "" ""

run="$work/Sample/Quorvane3D/3SMP001.qv3"
vpt="$work/Sample/Photomontage/SMP01.VPT"
before=$(sample value "$vpt" VIEWPOINT Ident)
printf 'Yes\n' > "$work/add-answers"
QV_MESSAGE_SCRIPT="QvSceneR5=$(rel "$work/add-answers")" \
  from_tools add QvSceneR5 918 "$run" "32784 32824 32786" "$(rel "$vpt")"
expect_messages "$work/record-add-QvDesignR5"
expect_messages "$work/record-add-QvSceneR5" \
  'Do You want to add the present view to the viewpoint list?\n\n(switch to plan view to add other viewpoint locations)'
[ -z "$(find "$work/Sample/Photomontage" -name '.SMP01.VPT.*')" ] || fail "a temporary file was left beside SMP01.VPT"
python3 - "$vpt" "$run" "$before" <<'PY' || fail "the saved viewpoint file does not hold the present view"
import sys
def blocks(path, tag):
    out, cur = [], None
    for line in open(path, encoding="latin-1"):
        line = line.rstrip("\r\n")
        if line == "[" + tag + "]":
            cur = {}
        elif line == "[END" + tag + "]" and cur is not None:
            out.append(cur)
            cur = None
        elif cur is not None and "=" in line:
            k, _, v = line.partition("=")
            cur[k.strip()] = v.strip()
    return out
vps = blocks(sys.argv[1], "VIEWPOINT")
home = blocks(sys.argv[2], "HOMEVIEWPOINT")[0]
first = int(sys.argv[3])
assert len(vps) == 2, [v.get("Ident") for v in vps]
new = vps[1]
assert int(new["Ident"]) == first + 1, new["Ident"]
assert abs(float(new["ViewEasting"]) - float(home["East"])) <= 1, (new["ViewEasting"], home["East"])
assert abs(float(new["ViewNorthing"]) - float(home["North"])) <= 1, (new["ViewNorthing"], home["North"])
assert abs(float(new["ViewEyeHeight"]) - float(home["EyeHeight"])) <= 0.01, new["ViewEyeHeight"]
assert abs(float(new["ViewDirection"]) - float(home["Direction"])) <= 0.01, new["ViewDirection"]
assert abs(float(new["ViewIncAngle"]) - float(home["IncAngle"])) <= 0.01, new["ViewIncAngle"]
assert int(new["UseTarget"]) == 0, new["UseTarget"]
assert abs(float(new["TargetEasting"]) - float(home["EastTarget"])) <= 1, new["TargetEasting"]
assert abs(float(new["TargetNorthing"]) - float(home["NorthTarget"])) <= 1, new["TargetNorthing"]
PY
check_scene_view "$work/add-QvSceneR5.png" "$run" ||
  fail "the 3D view does not show the sky above the terrain after adding the viewpoint"
echo "3D viewpoint end-to-end test passed"
