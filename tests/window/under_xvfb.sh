#!/usr/bin/env bash
# Runs a window test inside its own virtual X server (24-bit, large enough for a portrait phone window)
# with Mesa's software GL. The server picks a free display itself, so tests run side by side, and it goes
# when the test ends. Where no X server can be started the test is skipped (exit 77), saying why.
set -uo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed, so no X server can be started (scripts/deps.sh installs xvfb)"
    exit 77
fi
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT
for _ in $(seq 200); do
    [ -s "$dir/display" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "SKIP: Xvfb is installed but no X server could be started here:"
        sed 's/^/  /' "$dir/server.log"
        exit 77
    fi
    sleep 0.05
done
if [ ! -s "$dir/display" ]; then echo "SKIP: the X server did not come up within 10 s"; exit 77; fi
export DISPLAY=":$(head -1 "$dir/display")"
export LIBGL_ALWAYS_SOFTWARE=1
# A bare CI machine has no session bus; without this SDL's D-Bus client tries to autolaunch one and fails.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
"$@"
