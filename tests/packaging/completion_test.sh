#!/usr/bin/env bash
# The bash completion of korvqpsw-cli, called as bash calls it: COMP_WORDS and
# COMP_CWORD set, the function run, COMPREPLY compared with what is expected.
# The commands it must offer are the program's own (korvqpsw-cli --command-table).
# Usage: completion_test.sh COMPLETION_FILE KORVQPSW_CLI
set -uo pipefail
completion=$1
cli=$2
table=$("$cli" --command-table) || {
    echo "completion_test: $cli --command-table failed"
    exit 1
}
commands=$(cut -d' ' -f1 <<<"$table" | tr '\n' ' ')
if [[ -z ${commands// /} ]]; then
    echo "completion_test: $cli --command-table names no command"
    exit 1
fi
# commands_from PREFIX: the program's commands that start with PREFIX.
commands_from() { tr ' ' '\n' <<<"$commands" | grep -- "^$1" | tr '\n' ' '; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A folder of files of every kind the commands ask for, a ports folder, a user
# configuration folder and a program with a ports folder beside it.
mkdir -p "$work/devices/serial/by-id" "$work/files/sub" "$work/ports" "$work/empty-ports" "$work/config/KORVQPSW/ports" \
    "$work/bin/ports"
touch "$work/files/a.cfg" "$work/files/b.json" "$work/files/c.txt" "$work/files/d.CFG"
touch "$work/ports/com3" "$work/ports/com12" "$work/ports/com1" "$work/ports/comX" \
    "$work/ports/com100" "$work/ports/com0" "$work/ports/notes"
touch "$work/config/KORVQPSW/ports/com7" "$work/bin/ports/com5"
# Two adapters' by-id links, and a file there that is no link.
touch "$work/devices/ttyUSB0" "$work/devices/ttyUSB1" "$work/devices/serial/by-id/notes"
ln -s ../../ttyUSB0 "$work/devices/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"
ln -s ../../ttyUSB1 "$work/devices/serial/by-id/usb-Silabs_CP2102_USB_to_UART_0001-if00-port0"
printf '#!/bin/sh\n' >"$work/bin/korvqpsw-cli"
chmod +x "$work/bin/korvqpsw-cli"

# shellcheck source=/dev/null
source "$completion"
cd "$work/files" || exit 1
export KORVQPSW_PORTS=$work/ports
export KORVQPSW_DEVICES=$work/devices

failures=0
# check NAME EXPECTED WORD...: completes the last word; EXPECTED lists the
# replies in any order, separated by blanks.
check() {
    local name=$1 expected=$2
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _korvqpsw_cli
    local got want
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ')
    want=$(tr ' ' '\n' <<<"$expected" | sed '/^$/d' | sort | tr '\n' ' ')
    if [[ $got != "$want" ]]; then
        echo "FAIL $name: completing '$*' gave [$got], expected [$want]"
        failures=$((failures + 1))
    fi
}

check "every command" "$commands" korvqpsw-cli ""
check "a command's prefix" "$(commands_from re)" korvqpsw-cli re
check "an option's prefix" "--include-alignment --include-power" korvqpsw-cli --inc
check "an option after the command" "--dry-run" korvqpsw-cli --quiet restore a.cfg --dr
check "ports of the ports folder" "1 3 12" korvqpsw-cli --port ""
check "a port's prefix" "1 12" korvqpsw-cli --port 1
check "--port=N" "1 3 12" korvqpsw-cli --port = ""
check "--port= at the equals sign" "1 3 12" korvqpsw-cli --port =
check "the channels" "1 2 3 4 5 6 7 8" korvqpsw-cli set-freq --channel ""
check "no guess for a frequency" "" korvqpsw-cli set-freq --tx ""
check "save: configuration files" "a.cfg d.CFG sub" korvqpsw-cli save ""
check "restore: a configuration file's prefix" "a.cfg" korvqpsw-cli restore a
check "apply: plans" "b.json sub" korvqpsw-cli apply ""
check "diff: files, plans and the radio" "a.cfg b.json d.CFG radio sub" korvqpsw-cli diff ""
check "diff: the radio's prefix" "radio" korvqpsw-cli diff a.cfg r
check "--trace: any file" "a.cfg b.json c.txt d.CFG sub" korvqpsw-cli --trace ""
check "an option's value is no command" "$(commands_from s)" korvqpsw-cli --port 3 s
check "--trace's value is no command" "$(commands_from re)" korvqpsw-cli --trace read re
check "a frequency is no command" "$(commands_from s)" korvqpsw-cli --tx 150.5 s
check "--port=N is no command" "$(commands_from s)" korvqpsw-cli --port = 3 s
check "--port: a device path" "/dev/null" korvqpsw-cli --port /dev/nul
adapters="usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0 usb-Silabs_CP2102_USB_to_UART_0001-if00-port0"
check "link N: the adapters" "$adapters" korvqpsw-cli link 3 ""
check "link: the adapters, without a number" "$adapters" korvqpsw-cli link ""
check "link N: an adapter's prefix" "usb-Silabs_CP2102_USB_to_UART_0001-if00-port0" \
    korvqpsw-cli --quiet link 3 usb-S
check "link N ADAPTER: nothing more" "" korvqpsw-cli link 3 usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0 ""
KORVQPSW_DEVICES=$work/files check "link: no by-id folder, no adapter" "" korvqpsw-cli link 3 ""

KORVQPSW_PORTS=$work/empty-ports check "every port without a ports entry" \
    "$(seq 1 99 | tr '\n' ' ')" korvqpsw-cli --port ""
(
    failures=0
    unset KORVQPSW_PORTS
    export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
    check "the user's ports and the program's" "5 7" "$work/bin/korvqpsw-cli" --port ""
    mkdir -p "$work/data/KORVQPSW/history"
    touch "$work/data/KORVQPSW/history/12345.jsonl" "$work/data/KORVQPSW/history/12399.jsonl" \
        "$work/data/KORVQPSW/history/notes.txt"
    check "history: the serials that have a record" "12345 12399" korvqpsw-cli history ""
    check "history: a serial's prefix" "12345" korvqpsw-cli history 1234
    exit "$failures"
)
failures=$((failures + $?))

if ((failures)); then
    echo "completion_test: $failures failed"
    exit 1
fi
echo "completion_test: all passed"
