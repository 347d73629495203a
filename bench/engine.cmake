# Song files and the catalogue; zlib's crc32 is the reference for the key's CRC.
find_package(ZLIB REQUIRED)
larkspur_add_benchmark(NAME engine_songs SOURCES ${CMAKE_SOURCE_DIR}/bench/engine_songs.cpp LIBS engine_catalogue engine_song ZLIB::ZLIB)
