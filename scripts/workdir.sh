#!/usr/bin/env bash
# Lays out the working folder the program runs in (default ./work): the database
# built from data/schema.sql, the data folders and the settings file. A user's
# database and settings are never overwritten.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
dest="${1:-$src/work}"
mkdir -p "$dest"
for d in Doc Doc3 doc1 gif htm; do
  mkdir -p "$dest/$d"
  # Shipped files are copied only where the user has none of that name.
  if [ -d "$src/data/$d" ]; then cp -rn "$src/data/$d/." "$dest/$d/"; rm -f "$dest/$d/.keep"; fi
done
if [ ! -e "$dest/stock2002.db" ]; then
  tmp="$dest/stock2002.db.new"
  rm -f "$tmp"
  sqlite3 "$tmp" < "$src/data/schema.sql" >/dev/null
  mv "$tmp" "$dest/stock2002.db"
fi
if [ ! -e "$dest/Quorvia.ini" ]; then
  (umask 077; cp "$src/data/Quorvia.ini" "$dest/Quorvia.ini")
fi
chmod 600 "$dest/Quorvia.ini"
echo "$dest"
