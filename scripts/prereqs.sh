# Checks the build prerequisites; sourced by run.sh and test.sh.
# Stops with one line naming the Debian packages to install.
lm_check_prereqs() {
  local missing=()
  command -v cmake >/dev/null 2>&1 || missing+=(cmake)
  command -v g++ >/dev/null 2>&1 || missing+=(g++)
  [ -f /usr/include/ncursesw/curses.h ] || [ -f /usr/include/ncurses.h ] || missing+=(libncurses-dev)
  if [ "${1:-}" = tests ]; then
    [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
    command -v tmux >/dev/null 2>&1 || missing+=(tmux)
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "linemaker: missing prerequisites; install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}
