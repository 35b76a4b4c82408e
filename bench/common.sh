# Shared by the benchmark scripts: the 1 GiB test file and the timing.
#   PELLUCID_BENCH_DIR   work folder, whose 1 GiB file is kept for the next run
#                        (default /tmp/pellucid-bench)
#   PELLUCID_BENCH_RUNS  timed warm-cache runs per command (default 5)

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${PELLUCID_BENCH_DIR:-/tmp/pellucid-bench}
runs=${PELLUCID_BENCH_RUNS:-5}
cli=${PELLUCID_CLI:-$root/build/cli/pellucid-cli}
size=$((1024 * 1024 * 1024))
declare -A commands seconds

# Writes data.bin (1 GiB) and data.sfv listing it, in $dir, which becomes the working folder.
prepare_data() {
    [[ -x $cli ]] || bash "$root/scripts/build.sh" "$root/build" --target pellucid-cli >&2
    mkdir -p "$dir"
    cd "$dir"
    # The user's settings play no part in the figures.
    export XDG_CONFIG_HOME=$dir/config
    if [[ $(stat -c %s data.bin 2>/dev/null) != "$size" ]]; then
        echo "Writing 1 GiB of random data to $dir/data.bin" >&2
        head -c "$size" /dev/urandom >data.bin.part
        mv data.bin.part data.bin
    fi
    "$cli" create --force --no-file-info -o data.sfv data.bin >/dev/null
}

# time_commands NAME...: times ${commands[NAME]} for each name that succeeds once
# (which also warms the cache); sets seconds[NAME], the best run, and $timed and $method.
time_commands() {
    timed=()
    for name in "$@"; do
        if eval "${commands[$name]}" >/dev/null 2>&1; then
            timed+=("$name")
        else
            echo "Not timed: '${commands[$name]}' failed" >&2
        fi
    done
    if command -v hyperfine >/dev/null; then
        local arguments=()
        for name in "${timed[@]}"; do
            arguments+=(--command-name "$name" "${commands[$name]}")
        done
        hyperfine -N --warmup 1 --runs "$runs" --export-csv times.csv "${arguments[@]}"
        # Columns: command,mean,stddev,median,user,system,min,max
        while IFS=, read -r name _ _ _ _ _ min _; do
            seconds[$name]=$min
        done < <(tail -n +2 times.csv)
        method="hyperfine, best of $runs warm-cache runs"
    else
        for name in "${timed[@]}"; do
            local best= start elapsed
            for ((run = 0; run < runs; run++)); do
                start=$(date +%s%N)
                eval "${commands[$name]}" >/dev/null 2>&1
                elapsed=$(($(date +%s%N) - start))
                [[ -z $best || $elapsed -lt $best ]] && best=$elapsed
            done
            seconds[$name]=$(awk -v ns="$best" 'BEGIN { printf "%.6f", ns / 1e9 }')
        done
        method="best of $runs warm-cache runs"
    fi
    echo
    echo "Verifying 1 GiB ($method):"
    for name in "${timed[@]}"; do
        printf '  %-9s %8.3f s\n' "$name" "${seconds[$name]}"
    done
}

# ratio LABEL NUMERATOR DENOMINATOR TARGET
ratio() {
    [[ -n ${seconds[$2]:-} && -n ${seconds[$3]:-} ]] || return 0
    awk -v a="${seconds[$2]}" -v b="${seconds[$3]}" -v name="$1" -v target="$4" \
        'BEGIN { printf "  %-15s %6.2f  %s\n", name, a / b, target }'
}
