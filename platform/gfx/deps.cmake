# Graphics: pixman for regions, libjpeg-turbo for JPEG pictures, libpng for
# writing PNG, FreeType and fontconfig for fonts and glyphs.
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(GFXLIBS REQUIRED IMPORTED_TARGET libjpeg libpng freetype2 fontconfig)
target_link_libraries(${LARKSPUR_LIBRARY} PUBLIC PkgConfig::PIXMAN PkgConfig::GFXLIBS)
