# A throw-away PostgreSQL for the store's tests. It listens only on a socket in its own private folder, so it needs no
# password and meets no other server of the machine.

postgres_folder=

# PostgreSQL refuses to run as root.
postgres_tool() {
    local tools=(/usr/lib/postgresql/*/bin) as_user=()
    [ "$(id -u)" != 0 ] || as_user=(runuser -u postgres --)
    (cd "$postgres_folder" && "${as_user[@]}" "${tools[-1]}/$1" "${@:2}")
}

start_postgres() {
    postgres_folder=$(mktemp -d /tmp/roam-postgres.XXXXXX)
    [ "$(id -u)" != 0 ] || chown postgres "$postgres_folder"
    postgres_tool initdb -D data -U roam --auth=trust --encoding=UTF8 --no-locale --no-sync >/dev/null
    postgres_tool pg_ctl -D data -l log -w -s -o "-c listen_addresses= -c fsync=off -k $postgres_folder" start
    postgres_tool createdb -h "$postgres_folder" -U roam roam_test
    export ROAM_TEST_POSTGRES_URL="postgresql://roam@/roam_test?host=$postgres_folder"
}

stop_postgres() {
    [ -n "$postgres_folder" ] || return 0
    postgres_tool pg_ctl -D data -m immediate -s stop || true
    rm -rf "$postgres_folder"
}
