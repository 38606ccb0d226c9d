#!/usr/bin/env bash
# Sets up a book on a PostgreSQL server on this machine and points the program folder at it:
#   scripts/server-book.sh [--database NAME] [--user NAME] [--port N] [PROGRAM_FOLDER]
# Installs the server when it is missing, makes a login role with a password and a database it owns
# (UTF-8) that only it may connect to, makes the book there with brevora-newdb and writes the server
# form into PROGRAM_FOLDER/connection.ini (default $BREVORA_HOME, else $HOME/Brevora; readable by its
# owner only). The password is the first line of standard input when that is not a terminal, else
# one made at random; it goes only to psql's standard input and into connection.ini, never onto a
# command line or into a log.
# --cluster-owner USER and --socket DIR name another cluster than Debian's own (its superuser, who
# logs in over the socket in DIR as the system user of that name).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

database=brevora user=brevora port="" owner=postgres socket=/var/run/postgresql folder=""
while [ $# -gt 0 ]; do
  case "$1" in
    --database) database="${2:?}"; shift 2 ;;
    --user) user="${2:?}"; shift 2 ;;
    --port) port="${2:?}"; shift 2 ;;
    --cluster-owner) owner="${2:?}"; shift 2 ;;
    --socket) socket="${2:?}"; shift 2 ;;
    -*) echo "usage: $0 [--database NAME] [--user NAME] [--port N] [PROGRAM_FOLDER]" >&2; exit 2 ;;
    *) folder="$1"; shift ;;
  esac
done
folder="${folder:-${BREVORA_HOME:-$HOME/Brevora}}"
# Names go into SQL as they are: only plain lower-case names, which need no quoting.
for name in "$database" "$user"; do
  if ! [[ "$name" =~ ^[a-z_][a-z0-9_]{0,62}$ ]]; then
    echo "\"$name\" is not a plain name (a-z, 0-9 and _, starting with a letter or _)." >&2
    exit 2
  fi
done
if [ -n "$port" ] && ! [[ "$port" =~ ^[0-9]{1,5}$ ]]; then
  echo "\"$port\" is not a port number." >&2
  exit 2
fi

# The password before anything is made: from standard input, or at random.
if [ -t 0 ]; then
  password="$(head -c 24 /dev/urandom | base64 | tr -d '/+=\n')"
else
  IFS= read -r password || true
fi
if [ -z "$password" ]; then
  echo "The password given on standard input is empty." >&2
  exit 2
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ! dpkg-query -W -f='${Status}' postgresql 2>/dev/null | grep -q "install ok installed"; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends postgresql
fi
if [ -z "$port" ]; then
  if [ "$owner" = postgres ] && command -v pg_lsclusters >/dev/null; then
    # Debian's cluster: the first one that is online, started when none is.
    if ! pg_lsclusters -h | awk '$4 == "online"' | grep -q .; then
      read -r ver name _ < <(pg_lsclusters -h | head -n 1)
      $SUDO pg_ctlcluster "$ver" "$name" start
    fi
    port="$(pg_lsclusters -h | awk '$4 == "online" { print $3; exit }')"
  fi
  port="${port:-5432}"
fi

# The superuser's psql, reading its statements from standard input.
admin_psql() {
  local cmd=(psql -X -q -v ON_ERROR_STOP=1 -h "$socket" -p "$port" -d postgres "$@")
  if [ "$(id -un)" = "$owner" ]; then "${cmd[@]}"
  elif [ "$(id -u)" -eq 0 ]; then runuser -u "$owner" -- "${cmd[@]}"
  else sudo -u "$owner" -- "${cmd[@]}"; fi
}

taken="$(admin_psql -At <<SQL
SELECT 'the role $user' FROM pg_roles WHERE rolname = '$user'
UNION ALL SELECT 'the database $database' FROM pg_database WHERE datname = '$database';
SQL
)"
if [ -n "$taken" ]; then
  echo "The server already has ${taken//$'\n'/ and }: nothing was changed." >&2
  exit 1
fi

# The password as a dollar-quoted literal under a tag it cannot hold; the session logs no
# statement, not even one that fails.
tag="p$(head -c 8 /dev/urandom | od -An -tx1 | tr -d ' \n')"
if [[ "$password" == *"\$$tag\$"* ]]; then
  echo "The password cannot be used; try another." >&2
  exit 2
fi
admin_psql <<SQL
SET log_statement = 'none';
SET log_min_error_statement = panic;
SET log_min_duration_statement = -1;
CREATE ROLE $user LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION PASSWORD \$$tag\$$password\$$tag\$;
CREATE DATABASE $database OWNER $user ENCODING 'UTF8' TEMPLATE template0;
REVOKE ALL ON DATABASE $database FROM PUBLIC;
GRANT CONNECT, TEMPORARY ON DATABASE $database TO $user;
SQL
echo "Made the role $user and the database $database on port $port."
# Should the book not be made, neither is left behind.
undo() {
  admin_psql <<SQL || true
DROP DATABASE IF EXISTS $database WITH (FORCE);
DROP ROLE IF EXISTS $user;
SQL
}
trap 'undo' EXIT

newdb="$repo/build/tools/brevora-newdb"
if [ ! -x "$newdb" ]; then
  "$repo/scripts/deps.sh"
  cmake -S "$repo" -B "$repo/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$repo/build" -j"$(nproc)" --target brevora-newdb
fi
mkdir -p "$folder"
# The book over the loopback with the new role, and connection.ini only once it is made.
printf '%s\n' "$password" |
  "$newdb" --server "$folder" --host 127.0.0.1 --port "$port" --database "$database" --user "$user" --password-stdin
trap - EXIT
