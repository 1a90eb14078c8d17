#!/usr/bin/env bash
# One data folder, one game: a second copy started on a folder in use says so and exits 1 without touching
# the save, the first goes on and quits cleanly, and a copy killed outright leaves no lock behind.
#   two_copies_test.sh GAME WORK
set -u
game=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
echo '{"ints": {"isAgeConsentGiven": 1, "firstTime": 1}}' > "$dir/prefs.json"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

"$game" --data-dir "$dir" --quit-after 12 > "$dir/first.log" 2>&1 &
first=$!
# The first copy holds the folder once its save is on disk.
for _ in $(seq 1 100); do [ -s "$dir/SaveData.json" ] && break; sleep 0.1; done
[ -s "$dir/SaveData.json" ] || { fail "the first copy wrote no save"; cat "$dir/first.log"; }
before=$(cat "$dir/SaveData.json")

timeout 60 "$game" --data-dir "$dir" --quit-after 4 > "$dir/second.log" 2>&1
rc=$?
[ $rc = 1 ] || fail "the second copy exited $rc, expected 1"
grep -q "already running on this data folder" "$dir/second.log" || { fail "the second copy did not say why"; cat "$dir/second.log"; }
kill -0 $first 2> /dev/null || fail "the first copy stopped when the second started"
[ "$(cat "$dir/SaveData.json")" = "$before" ] || fail "the second copy changed the save"

for _ in $(seq 1 300); do kill -0 $first 2> /dev/null || break; sleep 0.1; done
kill -0 $first 2> /dev/null && { kill -s KILL $first; fail "the first copy still runs 30 s after its quit"; }
wait $first
rc=$?
[ $rc = 0 ] || { fail "the first copy exited $rc"; tail -n 30 "$dir/first.log"; }

# Killed outright: the kernel drops the lock with the process, so the next start plays.
"$game" --data-dir "$dir" --quit-after 30 > "$dir/killed.log" 2>&1 &
killed=$!
sleep 3
kill -s KILL $killed
wait $killed 2> /dev/null
timeout 60 "$game" --data-dir "$dir" --quit-after 3 > "$dir/after.log" 2>&1
rc=$?
[ $rc = 0 ] || { fail "a start after a killed copy exited $rc"; tail -n 30 "$dir/after.log"; }
[ $failed = 0 ] && echo "two copies: the second refused, the first quit cleanly, a kill left no lock"
exit $failed
