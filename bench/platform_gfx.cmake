# Full-screen drawing the screens do every frame.
larkspur_add_benchmark(NAME gfx SOURCES ${CMAKE_SOURCE_DIR}/bench/gfx.cpp LIBS platform_gfx)
# Shortening a line of text with "...", for texts up to 100,000 characters.
larkspur_add_benchmark(NAME text_ellipsis SOURCES ${CMAKE_SOURCE_DIR}/bench/text_ellipsis.cpp LIBS platform_gfx)
