#!/usr/bin/env bash
# Inside the program the radio's memory is bytes and numbers. Hex text is
# made and read only where bytes leave or come in: on the wire (link/) and
# in a configuration file's line (its reader and writer). Where bytes or
# offsets are shown to the user in hex, the one formatter (hexText) or a
# number in base 16 is used, in the files listed below. Fails naming every
# other place.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(app bench cfgfile cli controls freq fuzz image rampbar tuning)

# Reading or writing hex text: the file's reader and writer only.
primitives='toHex|fromHex|hexBytes|HexToNumber|PadHex|isRadioHex|toInt\([^)]*16\)'
readerWriter=(cfgfile/ConfigFileFormat.cpp cfgfile/EepromBackup.cpp)

# Showing bytes in hex: the serial number, the restore's report and
# account, the differences of two images, the EEPROM writes told, and the
# command line's trace of the line.
showing='hexText|number\([^)]*, *16\)'
shown=("${readerWriter[@]}" cfgfile/ConfigFiles.cpp image/RadioDecoding.cpp
       cli/DiffCommand.cpp cli/RestoreCommand.cpp cli/RestoreAccount.cpp cli/EepromWrites.cpp
       cli/TraceDevice.cpp)

listed() {
    local file=$1
    shift
    local allowed
    for allowed in "$@"; do [[ $file == "$allowed" ]] && return 0; done
    return 1
}

status=0
while IFS= read -r file; do
    if ! listed "$file" "${readerWriter[@]}"; then
        if grep -nE "$primitives" "$file" | sed "s|^|$file:|" | grep .; then status=1; fi
    fi
    if ! listed "$file" "${shown[@]}"; then
        if grep -nE "$showing" "$file" | sed "s|^|$file:|" | grep .; then status=1; fi
    fi
done < <(git ls-files --cached --others --exclude-standard "${folders[@]/%//*.cpp}" \
    "${folders[@]/%//*.h}")

if ((status != 0)); then
    echo "hex text outside link/ and the configuration file's reader and writer (above)" >&2
fi
exit "$status"
