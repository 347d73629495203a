# Platform hot paths.
larkspur_add_benchmark(NAME clock SOURCES ${CMAKE_SOURCE_DIR}/bench/clock.cpp LIBS platform_core)
