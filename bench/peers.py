"""Python's side of the peers table: one workload, one peer, one size per process.

    peers.py WORKLOAD PEER DIR OUTPUT   PEER is "int" or "decimal"
    peers.py version DIR                writes the Python and libmpdec versions to DIR/version.txt

The operands come from DIR/a.txt and DIR/b.txt, written by the peers program. Only parsing,
the operation and printing are timed (time.perf_counter): the first call alone, then the
warm calls under the rule every contender follows (bench/peers_call.cpp), each of which
must give the first call's text (exit status 3 otherwise). "first warm runs faults system
before peak" goes to DIR/time-PEER.txt, as peers_call writes it; with OUTPUT "1" the first call's
text goes to DIR/out-PEER.txt. Exit status 2 means the peer has no such workload.

decimal works exactly: the precision is set above the digits any result can have and the
Inexact and Rounded signals trap, so a rounded result would stop the run instead of
passing for a value.
"""

import decimal
import resource
import sys
import time

if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

D = decimal.Decimal
HEX = "0123456789ABCDEF"


def place_point(digits, k=14):
    """The integer floor(a * 10^k / b), given as digits, as the numeral of the quotient."""
    if len(digits) <= k:
        digits = "0" * (k + 1 - len(digits)) + digits
    return (digits[:-k] + "." + digits[-k:]).rstrip("0").rstrip(".")


def hex_fraction(digits15):
    s = digits15.rstrip("0")
    return "0." + s if s else "0"


def exact(digits):
    decimal.setcontext(
        decimal.Context(
            prec=digits + 64,
            Emax=decimal.MAX_EMAX,
            Emin=decimal.MIN_EMIN,
            traps=[
                decimal.Inexact,
                decimal.Rounded,
                decimal.InvalidOperation,
                decimal.DivisionByZero,
                decimal.Overflow,
            ],
        )
    )


def int_fraction_to_16(a, b):
    digits = a[2:]
    n = len(digits)
    return lambda: hex_fraction(format((int(digits) << 60) // 10**n, "015X"))


def decimal_product(a, b):
    exact(len(a) + len(b))
    return lambda: str(D(a) * D(b))


def decimal_sum(a, b):
    exact(len(a) + len(b))
    return lambda: str(D(a) + D(b))


def decimal_quotient(a, b):
    exact(len(a) + 14)
    return lambda: place_point(str(D(a).scaleb(14) // D(b)))


def decimal_fraction_to_16(a, b):
    digits = a[2:]
    exact(len(digits) + 4)

    def run():
        m = D("0." + digits)
        out = []
        for _ in range(15):
            m = m * 16
            d = int(m)
            out.append(HEX[d])
            m = m - d
        return hex_fraction("".join(out))

    return run


# Each entry makes, from the operands, the function that one timed run calls.
WORKLOADS = {
    ("mul10", "int"): lambda a, b: lambda: str(int(a) * int(b)),
    ("mul16", "int"): lambda a, b: lambda: format(int(a, 16) * int(b, 16), "X"),
    ("add10", "int"): lambda a, b: lambda: str(int(a) + int(b)),
    ("div10", "int"): lambda a, b: lambda: place_point(str(int(a) * 10**14 // int(b))),
    ("conv16to10", "int"): lambda a, b: lambda: str(int(a, 16)),
    ("conv10to16", "int"): lambda a, b: lambda: format(int(a), "X"),
    ("frac10to16", "int"): int_fraction_to_16,
    ("mul10", "decimal"): decimal_product,
    ("add10", "decimal"): decimal_sum,
    ("div10", "decimal"): decimal_quotient,
    ("frac10to16", "decimal"): decimal_fraction_to_16,
}


def resident_kib():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * (resource.getpagesize() // 1024)


def peak_resident_kib():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def first_and_warm(run):
    """The first call timed alone, with its minor page faults and system seconds; then the
    warm calls until they have taken a second in all, or three have run and 20 ms passed."""
    before_kib = resident_kib()
    usage = resource.getrusage(resource.RUSAGE_SELF)
    t0 = time.perf_counter()
    first = run()
    first_seconds = time.perf_counter() - t0
    after = resource.getrusage(resource.RUSAGE_SELF)
    best, runs, total = float("inf"), 0, 0.0
    while True:
        t0 = time.perf_counter()
        out = run()
        t = time.perf_counter() - t0
        if out != first:
            sys.exit(3)
        best, runs, total = min(best, t), runs + 1, total + t
        if total >= 1.0 or (runs >= 3 and total >= 0.02):
            break
    timing = "%.9g %.9g %d %d %.6f %d %d\n" % (
        first_seconds, best, runs, after.ru_minflt - usage.ru_minflt,
        after.ru_stime - usage.ru_stime, before_kib, peak_resident_kib())
    return first, timing


def read(path):
    try:
        with open(path) as f:
            return f.read().strip()
    except FileNotFoundError:
        return ""


def main(argv):
    if len(argv) == 3 and argv[1] == "version":
        with open(argv[2] + "/version.txt", "w") as f:
            f.write("Python %s, libmpdec %s\n" % (
                sys.version.split()[0], decimal.__libmpdec_version__))
        return 0
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 1
    workload, peer, folder, output = argv[1:]
    make = WORKLOADS.get((workload, peer))
    if make is None:
        return 2
    run = make(read(folder + "/a.txt"), read(folder + "/b.txt"))
    out, timing = first_and_warm(run)
    if output == "1":
        with open("%s/out-%s.txt" % (folder, peer), "w") as f:
            f.write(out)
    with open("%s/time-%s.txt" % (folder, peer), "w") as f:
        f.write(timing)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
