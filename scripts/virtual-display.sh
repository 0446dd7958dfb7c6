#!/bin/sh
# Runs a command on a private virtual X display with Mesa's software GL:
#   scripts/virtual-display.sh COMMAND [ARGS...]
# The X server picks a free display number itself (-displayfd) and tells it back, so parallel runs
# on one machine never race for the same number the way a guessed free number does. The display is
# guarded by a fresh cookie and goes away with the command; the command's exit status is returned.
set -eu

[ "$#" -gt 0 ] || { echo "virtual-display: [usage] virtual-display.sh COMMAND [ARGS...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "virtual-display: [Xvfb] not installed (scripts/setup.sh installs it)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/posewise-display.XXXXXX")
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server reads every cookie in its file whatever display it names.
touch "$work/server" "$work/client"
xauth -q -f "$work/server" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
mkfifo "$work/number"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp -auth "$work/server" \
    3>"$work/number" >"$work/server.log" 2>&1 &
server_pid=$!
read -r number <"$work/number" || number=
if [ -z "$number" ]; then
    echo "virtual-display: [Xvfb] did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
xauth -q -f "$work/client" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"

set +e
DISPLAY=":$number" XAUTHORITY="$work/client" "$@"
status=$?
set -e
exit "$status"
