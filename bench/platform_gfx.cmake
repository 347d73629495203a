# Full-screen drawing the screens do every frame.
larkspur_add_benchmark(NAME gfx SOURCES ${CMAKE_SOURCE_DIR}/bench/gfx.cpp LIBS platform_gfx)
