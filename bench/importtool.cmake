# The import tool: a download through the HTTP client (from the test fixture
# on 127.0.0.1), unpacking a real archive and the hostile ones the unpacker
# refuses, and the batch import into an empty and a large catalogue.
larkspur_add_benchmark(NAME importtool
  SOURCES ${CMAKE_SOURCE_DIR}/bench/importtool.cpp ${CMAKE_SOURCE_DIR}/bench/importtool_unpack.cpp
          ${CMAKE_SOURCE_DIR}/tests/importtool/HttpFixture.cpp ${CMAKE_SOURCE_DIR}/tests/importtool/ZipBuilder.cpp
  LIBS importtool PkgConfig::MINIZIP)
target_compile_definitions(bench_importtool PRIVATE
  LARKSPUR_HTTP_FIXTURE="${CMAKE_SOURCE_DIR}/tests/tools/http_fixture.py")
