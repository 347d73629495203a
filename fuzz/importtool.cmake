# Readers of outside files in importtool/: the downloaded song archive.
larkspur_add_fuzz_target(NAME sample_archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/sample_archive.cpp LIBS importtool)
