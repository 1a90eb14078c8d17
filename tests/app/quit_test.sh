#!/usr/bin/env bash
# Quits the game the three ways a player does (window close, SIGHUP from a closed terminal, SIGTERM), each
# with the built-in empty ad ids and with test ad ids in the data folder, once the menu and its banner are up.
# Every quit must exit 0 and leave the save and the preferences on disk.
#   quit_test.sh GAME WORK
set -u
game=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failed=0
for ids in none test; do
  for how in close hup term; do
    dir=$work/$ids-$how
    mkdir -p "$dir"
    # A returning player: the age gate answered, so the splash goes on to the menu.
    echo '{"ints": {"isAgeConsentGiven": 1, "firstTime": 1}}' > "$dir/prefs.json"
    # Quick ads, so the banner and an interstitial load are up well before the quit.
    echo '{"mediation": {"initDelay": 0.1, "banner": {"loadDelay": 0.1}, "mrec": {"loadDelay": 0.1}},
           "fallback": {"initDelay": 0.1}}' > "$dir/standins.json"
    if [ $ids = test ]; then
      echo '{"mediation": {"key": "test-key", "interstitial": "test-inter", "rewarded": "test-rewarded",
                           "banner": "test-banner", "mrec": "test-mrec"},
             "fallback": {"useTestIds": true, "testBanner": "t-banner", "testInterstitial": "t-inter",
                          "testRewarded": "t-rewarded", "testMrec": "t-mrec", "appOpen": "t-open"}}' \
        > "$dir/services.json"
    fi
    args=(--data-dir "$dir")
    [ $how = close ] && args+=(--quit-after 6)
    "$game" "${args[@]}" > "$dir/out.log" 2>&1 &
    pid=$!
    if [ $how != close ]; then
      sleep 6
      kill -s ${how^^} $pid
    fi
    # A hung quit counts as a failure, not a pass.
    for _ in $(seq 1 300); do kill -0 $pid 2> /dev/null || break; sleep 0.1; done
    if kill -0 $pid 2> /dev/null; then
      kill -s KILL $pid
      echo "FAIL $ids/$how: still running 30 s after the quit"
      failed=1
    fi
    wait $pid
    rc=$?
    if [ $rc != 0 ]; then
      echo "FAIL $ids/$how: exit $rc"
      tail -n 30 "$dir/out.log"
      failed=1
    fi
    for f in SaveData.json prefs.json; do
      if ! python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$dir/$f" 2> /dev/null; then
        echo "FAIL $ids/$how: $f not written"
        failed=1
      fi
    done
    echo "$ids/$how: exit $rc"
  done
done
exit $failed
