# Shared steps of scripts/test, scripts/run and scripts/screenshots: set-up, both builds,
# the program directory, the Wine prefix and the X server. Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
JOBS=$(nproc)
export WINEDEBUG=-all
export WINEPREFIX="$BUILD/wine-prefix"
export WINEARCH=win32
export LANG=C.UTF-8

log() { printf '== %s\n' "$*" >&2; }

setup_machine() { bash "$ROOT/scripts/setup"; }

# Makes sqlite3.c from Debian's source package once; later runs reuse it.
sqlite_amalgamation() {
  local dir="$BUILD/third_party/sqlite"
  if [ ! -f "$dir/sqlite3.c" ]; then
    log "making the SQLite amalgamation from the Debian source package"
    rm -rf "$BUILD/third_party/sqlite-src" && mkdir -p "$BUILD/third_party/sqlite-src" "$dir"
    (cd "$BUILD/third_party/sqlite-src" && apt-get source -qq sqlite3 >/dev/null 2>&1)
    local src
    src=$(find "$BUILD/third_party/sqlite-src" -maxdepth 1 -type d -name 'sqlite3-*' | head -1)
    [ -n "$src" ] || { echo "apt-get source sqlite3 brought nothing" >&2; return 1; }
    (cd "$src" && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null)
    cp "$src/sqlite3.c" "$src/sqlite3.h" "$dir/"
  fi
  echo "$dir"
}

build_native() {
  log "native build"
  cmake -S "$ROOT" -B "$BUILD/native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$BUILD/native" -j "$JOBS" >/dev/null
}

build_win32() {
  local sqlite
  sqlite=$(sqlite_amalgamation)
  log "win32 build"
  cmake -S "$ROOT" -B "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DSQLITE_AMALGAMATION_DIR="$sqlite" >/dev/null
  cmake --build "$BUILD/win32" -j "$JOBS" >/dev/null
}

# The program directory as it ships: the program and the database maker.
make_dist() {
  log "program directory dist/"
  mkdir -p "$ROOT/dist"
  cp "$BUILD/win32/src/app/PrizeDraw.exe" "$BUILD/win32/tools/make_database.exe" "$ROOT/dist/"
  cp "$ROOT/resources/report/bb.vx" "$ROOT/resources/report/reg.bat" "$ROOT/dist/"
  # The import template 导入模板.xls, written by our own tool as Windows runs it.
  wine_prefix
  wine "$BUILD/win32/tools/make_import_template.exe" "$(winpath "$ROOT/dist")" </dev/null >/dev/null 2>&1
}

# A Wine prefix inside the build tree, with a Chinese font in place of the Windows ones (Micro
# Hei: Zen Hei's bitmap strikes lose strokes at small sizes).
wine_prefix() {
  if [ ! -f "$WINEPREFIX/.fonts-substituted-microhei" ]; then
    log "making the Wine prefix"
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    local reg="$BUILD/font-substitutes.reg"
    {
      printf 'Windows Registry Editor Version 5.00\r\n\r\n'
      printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
      for face in "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "宋体" "SimSun" "新宋体" "NSimSun" \
        "时尚中黑简体" "微软雅黑" "Microsoft YaHei" "黑体" "SimHei"; do
        printf '"%s"="WenQuanYi Micro Hei"\r\n' "$face"
      done
    } | iconv -f UTF-8 -t UTF-16 >"$reg"
    wine regedit /S "$(winpath "$reg")" >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.fonts-substituted-microhei"
  fi
}

# Starts an X server on a free display for this run; XVFB_PID and DISPLAY are set.
start_xvfb() {
  local size=${1:-1280x800}
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 </dev/null &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  return 1
}

stop_wine_and_xvfb() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" >/dev/null 2>&1 || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# A print spooler of this run's own: cupsd with its configuration, spool and socket under
# build/cups, and the printer "PDF" (cups-pdf) writing its files into build/cups/prints.
# CUPS_SERVER points Wine's printing at it; the machine's own cupsd, if any, is left alone.
# cups-pdf reads its settings only from /etc/cups, so the printer's settings file there is
# named after this build tree and removed again by stop_cups.
start_cups() {
  local dir="$BUILD/cups"
  rm -rf "$dir" && mkdir -p "$dir"/{root,spool,cache,state,log,prints,pdf-spool}
  cat >"$dir/root/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
Printcap $dir/printcap
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root
CONF
  cat >"$dir/root/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  CUPS_PDF_NAME="prizedraw-$(printf '%s' "$BUILD" | cksum | cut -d' ' -f1)"
  printf 'Out %s\nSpool %s\n' "$dir/prints" "$dir/pdf-spool" |
    "${as_root[@]}" tee "/etc/cups/cups-pdf-$CUPS_PDF_NAME.conf" >/dev/null
  "${as_root[@]}" cupsd -f -c "$dir/root/cupsd.conf" -s "$dir/root/cups-files.conf" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
  CUPSD_PID=$!
  export CUPS_SERVER="$dir/cups.sock"
  export PD_PRINTS
  PD_PRINTS=$(winpath "$dir/prints")
  for _ in $(seq 1 100); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
  done
  lpadmin -p PDF -E -v "cups-pdf:/$CUPS_PDF_NAME" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    </dev/null >/dev/null 2>&1 && lpadmin -d PDF </dev/null >/dev/null 2>&1 || {
    echo "the print spooler did not start (see $dir/log)" >&2
    return 1
  }
}

stop_cups() {
  if [ -n "${CUPSD_PID:-}" ]; then
    "${as_root[@]}" kill "$CUPSD_PID" >/dev/null 2>&1 || true
    wait "$CUPSD_PID" 2>/dev/null || true
    CUPSD_PID=
  fi
  if [ -n "${CUPS_PDF_NAME:-}" ]; then
    "${as_root[@]}" rm -f "/etc/cups/cups-pdf-$CUPS_PDF_NAME.conf"
    CUPS_PDF_NAME=
  fi
}

# Unix path to the Windows form Wine gives it (Z:\...).
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }
