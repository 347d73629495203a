# Composing the virtual screen after a control or the whole screen changed.
larkspur_add_benchmark(NAME ui SOURCES ${CMAKE_SOURCE_DIR}/bench/ui.cpp LIBS platform_ui)
