# The HTTP client: libcurl, driven on a worker thread of its own.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(${LARKSPUR_LIBRARY} PRIVATE PkgConfig::CURL)
