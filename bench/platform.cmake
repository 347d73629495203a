# Platform hot paths.
larkspur_add_benchmark(NAME clock SOURCES ${CMAKE_SOURCE_DIR}/bench/clock.cpp LIBS platform_core)
larkspur_add_benchmark(NAME ini SOURCES ${CMAKE_SOURCE_DIR}/bench/ini.cpp LIBS platform_core)
