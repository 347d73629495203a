# Displays: Xlib for the X11 presenter, MIT-SHM (Xext) to hand it pictures,
# XRandR for the monitor list; pixman (through gfx) scales the picture.
pkg_check_modules(X11LIBS REQUIRED IMPORTED_TARGET x11 xext xrandr)
target_link_libraries(${LARKSPUR_LIBRARY} PRIVATE PkgConfig::X11LIBS)
