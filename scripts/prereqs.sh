# Build helpers sourced by run.sh, test.sh and .ci/run.
#
# lm_check_prereqs [tests]: the Debian packages the build (and, with "tests",
# the tests) need. When one is missing: as root they are installed with
# apt-get; otherwise the command stops with the exact line to install them.
# man-db and dpkg-dev (the manual page's lint, the package test) and xvfb,
# xterm, xdotool, x11-apps and netpbm (the test in a real xterm) are
# installed as well as root, and otherwise only named: those tests skip.
lm_check_prereqs() {
  local missing=()
  command -v cmake >/dev/null 2>&1 || missing+=(cmake)
  command -v make >/dev/null 2>&1 || missing+=(make)
  command -v g++ >/dev/null 2>&1 || missing+=(g++)
  [ -f /usr/include/ncursesw/curses.h ] || [ -f /usr/include/ncurses.h ] || missing+=(libncurses-dev)
  local optional=()
  if [ "${1:-}" = tests ]; then
    [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
    # The benchmarks are built with the tests, so that they keep building.
    [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
    command -v tmux >/dev/null 2>&1 || missing+=(tmux)
    command -v strace >/dev/null 2>&1 || missing+=(strace)
    # Without these the manual page's lint and the package test are skipped.
    command -v man >/dev/null 2>&1 || optional+=(man-db)
    command -v dpkg-shlibdeps >/dev/null 2>&1 || optional+=(dpkg-dev)
    # Without these the test in a real xterm is skipped.
    command -v Xvfb >/dev/null 2>&1 || optional+=(xvfb)
    command -v xterm >/dev/null 2>&1 || optional+=(xterm)
    command -v xdotool >/dev/null 2>&1 || optional+=(xdotool)
    command -v xwd >/dev/null 2>&1 || optional+=(x11-apps)
    command -v xwdtopnm >/dev/null 2>&1 || optional+=(netpbm)
  fi
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    if [ ${#missing[@]} -gt 0 ]; then lm_apt_install "${missing[@]}" || exit 1; fi
    if [ ${#optional[@]} -gt 0 ]; then lm_apt_install "${optional[@]}" || true; fi
    return 0
  fi
  if [ ${#optional[@]} -gt 0 ]; then
    echo "linemaker: without ${optional[*]} some tests are skipped (the manual page's lint, the package test, the xterm test);" \
      "install with: sudo apt-get install ${optional[*]}" >&2
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "linemaker: missing prerequisites; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
}

# lm_apt_install PACKAGE...: installs Debian packages (as root), saying so.
lm_apt_install() {
  echo "linemaker: installing $*" >&2
  if ! { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >/dev/null; }; then
    echo "linemaker: could not install $*" >&2
    return 1
  fi
}

# lm_build DIR TARGET [CMAKE OPTIONS...]: configures DIR when it has not been
# configured (or options are given) and builds TARGET ("all" for everything),
# showing one line of progress on standard error; the whole output goes to
# DIR/build.log and is shown when the build fails.
lm_build() {
  local dir=$1 target=$2
  shift 2
  local jobs=${LM_JOBS:-$(nproc 2>/dev/null || echo 2)}
  mkdir -p "$dir"
  local log=$dir/build.log
  if [ ! -f "$dir/CMakeCache.txt" ] || [ $# -gt 0 ]; then
    printf 'linemaker: configuring %s ...\n' "$dir" >&2
    if ! cmake -S . -B "$dir" "$@" >"$log" 2>&1; then
      cat "$log" >&2
      echo "linemaker: configuring $dir failed (the output is above and in $log)" >&2
      return 1
    fi
  fi
  local tty=0
  [ -t 2 ] && tty=1
  local status
  set +e
  cmake --build "$dir" -j "$jobs" --target "$target" 2>&1 | tee -a "$log" | {
    last=-1
    while IFS= read -r line; do
      if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
        pct=${BASH_REMATCH[1]}
        if [ "$pct" != "$last" ]; then
          if [ $tty = 1 ]; then printf '\rlinemaker: building %s %3d%%' "$dir" "$pct" >&2; fi
          last=$pct
        fi
      fi
    done
    if [ $tty = 1 ] && [ "$last" != -1 ]; then printf '\n' >&2; fi
    if [ $tty = 0 ]; then printf 'linemaker: built %s\n' "$dir" >&2; fi
  }
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" != 0 ]; then
    grep -E 'error|Error' "$log" | head -40 >&2
    echo "linemaker: building $dir failed (the whole output is in $log)" >&2
    return 1
  fi
}
