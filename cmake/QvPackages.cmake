# Every outside package the suite builds on, found once.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GDAL CONFIG REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(SHAPELIB REQUIRED IMPORTED_TARGET shapelib)

if(QV_BUILD_UI)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Charts Test OpenGL OpenGLWidgets)
endif()

if(QV_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
