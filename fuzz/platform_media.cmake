# Readers of outside sound files in the media layer.
larkspur_add_fuzz_target(NAME wav SOURCES ${CMAKE_CURRENT_LIST_DIR}/wav.cpp LIBS platform_media)
