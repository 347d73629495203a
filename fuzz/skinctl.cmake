# The stored shape of the skinned dialogs ("Region").
larkspur_add_fuzz_target(NAME skin_region SOURCES ${CMAKE_SOURCE_DIR}/fuzz/skin_region.cpp LIBS skinctl)
