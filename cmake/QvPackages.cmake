# Every outside package the suite builds on, found once.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GDAL CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
pkg_check_modules(SHAPELIB REQUIRED IMPORTED_TARGET shapelib)

if(QV_BUILD_UI)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Charts Test OpenGL OpenGLWidgets
               DataVisualization)
  # Qt's test library defines its user's build and source folders, for data-finding macros
  # no test here uses: absolute paths in every test object would defeat the compiler cache
  # in another clone.
  set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
endif()

if(QV_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
