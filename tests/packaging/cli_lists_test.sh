#!/usr/bin/env bash
# The command line's commands are one table in its code (cli/CommandTable.cpp),
# which it prints with --command-table: each command and the options its
# usage names. Its help (korvqpsw-cli --help, whose "Arguments:" names the
# commands once more), its manual page, the README and the bash completion
# list them too. Each must list every command and every option, and none
# that the others lack; the manual page's and the README's line of each
# command must name the options the table gives it, and no others. The
# failure names each word and where it is missing.
# Usage: cli_lists_test.sh KORVQPSW_CLI SOURCE_FOLDER
set -uo pipefail
cli=$1
source_folder=$2
man_page=$source_folder/packaging/korvqpsw-cli.1
readme=$source_folder/README.md
completion=$source_folder/packaging/korvqpsw-cli.bash-completion

words() { grep -o -- "$1" | sort -u; }

# The help: the commands are the words at the start of the description's
# "Commands:" lines, the options those of the "Options:" section. Qt adds
# --help-all (its own options too) to every program: it belongs to the help.
help=$("$cli" --help) || {
    echo "cli_lists_test: $cli --help failed"
    exit 1
}
help_commands=$(sed -n '/^Commands:/,/^$/p' <<<"$help" | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' | sort -u)
help_options=$(sed -n '/^Options:/,/^$/p' <<<"$help" | words '\-\-[a-z][a-z-]*' | grep -vx -- '--help-all')
# The help's "Arguments:" section names the commands once more, on as many
# lines as the help wraps them into (the lines after it start with spaces only).
arguments_commands=$(awk '/^  command /{on = 1; sub(/^  command +/, ""); print; next}
                          on && /^   +[a-z]/ {sub(/^ +/, ""); print; next} {on = 0}' <<<"$help" |
    sed 's/,/ /g; s/ or / /g' | tr ' ' '\n' | sed '/^$/d' | sort -u)

# The manual page: the tagged paragraphs of its COMMANDS and OPTIONS sections.
manual=$(sed 's/\\-/-/g' "$man_page")
section() { sed -n "/^\\.SH $1\$/,/^\\.SH /p" <<<"$manual" | sed -n '/^\.TP$/{n;p}'; }
man_commands=$(section COMMANDS | sed -n 's/^\.[BIR]* *"\{0,1\}\([a-z][a-z-]*\).*/\1/p' | sort -u)
man_options=$(section OPTIONS | words '\-\-[a-z][a-z-]*')

# The README: the code block of "## The command line", its two-space
# indented lines naming the commands.
block=$(sed -n '/^## The command line/,/^## /p' "$readme" | sed -n '/^```/,/^```/p')
readme_commands=$(sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' <<<"$block" | sort -u)
readme_options=$(words '\-\-[a-z][a-z-]*' <<<"$block")

# The code: the program's table of commands.
table=$("$cli" --command-table) || {
    echo "cli_lists_test: $cli --command-table failed"
    exit 1
}
code_commands=$(cut -d' ' -f1 <<<"$table" | sort -u)

# The completion: what it offers for an empty word and for "--".
offered() {
    bash -c 'source "$1" && COMP_WORDS=(korvqpsw-cli "$2") && COMP_CWORD=1 && _korvqpsw_cli &&
             printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$1" | sort -u
}
completion_commands=$(offered "")
completion_options=$(offered --)

places=(code help arguments man readme completion)
declare -A name=([code]=code [help]=help [arguments]="help's arguments" [man]="manual page"
    [readme]=README [completion]=completion)
declare -A where=(
    [code]="the program's table of commands ($cli --command-table)"
    [help]="the help ($cli --help)"
    [arguments]="the help's \"command\" argument ($cli --help, \"Arguments:\")"
    [man]="the manual page ($man_page)"
    [readme]="the README's command list ($readme, \"## The command line\")"
    [completion]="the bash completion ($completion)")

failed=0
# compare KIND: every word of KIND (commands or options) found in any place
# must be in each place.
compare() {
    local kind=$1 place word
    local -A list
    for place in "${places[@]}"; do
        local var=${place}_$kind
        # The "Arguments:" section and the code name no options.
        [[ -v $var ]] || continue
        list[$place]=${!var}
        if [[ -z ${list[$place]} ]]; then
            echo "found no $kind in ${where[$place]}: has its layout changed?"
            failed=1
        fi
    done
    local all
    all=$(printf '%s\n' "${list[@]}" | sed '/^$/d' | sort -u)
    for word in $all; do
        local missing=() present=()
        for place in "${places[@]}"; do
            [[ -v list[$place] ]] || continue
            if grep -qx -- "$word" <<<"${list[$place]}"; then
                present+=("${name[$place]}")
            else
                missing+=("${where[$place]}")
            fi
        done
        if ((${#missing[@]})); then
            echo "$kind: $word is listed by the $(printf '%s, ' "${present[@]}" | sed 's/, $//')" \
                "but missing from:"
            printf '  %s\n' "${missing[@]}"
            failed=1
        fi
    done
}
compare commands
compare options

# Each command's own line: the manual page's tag line of its paragraph and
# the README's line that starts with it name the options the table gives it.
man_line() { section COMMANDS | grep -m1 -E "^\.[BIR]* *\"?$1[ \"]|^\.[BIR]* *\"?$1\$"; }
readme_line() { grep -m1 -E "^  $1( |\$)" <<<"$block"; }
while read -r command expected; do
    want=$(tr ' ' '\n' <<<"$expected" | sed '/^$/d' | sort -u)
    for place in man readme; do
        line=$(${place}_line "$command")
        got=$(words '\-\-[a-z][a-z-]*' <<<"$line")
        if [[ $got != "$want" ]]; then
            echo "options of $command: the program's table gives [$(echo $want)]," \
                "${where[$place]} names [$(echo $got)] in: $line"
            failed=1
        fi
    done
done <<<"$table"

if ((failed)); then
    echo "cli_lists_test: the lists of commands and options differ"
    exit 1
fi
echo "cli_lists_test: help, manual page, README and completion list the same" \
    "$(wc -w <<<"$help_commands") commands and $(wc -w <<<"$help_options") options"
