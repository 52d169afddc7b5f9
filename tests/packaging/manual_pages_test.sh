#!/usr/bin/env bash
# Each manual page formats without a warning from groff, checked as lintian
# checks them: any message fails.
# Usage: manual_pages_test.sh PAGE...
set -uo pipefail
failed=0
for page in "$@"; do
    messages=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [[ -n $messages ]]; then
        echo "manual_pages_test: $page:"
        echo "$messages"
        failed=1
    fi
done
exit "$failed"
