#!/usr/bin/env bash
# The running program as a screen reader meets it through AT-SPI: a display
# of its own (Xvfb), a session bus of its own, the simulated radio on port 1,
# and atspi_tree.py reading the windows. Exits 77 (skipped) only when the
# AT-SPI pieces are missing; everything it starts is ended on the way out.
# Usage: atspi_test.sh KORVQPSW KORV-RADIO-SIM
set -uo pipefail
program=$1
simulator=$2
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3  # Debian's, which has the AT-SPI bindings

missing=()
for tool in Xvfb dbus-run-session timeout; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing+=(at-spi2-core)
[[ -x $python ]] && "$python" -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if ((${#missing[@]})); then
    echo "atspi_test: skipped: missing ${missing[*]} (tools/install-deps installs them)"
    exit 77
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/atspi_test.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mkdir -p "$scratch"/{ports,devices,config,data,runtime}
chmod 700 "$scratch/runtime"
export KORVQPSW_PORTS=$scratch/ports KORVQPSW_DEVICES=$scratch/devices
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export XDG_RUNTIME_DIR=$scratch/runtime TMPDIR=$scratch
unset KORVQPSW_COMPONENTS WAYLAND_DISPLAY QT_QPA_PLATFORM

# Xvfb picks a free display itself and says which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.1; done
if [[ ! -s $scratch/display ]]; then
    echo "atspi_test: Xvfb did not start:"
    cat "$scratch/xvfb.log"
    exit 1
fi
export DISPLAY=:$(head -n 1 "$scratch/display")

"$simulator" --port 1 --log "$scratch/radio.log" >"$scratch/sim.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -e $scratch/ports/com1 ]] && break; sleep 0.1; done
if [[ ! -e $scratch/ports/com1 ]]; then
    echo "atspi_test: the simulated radio did not start:"
    cat "$scratch/sim.log"
    exit 1
fi

# The program and the reader share a private session bus, on which the
# accessibility bus is started on demand; the bus ends with the reader.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
timeout -k 10 240 dbus-run-session -- bash -c '
    "$1" >"$2/program.log" 2>&1 &
    program=$!
    "$3" "$4" --program-pid "$program"
    status=$?
    kill "$program" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$program" 2>/dev/null
    wait "$program" 2>/dev/null
    exit "$status"' atspi "$program" "$scratch" "$python" "$here/atspi_tree.py" \
    2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' \
         -e 'SpiRegistry daemon' >&2)
status=$?
if ((status != 0)); then
    ((status == 124)) && echo "atspi_test: timed out"
    echo "atspi_test: the program said:"
    cat "$scratch/program.log"
fi
exit "$status"
