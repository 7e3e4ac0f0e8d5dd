#pragma once
// The workloads of the peers table: how each one makes its operands, and how our engine and
// GMP turn those operands into the result text. Shared by the table (bench/peers.cpp), which
// makes the operands and compares the outputs, and by the program that runs one contender's
// calls in a fresh process (bench/peers_call.cpp).
//
// Ours is called through the signed entry points the window's keys call (OpSumma, OpProizv,
// OpDelenie) and through Perevod; GMP reads with mpz_set_str, operates, and writes with
// mpz_get_str. Python's side is bench/peers.py.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bazolit::bench {

struct Inputs {
    std::string a, b;  // a fraction workload holds "0." and the digits in a; b may be ""
};

using Run = std::function<std::string(const Inputs&)>;

struct Workload {
    std::string key, title;
    std::function<Inputs(std::size_t digits, std::uint64_t seed)> make;
    Run ours, gmp;
    bool pyInt = false, pyDecimal = false;
    std::string missing;  // why a peer has no column entry, for the notes
};

// peersWorkloads: every workload, in the order of the table.
const std::vector<Workload>& peersWorkloads();

// findWorkload: the workload of a key, or nullptr.
const Workload* findWorkload(const std::string& key);

}  // namespace bazolit::bench
