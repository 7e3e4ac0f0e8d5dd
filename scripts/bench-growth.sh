#!/usr/bin/env bash
# How the long operations grow from 10^7 to 1.28 * 10^8 digits, on one thread and on eight:
# products in bases 10 and 16, the quotient of n by n/2 digits and the conversions 10 -> 16
# and 16 -> 10 (bench/peers_call, the best warm call of one process a cell, with its peak
# resident memory). Prints a Markdown table with each step's growth brought to one doubling
# ((t2 / t1) ^ (1 / log2(n2 / n1))), also saved as build-bench/growth.md.
#
#   scripts/bench-growth.sh [THREADS]   the second column's threads (default 8)
#
# Runs are pinned as scripts/bench-threads.sh pins them, on the processors of
# BAZOLIT_BENCH_CORES (default 0-7). The operands (random digits, 1.3 GB in all) are written
# once into build-bench/growth-operands.
set -euo pipefail
many="${1:-8}"
source "$(dirname "${BASH_SOURCE[0]}")/peers-call.sh"
cores="${BAZOLIT_BENCH_CORES:-0-7}"
first_core="${cores%%[-,]*}"
sizes=(10000000 20000000 40000000 80000000 128000000)

operands="$build/growth-operands"
python3 - "$operands" "${sizes[@]}" <<'EOF_PY'
import os, sys
root, sizes = sys.argv[1], [int(s) for s in sys.argv[2:]]
def numeral(n, digits, stream):
    # Random bytes mapped onto the digits; the first digit is never 0.
    table = bytes(digits[b % len(digits)] for b in range(256))
    text = bytearray(stream.read(n).translate(table))
    if text[0] == ord('0'): text[0] = digits[1]
    return text
dec, hexa = b'0123456789', b'0123456789ABCDEF'
with open('/dev/urandom', 'rb') as stream:
    for n in sizes:
        for key, digits, nb in (('mul10', dec, n), ('mul16', hexa, n), ('div10', dec, n // 2),
                                ('conv10to16', dec, 1), ('conv16to10', hexa, 1)):
            d = os.path.join(root, f'{key}-{n}')
            if os.path.exists(os.path.join(d, 'b.txt')): continue
            os.makedirs(d, exist_ok=True)
            for name, count in (('a.txt', n), ('b.txt', nb)):
                with open(os.path.join(d, name), 'wb') as f: f.write(numeral(count, digits, stream))
EOF_PY

# One warm call of ours: "seconds KiB".
measure() {
    local key=$1 dir=$2 threads=$3 pin
    pin="$cores"
    [[ $threads -eq 1 ]] && pin="$first_core"
    BAZOLIT_THREADS=$threads taskset -c "$pin" "$call" ours "$key" "$dir" 0 >/dev/null
    cut -d' ' -f2,7 "$dir/time-ours.txt"
}

{
    echo "| cell | digits | 1 thread | growth | peak MiB | $many threads | growth | peak MiB |"
    echo "|---|---:|---:|---:|---:|---:|---:|---:|"
    for key in mul10 mul16 div10 conv10to16 conv16to10; do
        case $key in
            mul10) title="product, base 10" ;; mul16) title="product, base 16" ;;
            div10) title="quotient n / (n/2) digits" ;; conv10to16) title="10 -> 16" ;;
            conv16to10) title="16 -> 10" ;;
        esac
        last_n="" last_one="" last_many=""
        for n in "${sizes[@]}"; do
            read -r one one_kib < <(measure "$key" "$operands/$key-$n" 1)
            read -r more more_kib < <(measure "$key" "$operands/$key-$n" "$many")
            awk -v title="$title" -v n="$n" -v ln="$last_n" -v t1="$one" -v m1="$one_kib" \
                -v l1="$last_one" -v t8="$more" -v m8="$more_kib" -v l8="$last_many" 'BEGIN {
                    g1 = ""; g8 = ""
                    if (ln != "") {
                        d = log(n / ln) / log(2)
                        g1 = sprintf("%.2f", (t1 / l1) ^ (1 / d))
                        g8 = sprintf("%.2f", (t8 / l8) ^ (1 / d))
                    }
                    printf "| %s | %.3g | %.3f s | %s | %.0f | %.3f s | %s | %.0f |\n",
                        title, n, t1, g1, m1 / 1024, t8, g8, m8 / 1024 }'
            last_n=$n last_one=$one last_many=$more
        done
    done
} | tee "$build/growth.md"
