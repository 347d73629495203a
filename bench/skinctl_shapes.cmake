# Making the shape of a shaped control from an 800 x 600 mask.
larkspur_add_benchmark(NAME skinctl_shapes SOURCES ${CMAKE_SOURCE_DIR}/bench/skinctl_shapes.cpp LIBS skinctl)
