# Sourced by the 3D program's end-to-end scripts after e2e.sh: the installation's 3D data in
# the user's data folder, as the 3D program finds them. The designer starts the 3D program
# only once the 3D terrain data are there (the staged archive the build wrote); the sample's
# trees take their picture from the installation's tree data, as the build drew it.
#   install_scene_data   (uses $data, the staged data folder)
install_scene_data() {
  mkdir -p "$QV_USER_DATA_DIR/Turh/Terrain" "$QV_USER_DATA_DIR/TreeData"
  cp "$data/Turh/Terrain/TTURH001.tdba" "$QV_USER_DATA_DIR/Turh/Terrain/" ||
    fail "the build staged no 3D terrain data"
  cp -r "$data/TreeData/." "$QV_USER_DATA_DIR/TreeData/" && [ -f "$QV_USER_DATA_DIR/TreeData/Oak.png" ] ||
    fail "the build staged no tree pictures"
}
