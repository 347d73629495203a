# shellcheck shell=sh
# Sourced by scripts/run and scripts/test. Only the package step needs root:
# started through sudo, the rest runs as the user who called sudo, so the
# build folders stay theirs and a later start without sudo can write them.
# $1 is the script, the rest its arguments.
continue_as_caller() {
  if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    exec sudo -H -u "$SUDO_USER" --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY "$@"
  fi
}

# A build folder left by an earlier run as root cannot be written now; say
# so plainly rather than let CMake fail on its cache file.
require_writable() {
  if [ -e "$1" ] && { [ ! -w "$1" ] || { [ -e "$1/CMakeCache.txt" ] && [ ! -w "$1/CMakeCache.txt" ]; }; }; then
    echo "$(basename "$0"): $1 belongs to $(stat -c %U "$1/CMakeCache.txt" 2>/dev/null || stat -c %U "$1")" \
         "(an earlier run as root?); remove it, for example with: sudo rm -rf $1" >&2
    exit 1
  fi
}
