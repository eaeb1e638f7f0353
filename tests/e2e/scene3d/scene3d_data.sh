# Sourced by the 3D program's end-to-end scripts after e2e.sh: the installation's 3D data in
# the user's data folder, as the 3D program finds them. The designer starts the 3D program
# only once the 3D terrain data are there (the staged archive the build wrote); the sample's
# trees take their picture from the installation's tree data, as the build drew it.
#   install_scene_data   (uses $data, the staged data folder)
#   check_scene_view <saved window PNG> <run file>   (uses $designer)
install_scene_data() {
  mkdir -p "$QV_USER_DATA_DIR/Turh/Terrain" "$QV_USER_DATA_DIR/TreeData"
  cp "$data/Turh/Terrain/TTURH001.tdba" "$QV_USER_DATA_DIR/Turh/Terrain/" ||
    fail "the build staged no 3D terrain data"
  cp -r "$data/TreeData/." "$QV_USER_DATA_DIR/TreeData/" && [ -f "$QV_USER_DATA_DIR/TreeData/Oak.png" ] ||
    fail "the build staged no tree pictures"
}

# The saved window's view against the run's sky colours and home viewpoint, with the pan
# panel of the program's control description file (scene3d_view.py).
check_scene_view() {
  python3 "$e2e_dir/scene3d/scene3d_view.py" "$1" "$(sample value "$2" SKY ColourHorizon)" \
    "$(sample value "$2" SKY ColourOverhead)" "$(sample value "$2" HOMEVIEWPOINT Pitch)" \
    "$(sample value "$2" HOMEVIEWPOINT IncAngle)" "$(dirname "$designer")/QvSceneControl.dat"
}
