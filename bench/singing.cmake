# One frame of each stage background with the note lane, at the singing
# screen's display size.
pkg_check_modules(BENCH_JPEG REQUIRED IMPORTED_TARGET libjpeg)
larkspur_add_benchmark(NAME singing
  SOURCES ${CMAKE_SOURCE_DIR}/bench/singing.cpp
          ${CMAKE_SOURCE_DIR}/tests/tools/stage/StagePictures.cpp
          ${CMAKE_SOURCE_DIR}/tests/tools/pictures/JpegBytes.cpp
          ${CMAKE_SOURCE_DIR}/tests/tools/stage/StageScript.cpp
  LIBS singing PkgConfig::BENCH_JPEG)
# The splash's mode-1 image transition with its repaints, headless.
larkspur_add_benchmark(NAME singing_transition
  SOURCES ${CMAKE_SOURCE_DIR}/bench/singing_transition.cpp LIBS singing)
