# Readers of outside files in platform/.
larkspur_add_fuzz_target(NAME ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/ini.cpp LIBS platform_core)
