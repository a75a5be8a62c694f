#!/usr/bin/env bash
# The program with two emulated interfaces: --screenshot writes the main window as a PNG of
# the window's size (at least the form's 698 x 513 client area).
set -euo pipefail
bin="$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/zellforn-shot.XXXXXX")
emu_pid=""
cleanup() { [[ -n "$emu_pid" ]] && kill "$emu_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
cd "$work"
# A port of its own, so runs side by side do not meet.
port=$((20000 + $$ % 30000))
"$bin/zellforn-emulator" --bind 127.0.0.12 --count 2 --port "$port" --name Lab >emu.log 2>&1 &
emu_pid=$!
for _ in $(seq 50); do grep -q 127.0.0.13 emu.log 2>/dev/null && break; sleep 0.1; done
# Sample port 0: any free one, never the port of a tool someone runs on this machine.
ZELLFORN_DISCOVERY_TARGETS=127.0.0.12,127.0.0.13 ZELLFORN_DEVICE_PORT="$port" ZELLFORN_SAMPLE_PORT=0 \
  "$bin/Zellforn" --screenshot "$work/shot.png" >run.log 2>&1
grep -q "screenshot $work/shot.png" run.log
# The PNG header: signature, then IHDR with width and height (big-endian).
[[ "$(head -c 8 shot.png | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]]
w=$((16#$(od -An -tx1 -j16 -N4 shot.png | tr -d ' \n')))
h=$((16#$(od -An -tx1 -j20 -N4 shot.png | tr -d ' \n')))
echo "screenshot ${w}x${h}"
(( w >= 698 && h >= 513 ))
