# The skinned controls' hot paths: a hover repaint over a wallpaper, tiling a
# screen-sized panel, shapes from masks.
pkg_check_modules(BENCH_JPEG REQUIRED IMPORTED_TARGET libjpeg)
larkspur_add_benchmark(NAME skinctl SOURCES ${CMAKE_SOURCE_DIR}/bench/skinctl.cpp LIBS skinctl PkgConfig::BENCH_JPEG)
