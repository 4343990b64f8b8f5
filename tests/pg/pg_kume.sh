#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: `pg_kume.sh baslat DIZIN` creates and
# starts it in DIZIN (listening only on a Unix socket there, superuser "rvz", no password,
# C collation as SQLite sorts), `pg_kume.sh durdur DIZIN` stops it and removes DIZIN.
# Under root the cluster runs as the unprivileged "postgres" user (or "nobody"). The tests' cluster
# does not wait for the disk (fsync=off); RVZ_PG_KALICI=1 starts one that does, as a real one.
set -euo pipefail
komut="$1" dizin="$2"

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$bin/pg_ctl" ] || { echo "PostgreSQL bulunamadı (postgresql paketi kurulu mu?)" >&2; exit 1; }

calistir() {
    if [ "$(id -u)" -eq 0 ]; then
        local kim=postgres
        id "$kim" >/dev/null 2>&1 || kim=nobody
        runuser -u "$kim" -- "$@"
    else
        "$@"
    fi
}

case "$komut" in
baslat)
    if [ -f "$dizin/veri/postmaster.pid" ]; then
        calistir "$bin/pg_ctl" -D "$dizin/veri" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dizin"
    mkdir -p "$dizin"
    if [ "$(id -u)" -eq 0 ]; then
        kim=postgres
        id "$kim" >/dev/null 2>&1 || kim=nobody
        chown "$kim" "$dizin"
    fi
    chmod 700 "$dizin"
    calistir "$bin/initdb" -D "$dizin/veri" -U rvz --auth=trust --locale=C -E UTF8 >"$dizin/initdb.log" 2>&1 ||
        { cat "$dizin/initdb.log" >&2; exit 1; }
    chmod 711 "$dizin"
    secenekler="-k $dizin -c listen_addresses='' -c max_connections=200 -c shared_buffers=64MB"
    [ "${RVZ_PG_KALICI:-0}" = 1 ] || secenekler="$secenekler -c fsync=off"
    calistir "$bin/pg_ctl" -D "$dizin/veri" -l "$dizin/sunucu.log" -w -t 60 -o "$secenekler" \
        start >/dev/null || { cat "$dizin/sunucu.log" >&2; exit 1; }
    echo "PostgreSQL kümesi hazır: $dizin"
    ;;
durdur)
    if [ -f "$dizin/veri/postmaster.pid" ]; then
        calistir "$bin/pg_ctl" -D "$dizin/veri" -m fast -w stop >/dev/null || true
    fi
    rm -rf "$dizin"
    ;;
*)
    echo "kullanım: $0 baslat|durdur DIZIN" >&2
    exit 2
    ;;
esac
