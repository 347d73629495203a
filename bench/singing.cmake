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
# The singing screen at work: a three-minute song sung offline, and the
# sequencer's call per event of a dense song (built with the tests, whose
# tools it shares).
if(TARGET sing_offline_run)
  larkspur_add_benchmark(NAME singing_session
    SOURCES ${CMAKE_SOURCE_DIR}/bench/singing_session.cpp
    LIBS sing_offline_run larkspur_testsupport)
endif()
