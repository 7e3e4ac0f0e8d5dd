#!/usr/bin/env bash
# The engine on 1, 2, 4 and 8 threads beside GMP (one core, as it is): products in bases 10
# and 16, the quotient of n by n/2 digits and the conversions 10 -> 16 and 16 -> 10, at 10^6
# and 10^7 digits, warm (bench/peers_call: the best of the calls after the first), with each
# process's peak resident memory. Prints a Markdown table, also saved as
# build-bench/threads.md.
#
#   scripts/bench-threads.sh [ROUNDS]   medians of ROUNDS processes a cell (default 5)
#
# Each run of ours is pinned to as many processors as it has threads (BAZOLIT_THREADS and
# taskset), taken in order from BAZOLIT_BENCH_CORES (default 0-7, at least eight of them);
# GMP runs on the first of them. The operands are written once, from a fixed seed, into
# build-bench/threads-operands.
set -euo pipefail
rounds="${1:-5}"
source "$(dirname "${BASH_SOURCE[0]}")/peers-call.sh"

# The processors, one a line.
mapfile -t cores < <(python3 - "${BAZOLIT_BENCH_CORES:-0-7}" <<'EOF'
import sys
for part in sys.argv[1].split(','):
    lo, _, hi = part.partition('-')
    for c in range(int(lo), int(hi or lo) + 1): print(c)
EOF
)
[[ ${#cores[@]} -ge 8 ]] || { echo "BAZOLIT_BENCH_CORES needs eight processors" >&2; exit 2; }
first() { local IFS=,; echo "${cores[*]:0:$1}"; }

operands="$build/threads-operands"
python3 - "$operands" <<'EOF'
import os, random, sys
root = sys.argv[1]
random.seed(20270104)
def numeral(n, digits):
    return random.choice(digits[1:]) + ''.join(random.choice(digits) for _ in range(n - 1))
dec, hexa = '0123456789', '0123456789ABCDEF'
for n in (10**6, 10**7):
    for key, digits, nb in (('mul10', dec, n), ('mul16', hexa, n), ('div10', dec, n // 2),
                            ('conv10to16', dec, 1), ('conv16to10', hexa, 1)):
        d = os.path.join(root, f'{key}-{n}')
        if os.path.exists(os.path.join(d, 'b.txt')): continue
        os.makedirs(d, exist_ok=True)
        for name, count in (('a.txt', n), ('b.txt', nb)):
            with open(os.path.join(d, name), 'w') as f: f.write(numeral(count, digits))
EOF

# median WARM PEAK over the rounds of one contender: "seconds KiB".
measure() {
    local contender=$1 key=$2 dir=$3 threads=$4 r
    for ((r = 0; r < rounds; r++)); do
        BAZOLIT_THREADS=$threads taskset -c "$(first "$threads")" \
            "$call" "$contender" "$key" "$dir" 0 >/dev/null
        cut -d' ' -f2,7 "$dir/time-$contender.txt"
    done | sort -n | awk '{ t[NR] = $1; m[NR] = $2 } END { i = int((NR + 1) / 2); print t[i], m[i] }'
}

{
    echo "| cell | digits | 1 thread | 2 | 4 | 8 | 2 / 1 | 8 / 1 | GMP | 8 / GMP | peak MiB, 1 | peak, 8 | 8 / 1 |"
    echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
    for n in 1000000 10000000; do
        for key in mul10 mul16 div10 conv10to16 conv16to10; do
            case $key in
                mul10) title="product, base 10" ;; mul16) title="product, base 16" ;;
                div10) title="quotient n / (n/2) digits" ;; conv10to16) title="10 -> 16" ;;
                conv16to10) title="16 -> 10" ;;
            esac
            dir="$operands/$key-$n"
            declare -A time=() peak=()
            for threads in 1 2 4 8; do
                read -r time[$threads] peak[$threads] < <(measure ours "$key" "$dir" "$threads")
            done
            read -r gmp _ < <(measure gmp "$key" "$dir" 1)
            awk -v title="$title" -v n="$n" -v t1="${time[1]}" -v t2="${time[2]}" \
                -v t4="${time[4]}" -v t8="${time[8]}" -v g="$gmp" -v m1="${peak[1]}" \
                -v m8="${peak[8]}" 'BEGIN {
                    printf "| %s | 10^%d | %.1f ms | %.1f | %.1f | %.1f | %.2f | %.2f | %.0f ms | %.3f | %.1f | %.1f | %.2f |\n",
                        title, length(n) - 1, t1 * 1e3, t2 * 1e3, t4 * 1e3, t8 * 1e3, t2 / t1,
                        t8 / t1, g * 1e3, t8 / g, m1 / 1024, m8 / 1024, m8 / m1 }'
        done
    done
} | tee "$build/threads.md"
