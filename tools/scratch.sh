# Sourced by tools/test and tools/test-sanitized: runs a command (the test
# suite) with a temporary folder of its own, also as its user's configuration
# folder, and fails when anything is left there or in the build folder.
# Usage: with_scratch BUILD_DIR COMMAND...

with_scratch() {
  local build=$1
  shift
  # The tests get a temporary folder of their own; whatever a test leaves
  # there or in the build folder is a fault of the test.
  local scratch
  scratch=$(mktemp -d)
  # shellcheck disable=SC2064  # the folder's name is fixed now
  trap "rm -rf '$scratch'" EXIT
  local marker="$scratch/.started"
  touch "$marker"
  # The user's configuration folder too: a test that reached the programming
  # record without a folder of its own would leave its record there.
  TMPDIR="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" "$@"
  local left
  left=$(find "$scratch" -mindepth 1 -maxdepth 1 ! -name .started ! -name 'runtime-*'
         find "$build" -newer "$marker" ! -type d ! -path "$build/Testing/*")
  if [[ -n $left ]]; then
    echo "$(basename "$0"): the tests left files behind:" >&2
    echo "$left" >&2
    return 1
  fi
}
