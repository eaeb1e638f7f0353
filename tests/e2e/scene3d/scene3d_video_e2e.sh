#!/usr/bin/env bash
# A flight round the sample's wind farm recorded as a planner does it: the designer starts
# the 3D program on the sample's 3D run, File > Animation Files > Open takes the sample's
# animation file, View > Screen Size gives the view an odd size, View > Record Animation
# narrows the window to an even view and asks for the video file and the frame rate, and
# the video holds one frame per step of the path at the chosen rate, of the view's size,
# written with the first codec of the list. Once the recording has finished, File >
# Viewpoint Files > New names a new viewpoint file in the photomontage folder.
#   scene3d_video_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d_data.sh"
first_start
install_scene_data
# A recording draws every frame of the flight: beside the other tests on a shared machine
# it takes longer than a run that only opens.
e2e_run_limit=360
# A first start makes the folders and says so; the recording is the second.
from_tools first QvSceneR5 918 "" ""
# View > Screen Size with its custom size, kept in the settings, makes the view 641 x 481
# with its border: odd both ways inside it, so Record narrows the window a pixel each way
# before it asks for the video file, and the video is the view's even size.
printf '[Software\\Kelmor Release 5\\QvSceneR5\\SCREENSIZE]\nCustomWidth=641\nCustomHeight=481\n' \
  >> "$work/user/registry.txt"

run="$work/Sample/Quorvane3D/3SMP001.qv3"
qva="$work/Sample/Quorvane3D/ASMP001.qva"
avi="$work/Sample/Quorvane3D/ASMP001.avi"
# Two frames a second keep the run short; the frame-rate dialog takes it in its box. The
# Screen Size dialog types nothing before its two ids (Custom, OK).
fps=2
printf -- '-\n-\n3770 %s\n-\n5103 VSMP002\n5104 Seen from the 3D program\n' "$fps" > "$work/fps-values"
QV_CONTROL_VALUES="QvSceneR5=$(rel "$work/fps-values")" \
  from_tools record QvSceneR5 918 "$run" "32790 32940 3759 1 3605 1 32783 1" "$(rel "$qva")
$(rel "$work/Sample/Quorvane3D/ASMP001")"
expect_messages "$work/record-record-QvDesignR5"
rec="$work/record-record-QvSceneR5"
[ "$(head -n 1 "$rec")" = "Recording finished" ] ||
  fail "the recording did not end with \"Recording finished\": $(cat "$rec")"
[ "$(sed -n 2p "$rec")" = 'The new viewpoint file has been created.\n\nUse the Edit / Viewpoints / Add menu item\nwhen in plan view to add some viewpoints.' ] ||
  fail "the new viewpoint file was not said to be made: $(cat "$rec")"
[ "$(wc -l < "$rec")" = 2 ] || fail "the run said more than it finished and made: $(cat "$rec")"
vpt="$work/Sample/Photomontage/VSMP002.VPT"
[ "$(head -c 12 "$vpt" 2>/dev/null)" = "[QVWIREDATA]" ] || fail "no viewpoint file VSMP002.VPT in the photomontage folder"
grep -q "Seen from the 3D program" "$vpt" || fail "the new viewpoint file lacks its title"
grep -q "Animation file opened" "$work/stderr-record" || fail "the trace does not say the animation file was opened"
[ -f "$avi" ] || fail "no video ASMP001.avi (the name typed without .avi)"
ls "$work/Sample/Quorvane3D" | grep -q '\.tmp$' && fail "a temporary video file was left"
# The path's length from the file, the frames ffprobe counts, the view's size from the PNG.
frames=$(python3 - "$qva" "$fps" <<'PY'
import math, sys
pts, speed = [], 50.0
for line in open(sys.argv[1], encoding="latin-1"):
    k, _, v = line.partition("=")
    if k.strip() == "Point":
        pts.append(tuple(map(float, v.split())))
    elif k.strip() == "Speed":
        speed = float(v)
length = sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
print(round(length / speed * int(sys.argv[2])))
PY
)
probe=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries \
  stream=codec_name,codec_tag_string,width,height,nb_read_frames,r_frame_rate -of csv=p=0 "$avi")
IFS=, read -r codec tag width height rate count <<< "$probe"
[ "$codec,$tag,$rate" = "mpeg4,XVID,$fps/1" ] || fail "the video is not XVID at $fps a second: $probe"
[ $(( count - frames )) -le 2 ] && [ $(( frames - count )) -le 2 ] ||
  fail "the video has $count frames, the path $frames at $fps a second"
read -r pw ph < <(python3 -c "
import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" \
  "$work/record-QvSceneR5.png")
[ "$width" -le "$pw" ] && [ "$height" -lt "$ph" ] && [ "$width" -ge $(( pw - 40 )) ] ||
  fail "the video's size ${width}x$height is not the view's in a ${pw}x$ph window"
[ "${width}x$height" = 638x478 ] || fail "the video is ${width}x$height, not the narrowed view's 638x478"
# The last frame shows the sky above the ground: blue at the top, green lowest.
ffmpeg -v error -sseof -0.5 -i "$avi" -frames:v 1 -y "$work/last-frame.png" &&
  ffmpeg -v error -sseof -0.5 -i "$avi" -frames:v 1 -f rawvideo -pix_fmt rgb24 -y "$work/last-frame.rgb" ||
  fail "ffmpeg cannot decode the video's end"
python3 - "$work/last-frame.rgb" "$width" "$height" <<'PY' || fail "the video's last frame is not sky over terrain"
import sys
d, w, h = open(sys.argv[1], "rb").read(), int(sys.argv[2]), int(sys.argv[3])
px = lambda x, y: tuple(d[(y * w + x) * 3:(y * w + x) * 3 + 3])
top, bottom = px(w // 2, 2), px(w // 6, h - 3)
assert top[2] > top[0] and top[2] > 120, top
assert bottom[1] > bottom[2] and bottom[1] > bottom[0], bottom
PY
# The window after the recording, the view where the path ended and the video bar shown
# below it: down the view's left edge sky first, then the terrain drawn there (green) for
# a good part of it, then the light grey of the video bar.
E2E_DIR=$e2e_dir python3 - "$work/record-QvSceneR5.png" <<'PY' || fail "the window after the recording does not show sky over terrain above the video bar"
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from pixels import Picture
p = Picture(sys.argv[1])
p.at(0, 0)
kinds = []
for y in range(p.height // 8, p.height):
    r, g, b = p.at(12, y)[:3]
    kind = "grey" if min(r, g, b) > 200 and max(r, g, b) - min(r, g, b) < 16 else \
        "sky" if b > g and b > r else "green" if g > r + 20 and g > b + 20 else "other"
    if not kinds or kinds[-1][0] != kind:
        kinds.append([kind, 0])
    kinds[-1][1] += 1
order = [k for k, n in kinds if n >= 3]
assert order[:3] == ["sky", "green", "grey"], kinds
assert dict((k, n) for k, n in kinds[:3])["green"] > p.height // 4, kinds
PY
echo "3D video end-to-end test passed"
