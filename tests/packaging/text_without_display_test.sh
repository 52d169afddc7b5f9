#!/usr/bin/env bash
# The program, the command line and the simulator answer --version and
# --help with status 0 where there is no display: over ssh, in a build
# script, in a package's checks. The version line names the program and the
# build's version.
# Usage: text_without_display_test.sh VERSION NAME=EXECUTABLE...
set -uo pipefail
version=$1
shift
failed=0
fail() {
    echo "text_without_display_test: $*"
    failed=1
}
for entry in "$@"; do
    name=${entry%%=*}
    program=${entry#*=}
    for option in --version --help; do
        # A program that ignored the option would run on: the timeout ends it.
        output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            timeout 20 "$program" "$option" 2>&1)
        status=$?
        ((status == 0)) || fail "$name $option: status $status: $output"
        first=$(head -n 1 <<<"$output")
        case $option in
        --version) [[ $first == "$name $version" ]] ||
            fail "$name --version: \"$first\", expected \"$name $version\"" ;;
        --help) [[ $first == "Usage: $program "* ]] ||
            fail "$name --help: \"$first\" is no usage line" ;;
        esac
    done
done
exit "$failed"
