#!/usr/bin/env bash
# Drives pellucid-cli end to end, one behaviour per case:
#   cli_test.sh PATH/TO/pellucid-cli CASE
# pellucid-cli.exe runs through the command in PELLUCID_CLI_RUNNER (scripts/wine.sh).
# Where Windows legitimately differs the expectations follow it: paths with "\", the
# system's reasons, settings in the registry; cases that need what only POSIX systems
# have are skipped there, saying so.
set -uo pipefail

cli=$1
case_name=$2
read -ra runner <<<"${PELLUCID_CLI_RUNNER:-}"
windows=false
[[ $cli == *.exe ]] && windows=true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Stored settings live in the test's own folder, never the user's.
export XDG_CONFIG_HOME=$work/config
settings_file=$XDG_CONFIG_HOME/pellucid/settings
cd "$work" || exit 1
# The program names files from the root in its messages.
here=$(pwd -P)
failures=0

# Runs the program in the foreground. A run sent a signal is started directly as
# "${runner[@]}" "$cli", so that its process is the one signalled.
pellucid_cli() {
    "${runner[@]}" "$cli" "$@"
}

# native PATH: a path written with "/", as this platform's program writes it. Under
# wine the root of the file system is drive Z:.
native() {
    if $windows; then
        local path=$1
        [[ $path == /* ]] && path=Z:$path
        printf '%s' "${path//\//\\}"
    else
        printf '%s' "$1"
    fi
}

# The system's reasons for a file or a folder that is not there (wine's words on Windows).
if $windows; then
    no_such_file="File not found"
    no_such_folder="Path not found"
else
    no_such_file="No such file or directory"
    no_such_folder="No such file or directory"
fi

skip_on_windows() {
    if $windows; then
        echo "skipped on Windows, which has no $*" >&2
        return 0
    fi
    return 1
}

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run ARGS...: runs the program, keeping its status, stdout and stderr.
run() {
    pellucid_cli "$@" >out.txt 2>err.txt
    status=$?
}

# run_within SECONDS ARGS...: like run, but a run that hangs is killed and fails.
run_within() {
    local seconds=$1
    shift
    timeout "$seconds" "${runner[@]}" "$cli" "$@" >out.txt 2>err.txt
    status=$?
    [[ $status != 124 ]] || fail "pellucid-cli $* still ran after $seconds s"
}

expect_status() {
    [[ $status == "$1" ]] || fail "${*:2}: status $status, expected $1; stderr: $(cat err.txt)"
}

expect_output_line() {
    grep -qxF -- "$1" out.txt || fail "no line '$1' in: $(cat out.txt)"
}

expect_error_containing() {
    grep -qF -- "$1" err.txt || fail "stderr lacks '$1': $(cat err.txt)"
}

# store_settings LINES: "Name=sz:text" or "Name=dw:number" lines, in the settings file
# or, on Windows, the registry.
store_settings() {
    if ! $windows; then
        mkdir -p "$(dirname "$settings_file")"
        printf '[PELLUCID]\n%s' "$1" >"$settings_file"
        return
    fi
    local line
    while IFS= read -r line; do
        [[ -n $line ]] || continue
        local name=${line%%=*} typed=${line#*=} type=REG_SZ
        [[ ${typed%%:*} == dw ]] && type=REG_DWORD
        "${runner[@]}" reg add 'HKCR\PELLUCID' /v "$name" /t "$type" /d "${typed#*:}" /f >/dev/null 2>&1
    done <<<"$1"
}

# What is stored, to tell whether a run changed it.
stored_settings() {
    if $windows; then
        "${runner[@]}" reg query 'HKCR\PELLUCID' /s 2>&1
    else
        cat "$settings_file"
    fi
}

# three files listed in files.sfv: a.txt "123456789" (CBF43926), b.txt, c.txt
make_listed_files() {
    printf 123456789 >a.txt
    printf hello >b.txt
    printf world >c.txt
    pellucid_cli create -o files.sfv a.txt b.txt c.txt >/dev/null || fail "setup: create"
}

case_usage() {
    local table=(
        "0|--help"
        "0|verify --help"
        "0|create --help"
        "0|multi --help"
        "0|--version"
        "2|"
        "2|unknown"
        "2|verify"
        "2|verify files.sfv --on-crc-error rename-later"
        "2|verify files.sfv --on-missing delete"
        "2|create"
        "2|create --comments no-such-notes.txt a.txt"
        "2|multi no-such-folder"
        "2|verify files.sfv --no-such-option"
    )
    for row in "${table[@]}"; do
        local expected=${row%%|*} arguments=${row#*|}
        # shellcheck disable=SC2086 # the arguments are split on purpose
        run $arguments
        expect_status "$expected" "pellucid-cli $arguments"
    done
    run verify --help
    for option in SFV_FILE --on-crc-error --on-missing nothing rename delete marker; do
        grep -qF -- "$option" out.txt || fail "verify --help does not document $option"
    done
}

case_verify() {
    make_listed_files
    run verify files.sfv
    expect_status 0 "all files intact"
    expect_output_line "Ok             a.txt"
    expect_output_line "3 file(s) found"
    grep -q '^Took: ' out.txt || fail "no Took line: $(cat out.txt)"

    printf HELLO >b.txt
    rm c.txt
    run verify files.sfv
    expect_status 1 "one corrupted, one missing"
    expect_output_line "Ok             a.txt"
    expect_output_line "CRC Error      b.txt"
    expect_output_line "Missing        c.txt"
    expect_output_line "2 file(s) found out of 3"
}

case_side_actions() {
    make_listed_files
    printf HELLO >b.txt
    rm c.txt
    # The stored choices would delete and mark; the command line must not follow them.
    $windows && "${runner[@]}" reg delete 'HKCR\PELLUCID' /f >/dev/null 2>&1
    store_settings $'IfCRCErrorDo=sz:D\nIfMissingErrorDo=sz:C\n'
    stored_settings >settings.before
    run verify files.sfv
    expect_status 1 "stored side actions"
    [[ -f b.txt && ! -e c.txt.missing ]] || fail "stored side actions were taken: $(ls)"

    run verify files.sfv --on-crc-error rename --on-missing marker
    [[ -f b.txt.bad && ! -e b.txt && -f c.txt.missing ]] || fail "rename and marker: $(ls)"

    mv b.txt.bad b.txt
    run verify files.sfv --on-crc-error delete
    [[ ! -e b.txt ]] || fail "delete left b.txt"
    cmp -s <(stored_settings) settings.before || fail "stored settings changed: $(stored_settings)"
}

case_create() {
    printf 123456789 >a.txt
    printf 'first note\r\nsecond note\n' >notes.txt
    run create a.txt
    expect_status 0 "create with the proposed name"
    grep -q $'^a.txt CBF43926\r$' a.sfv || fail "a.sfv lacks the entry: $(cat a.sfv)"
    grep -q $'^;          9 .* a.txt\r$' a.sfv || fail "a.sfv lacks the file information"

    run create -o notes.sfv --no-file-info --comments notes.txt a.txt
    expect_status 0 "create with options"
    grep -q ' a.txt'$'\r$' <(grep '^;' notes.sfv) && fail "file information despite --no-file-info"
    grep -q $'^;first note\r$' notes.sfv && grep -q $'^;second note\r$' notes.sfv ||
        fail "comments missing: $(cat notes.sfv)"

    run create -o partly.sfv a.txt no-such-file.txt
    expect_status 1 "create with a missing file"
    expect_output_line "Missing        no-such-file.txt"
}

case_overwrite() {
    printf 123456789 >a.txt
    printf 'keep me' >a.sfv
    run create a.txt
    expect_status 2 "existing SFV file without --force"
    expect_error_containing "a.sfv"
    expect_error_containing "--force"
    [[ $(cat a.sfv) == "keep me" ]] || fail "a.sfv was overwritten without --force"

    run create --force a.txt
    expect_status 0 "existing SFV file with --force"
    grep -q 'CBF43926' a.sfv || fail "a.sfv was not rewritten"
}

case_errors() {
    local table=(
        "a.txt ZZZZ|'\$ZZZZ' is not a valid integer value"
        "a.txt|'\$a.txt' is not a valid integer value"
    )
    for row in "${table[@]}"; do
        printf '%s\r\n' "${row%%|*}" >bad.sfv
        run verify bad.sfv
        expect_status 2 "bad field in '${row%%|*}'"
        expect_error_containing "${row#*|}"
    done
    run verify no-such.sfv
    expect_status 2 "unreadable SFV file"
    expect_error_containing "pellucid-cli: no-such.sfv: $no_such_file"

    printf x >a.txt
    run create -o "$(native no-such-folder/a.sfv)" a.txt
    expect_status 2 "SFV file in a missing folder"
    expect_error_containing "pellucid-cli: $(native no-such-folder/a.sfv): $no_such_folder"
}

case_multi() {
    mkdir -p tree/checked/broken tree/fresh tree/empty
    printf one >tree/checked/1.bin
    (cd tree/checked && pellucid_cli create -o checked.sfv 1.bin >/dev/null)
    printf two >tree/checked/broken/2.bin
    (cd tree/checked/broken && pellucid_cli create -o broken.sfv 2.bin >/dev/null)
    printf changed >tree/checked/broken/2.bin
    printf three >tree/fresh/3.bin

    run multi tree
    expect_status 1 "a folder fails verification"
    expect_output_line "Ok             Verify (1)     $(native tree/checked/)"
    expect_output_line "CRC Error      Verify (1)     $(native tree/checked/broken/)"
    expect_output_line "Not processed  Create         $(native tree/fresh/)"
    expect_error_containing \
        "An error occurred during the verify operation $(native "$here/tree/checked/broken/broken.sfv")"

    run multi --force-create tree
    expect_status 0 "every folder created afresh"
    expect_output_line "Ok             Create Forced  $(native tree/checked/broken/)"
    expect_output_line "Ok             Create         $(native tree/fresh/)"
    expect_output_line "Ok             Nothing!       $(native tree/empty/)"
    [[ ! -e tree/checked/broken/broken.sfv && -f tree/checked/broken/2.sfv ]] ||
        fail "forced create did not replace the SFV file: $(ls tree/checked/broken)"

    run multi tree
    expect_status 0 "every folder verifies"
}

# writing_started: waits (at most ten seconds) until an SFV file is being written here.
writing_started() {
    local tries=0
    until compgen -G '.pellucid-*.tmp' >/dev/null || ((tries++ > 1000)); do sleep 0.01; done
}

case_interrupt() {
    # Sparse: reading it takes seconds, storing it takes nothing.
    truncate -s 64G huge.bin
    printf 123456789 >a.txt
    local table=("INT|130" "TERM|143" "HUP|129")
    # Under wine SIGINT arrives as Ctrl+C; the other signals end wine itself.
    skip_on_windows "SIGTERM or SIGHUP" && table=("INT|130")
    for row in "${table[@]}"; do
        local signal=${row%%|*} expected=${row#*|}
        "${runner[@]}" "$cli" create -o huge.sfv huge.bin >out.txt 2>err.txt &
        local pid=$!
        writing_started
        kill -s "$signal" "$pid"
        wait "$pid"
        status=$?
        expect_status "$expected" "SIG$signal during create"
        expect_output_line "Not processed  huge.bin"
        [[ $(ls -A | sort | tr '\n' ' ') == "a.txt err.txt huge.bin out.txt " ]] ||
            fail "the create stopped by SIG$signal left a file: $(ls -A)"
    done

    # An aborted forced create keeps the earlier SFV file byte for byte.
    pellucid_cli create -o keep.sfv a.txt >/dev/null
    cp keep.sfv keep.before
    "${runner[@]}" "$cli" create --force -o keep.sfv a.txt huge.bin >out.txt 2>err.txt &
    local pid=$!
    writing_started
    kill -INT "$pid"
    wait "$pid"
    cmp -s keep.sfv keep.before || fail "the aborted forced create changed keep.sfv"
}

case_special_files() {
    printf 123456789 >a.txt
    if $windows; then
        # The null device, by its Windows name.
        run_within 10 create --force -o NUL a.txt
        expect_status 2 "create into a device"
        expect_error_containing "pellucid-cli: NUL: Not a regular file"
        skip_on_windows "named pipes or device files in folders" && return
    fi
    mkfifo pipe.sfv
    # A pipe as the SFV file is refused at once, never waited on.
    run_within 10 create --force -o pipe.sfv a.txt
    expect_status 2 "create into a pipe"
    expect_error_containing "pellucid-cli: pipe.sfv: Not a regular file"

    mkdir -p tree/dev
    printf x >tree/dev/a
    if mknod tree/dev/a.sfv c 1 3 2>/dev/null; then # the null device, named like the proposed SFV file
        run_within 10 multi --force-create tree/dev
        expect_status 1 "forced create onto a device"
        expect_output_line "CRC Error      Create Forced  tree/dev/"
        expect_error_containing "pellucid-cli: tree/dev/a.sfv: Not a regular file"
    else
        echo "skipped the device case: mknod needs root" >&2
    fi
    mkdir -p tree/fifo
    printf x >tree/fifo/a
    mkfifo tree/fifo/a.sfv
    run_within 10 multi --force-create tree/fifo
    expect_status 1 "forced create onto a pipe"
    expect_error_containing "pellucid-cli: tree/fifo/a.sfv: Not a regular file"
}

case_links() {
    skip_on_windows "symbolic links for every user" && return
    mkdir box outside
    printf damaged >outside/x
    printf 'user data' >outside/victim
    ln -s ../outside box/sub
    ln -s ../outside/victim box/gone.txt.missing
    printf 'sub/x 00000001\r\nsub/gone 00000001\r\ngone.txt 00000001\r\n' >box/set.sfv
    local before
    before=$(ls -l --time-style=full-iso outside)
    run verify box/set.sfv --on-crc-error delete --on-missing marker
    expect_status 1 "side actions through links"
    expect_output_line "CRC Error      sub/x (not deleted: a folder on its path is a link)"
    expect_output_line "Missing        sub/gone (not marked: a folder on its path is a link)"
    expect_output_line "Missing        gone.txt (not marked: Not a regular file)"
    run verify box/set.sfv --on-crc-error rename
    [[ $(ls -l --time-style=full-iso outside) == "$before" ]] || fail "outside changed: $(ls -l outside)"
    [[ $(cat outside/victim) == 'user data' ]] || fail "the linked marker emptied the user's file"
}

case_relative_names() {
    mkdir -p album/cd2 other elsewhere
    printf 123456789 >album/a.txt
    printf abc >album/cd2/b.txt
    printf '\xff\xff\xff\xff' >other/ff.bin # its CRC-32 is FFFFFFFF
    run create -o "$(native album/album.sfv)" "$(native album/a.txt)" "$(native album/cd2/b.txt)" \
        "$(native other/ff.bin)"
    expect_status 0 "create over mixed folders"
    expect_output_line "Ok             $(native other/ff.bin)"
    grep -qxF "$(native cd2/b.txt) 352441C2"$'\r' album/album.sfv || fail "cd2/b.txt not listed: $(cat album/album.sfv)"
    grep -qxF "$(native ../other/ff.bin) FFFFFFFF"$'\r' album/album.sfv || fail "../other/ff.bin not listed"
    (cd elsewhere && pellucid_cli verify "$(native ../album/album.sfv)" >../out.txt 2>../err.txt)
    status=$?
    expect_status 0 "verify from another folder"
    expect_output_line "Ok             $(native ../other/ff.bin)"

    skip_on_windows "file names holding a line break" && return
    printf x >$'line\nbreak.txt'
    run create -o refused.sfv "$(native album/a.txt)" $'line\nbreak.txt'
    expect_status 1 "a name no SFV line can hold"
    expect_output_line 'Open Error     line\nbreak.txt (its name cannot be written in an SFV file)'
    run verify refused.sfv
    expect_status 0 "the others verify"
}

case_control_bytes() {
    printf 'evil\033[32m.txt 00000001\r\nok\b\b.txt 00000001\r\n' >names.sfv
    run verify names.sfv
    expect_status 1 "names with control bytes"
    expect_output_line 'Missing        evil\x1b[32m.txt'
    expect_output_line 'Missing        ok\b\b.txt'
    if LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' out.txt err.txt; then
        fail "a raw control byte reached the terminal: $(od -c out.txt | head)"
    fi
}

# Each result line appears when its file is done: the first line is out while the
# second file, a sparse giant, is still being read.
case_streaming() {
    printf 123456789 >a.txt
    truncate -s 64G huge.bin
    printf 'a.txt CBF43926\r\nhuge.bin 00000000\r\n' >two.sfv
    "${runner[@]}" "$cli" verify two.sfv >out.txt 2>err.txt &
    local pid=$! tries=0
    until grep -qxF "Ok             a.txt" out.txt || ((tries++ > 1000)); do sleep 0.01; done
    kill -0 "$pid" 2>/dev/null || fail "the run ended before its first line was seen"
    expect_output_line "Ok             a.txt"
    kill -INT "$pid"
    wait "$pid"
    status=$?
    expect_status 130 "verify stopped by Ctrl+C"
    expect_output_line "Not processed  huge.bin"
}

case_quiet() {
    make_listed_files
    mkdir -p tree/sub
    cp a.txt tree/sub/
    pellucid_cli create -o "$(native tree/sub/sub.sfv)" "$(native tree/sub/a.txt)" >/dev/null ||
        fail "setup: create in tree"
    # arguments|status|lines expected on stdout, ";"-separated ("" for none)
    local table=(
        "verify files.sfv|0|Ok             a.txt;Ok             b.txt;3 file(s) found"
        "verify -q files.sfv|0|3 file(s) found"
        "verify -qq files.sfv|0|"
        "multi -q tree|0|"
        "multi -qq tree|0|"
    )
    quiet_rows "${table[@]}"
    for output in "verify -q files.sfv" "verify -qq files.sfv" "multi -qq tree"; do
        # shellcheck disable=SC2086
        run $output
        grep -q '^Ok ' out.txt && fail "$output printed an Ok line: $(cat out.txt)"
    done
    run verify -qq files.sfv
    [[ ! -s out.txt && ! -s err.txt ]] || fail "-qq printed something for an all-Ok run: $(cat out.txt err.txt)"

    printf HELLO >b.txt
    table=(
        "verify -q files.sfv|1|CRC Error      b.txt;3 file(s) found"
        "verify -qq files.sfv|1|CRC Error      b.txt;3 file(s) found"
    )
    quiet_rows "${table[@]}"
    run verify -qq files.sfv
    grep -q '^Ok ' out.txt && fail "-qq printed an Ok line next to a failure: $(cat out.txt)"
}

# quiet_rows ROW...: each "arguments|status|line;line" runs and must print those lines.
quiet_rows() {
    local row
    for row in "$@"; do
        local arguments=${row%%|*} rest=${row#*|}
        local expected=${rest%%|*} lines=${rest#*|}
        # shellcheck disable=SC2086 # the arguments are split on purpose
        run $arguments
        expect_status "$expected" "pellucid-cli $arguments"
        local line
        IFS=';' read -ra wanted <<<"$lines"
        for line in "${wanted[@]}"; do expect_output_line "$line"; done
    done
}

case_several_sfv_files() {
    make_listed_files
    mkdir sub
    printf abc >sub/x.txt
    (cd sub && pellucid_cli create -o sub.sfv x.txt >/dev/null) || fail "setup: create in sub"
    run verify files.sfv "$(native sub/sub.sfv)"
    expect_status 0 "two SFV files, each from its own folder"
    expect_output_line "files.sfv:"
    expect_output_line "$(native sub/sub.sfv):"
    expect_output_line "Ok             x.txt"

    printf changed >sub/x.txt
    run verify files.sfv "$(native sub/sub.sfv)"
    expect_status 1 "the second one fails"
    run verify files.sfv no-such.sfv "$(native sub/sub.sfv)"
    expect_status 2 "the worst of them: one cannot be read"
    expect_output_line "CRC Error      x.txt"
    expect_error_containing "pellucid-cli: no-such.sfv: $no_such_file"
}

case_standard_streams() {
    printf 123456789 >a.txt
    mkdir sub
    printf abc >sub/b.txt
    pellucid_cli create -o - a.txt "$(native sub/b.txt)" >piped.sfv 2>err.txt
    status=$?
    expect_status 0 "create to standard output"
    grep -q '^; Generated by' piped.sfv || fail "standard output is no SFV file: $(cat piped.sfv)"
    grep -q '^Ok ' piped.sfv && fail "results mixed into the SFV file on standard output"
    # Passed through unchanged: one CR before each LF, never two.
    grep -q $'\r\r' piped.sfv && fail "a CR was added on standard output: $(od -c piped.sfv | head -3)"
    grep -qxF "Ok             $(native sub/b.txt)" err.txt || fail "results not on stderr: $(cat err.txt)"
    [[ $(compgen -G '*.sfv') == piped.sfv ]] || fail "a file was written: $(ls)"

    pellucid_cli create -o - a.txt "$(native sub/b.txt)" 2>/dev/null | pellucid_cli verify - >out.txt 2>err.txt
    status=$?
    expect_status 0 "create -o - | verify -"
    expect_output_line "Ok             $(native sub/b.txt)"

    (cd sub && pellucid_cli verify - <../piped.sfv >../out.txt 2>../err.txt)
    status=$?
    expect_status 1 "names on standard input start from the current folder"
    expect_output_line "Missing        a.txt"

    # Read as bytes: a text-mode reader on Windows would end the input at Ctrl+Z.
    printf '; Ctrl+Z \x1a in a comment\r\na.txt CBF43926\r\n' >ctrl-z.sfv
    run verify - <ctrl-z.sfv
    expect_status 0 "standard input past a Ctrl+Z byte"
    expect_output_line "Ok             a.txt"

    run verify - </dev/null
    expect_status 1 "empty standard input"
    expect_error_containing "pellucid-cli: standard input: No entries in SFV file"
}

case_keep_going() {
    for folder in first second; do
        mkdir -p "tree/$folder"
        printf data >"tree/$folder/$folder.bin"
        printf other >"tree/$folder/ok.bin"
        (cd "tree/$folder" && pellucid_cli create -o "$folder.sfv" "$folder.bin" ok.bin >/dev/null)
        printf changed >"tree/$folder/$folder.bin"
    done
    mkdir tree/fresh
    printf new >tree/fresh/new.bin

    run multi --keep-going tree
    expect_status 1 "two folders fail"
    expect_output_line "CRC Error      Verify (1)     $(native tree/first/)"
    expect_output_line "CRC Error      Verify (1)     $(native tree/second/)"
    expect_output_line "Ok             Create         $(native tree/fresh/)"
    expect_output_line "Failed folders:"
    expect_output_line \
        "$(native tree/first/) (An error occurred during the verify operation $(native "$here/tree/first/first.sfv"))"
    expect_output_line "  CRC Error      first.bin"
    expect_output_line "  CRC Error      second.bin"
    grep -q "ok.bin" out.txt && fail "an Ok file is listed as failed: $(cat out.txt)"
    [[ -f tree/fresh/new.sfv ]] || fail "the run did not carry on to tree/fresh"
    [[ $(grep -c '^pellucid-cli: ' err.txt) == 2 ]] || fail "not one error line per failed folder: $(cat err.txt)"
}

case_error_lines() {
    make_listed_files
    local commands=("verify no-such.sfv" "create -o no-such-folder/x.sfv a.txt" "frobnicate" "verify --bogus x"
        "multi tree-that-is-not-there")
    for command in "${commands[@]}"; do
        # shellcheck disable=SC2086
        run $command
        [[ -s err.txt ]] || fail "$command: no error line"
        grep -qv '^pellucid-cli: ' err.txt && fail "$command: an error line without the program's name: $(cat err.txt)"
    done
    run frobnicate
    expect_error_containing "unknown command 'frobnicate'; the commands are verify, create and multi"

    : >empty.sfv
    printf '; only a comment\r\n' >comment.sfv
    for sfv in empty.sfv comment.sfv; do
        run verify "$sfv"
        expect_status 1 "$sfv lists nothing"
        expect_error_containing "pellucid-cli: $sfv: No entries in SFV file"
    done

    # Permissions mean nothing to root: the reasons are checked as nobody.
    skip_on_windows "other users to become" && return
    if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null; then
        chmod 755 "$work"
        chmod 000 b.txt
        cp files.sfv locked.sfv
        chmod 000 locked.sfv
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$cli" verify files.sfv >out.txt 2>err.txt
        status=$?
        expect_status 1 "an unreadable listed file"
        expect_output_line "Open Error     b.txt (Permission denied)"
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$cli" verify locked.sfv >out.txt 2>err.txt
        status=$?
        expect_status 2 "an unreadable SFV file"
        expect_error_containing "pellucid-cli: locked.sfv: Permission denied"
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$cli" create -o - --comments locked.sfv a.txt \
            >out.txt 2>err.txt
        status=$?
        expect_status 2 "an unreadable comments file"
        expect_error_containing "pellucid-cli: locked.sfv: Permission denied"
    else
        echo "skipped: the permission reasons need root to become nobody" >&2
    fi
}

# The progress line is drawn on a terminal only, with bytes, speed and time left.
case_progress() {
    truncate -s 64G huge.bin
    printf 'huge.bin 00000000\r\n' >huge.sfv
    if command -v script >/dev/null; then
        script -qfec "${runner[*]} '$cli' verify huge.sfv" /dev/null >tty.txt 2>&1 &
        local pid=$! seconds=2
        $windows && seconds=5 # wine takes its time to start
        sleep "$seconds"
        pkill -INT -f "verify huge.sfv"
        wait "$pid"
        # Wine's console draws with escape sequences of its own; blanks become erase-and-move.
        $windows && sed -i -e 's/\x1b\[K\x1b\[1C/ /g' -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' tty.txt
        grep -qE '[0-9.]+ [KMG]?i?B of 64\.0 GiB  [0-9]+%  [0-9.]+ [KMGT]?i?B/s  [0-9:]+ left  huge\.bin' tty.txt ||
            fail "no progress line on a terminal: $(tr '\r' '\n' <tty.txt | tail -3)"
    else
        echo "skipped: no script(1) to make a terminal" >&2
    fi
    "${runner[@]}" "$cli" verify huge.sfv >out.txt 2>err.txt &
    local pid=$!
    sleep 1
    kill -INT "$pid"
    wait "$pid"
    grep -q $'\r' err.txt out.txt && fail "progress reached a file: $(cat -A err.txt | head -3)"
}

# The completion offers the commands, and for each command every option its help lists.
case_completion() {
    local script
    script=$(dirname "$0")/../completion/pellucid-cli
    # shellcheck source=/dev/null
    source "$script" || { fail "the completion script does not load"; return; }
    complete_line() {
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMPREPLY=()
        _pellucid_cli
        printf '%s\n' "${COMPREPLY[@]}"
    }
    [[ $(complete_line pellucid-cli ver) == verify ]] || fail "no verify for 'ver'"
    [[ $(complete_line pellucid-cli verify --on-crc-error "" | sort | tr '\n' ' ') == "delete nothing rename " ]] ||
        fail "--on-crc-error values: $(complete_line pellucid-cli verify --on-crc-error "")"
    for command in verify create multi; do
        local offered option
        offered=$(complete_line pellucid-cli "$command" -)
        for option in $(pellucid_cli "$command" --help | grep -oE -- '--[a-z-]+' | sort -u); do
            grep -qxF -- "$option" <<<"$offered" || fail "$command: --help lists $option, completion does not"
        done
    done
}

if [[ $(type -t "case_$case_name") != function ]]; then
    echo "unknown case: $case_name" >&2
    exit 2
fi
"case_$case_name"
((failures == 0))
