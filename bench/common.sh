# Shared by the benchmark scripts: test data, interleaved timing with medians, peak
# memory, and the load average printed beside every figure (the machine is shared).
#   PELLUCID_BENCH_DIR   work folder, whose data is kept for the next run
#                        (default /tmp/pellucid-bench)
#   PELLUCID_BENCH_RUNS  timed rounds (default 7); each round runs every command once
#   PELLUCID_CLI         the program to time (default build/cli/pellucid-cli)

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${PELLUCID_BENCH_DIR:-/tmp/pellucid-bench}
runs=${PELLUCID_BENCH_RUNS:-7}
cli=${PELLUCID_CLI:-$root/build/cli/pellucid-cli}
declare -A commands seconds load kilobytes
prepare=""

# The peers are only timed, never read: installed from Debian when missing and root.
ensure_tools() {
    local missing=()
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
    done
    ((${#missing[@]} == 0)) && return 0
    if ((EUID == 0)); then
        echo "Installing ${missing[*]}" >&2
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1 || true
    fi
}

enter_work_folder() {
    [[ -x $cli ]] || bash "$root/scripts/build.sh" "$root/build" --target pellucid-cli >&2
    ensure_tools rhash:rhash cksfv:cksfv /usr/bin/time:time
    mkdir -p "$dir/$1"
    cd "$dir/$1"
    # The user's settings play no part in the figures.
    export XDG_CONFIG_HOME=$dir/config
}

load_average() {
    cut -d' ' -f1 /proc/loadavg
}

# run_once NAME: runs ${commands[NAME]} once (after $prepare), prints its wall time in seconds.
run_once() {
    [[ -z $prepare ]] || eval "$prepare" >/dev/null 2>&1
    # Read from the shell itself: starting a clock program would be timed too.
    local start=$EPOCHREALTIME
    eval "${commands[$1]}" >/dev/null 2>&1
    local end=$EPOCHREALTIME
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }'
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# time_interleaved NAME...: one warm-up of each, then $runs rounds running every command
# once, in a rotating order; sets seconds[NAME] (median) and load[NAME] (median load
# average while it ran) and prints them.
time_interleaved() {
    local names=("$@") name round i
    declare -A samples loads
    for name in "${names[@]}"; do
        eval "${commands[$name]}" >/dev/null 2>&1 || true
    done
    for ((round = 0; round < runs; round++)); do
        for ((i = 0; i < ${#names[@]}; i++)); do
            name=${names[(i + round) % ${#names[@]}]}
            samples[$name]+="$(run_once "$name") "
            loads[$name]+="$(load_average) "
        done
    done
    echo
    echo "$1 and the others, median of $runs interleaved rounds:"
    for name in "${names[@]}"; do
        seconds[$name]=$(tr ' ' '\n' <<<"${samples[$name]}" | grep . | median)
        load[$name]=$(tr ' ' '\n' <<<"${loads[$name]}" | grep . | median)
        printf '  %-14s %8.3f s   (load %s)\n' "$name" "${seconds[$name]}" "${load[$name]}"
    done
}

# peak_memory NAME...: the median peak resident size of each, in KiB, into kilobytes[NAME].
peak_memory() {
    local name round
    echo "Peak memory, median of $runs runs:"
    for name in "$@"; do
        local values=""
        for ((round = 0; round < runs; round++)); do
            # A failing exit status is a result like any other here.
            /usr/bin/time -f '%M' -o peak.txt bash -c "exec ${commands[$name]}" >/dev/null 2>&1 || true
            values+="$(tail -n 1 peak.txt) "
        done
        kilobytes[$name]=$(tr ' ' '\n' <<<"$values" | grep . | median)
        printf '  %-14s %8.1f MB   (load %s)\n' "$name" "$(awk -v k="${kilobytes[$name]}" 'BEGIN { print k / 1024 }')" \
            "$(load_average)"
    done
}

# run_took NAME...: the run alone, as the program reports it in "Took: MMm:SSs.mmmms",
# median of $runs interleaved rounds, into seconds[NAME_run].
run_took() {
    local names=("$@") name round i
    declare -A samples
    for ((round = 0; round < runs; round++)); do
        for ((i = 0; i < ${#names[@]}; i++)); do
            name=${names[(i + round) % ${#names[@]}]}
            samples[$name]+="$( (eval "${commands[$name]}" 2>/dev/null || true) |
                sed -n 's/^.*Took: \([0-9]*\)m.\([0-9]*\)s\.\([0-9]*\)ms.*$/\1 \2 \3/p' |
                awk '{ printf "%.3f", $1 * 60 + $2 + $3 / 1000 }') "
        done
    done
    echo "The run alone (\"Took:\"), median of $runs interleaved rounds:"
    for name in "${names[@]}"; do
        seconds[${name}_run]=$(tr ' ' '\n' <<<"${samples[$name]}" | grep . | median)
        printf '  %-14s %8.3f s   (load %s)\n' "$name" "${seconds[${name}_run]}" "$(load_average)"
    done
}

# ratio LABEL NUMERATOR DENOMINATOR TARGET: prints NUMERATOR / DENOMINATOR of seconds[].
ratio() {
    [[ -n ${seconds[$2]:-} && -n ${seconds[$3]:-} ]] || return 0
    awk -v a="${seconds[$2]}" -v b="${seconds[$3]}" -v name="$1" -v target="$4" \
        'BEGIN { printf "  %-20s %6.2f  %s\n", name, a / b, target }'
}

# installed NAME...: the names whose command (the first word) is on the PATH.
installed() {
    for name in "$@"; do
        command -v "${commands[$name]%% *}" >/dev/null && echo "$name"
    done
}
