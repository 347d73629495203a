# Readers of outside files in services/: skin packs.
larkspur_add_fuzz_target(NAME skin_pack SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_pack.cpp LIBS services)
