# Readers of outside pictures and shapes: BMP files, JPEG files, region data.
larkspur_add_fuzz_target(NAME gfx_bmp SOURCES ${CMAKE_SOURCE_DIR}/fuzz/gfx_bmp.cpp LIBS platform_gfx)
larkspur_add_fuzz_target(NAME gfx_region SOURCES ${CMAKE_SOURCE_DIR}/fuzz/gfx_region.cpp LIBS platform_gfx)
larkspur_add_fuzz_target(NAME gfx_jpeg SOURCES ${CMAKE_SOURCE_DIR}/fuzz/gfx_jpeg.cpp LIBS platform_gfx)
