#!/usr/bin/env bash
# The demo, as ./run demo calls it once the build is done and Wine and the
# database run:   host/demo.sh BUILD [--round]
#
# Puts Pelvanto.dll, PelvantoHost.exe, the four card tools and a sample
# virtual card side by side in BUILD/demo, inserts sample NCARD rows
# (committed), then opens the host window and the date controls' window
# (PelvantoControls.exe) on the display, or, without a display of the
# user's own (or with --round), plays the host's scripted round and then the
# controls round under Slovenian regional settings (in the Wine prefix
# PELVANTO_CONTROLS_PREFIX), and names the folders of their pictures. Exit
# code: 0 when both rounds ended with 0.
set -euo pipefail

BUILD="$(cd "${1:?usage: demo.sh BUILD [--round]}" && pwd)"
shift
ROUND=0
[ "${PELVANTO_DEMO_DISPLAY:-}" = own ] || ROUND=1
for arg in "$@"; do
  case "$arg" in
    --round) ROUND=1 ;;
    *) echo "demo.sh: unknown option $arg (known: --round)" >&2; exit 2 ;;
  esac
done
: "${PELVANTO_ODBC:?the database is not started (./run demo starts it)}"

BIN="$BUILD/win/bin"
DEMO="$BUILD/demo"
rm -rf "$DEMO"
mkdir -p "$DEMO"
for file in Pelvanto.dll PelvantoHost.exe PALMIRO.EXE PALMINE.EXE SOLVIRO.EXE SOLVINE.EXE \
            PelvantoControls.exe PelvantoControlsRound.exe; do
  [ -f "$BIN/$file" ] || { echo "demo.sh: $BIN/$file is not built" >&2; exit 1; }
  cp "$BIN/$file" "$DEMO/"
done

# The card in the (virtual) reader.
printf 'card=10001\r\nfrom=01.03.2025\r\nto=28.02.2026\r\ntokens=12\r\n' >"$DEMO/VIRTUALNA_KARTICA.TXT"

# The demo database's data source, under the name the host uses by default.
field() { sed -n "s/.*[;]$1=\([^;]*\).*/\1/p" <<<";$PELVANTO_ODBC"; }
cat >>"$ODBCSYSINI/odbc.ini" <<EOF_INI
[Pelvanto]
Description=Pelvanto demo card database
Driver=$(sed -n 's/^DRIVER={\([^}]*\)}.*/\1/p' <<<"$PELVANTO_ODBC")
Servername=$(field SERVER)
Port=$(field PORT)
Database=$(field DATABASE)
Username=$(field UID)
Protocol=$(field Protocol)
EOF_INI

# Sample rows: the card in the reader and two others.
PGCLIENTENCODING=UTF8 psql -X -q -v ON_ERROR_STOP=1 -h "$(field SERVER)" -p "$(field PORT)" \
  -U "$(field UID)" -d "$(field DATABASE)" <<'SQL'
DELETE FROM NCARD WHERE NCARD IN (10001, 10002, 10003);
INSERT INTO NCARD (NCARD, VELJA_OD, VELJA_DO, STEVILO_ZETONOV, ID_PLOVILA, ID_LASTNIKA, IME_PRIIMEK) VALUES
  (10001, DATE '2025-03-01', DATE '2026-02-28', 12, 3104, 5521, 'Marko Kovač'),
  (10002, DATE '2024-06-01', DATE '2025-05-31', 40, 3120, 5530, 'Špela Žnidaršič'),
  (10003, DATE '2025-01-01', DATE '2025-12-31', 0, 3133, 5547, 'Jože Čuk');
SQL

# The round plays on a Wine desktop of its own, which draws the windows'
# frames and captions where no window manager runs, so the pictures show
# them; the host window on a display of the user's own opens as usual.
if [ "$ROUND" = 1 ]; then
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Pelvanto /d 1280x1024 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Pelvanto /f >/dev/null 2>&1
else
  wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
fi

cd "$DEMO"
# The host connects by its built-in default, the data source above.
unset PELVANTO_ODBC
if [ "$ROUND" = 0 ]; then
  echo "== the host window and the date controls' window are open on $DISPLAY; close both to end the demo"
  wine PelvantoControls.exe &
  controls=$!
  wine PelvantoHost.exe
  wait "$controls"
  exit 0
fi
echo "== the scripted round (each card tool run takes 3 s)"
rc=0
wine PelvantoHost.exe --script pictures || rc=$?
echo "== pictures of the library's windows and the report round.txt: $DEMO/pictures"
ls "$DEMO/pictures"

# The date controls, driven from outside by PelvantoControlsRound.exe on a
# desktop of its own, under sl_SI: "." separators and the day first.
: "${PELVANTO_CONTROLS_PREFIX:?no Wine prefix for the controls round (./run demo sets PELVANTO_CONTROLS_PREFIX)}"
echo "== the controls round (PelvantoControls.exe under sl_SI)"
controls_rc=0
WINEPREFIX="$PELVANTO_CONTROLS_PREFIX" LC_ALL=sl_SI.UTF-8 wine PelvantoControlsRound.exe controls || controls_rc=$?
echo "== pictures of the controls' windows and the report controls.txt: $DEMO/controls"
ls "$DEMO/controls"
[ "$controls_rc" = 0 ] || rc=$controls_rc
exit "$rc"
