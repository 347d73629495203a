# The import tool: the batch import into an empty and a large catalogue.
larkspur_add_benchmark(NAME importtool SOURCES ${CMAKE_SOURCE_DIR}/bench/importtool.cpp LIBS importtool)
