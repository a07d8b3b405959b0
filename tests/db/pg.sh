#!/usr/bin/env bash
# A private PostgreSQL server for the tests and the demo, on a Unix socket only.
#
#   pg.sh start DIR   wipe DIR, create a cluster in DIR/data, start it, create
#                     the card database, write DIR/odbcinst.ini and DIR/env
#   pg.sh stop DIR    stop the server of DIR/data
#
# DIR/env exports ODBCSYSINI (the folder of odbcinst.ini, read by unixODBC also
# when the caller runs under Wine) and PELVANTO_ODBC (the ODBC connection text
# of the card database). Silent on success.
set -euo pipefail

PORT=5432
ROLE=pelvanto
DATABASE=pelvanto
DRIVER_NAME="Pelvanto PostgreSQL"
# The 32-bit ANSI driver: Wine's 32-bit odbc32 hands its calls to the i386
# unixODBC, and the ANSI driver passes Windows-1250 bytes as they are.
DRIVER_FILE=/usr/lib/i386-linux-gnu/odbc/psqlodbca.so

die() { echo "pg.sh: $*" >&2; exit 1; }

server_bin() {
  local dir
  dir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
  if [ -n "$dir" ] && [ -x "$dir/$1" ]; then echo "$dir/$1"; return; fi
  command -v "$1" || die "PostgreSQL server program $1 not found"
}

# initdb refuses to run as root: the cluster then belongs to the postgres user.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The socket lives in DIR unless its path would be too long for a Unix socket.
socket_dir() {
  local dir="$1"
  if [ -f "$dir/socket-dir" ]; then cat "$dir/socket-dir"; return; fi
  if [ $(( ${#dir} + 16 )) -lt 100 ]; then echo "$dir"; else mktemp -d /tmp/pelvanto-pg.XXXXXX; fi
}

stop() {
  local dir="$1"
  [ -d "$dir" ] || return 0
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$(server_bin pg_ctl)" -D "$dir/data" -m fast -s -w stop >/dev/null 2>&1 ||
      as_owner "$(server_bin pg_ctl)" -D "$dir/data" -m immediate -s -w stop >/dev/null 2>&1 || true
  fi
  if [ -f "$dir/socket-dir" ]; then rm -rf "$(cat "$dir/socket-dir")"; rm -f "$dir/socket-dir"; fi
}

schema() {
  cat <<'SQL'
CREATE TABLE NCARD (
  NCARD           integer,
  VELJA_OD        date,
  VELJA_DO        date,
  STEVILO_ZETONOV integer,
  ID_PLOVILA      integer,
  ID_LASTNIKA     integer,
  IME_PRIIMEK     text
);
CREATE INDEX NCARD_NCARD ON NCARD (NCARD);

-- The numbers and words of a date text, punctuation and leading zeros aside.
CREATE FUNCTION date_text_shape(value text) RETURNS text
  LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT regexp_replace(btrim(regexp_replace(lower(value), '[^[:alnum:]]+', ' ', 'g')),
                        '(^| )0+([0-9])', '\1\2', 'g')
$$;

-- TO_DATE without a format mask: converts by the session's date format, held
-- in the setting nls.date_format (for example 'DD.MM.YYYY'). Like Oracle's it
-- takes any punctuation between the fields and fails on text that is missing
-- a field or has more than the format.
CREATE FUNCTION to_date(value text) RETURNS date
  LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
  format text := current_setting('nls.date_format');
  result date := pg_catalog.to_date(value, format);
BEGIN
  IF date_text_shape(value) <> date_text_shape(pg_catalog.to_char(result, format)) THEN
    RAISE EXCEPTION 'date "%" does not match the date format "%"', value, format
      USING ERRCODE = 'invalid_datetime_format';
  END IF;
  RETURN result;
END $$;
SQL
  echo "ALTER DATABASE $DATABASE SET nls.date_format = 'DD.MM.YYYY';"
}

start() {
  local dir="$1"
  [ -r "$DRIVER_FILE" ] || die "ODBC driver $DRIVER_FILE missing (package odbc-postgresql:i386)"
  stop "$dir"
  rm -rf "$dir"
  mkdir -p "$dir"
  dir="$(cd "$dir" && pwd)"
  local sock
  sock="$(socket_dir "$dir")"
  [ "$sock" = "$dir" ] || echo "$sock" >"$dir/socket-dir"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir" "$sock"

  as_owner "$(server_bin initdb)" -D "$dir/data" -U "$ROLE" -A trust -E UTF8 --locale=C \
    --no-sync >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; die "initdb failed"; }
  cat >>"$dir/data/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$sock'
port = $PORT
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
EOF
  as_owner "$(server_bin pg_ctl)" -D "$dir/data" -l "$dir/server.log" -s -w start >/dev/null ||
    { cat "$dir/server.log" >&2; die "the server did not start"; }

  local psql=(psql -X -q -v ON_ERROR_STOP=1 -h "$sock" -p "$PORT" -U "$ROLE")
  "${psql[@]}" -d postgres -c "CREATE DATABASE $DATABASE ENCODING 'UTF8' TEMPLATE template0" >/dev/null
  schema | "${psql[@]}" -d "$DATABASE" >/dev/null

  cat >"$dir/odbcinst.ini" <<EOF
[$DRIVER_NAME]
Description=PostgreSQL ANSI driver for the card database
Driver=$DRIVER_FILE
EOF
  # Protocol 7.4-2: a failed statement is rolled back alone, the transaction
  # around it goes on (as the card database's hosts expect).
  local odbc="DRIVER={$DRIVER_NAME};SERVER=$sock;PORT=$PORT;DATABASE=$DATABASE;UID=$ROLE;Protocol=7.4-2"
  {
    printf 'export ODBCSYSINI=%q\n' "$dir"
    printf 'export PELVANTO_ODBC=%q\n' "$odbc"
  } >"$dir/env"
}

case "${1:-}:${2:-}" in
  start:?*) start "$2" ;;
  stop:?*) stop "$2" ;;
  *) echo "usage: pg.sh start DIR | pg.sh stop DIR" >&2; exit 2 ;;
esac
