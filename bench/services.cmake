# Switching skins (a 500-entry pack) and walking a folder tree for songs.
pkg_check_modules(BENCH_SERVICES_JPEG REQUIRED IMPORTED_TARGET libjpeg)
larkspur_add_benchmark(NAME services_skin
  SOURCES ${CMAKE_SOURCE_DIR}/bench/services_skin.cpp ${CMAKE_SOURCE_DIR}/tests/tools/pictures/JpegBytes.cpp
  LIBS services PkgConfig::BENCH_SERVICES_JPEG)
larkspur_add_benchmark(NAME services_walk SOURCES ${CMAKE_SOURCE_DIR}/bench/services_walk.cpp LIBS services)
