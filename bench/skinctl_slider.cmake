# Dragging the thumb of a transparent slider over a wallpapered panel.
larkspur_add_benchmark(NAME skinctl_slider SOURCES ${CMAKE_SOURCE_DIR}/bench/skinctl_slider.cpp LIBS skinctl platform_automation)
