#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: scripts/pg-cluster.sh start DIR | stop DIR
# start makes a cluster in the empty folder DIR, owned by an unprivileged system user, listening on
# 127.0.0.1 only on a free port, with a password role that may make databases, and prints the
# connection as BREVORA_TEST_PG wants it: host=127.0.0.1;port=N;user=U;password=P
# stop stops it and removes DIR. Runs as root (it makes the user) or as any other user (it is that
# user then).
set -euo pipefail
cmd="${1:-}" dir="${2:-}"
if [ -z "$dir" ] || { [ "$cmd" != start ] && [ "$cmd" != stop ]; }; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ ! -x "$bin/initdb" ]; then
  echo "No PostgreSQL server found under /usr/lib/postgresql (Debian's postgresql package)." >&2
  exit 1
fi
owner=brevora-test
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u "$owner" -- "$@"; else "$@"; fi
}

if [ "$cmd" = stop ]; then
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  id -u "$owner" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$owner"
else
  owner="$(id -un)"
fi
mkdir -p "$dir"
chmod 700 "$dir"
[ "$(id -u)" -eq 0 ] && chown "$owner" "$dir"
# Neither name nor password needs quoting anywhere they go.
role=brevora_test
password="$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')"
as_owner "$bin/initdb" -D "$dir/data" -U "$owner" --auth-local=peer --auth-host=scram-sha-256 \
  --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || {
  cat "$dir/initdb.log" >&2
  exit 1
}
# Only the loopback address, and a socket in the cluster's own folder.
cat >"$dir/data/pg_hba.conf" <<HBA
local all $owner peer
host all all 127.0.0.1/32 scram-sha-256
HBA
started=""
for _ in 1 2 3 4 5 6 7 8 9 10; do
  port=$((20000 + RANDOM % 40000))
  if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
    -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir -c fsync=off" \
    start >/dev/null 2>&1; then
    started=1
    break
  fi
done
if [ -z "$started" ]; then
  echo "The test cluster did not start:" >&2
  tail -n 20 "$dir/server.log" >&2 || true
  exit 1
fi
as_owner "$bin/psql" -h "$dir" -p "$port" -U "$owner" -d postgres -v ON_ERROR_STOP=1 -q \
  -c "CREATE ROLE $role LOGIN CREATEDB PASSWORD '$password'" >/dev/null
echo "host=127.0.0.1;port=$port;user=$role;password=$password"
